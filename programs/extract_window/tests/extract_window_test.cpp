// End-to-end runs of extract_window on a file of 15 blocks half a second
// apart (09:00:38.0 to 09:00:45.0): the example run against golden files,
// windows checked against the input's blocks by their instants, and the
// edge cases and failures with their console lines, status and files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "programs/extract_window/tests/window_fixture.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::testing::files_in;
using rt::testing::in_order;
using rt::testing::read_file;
using rt::testing::RunResult;
using rt::testing::TempDir;

using extract_window_test::error_stop;
using extract_window_test::input_name;
using extract_window_test::longer_stop;
using extract_window_test::normal_stop;
using extract_window_test::put_input;
using extract_window_test::run_window;
using extract_window_test::t;

// The two lines that open_data_file writes: "#" with 79 dashes, 80 characters in all, then the
// keyword. data_lines relies on there being two.
const std::string data_head = "#" + std::string(79, '-') + "\nSTART INDEXED_DATA\n";
// The three closing lines that copy_window writes after the last copied line; data_lines leaves
// them out by their number.
const std::string data_tail = "END INDEXED_DATA\nEND DATA\nEND KESTAN_FORMAT_FILE\n";

// Microseconds since 2001-01-01 of a 27-character time (the test's own
// reading: days of the months of 2001 and the clock fields).
std::int64_t instant(const std::string& text) {
  // Days before each month of a year without a 29 February. The year characters are not read, so
  // the results hold for times of 2001 only.
  static const int month_days[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int month = std::stoi(text.substr(5, 2)), day = std::stoi(text.substr(8, 2));
  // Days are counted from 0 on 1 January: 23 September gives 243 + 23 - 1 = 265.
  const std::int64_t days = month_days[month - 1] + day - 1;
  // The sum is kept in 64 bits, because the microseconds returned below go far beyond 32 bits: 265
  // days alone are about 2.3e13.
  const std::int64_t seconds = days * 86400 + std::stoi(text.substr(11, 2)) * 3600 + std::stoi(text.substr(14, 2)) * 60 +
                               std::stoi(text.substr(17, 2));
  // Takes exactly six fraction digits, so "39.250000Z" adds 250000. The 24-character form must not
  // be passed here: its "504Z" would count as 504 microseconds, not 504000.
  return seconds * 1000000 + std::stoi(text.substr(20, 6));
}

// Entry k of both lists belongs to the same block. They count from 0, the library's blocks from 1.
struct Blocks {
  std::vector<std::string> index;
  std::vector<std::vector<float>> vector;
};

// The blocks of a file read with the library's whole-file reader.
Blocks read_blocks(const rt::testing::fs::path& path) {
  // The reader leaves its results in the zsf globals, which the loop below copies out. After this
  // call manda_param and optio_param describe the file just read, and the window test relies on
  // that for its header checks.
  const auto outcome = rt::testing::capture([&] { zsf::zsf_r_file(1, path.string()); });
  EXPECT_FALSE(outcome.stopped()) << outcome.stop_text() << "\n" << outcome.out;
  Blocks b;
  // A failed EXPECT does not leave the function, and ASSERT cannot be used in one that returns a
  // value. The empty result keeps stale globals from being taken for this file's blocks and makes
  // the callers' comparisons fail.
  if (outcome.stopped()) return b;
  for (std::int64_t i = 1; i <= zsf::manda_param.block_number; ++i) {
    b.index.push_back(zsf::data_index(i));
    const auto v = zsf::r_data_vector.block(i);
    // The values are copied, so the input's blocks stay available for comparison after later files
    // have been read.
    b.vector.emplace_back(v.begin(), v.end());
  }
  return b;
}

// A text that is empty or all blanks gives an empty one: find_last_not_of returns npos, and npos +
// 1 wraps to 0.
std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// The example times of the questions, in the 24-character form: the window
// runs from the first block after 39.504 to the first after 43.004. Block 5
// carries trailing blanks in the input, none in data.tmp.
TEST(ExtractWindow, ExampleRunAgainstGoldenFiles) {
  // By text order "39.500000Z" sorts before "39.504Z" and "43.000000Z" before "43.004Z", so the
  // copy starts at 40.0 and ends at 43.5: eight blocks, numbers 5 to 12 of the input.
  TempDir dir("extract_window");
  put_input(dir);
  const RunResult run = run_window(dir, input_name, "out.zsf", "2001-09-23T09:00:39.504Z", "2001-09-23T09:00:43.004Z");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, normal_stop);
  // The names are compared in sorted order, and the list is complete: a leftover file of another
  // name would fail here.
  EXPECT_EQ(files_in(dir), (std::vector<std::string>{"data.tmp", "out.zsf", input_name}));
  rt::testing::expect_golden({{"run_example.txt", run.out},
                              {"out_example.zsf", read_file(dir.file("out.zsf"))},
                              {"data_example.tmp", read_file(dir.file("data.tmp"))}});
}

// Windows in the 27-character form: the output followed by data.tmp holds
// the input's blocks from the first at or after time 1 through the first at
// or after time 2 (the last block when none is), with the block fields and
// a second history line naming the program.
TEST(ExtractWindow, JoinedFileHoldsTheBlocksOfTheWindow) {
  struct Window {
    std::string t1, t2;
  };
  // All times have the same width and layout, so the program's text order agrees with the order of
  // instants by which the expected blocks are found. The fourth window takes all 15 blocks, as
  // 45.0 is the first at or after 44.999, yet it is not refused as the whole file because its
  // second time differs from the last index.
  const std::vector<Window> windows = {
      {t("39.500000Z"), t("42.000000Z")},                // on blocks
      {t("39.250000Z"), t("41.750000Z")},                // between blocks
      {t("40.000000Z"), t("40.000000Z")},                // one block
      {t("38.000000Z"), t("44.999000Z")},                // from the first block
      {t("43.000000Z"), "2001-09-23T10:00:00.000000Z"},  // beyond the end: up to the last block
      {"2001-09-23T08:00:00.000000Z", t("38.200000Z")},  // before the start: the first two blocks
  };
  // One directory serves all the windows, so each run replaces the out.zsf, data.tmp and
  // joined.zsf of the one before.
  TempDir dir("extract_window");
  put_input(dir);
  const Blocks input = read_blocks(dir.file(input_name));
  // The expected ranges below are taken from this list, so the test goes no further if the input
  // was not read whole.
  ASSERT_EQ(input.index.size(), 15u);
  for (const Window& w : windows) {
    SCOPED_TRACE(w.t1 + " " + w.t2);
    const RunResult run = run_window(dir, input_name, "out.zsf", w.t1, w.t2);
    // A fatal check, since without a normal end there are no two outputs to join and read.
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // For the window 39.25 to 41.75 the search passes 38.0, 38.5 and 39.0 and stops at offset 3,
    // the block at 39.5.
    std::size_t first = 0;
    while (first < input.index.size() && instant(input.index[first]) < instant(w.t1)) ++first;
    // Starting at the first block keeps at least one in the range: with both times at 40.0, first
    // and last are both 4. For 39.25 to 41.75 it stops at offset 8, the block at 42.0, which makes
    // six blocks.
    std::size_t last = first;
    while (last + 1 < input.index.size() && instant(input.index[last]) < instant(w.t2)) ++last;

    // The header must come first: out.zsf ends before the data section and data.tmp begins with
    // its separator and START INDEXED_DATA.
    rt::testing::write_file(dir.file("joined.zsf"), read_file(dir.file("out.zsf")) + read_file(dir.file("data.tmp")));
    const Blocks got = read_blocks(dir.file("joined.zsf"));
    // The range end is exclusive, hence last + 1 to take in the block that closes the window.
    EXPECT_EQ(got.index, std::vector<std::string>(input.index.begin() + static_cast<std::ptrdiff_t>(first),
                                                  input.index.begin() + static_cast<std::ptrdiff_t>(last + 1)));
    // Exact equality of floats is right here: the data lines are copied as text, so both files
    // give the reader the same digits.
    EXPECT_EQ(got.vector, std::vector<std::vector<float>>(input.vector.begin() + static_cast<std::ptrdiff_t>(first),
                                                          input.vector.begin() + static_cast<std::ptrdiff_t>(last + 1)));
    // From here on the globals hold the header of joined.zsf, the last file read.
    EXPECT_EQ(zsf::manda_param.block_number, static_cast<std::int32_t>(last - first + 1));
    EXPECT_EQ(trimmed(zsf::manda_param.block_first_index), input.index[first]);
    EXPECT_EQ(trimmed(zsf::manda_param.block_last_index), input.index[last]);
    // The reader keeps the closing brace on the last line.
    ASSERT_EQ(zsf::optio_param.bl_hi, 2);
    // The input's own history line must come through unchanged, ahead of the added one.
    EXPECT_EQ(trimmed(zsf::optio_param.history[0]),
              "2001-09-24T10:00:00.000Z : ZEV_import_table - ZEV_V5.1, February 2021");
    // The creation time is not compared by value. The fixed text after its 24 characters is
    // checked whole, and the "T" and "Z" only show that a date of that form stands before it.
    const std::string added = trimmed(zsf::optio_param.history[1]);
    EXPECT_EQ(added.substr(24), " : ZEV_extract_window - ZEV_V5.1, February 2021}");
    EXPECT_EQ(added[10], 'T');
    EXPECT_EQ(added[23], 'Z');
  }
}

// One run and all it must leave behind. The table fills the members by position, so a new member
// or another order means changing each entry.
struct Case {
  const char* name;
  std::string t1, t2;
  // Each pair is a text of the input and the text put in its place.
  std::vector<std::pair<std::string, std::string>> edits;  // of the input fixture
  int status;
  std::string stop;
  std::vector<std::string> lines;  // appear in this order
  std::vector<std::string> files;  // besides the input
  // Its size is also the BLOCK_NUMBER expected in the output header.
  std::vector<std::string> copied; // data lines of data.tmp (seconds of the index)
  std::string first, last;         // BLOCK_FIRST_INDEX and BLOCK_LAST_INDEX written
};

// Gives a header value the width at which the log prints it. The text must not be longer than 120
// characters, or the unsigned subtraction wraps.
std::string pad120(const std::string& s) { return s + std::string(120 - s.size(), ' '); }

std::vector<std::string> data_lines(const std::string& data_tmp) {
  std::vector<std::string> lines = rt::testing::lines_of(data_tmp);
  std::vector<std::string> keys;
  // Skips the two opening and three closing lines: seven lines leave offsets 2 and 3. Adding 3 to
  // k, rather than subtracting it from the size, keeps a shorter list from wrapping. Offset 17 is
  // where the seconds begin, so a full index gives "40.000000Z".
  for (std::size_t k = 2; k + 3 < lines.size(); ++k) keys.push_back(lines[k].substr(17, 10));
  return keys;
}

// The leading blank is part of the line as the log prints it.
const std::string same_file_text = " *** error, time period requested is the same that the entire file";

// It has 28 characters and no "Z". The first data line sets the key length to 27, so the key loses
// the final "y", and its "g" sorts after the "2" of a date.
const std::string damaged = "garbage line from a bad copy";
// Block 8 of the input, (41.5 - 38.0) / 0.5 + 1, written exactly as in the fixture so that the
// edit finds it.
const std::string line_41_5 = "2001-09-23T09:00:41.500000Z   0.800000E+01  -0.400000E+01   0.108000E+03";
const std::string line_44_5 = "2001-09-23T09:00:44.500000Z   0.140000E+02  -0.700000E+01   0.114000E+03";

// The percentages compare the window, after correction, with the file's 7 s. From 40.0 to 43.0 is
// 3 s, so 4/7 or 57.1 % is left out. For the window before the file only the first time is moved,
// to 09:00:38; it then lasts -1838 s, and 1845/7 gives 26357.1 %. In the 24-character form a block
// at the asked instant sorts before the asked time: it is not copied as the first, and does not
// end the window as the last.
const std::vector<Case> cases = {
    {"24-character times sort after the block of the same instant", "2001-09-23T09:00:40.000Z",
     "2001-09-23T09:00:43.000Z", {}, 0, normal_stop,
     {" date1,date2 asked=2001-09-23T09:00:40.000Z   2001-09-23T09:00:43.000Z   ",
      " file to be reduced of    57.1 %"},
     {"data.tmp", "out.zsf"},
     {"40.500000Z", "41.000000Z", "41.500000Z", "42.000000Z", "42.500000Z", "43.000000Z", "43.500000Z"},
     t("40.500000Z"), t("43.500000Z")},
    {"the ends in the 24-character form: no line reaches time 2, the window ends with the last line",
     "2001-09-23T09:00:38.000Z", "2001-09-23T09:00:45.000Z", {}, 0, normal_stop,
     // (0 s left out of -7 s: a negative zero)
     {" file to be reduced of    -0.0 %", " old block number=          15", " new block number=          14"},
     {"data.tmp", "out.zsf"},
     {"38.500000Z", "39.000000Z", "39.500000Z", "40.000000Z", "40.500000Z", "41.000000Z", "41.500000Z",
      "42.000000Z", "42.500000Z", "43.000000Z", "43.500000Z", "44.000000Z", "44.500000Z", "45.000000Z"},
     t("38.500000Z"), t("45.000000Z")},
    {"a window wholly before the file gives its first block", "2001-09-23T08:00:00.000000Z",
     "2001-09-23T08:30:00.000000Z", {}, 0, normal_stop,
     {" date1 < debut fichier", " 2001-09-23T08:00:00.000000Z2001-09-23T09:00:38.000000Z",
      " secdif=   3638.0000000000000     ", " asked date modified:",
      " date1,date2 mod. =2001-09-23T09:00:38.000000Z2001-09-23T08:30:00.000000Z",
      " file to be reduced of 26357.1 %"},
     {"data.tmp", "out.zsf"},
     {"38.000000Z"},
     t("38.000000Z"), t("38.000000Z")},
    {"a window wholly after the file copies nothing", "2001-09-23T10:00:00.000000Z",
     "2001-09-23T10:30:00.000000Z", {}, 1, error_stop,
     {" date2 > fin fichier", " 2001-09-23T10:30:00.000000Z2001-09-23T09:00:45.000000Z",
      " secdif=  -5355.0000000000000     ", " asked date modified:",
      " date1,date2 mod. =2001-09-23T10:00:00.000000Z2001-09-23T09:00:45.000000Z",
      " *** error, time period not found",
      "     asked period: 2001-09-23T10:00:00.000000Z 2001-09-23T09:00:45.000000Z", "     no blocks found",
      "     program aborted"},
     {}, {}, "", ""},
    {"the whole file, as the header writes its ends", t("38.000000Z"), t("45.000000Z"), {}, 1, error_stop,
     {"", same_file_text, "     datiso1,datiso2=2001-09-23T09:00:38.000000Z 2001-09-23T09:00:45.000000Z",
      "     debfile,endfile=2001-09-23T09:00:38.000000Z 2001-09-23T09:00:45.000000Z", "     program aborted"},
     {}, {}, "", ""},
    {"beyond both ends of the file", "2001-09-23T08:00:00.000000Z", "2001-09-23T10:00:00.000000Z", {}, 1,
     error_stop, {" asked date modified:", same_file_text, "     program aborted"}, {}, {}, "", ""},
    {"a first data line without Z makes every key empty", t("39.000000Z"), t("42.000000Z"),
     {{"2001-09-23T09:00:38.000000Z   0.1", "2001-09-23T09:00:38.000000    0.1"}}, 1, error_stop,
     {"  position of \"Z\" separator in index :           0", " *** error, time period not found"},
     {}, {}, "", ""},
    {"second time before the first", t("42.000000Z"), t("41.000000Z"), {}, 1, error_stop,
     {" *** error, date2 < date1", "     program aborted"}, {}, {}, "", ""},
    {"not a VecTime file", t("39.000000Z"), t("42.000000Z"),
     {{"(STR): VecTime", "(STR): WaveForm"}}, 1, error_stop,
     {" *** error, ZSF file is not a VecTime Class", " manda_param%FILE_CLASS=" + pad120("WaveForm"),
      "     program aborted"},
     {}, {}, "", ""},
    {"a window longer than a file whose ends are swapped", t("50.000000Z"), t("55.000000Z"),
     {{"PAR BLOCK_FIRST_INDEX         (STR): 2001-09-23T09:00:38.000000Z",
       "PAR BLOCK_FIRST_INDEX         (STR): 2001-09-23T09:00:45.000000Z"},
      {"PAR BLOCK_LAST_INDEX          (STR): 2001-09-23T09:00:45.000000Z",
       "PAR BLOCK_LAST_INDEX          (STR): 2001-09-23T09:00:38.000000Z"}},
     1, longer_stop,
     {" date2 > fin fichier", "",
      " *** error, time period requested is greater that the entire file",
      "     datiso1,datiso2=2001-09-23T09:00:50.000000Z 2001-09-23T09:00:38.000000Z",
      "     debfile,endfile=2001-09-23T09:00:45.000000Z 2001-09-23T09:00:38.000000Z", "     program aborted"},
     {}, {}, "", ""},
    {"a file whose first and last index are one instant", "2001-09-23T09:00:38.000Z",
     "2001-09-23T09:00:38.000Z",
     {{"PAR BLOCK_LAST_INDEX          (STR): 2001-09-23T09:00:45.000000Z",
       "PAR BLOCK_LAST_INDEX          (STR): 2001-09-23T09:00:38.000000Z"}},
     1, error_stop,
     {"", " *** error, the first and last index of the file are the same instant",
      "     debfile,endfile=2001-09-23T09:00:38.000000Z 2001-09-23T09:00:38.000000Z", "     program aborted"},
     {}, {}, "", ""},
    // The damaged line's key, its first 27 characters, sorts after both
    // times: copied, it would end the window as its last index.
    {"a damaged line inside the window", t("40.000000Z"), t("43.000000Z"), {{line_41_5, damaged}}, 1, error_stop,
     {" *** error, the index of data block 8 is not an ISO date: \"garbage line from a bad cop\"",
      "     file: window_input.zsf", "     program aborted"},
     {}, {}, "", ""},
    {"a damaged line after the window is never read", t("40.000000Z"), t("43.000000Z"), {{line_44_5, damaged}}, 0,
     normal_stop, {" new block number=           7"},
     {"data.tmp", "out.zsf"},
     {"40.000000Z", "40.500000Z", "41.000000Z", "41.500000Z", "42.000000Z", "42.500000Z", "43.000000Z"},
     t("40.000000Z"), t("43.000000Z")},
};

// Each case has its own directory, so an output found there comes from that case's run. Stopped
// runs expect the input alone, which shows that neither output is left behind.
TEST(ExtractWindow, EdgeCasesAndFailures) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("extract_window");
    put_input(dir, c.edits);
    const RunResult run = run_window(dir, input_name, "out.zsf", c.t1, c.t2);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.stop);
    EXPECT_TRUE(in_order(run.out, c.lines));
    std::vector<std::string> files = c.files;
    files.push_back(input_name);
    // Sorted to match the order of files_in, so the table need not place the input's name.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files_in(dir), files);
    // A missing or unexpected file has already failed the list comparison above; this only keeps
    // the content checks from reading a file that is not there.
    if (dir.exists("data.tmp")) {
      const std::string data = read_file(dir.file("data.tmp"));
      EXPECT_TRUE(data.starts_with(data_head));
      EXPECT_TRUE(data.ends_with(data_tail));
      EXPECT_EQ(data_lines(data), c.copied);
    }
    if (dir.exists("out.zsf")) {
      const std::string header = read_file(dir.file("out.zsf"));
      // The newline in the searched text pins the whole value: a count of 7 does not match 70, and
      // an index followed by blanks does not match either.
      EXPECT_NE(header.find("PAR BLOCK_NUMBER              (INT): " + std::to_string(c.copied.size()) + "\n"),
                std::string::npos);
      EXPECT_NE(header.find("PAR BLOCK_FIRST_INDEX         (STR): " + c.first + "\n"), std::string::npos);
      EXPECT_NE(header.find("PAR BLOCK_LAST_INDEX          (STR): " + c.last + "\n"), std::string::npos);
    }
  }
}

// Answers under which one file would overwrite another are refused before
// anything is written, the input left as it was.
TEST(ExtractWindow, RefusesFilesThatWouldOverwriteEachOther) {
  struct Refusal {
    std::string in, out, line;
  };
  // One entry for each check of refuse_colliding_files, in its order. Two of them write the path
  // with "./", so comparing plain texts would not pass.
  const std::vector<Refusal> refusals = {
      {input_name, "./" + input_name, " *** error, the file to create is the file to read: ./" + input_name},
      {"data.tmp", "out.zsf", " *** error, the file to read is data.tmp, which receives the data section of the new file"},
      {input_name, "./data.tmp", " *** error, the file to create is data.tmp, which receives its data section"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.in + " " + r.out);
    TempDir dir("extract_window");
    put_input(dir);
    // Here data.tmp is a valid input with the fixture's content, so the run can be refused for its
    // name alone and the comparison below works for all entries.
    if (r.in == "data.tmp") dir.write("data.tmp", rt::testing::golden(input_name));
    const RunResult run = run_window(dir, r.in, r.out, t("39.000000Z"), t("42.000000Z"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, error_stop);
    EXPECT_TRUE(in_order(run.out, {r.line, "     program aborted"}));
    // Opening the output over the input would have emptied or replaced it, so equal content shows
    // the refusal came first.
    EXPECT_EQ(read_file(dir.file(r.in)), rt::testing::golden(input_name));
    // The fixture is always present, and the data.tmp entry adds its copy; a higher count would
    // mean that an output was created.
    EXPECT_EQ(files_in(dir).size(), r.in == "data.tmp" ? 2u : 1u);
  }
}

}  // namespace

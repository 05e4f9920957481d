// The include concatenation on small hand-made files: the copy line by line,
// the record count and time tags, where INCLUDE files are looked up, and the
// refusals, each leaving no copy behind. Every copy goes through the test
// CEF reader.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cef/cef.hpp"
#include "cef/file_lines.hpp"
#include "cef/testing/cef_check.hpp"
#include "runtime/fixed_text.hpp"
#include "support.hpp"

namespace {

using namespace cef;
using namespace cef_test;
namespace fs = std::filesystem;
using rt::testing::lines_of;
using rt::testing::read_file;
using rt::testing::TempDir;

constexpr std::string_view concat_stop = "lib_rw_cef.o/concatenate_include_files: *** ERROR !! Program aborted !";

const std::string rec1 = "2001-02-01T00:00:00.118Z, 1.5 $";
const std::string rec2 = "2001-02-01T00:00:00.318Z, 2.5 $";

const std::vector<std::string> preamble = {"!-----------------------------",
                                           "! a small test file",
                                           "!-----------------------------",
                                           "FILE_NAME = \"main.cef\"",
                                           "FILE_FORMAT_VERSION = \"CEF-2.0\"",
                                           "END_OF_RECORD_MARKER = \"$\"",
                                           "!"};

const std::vector<std::string> vars_ceh = {"START_VARIABLE = time_tags__X",
                                           "   VALUE_TYPE = ISO_TIME",
                                           "END_VARIABLE = time_tags__X",
                                           "START_VARIABLE = b__X",
                                           "   VALUE_TYPE = FLOAT",
                                           "   DEPEND_0 = time_tags__X",
                                           "END_VARIABLE = b__X"};

std::string text_of(const std::vector<std::string>& lines) { return rt::testing::text_of(lines); }

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The preamble, an INCLUDE line, a metadata block, a comment, the DATA_UNTIL
// line, two records with a comment between them and the END_OF_FILE line.
std::vector<std::string> main_file(const std::string& include_line = "INCLUDE = vars.ceh") {
  return preamble + std::vector<std::string>{include_line,
                                             "START_META = LOGICAL_FILE_ID",
                                             "   ENTRY = \"main\"",
                                             "END_META = LOGICAL_FILE_ID",
                                             "! dropped from the copy",
                                             "DATA_UNTIL = \"END_OF_FILE\"",
                                             rec1,
                                             "! a comment among the records",
                                             rec2,
                                             "END_OF_FILE"};
}

// What the concatenation returned.
struct Concat {
  rt::testing::Outcome outcome;
  std::string name;
  std::int32_t n_block = -1;
  std::string first, last;
};

Concat concatenate(const std::string& path, const std::string& dirname = "") {
  Concat c;
  c.name = rt::fit(path, 255);
  c.outcome = capture([&] {
    std::int32_t n = 0;
    concatenate_include_files(unit, dirname, c.name, n, c.first, c.last);
    c.n_block = n;
  });
  return c;
}

std::string i27(const std::string& s) { return rt::fit(s, 27); }

// The working directory changed for the life of the object.
class InDirectory {
 public:
  explicit InDirectory(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  ~InDirectory() { fs::current_path(old_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  fs::path old_;
};

// Every copy the tests make is a whole CEF file for the test reader.
void expect_valid_copy(const fs::path& copy, std::size_t records) {
  const cef_check::Result r = cef_check::read_file(copy.string(), cef_check::Mode::whole_file);
  EXPECT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(records, r.records.size());
}

bool copy_left(const TempDir& dir) {
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("concatenated_", 0) == 0) return true;
  return false;
}

TEST(IncludeConcatenation, CopyPathInTheInputsDirectory) {
  const struct {
    std::string path, copy;
  } cases[] = {{"data/x.cef", "data/concatenated_x.cef"},
               {"x.cef", "concatenated_x.cef"},
               {"/x.cef", "/concatenated_x.cef"},
               {"./a.b/x.cef   ", "./a.b/concatenated_x.cef"}};
  for (const auto& c : cases) EXPECT_EQ(c.copy, concatenated_copy_path(c.path)) << c.path;
}

TEST(IncludeConcatenation, CopyHoldsPreambleIncludesAndDataWithoutComments) {
  const TempDir dir("cef_concat");
  fs::create_directory(dir.file("data"));
  dir.write("data/main.cef", text_of(main_file()));
  dir.write("data/vars.ceh", text_of(vars_ceh) + "   \n");
  const std::string input = dir.file("data/main.cef").string();
  const Concat c = concatenate(input);
  ASSERT_FALSE(c.outcome.stopped()) << c.outcome.out << c.outcome.stop_text();
  EXPECT_EQ(" n_include=           1\n", c.outcome.out);
  const std::string copy = dir.file("data/concatenated_main.cef").string();
  EXPECT_EQ(rt::fit(copy, 255), c.name);
  EXPECT_EQ(2, c.n_block);
  EXPECT_EQ(i27(rec1), c.first);
  EXPECT_EQ(i27(rec2), c.last);
  const std::vector<std::string> expected = preamble + vars_ceh +
                                            std::vector<std::string>{"",
                                                                     "",
                                                                     "START_META = LOGICAL_FILE_ID",
                                                                     "   ENTRY = \"main\"",
                                                                     "END_META = LOGICAL_FILE_ID",
                                                                     "DATA_UNTIL = \"END_OF_FILE\"",
                                                                     rec1,
                                                                     rec2,
                                                                     "END_OF_FILE"};
  EXPECT_EQ(expected, lines_of(read_file(copy)));
  const cef_check::Result r = cef_check::read_file(copy, cef_check::Mode::whole_file);
  EXPECT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(2u, r.records.size());
  EXPECT_EQ(2u, r.variables.size());
  EXPECT_EQ(text_of(main_file()), read_file(dir.file("data/main.cef")));  // the input is untouched
}

TEST(IncludeConcatenation, RelativePathGivesTheCopyInTheWorkingDirectory) {
  const TempDir dir("cef_concat");
  dir.write("main.cef", text_of(main_file()));
  dir.write("vars.ceh", text_of(vars_ceh));
  const InDirectory here(dir.path());
  const Concat c = concatenate("main.cef");
  ASSERT_FALSE(c.outcome.stopped()) << c.outcome.out;
  EXPECT_EQ(rt::fit("concatenated_main.cef", 255), c.name);
  EXPECT_TRUE(dir.exists("concatenated_main.cef"));
  expect_valid_copy(dir.file("concatenated_main.cef"), 2);
}

// Where the INCLUDE file is found, and how its name is written.
TEST(IncludeConcatenation, IncludeNamesAndLookUp) {
  const struct {
    std::string include_line, dirname, ceh_at;
  } cases[] = {
      {"INCLUDE = vars.ceh", "", "vars.ceh"},
      {"INCLUDE = vars.ceh  ! the variables", "", "vars.ceh"},
      {"INCLUDE = \"vars.ceh\"", "", "vars.ceh"},
      {"INCLUDE=vars.ceh", "", "vars.ceh"},
      {"INCLUDE = vars.ceh", "headers", "headers/vars.ceh"},
      {"INCLUDE = vars.ceh", "headers/", "headers/vars.ceh"},
  };
  for (const auto& c : cases) {
    const TempDir dir("cef_concat");
    fs::create_directory(dir.file("headers"));
    dir.write("main.cef", text_of(main_file(c.include_line)));
    dir.write(c.ceh_at, text_of(vars_ceh));
    const std::string dirname =
        c.dirname.empty() ? "" : (dir.path() / c.dirname).string() + (c.dirname.back() == '/' ? "/" : "");
    const Concat r = concatenate(dir.file("main.cef").string(), dirname);
    ASSERT_FALSE(r.outcome.stopped()) << c.include_line << " " << r.outcome.out;
    const std::vector<std::string> copy = lines_of(read_file(dir.file("concatenated_main.cef")));
    ASSERT_GT(copy.size(), 8u);
    EXPECT_EQ(vars_ceh.front(), copy[7]) << c.include_line;
    expect_valid_copy(dir.file("concatenated_main.cef"), 2);
  }
}

// An INCLUDE line among the first seven lines is copied as it stands and its
// file is inserted as well.
TEST(IncludeConcatenation, IncludeLineInThePreambleIsKeptAndInserted) {
  const TempDir dir("cef_concat");
  std::vector<std::string> lines = main_file();
  lines[6] = "INCLUDE = vars.ceh";
  lines[7] = "! no second include";
  dir.write("main.cef", text_of(lines));
  dir.write("vars.ceh", text_of(vars_ceh));
  const Concat c = concatenate(dir.file("main.cef").string());
  ASSERT_FALSE(c.outcome.stopped()) << c.outcome.out;
  const std::vector<std::string> copy = lines_of(read_file(dir.file("concatenated_main.cef")));
  EXPECT_EQ("INCLUDE = vars.ceh", copy[6]);
  EXPECT_EQ(vars_ceh.front(), copy[7]);
  EXPECT_EQ(2, c.n_block);
  // A reader that follows the kept INCLUDE line sees the variables twice, so
  // that its records seem short: the one complaint about such a copy.
  const cef_check::Result r =
      cef_check::read_file(dir.file("concatenated_main.cef").string(), cef_check::Mode::whole_file);
  EXPECT_TRUE(r.only({cef_check::Rule::record_count})) << r.report();
  EXPECT_EQ(4u, r.variables.size());
}

// Files without INCLUDE lines are only scanned: no copy, the name unchanged.
TEST(IncludeConcatenation, FilesWithoutIncludeLinesAreCounted) {
  const std::string header = "FILE_NAME = \"x.cef\"\nSTART_META = M\nEND_META = M\n";
  const std::string r1 = "2001-02-01T00:00:00.000Z, 1 $", r2 = "2001-02-01T00:00:01.000Z, 2 $",
                    r3 = "2001-02-01T00:00:02.000Z, 3 $";
  const struct {
    std::string what, text;
    std::int32_t n;
    std::string first, last;
  } cases[] = {
      {"DATA_UNTIL = EOF", header + "DATA_UNTIL = EOF\n" + r1 + "\n" + r2 + "\n" + r3 + "\n", 3, r1, r3},
      {"no blank before =", header + "DATA_UNTIL=EOF\n" + r1 + "\n" + r2 + "\n" + r3 + "\n", 3, r1, r3},
      {"END_OF_FILE ends the data",
       header + "DATA_UNTIL = \"END_OF_FILE\"\n" + r1 + "\n" + r2 + "\nEND_OF_FILE\nafter the end\n", 2, r1, r2},
      {"END_OF_FILE is a record after DATA_UNTIL = EOF", header + "DATA_UNTIL = EOF\n" + r1 + "\nEND_OF_FILE\n", 2, r1,
       "END_OF_FILE"},
      {"comment and INCLUDE lines are no records",
       header + "DATA_UNTIL = EOF\n" + r1 + "\n!comment\nINCLUDE = late.ceh\n" + r2 + "\n", 2, r1, r2},
      {"a second DATA_UNTIL line is a record", header + "DATA_UNTIL = EOF\n" + r1 + "\nDATA_UNTIL = EOF\n", 2, r1,
       "DATA_UNTIL = EOF"},
      {"no records", header + "DATA_UNTIL = EOF\n", 0, "", ""},
  };
  for (const auto& c : cases) {
    const TempDir dir("cef_concat");
    dir.write("x.cef", c.text);
    const std::string path = dir.file("x.cef").string();
    const Concat r = concatenate(path);
    ASSERT_FALSE(r.outcome.stopped()) << c.what << r.outcome.out;
    EXPECT_EQ("", r.outcome.out) << c.what;
    EXPECT_EQ(c.n, r.n_block) << c.what;
    EXPECT_EQ(i27(c.first), r.first) << c.what;
    EXPECT_EQ(i27(c.last), r.last) << c.what;
    EXPECT_EQ(rt::fit(path, 255), r.name) << c.what;
    EXPECT_FALSE(copy_left(dir)) << c.what;
    EXPECT_FALSE(rt::units::is_open(unit));
  }
}

// The line rules, as a model independent of the library: the lines of a
// text end at newlines, one carriage return before a newline (or at the end)
// is no part of its line, a last line without its newline is a line.
std::vector<std::string> model_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// A line as the copy holds it: cut to 255 characters, without trailing
// blanks, then a newline.
std::string model_copy_line(const std::string& line) {
  std::string l = line.substr(0, 255);
  while (!l.empty() && l.back() == ' ') l.pop_back();
  return l + "\n";
}

bool model_passed_over(const std::string& line) {
  const std::string l = line.substr(0, 255);
  return (!l.empty() && l[0] == '!') || l.rfind("INCLUDE", 0) == 0;
}

// Odd lines among the records, each placed across the end of the first
// piece in which the library reads the file: the copy holds exactly the
// lines the line rules give, and the count, first and last records agree,
// with or without INCLUDE lines.
TEST(IncludeConcatenation, OddLinesAcrossPiecesFollowTheLineRules) {
  const std::string long_line(70000, 'x');
  std::string blank_at_255(300, 'y');
  blank_at_255[254] = ' ';
  const struct {
    std::string what, raw;  // raw: the line's bytes without its newline
  } cases[] = {
      {"255 characters", std::string(254, 'a') + "z"},
      {"256 characters", std::string(256, 'b')},
      {"cut before a blank", blank_at_255},
      {"trailing blanks", "2001-02-01T00:00:09.000Z, 9 $   "},
      {"carriage return before the newline", "2001-02-01T00:00:09.000Z, 9 $\r"},
      {"two carriage returns", "2001-02-01T00:00:09.000Z, 9 $\r\r"},
      {"carriage return inside", "2001-02-01T00:00\r:09.000Z, 9 $"},
      {"NUL inside", std::string("2001-02-01T00:00:09.000Z,\0 9 $", 30)},
      {"longer than a piece", long_line},
      {"comment", "! a comment among the records"},
      {"INCLUDE line", "INCLUDE = late.ceh"},
      {"empty line", ""},
      {"blanks only", "    "},
  };
  const std::string head = text_of(preamble) + "INCLUDE = vars.ceh\nDATA_UNTIL = \"END_OF_FILE\"\n";
  for (const auto& c : cases) {
    for (const std::string& end : {std::string("END_OF_FILE\n"), std::string("END_OF_FILE\r\n"),
                                   std::string("END_OF_FILE")}) {
      // Records up to a few bytes before the mark, the odd line, more records.
      std::string text = head;
      for (int k = 0; text.size() < cef::detail::file_lines::piece_size - 8; ++k)
        text += "2001-02-01T00:00:00." + std::to_string(100 + k % 900) + "Z, " + std::to_string(k) + " $\n";
      text += c.raw + "\n";
      for (int k = 0; k < 2000; ++k) text += "2001-02-01T00:00:01.000Z, " + std::to_string(k) + " $\n";
      text += end;
      // What the copy and the count should be.
      const std::vector<std::string> lines = model_lines(text);
      std::string expected;
      for (std::size_t i = 0; i < 7; ++i) expected += model_copy_line(lines[i]);
      for (const std::string& l : vars_ceh) expected += model_copy_line(l);
      expected += "\n";
      std::int32_t n = 0;
      std::string first, last;
      bool in_data = false;
      for (std::size_t i = 7; i < lines.size(); ++i) {
        if (model_passed_over(lines[i])) continue;
        expected += model_copy_line(lines[i]);
        if (in_data && lines[i] != "END_OF_FILE") {
          ++n;
          if (n == 1) first = lines[i].substr(0, 27);
          last = lines[i].substr(0, 255).substr(0, 27);
        }
        in_data = in_data || lines[i].rfind("DATA_UNTIL", 0) == 0;
      }
      const std::string what = c.what + " then " + std::to_string(end.size()) + " bytes of END_OF_FILE";
      {
        const TempDir dir("cef_concat");
        dir.write("main.cef", text);
        dir.write("vars.ceh", text_of(vars_ceh));
        const Concat r = concatenate(dir.file("main.cef").string());
        ASSERT_FALSE(r.outcome.stopped()) << what << r.outcome.out;
        EXPECT_EQ(n, r.n_block) << what;
        EXPECT_EQ(i27(first), r.first) << what;
        EXPECT_EQ(i27(last), r.last) << what;
        EXPECT_TRUE(expected == read_file(dir.file("concatenated_main.cef"))) << what;
      }
      {
        // The same data without INCLUDE lines are only counted.
        std::string plain = text;
        plain.replace(plain.find("INCLUDE = vars.ceh\n"), 19, "");
        const TempDir dir("cef_concat");
        dir.write("x.cef", plain);
        const Concat r = concatenate(dir.file("x.cef").string());
        ASSERT_FALSE(r.outcome.stopped()) << what << r.outcome.out;
        EXPECT_EQ(n, r.n_block) << what;
        EXPECT_EQ(i27(first), r.first) << what;
        EXPECT_EQ(i27(last), r.last) << what;
      }
    }
  }
}

// Each refusal prints its message, stops with the routine's stop text and
// leaves no copy.
TEST(IncludeConcatenation, RefusalsLeaveNoCopy) {
  std::vector<std::string> until_eof = main_file();
  until_eof[12] = "DATA_UNTIL = EOF";
  std::vector<std::string> no_end = main_file();
  no_end.pop_back();
  std::vector<std::string> early_until = main_file();
  early_until[1] = "INCLUDE = vars.ceh";
  early_until[2] = "DATA_UNTIL = \"END_OF_FILE\"";
  const struct {
    std::string what;
    std::vector<std::string> main;
    std::vector<std::string> ceh;  // vars.ceh, none when empty
    std::string message;           // a part of the printed message; {dir} is the directory
  } cases[] = {
      {"missing input", {}, vars_ceh, " *** unable to open file : {dir}/main.cef"},
      {"missing include", main_file("INCLUDE = gone.ceh"), vars_ceh, " *** unable to open file : {dir}/gone.ceh"},
      {"name with a slash", main_file("INCLUDE = sub/vars.ceh"), vars_ceh, "sub/vars.ceh refused"},
      {"name with two dots", main_file("INCLUDE = ..vars.ceh"), vars_ceh, "..vars.ceh refused"},
      {"name with a parent directory", main_file("INCLUDE = \"../vars.ceh\""), vars_ceh, "refused"},
      {"DATA_UNTIL other than END_OF_FILE", until_eof, vars_ceh, "not DATA_UNTIL = EOF"},
      {"no END_OF_FILE line", no_end, vars_ceh, "without their END_OF_FILE line"},
      {"fewer than eight lines",
       {"INCLUDE = vars.ceh", "DATA_UNTIL = \"END_OF_FILE\"", "END_OF_FILE"},
       vars_ceh,
       "needs more than seven lines"},
      {"DATA_UNTIL in the first seven lines", early_until, vars_ceh, "within the first seven lines"},
      {"include holding DATA_UNTIL", main_file(), vars_ceh + std::vector<std::string>{"DATA_UNTIL = EOF"},
       "vars.ceh holds a DATA_UNTIL line"},
  };
  for (const auto& c : cases) {
    const TempDir dir("cef_concat");
    if (!c.main.empty()) dir.write("main.cef", text_of(c.main));
    dir.write("vars.ceh", text_of(c.ceh));
    const Concat r = concatenate(dir.file("main.cef").string());
    EXPECT_TRUE(rt::testing::stopped_with(r.outcome, rt::StopKind::error, concat_stop)) << c.what;
    std::string message = c.message;
    if (const std::size_t at = message.find("{dir}"); at != std::string::npos)
      message.replace(at, 5, dir.path().string());
    EXPECT_NE(std::string::npos, r.outcome.out.find(message)) << c.what << "\n" << r.outcome.out;
    EXPECT_FALSE(copy_left(dir)) << c.what;
    for (int u : {unit, 2, 3}) EXPECT_FALSE(rt::units::is_open(u)) << c.what;
  }
}

// A CEF file or an include file that is a FIFO (the step reads the file
// twice, which a FIFO does not allow) or a device is refused before anything
// waits or reads, naming what it is; no copy is left.
TEST(IncludeConcatenation, AFifoOrADeviceIsRefusedNamingIt) {
  const std::string fifo_reason = " a FIFO or a pipe, which cannot be read twice";
  const std::string device_reason = " a device, not a regular file";
  const struct {
    std::string what;
    std::string special;  // the file made a FIFO or a device
    bool device;
    std::string reason;
  } cases[] = {
      {"the CEF file is a FIFO", "main.cef", false, fifo_reason},
      {"the include file is a FIFO", "vars.ceh", false, fifo_reason},
      {"the CEF file is a device", "main.cef", true, device_reason},
      {"the include file is a device", "vars.ceh", true, device_reason},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir("cef_concat_special");
    dir.write("main.cef", text_of(main_file()));
    dir.write("vars.ceh", text_of(vars_ceh));
    const std::string text = read_file(dir.file(c.special));
    fs::remove(dir.file(c.special));
    const std::string made = c.device ? rt::testing::make_char_device(dir, c.special, 5)
                                      : rt::testing::make_fifo(dir, c.special);
    if (made.empty()) continue;  // making a device needs root
    int writer = -1;
    if (!c.device) {
      // A writer holding the whole file: a reader that took the FIFO would
      // get its bytes once, and wait for ever at a second open.
      writer = ::open(made.c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_LE(0, writer);
      ASSERT_EQ(static_cast<ssize_t>(text.size()), ::write(writer, text.data(), text.size()));
    }
    const Concat r = concatenate(dir.file("main.cef").string());
    if (writer >= 0) ::close(writer);
    EXPECT_TRUE(rt::testing::stopped_with(r.outcome, rt::StopKind::error, concat_stop));
    EXPECT_TRUE(rt::testing::has_lines(r.outcome.out, {" *** unable to open file : " + made, c.reason}))
        << r.outcome.out;
    EXPECT_FALSE(copy_left(dir));
    for (int u : {unit, 2, 3}) EXPECT_FALSE(rt::units::is_open(u));
  }
}

// A copy that cannot be opened for writing (here a directory holds its
// name) is reported with its path; the directory stays.
TEST(IncludeConcatenation, CopyThatCannotBeOpenedIsReported) {
  const TempDir dir("cef_concat");
  dir.write("main.cef", text_of(main_file()));
  dir.write("vars.ceh", text_of(vars_ceh));
  fs::create_directory(dir.file("concatenated_main.cef"));
  const Concat r = concatenate(dir.file("main.cef").string());
  EXPECT_TRUE(rt::testing::stopped_with(r.outcome, rt::StopKind::error, concat_stop));
  EXPECT_NE(std::string::npos,
            r.outcome.out.find(" *** unable to open file : " + dir.file("concatenated_main.cef").string()))
      << r.outcome.out;
  EXPECT_TRUE(fs::is_directory(dir.file("concatenated_main.cef")));
  for (int u : {unit, 2, 3}) EXPECT_FALSE(rt::units::is_open(u));
}

// A copy that would land on its own input (here through a link) is refused
// before anything is written.
TEST(IncludeConcatenation, CopyOverItsInputIsRefused) {
  const TempDir dir("cef_concat");
  dir.write("main.cef", text_of(main_file()));
  dir.write("vars.ceh", text_of(vars_ceh));
  fs::create_symlink(dir.file("main.cef"), dir.file("concatenated_main.cef"));
  const Concat r = concatenate(dir.file("main.cef").string());
  EXPECT_TRUE(rt::testing::stopped_with(r.outcome, rt::StopKind::error, concat_stop));
  EXPECT_NE(std::string::npos, r.outcome.out.find("would replace one of its own inputs")) << r.outcome.out;
  EXPECT_EQ(text_of(main_file()), read_file(dir.file("main.cef")));
}

}  // namespace

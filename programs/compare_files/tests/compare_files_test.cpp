// End-to-end runs of compare_files on small VecTime files written here:
// identical copies, known differences with statistics derived by hand, INT
// files, the compatibility failures, a WaveForm second file, one file
// named twice and the refusal of the result file as an answer. Each result file
// is read back and its header checked against the second file's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "programs/compare_files/compare_files.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_text.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::testing::in_order;
using rt::testing::read_file;
using rt::testing::RunResult;
using rt::testing::TempDir;
using rt::testing::zsf_par;

// The expected stderr text of a good run, compared as a whole, so one more line on stderr fails
// the test just as a missing one does.
const std::string normal_stop = "STOP compare_files.exe                : NORMAL TERMINATION\n";
// Goes with exit status 1. A stop raised inside the library's reader carries another name in the
// same place, as the first entry of `failures` shows.
const std::string error_stop = "STOP compare_files.exe                : *** ERROR !! Program aborted !\n";
// Written into the data lines as a value, to be read back as a not-a-number real.
const std::string nan = "NaN";

// The seconds have one free digit, so k must lie in 0 to 9. With k = 3 the text is
// 2001-09-23T09:00:03.000000Z, 27 characters, which is what the header's INDEX_FORMAT (a27) asks
// for.
std::string index_of(int k) { return "2001-09-23T09:00:0" + std::to_string(k) + ".000000Z"; }

// Nothing ties `dim1`, `format` and the length of the rows in `blocks` together: vectime writes
// them as given. The helpers below keep them consistent, while a failure case may set them apart
// on purpose.
struct FileSpec {
  std::string file_class = "VecTime";
  std::string type = "FLT";
  int dim1 = 3;
  std::string format = "(3e15.6)";
  std::vector<std::vector<std::string>> blocks;  // the values of each block
};

// A VecTime file as text: the mandatory parameters, a few optional ones,
// SAMPLE_RATE, and one line per block (index, then the values).
std::string vectime(const FileSpec& s) {
  // BLOCK_NUMBER, BLOCK_LAST_INDEX and the number of data lines all come from n, so the header
  // agrees with the data. At least one block is needed: with n = 0 the last index would be built
  // from -1 and would not be a time.
  const auto n = static_cast<int>(s.blocks.size());
  std::string t = "START KESTAN_FORMAT_FILE\nSTART METADATA\nSTART MANDATORY_PARAMETERS\n";
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"FILE_NAME", "a.zsf"}, {"FILE_CLASS", s.file_class}, {"FILE_FORMAT_VERSION", "Kestan_Format_File V 2.3"},
      {"FILE_CREATION_DATE", "2001-09-24T10:00:00.000Z"}, {"MISSION_NAME", "GEOS"}, {"OBSERVATORY_NAME", "GEOS-2"}};
  for (const auto& [k, v] : texts) t += zsf_par(k, "STR", v) + "\n";
  t += zsf_par("OBSERVATORY_NUMBER", "INT", "2") + "\n";
  const std::vector<std::pair<std::string, std::string>> more = {
      {"EXPERIMENT_NAME", "S300"}, {"EXPERIMENT_MODE", "ULF"}, {"INSTRUMENT_TYPE", "coil"},
      {"MEASUREMENT_TYPE", "wave"}, {"INDEX_LABEL", "Time"}, {"INDEX_TYPE", "STR"}, {"INDEX_UNITS", "ISO_TIME"},
      {"INDEX_FORMAT", "(a27)"}, {"INDEX_FORM", "Scalar"}};
  for (const auto& [k, v] : more) t += zsf_par(k, "STR", v) + "\n";
  t += zsf_par("INDEX_DIMENSION", "INT", "1") + "\n" + zsf_par("INDEX_PROPERTIES", "STR", "Regularly Spaced") + "\n";
  for (const char* k : {"INDEX_EXTENSION_LABEL", "INDEX_EXTENSION_TYPE", "INDEX_EXTENSION_UNITS"})
    t += zsf_par(k, "STR", "None") + "\n";
  t += zsf_par("INDEX_EXTENSION_FORMAT", "STR", "None") + "\n" + zsf_par("INDEX_EXTENSION_LENGTH", "INT", "0") + "\n";
  t += zsf_par("DATA_LABEL", "STR", "E") + "\n" + zsf_par("DATA_TYPE", "STR", s.type) + "\n";
  t += zsf_par("DATA_UNITS", "STR", "V") + "\n" + zsf_par("DATA_FORMAT", "STR", s.format) + "\n";
  t += zsf_par("DATA_FORM", "STR", "Vector") + "\n" + zsf_par("DATA_DIMENSION", "INT", std::to_string(s.dim1)) + "\n";
  t += zsf_par("DATA_REPRESENTATION", "STR", "xyz") + "\n" + zsf_par("DATA_COORDINATE_SYSTEM", "STR", "SRV") + "\n";
  t += zsf_par("DATA_FILL_VALUE", "STR", "1.e30") + "\n" + zsf_par("BLOCK_NUMBER", "INT", std::to_string(n)) + "\n";
  t += zsf_par("BLOCK_FIRST_INDEX", "STR", index_of(0)) + "\n";
  t += zsf_par("BLOCK_LAST_INDEX", "STR", index_of(n - 1)) + "\n";
  t += "END MANDATORY_PARAMETERS\nSTART OPTIONAL_PARAMETERS\n" + zsf_par("TIME_RESOLUTION", "DBL", "1.0") + "\n";
  // Description texts of two lines: the first lines are the ones compared.
  for (const char* k : {"MISSION_DESCRIPTION", "EXPERIMENT_DESCRIPTION", "INDEX_DESCRIPTION",
                        "INDEX_EXTENSION_DESCRIP", "DATA_DESCRIPTION", "BLOCK_DESCRIPTION", "FILE_ANOMALIES", "HISTORY"})
    t += zsf_par(k, "TXT", "{") + "\nfirst line of " + k + "\nsecond line}\n";
  // The sections must close in the reverse order of their opening, and the constant data come
  // before the indexed data, as the START and END lines nest.
  t += "END OPTIONAL_PARAMETERS\nEND METADATA\nSTART DATA\nSTART CONSTANT_DATA\n";
  t += rt::testing::zsf_var("SAMPLE_RATE", "DBL", "Hz", "   0.1000000E+01") + "\n";
  t += "END CONSTANT_DATA\n" + rt::testing::zsf_separator('-') + "\nSTART INDEXED_DATA\n";
  for (int k = 0; k < n; ++k) {
    t += index_of(k);
    // The values go out as given, two blanks before each, and are not set in the columns of
    // `s.format`. A row 10, 0.5, 0 becomes "  10  0.5  0" after its index, so the tests count on
    // blank-separated reading.
    for (const std::string& v : s.blocks[static_cast<std::size_t>(k)]) t += "  " + v;
    t += "\n";
  }
  return t + "END INDEXED_DATA\nEND DATA\nEND KESTAN_FORMAT_FILE\n";
}

// Feeds the two answers as two lines, the first file before the second. The order matters:
// differences are first minus second, and the result takes its header from the second.
RunResult compare(const TempDir& dir, const std::string& one, const std::string& two) {
  return rt::testing::run_program(dir, PROGRAM, one + "\n" + two + "\n");
}

// The statistics block: the title lines and one line of five reals per
// component, each real as a free-form item.
std::vector<std::string> statistics(const std::vector<std::vector<std::string>>& rows) {
  // The number of components in the title is the number of rows passed, so a caller that leaves
  // out a component fails on the title line already. Each row must follow the title's order:
  // average, sigma, mean of absolute values, minimum, maximum.
  std::vector<std::string> lines = {"", " statistics :",
                                    " average, sigma, aver.||, min_val,  max_val, for nb. components= " +
                                        rt::testing::i11(static_cast<std::int64_t>(rows.size()))};
  for (const auto& row : rows) {
    std::string line;
    // One blank precedes each item, on top of the blanks that belong to the item's own 16
    // characters.
    for (const std::string& item : row) line += " " + item;
    lines.push_back(line);
  }
  return lines;
}

// Free-form forms of the reals used here.
const std::string zero = "  0.00000000    ", one = "  1.00000000    ", minus_one = " -1.00000000    ";
const std::string two5 = "  2.50000000    ", three = "  3.00000000    ", four = "  4.00000000    ";
// Each of these texts is 16 characters wide. A minus sign takes the place of a leading blank, so "
// -2.00000000    " is as long as its positive twin, and NaN is set to the right with no trailing
// blanks.
const std::string two = "  2.00000000    ", minus_two = " -2.00000000    ", nan16 = "             NaN";

// On a text of blanks alone the search returns npos, and npos + 1 wraps to 0, so the result is the
// empty string.
std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// The slots numbered 1 in `headers` take the second input file and those numbered 2 the result
// file, so that diff_meta_data can compare them. `vectors` and `index` belong to the result alone.
struct ReadBack {
  compare_files::SavedHeaders headers;
  std::vector<std::vector<float>> vectors;
  std::vector<std::string> index;
};

// The library reads into globals, so each header must be copied out before the next read replaces
// it. The result is read last because the loop over the blocks takes its data from those same
// globals.
ReadBack read_back(const rt::testing::fs::path& second, const rt::testing::fs::path& result) {
  ReadBack r;
  auto read = [](const rt::testing::fs::path& p) {
    // Run under capture so that a stop in the library shows up as a failed expectation with the
    // path and the library's output.
    const auto outcome = rt::testing::capture([&] { zsf::zsf_r_file(1, p.string()); });
    EXPECT_FALSE(outcome.stopped()) << p << ": " << outcome.stop_text() << "\n" << outcome.out;
  };
  read(second);
  r.headers.manda_param1 = zsf::manda_param;
  r.headers.optio_param1 = zsf::optio_param;
  r.headers.const_data1 = zsf::const_data;
  read(result);
  r.headers.manda_param2 = zsf::manda_param;
  r.headers.optio_param2 = zsf::optio_param;
  r.headers.const_data2 = zsf::const_data;
  // The library counts blocks from 1, while the vectors filled here count from 0: block 1 becomes
  // r.vectors[0].
  for (std::int64_t k = 1; k <= zsf::manda_param.block_number; ++k) {
    r.index.push_back(zsf::data_index(k));
    // The type in the header just read decides which array holds the data. Integers are converted
    // to float so that both kinds can share one member; this is exact for the small values used in
    // these tests.
    if (rt::same_text(zsf::manda_param.data_type, "FLT")) {
      const auto v = zsf::r_data_vector.block(k);
      r.vectors.emplace_back(v.begin(), v.end());
    } else {
      const auto v = zsf::i_data_vector.block(k);
      r.vectors.emplace_back(v.begin(), v.end());
    }
  }
  return r;
}

// The result's header is the second file's, changed in FILE_NAME,
// FILE_CREATION_DATE and `more` (as the header difference report lists
// them), with one more history line.
void expect_result_header(const ReadBack& r, const std::vector<std::string>& more = {}) {
  // The program's own header report serves as the comparer. Description texts are compared on
  // their first line, so the added history line does not show here and has its own check below.
  const auto outcome = rt::testing::capture([&] { compare_files::diff_meta_data(r.headers); });
  std::vector<std::string> changed;
  // The section heads hold no percent sign and drop out. Cutting at the equals sign keeps the
  // label and its padding, not the value, which for the creation date changes from run to run.
  for (const std::string& line : outcome.lines())
    if (line.find('%') != std::string::npos) changed.push_back(line.substr(0, line.find('=')));
  std::vector<std::string> expected = {" manda_param1%FILE_NAME                ",
                                       " manda_param2%FILE_NAME                ",
                                       " manda_param1%FILE_CREATION_DATE       ",
                                       " manda_param2%FILE_CREATION_DATE       "};
  // `more` must be in the order of the report and hold fields that come after FILE_CREATION_DATE,
  // since the two lists are compared element by element.
  expected.insert(expected.end(), more.begin(), more.end());
  EXPECT_EQ(changed, expected) << outcome.out;
  EXPECT_EQ(trimmed(r.headers.manda_param2.file_name), "compare_files.zsf");
  // An assertion, because the next statement uses this count to find the last line. Files from
  // vectime have two history lines, so the result should have three, the last of them at subscript
  // 2.
  ASSERT_EQ(r.headers.optio_param2.bl_hi, r.headers.optio_param1.bl_hi + 1);
  const std::string added = trimmed(r.headers.optio_param2.history[static_cast<std::size_t>(r.headers.optio_param2.bl_hi - 1)]);
  // The first 24 characters are left out of the comparison. The rest must match in full, including
  // the closing brace, which has to end the last line of the text block.
  EXPECT_EQ(added.substr(24), " : ZEV_compare_files - ZEV_V5.1, February 2021}");
}

// Derives the format from the dimension, so 4 gives (4e15.6). The rows must have `dim1` values
// each; this is not checked.
FileSpec flt(std::vector<std::vector<std::string>> blocks, int dim1 = 3) {
  FileSpec s;
  s.dim1 = dim1;
  s.format = "(" + std::to_string(dim1) + "e15.6)";
  s.blocks = std::move(blocks);
  return s;
}

// Keeps the default of three components. The 1x items in the format matter: IntegerFiles checks
// that they are replaced in the result's header.
FileSpec integers(std::vector<std::vector<std::string>> blocks) {
  FileSpec s;
  s.type = "INT";
  s.format = "(i12,1x,i12,1x,i12)";
  s.blocks = std::move(blocks);
  return s;
}

// Several specs further down are copies of this one, made while the program starts, so it must
// stay defined above them.
const FileSpec base = flt({{"10", "0.5", "0"}, {"20", "0.5", "0"}, {"30", "0.5", "0"}, {"40", "0.5", "0"}});

// A run on two files of the same vectors (`base`): the header difference
// report holds its section heads alone, every statistic is 0 and the result
// file holds zero vectors under the second file's header.
void expect_zero_difference(const TempDir& dir, const std::string& answer1, const std::string& answer2,
                            const std::string& second_file) {
  // `second_file` names the file whose header the result should carry. It can differ from
  // `answer2`, for instance when the answer is a hard link to it, while the answers themselves
  // must be as typed because the dialogue echoes them.
  const RunResult run = compare(dir, answer1, answer2);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, normal_stop);
  const std::string dialogue = rt::testing::text_of(
      {rt::testing::rule(60), " compare_files : diff on 2 ZSF files", rt::testing::rule(60), "",
       " firts  ZSF file to read ? (ex: .../data/toto.zsf)", " " + answer1,
       " second ZSF file to read ? (ex: .../data/toto.zsf)", " " + answer2, " _________________________________",
       " Reading file 1 Meta-data"});
  // Matched from the first character of the output, so nothing may be printed ahead of the
  // dialogue.
  EXPECT_TRUE(run.out.starts_with(dialogue)) << run.out;
  const std::string rule = rt::testing::rule(72);
  // These lines must stand together without a gap. That is what proves the headers equal: a single
  // reported field would put its two lines between two heads and break the match.
  std::vector<std::string> lines = {rule, " Mandatory parameters difference:", "", rule,
                                    " Optional parameters difference:", "", rule, " Constant data difference:", "",
                                    " _________________________________", " Reading file 2 Indexed data"};
  EXPECT_NE(run.out.find(rt::testing::text_of({lines.begin(), lines.end()})), std::string::npos) << run.out;
  // Checked for order with gaps allowed, so further lines may come between these, but a step that
  // runs too early fails.
  std::vector<std::string> expected = {"     R_data_vector2 allocated to            3           4",
                                       " Reading file 1 Indexed data",
                                       " Reading indexed data, nb. block to read=           4",
                                       " calcul du ZSF contenant la difference entre les deux fichiers",
                                       " Number of block=           4",
                                       " please wait...",
                                       " done !",
                                       "",
                                       " Current data formats:",
                                       " manda_param%INDEX_FORMAT=(a27)",
                                       " manda_param%INDEX_EXTENSION_FORMAT=None",
                                       " manda_param%DATA_FORMAT=(3e15.6)",
                                       "",
                                       " New formats for writing data:",
                                       " creation du zsf de la difference",
                                       " Creating compare_files.zsf file"};
  const auto stats = statistics({{zero, zero, zero, zero, zero}, {zero, zero, zero, zero, zero},
                                 {zero, zero, zero, zero, zero}});
  expected.insert(expected.end(), stats.begin(), stats.end());
  expected.insert(expected.end(), {" compare_files.exe : done !", " compare_files.exe                : NORMAL TERMINATION"});
  EXPECT_TRUE(in_order(run.out, expected)) << run.out;
  const ReadBack r = read_back(dir.file(second_file), dir.file("compare_files.zsf"));
  // Four blocks of three zeros. The comparison is exact, with no tolerance, since equal inputs
  // must subtract to zero; a negative zero would also pass.
  EXPECT_EQ(r.vectors, std::vector<std::vector<float>>(4, std::vector<float>(3, 0.0f)));
  EXPECT_EQ(r.index, (std::vector<std::string>{index_of(0), index_of(1), index_of(2), index_of(3)}));
  // With no further fields passed, this also demands that DATA_FORMAT comes through unchanged for
  // a file of reals.
  expect_result_header(r);
}

// Two separate files with the same bytes. OneFileUnderEitherName expects the very same outcome
// when both answers lead to one file.
TEST(CompareFiles, IdenticalCopies) {
  TempDir dir("compare_files");
  dir.write("a.zsf", vectime(base));
  dir.write("b.zsf", vectime(base));
  expect_zero_difference(dir, "a.zsf", "b.zsf", "b.zsf");
}

// One file named in both answers, under one name or two, is compared with
// itself as two copies of it would be; the file stays as it was.
TEST(CompareFiles, OneFileUnderEitherName) {
  struct Case {
    const char* name;
    std::string one, two;
  };
  const std::vector<Case> cases = {
      {"the same path", "a.zsf", "a.zsf"},
      {"another spelling", "./a.zsf", "a.zsf"},
      {"through the directory", "sub/../a.zsf", "./a.zsf"},
      {"a hard link", "a.zsf", "hard.zsf"},
      {"a symbolic link", "soft.zsf", "a.zsf"},
  };
  // Each case gets a directory of its own, so a result file left by one case cannot satisfy the
  // checks of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("compare_files");
    dir.write("a.zsf", vectime(base));
    // The spelling sub/../a.zsf resolves only if the directory `sub` exists.
    rt::testing::fs::create_directory(dir.file("sub"));
    rt::testing::fs::create_hard_link(dir.file("a.zsf"), dir.file("hard.zsf"));
    // The target is relative, and a symbolic link resolves it from its own directory, so the link
    // works wherever the temporary directory lies.
    rt::testing::fs::create_symlink("a.zsf", dir.file("soft.zsf"));
    expect_zero_difference(dir, c.one, c.two, "a.zsf");
    // The input must be byte for byte what was written, whichever name the run used to reach it.
    EXPECT_EQ(read_file(dir.file("a.zsf")), vectime(base));
  }
}

// A pipe named twice cannot be read twice: refused before it is opened
// (an open would wait for a writer), nothing written.
TEST(CompareFiles, OnePipeNamedTwiceIsRefused) {
  TempDir dir("compare_files");
  // If the pipe cannot be made, the rest would test a missing file instead, so the test ends here.
  ASSERT_EQ(0, mkfifo(dir.file("pipe.zsf").c_str(), 0600));
  // The two spellings differ, so comparing the answers as text would not find that they name the
  // same pipe.
  const RunResult run = compare(dir, "pipe.zsf", "./pipe.zsf");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, error_stop);
  EXPECT_TRUE(in_order(run.out, {" *** error, ./pipe.zsf names the same file as pipe.zsf, which is not a regular "
                                 "file and cannot be read twice: compare a copy of it"}))
      << run.out;
  // The absence of the reading line places the refusal before the first read.
  EXPECT_EQ(run.out.find("Reading file 1"), std::string::npos);
  EXPECT_FALSE(dir.exists("compare_files.zsf"));
}

// x: differences 1, -1, 1, -1; y: a constant offset of 2.5; z: one value
// not a number; w: nothing but values that are not numbers.
TEST(CompareFiles, KnownDifferencesOfReals) {
  TempDir dir("compare_files");
  dir.write("one.zsf", vectime(flt({{"11", "3.0", "1", nan}, {"19", "3.0", nan, nan}, {"31", "3.0", "3", nan},
                                    {"39", "3.0", "4", nan}}, 4)));
  dir.write("two.zsf", vectime(flt({{"10", "0.5", "0", "1"}, {"20", "0.5", "0", "2"}, {"30", "0.5", "0", "3"},
                                    {"40", "0.5", "0", "4"}}, 4)));
  const RunResult run = compare(dir, "one.zsf", "two.zsf");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, normal_stop);
  // The differences of x are 11-10, 19-20, 31-30 and 39-40, so the average is 0 and sigma is the
  // root of 4/4, which is 1: the divisor is the number of blocks, not one less. For z they are 1,
  // NaN, 3 and 4: the NaN spoils the average and both values derived like it, but minimum and
  // maximum pass over it and give 1 and 4. Where no number is left, as for w, these are NaN too.
  EXPECT_TRUE(in_order(run.out, statistics({{zero, one, one, minus_one, one},
                                            {two5, zero, two5, two5, two5},
                                            {nan16, nan16, nan16, one, four},
                                            {nan16, nan16, nan16, nan16, nan16}})));
  const ReadBack r = read_back(dir.file("two.zsf"), dir.file("compare_files.zsf"));
  // Guards the subscripts in the loop below.
  ASSERT_EQ(r.vectors.size(), 4u);
  const std::vector<float> x = {1, -1, 1, -1};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(r.vectors[k][0], x[k]);
    EXPECT_EQ(r.vectors[k][1], 2.5f);
    // NaN is unequal to itself, so it needs isnan rather than EXPECT_EQ. Only the second block of
    // z may hold it: one bad value must not spread to the other blocks.
    EXPECT_EQ(std::isnan(r.vectors[k][2]), k == 1);
    EXPECT_TRUE(std::isnan(r.vectors[k][3]));
  }
  expect_result_header(r);
}

TEST(CompareFiles, IntegerFiles) {
  TempDir dir("compare_files");
  dir.write("one.zsf", vectime(integers({{"103", "-5", "-2"}, {"3", "7", "2"}, {"-97", "0", "-2"}, {"3", "1", "2"}})));
  dir.write("two.zsf", vectime(integers({{"100", "-5", "0"}, {"0", "7", "0"}, {"-100", "0", "0"}, {"0", "1", "0"}})));
  const RunResult run = compare(dir, "one.zsf", "two.zsf");
  EXPECT_EQ(run.status, 0);
  // The blanks between the values become quoted commas for writing.
  EXPECT_TRUE(in_order(run.out, {"     I_data_vector2 allocated to            3           4",
                                 " manda_param%DATA_FORMAT=(i12,1x,i12,1x,i12)", " New formats for writing data:",
                                 " manda_param%DATA_FORMAT=(i12,\",\",i12,\",\",i12)"}));
  // The x differences are 3 in each block, also across the sign: -97 - (-100) = 3. Those of z are
  // -2, 2, -2, 2, so the average is 0 while sigma and the mean of absolute values are both 2.
  EXPECT_TRUE(in_order(run.out, statistics({{three, zero, three, three, three},
                                            {zero, zero, zero, zero, zero},
                                            {zero, two, two, minus_two, two}})));
  const ReadBack r = read_back(dir.file("two.zsf"), dir.file("compare_files.zsf"));
  EXPECT_EQ(r.vectors, (std::vector<std::vector<float>>{{3, 0, -2}, {3, 0, 2}, {3, 0, -2}, {3, 0, 2}}));
  // Unlike a file of reals, the result has a changed DATA_FORMAT here, which adds one pair of
  // lines to the header report.
  expect_result_header(r, {" manda_param1%DATA_FORMAT              ", " manda_param2%DATA_FORMAT              "});
  EXPECT_EQ(trimmed(r.headers.manda_param2.data_format), "(i12,\",\",i12,\",\",i12)");
}

// More components in the first file are accepted and the surplus is ignored. The opposite case,
// fewer in the first file, ends the run and stands in `failures`.
TEST(CompareFiles, FirstFileWithMoreComponents) {
  TempDir dir("compare_files");
  dir.write("one.zsf", vectime(flt({{"11", "1", "1", "9"}, {"21", "1", "1", "9"}}, 4)));
  dir.write("two.zsf", vectime(flt({{"10", "0", "0"}, {"20", "0", "0"}})));
  const RunResult run = compare(dir, "one.zsf", "two.zsf");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(in_order(run.out, {" manda_param1%DATA_FORMAT              =(4e15.6)",
                                 " manda_param2%DATA_FORMAT              =(3e15.6)",
                                 " manda_param1%DATA_DIMENSION(1)        =           4",
                                 " manda_param2%DATA_DIMENSION(1)        =           3",
                                 " DATA_DIMENSION(1) file1 =           4", " DATA_DIMENSION(1) file2 =           3",
                                 " *** comparison will be done ONLY on first            3  components !"}));
  // The differences are 11-10 and 21-20 for x and 1-0 for the others, hence average 1 and sigma 0.
  // There are three rows, and the 9 of the fourth component must leave no trace in them.
  EXPECT_TRUE(in_order(run.out, statistics({{one, zero, one, one, one}, {one, zero, one, one, one},
                                            {one, zero, one, one, one}})));
  const ReadBack r = read_back(dir.file("two.zsf"), dir.file("compare_files.zsf"));
  EXPECT_EQ(r.headers.manda_param2.data_dimension[0], 3);
  expect_result_header(r);
}

// `stop` is the whole stderr text. `lines` must appear in the given order, and an empty list
// checks nothing. Each text in `absent` is looked for anywhere in the output, so the start of a
// line is enough.
struct Failure {
  const char* name;
  FileSpec one, two;
  std::string stop;
  std::vector<std::string> lines;
  std::vector<std::string> absent;  // lines that must not appear
};

// Differs from `base` in type and values, with the format left at (3e15.6). Dimension and number
// of blocks agree, so a run against `base` gets as far as the check of the types.
const FileSpec int_base = [] {
  FileSpec s = base;
  s.type = "INT";
  s.blocks = {{"10", "1", "0"}, {"20", "1", "0"}, {"30", "1", "0"}, {"40", "1", "0"}};
  return s;
}();

// A data type the reader does not size: the header's dimension stands alone.
const FileSpec many_components = [] {
  // The header claims 100000 components over rows of three values. That is more than the file has
  // bytes, which is the bound the expected message quotes.
  FileSpec s = base;
  s.type = "DBL";
  s.dim1 = 100000;
  return s;
}();

// The texts that must be absent show how far each run came. In the first entry the reader stops
// while loading the first file, so check_compatibility, which comes after it, prints none of its
// dimension lines.
const std::vector<Failure> failures = {
    {"first file with fewer components", flt({{"1", "2"}, {"1", "2"}, {"1", "2"}, {"1", "2"}}, 2), base,
     "STOP lib_rw_zsf.o/zsf_R_indexed_data : *** ERROR !! Program aborted !\n", {}, {" DATA_DIMENSION(1) file1 ="}},
    {"first file with one block more", flt({{"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"},
                                            {"1", "2", "3"}}),
     base, error_stop,
     {" BLOCK_NUMBER file1 =           5", " BLOCK_NUMBER file2 =           4", " *** comparison unpossible !"},
     {" calcul du ZSF contenant la difference entre les deux fichiers"}},
    {"INT against FLT", int_base, base, error_stop,
     {" DATA_TYPE file1 =INT" + std::string(117, ' '), " DATA_TYPE file2 =FLT" + std::string(117, ' ')},
     {" *** comparison unpossible !", " statistics :"}},
    {"a difference beyond 32 bits",
     [] {
       // 2147483647 - (-1) is 2147483648, one more than a 32-bit signed integer holds. Subscripts
       // [2][1] count from 0, so the message speaks of component 2 of block 3.
       FileSpec s = int_base;
       s.blocks[2][1] = "2147483647";
       return s;
     }(),
     [] {
       FileSpec s = int_base;
       s.blocks[2][1] = "-1";
       return s;
     }(),
     error_stop,
     {" *** error, the difference of component 2 of block 3 does not fit in a 32-bit integer: 2147483648",
      "     no file written"},
     {" statistics :"}},
    {"a data type neither INT nor FLT",
     [] {
       // Both files carry the same type, so they agree with each other and the run reaches the
       // refusal of the type itself.
       FileSpec s = base;
       s.type = "DBL";
       return s;
     }(),
     [] {
       FileSpec s = base;
       s.type = "DBL";
       return s;
     }(),
     error_stop, {" *** error, DATA_TYPE DBL is neither INT nor FLT: no difference can be formed"},
     {" statistics :"}},
    {"more components than the files hold", many_components, many_components, error_stop,
     {" *** error, DATA_DIMENSION(1) announces 100000 components, more than the files can hold (" +
          std::to_string(vectime(many_components).size()) + " bytes)",
      "     no file written"},
     {" calcul du ZSF contenant la difference entre les deux fichiers"}},
};

// A failed run must leave no result file at all, not even a partial one. Each case runs in an
// empty directory, so a result found there could only come from this run.
TEST(CompareFiles, FailuresWriteNoResult) {
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    TempDir dir("compare_files");
    dir.write("one.zsf", vectime(f.one));
    dir.write("two.zsf", vectime(f.two));
    const RunResult run = compare(dir, "one.zsf", "two.zsf");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, f.stop);
    EXPECT_TRUE(in_order(run.out, f.lines));
    for (const std::string& a : f.absent) EXPECT_EQ(run.out.find(a), std::string::npos) << a;
    EXPECT_FALSE(dir.exists("compare_files.zsf"));
  }
}

// A WaveForm second file: its data are read, then the class stops the run.
TEST(CompareFiles, WaveFormSecondFile) {
  TempDir dir("compare_files");
  dir.write("one.zsf", vectime(base));
  // vectime writes rows of a vector, so this file is made with the library itself, through the
  // globals that its writer takes the header and data from.
  const auto written = rt::testing::capture([&] {
    // Clears what an earlier read or write in this process left in the globals.
    zsf::zsf_set_default_init();
    zsf::mandatory_param& m = zsf::manda_param;
    m.file_class = rt::fit("WaveForm", zsf::par_len);
    m.index_format = rt::fit("(a27)", zsf::par_len);
    m.index_extension_format = rt::fit("none", zsf::par_len);
    m.index_extension_length = 0;
    m.data_type = rt::fit("FLT", zsf::par_len);
    m.data_format = rt::fit("(3e15.6)", zsf::par_len);
    m.data_form = rt::fit("Matrix", zsf::par_len);
    m.data_dimension = {3, 2};
    m.block_number = 2;
    m.block_first_index = rt::fit(index_of(0), zsf::par_len);
    m.block_last_index = rt::fit(index_of(1), zsf::par_len);
    // The arrays must be allocated after the dimensions, the type and the number of blocks are
    // set, and before the indexes are stored.
    zsf::zsf_allocate_data_arrays();
    zsf::data_index(1) = index_of(0);
    zsf::data_index(2) = index_of(1);
    zsf::zsf_w_file(1, dir.file("wave.zsf").string());
  });
  // Without the file the run would stop for another reason, so a failed write ends the test with
  // the library's own message.
  ASSERT_FALSE(written.stopped()) << written.stop_text() << written.out;
  const RunResult run = compare(dir, "one.zsf", "wave.zsf");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, error_stop);
  // The closing of unit 2 comes before the refusal because read_second_data runs ahead of
  // check_second_class.
  EXPECT_TRUE(in_order(run.out, {" Reading file 2 Indexed data", " Done ! closing unit file            2",
                                 "  *** currently, only ZSF VecTime can be compared... Sorry"}));
  EXPECT_FALSE(dir.exists("compare_files.zsf"));
}

// compare_files.zsf, which the run replaces, is refused as either answer
// under any spelling, before anything is read.
TEST(CompareFiles, RefusesTheResultFileAsAnAnswer) {
  for (const auto& [first, second] : std::vector<std::pair<std::string, std::string>>{
           {"compare_files.zsf", "b.zsf"}, {"b.zsf", "./compare_files.zsf"}}) {
    SCOPED_TRACE(first + " " + second);
    TempDir dir("compare_files");
    dir.write("b.zsf", vectime(base));
    // The earlier result is itself a valid input, so the refusal can only come from its name and
    // not from its content.
    dir.write("compare_files.zsf", vectime(base));
    const RunResult run = compare(dir, first, second);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, error_stop);
    // The message must repeat the answer as typed, with the leading ./ in the second case, and not
    // a normalised path.
    const std::string answer = first == "b.zsf" ? second : first;
    EXPECT_TRUE(in_order(run.out, {" *** error, " + answer +
                                   " is the result file of the run, which the run replaces: compare a copy of it"}));
    EXPECT_EQ(run.out.find("Reading file 1"), std::string::npos);
    // The refusal must come before the result is replaced, so the existing file keeps its content.
    EXPECT_EQ(read_file(dir.file("compare_files.zsf")), vectime(base));
  }
}

}  // namespace

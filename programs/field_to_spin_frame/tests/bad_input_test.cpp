// field_to_spin_frame on bad inputs: each stops with its message, stop text
// and exit status, and leaves neither an output nor a concatenated copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fgm_fixture.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

namespace fs = std::filesystem;
using field_to_spin_frame_test::fgm_record;
using field_to_spin_frame_test::FgmFile;
using rt::testing::TempDir;

const std::string concat_stop = "STOP lib_rw_cef.o/concatenate_include_files: *** ERROR !! Program aborted !\n";
const std::string program_stop = "STOP field_to_spin_frame.exe         : *** ERROR !! Program aborted !\n";
const std::string time_stop = "STOP lib_time.o/decode_datiso         : *** ERROR !! Program aborted !\n";

const std::string good_time = "2001-02-01T00:00:00.118Z";

// A small file without INCLUDE lines of the given variable blocks and record.
std::string tiny_file(const std::vector<std::pair<std::string, std::string>>& variables, const std::string& record) {
  std::string text = "FILE_NAME = \"t.cef\"\nFILE_FORMAT_VERSION = \"CEF-2.0\"\n";
  for (const auto& [name, sizes] : variables)
    text +=
        "START_VARIABLE = " + name + "\n  SIZES = " + sizes + "\n  VALUE_TYPE = FLOAT\nEND_VARIABLE = " + name + "\n";
  return text + "DATA_UNTIL = EOF\n" + record + "\n";
}

bool any_file_like(const fs::path& dir, const std::string& part) {
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(part) != std::string::npos) return true;
  return false;
}

TEST(FieldToSpinFrameBadInput, StopsLeaveNoOutputOrCopy) {
  FgmFile missing_include;
  missing_include.include_line = "INCLUDE = gone.ceh";
  missing_include.records = {fgm_record(good_time, "1", "2", "3")};
  FgmFile slash = missing_include, dots = missing_include;
  slash.include_line = "INCLUDE = sub/C1_CH_FGM_5VPS.ceh";
  dots.include_line = "INCLUDE = \"..C1_CH_FGM_5VPS.ceh\"";
  FgmFile no_end;
  no_end.records = {fgm_record(good_time, "1", "2", "3")};
  no_end.end_of_file_line = false;
  FgmFile unreadable;
  unreadable.records = {fgm_record(good_time, "1", "2", "3"), fgm_record(good_time, "1.0", "two", "3")};
  FgmFile bad_time;
  bad_time.records = {fgm_record("2001-02-01 00:00:00.118Z", "1", "2", "3")};
  FgmFile no_components;
  no_components.records = {good_time + ", 0.100 $"};
  FgmFile no_z = no_components;
  no_z.records = {fgm_record(good_time, "1", "2", "3"), good_time + ", 0.100, 1.5, -2.5 $"};
  FgmFile bad_sizes;
  bad_sizes.include = false;
  bad_sizes.b_sizes = "x3";
  bad_sizes.records = {fgm_record(good_time, "1", "2", "3")};

  const struct {
    std::string what;
    const FgmFile* file;  // written as fgm.cef (and its .ceh)
    std::string text;     // otherwise written as fgm.cef, unless empty
    std::string message;  // a line of standard output, or a part of standard error
    std::string stop;     // standard error begins with it
    int status;
  } cases[] = {
      {"missing input", nullptr, "", " *** unable to open file : fgm.cef", concat_stop, 1},
      {"missing include", &missing_include, "", " *** unable to open file : gone.ceh", concat_stop, 1},
      {"include name with a slash", &slash, "", "sub/C1_CH_FGM_5VPS.ceh refused", concat_stop, 1},
      {"include name with two dots", &dots, "", "..C1_CH_FGM_5VPS.ceh\" refused", concat_stop, 1},
      {"no END_OF_FILE line", &no_end, "", "the data end without their END_OF_FILE line", concat_stop, 1},
      {"four fields", nullptr, tiny_file({{"time_tags__X", "1"}, {"B__X", "3"}}, good_time + ", 1, 2, 3"),
       " *** records of 4 fields: at least 5 are needed (time tag, half interval, three field components)",
       program_stop, 1},
      {"a name without __", nullptr,
       tiny_file({{"time_tags__X", "1"}, {"half__X", "1"}, {"Bvec", "3"}}, good_time + ", 0.1, 1, 2, 3"),
       " *** variable Bvec: no \"__\" between its parameter id and its dataset id", program_stop, 1},
      {"unreadable component", &unreadable, "", "record 2, field 4 \" two\" is no number", "", 2},
      {"a record without its field", &no_components, "",
       "record 1 has no value in field 3 (the field components are fields 3 to 5 of the 11 of a record)", "", 2},
      {"a record without its Z component", &no_z, "", "record 2 has no value in field 4", "", 2},
      {"a blank component without a fill value", nullptr,
       tiny_file({{"time_tags__X", "1"}, {"half__X", "1"}, {"B_vec_xyz_gse__C1_CP_FGM_5VPS", "3"}},
                 good_time + ", 0.1, 1.5, , 3.25"),
       "record 1 (2001-02-01T00:00:00.118Z) has a blank field component and B_vec_xyz_gse__C1_CP_FGM_5VPS has no "
       "FILLVAL to write in its place",
       "", 2},
      {"bad time", &bad_time, "", " 2001-02-01 00:00:00.118000Z", time_stop, 1},
      {"SIZES not a number", &bad_sizes, "", "SIZES value x3", "", 2},
  };
  for (const auto& c : cases) {
    const TempDir dir("f2s_bad");
    if (c.file) field_to_spin_frame_test::write_fgm(dir.path().string(), "fgm.cef", *c.file);
    if (!c.text.empty()) dir.write("fgm.cef", c.text);
    const rt::testing::RunResult r = rt::testing::run_program(dir, PROGRAM, "fgm.cef\n102.49, -63.95\n");
    EXPECT_EQ(c.status, r.status) << c.what << "\n" << r.out << r.err;
    EXPECT_EQ(0u, r.err.rfind(c.stop, 0)) << c.what << "\n" << r.err;
    EXPECT_EQ(1, rt::testing::count_of(r.out + r.err, c.message)) << c.what << "\n" << r.out << r.err;
    EXPECT_FALSE(any_file_like(dir.path(), "concatenated_")) << c.what;
    EXPECT_FALSE(any_file_like(dir.path(), "_sr2")) << c.what;
  }
}

// An output that would replace its input is refused before anything is
// written; the input is untouched.
TEST(FieldToSpinFrameBadInput, OutputNamingTheInputIsRefused) {
  const TempDir dir("f2s_bad");
  FgmFile f;
  f.include = false;
  f.records = {fgm_record(good_time, "1", "2", "3")};
  field_to_spin_frame_test::write_fgm(dir.path().string(), "_sr2.cef", f);
  const std::string before = rt::testing::read_file(dir.file("_sr2.cef"));
  const rt::testing::RunResult r = rt::testing::run_program(dir, PROGRAM, "./_sr2.cef\n102.49, -63.95\n");
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(program_stop, r.err);
  EXPECT_EQ(1, rt::testing::count_of(r.out, " *** the output file _sr2.cef would replace its input ./_sr2.cef\n"))
      << r.out;
  EXPECT_EQ(before, rt::testing::read_file(dir.file("_sr2.cef")));
}

}  // namespace

// A spin axis that is not finite is refused at its question, as an
// unreadable one is: nothing read, nothing written.
TEST(FieldToSpinFrameBadInput, NonFiniteSpinAxisIsRefused) {
  const struct {
    std::string answer;
    int item;
  } cases[] = {{"nan, nan", 1}, {"inf 0", 1}, {"102.49, -infinity", 2}, {"-nan 1", 1}, {"0.0 NaN", 2}};
  for (const auto& c : cases) {
    const TempDir dir("f2s_bad");
    FgmFile f;
    f.records = {fgm_record(good_time, "1", "2", "3")};
    field_to_spin_frame_test::write_fgm(dir.path().string(), "fgm.cef", f);
    const rt::testing::RunResult r = rt::testing::run_program(dir, PROGRAM, "fgm.cef\n" + c.answer + "\n");
    EXPECT_EQ(2, r.status) << c.answer << "\n" << r.out << r.err;
    EXPECT_EQ("input failure: item " + std::to_string(c.item) +
                  " is not a finite number while reading right ascension and declination\n",
              r.err)
        << c.answer;
    EXPECT_FALSE(any_file_like(dir.path(), "concatenated_")) << c.answer;
    EXPECT_FALSE(any_file_like(dir.path(), "_sr2")) << c.answer;
  }
}

// An output name that is a hard or symbolic link to one of the run's inputs
// (the CEF file, its concatenated copy, a header include file named inside
// it) is refused before the output is opened: exit 1, the inputs unchanged.
// A hard link to an earlier concatenated copy names no input of the run.
TEST(FieldToSpinFrameBadInput, OutputLinkedToAnInputIsRefused) {
  const struct {
    bool include;        // the variables in C1_CH_FGM_5VPS.ceh
    std::string target;  // the file the output name is linked to
  } targets[] = {{true, "fgm.cef"}, {true, "concatenated_fgm.cef"}, {true, "C1_CH_FGM_5VPS.ceh"}, {false, "fgm.cef"}};
  for (const auto& t : targets) {
    for (const bool hard : {true, false}) {
      const std::string what = t.target + (hard ? ", hard link" : ", symbolic link");
      const TempDir dir("f2s_bad");
      FgmFile f;
      f.include = t.include;
      f.records = {fgm_record(good_time, "1", "2", "3")};
      field_to_spin_frame_test::write_fgm(dir.path().string(), "fgm.cef", f);
      if (!dir.exists(t.target)) dir.write(t.target, "an earlier copy\n");
      const std::string output = t.include ? "concatenated_fgm_sr2.cef" : "fgm_sr2.cef";
      if (hard)
        fs::create_hard_link(dir.file(t.target), dir.file(output));
      else
        fs::create_symlink(t.target, dir.file(output));
      const std::string cef_before = rt::testing::read_file(dir.file("fgm.cef"));
      const std::string ceh_before = t.include ? rt::testing::read_file(dir.file("C1_CH_FGM_5VPS.ceh")) : "";
      const rt::testing::RunResult r = rt::testing::run_program(dir, PROGRAM, "fgm.cef\n102.49, -63.95\n");
      if (hard && t.target == "concatenated_fgm.cef") {
        // The run's own copy replaces the earlier one under its name before
        // the output is written: the output's second name is then no input,
        // and the output takes that name, the new copy untouched.
        EXPECT_EQ(0, r.status) << what << "\n" << r.out << r.err;
        EXPECT_TRUE(!dir.exists(t.target) || !fs::equivalent(dir.file(t.target), dir.file(output))) << what;
        EXPECT_EQ(cef_before, rt::testing::read_file(dir.file("fgm.cef"))) << what;
        continue;
      }
      EXPECT_EQ(1, r.status) << what << "\n" << r.out << r.err;
      EXPECT_EQ(program_stop, r.err) << what;
      const std::string refusal = " *** the output file " + output + " would replace its input " + t.target;
      EXPECT_TRUE(rt::testing::has_line(r.out, refusal)) << what << "\n" << r.out;
      EXPECT_EQ(cef_before, rt::testing::read_file(dir.file("fgm.cef"))) << what;
      if (t.include) {
        EXPECT_EQ(ceh_before, rt::testing::read_file(dir.file("C1_CH_FGM_5VPS.ceh"))) << what;
      }
      EXPECT_FALSE(dir.exists("concatenated_fgm.cef")) << what;
      EXPECT_TRUE(fs::is_symlink(dir.file(output)) || fs::exists(dir.file(output))) << what;
    }
  }
}

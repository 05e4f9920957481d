// export_wave_meta end to end against the file of spacecraft 1 written by
// hand; the other spacecraft and the HBR mode as changes of that file; the
// files read by the test CEF reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cef/testing/cef_check.hpp"
#include "programs/export_wave_meta/export_wave_meta.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::read_file;
using rt::testing::RunResult;
using rt::testing::TempDir;

// Spelled out here instead of taken from termination_text, so that a change of the program's
// constant makes the test fail.
const std::string termination = "export_wave_meta                : NORMAL TERMINATION";

std::string c1_golden() { return rt::testing::golden("C1_CH_ZRV_DWF_NBR.ceh"); }

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would be found at every position and
// the loop would not end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The file of spacecraft 1 changed into that of another spacecraft: its
// digit (the matrix labels L*_C1 aside) and its resolution texts.
std::string expected_file(int sat, const std::string& resolution, const std::string& half) {
  // The order matters: the labels are hidden behind "#", the digit is changed, then the labels
  // come back. For spacecraft 2, C1_CP turns into C2_CP while L*_C1 survives. This needs a golden
  // file without any "#" of its own.
  std::string text = replaced(c1_golden(), "L*_C1", "#");
  text = replaced(text, "C1", "C" + std::to_string(sat));
  text = replaced(text, "#", "L*_C1");
  text = replaced(text, "3.99990667", resolution);
  return replaced(text, "1.9999533", half);
}

std::string file_name(int sat, const std::string& mode) { return "C" + std::to_string(sat) + "_CH_ZRV_DWF_" + mode + ".ceh"; }

TEST(ExportWaveMeta, FourFilesAndTwoLines) {
  const TempDir dir("export_wave_meta_tests");
  const RunResult r = rt::testing::run_program(dir, PROGRAM, "");
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(" Done\n " + termination + "\n", r.out);
  // The files are written on unit 0: standard error still carries the stop.
  EXPECT_EQ("STOP " + termination + "\n", r.err);
  // The output directory setting is empty, so the files land in the working directory of the run;
  // the count also shows that nothing else is left there.
  EXPECT_EQ(4, std::distance(std::filesystem::directory_iterator(dir.path()), {}));

  EXPECT_EQ(c1_golden(), read_file(dir.file(file_name(1, "NBR"))));
  EXPECT_EQ(expected_file(2, "3.99994222", "1.9999711"), read_file(dir.file(file_name(2, "NBR"))));
  EXPECT_EQ(expected_file(3, "3.99997333", "1.9999867"), read_file(dir.file(file_name(3, "NBR"))));
  EXPECT_EQ(expected_file(4, "3.99997333", "1.9999867"), read_file(dir.file(file_name(4, "NBR"))));

  // A second run replaces them with the same contents.
  std::vector<std::string> first;
  for (int sat = 1; sat <= 4; ++sat) first.push_back(read_file(dir.file(file_name(sat, "NBR"))));
  // Running again in the same directory would double the contents if the files were appended to
  // instead of replaced.
  EXPECT_EQ(0, rt::testing::run_program(dir, PROGRAM, "").status);
  for (int sat = 1; sat <= 4; ++sat) EXPECT_EQ(first[static_cast<std::size_t>(sat - 1)], read_file(dir.file(file_name(sat, "NBR"))));
}

TEST(ExportWaveMeta, HbrTexts) {
  const TempDir dir("export_wave_meta_tests");
  // Called directly, since the program itself is built with header_choice 0 and cannot produce HBR
  // files. The "/" is needed because the path is joined without a separator.
  export_wave_meta::write_wave_header(dir.path().string() + "/", 1, 1);
  std::string expected = replaced(c1_golden(), "NBR", "HBR");
  expected = replaced(expected, "(25 Hz sampling)", "(burst; 450 Hz sampling)");
  expected = replaced(expected, "3.99990667", "0.22221704");
  expected = replaced(expected, "1.9999533", "0.1111085");
  EXPECT_EQ(expected, read_file(dir.file(file_name(1, "HBR"))));
  export_wave_meta::write_wave_header(dir.path().string() + "/", 1, 4);
  // The three lines are TIME_RESOLUTION, MIN_TIME_RESOLUTION and MAX_TIME_RESOLUTION. The
  // description holds the same number, but inside a sentence, so it does not match.
  EXPECT_EQ(3, rt::testing::count_of(read_file(dir.file(file_name(4, "HBR"))), "   ENTRY = 0.22222074E-02\n"));
}

// FILLVAL -99,99 of the two volt range blocks is kept as the header content
// gives it: the only rule the files break.
void expect_only_volt_range_fillvals(const cef_check::Result& r) {
  // Fits only a file of spacecraft 1 in NBR mode, as the details carry that dataset name. The size
  // is asserted before the two errors are indexed.
  EXPECT_TRUE(r.only({cef_check::Rule::fillval})) << r.report();
  ASSERT_EQ(2u, r.errors.size()) << r.report();
  EXPECT_EQ("Minimum_volt_range__C1_CP_ZRV_DWF_NBR: -99,99", r.errors[0].detail);
  EXPECT_EQ("Maximum_volt_range__C1_CP_ZRV_DWF_NBR: -99,99", r.errors[1].detail);
}

TEST(ExportWaveMeta, FilesReadAsCef) {
  const TempDir dir("export_wave_meta_tests");
  ASSERT_EQ(0, rt::testing::run_program(dir, PROGRAM, "").status);
  for (int sat = 1; sat <= 4; ++sat) {
    SCOPED_TRACE(sat);
    // A header file is only an include and lacks the lines that make a whole CEF file, hence the
    // fragment mode; the file written below includes it and is read as a whole.
    const cef_check::Result r = cef_check::read_file(dir.file(file_name(sat, "NBR")).string(), cef_check::Mode::fragment);
    EXPECT_EQ(10u, r.metas.size());
    EXPECT_EQ(9u, r.variables.size());
    EXPECT_TRUE(r.only({cef_check::Rule::fillval})) << r.report();
  }
  // Each record has six values: one for Time, Status and Phase_Angle each and three for the field
  // vector. The other five variables carry their data in the header and take no column. The
  // records lie 0.04 s apart, as at 25 Hz.
  dir.write("C1_CP_ZRV_DWF_NBR__20010201_V04.cef",
            "FILE_NAME = \"C1_CP_ZRV_DWF_NBR__20010201_V04.cef\"\n"
            "FILE_FORMAT_VERSION = \"CEF-2.0\"\n"
            "INCLUDE = \"C1_CH_ZRV_DWF_NBR.ceh\"\n"
            "DATA_UNTIL = EOF\n"
            "2001-02-01T00:00:00.000000Z, \"AB0000000CD\", 12.5, 100, -200, 300\n"
            "2001-02-01T00:00:00.040000Z, \"AB0000000CD\", 13.0, 101, -201, 301\n");
  const cef_check::Result r =
      cef_check::read_file(dir.file("C1_CP_ZRV_DWF_NBR__20010201_V04.cef").string(), cef_check::Mode::whole_file);
  expect_only_volt_range_fillvals(r);
  ASSERT_EQ(2u, r.records.size());
  EXPECT_EQ(6u, r.records[0].size());
  EXPECT_EQ(6u, r.records[1].size());
  // The block in wave_texts.cpp says just "Time"; in the file the name must carry the dataset id
  // to match the variable it refers to.
  EXPECT_EQ("Time__C1_CP_ZRV_DWF_NBR", r.variable("B_vec_xyz_Instrument__C1_CP_ZRV_DWF_NBR")->find("DEPEND_0")->value);
}

TEST(ExportWaveMeta, FileThatCannotBeCreatedEndsTheRunWithStatus2) {
  const TempDir dir("export_wave_meta_tests");
  // A directory under the name of the second file makes opening that file fail.
  std::filesystem::create_directory(dir.file(file_name(2, "NBR")));
  const RunResult r = rt::testing::run_program(dir, PROGRAM, "");
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("export_wave_meta: cannot open the header file C2_CH_ZRV_DWF_NBR.ceh for writing\n", r.err);
  // "Done" is printed after the loop over the spacecraft, so a run that stops at the second one
  // prints nothing. The first file is already closed and complete, and the third is never begun.
  EXPECT_EQ("", r.out);
  EXPECT_EQ(c1_golden(), read_file(dir.file(file_name(1, "NBR"))));
  EXPECT_FALSE(dir.exists(file_name(3, "NBR")));
}

}  // namespace

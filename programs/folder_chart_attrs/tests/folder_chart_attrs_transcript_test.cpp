// folder_chart_attrs end to end: the whole standard output for small listings
// of our own, line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/testing/program_run.hpp"

namespace {

using rt::testing::lines_of;
using rt::testing::RunResult;
using rt::testing::TempDir;

const std::string dashes79(79, '-');

std::string padded(const std::string& text, size_t width) {
  std::string s = text.substr(0, width);
  return s + std::string(width - s.size(), ' ');
}

// The header rows 1 to 20; row 3, the banner, is checked on its own.
std::vector<std::string> header(const std::string& dirs, const std::string& files, const std::string& found,
                                const std::string& levels, const std::string& title) {
  return {"",
          dashes79,
          "<banner>",
          "",
          "Starting date        : 2026-12-17 10:00",
          "",
          "host name            : obs-node7",
          "kernel name/release  : Linux 6.1.0-18-amd64",
          "Starting directory   : /home/obs",
          " ",
          "Total number of directories  : " + dirs,
          "Total number of files        : " + files,
          dashes79,
          " ",
          "nb. of directories considered: " + found,
          "Maximum number of levels     : " + levels,
          " ",
          padded(title, 64),
          std::string(29, '-'),
          " "};
}

std::string listing(const std::string& dirs_line, const std::string& files_line,
                    const std::vector<std::string>& directory_lines) {
  std::string text =
      "2026-12-17 10:00\n"
      "obs-node7\n"
      "Linux 6.1.0-18-amd64\n"
      "/home/obs\n" +
      dirs_line + "\n" + files_line +
      "\n"
      "\n"
      "columns: size (kB), files, directories, path\n"
      "\n"
      "Home directory of the observer\n"
      "\n"
      "-------\n";
  for (const std::string& line : directory_lines) text += line + "\n";
  return text;
}

void expect_run(const std::string& listing_text, std::vector<std::string> expected) {
  const TempDir dir("folder_chart_attrs_transcript");
  dir.write("dir_properties_tree.tmp", listing_text);
  const RunResult r = rt::testing::run_program(dir, PROGRAM, "");
  const std::string termination = "folder_chart_attrs.exe           : NORMAL TERMINATION";
  expected.insert(expected.end(), {"", dashes79, " " + termination});

  std::vector<std::string> actual = lines_of(r.out);
  ASSERT_GE(actual.size(), 3u) << r.out;
  EXPECT_NE(actual[2].find("folder_chart_attrs"), std::string::npos) << actual[2];
  actual[2] = "<banner>";
  for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
    ASSERT_EQ(expected[i], actual[i]) << "line " << i + 1 << " of:\n" << r.out;
  EXPECT_EQ(expected.size(), actual.size()) << r.out;
  EXPECT_EQ("STOP " + termination + "\n", r.err);
  EXPECT_EQ(0, r.status);
}

// Directories without files, columns of 5, 3 and 1 digits (960 files sits
// near the next power of ten), a declared count above the number of lines, a
// declared number of files too wide for its six columns, a bar cleared on a
// deep line, names of different lengths at each level.
TEST(FolderChartAttrsTranscript, TreeWithSizesAndCounts) {
  const std::string text = listing("10 directories", "1234567",
                                   {"20480\t960\t8\t/home/obs", "8\t0\t3\t/home/obs/a", "4 0 1 /home/obs/a/b",
                                    "9999\t12\t0\t/home/obs/a/b/cc", "2\t1\t0\t/home/obs/a/tmp2",
                                    "12000\t900\t1\t/home/obs/data", "960\t40\t1\t/home/obs/data/old",
                                    "512\t0\t0\t/home/obs/data/old/v1", "0\t0\t0\t/home/obs/x"});
  std::vector<std::string> expected =
      header("    10", "******", "     9", "     3", "Home directory of the observer");
  expected.insert(expected.end(), {"     20480  960  8._",
                                   "         8    0  3  |_a___",
                                   "         4    0  1  |     |_b___",
                                   "      9999   12  0  |     |     |_cc",
                                   "         2    1  0  |     |_tmp2",
                                   "     12000  900  1  |_data",
                                   "       960   40  1  |     |_old_",
                                   "       512    0  0  |           |_v1",
                                   "         0    0  0  |_x"});
  expect_run(text, expected);
}

// An empty root with one empty subdirectory: every count has one digit.
TEST(FolderChartAttrsTranscript, EmptyDirectories) {
  const std::string text = listing("1", "0", {"0 0 1 /home/obs", "0 0 0 /home/obs/empty"});
  std::vector<std::string> expected = header("     1", "     0", "     2", "     1", "Home directory of the observer");
  expected.insert(expected.end(), {"     0  0  1._", "     0  0  0  |_empty"});
  expect_run(text, expected);
}

}  // namespace

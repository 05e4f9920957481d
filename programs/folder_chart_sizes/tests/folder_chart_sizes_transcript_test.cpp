// folder_chart_sizes end to end: the whole standard output for small listings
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

// The header rows 1 to 18; row 3, the banner, is checked on its own.
std::vector<std::string> header(const std::string& dirs, const std::string& files, const std::string& found,
                                const std::string& levels, const std::string& title) {
  return {"",
          dashes79,
          "<banner>",
          "",
          "Starting date        : Thu Dec 17 10:00:00 UTC 2026",
          "",
          "host name            : obs-node7",
          "kernel name/release  : Linux 6.1.0-18-amd64",
          "Starting directory   : /data/root",
          " ",
          "Total number of directories  : " + dirs,
          "Total number of files        : " + files,
          dashes79,
          " ",
          "nb. of directories considered: " + found,
          "Maximum number of levels     : " + levels,
          " ",
          padded(title, 64)};
}

std::string listing(const std::string& dirs_line, const std::string& files_line, const std::string& title_line,
                    const std::vector<std::string>& directory_lines) {
  std::string text =
      "Thu Dec 17 10:00:00 UTC 2026   \n"
      "obs-node7\n"
      "Linux 6.1.0-18-amd64\n"
      "/data/root\n" +
      dirs_line + "\n" + files_line +
      "\n"
      "----------\n"
      "\n"
      "du -k listing\n" +
      title_line +
      "\n"
      "----------\n"
      "\n";
  for (const std::string& line : directory_lines) text += line + "\n";
  return text;
}

void expect_run(const std::string& listing_text, std::vector<std::string> expected) {
  const TempDir dir("folder_chart_sizes_transcript");
  dir.write("dir_size_tree.tmp", listing_text);
  const RunResult r = rt::testing::run_program(dir, PROGRAM, "");
  const std::string termination = "folder_chart_sizes.exe           : NORMAL TERMINATION";
  expected.insert(expected.end(), {"", dashes79, " " + termination});

  std::vector<std::string> actual = lines_of(r.out);
  ASSERT_GE(actual.size(), 3u) << r.out;
  EXPECT_NE(actual[2].find("folder_chart_sizes"), std::string::npos) << actual[2];
  actual[2] = "<banner>";
  for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
    ASSERT_EQ(expected[i], actual[i]) << "line " << i + 1 << " of:\n" << r.out;
  EXPECT_EQ(expected.size(), actual.size()) << r.out;
  EXPECT_EQ("STOP " + termination + "\n", r.err);
  EXPECT_EQ(0, r.status);
}

// Sizes of one to seven digits (950 and 9500000 sit near the next power of
// ten), tab and blank separators, a tree four levels deep whose bar on the
// deepest line is cleared, names of different lengths at one level.
TEST(FolderChartSizesTranscript, TreeWithSizesOfSeveralDigitCounts) {
  const std::string text = listing("7", "    42 files", "Directory sizes (kB)",
                                   {"9500000\t/data/root", "4096\t/data/root/src", "0\t/data/root/src/lib",
                                    "950\t/data/root/src/lib/deep", "8 /data/root/src/lib/deep/er",
                                    "65\t/data/root/src/tests", "1230000\t/data/root/documents"});
  std::vector<std::string> expected = header("     7", "    42", "     7", "     4", "Directory sizes (kB)");
  expected.insert(expected.end(), {std::string(14, '-'),
                                   " 9500000._",
                                   "    4096  |_src______",
                                   "       0  |          |_lib__",
                                   "     950  |          |      |_deep",
                                   "       8  |          |            |_er",
                                   "      65  |          |_tests",
                                   " 1230000  |_documents"});
  expect_run(text, expected);
}

// The root alone: its line and nothing drawn; a declared number of files too
// wide for its six columns, a title longer than 64 characters.
TEST(FolderChartSizesTranscript, RootAlone) {
  const std::string long_title = "Sizes in kilobytes of every directory below the starting one, root first";
  const std::string text = listing("0", "1234567", long_title, {"0 /data/root"});
  std::vector<std::string> expected = header("     0", "******", "     1", "     0", long_title);
  expected.insert(expected.end(), {std::string(14, '-'), " 0._"});
  expect_run(text, expected);
}

}  // namespace

// folder_chart_attrs run end to end on listings written into a fresh working directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/folder_tree/testing/listing_run.hpp"

namespace {

using tree_test::dashes;
using tree_test::lines;
using rt::testing::RunResult;
using rt::testing::TempDir;

const std::string listing_header = lines({"2026-12-17 20:00", "orbiter", "Linux 6.1.0", "/r", "3", "   20 files", "-",
                                          "-", "-", "Size (kB)  Files  Dirs", "-", "-"});

std::string listing_of(const std::vector<std::string>& directories) {
  return tree_test::listing_of(listing_header, directories);
}

RunResult run_listing(const std::string& text) { return tree_test::run_listing("dir_properties_tree.tmp", text, PROGRAM); }

const std::string header_rows = lines(
    {"", dashes(79),
     " folder_chart_attrs : directory tree with sizes and counts of the listing dir_properties_tree.tmp", "",
     "Starting date        : 2026-12-17 20:00", "", "host name            : orbiter",
     "kernel name/release  : Linux 6.1.0", "Starting directory   : /r", " ",
     "Total number of directories  :      3", "Total number of files        :     20", dashes(79), " "});
// The title has 22 characters and is filled with 42 blanks to 64. The row of one blank after the
// dashes belongs to this program's layout and must stay in the comparison.
const std::string title_rows = lines({" ", "Size (kB)  Files  Dirs" + std::string(64 - 22, ' '), dashes(29), " "});
const std::string termination = " folder_chart_attrs.exe           : NORMAL TERMINATION";
const std::string tail = lines({"", dashes(79), termination});
// The whole of standard error for a fault whose own message goes to standard output.
const std::string error_stop = "STOP folder_chart_attrs.exe           : *** ERROR !! Program aborted !\n";

// The prefix is 9 + 1 + 3 + 1 + 2 = 16 columns wide. The root follows it directly as "._", and the
// other lines have two blanks there. "ab" is filled to the 4 characters of "cdef", so "x" starts 6
// columns further on. The line with tabs checks that they separate numbers as blanks do.
TEST(FolderChartAttrs, DrawsTheTreeBehindItsThreeColumns) {
  // Largest size 4096: a size column of 9; at most 10 files: 3; at most 3 directories: 2.
  RunResult run = run_listing(listing_of({"4096 10 3 /r", "1024 2 1 /r/ab", "0\t0 0 /r/ab/x", "3000 8 0 /r/cdef"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, header_rows +
                         lines({"nb. of directories considered:      4", "Maximum number of levels     :      2"}) +
                         title_rows +
                         lines({"     4096  10  3._", "     1024   2  1  |_ab__", "        0   0  0  |     |_x",
                                "     3000   8  0  |_cdef"}) +
                         tail);
  EXPECT_EQ(run.err, "STOP " + termination.substr(1) + "\n");
}

// A zero has one digit, so the columns are 1 + 5, 1 + 1 and 1 + 1 wide; a digit count of 0 would
// narrow each by one.
TEST(FolderChartAttrs, ZeroCountsOneDigit) {
  RunResult run = run_listing(listing_of({"0 0 0 /r"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.ends_with(title_rows + lines({"     0  0  0._"}) + tail)) << run.out;
}

TEST(FolderChartAttrs, MissingListingIsReportedAndNotCreated) {
  TempDir dir("folder_tree");
  RunResult run = rt::testing::run_program(dir, PROGRAM, "");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, error_stop);
  EXPECT_FALSE(dir.exists("dir_properties_tree.tmp"));
}

// Input that cannot be parsed ends with status 2 and its message on standard error. A negative
// number or a listing without a root ends with status 1, its message on standard output and the
// general stop text on standard error.
TEST(FolderChartAttrs, ListingFaults) {
  std::string deep = "1 1 1 /r";
  // 101 steps below the root, one more than the deepest level allowed.
  for (int i = 0; i < 101; ++i) deep += "/d";
  const std::string two_lines = "nb. of directories considered:      2\n";
  tree_test::expect_faults("dir_properties_tree.tmp", PROGRAM, {
      {listing_of({"4096 10 3 /r", "1024 2 /r/ab"}), 2, two_lines,
       "dir_properties_tree.tmp, line 14: the directory line does not begin with 3 integers below 2**63: \"1024 2 "
       "/r/ab\"\n"},
      {listing_of({"4096 10 3 /r", "1024 2 -1 /r/ab"}), 1,
       two_lines + " *** folder_chart_attrs.exe: negative number -1 on dir_properties_tree.tmp, line 14\n", error_stop},
      {listing_of({}), 1,
       "nb. of directories considered:      0\n *** folder_chart_attrs.exe: dir_properties_tree.tmp holds no "
       "directory line, not even the starting directory\n",
       error_stop},
      {listing_of({"1 1 1 /r", deep}), 1, two_lines,
       "STOP folder_chart_attrs.exe           : plus de 100 niveaux de directories\n"},
  });
}

}  // namespace

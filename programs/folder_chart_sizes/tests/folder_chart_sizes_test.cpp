// folder_chart_sizes run end to end on listings written into a fresh working directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/folder_tree/testing/listing_run.hpp"

namespace {

using tree_test::dashes;
using tree_test::lines;
using rt::testing::RunResult;
using rt::testing::TempDir;

const std::string listing_header = lines({"2026-12-17 20:00", "orbiter", "Linux 6.1.0", "/r", "3", "   12 files", "-",
                                          "-", "-", "Sizes in kilobytes", "-", "-"});

std::string listing_of(const std::vector<std::string>& directories, const std::string& header = listing_header) {
  return tree_test::listing_of(header, directories);
}

RunResult run_listing(const std::string& text) { return tree_test::run_listing("dir_size_tree.tmp", text, PROGRAM); }

const std::string header_rows =
    lines({"", dashes(79), " folder_chart_sizes : directory tree with sizes of the listing dir_size_tree.tmp", "",
           "Starting date        : 2026-12-17 20:00", "", "host name            : orbiter",
           "kernel name/release  : Linux 6.1.0", "Starting directory   : /r", " ",
           "Total number of directories  :      3", "Total number of files        :     12", dashes(79), " "});
// 18 characters of title and 46 blanks make 64. Here the tree follows the dashes directly, with no
// blank row between.
const std::string title_rows = lines({" ", "Sizes in kilobytes" + std::string(64 - 18, ' '), dashes(14)});
const std::string termination = " folder_chart_sizes.exe           : NORMAL TERMINATION";
const std::string tail = lines({"", dashes(79), termination});
const std::string error_stop = "STOP folder_chart_sizes.exe           : *** ERROR !! Program aborted !\n";

// The largest size, 4096, has 4 digits, so the column is 5 wide and 0 gets four blanks in front.
// The third line separates its size from the path with a tab. "ab" is filled to the width of
// "cdef", and its bar stays beside "x" because "cdef" is still to come.
TEST(FolderChartSizes, DrawsTheTreeBehindItsSizeColumn) {
  RunResult run = run_listing(listing_of({"4096 /r", "1024 /r/ab", "0\t/r/ab/x", "3000 /r/cdef"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, header_rows +
                         lines({"nb. of directories considered:      4", "Maximum number of levels     :      2"}) +
                         title_rows + lines({" 4096._", " 1024  |_ab__", "    0  |     |_x", " 3000  |_cdef"}) + tail);
  EXPECT_EQ(run.err, "STOP " + termination.substr(1) + "\n");
}

// Zero counts as one digit, which gives 1 + 1 columns, and the root is drawn even when it has no
// directories below it.
TEST(FolderChartSizes, RootAloneWithSizeZeroHasATwoCharacterColumn) {
  RunResult run = run_listing(listing_of({"0 /r"}));
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.ends_with(title_rows + lines({" 0._"}) + tail)) << run.out;
}

// The newlines on both sides make the match a whole row, so a title of 65 characters or more would
// fail.
TEST(FolderChartSizes, LongTitleIsCutTo64Characters) {
  const std::string title(70, 't');
  RunResult run = run_listing(listing_of(
      {"1 /r"}, lines({"d", "h", "k", "/r", "3", "1", "-", "-", "-", title, "-", "-"})));
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\n" + title.substr(0, 64) + "\n"), std::string::npos) << run.out;
}

// Status 1 comes with the reason on standard output; standard error has only the general stop
// text.
TEST(FolderChartSizes, MissingListingIsReportedAndNotCreated) {
  TempDir dir("folder_tree");
  RunResult run = rt::testing::run_program(dir, PROGRAM, "");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.ends_with(" *** folder_chart_sizes.exe: cannot read the listing file dir_size_tree.tmp in the "
                                "working directory (missing or unreadable)\n"))
      << run.out;
  EXPECT_EQ(run.err, error_stop);
  EXPECT_FALSE(dir.exists("dir_size_tree.tmp"));
}

TEST(FolderChartSizes, ListingFaults) {
  std::string deep = "1 /r";
  // The root plus 101 levels, the first depth that must stop the run.
  for (int i = 0; i < 101; ++i) deep += "/d";
  tree_test::expect_faults("dir_size_tree.tmp", PROGRAM, {
      {lines({"d", "h", "k", "/r", "3", "1", "-", "-", "-", "t", "-"}), 2, "Total number of files        :      1\n" +
                                                                              dashes(79) + "\n",
       "dir_size_tree.tmp: end of file after line 11, the listing header has 12 lines\n"},
      {lines({"d", "h", "k", "/r", "3", "some files"}), 2, "Total number of directories  :      3\n",
       "dir_size_tree.tmp, line 6: the declared number of files is not an integer: \"some files\"\n"},
      {listing_of({"4096 /r", "/r/ab"}), 2, "nb. of directories considered:      2\n",
       "dir_size_tree.tmp, line 14: the directory line does not begin with 1 integer below 2**63: \"/r/ab\"\n"},
      {listing_of({"4096 /r", "-5 /r/ab"}), 1,
       "nb. of directories considered:      2\n *** folder_chart_sizes.exe: negative number -5 on dir_size_tree.tmp, "
       "line 14\n",
       error_stop},
      {listing_of({}), 1,
       "nb. of directories considered:      0\n *** folder_chart_sizes.exe: dir_size_tree.tmp holds no directory "
       "line, not even the starting directory\n",
       error_stop},
      {listing_of({"1 /r", deep}), 1, "nb. of directories considered:      2\n",
       "STOP folder_chart_sizes.exe          : plus de 100 niveaux de directories\n"},
  });
}

}  // namespace

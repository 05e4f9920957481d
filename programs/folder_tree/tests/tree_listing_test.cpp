// Stop texts and fixed fields of the listing reader.
#include "programs/folder_tree/tree_listing.hpp"

#include <gtest/gtest.h>

#include "runtime/stop.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using namespace folder_tree;

// Checks the texts a failing run shows and the reset of the tables, without opening a listing. The
// program id supplies the wording, and each stop text has its own padding before the colon, so the
// comparisons are exact.
constexpr ProgramId sizes_program{
    .exe = "folder_chart_sizes.exe",
    .listing = "dir_size_tree.tmp",
    .banner = " test",
    .header_lines = 12,
    .allocate_message = "*** folder_chart_sizes.exe: allocate error",
    .aborted_text = "folder_chart_sizes.exe           : *** ERROR !! Program aborted !",
    .level_stop_text = "folder_chart_sizes.exe          : plus de 100 niveaux de directories",
    .allocate_stop_text = "folder_chart_sizes.exe          : *** folder_chart_sizes.exe: allocate error",
    .termination_text = "folder_chart_sizes.exe           : NORMAL TERMINATION",
};

TEST(TreeListing, StopTexts) {
  // The stop carries allocate_stop_text, not the allocate_message line that is printed before it.
  EXPECT_STOP(allocate_error(sizes_program), rt::StopKind::error,
              "folder_chart_sizes.exe          : *** folder_chart_sizes.exe: allocate error");
  // The expected text starts with a blank that list_line puts in front of the joined items.
  EXPECT_EQ(listing_error_line(sizes_program, "x"), " *** folder_chart_sizes.exe: x");
}

TEST(TreeListing, ClearingReleasesTheTables) {
  Tree tree;
  tree.lin.assign(3, "x");
  tree.siz.assign(3, 7);
  tree.lni[4] = 9;
  // Widths sit in a fixed array that cannot become empty, so they must return to 0 instead; index
  // 4 is level 5.
  clear_tables(tree);
  EXPECT_TRUE(tree.lin.empty());
  EXPECT_TRUE(tree.siz.empty());
  EXPECT_EQ(tree.lni[4], 0);
}

}  // namespace

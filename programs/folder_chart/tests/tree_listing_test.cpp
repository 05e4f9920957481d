// Stop texts and fixed fields of the listing reader.
#include "programs/folder_chart/tree_listing.hpp"

#include <gtest/gtest.h>

#include "runtime/stop.hpp"

namespace {

using namespace folder_tree;

constexpr ProgramId sizes_program{
    .exe = "folder_chart_sizes.exe",
    .listing = "dir_size_tree.tmp",
    .banner = " test",
    .header_lines = 12,
    .allocate_message = "*** folder_chart_sizes.exe: allocate error",
    .level_stop_column = 32,
};

// Only a lambda without captures converts to this function pointer, so actions reach their data
// through constants or globals. If the action returns, the kind is still normal; only the text "no
// stop" tells the difference.
rt::Stop stop_of(void (*action)()) {
  try {
    action();
  } catch (const rt::Stop& s) {
    return s;
  }
  return {rt::StopKind::normal, "no stop"};
}

// The colon follows 32 columns in the allocation text and 33 in the other two, so the blanks must
// be kept exactly.
TEST(TreeListing, StopTexts) {
  const rt::Stop alloc = stop_of([] { allocate_error(sizes_program); });
  EXPECT_EQ(alloc.kind, rt::StopKind::error);
  EXPECT_EQ(alloc.text, "folder_chart_sizes.exe          : *** folder_chart_sizes.exe: allocate error");
  const rt::Stop done = stop_of([] { normal_termination(sizes_program); });
  EXPECT_EQ(done.kind, rt::StopKind::normal);
  EXPECT_EQ(done.text, "folder_chart_sizes.exe           : NORMAL TERMINATION");
  EXPECT_EQ(error_stop_text(sizes_program), "folder_chart_sizes.exe           : *** ERROR !! Program aborted !");
}

// The tables are globals of the namespace, filled by hand here. The stop itself is ignored; what
// counts is that lin and siz end empty and the element of lni is back to 0.
TEST(TreeListing, TerminationReleasesTheTables) {
  lin.assign(3, "x");
  siz.assign(3, 7);
  lni[4] = 9;
  stop_of([] { normal_termination(sizes_program); });
  EXPECT_TRUE(lin.empty());
  EXPECT_TRUE(siz.empty());
  EXPECT_EQ(lni[4], 0);
}

}  // namespace

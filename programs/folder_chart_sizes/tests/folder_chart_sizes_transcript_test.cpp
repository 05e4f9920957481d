// folder_chart_sizes end to end: the whole standard output for small listings
// of our own, against golden files derived by hand (tests/data/<case>.listing
// is the input, <case>.out the expected output; the banner's wording after
// the program name is not compared).
#include <gtest/gtest.h>

#include "programs/folder_tree/testing/listing_run.hpp"

namespace {

TEST(FolderChartSizesTranscript, GoldenListings) {
  tree_test::expect_golden_runs(TEST_DATA_DIR, "dir_size_tree.tmp", PROGRAM,
                                "folder_chart_sizes.exe           : NORMAL TERMINATION",
                                {
                                    // Sizes of one to seven digits (950 and 9500000 sit near the next
                                    // power of ten), tab and blank separators, a tree four levels deep
                                    // whose bar on the deepest line is cleared, names of different
                                    // lengths at one level.
                                    "sizes_of_several_digit_counts",
                                    // The root alone: its line and nothing drawn; a declared number of
                                    // files too wide for its six columns, a title longer than 64
                                    // characters.
                                    "root_alone",
                                });
}

}  // namespace

// folder_chart_attrs end to end: the whole standard output for small listings
// of our own, against golden files derived by hand (tests/data/<case>.listing
// is the input, <case>.out the expected output; the banner's wording after
// the program name is not compared).
#include <gtest/gtest.h>

#include "programs/folder_tree/testing/listing_run.hpp"

namespace {

TEST(FolderChartAttrsTranscript, GoldenListings) {
  tree_test::expect_golden_runs(TEST_DATA_DIR, "dir_properties_tree.tmp", PROGRAM,
                                "folder_chart_attrs.exe           : NORMAL TERMINATION",
                                {
                                    // Directories without files, columns of 5, 3 and 1 digits (960
                                    // files sits near the next power of ten), a declared count above
                                    // the number of lines, a declared number of files too wide for
                                    // its six columns, a bar cleared on a deep line, names of
                                    // different lengths at each level.
                                    "tree_with_sizes_and_counts",
                                    // An empty root with one empty subdirectory: every count has one digit.
                                    "empty_directories",
                                });
}

}  // namespace

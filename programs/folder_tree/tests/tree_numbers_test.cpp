// Number columns of the sizes listings: digit counts, fixed fields and the
// numbers read in front of each path.
#include "programs/folder_tree/tree_numbers.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "programs/folder_tree/tree_listing.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using namespace folder_tree;

// Covers the arithmetic of the number columns and the parsing of the numbers before a path.
// Parsing is tested through a one-line tree, so the line index is 0 and messages count on from the
// 12 header lines. Unreadable text and negative values end in different kinds of stop, and both
// are checked.
constexpr ProgramId test_program{
    .exe = "folder_chart_attrs.exe",
    .listing = "dir_properties_tree.tmp",
    .banner = " test",
    .header_lines = 12,
    .allocate_message = "*** allocate error",
    .aborted_text = "folder_chart_attrs.exe           : *** ERROR !! Program aborted !",
    .level_stop_text = "folder_chart_attrs.exe           : plus de 100 niveaux de directories",
    .allocate_stop_text = "folder_chart_attrs.exe          : *** allocate error",
    .termination_text = "folder_chart_attrs.exe           : NORMAL TERMINATION",
};

// The values sit on both sides of a power of ten, where a count is easily off by one: 9 has one
// digit and 10 has two, 99999 five and 100000 six. Zero still takes one digit, and the largest
// 64-bit value takes 19.
TEST(TreeNumbers, DigitCount) {
  const std::int64_t max = std::numeric_limits<std::int64_t>::max();
  const std::array<std::pair<std::int64_t, int>, 9> cases{
      {{0, 1}, {1, 1}, {8, 1}, {9, 1}, {10, 2}, {99999, 5}, {100000, 6}, {4096, 4}, {max, 19}}};
  for (auto [value, digits] : cases) EXPECT_EQ(digit_count(value), digits) << value;
  const std::array<std::int64_t, 3> column{0, 4096, 12};
  EXPECT_EQ(largest_digit_count(column), 4);
}

// The minus sign uses a column: -12345 fills all six exactly, while -123456 needs seven and
// becomes stars.
TEST(TreeNumbers, FixedIntRightAlignsOrShowsStars) {
  EXPECT_EQ(fixed_int(4, 6), "     4");
  EXPECT_EQ(fixed_int(-12345, 6), "-12345");
  EXPECT_EQ(fixed_int(1234567, 6), "******");
  EXPECT_EQ(fixed_int(-123456, 6), "******");
}

// Puts the line in a fresh tree at full line width and returns the three values read from it. A
// stop inside passes through to the caller, which BadNumbersStop relies on.
std::array<std::int64_t, 3> numbers_of(const std::string& line) {
  Tree tree;
  tree.lin.push_back(rt::fit(line, line_length));
  std::array<std::int64_t, 3> values{};
  read_line_numbers(tree, test_program, 0, values);
  return values;
}

TEST(TreeNumbers, ReadsLeadingIntegers) {
  EXPECT_EQ(numbers_of("4096 12 3 /data/top"), (std::array<std::int64_t, 3>{4096, 12, 3}));
  // Tabs and runs of blanks both separate numbers, a plus sign is accepted, and a blank inside the
  // path does no harm.
  EXPECT_EQ(numbers_of("\t9223372036854775807\t+0  1\t/a b"),
            (std::array<std::int64_t, 3>{std::numeric_limits<std::int64_t>::max(), 0, 1}));
}

TEST(TreeNumbers, BadNumbersStop) {
  struct Case {
    std::string line;
    rt::StopKind kind;
  };
  // In the first case the path stands where the third number is due. The fourth value is one above
  // the 64-bit maximum. The last two read well as integers but are negative, which is an error
  // stop and not an input failure.
  const std::array<Case, 6> cases{{
      {"4096 12 /data/top", rt::StopKind::io_failure},
      {"   ", rt::StopKind::io_failure},
      {"4096 12x 3 /d", rt::StopKind::io_failure},
      {"9223372036854775808 1 1 /d", rt::StopKind::io_failure},
      {"4096 -1 3 /d", rt::StopKind::error},
      {"-4096 1 3 /d", rt::StopKind::error},
  }};
  for (const Case& c : cases) {
    const rt::testing::Outcome r = rt::testing::capture([&] { numbers_of(c.line); });
    ASSERT_TRUE(r.stopped()) << c.line;
    EXPECT_EQ(r.stop->kind, c.kind) << c.line;
    if (c.kind == rt::StopKind::error) EXPECT_EQ(r.stop_text(), "folder_chart_attrs.exe           : *** ERROR !! Program aborted !");
    else EXPECT_NE(r.stop_text().find("dir_properties_tree.tmp, line 13"), std::string::npos) << r.stop_text();
  }
}

}  // namespace

#include "runtime/fixed_text.hpp"

#include <gtest/gtest.h>

TEST(FixedText, FitCutsOrPads) {
  EXPECT_EQ(rt::fit("abc", 5), "abc  ");
  EXPECT_EQ(rt::fit("abcdef", 3), "abc");
  EXPECT_EQ(rt::fit("", 2), "  ");
  EXPECT_EQ(rt::fit("\xe9t\xe9", 4), "\xe9t\xe9 ");  // bytes kept as they are
}

TEST(FixedText, TrimAndCompareIgnoreTrailingBlanksOnly) {
  EXPECT_EQ(rt::len_trim("ab  "), 2u);
  EXPECT_EQ(rt::len_trim("    "), 0u);
  EXPECT_EQ(rt::len_trim("  a"), 3u);
  EXPECT_TRUE(rt::same_text("VecTime   ", "VecTime"));
  EXPECT_FALSE(rt::same_text(" VecTime", "VecTime"));
  EXPECT_FALSE(rt::same_text("vectime", "VecTime"));
}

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

// Filling a text again: of its length already or not, from a longer, a
// shorter or an empty text, or from a part of itself.
TEST(FixedText, FitIntoRefillsAnyText) {
  struct Case {
    std::string dst;
    std::string source;
    std::size_t len;
    std::string expected;
  };
  const Case cases[] = {
      {"xxxxx", "abc", 5, "abc  "},   {"xxxxx", "abcdefg", 5, "abcde"}, {"xxxxx", "", 5, "     "},
      {"xx", "abc", 5, "abc  "},      {"xxxxxxxx", "abc", 5, "abc  "},  {"", "", 0, ""},
      {"xxxxx", "abcde", 5, "abcde"},
  };
  for (const Case& c : cases) {
    std::string dst = c.dst;
    rt::fit_into(dst, c.source, c.len);
    EXPECT_EQ(dst, c.expected) << c.dst << " <- " << c.source;
  }
  std::string self = "abcdefgh";
  rt::fit_into(self, std::string_view(self).substr(2, 4), 8);
  EXPECT_EQ(self, "cdef    ");
  rt::fit_into(self, std::string_view(self).substr(0, 3), 8);
  EXPECT_EQ(self, "cde     ");
}

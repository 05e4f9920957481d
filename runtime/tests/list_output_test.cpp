/*
 * Pins the exact text, blanks included, that list_line gives for reals, integers and mixed items.
 * Numbers fill fixed-width fields, so a change in padding fails a case just as a wrong digit does.
 */
#include "runtime/list_output.hpp"

#include <gtest/gtest.h>

namespace {

struct FloatCase {
  float value;
  const char* line;
};

// Each line is 17 characters with nine significant digits; fixed form ends in four blanks where
// "E-02" would stand. Fixed form starts at 0.1f and stops below 1e9: 999999999.0f is already 1e9
// as a float, so it prints with an exponent.
TEST(ListOutput, SingleRealsMatchReferenceLines) {
  const FloatCase cases[] = {
      {0.0f, "   0.00000000    "},        {1.0f, "   1.00000000    "},
      {-1.0f, "  -1.00000000    "},       {0.1f, "  0.100000001    "},
      {0.09999999f, "   9.99999866E-02"}, {-0.1f, " -0.100000001    "},
      {3.14159274f, "   3.14159274    "}, {24.0166664f, "   24.0166664    "},
      {123456789.0f, "   123456792.    "}, {999999999.0f, "   1.00000000E+09"},
      {1234567890.0f, "   1.23456794E+09"}, {1.0e-5f, "   9.99999975E-06"},
      {1.0e30f, "   1.00000002E+30"},   {-2.5e30f, "  -2.49999996E+30"},
      {1.0e-30f, "   1.00000000E-30"},   {100.0f, "   100.000000    "},
      {86400.0f, "   86400.0000    "},   {0.5f, "  0.500000000    "},
      {2.0f / 3.0f, "  0.666666687    "}, {1.0e8f, "   100000000.    "},
      {1.0e9f, "   1.00000000E+09"},    {-1.5e-38f, "  -1.50000004E-38"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::list_line(c.value), c.line) << c.value;
}

struct DoubleCase {
  double value;
  const char* line;
};

// Here the width is 26 with 17 digits, and the exponent takes five places. 9.9e16 still fits its
// 17 integer digits in fixed form; 1e17 would need 18 and switches.
TEST(ListOutput, DoubleRealsMatchReferenceLines) {
  const DoubleCase cases[] = {
      {0.0, "   0.0000000000000000     "},
      {1.0, "   1.0000000000000000     "},
      {-0.1, " -0.10000000000000001     "},
      {0.1, "  0.10000000000000001     "},
      {3.14159265358979, "   3.1415926535897900     "},
      {86400.123456789, "   86400.123456789006     "},
      {9.9e16, "   99000000000000000.     "},
      {1e17, "   1.0000000000000000E+017"},
      {1e-3, "   1.0000000000000000E-003"},
      {1e30, "   1.0000000000000000E+030"},
      {1e100, "   1.0000000000000000E+100"},
      {-2.5e-300, "  -2.5000000000000000E-300"},
  };
  for (const auto& c : cases) EXPECT_EQ(rt::list_line(c.value), c.line) << c.value;
}

// Right-aligned in 12 columns, which leaves one blank before an 11-character value such as
// -2147483647.
TEST(ListOutput, IntegersMatchReferenceLines) {
  EXPECT_EQ(rt::list_line(0), "           0");
  EXPECT_EQ(rt::list_line(1), "           1");
  EXPECT_EQ(rt::list_line(-1), "          -1");
  EXPECT_EQ(rt::list_line(999999999), "   999999999");
  EXPECT_EQ(rt::list_line(-2147483647), " -2147483647");
  EXPECT_EQ(rt::list_line(123456), "      123456");
}

// A line opens with one blank, and adjacent texts join without any. Text after a number gets one
// blank of its own, so "b" follows the four trailing blanks of 1.0f plus one more. No items give
// an empty line, without the opening blank.
TEST(ListOutput, MixedItemsFollowTheBlankRules) {
  EXPECT_EQ(rt::list_line("abc", "def"), " abcdef");
  EXPECT_EQ(rt::list_line("n=", 5, "x=", 1.5f), " n=           5 x=   1.50000000    ");
  EXPECT_EQ(rt::list_line(5, 6, "txt", 2.0), "           5           6 txt   2.0000000000000000     ");
  EXPECT_EQ(rt::list_line("a", 1.0f, "b"), " a   1.00000000     b");
  EXPECT_EQ(rt::list_line(), "");
  EXPECT_EQ(rt::list_line(" "), "  ");
}

}  // namespace

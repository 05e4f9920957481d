// Shortest edit descriptors and number to text conversions.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/stop.hpp"
#include "runtime/testing/test_kit.hpp"
#include "signal/utility.hpp"

namespace {

// Checks the helpers that choose a Fortran-style edit descriptor for a number, and those that
// write the number out as text. Tables pair an input with the exact text expected, and the result
// is compared with its trailing blanks. Buffers that are only examined after success start full of
// '?', so a position the helper leaves unwritten shows up as a mismatch. Buffers that are too
// short must end in a stop, caught here through the capture helper or as rt::Stop.
struct Case {
  float x;
  const char* format;
};

std::string best(float x, std::size_t len = 8) {
  std::string f(len, '?');
  util::cbestfor(x, f);
  return f;
}

// The width counts every printed character, including the point and the sign: 12.5 is four
// characters with one decimal, hence f4.1, and -0.05 needs f5.2 where 0.05 needs f4.2. 123456789
// comes out as 0.123457E+09, twelve characters with six decimals, hence e12.6.
TEST(Cbestfor, WorkedResults) {
  const Case cases[] = {
      {0.05f, "(f4.2)  "},        {0.3f, "(f3.1)  "},       {1.0f, "(f2.0)  "},
      {12.5f, "(f4.1)  "},        {3.14159265f, "(f7.5)  "}, {1234.5678f, "(f7.2)  "},
      {123456.0f, "(f7.0)  "},    {0.00012f, "(f7.5)  "},    {1.0e-5f, "(f7.5)  "},
      {1.0e-8f, "(e7.1)  "},      {0.000123456f, "(e12.6) "}, {123456789.0f, "(e12.6) "},
      {1.0e30f, "(e7.1)  "},      {-0.05f, "(f5.2)  "},      {0.0f, "(f2.0)  "},
  };
  for (const auto& c : cases) EXPECT_EQ(best(c.x), c.format) << c.x;
}

TEST(Cbestfor, EdgeCases) {
  const Case cases[] = {
      {0.99999994f, "(f3.1)  "},  // rounds to 1.000000: one digit
      {-123456789.0f, "(e13.6) "}, {1.0e-37f, "(f2.0)  "}, {-1.0f, "(f3.0)  "},
      // Above 1e38 the power of ten would overflow: the digits still count.
      {3.4e38f, "(e8.2)  "}, {-2.5e38f, "(e9.2)  "}, {3.4028235e38f, "(e12.6) "},
      {9.9e37f, "(e8.2)  "},
  };
  for (const auto& c : cases) EXPECT_EQ(best(c.x), c.format) << c.x;
  // A buffer longer than eight characters is blank-filled to its own length, here twelve.
  EXPECT_EQ(best(0.05f, 12), "(f4.2)      ");
}

TEST(Cbestfor, ShortFormatStopsAfterFourLines) {
  // Seven is one below the smallest accepted length, so this pins the limit itself.
  std::string f(7, ' ');
  const rt::testing::Outcome r = rt::testing::capture([&] { util::cbestfor(1.0f, f); });
  EXPECT_TRUE(rt::testing::stopped_with(r, rt::StopKind::error, "lib_utility.o / cbestfor           : *** ERROR !! Program aborted !"));
  EXPECT_EQ(r.out,
            " ***/ VARIABLE FORMAT LENGTH IS:           7\n"
            " ***/ BUT SHOULD BE 8 OR MORE\n"
            "              premature ending\n"
            " CBESTFOR : *** ABORTED ! FORMAT < 8 CHARACTERS ***\n");
}

TEST(Cbestfori, Widths) {
  // The minus sign counts towards the width, so -9 needs i2. The lowest 32-bit value is written as
  // a difference because 2147483648 does not fit an int before the minus is applied.
  const std::pair<int32_t, const char*> cases[] = {
      {0, "(i1)    "},  {7, "(i1)    "},         {10, "(i2)    "},
      {-9, "(i2)    "}, {999999999, "(i10)   "}, {-2147483647 - 1, "(i11)   "},
  };
  for (const auto& [ix, format] : cases) {
    std::string f(8, '?');
    util::cbestfori(ix, f);
    EXPECT_EQ(f, format) << ix;
  }
  std::string f(3, ' ');
  const rt::testing::Outcome r = rt::testing::capture([&] { util::cbestfori(5, f); });
  EXPECT_TRUE(rt::testing::stopped_with(r, rt::StopKind::error, "lib_utility.o / cbestfori          : *** ERROR !! Program aborted !"));
  EXPECT_NE(r.out.find(
                " CBESTFORI : *** ABORTED ! FORMAT < 8 CHARACTERS ***\n"),
            std::string::npos);
}

TEST(IntToChar, ExactWidths) {
  // Unlike the descriptors above, which give i10 for 999999999, the text and its count must be
  // exact: nine characters.
  const std::pair<int32_t, const char*> cases[] = {
      {9, "9"}, {10, "10"}, {999999999, "999999999"}, {-9, "-9"}, {0, "0"},
      {-2147483647 - 1, "-2147483648"}};
  for (const auto& [ival, text] : cases) {
    std::string cval(12, '?');
    int32_t nc = -1;
    util::int_to_char(ival, cval, nc);
    EXPECT_EQ(cval.substr(0, static_cast<std::size_t>(nc)), text);
    EXPECT_EQ(nc, static_cast<int32_t>(std::string(text).size()));
    // Finding no non-blank from position nc onwards proves that the '?' fill was overwritten right
    // to the end.
    EXPECT_EQ(cval.find_first_not_of(' ', static_cast<std::size_t>(nc)), std::string::npos);
  }
  std::string small(2, ' ');
  int32_t nc = 0;
  EXPECT_THROW(util::int_to_char(123, small, nc), rt::Stop);
}

TEST(RealToString, UsesTheShortestDescriptor) {
  const std::pair<float, const char*> cases[] = {
      {12.5f, "12.5"}, {0.05f, "0.05"}, {-0.05f, "-0.05"}, {1.0f, "1."},
      {1.0e-8f, "0.1E-07"}, {123456789.0f, "0.123457E+09"}};
  for (const auto& [rx, text] : cases) {
    std::string sx(16, '?');
    int32_t nc = -1;
    util::real_to_string(rx, sx, nc);
    // Expected text is padded to the buffer's sixteen characters, so this also checks the tail,
    // while nc must count the text alone.
    EXPECT_EQ(sx, std::string(text) + std::string(16 - std::string(text).size(), ' '));
    EXPECT_EQ(nc, static_cast<int32_t>(std::string(text).size()));
  }
}

}  // namespace

/*
 * Checks the helpers that turn numbers into Fortran-style format texts: splitting a value into
 * mantissa and exponent, counting its significant digits, choosing the shortest format, and
 * building, reading and verifying format texts. The helpers return results through reference
 * parameters, and texts must have their length before the call, so several tests fill outputs with
 * odd values first to show what is overwritten. Refused arguments stop the run, so those calls go
 * through capture and are judged by the message printed. The last test joins the parts: random
 * values are written with the format chosen for them and read back.
 */
#include "plenxlib/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "plenxlib/tests/figure_test_support.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"

namespace plenx {
namespace {

using test::names_error;
using rt::testing::capture;

std::string best(float x, std::size_t len = 8) {
  std::string f(len, ' ');
  cbesfor_(x, f);
  return f;
}

std::string best_int(int32_t ix) {
  std::string f(8, ' ');
  cbesfori(ix, f);
  return f;
}

TEST(NumberFormat, MantissaAndExponent) {
  struct Case {
    float x, rma;
    int32_t ie;
  };
  // The mantissa lies in 0.1 <= |rma| < 1, so 123.45 is 0.12345 * 10^3 and 1.0 is 0.1 * 10^1. A
  // value closer to zero than 1.0e-36, such as 9.9e-37, counts as zero and gives 0 and 0.
  const Case cases[] = {
      {123.45f, 0.12345f, 3}, {1.0f, 0.1f, 1},      {0.05f, 0.5f, -1},    {-0.001f, -0.1f, -2},
      {1000.0f, 0.1f, 4},     {999.9f, 0.9999f, 3}, {9.9e-37f, 0.0f, 0},  {0.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    float rma = -9.0f;
    int32_t ie = -99;
    cmanexp_(c.x, rma, ie);
    EXPECT_FLOAT_EQ(rma, c.rma) << c.x;
    EXPECT_EQ(ie, c.ie) << c.x;
  }
  // 1.0e-36 itself is not taken for zero: the test is "below".
  float rma = 0.0f;
  int32_t ie = 0;
  cmanexp_(1.0e-36f, rma, ie);
  EXPECT_NEAR(rma, 0.1f, 1e-6f);
  EXPECT_EQ(ie, -35);
}

TEST(NumberFormat, MantissaOfInfinityOrNanStaysDefined) {
  float rma = 0.0f;
  int32_t ie = 0;
  cmanexp_(std::nanf(""), rma, ie);
  EXPECT_EQ(rma, 0.0f);
  EXPECT_EQ(ie, 0);
  cmanexp_(INFINITY, rma, ie);
  EXPECT_GT(ie, 36);
}

TEST(NumberFormat, PowersOfTen) {
  // The exponent is limited to -36..36, so 37 gives 1.0e36 and -37 gives 1.0e-36.
  const std::pair<int32_t, float> cases[] = {
      {0, 1.0f}, {37, 1.0e36f}, {-37, 1.0e-36f}, {3, 1000.0f}, {-1, 0.1f}, {36, 1.0e36f}};
  for (const auto& [n, expected] : cases) {
    float p = 0.0f;
    ctenpon_(n, p);
    EXPECT_FLOAT_EQ(p, expected) << n;
  }
}

TEST(NumberFormat, SignificantDigits) {
  // Digits are counted after rounding to six: 99.99999 becomes 100.000 and has one, and 1234567
  // has six.
  const std::pair<float, int32_t> cases[] = {
      {123.45f, 5}, {1.0f, 1}, {0.00123f, 3}, {-37.0f, 2}, {99.99999f, 1}, {0.0f, 1}, {1234567.0f, 6}};
  for (const auto& [x, expected] : cases) {
    int32_t nosd = 0;
    csigdig_(x, nosd);
    EXPECT_EQ(nosd, expected) << x;
  }
}

TEST(NumberFormat, ShortestRealFormat) {
  // The width counts the sign, the zero before the point and the point itself: -0.001 takes six
  // characters, hence f6.3. Large values change to exponent form between 1234500 and 12345000,
  // where 0.12345E+08 takes 11.
  const std::pair<float, const char*> cases[] = {
      {123.45f, "(f6.2)  "},   {1.0f, "(f2.0)  "},    {0.5f, "(f3.1)  "},   {0.00123f, "(f7.5)  "},
      {-0.001f, "(f6.3)  "},   {1234500.0f, "(f8.0)  "}, {12345000.0f, "(e11.5) "},
      {2.5e-7f, "(e8.2)  "},   {99.99999f, "(f3.0)  "}, {0.0f, "(f2.0)  "},  {-0.5f, "(f4.1)  "},
      {9.9e-37f, "(f2.0)  "},
  };
  for (const auto& [x, expected] : cases) EXPECT_EQ(best(x), expected) << x;
  // The rest of a longer text is blank.
  EXPECT_EQ(best(123.45f, 12), "(f6.2)      ");
}

TEST(NumberFormat, ShortestIntegerFormat) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, "(i1)    "},    {7, "(i1)    "},    {-7, "(i2)    "}, {100, "(i3)    "},
      {-1000, "(i5)    "}, {999999999, "(i10)   "}, {-2147483647 - 1, "(i11)   "},
  };
  for (const auto& [ix, expected] : cases) EXPECT_EQ(best_int(ix), expected) << ix;
}

TEST(NumberFormat, BuildingFormats) {
  struct Case {
    const char* letter;
    int32_t n, nd;
    std::size_t len;
    const char* expected;
  };
  // For a small "i" the decimals are dropped, but a capital "I" keeps them, so 4 and 0 give
  // (I4.0). The longest form here, (f12.10), fills the eight characters exactly.
  const Case cases[] = {
      {"i", 5, 3, 8, "(i5)    "},     {"i", 12, 7, 8, "(i12)   "},    {"f", 6, 2, 8, "(f6.2)  "},
      {"f", 12, 2, 8, "(f12.2) "},    {"f", 12, 10, 8, "(f12.10)"},  {"e", 10, 3, 8, "(e10.3) "},
      {"e", 7, 1, 10, "(e7.1)    "}, {"I", 4, 0, 8, "(I4.0)  "},
  };
  for (const Case& c : cases) {
    std::string f(c.len, '?');
    uencfor_(f, c.letter, c.n, c.nd);
    EXPECT_EQ(f, c.expected) << c.letter << c.n << "." << c.nd;
  }
}

TEST(NumberFormat, ReadingFormats) {
  struct Case {
    const char* format;
    char letter;
    int32_t n, nd;
  };
  const Case cases[] = {
      {"(f6.2)  ", 'f', 6, 2}, {"(i12)   ", 'i', 12, 0}, {"(e11.5) ", 'e', 11, 5},
      {"(f12.10)", 'f', 12, 10}, {"(i5)", 'i', 5, 0},    {"(I3)    ", 'I', 3, 0},
      {"(E9.2)", 'E', 9, 2},
  };
  for (const Case& c : cases) {
    // Just the first character of the letter text is written, so "xyz" must come back as "fyz" for
    // an f format; the integer formats must set nd to 0 over the -1.
    std::string ifg = "xyz";
    int32_t n = -1;
    int32_t nd = -1;
    udecfor_(c.format, ifg, n, nd);
    EXPECT_EQ(ifg, std::string(1, c.letter) + "yz") << c.format;
    EXPECT_EQ(n, c.n) << c.format;
    EXPECT_EQ(nd, c.nd) << c.format;
  }
}

TEST(NumberFormat, UnreadableFormatsAreRefused) {
  for (const char* format : {"(f6)", "(f6.)", "(i123)", "(fx.2)", "(f 6.2)"}) {
    std::string ifg(1, ' ');
    int32_t n = 0;
    int32_t nd = 0;
    const auto r = capture([&] { udecfor_(format, ifg, n, nd); });
    EXPECT_TRUE(r.stopped()) << format;
    EXPECT_NE(r.out.find(" udecfor_: format illisible "), std::string::npos) << format;
  }
}

TEST(NumberFormat, CheckingFormats) {
  // The order of the tests shows in the causes: "(f8" also lacks the closing bracket but is
  // refused for its length, and "f6.2" lacks both brackets but is refused for the opening one.
  const std::pair<const char*, const char*> refused[] = {
      {"(g8.3)", ": format type i,f,e ou I,F,E seulement"},
      {"(f8", ": format inferieur a 4 caracteres"},
      {"f6.2", ": le format ne commence pas par ("},
      {"(f6.2", ": le format ne se termine pas par )"},
      {"   ", ": format inferieur a 4 caracteres"},
  };
  for (const auto& [format, cause] : refused) {
    const auto r = capture([&] { uverfor_(format, "ppagval_  "); });
    EXPECT_TRUE(names_error(r, rt::fit(std::string("uverfor_ppagval_") + cause, 80))) << format << r.out;
  }
  for (const char* format : {"(f6.2)  ", "(I5)", "(E10.3)", "(i1)"}) {
    const auto r = capture([&] { uverfor_(format, "pfiggrax"); });
    EXPECT_FALSE(r.stopped()) << format;
    EXPECT_EQ(r.out, "");
  }
}

TEST(NumberFormat, GraduationFormat) {
  struct Case {
    float x1, x2, bgx;
    const char* expected;
  };
  // One format has to serve the whole axis. From 0.001 to 0.0045 by 0.0005 the labels need four
  // decimals, so 0.0045 takes f6.4. From -3.0e6 by 1.0e9 the next label is 0.997E+09, which needs
  // three digits, and the sign of -0.300E+07 brings the width to 10.
  const Case cases[] = {
      {0.0f, 40.0f, 10.0f, "(f3.0)  "},      {0.0f, 1.0f, 0.2f, "(f3.1)  "},
      {-10.0f, 10.0f, 5.0f, "(f4.0)  "},     {0.001f, 0.0045f, 0.0005f, "(f6.4)  "},
      {0.0f, 1.0e8f, 2.0e7f, "(e7.1)  "},    {-3.0e6f, 3.0e9f, 1.0e9f, "(e10.3) "},
      {0.0f, 5.0f, 1.0f, "(f2.0)  "},
  };
  for (const Case& c : cases) {
    std::string fx(8, ' ');
    cgrafor_(c.x1, c.x2, c.bgx, fx);
    EXPECT_EQ(fx, c.expected) << c.x1 << " " << c.x2 << " " << c.bgx;
  }
}

TEST(NumberFormat, RefusalsOfTheBuilders) {
  struct Case {
    const char* message;
    void (*call)();
  };
  const Case cases[] = {
      {"cbesfor_: format < 8 caracteres", [] { std::string f(7, ' '); cbesfor_(1.0f, f); }},
      {"cbesfori: format < 8 caracteres", [] { std::string f(7, ' '); cbesfori(1, f); }},
      {"uencfor_: format inferieur a 8 caracteres", [] { std::string f(7, ' '); uencfor_(f, "f", 6, 2); }},
      {"cgrafor_: format <  8 caracteres", [] { std::string f(7, ' '); cgrafor_(0, 1, 0.2f, f); }},
      {"cgrafor_: x1 > x2", [] { std::string f(8, ' '); cgrafor_(2, 1, 0.2f, f); }},
      {"cgrafor_: x1 = x2", [] { std::string f(8, ' '); cgrafor_(1, 1, 0.2f, f); }},
      {"cgrafor_: bgx nul", [] { std::string f(8, ' '); cgrafor_(0, 1, 0.0f, f); }},
      {"capowex_ : a must be > 0", [] { float p; capowex_(-1.0f, 2.0f, p); }},
      {"capowex_ : a**x must be < 1.e37", [] { float p; capowex_(10.0f, 38.0f, p); }},
      {"capowex_ : a=0 needs x > 0", [] { float p; capowex_(0.0f, 0.0f, p); }},
      {"capowex_ : a=0 needs x > 0", [] { float p; capowex_(0.0f, -1.0f, p); }},
      {"ctwopon_ : n must be > 0", [] { int32_t p; ctwopon_(-1, p); }},
      {"ctwopon_ : n must be < 31", [] { int32_t p; ctwopon_(31, p); }},
  };
  for (const Case& c : cases) {
    const auto r = capture(c.call);
    EXPECT_TRUE(names_error(r, c.message)) << c.message << "\n" << r.out;
  }
}

TEST(NumberFormat, Powers) {
  // Exponents 0 to 30 are taken; 2^31 would not fit an int32_t.
  const std::pair<int32_t, int32_t> two[] = {{0, 1}, {1, 2}, {10, 1024}, {30, 1073741824}};
  for (const auto& [n, expected] : two) {
    int32_t p = 0;
    ctwopon_(n, p);
    EXPECT_EQ(p, expected) << n;
  }
  float p = 0.0f;
  capowex_(2.0f, 10.0f, p);
  EXPECT_NEAR(p, 1024.0f, 1e-3f);
  capowex_(0.0f, 2.0f, p);
  EXPECT_EQ(p, 0.0f);
  capowex_(10.0f, 36.9f, p);  // just inside the limit
  EXPECT_GT(p, 1.0e36f);
}

// Independent check: a value written with the format cbesfor_ gives it, by
// the runtime's format engine, reads back equal to six significant digits.
TEST(NumberFormat, BestFormatKeepsSixDigits) {
  std::mt19937 gen(17);
  std::uniform_real_distribution<float> mant(0.1f, 1.0f);
  std::uniform_int_distribution<int> expo(-12, 12);
  std::bernoulli_distribution negative(0.3);
  int checked = 0;
  for (int i = 0; i < 5000; ++i) {
    const float x = (negative(gen) ? -1.0f : 1.0f) * mant(gen) * std::pow(10.0f, static_cast<float>(expo(gen)));
    float rma = 0.0f;
    int32_t ie = 0;
    cmanexp_(x, rma, ie);
    // A mantissa such as 0.9999999 prints as 1.000000 at six decimals, which is no longer below 1;
    // such values are left out of the comparison.
    if (rt::fmt::edit_f(std::fabs(rma), 9, 6) == " 1.000000") continue;  // rounds up to 1
    const std::string text = format_real(best(x), x);
    // A field too narrow for its value is filled with asterisks.
    ASSERT_EQ(text.find('*'), std::string::npos) << x << " " << best(x);
    const double back = std::stod(text);
    // Half a unit in the sixth decimal of the smallest mantissa, 0.0000005 / 0.1, is a relative
    // error of 5e-6; the small excess leaves room for rounding in the bound itself.
    EXPECT_NEAR(back, x, std::fabs(static_cast<double>(x)) * 5.0000001e-6) << x << " " << best(x) << " " << text;
    ++checked;
  }
  // Keeps the skip above from emptying the test: over 4000 of the 5000 values must have been
  // compared.
  EXPECT_GT(checked, 4000);
}

}  // namespace
}  // namespace plenx

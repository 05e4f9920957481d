/*
 * Exercises the routines that pick axis graduations: they round values to few digits, choose long
 * and short steps, widen data limits to axis bounds and name a print format. The path followed by
 * cfiggraa is also taken step by step: cminmax_ finds the extremes of an array, then cfiggra_
 * turns them into bounds, steps and format. Results come back through reference arguments, so the
 * tests declare the targets first and compare them afterwards. Calls expected to print or stop run
 * inside capture, which hands back the printed text and whether the call stopped. The tick counts
 * live in shared state, so the fixture sets them before a test and resets them after it.
 */
#include "plenxlib/graduation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plenxlib/state.hpp"
#include "plenxlib/tests/figure_test_support.hpp"

namespace plenx {
namespace {

using test::names_error;
using rt::testing::capture;

// The routines read global state rather than arguments for the tick counts, so expected numbers
// hold only with the values set here. Resetting on both sides keeps one test's settings from
// reaching the next.
class Graduation : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_state();
    n_marques.n_tick_min = 4;  // the counts of the open
    n_marques.n_tick_max = 9;
  }
  void TearDown() override { reset_state(); }
};

// Equal within a few units of the last place of a single real.
void expect_close(float got, float expected, const std::string& what) {
  // The first term is relative, the second absolute. For 40 the tolerance is about 1.6e-4, but for
  // an expected zero it is just 1e-38, so 5.0e-36 left unrounded where 0 is due still fails.
  EXPECT_NEAR(got, expected, std::fabs(expected) * 4e-6f + 1e-38f) << what;
}

// cxtouim_ goes up and cxtolim_ down to a number with one significant digit, while cxtogpr_ keeps
// a given count of digits. Up and down follow the number line, not the magnitude: -3.7 gives -3
// and -4. A value that already has one digit, such as 40, stays put both ways. At 5.0e-36 the
// first two return zero, but cxtogpr_ keeps the value.
TEST_F(Graduation, RoundingHelpers) {
  struct Case {
    float x, up, down, two_digits;
  };
  const Case cases[] = {
      {37.0f, 40.0f, 30.0f, 37.0f},      {0.0123f, 0.02f, 0.01f, 0.012f}, {-3.7f, -3.0f, -4.0f, -3.7f},
      {99.0f, 100.0f, 90.0f, 99.0f},     {1001.0f, 2000.0f, 1000.0f, 1000.0f},
      {40.0f, 40.0f, 40.0f, 40.0f},      {5.0e-36f, 0.0f, 0.0f, 5.0e-36f},
  };
  for (const Case& c : cases) {
    // The helpers overwrite their argument, so each one gets its own copy of the input.
    float up = c.x;
    float down = c.x;
    float kept = c.x;
    cxtouim_(up);
    cxtolim_(down);
    cxtogpr_(kept, 2);
    expect_close(up, c.up, "up " + std::to_string(c.x));
    expect_close(down, c.down, "down " + std::to_string(c.x));
    expect_close(kept, c.two_digits, "kept " + std::to_string(c.x));
  }
  float x = 37.0f;
  // A count of 0 is raised to 1. The result 30 also shows that the surplus digits are cut off,
  // since rounding 37 to one digit would give 40.
  cxtogpr_(x, 0);  // at least one digit
  expect_close(x, 30.0f, "one digit");
  x = 37.0f;
  // A negative count works by its absolute value: -2 keeps two digits and leaves 37 unchanged.
  cxtogpr_(x, -2);
  expect_close(x, 37.0f, "|nosd|");
}

TEST_F(Graduation, StepsOfAnInterval) {
  struct Case {
    float dx, ggx, pgx;
  };
  // In these rows the interval holds 3 to 5 long steps, and a long step splits into 4 or 5 short
  // ones. For 70 that is 70 / 20 = 3.5 long steps and 20 / 5 = 4 short ones. Intervals 3 and 5
  // share the long step 1 but split it differently, into 0.2 and 0.25. The last row shows that
  // steps need not be round: 0.96 / 5 = 0.192.
  const Case cases[] = {{40.0f, 10.0f, 2.0f},  {70.0f, 20.0f, 5.0f}, {100.0f, 20.0f, 5.0f},
                        {2.0f, 0.5f, 0.1f},    {3.0f, 1.0f, 0.2f},   {5.0f, 1.0f, 0.25f},
                        {6.0f, 2.0f, 0.5f},    {8.0f, 2.0f, 0.5f},   {9.0f, 2.0f, 0.5f},
                        {0.96f, 0.192f, 0.048f}};
  for (const Case& c : cases) {
    float ggx = 0.0f;
    float pgx = 0.0f;
    ucgraste(c.dx, ggx, pgx);
    expect_close(ggx, c.ggx, "long " + std::to_string(c.dx));
    expect_close(pgx, c.pgx, "short " + std::to_string(c.dx));
  }
}

// The worked table of the linear graduation with the bounds 4 and 9.
TEST_F(Graduation, WorkedTable) {
  // xmin and xmax are the data limits; x1 and x2 are the axis bounds, bgx the long step and sgx
  // the short step. fx is a Fortran edit descriptor padded with blanks to 8 characters, and the
  // padding is compared too.
  struct Case {
    float xmin, xmax, x1, x2, bgx, sgx;
    const char* fx;
    bool warns;
  };
  // In these rows the bounds enclose the data and are whole numbers of short steps: -3 to 7
  // becomes -4 to 7.5, which is -8 and 15 steps of 0.5. The upper bound may fall between two long
  // steps, as 105 does with a long step of 20.
  const Case cases[] = {
      {0, 37, 0, 40, 10, 2, "(f3.0)  ", false},
      {0, 100, 0, 105, 20, 5, "(f4.0)  ", false},
      {-3, 7, -4, 7.5f, 2, 0.5f, "(f3.0)  ", false},
      {0, 7, 0, 7.2f, 1, 0.2f, "(f2.0)  ", false},
      {0, 63, 0, 66, 10, 2, "(f3.0)  ", false},
      {-1, 1, -1, 1.1f, 0.4f, 0.1f, "(f4.1)  ", false},
      {-5, 0, -5, 0.25f, 1, 0.25f, "(f3.0)  ", false},
      {0.3f, 0.8f, 0.3f, 0.825f, 0.1f, 0.025f, "(f3.1)  ", false},
      {12.3f, 12.9f, 12, 13, 0.4f, 0.1f, "(f4.1)  ", false},
      {1000, 1001, 960, 1060, 40, 10, "(f5.0)  ", true},
      {0, 0, -1.0e-31f, 1.1e-31f, 5.0e-32f, 1.0e-32f, "(e8.1)  ", true},
      {0, 9.999f, 0, 10.5f, 2, 0.5f, "(f3.0)  ", false},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.xmin) + ".." + std::to_string(c.xmax);
    float x1 = 0, x2 = 0, bgx = 0, sgx = 0;
    // The format must already have at least 8 characters on entry; a shorter string makes cfiggra_
    // stop.
    std::string fx(8, ' ');
    const auto r = capture([&] { cfiggra_(c.xmin, c.xmax, x1, x2, bgx, sgx, fx); });
    ASSERT_FALSE(r.stopped()) << what << r.out;
    expect_close(x1, c.x1, what + " x1");
    expect_close(x2, c.x2, what + " x2");
    expect_close(bgx, c.bgx, what + " bgx");
    expect_close(sgx, c.sgx, what + " sgx");
    EXPECT_EQ(fx, c.fx) << what;
    // A warning does not end the call: the two rows that warn still deliver usable bounds, steps
    // and format.
    EXPECT_EQ(r.out.find("PLENXLIB: *** WARNING") != std::string::npos, c.warns) << what << r.out;
  }
}

// The whole output is compared, so an additional message would fail. The two ranges take different
// branches: 1000 to 1001 is too narrow for a long step, while 0 to 0 has no width at all.
TEST_F(Graduation, WarningsOfNarrowRanges) {
  float x1 = 0, x2 = 0, bgx = 0, sgx = 0;
  std::string fx(8, ' ');
  auto r = capture([&] { cfiggra_(1000, 1001, x1, x2, bgx, sgx, fx); });
  EXPECT_EQ(r.out, "\n PLENXLIB: *** WARNING Number of big sticks < 1 in cgraste_\n");
  r = capture([&] { cfiggra_(0, 0, x1, x2, bgx, sgx, fx); });
  EXPECT_EQ(r.out, "\n PLENXLIB: *** WARNING cfiggra_: min and max of array are identical\n");
}

TEST_F(Graduation, ConstantData) {
  struct Case {
    float v, x1, x2, bgx, sgx;
  };
  const Case cases[] = {{5, 4.9f, 5.01f, 0.02f, 0.005f}, {-5, -5.1f, -4.99f, 0.02f, 0.005f}};
  for (const Case& c : cases) {
    std::vector<float> data(4, c.v);
    float x1 = 0, x2 = 0, bgx = 0, sgx = 0;
    std::string fx(8, ' ');
    const auto r = capture([&] { cfiggraa(data, 4, x1, x2, bgx, sgx, fx); });
    EXPECT_NE(r.out.find("cminmax: min et max of array identical"), std::string::npos);
    EXPECT_NE(r.out.find("cfiggra_: min and max of array are identical"), std::string::npos);
    expect_close(x1, c.x1, "x1");
    expect_close(x2, c.x2, "x2");
    expect_close(bgx, c.bgx, "bgx");
    expect_close(sgx, c.sgx, "sgx");
  }
}

// For zeros cminmax_ raises the maximum to 1e-29, so the following cfiggra_ gets a range with some
// width. That range holds 1.05e-29 / 2e-30 = 5.25 long steps and needs an exponent format.
TEST_F(Graduation, AllZeroData) {
  std::vector<float> data(3, 0.0f);
  float mn = 0, mx = 0;
  const auto r = capture([&] { cminmax_(data, 3, mn, mx); });
  EXPECT_EQ(r.out,
            "\n PLENXLIB: *** WARNING cminmax: min et max of array identical\n"
            " min=   0.00000000      max=   0.00000000    \n"
            " tooked values min=   0.00000000      max=   1.00000000E-29\n\n");
  EXPECT_EQ(mn, 0.0f);
  EXPECT_EQ(mx, 1.0e-29f);
  float x1 = 0, x2 = 0, bgx = 0, sgx = 0;
  std::string fx(8, ' ');
  capture([&] { cfiggra_(mn, mx, x1, x2, bgx, sgx, fx); });
  expect_close(x1, 0.0f, "x1");
  expect_close(x2, 1.05e-29f, "x2");
  expect_close(bgx, 2.0e-30f, "bgx");
  EXPECT_EQ(fx, "(e7.1)  ");
}

// An array counts as undefined as soon as it yields no minimum or no maximum: 1e36 and 2e36 lack
// the minimum, a lone -1e35 the maximum. A count of 0 takes the same branch, whatever the vector
// holds.
TEST_F(Graduation, UndefinedArrayIsZeroed) {
  struct Case {
    std::vector<float> data;
    int32_t n;
  };
  // Fill values of 1e35 and above never make a minimum, -1e35 and below
  // never a maximum, a not-a-number neither.
  const Case cases[] = {{{1.0e36f, 2.0e36f}, 2}, {{-1.0e35f}, 1}, {{std::nanf(""), std::nanf("")}, 2}, {{7.0f}, 0}};
  // The case is copied because cminmax_ writes zeros into the array it is given, and the table is
  // const.
  for (Case c : cases) {
    float mn = 9, mx = 9;
    const auto r = capture([&] { cminmax_(c.data, c.n, mn, mx); });
    EXPECT_EQ(mn, 0.0f);
    EXPECT_EQ(mx, 1.0e-30f);
    EXPECT_EQ(r.out,
              "\n PLENXLIB: *** WARNING cminmax: min et max of array undefined\n"
              " array content undefined, set to zero\n"
              " min and max set to 0. and 1.e-30\n");
    // Zeroing is checked for the first n elements; with n = 0 nothing is looked at, so the 7 is
    // left out of the check.
    for (int32_t i = 0; i < c.n; ++i) EXPECT_EQ(c.data[static_cast<std::size_t>(i)], 0.0f);
  }
}

// The not-a-number in the middle is passed over without a warning and does not disturb the
// comparisons that follow it.
TEST_F(Graduation, MinimumAndMaximum) {
  std::vector<float> data = {3, -2, std::nanf(""), 8, 0};
  float mn = 0, mx = 0;
  const auto r = capture([&] { cminmax_(data, 5, mn, mx); });
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(mn, -2.0f);
  EXPECT_EQ(mx, 8.0f);
  // A fill value of 1e35 or above is no minimum, but may be the maximum.
  std::vector<float> filled = {1.0e36f, 5};
  capture([&] { cminmax_(filled, 2, mn, mx); });
  EXPECT_EQ(mn, 5.0f);
  EXPECT_EQ(mx, 1.0e36f);
  // Only the first n elements count.
  capture([&] { cminmax_(data, 2, mn, mx); });
  // The 8 in fourth place lies beyond the count of 2, so the maximum is 3.
  EXPECT_EQ(mn, -2.0f);
  EXPECT_EQ(mx, 3.0f);
}

// The lower limit goes down and the upper limit up to a power of ten: 3 to 370 gives 1 to 1000.
// Exact powers stay where they are, so 10 to 10 comes back with no width and the call does not
// stop.
TEST_F(Graduation, LogarithmicLimits) {
  struct Case {
    float xmin, xmax, x1, x2;
  };
  const Case cases[] = {{3, 370, 1, 1000}, {10, 100, 10, 100}, {0.02f, 5, 0.01f, 10}, {10, 10, 10, 10}};
  for (const Case& c : cases) {
    float x1 = 0, x2 = 0;
    cfiggral(c.xmin, c.xmax, x1, x2);
    expect_close(x1, c.x1, "x1");
    expect_close(x2, c.x2, "x2");
  }
}

// The side farther from zero decides: 7 leads to 7.5, which is then used for both bounds. The axis
// has one long step on either side of zero, cut into two short ones.
TEST_F(Graduation, SymmetricGraduation) {
  float bgx = 0, sgx = 0, x1a = 0, x2a = 0;
  cgrasts_(-3, 7, bgx, sgx, x1a, x2a);
  expect_close(bgx, 7.5f, "bgx");
  expect_close(sgx, 3.75f, "sgx");
  expect_close(x1a, -7.5f, "x1a");
  expect_close(x2a, 7.5f, "x2a");
}

TEST_F(Graduation, Refusals) {
  struct Case {
    const char* message;
    // A plain function pointer accepts only lambdas without captures, which is why the output
    // targets below are static. They are shared between cases, so the cases that use fx set its
    // length first.
    void (*call)();
  };
  // The not-a-number and infinity cases need tests of their own in the routines, since comparing a
  // not-a-number with > or = is false and would let it through.
  static float a, b, c, d;
  static std::string fx;
  const Case cases[] = {
      {"cfiggra_: format < 8 caracteres", [] { fx.assign(7, ' '); cfiggra_(0, 1, a, b, c, d, fx); }},
      {"cfiggraa: format < 8 caracteres", [] { std::vector<float> v{1, 2}; fx.assign(7, ' '); cfiggraa(v, 2, a, b, c, d, fx); }},
      {"cfiggra_: xmin > xmax", [] { fx.assign(8, ' '); cfiggra_(2, 1, a, b, c, d, fx); }},
      {"cfiggra_: xmin or xmax not a number", [] { fx.assign(8, ' '); cfiggra_(std::nanf(""), 1, a, b, c, d, fx); }},
      {"cgraste: x1=x2", [] { cgraste_(1, 1, a, b, c, d); }},
      {"cgraste: x1 > x2", [] { cgraste_(2, 1, a, b, c, d); }},
      {"cgraste: x1 or x2 not a finite number", [] { cgraste_(-INFINITY, 1, a, b, c, d); }},
      {"cgrasts: x1=x2", [] { cgrasts_(1, 1, a, b, c, d); }},
      {"ucgraste: dx negatif", [] { ucgraste(-1, a, b); }},
      {"ucgraste: dx trop petit", [] { ucgraste(1e-36f, a, b); }},
      {"cfiggral: xmin must be >0", [] { cfiggral(0, 1, a, b); }},
      {"cfiggral: xmax must be >0", [] { cfiggral(1, -1, a, b); }},
  };
  for (const Case& k : cases) {
    const auto r = capture(k.call);
    EXPECT_TRUE(names_error(r, k.message)) << k.message << "\n" << r.out;
  }
}

// An infinite maximum is limited to 1e35, so it still gives a graduation.
TEST_F(Graduation, HugeMaximumIsLimited) {
  float x1 = 0, x2 = 0, bgx = 0, sgx = 0;
  std::string fx(8, ' ');
  const auto r = capture([&] { cfiggra_(0, INFINITY, x1, x2, bgx, sgx, fx); });
  EXPECT_FALSE(r.stopped()) << r.out;
  // Only a lower limit is asked of the bound, because the graduation may round it up past 1e35.
  EXPECT_GE(x2, 1.0e35f);
  EXPECT_EQ(fx, "(e10.3) ");
}

}  // namespace
}  // namespace plenx

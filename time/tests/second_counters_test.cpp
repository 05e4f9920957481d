/*
 * Checks the conversions between separate time parts and one count of seconds, in single and
 * double precision, and those for the milliseconds of a day. Splitting a negative second count
 * also changes the caller's variable: it is raised by whole days until it is no longer negative,
 * and the day part counts the days added as a negative number. The tests therefore compare the
 * parts and the value left behind. For large negative values a plain loop supplies the expected
 * result, and values whose day count cannot be held must stop with the routine's own text.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "runtime/testing/test_kit.hpp"
#include "time/timelib.hpp"

namespace {

using Lines = std::vector<std::string>;

const std::string single_stop = "lib_time.o/codecsecinv           : *** ERROR !! Program aborted !";
const std::string double_stop = "lib_time.o/codecsecdblinv        : *** ERROR !! Program aborted !";

TEST(Codecsec, SingleAndDouble) {
  float decsec = 0;
  double secdbl = 0;
  timelib::codecsec(1, 1, 1, 1, 1, 1, decsec);
  timelib::codecsecdbl(1, 1, 1, 1, 1, 1, secdbl);
  // 86400 + 3600 + 60 + 1 = 90061. Floats near this value are 1/128 apart, so the remaining
  // 0.001001 s is lost in single precision and the exact comparison holds.
  EXPECT_EQ(decsec, 90061.0f);
  EXPECT_DOUBLE_EQ(secdbl, 90061.001001);
  // Negative parts count negatively; nothing is carried.
  timelib::codecsecdbl(0, -1, 70, 0, -500, 0, secdbl);
  // -1 hour and 70 minutes leave 600 s, and -500 ms takes off half a second.
  EXPECT_DOUBLE_EQ(secdbl, 600 - 0.5);
}

TEST(Codecsec, LongDayCountsDoNotWrap) {
  // 30000 days exceed a 32-bit second count.
  double secdbl = 0;
  timelib::codecsecdbl(30000, 0, 0, 0, 0, 0, secdbl);
  EXPECT_EQ(secdbl, 2592000000.0);
  timelib::codecsecdbl(-30000, 0, 0, 1, 0, 0, secdbl);
  EXPECT_EQ(secdbl, -2591999999.0);
  float decsec = 0;
  timelib::codecsec(30000, 0, 0, 0, 0, 0, decsec);
  // Floats of this size are 256 apart, and 2592000000 is a multiple of 256, so the value is held
  // exactly.
  EXPECT_EQ(decsec, 2592000000.0f);
}

struct SplitCase {
  double seconds;
  std::vector<int> parts;  // nbday, ih, im, is, ims, imc
  double raised;           // the value left in the caller's variable
};

// The reference matters: the raised value is left in the caller's variable, where the tests read
// it.
std::vector<int> split_single(float& v) {
  int32_t p[6];
  timelib::codecsecinv(v, p[0], p[1], p[2], p[3], p[4], p[5]);
  return std::vector<int>(p, p + 6);
}

std::vector<int> split_double(double& v) {
  int32_t p[6];
  timelib::codecsecdblinv(v, p[0], p[1], p[2], p[3], p[4], p[5]);
  return std::vector<int>(p, p + 6);
}

TEST(Codecsecinv, SplitsSinglePrecision) {
  // -172800.5 is just over two days below zero, so three days are added: the day part is -3 and
  // 86399.5 s remain, which is 23:59:59 and 500 ms.
  const std::vector<SplitCase> cases = {
      {-10, {-1, 23, 59, 50, 0, 0}, 86390},
      {90061.5, {1, 1, 1, 1, 500, 0}, 90061.5},
      // The raised value rounds to 86400 in single precision.
      {-0.000001, {-1, 24, 0, 0, 0, 0}, 86400},
      {-172800.5, {-3, 23, 59, 59, 500, 0}, 86399.5},
      {0, {0, 0, 0, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    float v = static_cast<float>(c.seconds);
    EXPECT_EQ(split_single(v), c.parts) << c.seconds;
    EXPECT_EQ(v, static_cast<float>(c.raised)) << c.seconds;
  }
}

TEST(Codecsecinv, SplitsDoublePrecision) {
  const std::vector<SplitCase> cases = {
      {-10, {-1, 23, 59, 50, 0, 0}, 86390},
      {90061.5, {1, 1, 1, 1, 500, 0}, 90061.5},
      {90061.25, {1, 1, 1, 1, 250, 0}, 90061.25},
      {-0.5, {-1, 23, 59, 59, 500, 0}, 86399.5},
  };
  for (const auto& c : cases) {
    double v = c.seconds;
    EXPECT_EQ(split_double(v), c.parts) << c.seconds;
    EXPECT_EQ(v, c.raised) << c.seconds;
  }
}

// A negative count is raised one day at a time, each addition rounded in the
// value's own precision: the routine must give exactly what that loop gives,
// in single precision also where adding a day rounds (beyond 2**31 seconds).
template <class Real>
std::vector<int> raised_day_by_day(Real seconds, Real& raised) {
  int days = 0;
  while (seconds < 0) {
    // Between 2**31 and 2**32 floats are 256 apart, and 86400 is 337.5 times that, so each day
    // added there is rounded. The cast keeps the sum in the value's own precision; in double the
    // float cases would give other results.
    seconds += static_cast<Real>(86400);
    --days;
  }
  raised = seconds;
  return {days};
}

TEST(Codecsecinv, LargeNegativeValuesGiveWhatDayByDayRaisingGives) {
  // Adding a day must still change the value, or the model loop never ends. At -1.5e12 floats are
  // 131072 apart and 86400 is more than half of that; below -2**41, about -2.2e12, they are 262144
  // apart and the sum would round back. Keep new values above that limit.
  for (float value : {-3.0e9f, -3.1e9f, -4.5e9f, -1.0e10f, -3.3e10f, -2.0e11f, -7.7e11f, -1.5e12f}) {
    float expected_raised = 0;
    const int expected_days = raised_day_by_day(value, expected_raised).front();
    float v = value;
    const std::vector<int> parts = split_single(v);
    EXPECT_EQ(parts.front(), expected_days) << value;
    EXPECT_EQ(v, expected_raised) << value;
  }
  for (double value : {-86400.5, -1.0e9 - 0.123, -3.3e10 + 0.987654, -1.234567e11, -5.0e11 - 0.5}) {
    double expected_raised = 0;
    const int expected_days = raised_day_by_day(value, expected_raised).front();
    double v = value;
    const std::vector<int> parts = split_double(v);
    EXPECT_EQ(parts.front(), expected_days) << value;
    EXPECT_EQ(v, expected_raised) << value;
  }
}

// Raising takes the same few steps for any value: a thousand calls near the
// most negative value accepted finish long before the watchdog of the child
// process (a day at a time, they took seconds each).
TEST(Codecsecinv, RaisingDoesNotStepThroughEveryDay) {
  // The child returns 0 after the last call only. A Stop returns 1, and the alarm ends the child
  // by a signal after 20 seconds; both fail the test.
  EXPECT_EXIT(
      {
        alarm(20);
        for (int k = 0; k < 1000; ++k) {
          // Each call overwrites its argument with the raised value, so both are set afresh in
          // every round. -1.8e14 s is about -2.08e9 days, just inside a 32-bit day count.
          double d = -1.8e14 + k;
          // Floats are 65536 apart here, so a step of 1 would be lost; a step of 1.0e6 gives a new
          // value each time.
          float f = -1.0e12f - static_cast<float>(k) * 1.0e6f;
          int32_t p[6];
          try {
            timelib::codecsecdblinv(d, p[0], p[1], p[2], p[3], p[4], p[5]);
            timelib::codecsecinv(f, p[0], p[1], p[2], p[3], p[4], p[5]);
          } catch (const rt::Stop&) {
            std::exit(1);
          }
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A computed value must be accepted as well, although there is no variable to take the raised
// count. One hour below zero is 23:00 of the day before.
TEST(Codecsecinv, ExpressionsLeaveVariablesAlone) {
  const float hours = -1.0f;
  int32_t p[6];
  timelib::codecsecinv(hours * 3600.0f, p[0], p[1], p[2], p[3], p[4], p[5]);
  EXPECT_EQ(p[0], -1);
  EXPECT_EQ(p[1], 23);
  const double t = -3600.0;
  timelib::codecsecdblinv(t + 0.0, p[0], p[1], p[2], p[3], p[4], p[5]);
  EXPECT_EQ(t, -3600.0);
  EXPECT_EQ(p[1], 23);
}

TEST(Codecsecinv, OutOfRangeValuesStopClearly) {
  const double inf = std::numeric_limits<double>::infinity();
  // 3e14 s is about 3.5e9 days, more than a 32-bit day count can hold. NaN and the infinities have
  // no day count at all.
  for (double v : {std::nan(""), inf, -inf, 1e30, -1e30, 3e14, -3e14}) {
    auto out = rt::testing::capture([&] {
      float f = static_cast<float>(v);
      split_single(f);
    });
    EXPECT_EQ(out.stop_text(), single_stop) << v;
    ASSERT_FALSE(out.lines().empty());
    EXPECT_EQ(out.lines().back(), " CODECSECINV    *** ABORTED ! ERROR ON NBDAY             ***") << v;
    out = rt::testing::capture([&] {
      double d = v;
      split_double(d);
    });
    EXPECT_EQ(out.stop_text(), double_stop) << v;
    ASSERT_FALSE(out.lines().empty());
    EXPECT_EQ(out.lines().back(), " CODECSECDBLINV *** ABORTED ! ERROR ON NBDAY             ***") << v;
  }
}

TEST(Comilday, MillisecondOfTheDay) {
  int32_t ms = 0;
  timelib::comilday(1, 2, 3, 4, ms);
  // 3600000 + 2 * 60000 + 3 * 1000 + 4.
  EXPECT_EQ(ms, 3723004);
  timelib::comilday(23, 59, 59, 999, ms);
  EXPECT_EQ(ms, 86399999);
  auto out = rt::testing::capture([] {
    int32_t m;
    timelib::comilday(600, 0, 0, 0, m);  // 2.16e9 ms does not fit 32 bits
  });
  EXPECT_EQ(out.stop_text(), "lib_time.o/comilday              : *** ERROR !! Program aborted !");
  ASSERT_EQ(out.lines().size(), 2u);
  EXPECT_EQ(out.lines()[1], " COMILDAY       *** ABORTED ! MILDAY OUT OF RANGE        ***");
}

// Unlike the second counters, a negative value is not raised into the day before: the division
// truncates towards zero and the parts carry the sign, so -1 stays -1 ms. The last value is the
// lowest 32-bit integer, written as a difference because 2147483648 does not fit an int.
TEST(Comildayinv, TruncatingParts) {
  struct Case {
    int milday;
    std::vector<int> parts;
  };
  for (const Case& c : std::vector<Case>{{3723004, {1, 2, 3, 4}},
                                         {-1, {0, 0, 0, -1}},
                                         {86399999, {23, 59, 59, 999}},
                                         {-3723004, {-1, -2, -3, -4}},
                                         {-2147483647 - 1, {-596, -31, -23, -648}}}) {
    int32_t p[4];
    timelib::comildayinv(c.milday, p[0], p[1], p[2], p[3]);
    EXPECT_EQ(std::vector<int>(p, p + 4), c.parts) << c.milday;
  }
}

}  // namespace

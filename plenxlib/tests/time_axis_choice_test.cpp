// The choice of a time-axis graduation: rounded span, step, values, labels,
// short ticks and the console lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plenxlib/time_axis.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::capture;
using Lines = std::vector<std::string>;

// t1 and t2 go in as the limits asked for and come back rounded. The other results start empty or
// zero, so after a stop they show how far the call got.
struct Graduation {
  float t1 = 0.0f, t2 = 0.0f;
  std::vector<float> values;
  std::vector<std::string> labels;
  float valdt = 0.0f;
  std::int32_t nbgma = 0, nbpma = 0;
  rt::testing::Outcome outcome;
};

// Runs cfiggrah under capture, so a stop lands in outcome and the test goes on. The call writes
// into the fields of g by reference.
Graduation graduate(float t1, float t2) {
  Graduation g;
  g.t1 = t1;
  g.t2 = t2;
  g.outcome = capture(
      [&] { plenx::cfiggrah(g.t1, g.t2, g.values, g.labels, g.valdt, g.nbgma, g.nbpma); });
  return g;
}

// One span and its expected graduation; the number of labels is also the expected number of
// values.
struct Case {
  const char* what;
  float t1, t2;
  float rounded_t1, rounded_t2;
  float valdt;
  std::int32_t nbpma;
  float first_value;
  Lines labels;  // without their padding
};

// For a text of blanks alone npos + 1 wraps to 0, which gives an empty string.
std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

TEST(Cfiggrah, StepValuesLabelsAndRounding) {
  // Rounding up goes to the next whole minute even from an exact one, if that is closer than a
  // 150th of the span. Three hours allow 72 s, so 13:00 becomes 13:01; two hours allow 48 s, so
  // 12:00 stays.
  const float minute = 1.0f / 60.0f;
  // For steps below an hour, the last table row that fits at least twice in the span wins, and the
  // count is that number plus 2. From 10.25 to 10.75 the 10-minute row gives trunc(3.01) = 3,
  // hence 5 values, starting at trunc(61.51) = 61 sixths of an hour, 10:10.
  const std::vector<Case> cases = {
      {"two hours: 12:01 would move t2 by more than 48 s", 10.0f, 12.0f, 10.0f, 12.0f, 1.0f, 6,
       10.0f, {" 10", " 11", " 12", " 13"}},
      {"three hours: t2 moves to 13:01", 10.0f, 13.0f, 10.0f, 13.0f + minute, 1.0f, 6, 10.0f,
       {" 10", " 11", " 12", " 13", " 14"}},
      {"half an hour: 10-minute step from 10:10", 10.25f, 10.75f, 10.25f, 10.75f, 1.0f / 6.0f, 5,
       61.0f / 6.0f, {"10:10", "10:20", "10:30", "10:40", "10:50"}},
      {"30 seconds: 10-second step", 10.0f, 10.0f + 30.0f / 3600.0f, 10.0f,
       10.0f + 30.0f / 3600.0f, 1.0f / 360.0f, 5, 10.0f,
       {" 10", "10:00:10", "10:00:20", "10:00:30", "10:00:40"}},
      {"12 seconds: 5-second step", 1.0f, 1.0f + 12.0f / 3600.0f, 1.0f, 1.0f + 12.0f / 3600.0f,
       1.0f / 720.0f, 5, 1.0f, {" 01", "01:00:05", "01:00:10", "01:00:15"}},
      {"70 seconds: 30-second step from 02:00", 2.0f + 15.0f / 3600.0f, 2.0f + 85.0f / 3600.0f,
       2.0f + 15.0f / 3600.0f, 2.0f + 85.0f / 3600.0f, 1.0f / 120.0f, 3, 2.0f,
       {" 02", "02:00:30", "02:01", "02:01:30"}},
      {"four minutes: 2-minute step", 0.5f, 0.5f + 4.0f / 60.0f, 0.5f, 0.5f + 4.0f / 60.0f,
       1.0f / 30.0f, 4, 0.5f, {"00:30", "00:32", "00:34", "00:36"}},
      {"15 hours: 2-hour step", 0.0f, 15.0f, 0.0f, 15.0f + minute, 2.0f, 4, 0.0f,
       {" 00", " 02", " 04", " 06", " 08", " 10", " 12", " 14", " 16"}},
      {"a day: 3-hour step, not reduced modulo 24", 0.0f, 24.0f, 0.0f, 24.0f + minute, 3.0f, 6,
       0.0f, {" 00", " 03", " 06", " 09", " 12", " 15", " 18", " 21", " 24", " 27"}},
      {"30 hours: 6-hour step", 0.0f, 30.0f, 0.0f, 30.0f + minute, 6.0f, 6, 0.0f,
       {" 00", " 06", " 12", " 18", " 24", " 30", " 36"}},
      {"60 hours: 12-hour step", 0.0f, 60.0f, 0.0f, 60.0f + minute, 12.0f, 6, 0.0f,
       {" 00", " 12", " 24", " 36", " 48", " 60", " 72"}},
      {"100 hours: 24-hour step", 0.0f, 100.0f, 0.0f, 100.0f + minute, 24.0f, 6, 0.0f,
       {" 00", " 24", " 48", " 72", " 96", "120"}},
      {"hours from 100 keep all their digits", 100.0f + 10.0f / 60.0f,
       100.0f + 10.0f / 60.0f + 30.0f / 3600.0f, 100.0f + 10.0f / 60.0f,
       100.0f + 10.0f / 60.0f + 30.0f / 3600.0f, 1.0f / 360.0f, 5, 100.0f + 10.0f / 60.0f,
       {"100:10", "100:10:10", "100:10:20", "100:10:30", "100:10:40"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Graduation g = graduate(c.t1, c.t2);
    ASSERT_FALSE(g.outcome.stop) << g.outcome.stop_text();
    EXPECT_FLOAT_EQ(g.t1, c.rounded_t1);
    EXPECT_FLOAT_EQ(g.t2, c.rounded_t2);
    EXPECT_FLOAT_EQ(g.valdt, c.valdt);
    EXPECT_EQ(g.nbpma, c.nbpma);
    // The sizes are asserted because the loop below indexes both arrays by the expected count.
    ASSERT_EQ(g.nbgma, static_cast<std::int32_t>(c.labels.size()));
    ASSERT_EQ(g.values.size(), c.labels.size());
    ASSERT_EQ(g.labels.size(), c.labels.size());
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(trimmed(g.labels[i]), c.labels[i]) << i;
      EXPECT_EQ(g.labels[i].size(), std::max<std::size_t>(8, c.labels[i].size())) << i;
      EXPECT_NEAR(g.values[i], c.first_value + static_cast<float>(i) * c.valdt, 1e-5f) << i;
    }
  }
}

// The arrays follow the step table, past the 24 entries that a span below
// 552 hours needs.
TEST(Cfiggrah, LongSpansSizeTheArrays) {
  // Starting from 24 old entries shows that the arrays grow and are overwritten. The span of 600
  // hours gives 600 / 24 + 2 = 27 values, the last at 26 * 24 = 624.
  std::vector<float> values(24, -1.0f);
  std::vector<std::string> labels(24, "old");
  float t1 = 0.0f, t2 = 600.0f, valdt = 0.0f;
  std::int32_t nbgma = 24, nbpma = 0;
  capture([&] { plenx::cfiggrah(t1, t2, values, labels, valdt, nbgma, nbpma); });
  ASSERT_EQ(nbgma, 27);
  ASSERT_EQ(values.size(), 27u);
  ASSERT_EQ(labels.size(), 27u);
  EXPECT_EQ(labels.front(), " 00     ");
  EXPECT_EQ(labels[1], " 24     ");
  EXPECT_EQ(labels.back(), "624     ");
  EXPECT_FLOAT_EQ(values.back(), 624.0f);

  // In whole numbers 551 / 24 + 2 is 24 and 552 / 24 + 2 is 25, so the count changes between these
  // two spans.
  const Graduation at_limit = graduate(0.0f, 551.0f);
  EXPECT_EQ(at_limit.nbgma, 24);
  const Graduation past_limit = graduate(0.0f, 552.0f);
  EXPECT_EQ(past_limit.nbgma, 25);
}

TEST(Cfiggrah, ConsoleLines) {
  // The tolerance for 15 hours is 0.1 h, or 360 s, so t2 moves up by its full minute.
  const Graduation g = graduate(0.0f, 15.0f);
  EXPECT_EQ(g.outcome.lines(),
            (Lines{" roundt1t2: t1,t2 initial=   0.00000000       15.0000000    ",
                   "     tol=   0.100000001      soit      360.000000      sec",
                   " roundt1t2: t1,t2 rounded=   0.00000000       15.0166664    "}));
}

TEST(Cfiggrah, SpanBelowTwoSecondsStops) {
  // For a span of one second the tolerance is a 150th of a second, too small to move t2 to the
  // next minute and lengthen the span past the limit.
  const Graduation g = graduate(10.0f, 10.0f + 1.0f / 3600.0f);
  ASSERT_TRUE(g.outcome.stop);
  EXPECT_EQ(g.outcome.stop->text, "COGRATIM        *** ABORTED ! T2-T1 < 2S      ***");
  EXPECT_EQ(g.outcome.stop->status(), 1);
  // Three lines on the rounding come before the four of the explanation.
  ASSERT_EQ(g.outcome.lines().size(), 7u);
  EXPECT_EQ(g.outcome.lines()[3], " ***  cfiggrah: duration.lt.2 s.");
  EXPECT_EQ(g.outcome.lines()[4].substr(0, 18), "    t1,t2 (hours)=");
  EXPECT_EQ(g.outcome.lines()[5].substr(0, 18), "    duration (mn)=");
  EXPECT_EQ(g.outcome.lines()[6], " ***   arret brutal, pas de .ps");

  // Reversed limits leave a negative span.
  EXPECT_TRUE(graduate(12.0f, 10.0f).outcome.stop);
}

TEST(Cfiggrah, TimesOutOfRangeStopClearly) {
  // The test for less than 2 s does not catch a NaN, since comparisons with it are false, so the
  // range is checked earlier, before the arrays are sized. 1.0e6 is finite but beyond 596523
  // hours.
  for (float t2 : {std::nanf(""), INFINITY, 1.0e6f}) {
    const Graduation g = graduate(0.0f, t2);
    ASSERT_TRUE(g.outcome.stop) << t2;
    EXPECT_EQ(g.outcome.stop->text, "COGRATIM        *** ABORTED ! T1 OR T2 OUT OF RANGE ***");
    EXPECT_EQ(g.outcome.stop->status(), 1);
    EXPECT_TRUE(g.values.empty());
  }
}

}  // namespace

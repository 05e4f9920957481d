// The clock: the UTC and local readings under several time zones, the ISO
// text of a UTC time, and the fixed clock of the tests.
#include <gtest/gtest.h>

#include <string>

#include "runtime/clock.hpp"
#include "runtime/testing/time_zones.hpp"

namespace {

using rt::testing::seconds_text;

std::string seconds_of(const rt::CalendarTime& t) { return rt::iso_utc_text(t).substr(0, 19); }

TEST(Clock, IsoUtcText) {
  struct Case {
    rt::CalendarTime time;
    const char* text;
  };
  const Case cases[] = {
      {{2026, 12, 18, 10, 24, 25, 399}, "2026-12-18T10:24:25.399Z"},
      {{2020, 2, 5, 0, 0, 0, 0}, "2020-02-05T00:00:00.000Z"},
      {{1999, 12, 31, 23, 59, 59, 999}, "1999-12-31T23:59:59.999Z"},
      {{987, 1, 2, 3, 4, 5, 6}, "0987-01-02T03:04:05.006Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, rt::iso_utc_text(c.time));
}

// Ahead of UTC and behind it, the UTC reading is the UTC clock and the local
// one the zone's: they differ by the zone's offset, the date too in one zone
// at least.
TEST(Clock, UtcAndLocalReadingsInEveryZone) {
  int dates_apart = 0;
  for (const char* zone : rt::testing::test_zones) {
    SCOPED_TRACE(zone);
    const rt::testing::ZoneScope tz(zone);
    const std::int64_t before = rt::unix_seconds_now();
    const rt::CalendarTime utc = rt::utc_time_now();
    const rt::CalendarTime local = rt::local_time_now();
    const std::int64_t after = rt::unix_seconds_now();
    EXPECT_TRUE(rt::testing::utc_stamp_between(rt::iso_utc_text(utc), before, after));
    const std::string local_seconds = seconds_of(local);
    EXPECT_TRUE(local_seconds == seconds_text(before, false) || local_seconds == seconds_text(after, false))
        << local_seconds;
    if (rt::testing::local_date_differs(before)) ++dates_apart;
  }
  EXPECT_GE(dates_apart, 1);
}

TEST(Clock, FixedClockGivesItsReadings) {
  rt::FixedClock c;
  c.utc = {2026, 12, 18, 10, 24, 25, 399};
  c.local = {2026, 12, 18, 19, 24, 25, 399};
  c.unix_seconds = 1797589465;
  c.cpu = 2.5;
  rt::set_fixed_clock(c);
  const rt::CalendarTime utc = rt::utc_time_now();
  const rt::CalendarTime local = rt::local_time_now();
  const std::int64_t seconds = rt::unix_seconds_now();
  const double cpu = rt::cpu_seconds();
  rt::set_fixed_clock(std::nullopt);
  EXPECT_EQ("2026-12-18T10:24:25.399Z", rt::iso_utc_text(utc));
  EXPECT_EQ(19, local.hour);
  EXPECT_EQ(1797589465, seconds);
  EXPECT_EQ(2.5, cpu);
  EXPECT_NE(1797589465, rt::unix_seconds_now());
}

}  // namespace

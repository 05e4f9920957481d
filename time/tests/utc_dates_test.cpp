// The current date of gdatiso is UTC, whatever the local zone; the banner's
// clock time, which has no "Z", stays on the local clock.
#include <gtest/gtest.h>

#include <string>

#include "runtime/clock.hpp"
#include "runtime/testing/test_kit.hpp"
#include "runtime/testing/time_zones.hpp"
#include "time/timelib.hpp"

namespace {

TEST(UtcDates, GdatisoIsUtcInEveryZone) {
  int dates_apart = 0;
  for (const char* zone : rt::testing::test_zones) {
    SCOPED_TRACE(zone);
    const rt::testing::ZoneScope tz(zone);
    std::string d24(24, '?'), d30(30, '?');
    // The real clock runs during this test, so the stamps can only be required to lie between two
    // readings taken around the calls.
    const std::int64_t before = rt::unix_seconds_now();
    timelib::gdatiso(d24);
    timelib::gdatiso(d30);
    const std::int64_t after = rt::unix_seconds_now();
    EXPECT_TRUE(rt::testing::utc_stamp_between(d24, before, after));
    EXPECT_TRUE(rt::testing::utc_stamp_between(d30, before, after));
    EXPECT_EQ(std::string(6, ' '), d30.substr(24));
    if (rt::testing::local_date_differs(before)) ++dates_apart;
  }
  // At least one zone must be on another calendar day than UTC at this moment, or the date part
  // would read the same on both clocks.
  EXPECT_GE(dates_apart, 1);
}

// The banner line " clock time= YYYYMMDD / hhmmss.mmm" of the zone's clock.
TEST(UtcDates, BannerStaysLocal) {
  // The banner falls silent after ten calls, and earlier tests of the same program may have used
  // some of them.
  timelib::reset_print_date_time();
  for (const char* zone : rt::testing::test_zones) {
    SCOPED_TRACE(zone);
    const rt::testing::ZoneScope tz(zone);
    const std::int64_t before = rt::unix_seconds_now();
    const rt::testing::Outcome out = rt::testing::capture([] { timelib::print_date_time("stage"); });
    const std::int64_t after = rt::unix_seconds_now();
    const auto banner = [](std::int64_t t) {
      const std::string s = rt::testing::seconds_text(t, false);  // YYYY-MM-DDThh:mm:ss
      return " clock time= " + s.substr(0, 4) + s.substr(5, 2) + s.substr(8, 2) + " / " + s.substr(11, 2) +
             s.substr(14, 2) + s.substr(17, 2) + ".";
    };
    ASSERT_EQ(5u, out.lines().size()) << out.out;
    const std::string& clock_line = out.lines()[2];
    // The expected text is built from whole seconds, so the three millisecond digits are cut off.
    const std::string line = clock_line.substr(0, clock_line.size() - 3);
    // The second may change during the call, so the reading before or the one after may match.
    EXPECT_TRUE(line == banner(before) || line == banner(after)) << clock_line;
  }
  timelib::reset_print_date_time();
}

}  // namespace

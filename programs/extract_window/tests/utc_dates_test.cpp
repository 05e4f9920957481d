// The dates extract_window writes with a "Z" are UTC whatever the zone the
// run is in: the output's FILE_CREATION_DATE and the date of the history
// line it adds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/extract_window/tests/window_fixture.hpp"
#include "runtime/clock.hpp"
#include "runtime/testing/test_kit.hpp"
#include "runtime/testing/time_zones.hpp"

namespace {

using extract_window_test::input_name;
using extract_window_test::put_input;
using extract_window_test::run_window;
using extract_window_test::t;

// The first line of `lines` that begins with `start`, without it ("" when
// there is none).
std::string after_start(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& l : lines)
    if (l.rfind(start, 0) == 0) return l.substr(start.size());
  return "";
}

// The date of the line that ends in `tail`, its first 24 characters.
std::string date_of_line_ending(const std::vector<std::string>& lines, const std::string& tail) {
  for (const std::string& l : lines)
    if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0) return l.substr(0, 24);
  return "";
}

TEST(ExtractWindowDates, UtcInEveryZone) {
  int dates_apart = 0;
  for (const char* zone : rt::testing::test_zones) {
    SCOPED_TRACE(zone);
    rt::testing::TempDir dir("extract_window");
    put_input(dir);
    const rt::testing::ZoneScope tz(zone);  // the program runs in the zone too
    const std::int64_t before = rt::unix_seconds_now();
    const rt::testing::RunResult run = run_window(dir, input_name, "out.zsf", t("39.500000Z"), t("42.000000Z"));
    const std::int64_t after = rt::unix_seconds_now();
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = rt::testing::lines_of(rt::testing::read_file(dir.file("out.zsf")));
    EXPECT_TRUE(
        rt::testing::utc_stamp_between(after_start(lines, "PAR FILE_CREATION_DATE        (STR): "), before, after));
    EXPECT_TRUE(rt::testing::utc_stamp_between(
        date_of_line_ending(lines, " : ZEV_extract_window - ZEV_V5.1, February 2021}"), before, after));
    if (rt::testing::local_date_differs(before)) ++dates_apart;
  }
  EXPECT_GE(dates_apart, 1);
}

}  // namespace

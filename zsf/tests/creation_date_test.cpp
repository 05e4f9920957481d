// The writers' stamp, FILE_CREATION_DATE and the current date of the
// library, is UTC whatever the local zone.
#include <gtest/gtest.h>

#include <string>

#include "runtime/clock.hpp"
#include "runtime/testing/time_zones.hpp"
#include "test_support.hpp"
#include "zsf/zsf.hpp"

namespace {

using namespace zsf;
using namespace zsf_test;

// A library call that went through local time would pass in a zone at UTC and fail in the others,
// so the same checks run once per zone of test_zones.
TEST(ZsfCreationDate, UtcInEveryZone) {
  const std::string key = "PAR FILE_CREATION_DATE        (STR): ";
  int dates_apart = 0;
  for (const char* zone : rt::testing::test_zones) {
    SCOPED_TRACE(zone);
    const rt::testing::ZoneScope tz(zone);
    zsf_set_default_init();
    // Filled with question marks so that the blanks expected from position 24 on must have been
    // written by the call.
    std::string date(par_len, '?');
    const std::int64_t before = rt::unix_seconds_now();
    zsf_get_current_date(date);
    const std::vector<std::string> lines = section_lines(zsf_w_manda_param);
    const std::int64_t after = rt::unix_seconds_now();
    EXPECT_TRUE(rt::testing::utc_stamp_between(date, before, after));
    EXPECT_EQ(std::string(par_len - 24, ' '), date.substr(24));
    const std::string line = line_of(lines, key);
    ASSERT_EQ(key, line.substr(0, key.size())) << line;
    EXPECT_TRUE(rt::testing::utc_stamp_between(line.substr(key.size()), before, after));
    EXPECT_TRUE(rt::testing::utc_stamp_between(manda_param.file_creation_date, before, after));
    // Counts zones whose local date differs from the UTC date at this moment; the check after the
    // loop needs at least one.
    if (rt::testing::local_date_differs(before)) ++dates_apart;
  }
  EXPECT_GE(dates_apart, 1);
}

}  // namespace

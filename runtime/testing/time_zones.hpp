// Dates taken from the real clock under chosen time zones: the zone set for
// a scope, the zones the tests run under, and the check of a stamp "Z"
// against the UTC clock read just before and just after it was taken.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace rt::testing {

// The zone named by TZ for the life of the object; the one before comes back.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    if (const char* before = std::getenv("TZ")) before_ = before;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    if (before_)
      setenv("TZ", before_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ZoneScope(const ZoneScope&) = delete;
  ZoneScope& operator=(const ZoneScope&) = delete;

 private:
  std::optional<std::string> before_;
};

// POSIX zone texts, which need no zone files: 9 hours ahead of UTC, 5
// behind, 14 ahead and 12 behind. Whatever the hour, the local date of one
// of the last two is not the UTC date (14 ahead from 10:00 UTC on, 12 behind
// until 12:00 UTC).
inline constexpr const char* test_zones[] = {"JST-9", "EST5", "<+14>-14", "<-12>12"};

// "YYYY-MM-DDThh:mm:ss" of a moment in UTC, or on the local clock of the
// zone in force.
inline std::string seconds_text(std::int64_t unix_seconds, bool utc) {
  const auto t = static_cast<std::time_t>(unix_seconds);
  std::tm tm{};
  if (utc)
    gmtime_r(&t, &tm);
  else
    localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  return text;
}

// True when the local date of the zone in force differs from the UTC date
// at that moment.
inline bool local_date_differs(std::int64_t unix_seconds) {
  return seconds_text(unix_seconds, false).substr(0, 10) != seconds_text(unix_seconds, true).substr(0, 10);
}

// `stamp` is "YYYY-MM-DDThh:mm:ss.mmmZ" (then blanks only), its second of
// UTC from that of `before` to that of `after`, the bounds read from the
// clock around the stamp.
inline ::testing::AssertionResult utc_stamp_between(std::string_view stamp, std::int64_t before,
                                                    std::int64_t after) {
  const std::string text(stamp.substr(0, stamp.find_last_not_of(' ') + 1));
  const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  const bool shaped = text.size() == 24 && text[19] == '.' && digit(20) && digit(21) && digit(22) && text[23] == 'Z';
  // Texts of one width sort as the times they show.
  const std::string seconds = text.substr(0, 19);
  const std::string first = seconds_text(before, true), last = seconds_text(after, true);
  if (shaped && first <= seconds && seconds <= last) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" is not a UTC time from " << first << " to " << last
                                       << " (the local clock said " << seconds_text(before, false) << ")";
}

}  // namespace rt::testing

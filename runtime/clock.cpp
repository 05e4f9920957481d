/*
 * Supplies the time as local or UTC calendar fields, as seconds since 1970 and as processor time,
 * and writes a UTC time as text. Each reading function first consults one shared optional fixed
 * clock and asks the system only when that is empty.
 */
#include "runtime/clock.hpp"

#include <chrono>
#include <ctime>

#include "runtime/format.hpp"

namespace rt {
namespace {
std::optional<FixedClock>& fixed() {
  // Built empty on the first call, so it is ready even during static initialization.
  static std::optional<FixedClock> f;
  return f;
}

using Breakdown = std::tm* (*)(const std::time_t*, std::tm*);

// The present moment broken down into calendar fields by `breakdown`
// (localtime_r or gmtime_r), to the millisecond.
CalendarTime calendar_now(Breakdown breakdown) {
  const auto now = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  // Seconds and milliseconds split one reading, so they agree: 5123 ms gives 5 and 123.
  const std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  breakdown(&secs, &tm);
  CalendarTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}
}  // namespace

void set_fixed_clock(std::optional<FixedClock> clock) { fixed() = clock; }

CalendarTime local_time_now() {
  if (fixed()) return fixed()->local;
  return calendar_now(localtime_r);
}

CalendarTime utc_time_now() {
  if (fixed()) return fixed()->utc;
  return calendar_now(gmtime_r);
}

std::int64_t unix_seconds_now() {
  if (fixed()) return fixed()->unix_seconds;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

double cpu_seconds() {
  if (fixed()) return fixed()->cpu;
  // Converting before dividing keeps the fraction of a second.
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

std::string iso_utc_text(const CalendarTime& utc) {
  using fmt::edit_i;
  // The minimum digit counts supply leading zeros: millisecond 7 becomes "007".
  return edit_i(utc.year, 4, 4) + "-" + edit_i(utc.month, 2, 2) + "-" + edit_i(utc.day, 2, 2) + "T" +
         edit_i(utc.hour, 2, 2) + ":" + edit_i(utc.minute, 2, 2) + ":" + edit_i(utc.second, 2, 2) + "." +
         edit_i(utc.millisecond, 3, 3) + "Z";
}

}  // namespace rt

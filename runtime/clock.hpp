// The system clock: calendar date and time, local and UTC, seconds since 1970
// and the processor time used. Tests can fix the clock through
// set_fixed_clock().
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

struct CalendarTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};
using LocalTime = CalendarTime;

// The present date and time on the local clock (console lines).
CalendarTime local_time_now();
// The present date and time in UTC (every date written with a "Z").
CalendarTime utc_time_now();
std::int64_t unix_seconds_now();
// Processor time used by the process, in seconds.
double cpu_seconds();

// "YYYY-MM-DDThh:mm:ss.mmmZ" (24 characters) of a UTC time.
std::string iso_utc_text(const CalendarTime& utc);

struct FixedClock {
  CalendarTime local;
  std::int64_t unix_seconds = 0;
  double cpu = 0.0;
  CalendarTime utc;
};

// Fixes (or with std::nullopt releases) the clock that the calls above give.
void set_fixed_clock(std::optional<FixedClock> clock);

}  // namespace rt

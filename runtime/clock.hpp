// The system clock: local calendar date and time, seconds since 1970 and the
// processor time used. Tests can fix the clock through set_fixed_clock().
#pragma once
#include <cstdint>
#include <optional>

namespace rt {

struct LocalTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

LocalTime local_time_now();
std::int64_t unix_seconds_now();
// Processor time used by the process, in seconds.
double cpu_seconds();

struct FixedClock {
  LocalTime local;
  std::int64_t unix_seconds = 0;
  double cpu = 0.0;
};

// Fixes (or with std::nullopt releases) the clock that the three calls above give.
void set_fixed_clock(std::optional<FixedClock> clock);

}  // namespace rt

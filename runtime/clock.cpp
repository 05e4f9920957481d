#include "runtime/clock.hpp"

#include <chrono>
#include <ctime>

namespace rt {
namespace {
std::optional<FixedClock>& fixed() {
  static std::optional<FixedClock> f;
  return f;
}
}  // namespace

void set_fixed_clock(std::optional<FixedClock> clock) { fixed() = clock; }

LocalTime local_time_now() {
  if (fixed()) return fixed()->local;
  auto now = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

std::int64_t unix_seconds_now() {
  if (fixed()) return fixed()->unix_seconds;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

double cpu_seconds() {
  if (fixed()) return fixed()->cpu;
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace rt

// The clock and the stage banner.
#include <cstdint>
#include <string>

#include "runtime/clock.hpp"
#include "runtime/list_output.hpp"
#include "time/fields.hpp"
#include "time/timelib.hpp"

namespace timelib {
namespace {

using detail::zero_padded;

// Reads the local clock into separate fields and prints a stage banner with clock time, processor
// time and the processor time used since the previous banner. A counter and the last processor
// time persist between calls; the counter silences the banner after the first ten requests until
// the reset function clears both.
constexpr int32_t banners_shown = 10;

// Kept for the whole run: banners requested so far, processor time at the
// last banner printed.
int32_t banner_count = 0;
float banner_last_cpu = 0.0f;

}  // namespace

void gdatime(int32_t& iyear, int32_t& imon, int32_t& iday, int32_t& ih, int32_t& im, int32_t& is, int32_t& ims) {
  const rt::LocalTime t = rt::local_time_now();
  iyear = t.year;
  imon = t.month;
  iday = t.day;
  ih = t.hour;
  im = t.minute;
  is = t.second;
  ims = t.millisecond;
}

void print_date_time(std::string_view com) {
  // The count stops at INT32_MAX, since wrapping to a negative value would turn the banners back
  // on.
  if (banner_count < INT32_MAX) ++banner_count;
  if (banner_count > banners_shown) return;
  const rt::LocalTime t = rt::local_time_now();
  const float cpu = static_cast<float>(rt::cpu_seconds());
  const std::string date = zero_padded(t.year, 4) + zero_padded(t.month, 2) + zero_padded(t.day, 2);
  const std::string time = zero_padded(t.hour, 2) + zero_padded(t.minute, 2) + zero_padded(t.second, 2) + "." +
                           zero_padded(t.millisecond, 3);
  rt::print(std::string(33, '_'));
  rt::put(" " + std::string(com));
  rt::put(" clock time= " + date + " / " + time);
  rt::print("cpu   time=", cpu, "  delta CPU =", cpu - banner_last_cpu);
  rt::print(std::string(51, '~'));
  // Silenced calls return before this point, so they do not move the reference for the next delta.
  banner_last_cpu = cpu;
}

void reset_print_date_time() {
  banner_count = 0;
  // With the reference at zero, the next banner's delta equals its full processor time.
  banner_last_cpu = 0.0f;
}

}  // namespace timelib

// Choice of a time-axis graduation: rounding of the span to whole minutes,
// the step table, the tick values and their labels.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "plenxlib/time_axis.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"

namespace plenx {
namespace {

// Farthest time from the origin, in hours, whose count of seconds fits a
// 32-bit integer: every truncation below stays in range.
constexpr float max_hours = 596523.0f;

// Steps shorter than an hour: `per_hour` steps in an hour.
struct SubHourStep {
  float per_hour;
  std::int32_t seconds;
  std::int32_t short_ticks;
};
constexpr std::array<SubHourStep, 8> sub_hour_steps = {{
    {3600.0f, 1, 5}, {720.0f, 5, 5}, {360.0f, 10, 5}, {120.0f, 30, 3},
    {60.0f, 60, 6}, {30.0f, 120, 4}, {12.0f, 300, 5}, {6.0f, 600, 5},
}};

// Steps of whole hours, taken when the span's whole hours exceed `above`.
struct HourStep {
  std::int32_t hours;
  std::int64_t above;
  std::int32_t short_ticks;
};
constexpr std::array<HourStep, 6> hour_steps = {{
    {1, 1, 6}, {2, 8, 4}, {3, 16, 6}, {6, 24, 6}, {12, 48, 6}, {24, 96, 6},
}};

// The chosen step: the first tick as a whole number of seconds and in hours.
struct Choice {
  float valdt = 0.0f;
  float first = 0.0f;
  std::int64_t first_second = 0;
  std::int64_t step_seconds = 0;
  std::int64_t count = 0;  // number of values
  std::int32_t short_ticks = 0;
};

// Truncation towards zero of a finite value known to lie well inside 64 bits.
std::int64_t trunc64(float v) { return static_cast<std::int64_t>(v); }

bool in_range(float t) { return std::isfinite(t) && std::fabs(t) <= max_hours; }

// Whole minute at or below t (towards zero), taken when closer than tol.
void round_down_to_minute(float& t, float tol) {
  const std::int64_t h = trunc64(t);
  const std::int64_t m = trunc64((t - static_cast<float>(h)) * 60.0f);
  const float tr = static_cast<float>(h) + static_cast<float>(m) / 60.0f;
  if (std::fabs(tr - t) < tol) t = tr;
}

// The next whole minute above t, taken when closer than tol.
void round_up_to_minute(float& t, float tol) {
  const std::int64_t h = trunc64(t);
  const std::int64_t m = trunc64((t - static_cast<float>(h)) * 60.0f);
  const float tr = static_cast<float>(h) + static_cast<float>(m + 1) / 60.0f;
  if (std::fabs(tr - t) < tol) t = tr;
}

// The step table: every row whose test holds replaces the rows above it.
Choice choose_step(float t1, float d) {
  Choice c;
  for (const auto& row : sub_hour_steps) {
    const std::int64_t n = trunc64(row.per_hour * d + 0.01f);
    if (n > 1) {
      const std::int64_t k = trunc64(row.per_hour * t1 + 0.01f);
      c.valdt = 1.0f / row.per_hour;
      c.first = static_cast<float>(k) / row.per_hour;
      c.first_second = k * row.seconds;
      c.step_seconds = row.seconds;
      c.count = n + 2;
      c.short_ticks = row.short_ticks;
    }
  }
  const std::int64_t whole_hours = trunc64(d + 0.01f);
  for (const auto& row : hour_steps) {
    if (whole_hours > row.above) {
      const auto k = static_cast<float>(row.hours);
      const std::int64_t first_hour = trunc64(t1 / k + 0.01f) * row.hours;
      c.valdt = k;
      c.first = static_cast<float>(first_hour);
      c.first_second = first_hour * 3600;
      c.step_seconds = std::int64_t{row.hours} * 3600;
      c.count = whole_hours / row.hours + 2;
      c.short_ticks = row.short_ticks;
    }
  }
  return c;
}

// Digits of a non-negative number.
int digits(std::int64_t v) {
  int n = 1;
  for (; v >= 10; v /= 10) ++n;
  return n;
}

// Label of a tick at `second` seconds: " hh" on the hour, "hh:mm" on the
// minute, "hh:mm:ss" otherwise. Hours are not reduced modulo 24 and keep all
// their digits; a negative field does not fit and prints as asterisks.
std::string time_label(std::int64_t second) {
  const std::int64_t ih = second / 3600;
  const std::int64_t im = (second % 3600) / 60;
  const std::int64_t is = second % 60;
  const int hour_width = ih >= 0 ? std::max(2, digits(ih)) : 2;
  std::string text;
  if (is == 0 && im == 0) {
    text = rt::fmt::edit_i(ih, ih >= 0 ? std::max(3, digits(ih)) : 3, 2);
  } else if (is == 0) {
    text = rt::fmt::edit_i(ih, hour_width, 2) + ":" + rt::fmt::edit_i(im, 2, 2);
  } else {
    text = rt::fmt::edit_i(ih, hour_width, 2) + ":" + rt::fmt::edit_i(im, 2, 2) + ":" +
           rt::fmt::edit_i(is, 2, 2);
  }
  return rt::fit(text, std::max(time_label_length, text.size()));
}

[[noreturn]] void stop_short_span(float t1, float t2, float d) {
  rt::print("***  cfiggrah: duration.lt.2 s.");
  rt::print("   t1,t2 (hours)=", t1, t2);
  rt::print("   duration (mn)=", 60.0f * d);
  rt::print("***   arret brutal, pas de .ps");
  rt::stop_error("COGRATIM        *** ABORTED ! T2-T1 < 2S      ***");
}

[[noreturn]] void stop_out_of_range(float t1, float t2) {
  rt::print("***  cfiggrah: t1 or t2 is not a time within 596523 hours of the origin");
  rt::print("   t1,t2 (hours)=", t1, t2);
  rt::stop_error("COGRATIM        *** ABORTED ! T1 OR T2 OUT OF RANGE ***");
}

}  // namespace

void cfiggrah(float& t1, float& t2, std::vector<float>& valgra, std::vector<std::string>& titgra,
              float& valdt, std::int32_t& nbgma, std::int32_t& nbpma) {
  const float tol = 0.1f * (t2 - t1) / 15.0f;
  rt::print("roundt1t2: t1,t2 initial=", t1, t2);
  rt::print("    tol= ", tol, " soit   ", tol * 3600.0f, " sec");
  if (!in_range(t1) || !in_range(t2)) stop_out_of_range(t1, t2);

  round_down_to_minute(t1, tol);
  round_up_to_minute(t2, tol);
  rt::print("roundt1t2: t1,t2 rounded=", t1, t2);

  const float d = t2 - t1;
  if (3600.0f * d < 2.0f) stop_short_span(t1, t2, d);

  const Choice c = choose_step(t1, d);
  valdt = c.valdt;
  nbgma = static_cast<std::int32_t>(c.count);
  nbpma = c.short_ticks;
  const auto n = static_cast<std::size_t>(c.count);
  valgra.resize(n);
  titgra.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    valgra[i] = c.first + static_cast<float>(i) * c.valdt;
    titgra[i] = time_label(c.first_second + static_cast<std::int64_t>(i) * c.step_seconds);
  }
}

}  // namespace plenx

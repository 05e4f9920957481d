// interpo: one component of a series at the grid times, with the report of
// every grid time that cannot be interpolated.
#include <cstdint>
#include <span>

#include "programs/sync_quad_series/alitime_internal.hpp"
#include "programs/sync_quad_series/lib_alitime.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"

namespace lib_alitime {
namespace {

struct Clock {
  std::int32_t h = 0, m = 0, s = 0, ms = 0;
};

Clock clock_of(std::int32_t milday) {
  Clock c;
  timelib::comildayinv(milday, c.h, c.m, c.s, c.ms);
  return c;
}

void impossible() { rt::print("***lib_alitime/interpo: interpollation impossible"); }

void report_tail(std::int32_t code, std::string_view why, float fill_val) {
  rt::print("   anomalie ", code, why);
  rt::print("   valeur interpollee mise a ", fill_val);
  rt::print();
}

// No sample from the second on lies at or after the grid time.
void report_after_range(std::int32_t i, std::int32_t mti, std::span<const std::int32_t> mils1, float fill_val) {
  const std::int32_t first = mils1.front(), last = mils1.back();
  const Clock t = clock_of(mti), a = clock_of(first), b = clock_of(last);
  impossible();
  rt::print("   for i= ", i, " in tab2, time ", mti, " is out of time range of tab1: ", first, " - ", last);
  rt::print("time ", t.h, t.m, t.s, t.ms, " is out of interval :");
  rt::print("     ", a.h, a.m, a.s, a.ms, " - ", b.h, b.m, b.s, b.ms);
  report_tail(3, " bornes temps1 mal adaptees au temps2", fill_val);
}

// The grid time lies outside its bracket.
void report_outside_bracket(std::int32_t i, std::int32_t mti, std::int32_t mtj1, std::int32_t mtj2, float fill_val) {
  static const rt::fmt::Format line = rt::fmt::Format::parse("(a,i7,a,i9,a,i9,a,i9)");
  const Clock t = clock_of(mti), a = clock_of(mtj1), b = clock_of(mtj2);
  impossible();
  rt::put(rt::fmt::format_line(line, "    for i= ", i, " in tab2, msotd=", mti, " is out of time range ", mtj1, " - ",
                               mtj2));
  rt::print("time ", t.h, t.m, t.s, t.ms, "is out of interval :");
  rt::print("     ", a.h, a.m, a.s, a.ms, " - ", b.h, b.m, b.s, b.ms);
  report_tail(4, " mauvais cadre pour temps1", fill_val);
}

// The two samples around the grid time lie too far apart.
void report_gap(std::int32_t i, std::int32_t mti, std::int64_t mdtj, std::int32_t mdtmax, std::int64_t j1,
                std::int64_t j2, float fill_val) {
  static const rt::fmt::Format time_line =
      rt::fmt::Format::parse("(a,i7,a,i9,a,i2.2,':',i2.2,':',i2.2,'.',i3.3)");
  static const rt::fmt::Format gap_line = rt::fmt::Format::parse("(a,i9,a,i9,a,2i8)");
  const Clock t = clock_of(mti);
  impossible();
  rt::put(rt::fmt::format_line(time_line, "    for i= ", i, " in tab2, msotd=", mti, " time ", t.h, t.m, t.s, t.ms));
  rt::put(rt::fmt::format_line(gap_line, "    delta T ms=", mdtj, " > ", mdtmax, " for n1,n2=", j1, j2));
  report_tail(5, " tolerence trop petite", fill_val);
}

// The value between samples j1 and j2, in double precision and rounded to
// single. A grid time on a sample takes that sample (the first one when
// both lie there); otherwise a sample equal to the fill value is never
// mixed in: the grid time gets the fill value.
float between(float a, float b, std::int64_t mdti, std::int64_t mdtj, float fill_val) {
  if (mdti == 0) return a;
  if (mdti == mdtj) return b;
  if (a == fill_val || b == fill_val) return fill_val;
  const double v = static_cast<double>(a) +
                   static_cast<double>(mdti) * (static_cast<double>(b) - static_cast<double>(a)) /
                       static_cast<double>(mdtj);
  return static_cast<float>(v);
}

}  // namespace

void interpo(std::span<const float> tab1, std::span<const std::int32_t> mils1, std::int32_t n1,
             std::span<float> tab2, std::span<const std::int32_t> mils2, std::int32_t n2, std::int32_t mdtmax,
             std::int32_t& iano, float fill_val) {
  iano = 0;
  if (n1 < 2) {
    impossible();
    rt::print("   n1=", n1);
    iano = 1;
    return;
  }
  if (n2 < 2) {
    impossible();
    rt::print("   n2=", n2);
    iano = 2;
    return;
  }
  detail::require_size(detail::routine_interpo, "tab1", tab1.size(), n1);
  detail::require_size(detail::routine_interpo, "mils1", mils1.size(), n1);
  detail::require_size(detail::routine_interpo, "tab2", tab2.size(), n2);
  detail::require_size(detail::routine_interpo, "mils2", mils2.size(), n2);
  const auto count1 = static_cast<std::size_t>(n1);
  const std::span<const std::int32_t> times = mils1.first(count1);
  BracketSearch search(times);
  for (std::int32_t i = 1; i <= n2; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    const std::int32_t mti = mils2[at];
    const std::int64_t j2 = search.first_at_or_after(mti);
    if (j2 == 0) {
      report_after_range(i, mti, times, fill_val);
      tab2[at] = fill_val;
      iano = 3;
      continue;
    }
    const std::int64_t j1 = j2 - 1;
    const std::int32_t mtj1 = times[static_cast<std::size_t>(j1 - 1)];
    const std::int32_t mtj2 = times[static_cast<std::size_t>(j2 - 1)];
    bool failed = false;
    if (mti > mtj2 || mti < mtj1) {
      report_outside_bracket(i, mti, mtj1, mtj2, fill_val);
      tab2[at] = fill_val;
      iano = 4;
      failed = true;
    }
    const std::int64_t mdtj = std::int64_t{mtj2} - mtj1;
    const std::int64_t mdti = std::int64_t{mti} - mtj1;
    if (mdtj > mdtmax) {
      report_gap(i, mti, mdtj, mdtmax, j1, j2, fill_val);
      tab2[at] = fill_val;
      iano = 5;
      failed = true;
    }
    if (!failed)
      tab2[at] = between(tab1[static_cast<std::size_t>(j1 - 1)], tab1[static_cast<std::size_t>(j2 - 1)], mdti, mdtj,
                         fill_val);
  }
}

}  // namespace lib_alitime

// Independent check of the day counters and date arithmetic against the
// std::chrono calendar, over random instants from 1950 to 2100.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "time/timelib.hpp"

namespace {

using namespace std::chrono;

// Day zero of the jd50 counter. On the same scale 2000-01-01 is day 18262, which is the constant
// offset between jd50 and jd00.
const sys_days epoch_1950 = sys_days{year{1950} / January / 1};
const sys_days epoch_2000 = sys_days{year{2000} / January / 1};
// Highest day offset drawn, itself included: 54787 days lead up to 2100-01-01 and 364 more to
// 2100-12-31, giving 55151.
const int days_to_2100 = static_cast<int>((sys_days{year{2100} / December / 31} - epoch_1950).count());

struct Instant {
  sys_days day;
  microseconds of_day;
};

// Both distributions include their bounds, so the time of day stays within 0 to 86399.999999 s and
// cannot spill into the next day. Whole seconds are cut rather than rounded for the same reason:
// 86399.9 s becomes 86399 s.
Instant random_instant(std::mt19937& gen, bool whole_seconds) {
  std::uniform_int_distribution<int> day(0, days_to_2100);
  std::uniform_int_distribution<std::int64_t> us(0, 86'400'000'000 - 1);
  microseconds t{us(gen)};
  if (whole_seconds) t = duration_cast<seconds>(t);
  return {epoch_1950 + days{day(gen)}, t};
}

// Splits the part below a second into the two three-digit fields of the 27-character form: 7008 us
// becomes 7 ms and 8 us, written as ".007008Z".
std::string iso_of(const Instant& i) {
  const year_month_day ymd{i.day};
  const hh_mm_ss<microseconds> hms{i.of_day};
  const auto us = hms.subseconds().count();
  std::string text(27, ' ');
  timelib::encode_datiso(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
                         int(hms.hours().count()), int(hms.minutes().count()), int(hms.seconds().count()),
                         int(us / 1000), int(us % 1000), text);
  return text;
}

constexpr int samples = 4000;

TEST(CalendarCheck, DayNumbersAndDayOfYear) {
  // The fixed seed makes the sequence of dates repeat, so a failing date comes back on the next
  // run.
  std::mt19937 gen(19500101);
  for (int k = 0; k < samples; ++k) {
    const Instant i = random_instant(gen, false);
    const year_month_day ymd{i.day};
    const int y = int(ymd.year()), m = int(unsigned(ymd.month())), d = int(unsigned(ymd.day()));
    int32_t jd50 = 0, jd00 = 0, doty = 0, ileap = 0;
    timelib::cojd50(y, m, d, jd50);
    timelib::cojd00(y, m, d, jd00);
    timelib::codoty(m, d, y, doty);
    timelib::coleapyear(y, ileap);
    ASSERT_EQ(jd50, (i.day - epoch_1950).count()) << y << "-" << m << "-" << d;
    ASSERT_EQ(jd00, (i.day - epoch_2000).count());
    ASSERT_EQ(doty, (i.day - sys_days{ymd.year() / January / 1}).count() + 1);
    ASSERT_EQ(ileap == 1, ymd.year().is_leap());

    int32_t y2 = 0, m2 = 0, d2 = 0, m3 = 0, d3 = 0;
    // The way back is taken from the numbers just computed: the day count must return the full
    // date, and the day of the year its month and day.
    timelib::cdatjd50(jd50, y2, m2, d2);
    timelib::cdatdoty(doty, y, m3, d3);
    ASSERT_EQ(year_month_day(year{y2} / m2 / d2), ymd);
    ASSERT_EQ(m3, m);
    ASSERT_EQ(d3, d);
  }
}

TEST(CalendarCheck, DateDifferences) {
  std::mt19937 gen(21000101);
  for (int k = 0; k < samples; ++k) {
    // Even rounds use whole seconds, where both the counts and the single-precision seconds are
    // exact, so equality can be demanded; odd rounds carry microseconds and need a tolerance.
    const bool whole = k % 2 == 0;
    const Instant a = random_instant(gen, whole), b = random_instant(gen, whole);
    const microseconds expected = (b.day + b.of_day) - (a.day + a.of_day);
    double secdif = 0;
    timelib::diff_datiso(iso_of(a), iso_of(b), secdif);
    if (whole) {
      ASSERT_EQ(secdif, static_cast<double>(expected.count()) / 1e6) << iso_of(a) << " -> " << iso_of(b);
    } else {
      // The seconds of each text are read in single precision (spacing 3.8 us
      // below 60 s), so fractions agree to a few microseconds.
      ASSERT_NEAR(secdif, static_cast<double>(expected.count()) / 1e6, 1e-5) << iso_of(a) << " -> " << iso_of(b);
    }
  }
}

TEST(CalendarCheck, AddingSeconds) {
  std::mt19937 gen(20000229);
  // Ten days are 864000 s, well below 2^24 = 16777216, up to which a float holds each whole number
  // exactly.
  std::uniform_int_distribution<int> near(-10 * 86400, 10 * 86400);
  for (int k = 0; k < samples; ++k) {
    const Instant a = random_instant(gen, true), b = random_instant(gen, true);
    if (a.day == epoch_1950 || b.day == epoch_1950) continue;  // steps before 1950 are refused
    // Double precision over any span.
    const auto span = duration_cast<seconds>((b.day + b.of_day) - (a.day + a.of_day)).count();
    std::string out(27, ' ');
    timelib::addsecdbl_datiso(iso_of(a), static_cast<double>(span), out);
    ASSERT_EQ(out, iso_of(b)) << iso_of(a) << " + " << span;
    // Single precision, whole seconds within ten days (exact in a float).
    const int step = near(gen);
    const sys_time<microseconds> target = a.day + a.of_day + seconds{step};
    if (target < epoch_1950) continue;
    // Rounding down to the day leaves a time of day from 0 up to 24 h even when the step is
    // negative.
    const sys_days target_day = floor<days>(target);
    timelib::addsec_datiso(iso_of(a), static_cast<float>(step), out);
    ASSERT_EQ(out, iso_of({target_day, target - target_day})) << iso_of(a) << " + " << step;
  }
}

}  // namespace

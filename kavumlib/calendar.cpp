// Leap years, day of the year, day numbers counted from 1950-01-01 and
// 2000-01-01 and their inverses.
#include <array>
#include <cstdint>
#include <limits>

#include "kavumlib/failure.hpp"
#include "kavumlib/kavumlib.hpp"

namespace kavum {
namespace {

// Turns calendar dates into day-of-year and signed day numbers and back, by Gregorian leap-year
// rules. Going forward, the month lengths give the day of the year and a closed formula adds the
// days of the years before it; going back, the code walks year by year from 1950, then month by
// month. Day numbers start at 0 on the first day of their epoch, and the two epochs lie 18262 days
// apart: 50 years of 365 days plus the 12 leap days of 1952 to 1996. No state is kept between
// calls, and results come back through reference parameters.
constexpr int32_t jd50_of_2000 = 18262;
constexpr int32_t last_year = 3000;

// Month lengths with February set for the year (the leap-year check first).
std::array<int32_t, 12> month_lengths(int32_t iyear) {
  int32_t ileap = 0;
  cp_leap_year(iyear, ileap);
  return {31, ileap == 1 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

// Counts leap years from year 1 to the given year, inclusive. For 1999 it gives 499 - 19 + 4 =
// 484.
int64_t leap_years_up_to(int64_t year) { return year / 4 - year / 100 + year / 400; }

// Days from 1950-01-01 to January 1 of iyear (iyear >= 1950).
int64_t days_before_year(int32_t iyear) {
  // The sum is done in 64 bits because 365 times a large 32-bit year does not fit in 32. For 2000
  // it is 365 * 50 + (484 - 472) = 18262, the same value as jd50_of_2000.
  const int64_t years = int64_t{iyear} - 1950;
  return 365 * years + leap_years_up_to(int64_t{iyear} - 1) - leap_years_up_to(1949);
}

// A day number kept so that its 2000-based form also fits 32 bits.
int32_t checked_day_number(int64_t jd50) {
  // The lower limit is raised by 18262 so that cv_date_to_jul2000 can subtract that offset without
  // overflowing.
  if (jd50 > std::numeric_limits<int32_t>::max() ||
      jd50 < int64_t{std::numeric_limits<int32_t>::min()} + jd50_of_2000) {
    fail_with("*** Kavumlib/cv_date_to_jul1950: date out of range of the day numbers");
  }
  return static_cast<int32_t>(jd50);
}

}  // namespace

// Sets ileap to 1 or 0 and refuses years below 1900. A century year is leap if 400 divides it:
// 2000 is, 1900 is not. Since month_lengths comes through here, the same lower limit holds for the
// routines that use it.
void cp_leap_year(int32_t iyear, int32_t& ileap) {
  if (iyear < 1900) {
    rt::print("*** Kavumlib/cp_leap_year: iyear= ", iyear);
    fail_with("*** Kavumlib/cp_leap_year: iyear must be > 1900");
  }
  const bool leap = iyear % 4 == 0 && (iyear % 100 != 0 || iyear % 400 == 0);
  ileap = leap ? 1 : 0;
}

void cp_nbday_in_month(int32_t iyear, int32_t imonth, int32_t& nbday) {
  if (imonth < 1 || imonth > 12) {
    rt::print("*** Kavumlib/cp_nbday_in_month: month= ", imonth);
    fail_with("*** Kavumlib/cp_nbday_in_month: month must be >0 and <13");
  }
  // The month was checked above, so the index stays within 0 to 11.
  nbday = month_lengths(iyear)[static_cast<std::size_t>(imonth - 1)];
}

void cv_date_to_doty(int32_t iyear, int32_t imonth, int32_t iday, int32_t& idoy) {
  // Fetching the lengths first means a bad year is reported before a bad month.
  const auto lengths = month_lengths(iyear);
  if (imonth < 1 || imonth > 12) {
    rt::print("*** Kavumlib/cv_date_to_doty: imonth = ", imonth);
    fail_with("*** Kavumlib/cv_date_to_doty: imonth must be >0 and <13");
  }
  if (iday > lengths[static_cast<std::size_t>(imonth - 1)]) {
    rt::print("*** Kavumlib/cv_date_to_doty: iday= ", iday);
    rt::print("*** Kavumlib/cv_date_to_doty: this month has only", lengths[static_cast<std::size_t>(imonth - 1)], "days");
    rt::stop_error("*** Kavumlib: error iday in cv_date_to_doty");
  }
  // Adds up the full months before imonth. For 2000-03-01 that is 31 + 29 = 60, so idoy is 61; in
  // 2001 it is 60.
  int32_t before = 0;
  for (int32_t m = 0; m < imonth - 1; ++m) before += lengths[static_cast<std::size_t>(m)];
  // A day of 0 or less counts backwards from the first of the month.
  idoy = iday + before;
}

void cv_doty_to_date(int32_t idoy, int32_t iyear, int32_t& imonth, int32_t& iday) {
  const auto lengths = month_lengths(iyear);
  // February's length already tells whether the year is leap, so no second leap-year call is
  // needed.
  const int32_t year_length = lengths[1] == 29 ? 366 : 365;
  if (idoy >= 366 && year_length == 365) {
    rt::print("*** Kavumlib/cv_doty_to_date: idoy= ", idoy);
    rt::print("*** Kavumlib/cv_doty_to_date: iyear not a leap year");
    rt::print("                      no more than 365 day");
    rt::stop_error("*** Kavumlib/cv_doty_to_date: iyear not a leap year");
  }
  if (idoy <= 0) {
    rt::print("*** Kavumlib/cv_doty_to_date: idoy= ", idoy);
    fail_with("*** Kavumlib/cv_doty_to_date: idoy must be > 0");
  }
  if (idoy > year_length) {  // beyond the end of a leap year
    rt::print("*** Kavumlib/cv_doty_to_date: idoy= ", idoy);
    fail_with("*** Kavumlib/cv_doty_to_date: no more than 366 days in a leap year");
  }
  // Stops at the first month whose end reaches idoy. Day 60 of 2001 passes January (31) and
  // February (59) and gives March 1; in 2000 February ends at 60, which gives February 29. The
  // checks above keep idoy within the year, so the loop finds a month before it runs out.
  int32_t sum = 0;
  for (int32_t m = 0; m < 12; ++m) {
    if (sum + lengths[static_cast<std::size_t>(m)] >= idoy) {
      imonth = m + 1;
      iday = idoy - sum;
      return;
    }
    sum += lengths[static_cast<std::size_t>(m)];
  }
}

void cv_date_to_jul1950(int32_t iyear, int32_t imonth, int32_t iday, int32_t& jd50) {
  if (iyear < 1950) {
    rt::print("*** Kavumlib/cv_date_to_jul1950: iyear= ", iyear);
    fail_with("*** Kavumlib/cv_date_to_jul1950: iyear must be > 1950");
  }
  int32_t idoy = 0;
  cv_date_to_doty(iyear, imonth, iday, idoy);
  // The day of the year counts from 1 and the day number from 0, hence the - 1: 1950-01-01 gives
  // 0. Widening before the sum lets checked_day_number see the true value, not an overflowed one.
  jd50 = checked_day_number(int64_t{idoy} - 1 + days_before_year(iyear));
}

void cv_date_to_jul2000(int32_t iyear, int32_t imonth, int32_t iday, int32_t& jd00) {
  // Tested here as well as in cv_date_to_jul1950, so that the message names the routine the caller
  // used.
  if (iyear < 1950) {
    rt::print("*** Kavumlib/cv_date_to_jul2000: iyear= ", iyear);
    fail_with("*** Kavumlib/cv_date_to_jul2000: iyear must be > 1950");
  }
  int32_t jd50 = 0;
  cv_date_to_jul1950(iyear, imonth, iday, jd50);
  // Dates before 2000 give negative numbers: 1999-12-31 is 18261 - 18262 = -1.
  jd00 = jd50 - jd50_of_2000;
}

void cv_jul1950_to_date(int32_t jd50, int32_t& iyear, int32_t& imonth, int32_t& iday) {
  // Day number of 1949-12-31, so that subtracting it gives a day of the year counted from 1. For
  // jd50 = 365, 1950 ends at 364 and 1951 at 729, so the result is day 1 of 1951. A negative jd50
  // matches 1950 with a day of 0 or less, which cv_doty_to_date refuses.
  int32_t last_of_previous = -1;
  for (int32_t year = 1950; year <= last_year; ++year) {
    int32_t ileap = 0;
    cp_leap_year(year, ileap);
    const int32_t last_of_year = last_of_previous + 365 + ileap;
    if (last_of_year >= jd50) {
      iyear = year;
      cv_doty_to_date(jd50 - last_of_previous, year, imonth, iday);
      return;
    }
    last_of_previous = last_of_year;
  }
  rt::print("*** Kavumlib/cv_jul1950_to_date: jd50= ", jd50);
  fail_with("*** Kavumlib/cv_jul1950_to_date: jd50 leads year > 3000");
}

void cv_jul2000_to_date(int32_t jd00, int32_t& iyear, int32_t& imonth, int32_t& iday) {
  // A day number too large for 32 bits lies far beyond the year 3000 anyway.
  const int64_t jd50 = int64_t{jd00} + jd50_of_2000;
  const int32_t max32 = std::numeric_limits<int32_t>::max();
  // Only the upper end needs limiting, as adding a positive offset cannot pass the lower one. The
  // limited value still runs past last_year and is refused there.
  cv_jul1950_to_date(jd50 > max32 ? max32 : static_cast<int32_t>(jd50), iyear, imonth, iday);
}

// The short names from here on pass their arguments on unchanged, so results and refusals are
// those of the long-named routines.
void coleapy(int32_t iyear, int32_t& ileap) { cp_leap_year(iyear, ileap); }
void cnbdmon(int32_t iyear, int32_t imonth, int32_t& nbday) { cp_nbday_in_month(iyear, imonth, nbday); }
void cdoyear(int32_t iyear, int32_t imonth, int32_t iday, int32_t& idoy) { cv_date_to_doty(iyear, imonth, iday, idoy); }
void cdatdoy(int32_t idoy, int32_t iyear, int32_t& imonth, int32_t& iday) { cv_doty_to_date(idoy, iyear, imonth, iday); }
void cjd1950(int32_t iyear, int32_t imonth, int32_t iday, int32_t& jd50) { cv_date_to_jul1950(iyear, imonth, iday, jd50); }
void cjd2000(int32_t iyear, int32_t imonth, int32_t iday, int32_t& jd00) { cv_date_to_jul2000(iyear, imonth, iday, jd00); }
void cdatj50(int32_t jd50, int32_t& iyear, int32_t& imonth, int32_t& iday) { cv_jul1950_to_date(jd50, iyear, imonth, iday); }
void cdatj00(int32_t jd00, int32_t& iyear, int32_t& imonth, int32_t& iday) { cv_jul2000_to_date(jd00, iyear, imonth, iday); }

}  // namespace kavum

// Calendar counters: leap years, day of the year, day numbers from 1950-01-01
// and 2000-01-01.
#include <array>
#include <cstdint>

#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "time/fields.hpp"
#include "time/timelib.hpp"

namespace timelib {
namespace {

using namespace detail;

constexpr std::int32_t days_1950_to_2000 = 18262;
constexpr std::int32_t last_year = 3000;

// Month lengths with February set for the year at hand.
std::array<std::int32_t, 12> month_lengths(std::int32_t ileap) {
  return {31, 28 + ileap, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

bool is_leap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Leap years among 1 .. y (y >= 0).
std::int64_t leaps_up_to(std::int64_t y) { return y / 4 - y / 100 + y / 400; }

}  // namespace

void coleapyear(int32_t iyear, int32_t& ileap) {
  if (iyear < 1900) {
    rt::print("*** coleapyear: iyear must be such as 19XX");
    rt::print("COLEAPYEAR    *** ABORTED ! IYEAR < 1900               ***");
    rt::stop_error(stop_coleapyear);
  }
  ileap = is_leap(iyear) ? 1 : 0;
}

void codoty(int32_t imonth, int32_t iday, int32_t iyear, int32_t& idoty) {
  int32_t ileap = 0;
  coleapyear(iyear, ileap);
  const auto lengths = month_lengths(ileap);
  if (imonth < 1 || imonth > 12) {
    rt::print("imonth must be between 1 or 12");
    rt::print("CODOTY      *** ABORTED ! IMONTH MUST BE >1 AND <12  ***");
    rt::stop_error(stop_codoty);
  }
  const int32_t length = lengths[static_cast<std::size_t>(imonth - 1)];
  if (iday > length) {
    rt::print("***/ THIS MONTH HAS ONLY", length, "DAYS");
    rt::print("CODOTY      *** ABORTED ! WRONG NUMBER OF DAYS       ***");
    rt::stop_error(stop_codoty);
  }
  int32_t before = 0;
  for (int32_t m = 1; m < imonth; ++m) before += lengths[static_cast<std::size_t>(m - 1)];
  // A day of 0 or less passes: it counts back from the month's start (iday is
  // at least INT32_MIN, before at most 335, so the sum stays in range).
  idoty = iday + before;
}

void cdatdoty(int32_t idoy, int32_t iyear, int32_t& imonth, int32_t& iday) {
  int32_t ileap = 0;
  coleapyear(iyear, ileap);
  if (ileap == 0 && idoy >= 366) {
    rt::print(iyear, " is not a leap year");
    rt::print("no more 365 day");
    rt::print("CDATDOTY : *** ABORTED ! THIS YEAR HAS 365 DAYS ***");
    rt::stop_error(stop_cdatdoty);
  }
  if (idoy <= 0) {
    rt::print("day of the year must be grather than 0");
    rt::print("CDATDOTY : *** ABORTED ! DAY OF THE YEAR MUST BE >0 ***");
    rt::stop_error(stop_cdatdoty);
  }
  // Beyond the last day of a leap year the month table has no entry left.
  if (idoy >= 367) {
    rt::print(iyear, " is a leap year");
    rt::print("no more 366 day");
    rt::print("CDATDOTY : *** ABORTED ! THIS YEAR HAS 366 DAYS ***");
    rt::stop_error(stop_cdatdoty);
  }
  const auto lengths = month_lengths(ileap);
  int32_t sum = 0;
  for (int32_t m = 1; m <= 12; ++m) {
    const int32_t length = lengths[static_cast<std::size_t>(m - 1)];
    if (sum + length >= idoy) {
      imonth = m;
      iday = idoy - sum;
      return;
    }
    sum += length;
  }
}

void cojd50(int32_t iyear, int32_t imonth, int32_t iday, int32_t& jd50) {
  if (iyear < 1950) {
    rt::print("*** cojd50: iyear must be grather than 1950");
    rt::stop_error(stop_cojd50);
  }
  int32_t idoty = 0;
  codoty(imonth, iday, iyear, idoty);
  // Days of the whole years 1950 .. iyear-1, counted in 64 bits: far years
  // would overflow a 32-bit day number.
  const std::int64_t years = static_cast<std::int64_t>(iyear) - 1950;
  const std::int64_t leaps = leaps_up_to(iyear - 1) - leaps_up_to(1949);
  const std::int64_t days = static_cast<std::int64_t>(idoty) - 1 + years * 365 + leaps;
  if (days > INT32_MAX || days < INT32_MIN) {
    rt::print("*** cojd50: day number beyond the 32-bit range, iyear=", iyear);
    rt::stop_error(stop_cojd50);
  }
  jd50 = static_cast<int32_t>(days);
}

void cojd00(int32_t iyear, int32_t imonth, int32_t iday, int32_t& jd00) {
  if (iyear < 1950) {
    rt::print("*** cojd00:iyear must be grather than 1950");
    rt::print("COJD00         *** ABORTED ! IYEAR MUST BE > 1950       ***");
    rt::stop_error(stop_cojd00);
  }
  int32_t jd50 = 0;
  cojd50(iyear, imonth, iday, jd50);
  // A day of the month far below 1 can leave jd50 near INT32_MIN: refuse what
  // would wrap instead of computing it.
  const std::int64_t days = static_cast<std::int64_t>(jd50) - days_1950_to_2000;
  if (days < INT32_MIN) {
    rt::print("*** cojd00: day number beyond the 32-bit range, iyear=", iyear);
    rt::stop_error(stop_cojd00);
  }
  jd00 = static_cast<int32_t>(days);
}

void cdatjd50(int32_t jd50, int32_t& iyear, int32_t& imonth, int32_t& iday) {
  std::int64_t last_previous = -1;
  for (int32_t y = 1950; y <= last_year; ++y) {
    const std::int64_t last_current = last_previous + (is_leap(y) ? 366 : 365);
    if (last_current >= jd50) {
      iyear = y;
      cdatdoty(static_cast<int32_t>(jd50 - last_previous), y, imonth, iday);
      return;
    }
    last_previous = last_current;
  }
  rt::print("julian day correspond to year grather than 3000");
  rt::print("CDATJD50 : *** ABORTED ! JULIAN DAY > YEAR 3000 ***");
  rt::stop_error(stop_cdatjd50);
}

}  // namespace timelib

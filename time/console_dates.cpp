// Console questions for a date and a time of day.
#include <array>
#include <cstdint>

#include "runtime/console.hpp"
#include "runtime/list_output.hpp"
#include "time/timelib.hpp"

namespace timelib {

// Asks for a date or a time of day on the console and repeats the whole question until the answer
// passes the checks. Answers go into local variables first, so a rejected entry never reaches the
// caller's arguments. The date is typed as year, month, day but returned through parameters
// ordered day, month, year.
void read_date(std::string_view prompt, int32_t& iday, int32_t& imonth, int32_t& iyear) {
  for (;;) {
    rt::print("iyear,imonth,iday ? (ex: 2001 09 24)");
    rt::put(prompt);
    int32_t y = 0, m = 0, d = 0;
    rt::ask("the date (year month day)", y, m, d);
    // This must come before coleapyear, which stops the run for years below 1900; here the user
    // just gets another try. 1900 itself is accepted.
    if (y <= 1899) {
      rt::print("iyear doit etre superieur a 1900");
      rt::print("on recommence...");
      continue;
    }
    int32_t ileap = 0;
    coleapyear(y, ileap);
    const std::array<int32_t, 12> lengths = {31, 28 + ileap, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table of lengths.
    if (m < 1 || m > 12) {
      rt::print("imonth must be between 1 or 12 please");
      rt::print("again...");
      continue;
    }
    const int32_t length = lengths[static_cast<std::size_t>(m - 1)];
    if (d > length) {
      rt::put("");
      rt::print("this month has only", length, "days");
      rt::print("again...");
      continue;
    }
    iyear = y;
    imonth = m;
    iday = d;
    return;
  }
}

void read_time(std::string_view prompt, int32_t& ih, int32_t& im, int32_t& is) {
  for (;;) {
    rt::print("hour, minute, second ? (ex: 10,45,50)");
    rt::put(prompt);
    int32_t h = 0, m = 0, s = 0;
    rt::ask("the time (hour minute second)", h, m, s);
    if (h < 0 || h > 24) {
      rt::print("hour between 0 and 24 please");
      rt::print("again...");
      continue;
    }
    // Hour 24 is accepted whatever minute and second were typed, and they are not checked: 24, 70,
    // 5 returns 24, 0, 0.
    if (h == 24) {
      rt::print("hour=24, => min, sec are set to zero");
      ih = 24;
      im = 0;
      is = 0;
      return;
    }
    if (m < 0 || m > 59) {
      rt::print("minute between 0 and 59 please");
      rt::print("again...");
      continue;
    }
    if (s < 0 || s > 59) {
      rt::print("second between 0 and 59 please");
      rt::print("again...");
      continue;
    }
    ih = h;
    im = m;
    is = s;
    return;
  }
}

}  // namespace timelib

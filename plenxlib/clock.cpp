/*
 * Splits the system time in seconds into a day number and the milliseconds within that day, and
 * turns these into calendar fields and fixed-width texts. The current-time texts check the
 * caller's length first, read the clock through now() and store the result with put(). sys_gdattim
 * passes the day number to cdatj70_, which finds the year and leaves month and day to cdatdoy_,
 * while ctimmil_ splits the milliseconds; the leap rule for this path sits in cleayea_. The
 * remaining routines convert between seconds of the year, time texts and fields without reading
 * the clock. Nothing is kept between calls.
 */
#include "plenxlib/clock.hpp"

#include <array>
#include <cstdlib>
#include <limits>

#include "plenxlib/messages.hpp"
#include "runtime/clock.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"

namespace plenx {
namespace {

// Indexed by month - 1. The longest name has nine letters, which sets the 18 columns gusdate_
// demands: "September 30, 2020".
constexpr std::array<std::string_view, 12> english_months = {
    "January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
    "December"};
// Spelled without accents, so each letter takes one byte and the column counts of the French texts
// hold.
constexpr std::array<std::string_view, 12> french_months = {
    "Janvier", "Fevrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Aout", "Septembre", "Octobre", "Novembre",
    "Decembre"};
// Days elapsed before the first of each month, indexed by month - 1: entry 2 is 59, so 1 March is
// day 60 of a common year.
constexpr std::array<std::int32_t, 12> days_before_common = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<std::int32_t, 12> days_before_leap = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

// Pads with zeros to two digits and puts the sign in front afterwards, so 5 gives "05" and -5
// gives "-05". Longer values are not cut: 123 stays "123".
std::string two_digits(std::int32_t v) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  if (v < 0) s.insert(0, 1, '-');
  return s;
}

// Right-justified in `width` columns (asterisks when too wide).
std::string columns(std::int64_t v, std::size_t width) {
  std::string s = std::to_string(v);
  if (s.size() > width) return std::string(width, '*');
  return std::string(width - s.size(), ' ') + s;
}

std::string four_digits(std::int32_t v) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
  if (v < 0) s.insert(0, 1, '-');
  return s;
}

// uperror_ does not return, so a text that is too short is never written to.
void check_length(const std::string& text, std::size_t min_length, std::string_view message) {
  if (text.size() < min_length) uperror_(message);
}

// The target's own size is the field width, so its length stays what the caller declared.
void put(std::string& target, std::string_view text) { rt::fit_into(target, text, target.size()); }

// The fields follow the argument order of sys_gdattim: month, day, year, then the time.
struct Now {
  std::int32_t month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
};

Now now() {
  Now n;
  sys_gdattim(n.month, n.day, n.year, n.hour, n.minute, n.second);
  return n;
}

// The month must be 1 to 12, because the index is not checked here; cdatdoy_ delivers such a
// month.
std::string month_name(std::int32_t month) { return std::string(english_months[static_cast<std::size_t>(month - 1)]); }

// Day and year have fixed widths, so the text always ends in a comma, a blank and four year
// columns. gstdati_ cuts the text by counting back from that end.
std::string us_date() {
  const Now n = now();
  return month_name(n.month) + " " + columns(n.day, 2) + ", " + columns(n.year, 4);
}

std::string di_time() {
  const Now n = now();
  return two_digits(n.hour) + ":" + two_digits(n.minute) + ":" + two_digits(n.second);
}

std::string fr_date() {
  const Now n = now();
  return columns(n.day, 2) + " " + std::string(french_months[static_cast<std::size_t>(n.month - 1)]) + " " +
         columns(n.year, 4);
}

}  // namespace

// For 1580915253 seconds the day number is 18297 and 54453 seconds remain, which gives 5 February
// 2020, 15:07:33.
void sys_gdattim(std::int32_t& imon, std::int32_t& id, std::int32_t& iy, std::int32_t& ih, std::int32_t& im,
                 std::int32_t& is) {
  const std::int64_t n = rt::unix_seconds_now();
  const std::int64_t days = n / 86400;
  constexpr std::int64_t max_day = std::numeric_limits<std::int32_t>::max();
  // A day number beyond the 32-bit range lies far past year 3000, which the
  // conversion refuses anyway.
  const auto juld70 = static_cast<std::int32_t>(days > max_day ? max_day : (days < -max_day ? -max_day : days));
  // The remainder is below 86400 seconds, so the product stays under 86400000 and fits 32 bits
  // without setting off the warning in ctimmil_.
  const auto milday = static_cast<std::int32_t>(1000 * (n - 86400 * days));
  // The outputs come back as year, month, day, unlike this routine's own order of month, day,
  // year.
  cdatj70_(juld70, iy, imon, id);
  std::int32_t ims = 0;
  ctimmil_(milday, ih, im, is, ims);
}

void gasdati_(std::string& dati26) {
  check_length(dati26, 26, "gasdati_: date inferieur a 26 caracteres");
  const Now n = now();
  // The three-letter month is cut from the full English name. The text takes 24 columns and the
  // rest of the argument is blank.
  put(dati26, four_digits(n.year) + ", " + month_name(n.month).substr(0, 3) + ". " + two_digits(n.day) + " - " +
                  two_digits(n.hour) + ":" + two_digits(n.minute) + " UT");
}

void gusdate_(std::string& date18) {
  check_length(date18, 18, "gusdate_: date inferieur a 18 caracteres");
  put(date18, us_date());
}

void gusdati_(std::string& dati29) {
  check_length(dati29, 29, "gusdati_: variable dati less than 29 charac.");
  put(dati29, us_date() + " - " + di_time());
}

void gditime_(std::string& time8) {
  check_length(time8, 8, "gditime_: character variable less than 8 carac.");
  put(time8, di_time());
}

void gdidate_(std::string& date10) {
  check_length(date10, 10, "gdidate_: date inferieur a 10 caracteres");
  const Now n = now();
  put(date10, four_digits(n.year) + "-" + two_digits(n.month) + "-" + two_digits(n.day));
}

void gfrdate_(std::string& date17) {
  check_length(date17, 17, "gfrdate_: date inferieur a 17 caracteres");
  put(date17, fr_date());
}

void gfrdati_(std::string& dati28) {
  check_length(dati28, 28, "gfrdati_: variable dati less than 28 charac.");
  put(dati28, fr_date() + " - " + di_time());
}

void gstdati_(std::string& dati25) {
  check_length(dati25, 25, "gstdati_: variable dati less than 25 charac.");
  const std::string date = us_date();
  const std::size_t nd = date.size();
  // Splices the time in before the year. With "February  5, 2020" (17 characters) the first 12
  // give "February  5,", then come " 15:07" and the last 6, ", 2020". The comma is used twice on
  // purpose, once after the day and once before the year.
  put(dati25, date.substr(0, nd - 5) + " " + di_time().substr(0, 5) + date.substr(nd - 6));
}

// Day 0 is 1 January 1970. jd holds the number of the last day of year iy and jdp that of the year
// before, so jd70 - jdp is the day of the year counted from 1. For 18297 the search stops at 2020
// with jdp = 18261, which makes it day 36. A negative number stops at 1970 and is refused by
// cdatdoy_.
void cdatj70_(std::int32_t jd70, std::int32_t& iyear, std::int32_t& imonth, std::int32_t& iday) {
  std::int32_t jd = -1;
  for (std::int32_t iy = 1970; iy <= 3000; ++iy) {
    const std::int32_t jdp = jd;
    std::int32_t leap = 0;
    cleayea_(iy, leap);
    jd += 365 + leap;
    if (jd >= jd70) {
      iyear = iy;
      cdatdoy_(jd70 - jdp, iy, imonth, iday);
      return;
    }
  }
  rt::print("*** Plenxlib/cdatj70: jd70= ", jd70);
  rt::print("*** Plenxlib/cdatj70: jul. day correspond to year GT 3000");
  uperror_("cdatj70: jul. day correspond to year GT 3000");
}

// Each unit is divided out and its share removed before the next: 54453000 leaves 453000 after 15
// hours, 33000 after 7 minutes, then 33 seconds and 0 milliseconds. Whole days are dropped with a
// warning, so exactly 86400000 becomes 00:00:00.
void ctimmil_(std::int32_t milday, std::int32_t& ih, std::int32_t& im, std::int32_t& is, std::int32_t& ims) {
  const std::int32_t nj = milday / 86400000;
  std::int32_t rest = milday - nj * 86400000;
  if (nj != 0) {
    rt::print("*** ctimmil: milday=", milday, " > 86 400 000");
    rt::print("            assumed:", rest);
    upwarni_("ctimmil_: milday > 86 400 000, modified...");
  }
  ih = rest / 3600000;
  rest -= ih * 3600000;
  im = rest / 60000;
  rest -= im * 60000;
  is = rest / 1000;
  ims = rest - is * 1000;
}

void cdatdoy_(std::int32_t idoy, std::int32_t iyear, std::int32_t& imonth, std::int32_t& iday) {
  std::int32_t leap = 0;
  cleayea_(iyear, leap);
  if (idoy > 365 && leap == 0) {
    rt::print("*** Plenxlib/cdatdoy: idoy= ", idoy);
    rt::print("*** Plenxlib/cdatdoy: iyear is not a leap year");
    rt::print("                      no more than 365 day");
    uperror_("cdatdoy: cdatdoy: iyear is not a leap year");
  }
  if (idoy <= 0) {
    rt::print("*** Plenxlib/cdatdoy: idoy= ", idoy);
    rt::print("*** Plenxlib/cdatdoy: day of the year must be GT 0");
    uperror_("cdatdoy: day of the year must be GT 0");
  }
  const auto& before = leap == 1 ? days_before_leap : days_before_common;
  // December is the preset answer, since no later month start exists for the loop to stop at.
  imonth = 12;
  for (std::size_t m = 1; m < 12; ++m) {
    // The first month m whose successor starts on or after idoy holds the day. Day 60 gives 29
    // February in a leap year (60 - 31) and 1 March in a common one (60 - 59).
    if (before[m] >= idoy) {
      imonth = static_cast<std::int32_t>(m);
      break;
    }
  }
  iday = idoy - before[static_cast<std::size_t>(imonth - 1)];
}

// Sets ileap to 1 or 0, so callers can add it straight to 365. The century rule makes 2000 a leap
// year but not 2100; years below 1900 stop the run.
void cleayea_(std::int32_t iyear, std::int32_t& ileap) {
  if (iyear < 1900) {
    rt::print("*** Plenxlib/cleayea_: iyear= ", iyear);
    rt::print("*** Plenxlib/cleayea_: iyear must be > 1900");
    uperror_("cleayea_: iyear must be > 1900");
  }
  ileap = (iyear % 4 == 0 && (iyear % 100 != 0 || iyear % 400 == 0)) ? 1 : 0;
}

void cdatsoy_(std::int32_t imonth, std::int32_t iday, std::int32_t iyear, std::int32_t ih, std::int32_t im,
              std::int32_t is, std::int32_t& isoy) {
  // A year divisible by 4 counts as leap here (2100 included).
  const float quarter = static_cast<float>(iyear) / 4.0f;
  const bool leap = quarter - static_cast<float>(static_cast<std::int32_t>(quarter)) <= 1.0e-35f;
  const auto& before = leap ? days_before_leap : days_before_common;
  // The month is clamped to 1..12, so the table index stays in range: 0 counts as January and 13
  // as December.
  const std::size_t m = static_cast<std::size_t>(imonth < 1 ? 1 : (imonth > 12 ? 12 : imonth)) - 1;
  // The day of the month is added without subtracting 1, so 1 January 00:00:00 gives 86400, not 0;
  // 5 February 15:07:33 gives 86400 * 36 + 54453 = 3164853. The sum is formed in 64 bits and
  // narrowed at the end.
  const std::int64_t total = std::int64_t{is} + 60 * std::int64_t{im} + 3600 * std::int64_t{ih} +
                             86400 * (std::int64_t{iday} + before[m]);
  isoy = static_cast<std::int32_t>(total);
}

// Counts days from 1 as cdatsoy_ does. 3164853 gives nbday 36 and a rest of 54453 seconds, that is
// 15:07:33; the first month start not below 36 is the 59 of March, so the month is 2 and the day
// 36 - 31 = 5.
void csoydat_(std::int32_t isoy, std::int32_t& imonth, std::int32_t& iday, std::int32_t& nbyear, std::int32_t& ih,
              std::int32_t& im, std::int32_t& is) {
  nbyear = isoy / 31536000;
  float rest = static_cast<float>(isoy - nbyear * 31536000);
  const auto nbday = static_cast<std::int32_t>(rest / 86400.0f);
  rest -= static_cast<float>(nbday) * 86400.0f;
  ih = static_cast<std::int32_t>(rest / 3600.0f);
  rest -= static_cast<float>(ih) * 3600.0f;
  im = static_cast<std::int32_t>(rest / 60.0f);
  rest -= static_cast<float>(im) * 60.0f;
  is = static_cast<std::int32_t>(rest);
  for (std::size_t i = 2; i <= 12; ++i) {
    if (days_before_common[i - 1] >= nbday) {
      imonth = static_cast<std::int32_t>(i) - 1;
      iday = nbday - days_before_common[i - 2];
      return;
    }
  }
  uperror_("csoydat_: parametres d'entree incorrects");
}

// Reads two characters each from positions 0, 3 and 6; the separators between them are not looked
// at. Blanks are skipped, so " 5" is 5, and a blank or absent field is 0.
void cchatim_(std::string_view ctime, std::int32_t& ih, std::int32_t& im, std::int32_t& is) {
  auto field = [&](std::size_t from) {
    std::int32_t v = 0;
    for (std::size_t k = from; k < from + 2 && k < ctime.size(); ++k) {
      const char c = ctime[k];
      if (c == ' ') continue;
      if (c < '0' || c > '9') rt::io_failure("I/O failure: bad integer in the time text \"" + std::string(ctime) + "\"");
      v = v * 10 + (c - '0');
    }
    return v;
  };
  ih = field(0);
  im = field(3);
  is = field(6);
}

void ctimcha_(std::int32_t ih, std::int32_t im, std::int32_t is, std::string& ctime) {
  if (ctime.size() < 8) rt::io_failure("I/O failure: time text shorter than 8 characters");
  std::string t = columns(ih, 2) + ":" + columns(im, 2) + ":" + columns(is, 2);
  // columns() always returns two characters, so the tens places stay at 0, 3 and 6 and an hour of
  // 5 becomes "05". A value too wide shows as "**".
  for (std::size_t k : {0u, 3u, 6u}) {
    if (t[k] == ' ') t[k] = '0';
  }
  put(ctime, t);
}

void cmoncar_(std::int32_t imonth, std::string& cmonth) {
  // Numbers outside 1..12 give January or December instead of indexing past the table.
  const std::int32_t m = imonth < 1 ? 1 : (imonth > 12 ? 12 : imonth);
  put(cmonth, rt::fit(english_months[static_cast<std::size_t>(m - 1)], 9));
}

}  // namespace plenx

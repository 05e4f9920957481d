// English and French names of months and days. The French names hold their
// accented letters as single ISO-8859-1 bytes (0xE9, 0xFB).
#include <array>
#include <cstdint>
#include <string_view>

#include "kavumlib/failure.hpp"
#include "kavumlib/kavumlib.hpp"
#include "runtime/fixed_text.hpp"

namespace kavum {
namespace {

// Looks up English and French month and day names and fits them into the caller's string. A month
// outside 1 to 12 is reported and refused, while a day number wraps around the week. The string's
// size on entry sets the width of the result, and the name's own length is returned beside it.
constexpr std::array<std::string_view, 12> en_months = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
// The last literal is split because a hex escape takes in every hex digit that follows: unsplit,
// the "ce" of "cembre" would join \xE9.
constexpr std::array<std::string_view, 12> fr_months = {
    "Janvier", "F\xE9vrier", "Mars",      "Avril",   "Mai",      "Juin",
    "Juillet", "Ao\xFBt",    "Septembre", "Octobre", "Novembre", "D\xE9" "cembre"};
// Day 4 is stored as "Thurday".
constexpr std::array<std::string_view, 7> en_days = {
    "Monday", "Tuesday", "Wednesday", "Thurday", "Friday", "Saturday", "Sunday"};
// Both day tables must start on Monday, the entry day_index gives as 0.
constexpr std::array<std::string_view, 7> fr_days = {
    "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};

// The caller must size text beforehand. The length is that of the full name, so it can exceed the
// string: with 3 characters of room, "September" still gives 9.
void give_name(std::string_view name, std::string& text, int32_t& length) {
  text = rt::fit(name, text.size());
  length = static_cast<int32_t>(name.size());
}

// Any integer names a day: 0, 7 and 14 are Sunday, -1 is Saturday.
int32_t day_index(int32_t iday) {
  // The remainder takes the sign of iday, hence the shift into 1 to 7: -8 gives -1, then 6, and
  // index 5.
  int32_t n = iday % 7;
  if (n <= 0) n += 7;
  return n - 1;
}

}  // namespace

void cp_en_month_name(int32_t imonth, std::string& cmonth, int32_t& nchar) {
  if (imonth < 1 || imonth > 12) {
    rt::print("*** Kavumlib/cp_en_month_name: month= ", imonth);
    fail_with("*** Kavumlib/cp_en_month_name: month must be >0 and <13");
  }
  // The index has no bounds check of its own, so the test above must stop month 0, which would
  // wrap to a huge value.
  give_name(en_months[static_cast<std::size_t>(imonth - 1)], cmonth, nchar);
}

void cp_fr_month_name(int32_t imonth, std::string& cmonth, int32_t& nchar) {
  if (imonth < 1 || imonth > 12) {
    rt::print("*** Kavumlib/cp_fr_month_name: month= ", imonth);
    fail_with("*** Kavumlib/cp_fr_month_name: month must be >0 and <13");
  }
  give_name(fr_months[static_cast<std::size_t>(imonth - 1)], cmonth, nchar);
}

void cp_en_day_name(int32_t iday, std::string& cday, int32_t& nbcha) {
  give_name(en_days[static_cast<std::size_t>(day_index(iday))], cday, nbcha);
}

void cp_fr_day_name(int32_t iday, std::string& cday, int32_t& nbcha) {
  give_name(fr_days[static_cast<std::size_t>(day_index(iday))], cday, nbcha);
}

void cusmonn(int32_t imonth, std::string& cmonth, int32_t& nchar) { cp_en_month_name(imonth, cmonth, nchar); }
void cfrmonn(int32_t imonth, std::string& cmonth, int32_t& nchar) { cp_fr_month_name(imonth, cmonth, nchar); }
void cusdayn(int32_t iday, std::string& cday, int32_t& nbcha) { cp_en_day_name(iday, cday, nbcha); }
void cfrdayn(int32_t iday, std::string& cday, int32_t& nbcha) { cp_fr_day_name(iday, cday, nbcha); }

}  // namespace kavum

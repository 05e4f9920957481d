// Console questions: a time of day, a date, a frame name and a position.
// Each asks again, without limit, until its answer is acceptable.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kavumlib/kavumlib.hpp"
#include "runtime/console.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"

namespace kavum {
namespace {

// Asks for values on the console, echoes what was read, and checks it before returning it through
// the caller's references. Times, dates and frame names go through a loop of prompt, read, echo
// and test; a position first asks for its form, then reads three numbers and shows them in the
// other form too. Whichever form is typed, the caller receives Cartesian x, y, z. Angles are in
// degrees on the console and in radians in the conversion routines, and this factor links the two.
constexpr float deg_to_rad = 0.017453292f;

void refuse(std::string_view why, std::string_view again) {
  rt::print(why);
  rt::print(again);
}

// Reads one word into a field of `len` characters, echoes it and returns it.
std::string ask_word(std::string_view prompt, std::size_t len, std::string_view what) {
  rt::put(prompt);
  std::string word;
  rt::ask(what, rt::TextField{word, len});
  // Brought to the field length before the echo, so the user sees the same text the callers
  // compare.
  word = rt::fit(word, len);
  rt::put(word);
  return word;
}

// Reports why a date is refused; true when it is accepted.
bool date_accepted(int32_t iyear, int32_t imonth, int32_t iday) {
  // Year and month must be tested before cp_nbday_in_month is called, because that routine treats
  // a bad one as a failure, while here the question should just be asked again. The day limit
  // follows the year: February 29 passes for 2000 but not for 1900.
  if (iyear <= 1899) {
    refuse("*** Kavumlib/r_date: iyear must be greater than 1900", "                     again ...");
    return false;
  }
  if (imonth < 1 || imonth > 12) {
    refuse("*** Kavumlib/r_date: imonth must be between 1 or 12 ", "                     again...");
    return false;
  }
  int32_t nbday = 0;
  cp_nbday_in_month(iyear, imonth, nbday);
  if (iday > nbday) {
    rt::print("*** Kavumlib/r_date: this month has only", nbday, "days");
    rt::print("                     again...");
    return false;
  }
  return true;
}

// Reports why a time is refused; true when it is accepted.
bool time_accepted(int32_t ih, int32_t im, int32_t is) {
  // Tests run from hour to second and stop at the first bad value, so one refusal is printed per
  // attempt. The largest time accepted is 23,59,59.
  if (ih < 0 || ih > 23) {
    refuse("hour between 0 and 23 please", "again...");
    return false;
  }
  if (im < 0 || im > 59) {
    refuse("minute between 0 and 59 please", "again...");
    return false;
  }
  if (is < 0 || is > 59) {
    refuse("second between 0 and 59 please", "again...");
    return false;
  }
  return true;
}

void read_spherical(float& x, float& y, float& z) {
  rt::put("R,tet, phi (RE,deg.) ?");
  float r = 0, tet = 0, phi = 0;
  rt::ask("R,tet,phi", r, tet, phi);
  rt::put(rt::fmt::edit_es(r, 14, 6) + " " + rt::fmt::edit_f(tet, 8, 3) + rt::fmt::edit_f(phi, 8, 3));
  // tet is measured from the z axis and phi from x towards y: 2, 90, 0 gives x = 2 with y and z
  // near 0.
  t_sph_to_car(r, tet * deg_to_rad, phi * deg_to_rad, x, y, z);
  rt::put(" then x,y,z = " + rt::fmt::edit_es(x, 11, 3) + rt::fmt::edit_es(y, 11, 3) +
          rt::fmt::edit_es(z, 11, 3) + "(RE)");
}

void read_cartesian(float& x, float& y, float& z) {
  rt::print("x,y,z ? (RE) ");
  rt::ask("x,y,z", x, y, z);
  rt::print(x, y, z);
  float r = 0, tet = 0, phi = 0;
  // The spherical form is for display; x, y, z stay as typed. phi comes from atan2, so it can be
  // negative: 0,-1,0 shows tet 90 and phi -90.
  t_car_to_sph(x, y, z, r, tet, phi);
  rt::put(" then R,tet,phi= " + rt::fmt::edit_e(r, 11, 3) + rt::fmt::edit_f(tet / deg_to_rad, 8, 3) +
          rt::fmt::edit_f(phi / deg_to_rad, 8, 3) + " (RE,deg.)");
}

}  // namespace

void r_time(int32_t& ih, int32_t& im, int32_t& is) {
  do {
    rt::put(" hour, minute, second ? (ex: 10,45,50)");
    rt::ask("hour, minute, second", ih, im, is);
    // Echoed before the test, so a refused answer is shown as well. The values are read straight
    // into the caller's variables, and each new attempt overwrites them.
    rt::put(" " + rt::fmt::edit_i(ih, 2) + " " + rt::fmt::edit_i(im, 2) + " " + rt::fmt::edit_i(is, 2));
  } while (!time_accepted(ih, im, is));
}

void r_date(int32_t& iyear, int32_t& imonth, int32_t& iday) {
  do {
    rt::put(" iyear,imonth,iday ? (ex: 1990,10,17)");
    rt::ask("iyear,imonth,iday", iyear, imonth, iday);
    rt::put(" " + rt::fmt::edit_i(iyear, 4) + " " + rt::fmt::edit_i(imonth, 2) + " " +
            rt::fmt::edit_i(iday, 2));
  } while (!date_accepted(iyear, imonth, iday));
}

void r_coordinate_system(std::string& csys) {
  // The prompt and the refusal text below repeat these codes, so a change to the list has to be
  // made in all three places.
  static constexpr std::array<std::string_view, 7> codes = {"gei", "geo", "mag", "sma",
                                                            "gsm", "gse", "gsq"};
  while (true) {
    csys = ask_word("repere ? (gei, geo, mag, sma, gsm, gse, gsq)", 3, "coordinate system");
    for (std::string_view code : codes) {
      // The match is exact, so on return csys equals one of the codes.
      if (csys == code) return;
    }
    refuse("Only gei, geo, mag, sma, gsm, gse or gsq please...", "again...");
  }
}

void r_coordinate_values(float& x, float& y, float& z, std::string& cs) {
  while (true) {
    cs = ask_word("input coordinates: cartesian (c) or spherical (s)", 1, "coordinate form");
    if (cs == "c" || cs == "s") break;
    refuse("only c or s", "again...");
  }
  // The loop above ends on c or s alone, so the else branch means Cartesian. cs goes back to the
  // caller as the form typed, not the form of x, y, z.
  if (cs == "s") {
    read_spherical(x, y, z);
  } else {
    read_cartesian(x, y, z);
  }
}

// Short names for the same dialogues, with the arguments passed on unchanged.
void retime(int32_t& ih, int32_t& im, int32_t& is) { r_time(ih, im, is); }
void redate(int32_t& iyear, int32_t& imonth, int32_t& iday) { r_date(iyear, imonth, iday); }
void recsys(std::string& csys) { r_coordinate_system(csys); }
void recoor(float& x, float& y, float& z, std::string& cs) { r_coordinate_values(x, y, z, cs); }

}  // namespace kavum

// Arithmetic on ISO date texts: adding seconds, differences, the current date.
#include <cstdint>
#include <string>

#include "runtime/clock.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "time/fields.hpp"
#include "time/timelib.hpp"

namespace timelib {
namespace {

using namespace detail;

// Date of a day number counted in 64 bits. A number outside the 32-bit range
// lies before 1950 or after 3000 and is refused by cdatjd50 as such.
void date_of_day(std::int64_t day, int32_t& iyear, int32_t& imon, int32_t& iday) {
  if (day > INT32_MAX) day = INT32_MAX;
  if (day < INT32_MIN) day = INT32_MIN;
  cdatjd50(static_cast<int32_t>(day), iyear, imon, iday);
}

// Rounds a time to the millisecond, carrying into the following parts and day.
void round_to_millisecond(std::int64_t& day, int32_t& ih, int32_t& im, int32_t& is, int32_t& ims, int32_t& imc) {
  if (imc >= 500) {
    ++ims;
    if (ims >= 1000) {
      ims -= 1000;
      ++is;
      if (is >= 60) {
        is -= 60;
        ++im;
        if (im >= 60) {
          im -= 60;
          ++ih;
          if (ih >= 24) {
            ih -= 24;
            ++day;
          }
        }
      }
    }
  }
  imc = -1;
}

}  // namespace

void addsec_datiso(std::string_view datiso1, float sec, std::string& datiso2) {
  int32_t iyear = 0, imon = 0, iday = 0, ih = 0, im = 0, is = 0, ims = 0, imc = 0;
  decode_datiso(datiso1, iyear, imon, iday, ih, im, is, ims, imc);
  int32_t jd50 = 0;
  cojd50(iyear, imon, iday, jd50);
  float sec1 = 0.0f;
  codecsec(0, ih, im, is, ims, imc, sec1);
  float sec2 = sec1 + sec;
  int32_t n = 0;
  codecsecinv(sec2, n, ih, im, is, ims, imc);
  date_of_day(static_cast<std::int64_t>(jd50) + n, iyear, imon, iday);
  encode_datiso(iyear, imon, iday, ih, im, is, ims, imc, datiso2);
}

void addsecdbl_datiso(std::string_view datiso1, double secdbl, std::string& datiso2) {
  int32_t iyear = 0, imon = 0, iday = 0, ih = 0, im = 0, is = 0, ims = 0, imc = 0;
  decode_datiso(datiso1, iyear, imon, iday, ih, im, is, ims, imc);
  const bool millisecond_form = first_pos(datiso1, 'Z') == datiso_ms_length;
  int32_t jd50 = 0;
  cojd50(iyear, imon, iday, jd50);
  double sec1 = 0.0;
  codecsecdbl(0, ih, im, is, ims, imc, sec1);
  double sec2 = sec1 + secdbl;
  int32_t n = 0;
  codecsecdblinv(sec2, n, ih, im, is, ims, imc);
  std::int64_t day = static_cast<std::int64_t>(jd50) + n;
  if (millisecond_form) round_to_millisecond(day, ih, im, is, ims, imc);
  date_of_day(day, iyear, imon, iday);
  encode_datiso(iyear, imon, iday, ih, im, is, ims, imc, datiso2);
}

void diff_datiso(std::string_view date1, std::string_view date2, double& secdif) {
  int32_t y1 = 0, mo1 = 0, d1 = 0, h1 = 0, mi1 = 0, s1 = 0, ms1 = 0, mc1 = 0;
  int32_t y2 = 0, mo2 = 0, d2 = 0, h2 = 0, mi2 = 0, s2 = 0, ms2 = 0, mc2 = 0;
  decode_datiso(date1, y1, mo1, d1, h1, mi1, s1, ms1, mc1);
  decode_datiso(date2, y2, mo2, d2, h2, mi2, s2, ms2, mc2);
  int32_t jd1 = 0, jd2 = 0;
  cojd50(y1, mo1, d1, jd1);
  cojd50(y2, mo2, d2, jd2);
  double sec1 = 0.0, sec2 = 0.0;
  codecsecdbl(0, h1, mi1, s1, ms1, mc1, sec1);
  codecsecdbl(0, h2, mi2, s2, ms2, mc2, sec2);
  // The day difference in seconds is formed in 64 bits: 32 bits would wrap
  // for dates more than 24855 days apart.
  const std::int64_t day_seconds = (static_cast<std::int64_t>(jd2) - jd1) * 86400;
  secdif = static_cast<double>(day_seconds) + sec2 - sec1;
}

void gdatiso(std::string& datiso) {
  if (datiso.size() < datiso_ms_length) {
    rt::print("*** error in gdatiso");
    rt::print("*** ABORTED !");
    rt::print("gdatiso *** ABORTED ! DATISO < 24 CHARACTERS     ***");
    rt::stop_error(stop_gdatiso);
  }
  rt::fit_into(datiso, rt::iso_utc_text(rt::utc_time_now()), datiso.size());
}

}  // namespace timelib

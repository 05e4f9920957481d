// Day of the week, week numbers, and conversions between a time of day and
// decimal hours or milliseconds.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "kavumlib/failure.hpp"
#include "kavumlib/kavumlib.hpp"

namespace kavum {
namespace {

constexpr int32_t ms_per_day = 86400000;

bool fits_int32(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

void cv_date_to_dotw(int32_t iyear, int32_t imonth, int32_t iday, int32_t& idow) {
  int32_t jd = 0;
  int32_t jd_monday = 0;
  cv_date_to_jul2000(iyear, imonth, iday, jd);
  cv_date_to_jul2000(2001, 1, 1, jd_monday);  // a Monday
  const int64_t d = int64_t{jd} - jd_monday;
  idow = static_cast<int32_t>(d % 7) + 1;
  if (idow <= 0) idow += 7;
}

void cv_date_to_weekn(int32_t iyear, int32_t imonth, int32_t iday, int32_t& iweek) {
  // Offset by the weekday of January 1, so that week 1 holds the first Thursday.
  static constexpr std::array<int32_t, 7> offset = {8, 7, 6, 5, 11, 10, 9};
  int32_t w1 = 0;
  cv_date_to_dotw(iyear, 1, 1, w1);
  int32_t idoy = 0;
  int32_t w = 0;
  cv_date_to_doty(iyear, imonth, iday, idoy);
  cv_date_to_dotw(iyear, imonth, iday, w);
  const int64_t monday = int64_t{idoy} - w + 1;  // day of the year of the week's Monday
  iweek = static_cast<int32_t>((monday - offset[static_cast<std::size_t>(w1 - 1)]) / 7 + 2);
}

void cv_weekn_to_date(int32_t iweek, int32_t& iyear, int32_t& imonth, int32_t& iday) {
  for (int32_t d = 1; d <= 7; ++d) {
    int32_t idow = 0;
    cv_date_to_dotw(iyear, 1, d, idow);
    if (idow != 1) continue;
    int32_t k = 0;
    cv_date_to_weekn(iyear, 1, d, k);
    const int64_t n = (int64_t{iweek} - k) * 7 + d;  // day of the year of the Monday
    if (!fits_int32(n - 1) || !fits_int32(n + 31)) {
      fail_with("*** Kavumlib/cv_weekn_to_date: iweek out of range");
    }
    if (n > 0) {
      cv_doty_to_date(static_cast<int32_t>(n), iyear, imonth, iday);
    } else {
      iyear = iyear - 1;
      imonth = 12;
      iday = static_cast<int32_t>(n + 31);
    }
    return;
  }
  fail_with("*** Kavumlib/cv_weekn_to_date: error in idow computation");
}

void cv_hms_to_dech(int32_t ih, int32_t im, int32_t is, float& houday) {
  houday = static_cast<float>(is) / 3600.0f +
           (static_cast<float>(ih) + static_cast<float>(im) / 60.0f);
}

void cv_dech_to_hms(float houday, int32_t& ih, int32_t& im, int32_t& is) {
  float h = std::fabs(houday);
  h = h - 24.0f * std::trunc(h / 24.0f);
  // For very large hours the subtraction above is not exact: reduce exactly.
  if (!(h >= 0.0f && h < 24.0f)) h = std::isfinite(houday) ? std::fmod(std::fabs(houday), 24.0f) : 0.0f;
  ih = static_cast<int32_t>(h);
  im = static_cast<int32_t>(60.0f * (h - static_cast<float>(ih)));
  is = static_cast<int32_t>(
      3600.0f * (h - static_cast<float>(ih) - static_cast<float>(im) / 60.0f) + 0.001f);
  if (is == 60) {
    is = 0;
    im = im + 1;
  }
  // The carry can make the minute 60 just below a whole hour, and the hour
  // 24 just below midnight: keep a valid time of day.
  if (im == 60) {
    im = 0;
    ih = ih + 1;
  }
  if (ih == 24) ih = 0;
}

void cv_dhms_to_msotd(int32_t ih, int32_t im, int32_t is, int32_t ims, int32_t& milday) {
  const int64_t ms = int64_t{ih} * 3600000 + int64_t{im} * 60000 + int64_t{is} * 1000 + ims;
  if (!fits_int32(ms)) fail_with("*** Kavumlib/cv_dhms_to_msotd: milday out of range");
  milday = static_cast<int32_t>(ms);
}

void cv_msotd_to_hmsms(int32_t milday, int32_t& ih, int32_t& im, int32_t& is, int32_t& ims) {
  const int32_t n = milday / ms_per_day;
  const int32_t r = milday - n * ms_per_day;
  int32_t v = milday;
  if (n != 0) {
    rt::print("*** Kavumlib/cv_msotd_to_hmsms: milday=", milday, "is > 86400000");
    rt::print("                      assumed:", r);
    v = r;
  }
  ih = v / 3600000;
  im = (v - ih * 3600000) / 60000;
  is = (v - ih * 3600000 - im * 60000) / 1000;
  ims = v - ih * 3600000 - im * 60000 - is * 1000;
}

void cdoweek(int32_t iyear, int32_t imonth, int32_t iday, int32_t& idow) { cv_date_to_dotw(iyear, imonth, iday, idow); }
void cweedoy(int32_t iyear, int32_t imonth, int32_t iday, int32_t& iweek) { cv_date_to_weekn(iyear, imonth, iday, iweek); }
void cdatwee(int32_t iweek, int32_t& iyear, int32_t& imonth, int32_t& iday) { cv_weekn_to_date(iweek, iyear, imonth, iday); }
void chouday(int32_t ih, int32_t im, int32_t is, float& houday) { cv_hms_to_dech(ih, im, is, houday); }
void ctimhou(float houday, int32_t& ih, int32_t& im, int32_t& is) { cv_dech_to_hms(houday, ih, im, is); }
void cmilday(int32_t ih, int32_t im, int32_t is, int32_t ims, int32_t& milday) { cv_dhms_to_msotd(ih, im, is, ims, milday); }
void ctimmil(int32_t milday, int32_t& ih, int32_t& im, int32_t& is, int32_t& ims) { cv_msotd_to_hmsms(milday, ih, im, is, ims); }

}  // namespace kavum

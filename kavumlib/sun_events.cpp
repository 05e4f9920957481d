// Sun events found by sampling the Sun's direction: meridian transit,
// sunrise and sunset at a place, with a per-minute table of the Sun's
// elevation and azimuth; solstices and equinoxes of a year.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "kavumlib/kavumlib.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"

namespace kavum {

SunVdh sunvdh;

namespace {

constexpr float deg = 57.295776f;  // degrees per radian
constexpr int32_t ms_per_day = 86400000;
constexpr float not_computed = 999.0f;

struct Date {
  int32_t y, m, d;
};

Date shifted(const Date& date, int32_t days) {
  int32_t jd = 0;
  cv_date_to_jul2000(date.y, date.m, date.d, jd);
  Date out{};
  cv_jul2000_to_date(jd + days, out.y, out.m, out.d);
  return out;
}

// Refraction in degrees at apparent elevation h (degrees). Where the formula
// has no finite value (h = -4.4 and the poles of the tangent close to it) no
// correction is made.
float refraction(float h) {
  if (h + 4.4f == 0.0f) return 0.0f;
  const float b = (1.0f / std::tan((h + 7.31f / (h + 4.4f)) / deg)) / 60.0f;
  return std::isfinite(b) ? b : 0.0f;
}

// The Sun seen from the place: vertical, eastward and northward components
// of its direction, its zenith angle and its angle from east towards north.
struct SunSeen {
  float sv, sd, sh;
  float r, tetnc, phi, tet;
};

// Sets the epoch at `seconds` after 00:00:00 of `date` and looks at the Sun
// (geometric, no refraction).
SunSeen look(const Date& date, int32_t seconds, float rlat, float rlon) {
  cp_time_param(date.y, date.m, date.d, seconds / 3600, seconds % 3600 / 60, seconds % 60);
  float gx, gy, gz, px, py, pz;
  g_gei_geo_sun_dir(gx, gy, gz, px, py, pz);
  SunSeen s{};
  t_geo_to_vdh(px, py, pz, rlat, rlon, s.sv, s.sd, s.sh);
  t_car_to_sph(s.sd, s.sh, s.sv, s.r, s.tetnc, s.phi);
  s.tet = s.tetnc;
  return s;
}

// The Sun raised by the refraction allowance of icor, for the horizon and
// meridian tests.
void raise_sun(SunSeen& s, int32_t icor) {
  if (icor <= 0) return;
  const float cor = icor == 1 ? 0.61f : 0.8333333f;
  s.tet = s.tetnc - cor / deg;
  t_sph_to_car(s.r, s.tet, s.phi, s.sd, s.sh, s.sv);
}

// For the per-minute table only: with icor = 3 the elevation refracted by B.
void refract_for_table(SunSeen& s, int32_t icor) {
  if (icor != 3) return;
  const float h = 90.0f - s.tet * deg;
  s.tet = s.tetnc - refraction(h) / deg;
}

std::string two_digits(int32_t v) { return rt::fmt::edit_i(v, 2, 2); }

std::string clock_text(int32_t millsec) {
  int32_t ih, im, is, ims;
  cv_msotd_to_hmsms(millsec, ih, im, is, ims);
  return two_digits(ih) + ":" + two_digits(im) + ":" + two_digits(is);
}

void check_text_length(const std::string& text, const char* name) {
  if (text.size() >= 8) return;
  rt::print(std::string("*** Kavumlib/cp_sunrise_sunset: ") + name + " must be char*8");
  rt::print("    len=", static_cast<int32_t>(text.size()));
  rt::stop_error(std::string("cp_sunrise_sunset: ") + name + " must be char*8 variable");
}

// What the day scan finds. Times are milliseconds after 00:00:00 of the day
// `*_day` days from the requested one (0 for every time found inside the
// scan window).
struct DayScan {
  int32_t milris = -1, milset = -1, milmin = -1;
  int32_t ris_day = 0, set_day = 0;
  int32_t imer = 0;
  std::array<int32_t, 2> mimer{-1, -1};
  std::array<float, 2> vemer{-2.0f, -2.0f};
  bool seen_up = false, seen_down = false;  // the raised Sun above / below the horizon
  float sv_first = 0.0f, sv_last = 0.0f;    // the raised Sun at both ends of the window
};

void record_meridian(DayScan& scan, int32_t millsec, float sv) {
  scan.imer = scan.imer + 1;
  if (scan.imer > 2) {
    rt::print("**Kavumlib more than 2 meridian crossing!");
    rt::print("           last is taken into account");
  }
  // Two crossings are kept. A later one takes the place of the lower of the
  // two, so that the highest crossing (the transit) is never lost.
  std::size_t k = scan.imer >= 2 ? 1 : 0;
  if (scan.imer > 2 && scan.vemer[0] <= scan.vemer[1]) k = 0;
  scan.mimer[k] = millsec;
  scan.vemer[k] = sv;
}

enum class Horizon { none, rise, set };

// Horizon test of a sample (vertical component sv) against the sample ten
// seconds before (svp); a sample on the horizon has its sv set to 0.
Horizon horizon_event(float& sv, float svp) {
  constexpr float epsi = 1e-6f;
  if (std::fabs(sv) < epsi) {
    sv = 0.0f;
    return svp < 0.0f ? Horizon::rise : Horizon::set;
  }
  if (std::fabs(svp) < epsi || sv * svp < 0.0f) return sv > 0.0f ? Horizon::rise : Horizon::set;
  return Horizon::none;
}

void note_height(DayScan& scan, float sv) {
  if (sv > 0.0f) scan.seen_up = true;
  if (sv < 0.0f) scan.seen_down = true;
}

DayScan scan_day(const Date& date, float rlat, float rlon, int32_t icor) {
  DayScan scan;
  const float svmin = -std::sin(1.0f / deg);  // an elevation of -1 degree
  SunSeen prev = look(shifted(date, -1), 86370, rlat, rlon);
  // The meridian test follows the geometric Sun: raising the Sun by lowering
  // its zenith angle would carry a Sun passing close to the zenith over the
  // top and add crossings.
  float sdp = prev.sd;
  raise_sun(prev, icor);
  float svp = prev.sv;
  scan.sv_first = svp;
  note_height(scan, svp);
  const Date next = shifted(date, 1);
  for (int32_t imin = 0; imin <= 1440; ++imin) {
    const int32_t last_second = imin == 1440 ? 30 : 50;
    for (int32_t s = 0; s <= last_second; s += 10) {
      const Date& day = imin == 1440 ? next : date;
      const int32_t seconds = imin == 1440 ? s : imin * 60 + s;
      const int32_t millsec = seconds * 1000;
      SunSeen sun = look(day, seconds, rlat, rlon);
      const float sv_geometric = sun.sv, sd_geometric = sun.sd;
      raise_sun(sun, icor);
      refract_for_table(sun, icor);
      if (s == 0) {
        const auto k = static_cast<std::size_t>(imin);
        sunvdh.suntim[k] = static_cast<float>(imin);
        sunvdh.sunele[k] = 90.0f - sun.tet * deg;
        sunvdh.sunazi[k] = 90.0f - sun.phi * deg;
      }
      if (sun.sv > svmin && sd_geometric * sdp < 0.0f) record_meridian(scan, millsec, sv_geometric);
      if (sun.sv >= 0.0f && svp >= 0.0f && sun.sv < svp) scan.milmin = millsec;
      const Horizon event = horizon_event(sun.sv, svp);
      if (event == Horizon::rise) scan.milris = millsec;
      if (event == Horizon::set) scan.milset = millsec;
      note_height(scan, sun.sv);
      sdp = sd_geometric;
      svp = sun.sv;
    }
  }
  scan.sv_last = svp;
  return scan;
}

// Records an event found outside the window, when none of its kind is known.
void take_missing(DayScan& scan, Horizon event, int32_t millsec, int32_t day) {
  if (event == Horizon::rise && scan.milris < 0) {
    scan.milris = millsec;
    scan.ris_day = day;
  }
  if (event == Horizon::set && scan.milset < 0) {
    scan.milset = millsec;
    scan.set_day = day;
  }
}

// On a day when the Sun both rises above and sinks below the horizon, an
// event missing from the window lies just beyond one of its ends: the ten-
// second samples go on outwards on both sides, and the nearest one is kept.
void look_beyond_window(const Date& date, float rlat, float rlon, int32_t icor, DayScan& scan) {
  constexpr int32_t window_end = 30;       // 00:00:30 of the next day
  constexpr int32_t window_start = 86370;  // 23:59:30 of the day before
  constexpr int32_t max_steps = 12 * 360;  // twelve hours on each side
  const Date after = shifted(date, 1), before = shifted(date, -1);
  float sv_after = scan.sv_last, sv_before = scan.sv_first;
  for (int32_t k = 1; k <= max_steps && (scan.milris < 0 || scan.milset < 0); ++k) {
    const int32_t ahead = window_end + 10 * k;
    SunSeen a = look(after, ahead, rlat, rlon);
    raise_sun(a, icor);
    take_missing(scan, horizon_event(a.sv, sv_after), ahead * 1000, 1);
    sv_after = a.sv;
    if (scan.milris >= 0 && scan.milset >= 0) break;
    // Going back, the sample one step earlier is the one before; an event
    // belongs to the later sample of the pair.
    const int32_t back = window_start - 10 * k;
    SunSeen b = look(before, back, rlat, rlon);
    raise_sun(b, icor);
    float later = sv_before;
    take_missing(scan, horizon_event(later, b.sv), (back + 10) * 1000, -1);
    sv_before = b.sv;
  }
}

// Elevation and azimuth (degrees) of the geometric Sun at a time of a day.
void sun_angles_at(const Date& date, int32_t millsec, float rlat, float rlon, float& ele,
                   float& azi, bool refracted) {
  SunSeen s = look(date, millsec / 1000, rlat, rlon);
  if (refracted) s.tet = s.tet - refraction(90.0f - s.tet * deg) / deg;
  ele = 90.0f - s.tet * deg;
  azi = 90.0f - s.phi * deg;
}

std::string day_length_text(int32_t milris, int32_t milset) {
  int32_t idiff = milset - milris;
  if (idiff < 0) idiff += ms_per_day;
  int32_t ih, im, is, ims;
  cv_msotd_to_hmsms(idiff, ih, im, is, ims);
  return rt::fmt::edit_i(ih, 2) + ":" + two_digits(im) + ":" + two_digits(is);
}

}  // namespace

void cp_sunrise_sunset(int32_t iyear, int32_t imon, int32_t iday, float rlat, float rlon,
                       std::string& tmer, std::string& tris, std::string& tset,
                       std::string& durd, float& elemer, float& azimer, float& eleris,
                       float& aziris, float& eleset, float& aziset, int32_t icor) {
  check_text_length(tmer, "tmer");
  check_text_length(tris, "tris");
  check_text_length(tset, "tset");
  check_text_length(durd, "durd");
  const Date date{iyear, imon, iday};
  DayScan scan = scan_day(date, rlat, rlon, icor);

  tmer = rt::fit("night", tmer.size());
  tris = rt::fit("no SR", tris.size());
  tset = rt::fit("no SS", tset.size());
  durd = rt::fit("00:00:00", durd.size());
  elemer = azimer = eleris = aziris = eleset = aziset = not_computed;

  int32_t milmer = -1;
  if (scan.imer > 0) milmer = scan.vemer[0] > scan.vemer[1] ? scan.mimer[0] : scan.mimer[1];
  if (milmer >= 0) {
    tmer = rt::fit(clock_text(milmer), tmer.size());
    sun_angles_at(date, milmer, rlat, rlon, elemer, azimer, icor == 3);
  }
  if ((scan.milris < 0 || scan.milset < 0) && scan.seen_up && scan.seen_down) {
    look_beyond_window(date, rlat, rlon, icor, scan);
  }
  // Polar day: the Sun never went below the horizon; otherwise, without a
  // sunrise and a sunset, a polar night.
  if (scan.milris < 0 || scan.milset < 0) {
    if (!scan.seen_down) durd = rt::fit("24:00:00", durd.size());
  } else {
    durd = rt::fit(day_length_text(scan.milris, scan.milset), durd.size());
  }
  if (rt::same_text(durd, "24:00:00") && scan.milmin >= 0) {
    scan.milris = scan.milmin;
    scan.milset = scan.milmin;
  }
  if (scan.milris >= 0) {
    tris = rt::fit(clock_text(scan.milris), tris.size());
    sun_angles_at(shifted(date, scan.ris_day), scan.milris, rlat, rlon, eleris, aziris, false);
  }
  if (scan.milset >= 0) {
    tset = rt::fit(clock_text(scan.milset), tset.size());
    sun_angles_at(shifted(date, scan.set_day), scan.milset, rlat, rlon, eleset, aziset, false);
  }
}

void csunset(int32_t iyear, int32_t imon, int32_t iday, float rlat, float rlon, std::string& tmer, std::string& tris, std::string& tset, std::string& durd, float& elemer, float& azimer, float& eleris, float& aziris, float& eleset, float& aziset, int32_t icor) { cp_sunrise_sunset(iyear, imon, iday, rlat, rlon, tmer, tris, tset, durd, elemer, azimer, eleris, aziris, eleset, aziset, icor); }

namespace {

// Sine of the Sun's declination (Z of its GEO direction) at a sample.
float sun_height(int32_t iyear, int32_t imonth, int32_t iday, int32_t ih, int32_t im) {
  cp_time_param(iyear, imonth, iday, ih, im, 0);
  float gx, gy, gz, px, py, pz;
  g_gei_geo_sun_dir(gx, gy, gz, px, py, pz);
  return pz;
}

// Scans a month every ten minutes; `better` tells whether a sample beats the
// best so far (and updates it).
template <class Better>
void scan_month(int32_t iyear, int32_t imonth, int32_t& id, std::string& ct, Better better) {
  int32_t nbday = 0;
  cp_nbday_in_month(iyear, imonth, nbday);
  for (int32_t iday = 1; iday <= nbday; ++iday) {
    for (int32_t ih = 0; ih <= 23; ++ih) {
      for (int32_t im = 0; im <= 50; im += 10) {
        if (better(sun_height(iyear, imonth, iday, ih, im))) {
          id = iday;
          ct = two_digits(ih) + ":" + two_digits(im);
        }
      }
    }
  }
}

}  // namespace

void cp_seasons(int32_t iyear, int32_t& id_sso, int32_t& id_wso, int32_t& id_seq,
                int32_t& id_feq, std::string& ct_sso, std::string& ct_wso, std::string& ct_seq,
                std::string& ct_feq) {
  id_sso = id_wso = id_seq = id_feq = 0;
  ct_sso = ct_wso = ct_seq = ct_feq = "?    ";
  // Equinoxes: the sample with the smallest positive declination.
  float tetmax = 0.0f;
  const auto closest_north = [&tetmax](float szgeo) {
    const float teta = std::acos(szgeo) * 180.0f / 3.14159f;
    if (!(teta > tetmax && szgeo > 0.0f)) return false;
    tetmax = teta;
    return true;
  };
  scan_month(iyear, 3, id_seq, ct_seq, closest_north);
  tetmax = 0.0f;
  scan_month(iyear, 9, id_feq, ct_feq, closest_north);
  float zmax = 0.0f;
  scan_month(iyear, 6, id_sso, ct_sso, [&zmax](float szgeo) {
    if (!(szgeo > zmax)) return false;
    zmax = szgeo;
    return true;
  });
  float zmin = 1.0f;
  scan_month(iyear, 12, id_wso, ct_wso, [&zmin](float szgeo) {
    if (!(szgeo < zmin)) return false;
    zmin = szgeo;
    return true;
  });
}

}  // namespace kavum

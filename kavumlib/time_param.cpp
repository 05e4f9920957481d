// Setting the current epoch: the time-parameter state for a date and a
// whole-second time of day in universal time, its variants from day
// numbers, the getters and the library's version.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "kavumlib/failure.hpp"
#include "kavumlib/kavumlib.hpp"
#include "kavumlib/time_state.hpp"

namespace kavum {

// Holds zeros until an epoch is set; the getters below copy from it without checking that one has
// been.
TimeParams timp;

namespace {

// A direction u of GEI expressed in GEO at sidereal angle (cgst, sgst).
V3 gei_to_geo(const V3& u, float cgst, float sgst) {
  // Rotates about Z, so the third component is unchanged. At a sidereal angle of 90 degrees (cgst
  // 0, sgst 1), GEI (1, 0, 0) becomes GEO (0, -1, 0).
  return {cgst * u[0] + sgst * u[1], cgst * u[1] - sgst * u[0], u[2]};
}

// cos from sin for an angle within +-90 degrees (never the root of a
// negative number when rounding pushes |s| a hair above 1).
float cos_from_sin(float s) { return std::sqrt(std::max(0.0f, 1.0f - s * s)); }

// The sum is 1 only while the ecliptic pole is a unit vector perpendicular to the Sun direction,
// so this also tests the inputs of the angle.
void check_error3(const TimeParams& p) {
  const float sum = p.sdze * p.sdze + p.cdze * p.cdze;
  if (std::fabs(sum - 1.0f) > 1e-5f) {
    rt::print("sdze,cdze=", p.sdze, p.cdze, sum);
    rt::stop_error("*** Kavumlib error 3");
  }
}

void check_error4(const TimeParams& p) {
  if (std::fabs(p.sphi * p.sphi + p.cphi * p.cphi - 1.0f) > 1e-5f) {
    rt::print("sphi,cphi=", p.sphi, p.cphi);
    rt::stop_error("*** Kavumlib error 4");
  }
}

// Sun, ecliptic pole, Sun's rotation axis and dipole axis in GEI and GEO.
void set_directions(TimeParams& p, int32_t iyear, int32_t idoy, int32_t ih, int32_t im,
                    int32_t is) {
  // The dipole comes in GEO and must be known before gm is derived from it below.
  cp_geo_dipole_dir(iyear, idoy, p.gd[0], p.gd[1], p.gd[2]);
  cp_gei_sun_dir(iyear, idoy, ih, im, is, p.gst, p.slong, p.srasn, p.sdecl, p.obliq);
  p.gs = {std::cos(p.srasn) * std::cos(p.sdecl), std::sin(p.srasn) * std::cos(p.sdecl),
          std::sin(p.sdecl)};
  p.sgst = std::sin(p.gst);
  p.cgst = std::cos(p.gst);
  // GEI has X along the equinox, so the ecliptic pole is the Z axis tilted by the obliquity in the
  // YZ plane.
  p.ge = {0.0f, -std::sin(p.obliq), std::cos(p.obliq)};
  // Right ascension and declination of the Sun's rotation axis, in degrees divided by degrees per
  // radian.
  const float ras = -74.0f / 57.29578f;
  const float dec = 63.8f / 57.29578f;
  p.gr = {std::cos(ras) * std::cos(dec), std::sin(ras) * std::cos(dec), std::sin(dec)};
  // The dipole goes from GEO to GEI, the inverse of gei_to_geo, hence the opposite signs on the
  // sgst terms.
  p.gm = {p.cgst * p.gd[0] - p.sgst * p.gd[1], p.cgst * p.gd[1] + p.sgst * p.gd[0], p.gd[2]};
  p.ps = gei_to_geo(p.gs, p.cgst, p.sgst);
  p.pe = gei_to_geo(p.ge, p.cgst, p.sgst);
  p.pr = gei_to_geo(p.gr, p.cgst, p.sgst);
}

// Frame axes and rotation angles from the directions.
void set_frames(TimeParams& p) {
  const V3& gd = p.gd;
  // Lengths of the dipole's equatorial part. Both are divisors below, so the dipole must not lie
  // along the Z axis.
  const float qd12 = std::sqrt(gd[0] * gd[0] + gd[1] * gd[1]);
  const float qm12 = std::sqrt(p.gm[0] * p.gm[0] + p.gm[1] * p.gm[1]);
  p.gmgs = cross(p.gm, p.gs);
  const float rgmgs = norm(p.gmgs);
  p.gegs = cross(p.ge, p.gs);
  p.grgs = cross(p.gr, p.gs);
  const float rgrgs = norm(p.grgs);
  p.grge = cross(p.gr, p.ge);
  p.gdps = cross(gd, p.ps);
  const float rgdps = norm(p.gdps);
  p.peps = cross(p.pe, p.ps);
  p.prps = cross(p.pr, p.ps);
  const float rprps = norm(p.prps);

  // MAG has Z along the dipole: Y is the Earth's axis crossed with gm, normalised, and X is Y x gm
  // written out.
  p.xeima = {p.gm[2] * p.gm[0] / qm12, p.gm[2] * p.gm[1] / qm12, -qm12};
  p.yeima = {-p.gm[1] / qm12, p.gm[0] / qm12, 0.0f};
  // SM and GSM share the Y axis gm x gs. Their other axis not stored here is a direction already
  // held: gm is Z of SM, gs is X of GSM.
  p.yeism = scaled(p.gmgs, rgmgs);
  p.xeism = cross(p.yeism, p.gm);
  p.yeigm = scaled(p.gmgs, rgmgs);
  p.zeigm = cross(p.gs, p.yeigm);
  p.yeigq = scaled(p.grgs, rgrgs);
  p.zeigq = cross(p.gs, p.yeigq);

  // Only the sine is computed; the positive root fits because the Sun's rotation axis lies a few
  // degrees from the ecliptic pole.
  p.stetq = dot(p.grge, p.gs) / rgrgs;
  p.ctetq = cos_from_sin(p.stetq);
  // The tilt is measured from the plane perpendicular to the Sun direction, so the dot product
  // gives its sine: 0.5 means 30 degrees towards the Sun.
  p.smu = dot(p.ps, gd);
  p.cmu = cos_from_sin(p.smu);
  // Components of the ecliptic pole along the GSM Z and Y axes. The cosine can omit the gs term
  // because the pole is perpendicular to the Sun direction.
  p.cdze = dot(p.ge, p.gm) / rgmgs;
  p.sdze = dot(p.ge, p.gmgs) / rgmgs;
  check_error3(p);

  // The cosine is yeoma . yeosm and the sine xeoma . yeosm, expanded in gd and ps because those
  // axes are filled only further down.
  const float q = qd12 * rgdps;
  const V3& ps = p.ps;
  p.cphi = (gd[2] * gd[1] * ps[1] + ps[0] * gd[2] * gd[0] - ps[2] * (gd[0] * gd[0] + gd[1] * gd[1])) / q;
  p.sphi = (ps[0] * gd[1] - ps[1] * gd[0]) / q;
  check_error4(p);

  p.yeoma = {-gd[1] / qd12, gd[0] / qd12, 0.0f};
  // Y x gd written out, as for xeima.
  p.xeoma = {gd[2] * p.yeoma[1], -gd[2] * p.yeoma[0], gd[1] * p.yeoma[0] - gd[0] * p.yeoma[1]};
  p.yeosm = scaled(p.gdps, rgdps);
  p.xeosm = cross(p.yeosm, gd);
  p.yeogm = p.yeosm;
  p.zeogm = cross(ps, p.yeogm);
  p.yeogq = scaled(p.prps, rprps);
  p.zeogq = cross(ps, p.yeogq);
}

// Epoch at a date and a decimal hour.
void set_epoch_at_hour(int32_t iyear, int32_t imonth, int32_t iday, float houday) {
  // The hour wraps within the given date and its sign is dropped: 25.5 sets 01:30:00 on the same
  // day, not the next.
  int32_t ih = 0, im = 0, is = 0;
  cv_dech_to_hms(houday, ih, im, is);
  cp_time_param(iyear, imonth, iday, ih, im, is);
}

}  // namespace

void cp_time_param(int32_t iyear, int32_t imonth, int32_t iday, int32_t ih, int32_t im,
                   int32_t is) {
  int32_t idoy = 0;
  cv_date_to_doty(iyear, imonth, iday, idoy);
  // Built aside and installed whole: a failed call leaves the previous epoch.
  TimeParams p;
  // Must precede set_frames, which builds every axis and angle from these eight vectors.
  set_directions(p, iyear, idoy, ih, im, is);
  set_frames(p);
  timp = p;
}

void cp_time_param2(int32_t jd1950, float houday) {
  int32_t iyear = 0, imonth = 0, iday = 0;
  cv_jul1950_to_date(jd1950, iyear, imonth, iday);
  set_epoch_at_hour(iyear, imonth, iday, houday);
}

// The day number counts from 2000-01-01: it is converted as such.
void cp_time_param3(int32_t jd2000, float houday) {
  int32_t iyear = 0, imonth = 0, iday = 0;
  cv_jul2000_to_date(jd2000, iyear, imonth, iday);
  set_epoch_at_hour(iyear, imonth, iday, houday);
}

void g_gei_sun_param(float& gmst, float& slon, float& sras, float& sdec, float& obli) {
  gmst = timp.gst;
  slon = timp.slong;
  sras = timp.srasn;
  sdec = timp.sdecl;
  obli = timp.obliq;
}

namespace {
// The GEI vector comes first; swapping the arguments would exchange the frames without any error.
void copy_pair(const V3& gei, const V3& geo, float& x1, float& y1, float& z1, float& x2,
               float& y2, float& z2) {
  x1 = gei[0], y1 = gei[1], z1 = gei[2];
  x2 = geo[0], y2 = geo[1], z2 = geo[2];
}
}  // namespace

void g_gei_geo_sun_dir(float& sxgei, float& sygei, float& szgei, float& sxgeo, float& sygeo,
                       float& szgeo) {
  copy_pair(timp.gs, timp.ps, sxgei, sygei, szgei, sxgeo, sygeo, szgeo);
}

void g_gei_geo_sun_rot(float& rxgei, float& rygei, float& rzgei, float& rxgeo, float& rygeo,
                       float& rzgeo) {
  copy_pair(timp.gr, timp.pr, rxgei, rygei, rzgei, rxgeo, rygeo, rzgeo);
}

void g_gei_geo_ecliptic_dir(float& exgei, float& eygei, float& ezgei, float& exgeo,
                            float& eygeo, float& ezgeo) {
  copy_pair(timp.ge, timp.pe, exgei, eygei, ezgei, exgeo, eygeo, ezgeo);
}

void g_gei_geo_dipole_dir(float& dxgei, float& dygei, float& dzgei, float& dxgeo,
                          float& dygeo, float& dzgeo) {
  copy_pair(timp.gm, timp.gd, dxgei, dygei, dzgei, dxgeo, dygeo, dzgeo);
}

// In radians. cmu is never negative, so the result stays within +-90 degrees.
void g_gsm_dipole_tilt_angle(float& diptan) { diptan = std::atan2(timp.smu, timp.cmu); }

void g_kavum_version_number(float& vernum, std::string& verdat) {
  vernum = 3.2f;
  // The trailing blanks are part of the value, 14 characters in all; comparisons must allow for
  // them.
  verdat = "Fev 2020      ";
}

// Short names for the routines above; they only forward, so both sets share the same epoch.
void ctimpar(int32_t iyear, int32_t imonth, int32_t iday, int32_t ih, int32_t im, int32_t is) { cp_time_param(iyear, imonth, iday, ih, im, is); }
void ctimpa2(int32_t jd1950, float houday) { cp_time_param2(jd1950, houday); }
void ctimpa3(int32_t jd2000, float houday) { cp_time_param3(jd2000, houday); }
void gsunpar(float& gmst, float& slon, float& sras, float& sdec, float& obli) { g_gei_sun_param(gmst, slon, sras, sdec, obli); }
void gsundir(float& sxgei, float& sygei, float& szgei, float& sxgeo, float& sygeo, float& szgeo) { g_gei_geo_sun_dir(sxgei, sygei, szgei, sxgeo, sygeo, szgeo); }
void gsrodir(float& rxgei, float& rygei, float& rzgei, float& rxgeo, float& rygeo, float& rzgeo) { g_gei_geo_sun_rot(rxgei, rygei, rzgei, rxgeo, rygeo, rzgeo); }
void gecldir(float& exgei, float& eygei, float& ezgei, float& exgeo, float& eygeo, float& ezgeo) { g_gei_geo_ecliptic_dir(exgei, eygei, ezgei, exgeo, eygeo, ezgeo); }
void gdipdir(float& dxgei, float& dygei, float& dzgei, float& dxgeo, float& dygeo, float& dzgeo) { g_gei_geo_dipole_dir(dxgei, dygei, dzgei, dxgeo, dygeo, dzgeo); }
void gdiptan(float& diptan) { g_gsm_dipole_tilt_angle(diptan); }
void gvernum(float& vernum, std::string& verdat) { g_kavum_version_number(vernum, verdat); }

void reset_time_param() {
  timp = TimeParams{};
  // The dipole routine keeps memory outside timp, which clearing the epoch alone would leave in
  // place.
  reset_dipole_memory();
}

}  // namespace kavum

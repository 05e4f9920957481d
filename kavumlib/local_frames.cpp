// Frames defined by the caller's parameters: local vertical (VDH), dipole
// meridian (DM), spin frames (SR, SR2), mean-field-aligned (MFA) and the
// boundary-normal frame of a paraboloid (TPN).
#include <cmath>

#include "kavumlib/kavumlib.hpp"
#include "kavumlib/time_state.hpp"

namespace kavum {
namespace {

constexpr float two_pi = 6.2831855f;

void put(const V3& v, float& xo, float& yo, float& zo) {
  xo = v[0];
  yo = v[1];
  zo = v[2];
}

V3 position_on_earth(float rlat, float rlong) {
  return {std::cos(rlat) * std::cos(rlong), std::cos(rlat) * std::sin(rlong), std::sin(rlat)};
}

struct Axes {
  V3 x, y, z;
};

// V (vertical), D (east), H (north) at a place, in GEO.
Axes vdh_axes(float rlat, float rlong) {
  const V3 r = position_on_earth(rlat, rlong);
  const float q12 = std::sqrt(r[0] * r[0] + r[1] * r[1]);
  if (q12 == 0.0f) {
    // On a pole east and north follow from the longitude alone.
    const float c = std::cos(rlong), s = std::sin(rlong);
    return {r, {-s, c, 0.0f}, {-c * r[2], -s * r[2], 0.0f}};
  }
  return {r, {-r[1] / q12, r[0] / q12, 0.0f}, {-r[0] * r[2] / q12, -r[1] * r[2] / q12, q12}};
}

// Dipole meridian axes at a place, in GEO. On the dipole axis itself the
// meridian is undefined: the plane through the GEO axis least aligned with
// the dipole stands in for it. Before any epoch (zero dipole) all is zero.
Axes dm_axes(float rlat, float rlong) {
  const V3& gd = timp.gd;
  const V3 r = position_on_earth(rlat, rlong);
  V3 y = cross(gd, r);
  float len = norm(y);
  if (len == 0.0f) {
    const float ax = std::fabs(gd[0]), ay = std::fabs(gd[1]), az = std::fabs(gd[2]);
    const V3 other = ax <= ay && ax <= az ? V3{1, 0, 0} : (ay <= az ? V3{0, 1, 0} : V3{0, 0, 1});
    y = cross(gd, other);
    len = norm(y);
  }
  if (len != 0.0f) y = scaled(y, len);
  return {cross(y, gd), y, gd};
}

// SR2 axes in GSE for a spin axis of any length. The spin-plane X axis is
// the GSE X axis projected on the spin plane; for a spin axis along GSE X
// (no projection) the GSE Y axis takes its place. A null spin axis gives
// null axes.
Axes sr2_axes(float rotx, float roty, float rotz) {
  const float len = std::sqrt(rotx * rotx + roty * roty + rotz * rotz);
  if (len == 0.0f) return {};
  const V3 r = {rotx / len, roty / len, rotz / len};
  const float s2 = r[1] * r[1] + r[2] * r[2];
  if (s2 == 0.0f) {
    const float sign = r[0] > 0.0f ? 1.0f : -1.0f;
    return {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, sign}, {sign, 0.0f, 0.0f}};
  }
  const float a = 1.0f / std::sqrt(s2);
  return {{s2 * a, -r[0] * r[1] * a, -r[0] * r[2] * a}, {0.0f, r[2] * a, -r[1] * a}, r};
}

void project(float x, float y, float z, const Axes& a, float& xo, float& yo, float& zo) {
  const V3 v = {x, y, z};
  put({dot(a.x, v), dot(a.y, v), dot(a.z, v)}, xo, yo, zo);
}

void expand(float x, float y, float z, const Axes& a, float& xo, float& yo, float& zo) {
  put(combine(x, a.x, y, a.y, z, a.z), xo, yo, zo);
}

// Spin phase at deltat: the phase less the whole turns done since.
float spin_phase(float spifre, float spipha, float deltat) {
  const float depift = std::fmod(spifre * two_pi * deltat, two_pi);
  return spipha - depift;
}

// A cosine and sine pair x/len, y/len; angle 0 when len is 0.
void direction(float x, float y, float len, float& c, float& s) {
  if (len == 0.0f) {
    c = 1.0f;
    s = 0.0f;
    return;
  }
  c = x / len;
  s = y / len;
}

// Field-aligned components of (x, y, z) for the field B, given the GSE X
// axis turned with the vector as (xp, yp) in the field-aligned X-Y plane.
// An undefined angle (B along Z, null B, X axis along B) is taken as zero.
struct FieldTurn {
  float cosphi, sinphi, costet, sintet;
};

FieldTurn field_turn(float bx, float by, float bz) {
  FieldTurn t{};
  const float bperp = std::sqrt(bx * bx + by * by);
  const float b0 = std::sqrt(bx * bx + by * by + bz * bz);
  direction(bx, by, bperp, t.cosphi, t.sinphi);
  direction(bz, bperp, b0, t.costet, t.sintet);
  return t;
}

void to_field_aligned(float x, float y, float z, const FieldTurn& t, float xp, float yp,
                      float& xo, float& yo, float& zo) {
  const float x1 = x * t.cosphi + y * t.sinphi;
  const float y1 = y * t.cosphi - x * t.sinphi;
  const float x2 = t.costet * x1 - t.sintet * z;
  const float z2 = t.costet * z + t.sintet * x1;
  float cospsi = 0, sinpsi = 0;
  direction(xp, yp, std::sqrt(xp * xp + yp * yp), cospsi, sinpsi);
  xo = cospsi * x2 + sinpsi * y1;
  yo = cospsi * y1 - sinpsi * x2;
  zo = z2;
}

V3 unit(const V3& v) {
  const float len = norm(v);
  return len == 0.0f ? v : scaled(v, len);
}

}  // namespace

void t_geo_to_vdh(float xgeo, float ygeo, float zgeo, float rlat, float rlong, float& xvdh,
                  float& yvdh, float& zvdh) {
  project(xgeo, ygeo, zgeo, vdh_axes(rlat, rlong), xvdh, yvdh, zvdh);
}
void t_vdh_to_geo(float xvdh, float yvdh, float zvdh, float rlat, float rlong, float& xgeo,
                  float& ygeo, float& zgeo) {
  expand(xvdh, yvdh, zvdh, vdh_axes(rlat, rlong), xgeo, ygeo, zgeo);
}

void t_geo_to_dm(float xgeo, float ygeo, float zgeo, float rlat, float rlong, float& xdme,
                 float& ydme, float& zdme) {
  project(xgeo, ygeo, zgeo, dm_axes(rlat, rlong), xdme, ydme, zdme);
}
void t_dm_to_geo(float xdme, float ydme, float zdme, float rlat, float rlong, float& xgeo,
                 float& ygeo, float& zgeo) {
  expand(xdme, ydme, zdme, dm_axes(rlat, rlong), xgeo, ygeo, zgeo);
}

void t_sr_to_sr2(float xsre, float ysre, float spifre, float spipha, float deltat, float& xsr2,
                 float& ysr2) {
  const float phicr = spin_phase(spifre, spipha, deltat);
  xsr2 = xsre * std::cos(phicr) + ysre * std::sin(phicr);
  ysr2 = ysre * std::cos(phicr) - xsre * std::sin(phicr);
}
void t_sr2_to_sr(float xsr2, float ysr2, float spifre, float spipha, float deltat, float& xsre,
                 float& ysre) {
  const float phicr = spin_phase(spifre, spipha, deltat);
  xsre = xsr2 * std::cos(phicr) - ysr2 * std::sin(phicr);
  ysre = ysr2 * std::cos(phicr) + xsr2 * std::sin(phicr);
}

void t_gse_to_sr2(float xgse, float ygse, float zgse, float rotx, float roty, float rotz,
                  float& xsr2, float& ysr2, float& zsr2) {
  project(xgse, ygse, zgse, sr2_axes(rotx, roty, rotz), xsr2, ysr2, zsr2);
}
void t_sr2_to_gse(float xsr2, float ysr2, float zsr2, float rotx, float roty, float rotz,
                  float& xgse, float& ygse, float& zgse) {
  expand(xsr2, ysr2, zsr2, sr2_axes(rotx, roty, rotz), xgse, ygse, zgse);
}

void t_gse_to_mfa(float xgse, float ygse, float zgse, float bx, float by, float bz,
                  float& xmfa, float& ymfa, float& zmfa) {
  const FieldTurn t = field_turn(bx, by, bz);
  to_field_aligned(xgse, ygse, zgse, t, t.costet * t.cosphi, -t.sinphi, xmfa, ymfa, zmfa);
}

void t_sr2_to_mfa(float xsr2, float ysr2, float zsr2, float bx, float by, float bz, float rox,
                  float roy, float roz, float& xm, float& ym, float& zm) {
  const FieldTurn t = field_turn(bx, by, bz);
  const V3 r = unit({rox, roy, roz});
  const float s = std::sqrt(r[1] * r[1] + r[2] * r[2]);  // GSE X is (s, 0, rx) in SR2
  const float xp = s * t.costet * t.cosphi - r[0] * t.sintet;
  const float yp = -s * t.sinphi;
  to_field_aligned(xsr2, ysr2, zsr2, t, xp, yp, xm, ym, zm);
}

void cp_tpn_param(float xo, float yo, float zo, float xs, float& tx, float& ty, float& tz,
                  float& px, float& py, float& pz, float& nx, float& ny, float& nz) {
  const float r = std::sqrt(yo * yo + zo * zo);
  const float dx = 2.0f * (xs - xo);
  V3 n, t;
  if (r != 0.0f) {
    n = {r, dx * yo / r, dx * zo / r};
    t = {dx, -yo, -zo};
  } else if (dx == 0.0f) {
    // The nose itself: the normal is the X axis; the meridian plane, which
    // no position defines here, is taken as the X-Y plane.
    n = {1.0f, 0.0f, 0.0f};
    t = {0.0f, -1.0f, 0.0f};
  } else {
    // On the X axis away from the nose: the limit within the X-Y plane.
    n = {0.0f, dx, 0.0f};
    t = {dx, 0.0f, 0.0f};
  }
  const V3 p = {t[2] * n[1] - t[1] * n[2], t[0] * n[2] - t[2] * n[0], t[1] * n[0] - t[0] * n[1]};
  put(unit(t), tx, ty, tz);
  put(unit(p), px, py, pz);
  put(unit(n), nx, ny, nz);
}

namespace {
void to_tpn(float x, float y, float z, float xo, float yo, float zo, float xs, float& xtpn,
            float& ytpn, float& ztpn) {
  Axes a;
  cp_tpn_param(xo, yo, zo, xs, a.x[0], a.x[1], a.x[2], a.y[0], a.y[1], a.y[2], a.z[0], a.z[1],
               a.z[2]);
  project(x, y, z, a, xtpn, ytpn, ztpn);
}
}  // namespace

void t_gse_to_tpn(float xgse, float ygse, float zgse, float xo, float yo, float zo, float xs,
                  float& xtpn, float& ytpn, float& ztpn) {
  to_tpn(xgse, ygse, zgse, xo, yo, zo, xs, xtpn, ytpn, ztpn);
}
void t_gsm_to_tpn(float xgsm, float ygsm, float zgsm, float xo, float yo, float zo, float xs,
                  float& xtpn, float& ytpn, float& ztpn) {
  to_tpn(xgsm, ygsm, zgsm, xo, yo, zo, xs, xtpn, ytpn, ztpn);
}

void tgeovdh(float xgeo, float ygeo, float zgeo, float rlat, float rlong, float& xvdh, float& yvdh, float& zvdh) { t_geo_to_vdh(xgeo, ygeo, zgeo, rlat, rlong, xvdh, yvdh, zvdh); }
void tvdhgeo(float xvdh, float yvdh, float zvdh, float rlat, float rlong, float& xgeo, float& ygeo, float& zgeo) { t_vdh_to_geo(xvdh, yvdh, zvdh, rlat, rlong, xgeo, ygeo, zgeo); }
void tgeodme(float xgeo, float ygeo, float zgeo, float rlat, float rlong, float& xdme, float& ydme, float& zdme) { t_geo_to_dm(xgeo, ygeo, zgeo, rlat, rlong, xdme, ydme, zdme); }
void tdmegeo(float xdme, float ydme, float zdme, float rlat, float rlong, float& xgeo, float& ygeo, float& zgeo) { t_dm_to_geo(xdme, ydme, zdme, rlat, rlong, xgeo, ygeo, zgeo); }
void tsresr2(float xsre, float ysre, float spifre, float spipha, float deltat, float& xsr2, float& ysr2) { t_sr_to_sr2(xsre, ysre, spifre, spipha, deltat, xsr2, ysr2); }
void tsr2sre(float xsr2, float ysr2, float spifre, float spipha, float deltat, float& xsre, float& ysre) { t_sr2_to_sr(xsr2, ysr2, spifre, spipha, deltat, xsre, ysre); }
void tgsesr2(float xgse, float ygse, float zgse, float rotx, float roty, float rotz, float& xsr2, float& ysr2, float& zsr2) { t_gse_to_sr2(xgse, ygse, zgse, rotx, roty, rotz, xsr2, ysr2, zsr2); }
void tsr2gse(float xsr2, float ysr2, float zsr2, float rotx, float roty, float rotz, float& xgse, float& ygse, float& zgse) { t_sr2_to_gse(xsr2, ysr2, zsr2, rotx, roty, rotz, xgse, ygse, zgse); }
void tsr2mfa(float xsr2, float ysr2, float zsr2, float bx, float by, float bz, float rox, float roy, float roz, float& xm, float& ym, float& zm) { t_sr2_to_mfa(xsr2, ysr2, zsr2, bx, by, bz, rox, roy, roz, xm, ym, zm); }

}  // namespace kavum

// The time-parameter state of the current epoch, shared by the routines of
// the library. Directions are unit vectors (x, y, z); "gei" / "geo" names
// tell the frame they are held in. Only cp_time_param writes it; every field
// is zero until its first call.
#pragma once
#include <array>
#include <cmath>

namespace kavum {

using V3 = std::array<float, 3>;

struct TimeParams {
  // timp00: sidereal time and solar angles (radians)
  float sgst = 0, cgst = 0, gst = 0, slong = 0, srasn = 0, sdecl = 0, obliq = 0;
  // timp01: in GEI, Sun direction, dipole axis, ecliptic pole, Sun's rotation axis
  V3 gs{}, gm{}, ge{}, gr{};
  // timp02: the same four directions in GEO
  V3 ps{}, gd{}, pe{}, pr{};
  // timp03 - timp06: cross products (not normalised)
  V3 gmgs{}, gegs{};  // gm x gs, ge x gs (GEI)
  V3 grgs{}, grge{};  // gr x gs, gr x ge (GEI)
  V3 gdps{};          // gd x ps (GEO)
  V3 peps{}, prps{};  // pe x ps, pr x ps (GEO)
  // timp07 - timp10: MAG, SM, GSM, GSEQ axes in GEI
  V3 xeima{}, yeima{};
  V3 xeism{}, yeism{};
  V3 yeigm{}, zeigm{};
  V3 yeigq{}, zeigq{};
  // timp11: GSE->GSEQ angle about X, GSE->GSM angle about X, dipole tilt,
  // MAG->SM angle about Z
  float stetq = 0, ctetq = 0, sdze = 0, cdze = 0, smu = 0, cmu = 0, sphi = 0, cphi = 0;
  // timp12 - timp15: MAG, SM, GSM, GSEQ axes in GEO
  V3 xeoma{}, yeoma{};
  V3 xeosm{}, yeosm{};
  V3 yeogm{}, zeogm{};
  V3 yeogq{}, zeogq{};
};

// The current epoch.
extern TimeParams timp;

// Forgets the last direction and the warning of cp_geo_dipole_dir.
void reset_dipole_memory();

inline float dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline V3 cross(const V3& a, const V3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

inline float norm(const V3& a) {
  return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

inline V3 scaled(const V3& a, float divisor) {
  return {a[0] / divisor, a[1] / divisor, a[2] / divisor};
}

// x*a + y*b + z*c, component by component.
inline V3 combine(float x, const V3& a, float y, const V3& b, float z, const V3& c) {
  return {x * a[0] + y * b[0] + z * c[0], x * a[1] + y * b[1] + z * c[1],
          x * a[2] + y * b[2] + z * c[2]};
}

}  // namespace kavum

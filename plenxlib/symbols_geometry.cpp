// Geometry helpers: rotation, polar and spherical coordinates, vector
// length, modulus and phase, and the arc of a circle or ellipse through two
// points.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "plenxlib/messages.hpp"
#include "plenxlib/symbols.hpp"

namespace plenx {
namespace {

constexpr float pi = 3.1415927f;
constexpr float rad_to_deg = 57.2957764f;

// The arc search shared by ccirarc_ and cellarc_: four candidate angle pairs,
// valid when ordered and when the centres seen from both points agree.
struct ArcSearch {
  // Both points must lie on the same ellipse with semi-axes a and b along x and y. All the angles
  // are in radians.
  float x1, y1, x2, y2, a, b;  // a = b = r for a circle
  // alpha1 and alpha2 are the two opposite mid-angles of the arc, one for each side of the chord;
  // beta1 is half the angle the arc spans.
  float alpha1, alpha2, beta1;
  const char* name;
};

// Works back from each point to the centre it implies, and accepts a pair of angles when the two
// centres coincide. For (1,0) to (0,1) with r = 1, alpha1 and beta1 are 45 degrees: the pair 0, 90
// gives (0,0) from both points, while 180, 270 gives (2,0) and (0,2) and is dropped. Swapping the
// points selects centre (1,1) with 180 to 270, so the order of the points chooses the side.
void solve(const ArcSearch& s, float& xc, float& yc, float& tet1, float& tet2) {
  const std::array<std::pair<float, float>, 4> candidates = {{
      {s.alpha1 - s.beta1, s.alpha1 + s.beta1},
      {s.alpha1 + s.beta1, s.alpha1 - s.beta1},
      {s.alpha2 - s.beta1, s.alpha2 + s.beta1},
      {s.alpha2 + s.beta1, s.alpha2 - s.beta1},
  }};
  int found = 0;
  for (const auto& [t1, t2] : candidates) {
    // The negated test also drops NaN angles, which the arc sine yields when the chord is longer
    // than 2r; found then stays 0.
    if (!(t1 <= t2)) continue;
    const float cx1 = s.x1 - s.a * std::cos(t1);
    const float cy1 = s.y1 - s.b * std::sin(t1);
    const float cx2 = s.x2 - s.a * std::cos(t2);
    const float cy2 = s.y2 - s.b * std::sin(t2);
    if (!(std::fabs(cx1 - cx2) <= 1.0e-4f && std::fabs(cy1 - cy2) <= 1.0e-4f)) continue;
    ++found;
    xc = cx1;
    yc = cy1;
    tet1 = t1 / (pi / 180.0f);
    tet2 = t2 / (pi / 180.0f);
  }
  if (found == 0) uperror_(std::string(s.name) + ":pas de solution !!!");
  if (found > 1) uperror_(std::string(s.name) + ":plusieurs solutions !!!");
}

}  // namespace

void ccirarc_(float x1, float y1, float x2, float y2, float r, float& xc, float& yc, float& tet1,
              float& tet2) {
  // Points at equal y give an infinite slope, whose arc tangent is still a usable 90 degrees, plus
  // or minus.
  const float slope = (x1 - x2) / (y1 - y2);
  float rmod = 0.0f;
  cvecmod_(x1 - x2, y1 - y2, 0.0f, rmod);
  // Half the chord over the radius is the sine of half the angle spanned, hence the arc sine of
  // rmod / 2r.
  const ArcSearch s{x1, y1, x2, y2, r, r, -std::atan(slope), pi - std::atan(slope),
                    std::asin(rmod / (2.0f * r)), "ccirarc_"};
  solve(s, xc, yc, tet1, tet2);
}

void cellarc_(float x1, float y1, float x2, float y2, float a, float b, float& xc, float& yc,
              float& tet1, float& tet2) {
  const float bsa = b / a;
  // The angles are the ellipse's parameter t in (a cos t, b sin t), not directions from the
  // centre; b/a turns the chord's slope into the mid-parameter.
  const float alpha1 = -std::atan(bsa * (x1 - x2) / (y1 - y2));
  const float alpha2 = pi - std::atan((x1 - x2) * bsa / (y1 - y2));
  const float sa = a * std::sin(alpha1);
  const float cb = b * std::cos(alpha1);
  // This r plays the part of the radius in the chord formula. With a = 2, b = 1, from (2,0) to
  // (0,1), it is 1.581 and the chord 2.236, so the half angle is 45 degrees.
  const float r = std::sqrt(sa * sa + cb * cb);
  float rmod = 0.0f;
  cvecmod_(x1 - x2, y1 - y2, 0.0f, rmod);
  const ArcSearch s{x1, y1, x2, y2, a, b, alpha1, alpha2, std::asin(rmod / (2.0f * r)), "cellarc_"};
  solve(s, xc, yc, tet1, tet2);
}

void cplarot_(float xc, float yc, float angle, float x1, float y1, float& x2, float& y2) {
  // At the centre r would be 0 and the divisions below would give NaN.
  if (std::fabs(x1 - xc) < 1.0e-35f && std::fabs(y1 - yc) < 1.0e-35f) {
    x2 = x1;
    y2 = y1;
    return;
  }
  const float xp = x1 - xc;
  const float yp = y1 - yc;
  const float r = std::sqrt(xp * xp + yp * yp);
  const float sa = yp / r;
  const float ca = xp / r;
  const float st = std::sin(angle * deg_to_rad);
  const float ct = std::cos(angle * deg_to_rad);
  x2 = xc + r * (ca * ct - sa * st);
  y2 = yc + r * (sa * ct + st * ca);
}

void cpolcar_(float r, float teta, float& x, float& y) {
  x = r * std::cos(teta * deg_to_rad);
  y = r * std::sin(teta * deg_to_rad);
}

void ccarpol_(float x, float y, float& r, float& teta) {
  if (std::fabs(x) < 1.0e-35f && std::fabs(y) < 1.0e-35f) {
    r = 0.0f;
    teta = 0.0f;
    return;
  }
  teta = std::atan2(y, x) * rad_to_deg;
  // atan2 gives -180 to 180; negative angles move up a turn, so (0,-1) gives 270 and not -90.
  if (teta < 0.0f) teta += 360.0f;
  r = std::sqrt(y * y + x * x);
}

// teta is measured from the z axis, and phi keeps the -180 to 180 range, unlike ccarpol_. The
// origin gives r = 0, teta = 90, phi = 0.
void ccarsph_(float x, float y, float z, float& r, float& teta, float& phi) {
  r = std::sqrt(x * x + y * y + z * z);
  // Rounding may put z/r a hair beyond 1; the arc cosine takes it as 1.
  const float c = std::clamp(z / std::max(r, 1.0e-35f), -1.0f, 1.0f);
  teta = std::acos(c) * rad_to_deg;
  phi = std::fabs(x) <= 1.0e-35f && std::fabs(y) <= 1.0e-35f ? 0.0f : std::atan2(y, x) * rad_to_deg;
}

void csphcar_(float r, float teta, float phi, float& x, float& y, float& z) {
  const float t = teta * deg_to_rad;
  const float p = phi * deg_to_rad;
  x = r * std::sin(t) * std::cos(p);
  y = r * std::sin(t) * std::sin(p);
  z = r * std::cos(t);
}

void cvecmod_(float x, float y, float z, float& rmod) { rmod = std::sqrt((x * x + y * y) + z * z); }

void cmodpha_(std::complex<float> cbx, float& rmx, float& rpx) {
  rmx = std::abs(cbx);
  rpx = std::atan2(cbx.imag(), cbx.real()) / deg_to_rad;
  // A null number has no phase, and atan2 of signed zeros can return 180.
  if (rmx < 1.0e-36f) rpx = 0.0f;
}

}  // namespace plenx

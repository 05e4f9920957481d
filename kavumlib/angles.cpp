// Cartesian and spherical coordinates, Euler-angle rotations and their
// interpolation, and the angle and length ratio of two vectors.
#include <algorithm>
#include <cmath>

#include "kavumlib/kavumlib.hpp"
#include "runtime/list_output.hpp"

namespace kavum {
namespace {

constexpr float pi = 3.1415927f;
constexpr float pisd = pi / 180.0f;
constexpr float deg_to_rad = 0.017453292f;

// Rotation matrix Rz(a3) Rx(a2) Rz(a1), angles in degrees.
struct Euler {
  float m[3][3];
};

Euler euler_matrix(float a1, float a2, float a3) {
  const float c1 = std::cos(a1 * deg_to_rad), s1 = std::sin(a1 * deg_to_rad);
  const float c2 = std::cos(a2 * deg_to_rad), s2 = std::sin(a2 * deg_to_rad);
  const float c3 = std::cos(a3 * deg_to_rad), s3 = std::sin(a3 * deg_to_rad);
  return {{{c1 * c3 - s1 * c2 * s3, -s1 * c3 - c1 * c2 * s3, s2 * s3},
           {s1 * c2 * c3 + c1 * s3, c1 * c2 * c3 - s1 * s3, -s2 * c3},
           {s1 * s2, c1 * s2, c2}}};
}

// An angle in degrees brought into 0 <= angle < 360.
float wrap_360(float angle) {
  float r = std::fmod(angle, 360.0f);
  if (r == 0.0f) return 0.0f;
  if (angle < 0.0f) r += 360.0f;
  return r < 360.0f ? r : 0.0f;  // a tiny negative remainder rounds up to 360
}

// The shorter way from one angle to another (one correction by 360).
float shorter_way(float diff) {
  if (std::fabs(diff) > 180.0f) return diff >= 0.0f ? diff - 360.0f : diff + 360.0f;
  return diff;
}

}  // namespace

void t_car_to_sph(float x, float y, float z, float& r, float& teta, float& phi) {
  teta = 0.0f;
  phi = 0.0f;
  const float sq = x * x + y * y;
  r = std::sqrt(z * z + sq);
  if (r < 1e-30f) return;
  if (sq / r <= 1.7e-6f) {  // on or very near the polar axis
    teta = z < 0.0f ? pi : 0.0f;
    return;
  }
  phi = std::atan2(y, x);
  if (phi > -180.0f * pisd && phi < -179.999f * pisd) phi = pi;  // -180 degrees becomes +180
  if (phi > -0.0001f * pisd && phi < 0.0001f * pisd) phi = 0.0f;
  teta = std::acos(std::clamp(z / r, -1.0f, 1.0f));
}

void t_sph_to_car(float r, float teta, float phi, float& x, float& y, float& z) {
  x = r * std::sin(teta) * std::cos(phi);
  y = r * std::sin(teta) * std::sin(phi);
  z = r * std::cos(teta);
}

void t_xyz_to_vdh(float x, float y, float z, float a1, float a2, float a3, float& v, float& d,
                  float& h) {
  const Euler e = euler_matrix(a1, a2, a3);
  v = e.m[0][0] * x + e.m[0][1] * y + e.m[0][2] * z;
  d = e.m[1][0] * x + e.m[1][1] * y + e.m[1][2] * z;
  h = e.m[2][0] * x + e.m[2][1] * y + e.m[2][2] * z;
}

void t_vdh_to_xyz(float v, float d, float h, float a1, float a2, float a3, float& x, float& y,
                  float& z) {
  const Euler e = euler_matrix(a1, a2, a3);
  x = e.m[0][0] * v + e.m[1][0] * d + e.m[2][0] * h;
  y = e.m[0][1] * v + e.m[1][1] * d + e.m[2][1] * h;
  z = e.m[0][2] * v + e.m[1][2] * d + e.m[2][2] * h;
}

void cp_euler_interp(float a1, float b1, float c1, float a2, float b2, float c2, float ti,
                     float dt, float& ai, float& bi, float& ci) {
  // The first angle always turns forward, by 0 up to 360.
  float diff_a = std::fmod(a2 - a1, 360.0f);
  if (diff_a != 0.0f && a2 - a1 < 0.0f) diff_a += 360.0f;
  const float diff_b = shorter_way(b2 - b1);
  const float diff_c = shorter_way(c2 - c1);
  if (dt == 0.0f) {  // an empty interval: the angles at its start
    ai = wrap_360(a1);
    bi = wrap_360(b1);
    ci = wrap_360(c1);
    return;
  }
  ai = wrap_360(a1 + ti * diff_a / dt);
  bi = wrap_360(b1 + ti * diff_b / dt);
  ci = wrap_360(c1 + ti * diff_c / dt);
}

void cp_angle_and_ratio(float ux, float uy, float uz, float vx, float vy, float vz,
                        float& angle, float& ratio) {
  const double u[3] = {ux, uy, uz};
  const double v[3] = {vx, vy, vz};
  const double dp = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  const double ru = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  const double rv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (ru == 0.0 || rv == 0.0) {
    // No angle with a null vector; the ratio is 0 over anything, infinite
    // over a null v (0 when both are null).
    angle = 0.0f;
    ratio = rv != 0.0 ? 0.0f : (ru != 0.0 ? HUGE_VALF : 0.0f);
    return;
  }
  double cot = dp / (ru * rv);
  cot = std::signbit(cot) ? cot + 1e-13 : cot - 1e-13;
  ratio = static_cast<float>(ru / rv);
  if (cot >= 1.0) {
    rt::print(" *** Kavumlib/cp_angle_and_ratio: cos > 1 !!!");
    rt::print("                       angle set to 0.");
    angle = 0.0f;
  } else if (cot < -1.0) {
    rt::print(" *** Kavumlib/cp_angle_and_ratio: cos < 1 !!!");
    rt::print("                       angle set to 0.");
    angle = 0.0f;
  } else {
    angle = static_cast<float>(std::acos(cot));
  }
}

void tcarsph(float x, float y, float z, float& r, float& teta, float& phi) { t_car_to_sph(x, y, z, r, teta, phi); }
void tsphcar(float r, float teta, float phi, float& x, float& y, float& z) { t_sph_to_car(r, teta, phi, x, y, z); }
void cangrat(float ux, float uy, float uz, float vx, float vy, float vz, float& angle, float& ratio) { cp_angle_and_ratio(ux, uy, uz, vx, vy, vz, angle, ratio); }

}  // namespace kavum

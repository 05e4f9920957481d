// Rotations between the base frame and the frame along a reference vector.
#include <cmath>

#include "programs/synth_waves/lib_signal.hpp"
#include "programs/synth_waves/lib_signal_internal.hpp"

namespace lib_signal {

// Derives the sines and cosines of the reference vector's polar angle and azimuth from ratios of
// lengths, then applies them as plane rotations. Callers with a fixed reference can compute the
// angles once and reuse them through to_base. The reference must have non-zero length, since b0 is
// a divisor.
FrameAngles frame_angles(float b0x, float b0y, float b0z) {
  const float b0 = std::sqrt((b0x * b0x + b0y * b0y) + b0z * b0z);
  const float b0p = std::sqrt(b0x * b0x + b0y * b0y);
  FrameAngles f{};
  f.cos_theta = b0z / b0;
  f.sin_theta = b0p / b0;
  // Along the z axis b0p is 0 and the azimuth is undefined; taking it as 0 avoids 0 / 0.
  if (std::fabs(b0p) > 1e-30f) {
    f.cos_phi = b0x / b0p;
    f.sin_phi = b0y / b0p;
  } else {
    f.cos_phi = 1.0f;
    f.sin_phi = 0.0f;
  }
  return f;
}

void to_base(const FrameAngles& f, float xs, float ys, float zs, float& x, float& y, float& z) {
  // Tilt first, then azimuth: for a reference along x, (0, 0, 1) becomes (1, 0, 0).
  const float xp = xs * f.cos_theta + zs * f.sin_theta;
  const float yp = ys;
  const float zp = zs * f.cos_theta - xs * f.sin_theta;
  x = xp * f.cos_phi - yp * f.sin_phi;
  y = xp * f.sin_phi + yp * f.cos_phi;
  z = zp;
}

void ret_b0_coord(float xs, float ys, float zs, float b0x, float b0y, float b0z, float& x,
                  float& y, float& z) {
  to_base(frame_angles(b0x, b0y, b0z), xs, ys, zs, x, y, z);
}

void co_b0_coord(float x, float y, float z, float b0x, float b0y, float b0z, float& xs,
                 float& ys, float& zs) {
  const FrameAngles f = frame_angles(b0x, b0y, b0z);
  // Inverse of to_base: opposite rotations in reverse order.
  const float xp = x * f.cos_phi + y * f.sin_phi;
  const float yp = y * f.cos_phi - x * f.sin_phi;
  const float zp = z;
  xs = xp * f.cos_theta - zp * f.sin_theta;
  ys = yp;
  zs = xp * f.sin_theta + zp * f.cos_theta;
}

void rot_xy_b0(float x, float y, float z, float b0x, float b0y, float b0z, float& xs, float& ys,
               float& zs) {
  const FrameAngles f = frame_angles(b0x, b0y, b0z);
  // Turns the opposite way to the azimuth step of co_b0_coord.
  xs = x * f.cos_phi - y * f.sin_phi;
  ys = y * f.cos_phi + x * f.sin_phi;
  zs = z;
}

}  // namespace lib_signal

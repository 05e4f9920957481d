// Shared inside lib_signal: the angles of the frame along a reference vector.
#pragma once

namespace lib_signal {

struct FrameAngles {
  float cos_theta, sin_theta, cos_phi, sin_phi;
};

FrameAngles frame_angles(float b0x, float b0y, float b0z);
// Frame along the reference to base frame, with the angles already known.
void to_base(const FrameAngles& f, float xs, float ys, float zs, float& x, float& y, float& z);

}  // namespace lib_signal

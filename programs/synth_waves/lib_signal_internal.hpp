// Shared inside lib_signal: the angles of the frame along a reference vector
// and the stop texts of the library.
#pragma once
#include <string_view>

namespace lib_signal {

struct FrameAngles {
  float cos_theta, sin_theta, cos_phi, sin_phi;
};

FrameAngles frame_angles(float b0x, float b0y, float b0z);
// Frame along the reference to base frame, with the angles already known.
void to_base(const FrameAngles& f, float xs, float ys, float zs, float& x, float& y, float& z);

// The stop texts of the library, as the routines stop with them.
inline constexpr std::string_view stop_short_arrays_xy =
    "*** lib_signal/co_plane_wave_xy: the output arrays hold fewer than n samples";
inline constexpr std::string_view stop_short_arrays =
    "*** lib_signal/co_plane_wave: the output arrays hold fewer than n samples";
inline constexpr std::string_view stop_short_arrays_fv =
    "*** lib_signal/co_plane_wave_fv: the output arrays hold fewer than n samples";
inline constexpr std::string_view stop_long_sequence =
    "*** lib_signal/co_plane_wave_fv: dtvf / dt is too large for a sample count";
inline constexpr std::string_view stop_short_sequence =
    "*** lib_signal/co_plane_wave_fv: a frequency sequence needs at least 2 samples (dtvf >= 2 dt)";

}  // namespace lib_signal

// Plane waves: an ellipse (a cos(phase), b sin(phase)) sampled in time, in
// the xy plane or in the plane perpendicular to a wave vector.
#include <cmath>
#include <cstdint>
#include <span>

#include "programs/synth_waves/lib_signal.hpp"
#include "programs/synth_waves/lib_signal_internal.hpp"
#include "runtime/program_kit.hpp"

namespace lib_signal {
namespace {

constexpr float pi_s = 3.1415927f;

// The output arrays must hold the n samples, else the routine stops with
// `short_arrays_text`; n <= 0 writes nothing.
std::size_t checked_count(int32_t n, std::span<float> bx, std::span<float> by,
                          std::span<float> bz, std::string_view short_arrays_text) {
  if (n <= 0) return 0;
  const auto count = static_cast<std::size_t>(n);
  if (bx.size() < count || by.size() < count || bz.size() < count) rt::abort_with({}, short_arrays_text);
  return count;
}

// Phase of sample i (from 1): computed afresh from the sample's frequency and
// its time since the first sample, never accumulated.
float phase_of(std::size_t i, float f, float dt, float akdotr) {
  const float omega_t = (static_cast<float>(i - 1) * ((pi_s + pi_s) * f)) * dt;
  return omega_t - akdotr;
}

}  // namespace

int32_t sequence_samples(float dtvf, float dt) {
  const float samples = dtvf / dt;
  if (samples >= 2147483648.0f) rt::abort_with({}, stop_long_sequence);
  if (!(samples >= 2.0f)) rt::abort_with({}, stop_short_sequence);
  return static_cast<int32_t>(samples);
}

float plane_wave_frequency(int32_t i, int32_t nvdt, float f1, float f2) {
  const int64_t iseq = (2 * static_cast<int64_t>(i)) / nvdt;
  const int64_t k = i - iseq * nvdt;
  const float vdf = ((static_cast<float>(k - 1) * 0.5f) * (f2 - f1)) / static_cast<float>(nvdt - 1);
  return f1 + vdf;
}

void co_plane_wave_xy(float a, float b, float f, float dt, int32_t n, float akdotr,
                      std::span<float> bx, std::span<float> by, std::span<float> bz) {
  const std::size_t count = checked_count(n, bx, by, bz, stop_short_arrays_xy);
  for (std::size_t i = 1; i <= count; ++i) {
    const float phase = phase_of(i, f, dt, akdotr);
    bx[i - 1] = a * std::cos(phase);
    by[i - 1] = b * std::sin(phase);
    bz[i - 1] = 0.0f;
  }
}

void co_plane_wave(float akx, float aky, float akz, float a, float b, float f, float dt,
                   int32_t n, float akdotr, std::span<float> bx, std::span<float> by,
                   std::span<float> bz) {
  const std::size_t count = checked_count(n, bx, by, bz, stop_short_arrays);
  const FrameAngles frame = frame_angles(akx, aky, akz);  // the same for every sample
  for (std::size_t i = 1; i <= count; ++i) {
    const float phase = phase_of(i, f, dt, akdotr);
    to_base(frame, a * std::cos(phase), b * std::sin(phase), 0.0f, bx[i - 1], by[i - 1],
            bz[i - 1]);
  }
}

void co_plane_wave_fv(float akx, float aky, float akz, float a, float b, float f1, float f2,
                      float dtvf, int32_t n, float dt, float akdr, std::span<float> bx,
                      std::span<float> by, std::span<float> bz) {
  const std::size_t count = checked_count(n, bx, by, bz, stop_short_arrays_fv);
  if (count == 0) return;
  const int32_t nvdt = sequence_samples(dtvf, dt);
  const FrameAngles frame = frame_angles(akx, aky, akz);
  for (std::size_t i = 1; i <= count; ++i) {
    const float f = plane_wave_frequency(static_cast<int32_t>(i), nvdt, f1, f2);
    const float phase = phase_of(i, f, dt, akdr);
    to_base(frame, a * std::cos(phase), b * std::sin(phase), 0.0f, bx[i - 1], by[i - 1],
            bz[i - 1]);
  }
}

}  // namespace lib_signal

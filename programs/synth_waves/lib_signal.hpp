// lib_signal: elliptically polarised plane waves as series of three-component
// vectors, and rotations between a base frame and the frame whose z axis lies
// along a reference vector R = (b0x, b0y, b0z). Single precision throughout.
// The frame along R: z' = R / |R|, x' = (cos t cos p, cos t sin p, -sin t),
// y' = (-sin p, cos p, 0), t the polar angle and p the azimuth of R (0 for R
// along the z axis).
#pragma once
#include <cstdint>
#include <span>

namespace lib_signal {

// Frame along R to base frame.
void ret_b0_coord(float xs, float ys, float zs, float b0x, float b0y, float b0z, float& x,
                  float& y, float& z);
// Base frame to frame along R.
void co_b0_coord(float x, float y, float z, float b0x, float b0y, float b0z, float& xs,
                 float& ys, float& zs);
// The azimuth rotation of R alone.
void rot_xy_b0(float x, float y, float z, float b0x, float b0y, float b0z, float& xs, float& ys,
               float& zs);

// n samples, dt apart, of (a cos(phase), b sin(phase), 0), the phase being
// 2 pi f t - akdotr.
void co_plane_wave_xy(float a, float b, float f, float dt, int32_t n, float akdotr,
                      std::span<float> bx, std::span<float> by, std::span<float> bz);
// The same ellipse in the plane perpendicular to the wave vector k.
void co_plane_wave(float akx, float aky, float akz, float a, float b, float f, float dt,
                   int32_t n, float akdotr, std::span<float> bx, std::span<float> by,
                   std::span<float> bz);
// Like co_plane_wave, with the frequency of each sample given by
// plane_wave_frequency over sequences of dtvf seconds.
void co_plane_wave_fv(float akx, float aky, float akz, float a, float b, float f1, float f2,
                      float dtvf, int32_t n, float dt, float akdr, std::span<float> bx,
                      std::span<float> by, std::span<float> bz);

// Samples in one frequency sequence of dtvf seconds: dtvf / dt truncated.
// Stops the run when that is below 2 or does not fit an integer.
int32_t sequence_samples(float dtvf, float dt);
// Frequency of sample i (from 1) of co_plane_wave_fv: a sawtooth that rises
// by (f2 - f1) / 4 over each half sequence and falls by (f2 - f1) / 2 at
// each half-sequence boundary.
float plane_wave_frequency(int32_t i, int32_t nvdt, float f1, float f2);

}  // namespace lib_signal

// GEOS/ULF search-coil sensors: transfer function, per-sensor delay
// correction of a spectrum, rotations by three Euler angles.
#pragma once
#include <complex>
#include <cstdint>
#include <span>

namespace sig {

// Transfer function of a sensor and its electronics in V/nT at f (Hz).
std::complex<float> gaingeos(float f);

// Moves the signal of sensor j (1..3) earlier by its delay: s holds nbp
// spectral values in the order of the library's FFT (element 0 is
// frequency 0); fe is the sampling frequency in Hz.
void correch(std::span<std::complex<float>> s, std::int32_t nbp, float fe, std::int32_t j);

// Rotation R = Rz(a1) Rx(a2) Rz(a3) of (v, d, h), angles in units of pi.
void vdh_to_xyz(float v, float d, float h, float a1, float a2, float a3,
                float& x, float& y, float& z);
// The inverse rotation (transpose of the same matrix).
void xyz_to_vdh(float x, float y, float z, float a1, float a2, float a3,
                float& v, float& d, float& h);

}  // namespace sig

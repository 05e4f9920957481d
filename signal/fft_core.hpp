// The transform shared by the FFT and the three-component deconvolution.
// Indices are 0-based here.
//
// The twiddle factors of each stage and the bit-reversal swaps are computed
// once per size and table and kept (fft_plan); the stages then run with unit
// stride over each block. Every butterfly does the same single-precision
// operations on the same twiddle values as the stage-by-stage recurrence, so
// the results are bit-identical to it.
#pragma once
#include <complex>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace sig::detail {

// Complex product in single precision, (a1 c - a2 s, a1 s + a2 c).
inline std::complex<float> cmul(std::complex<float> a, std::complex<float> w) {
  const float a1 = a.real(), a2 = a.imag(), c = w.real(), s = w.imag();
  return {a1 * c - a2 * s, a1 * s + a2 * c};
}

// Kept tables for n = 2^m points in one direction. The stage of half-length
// h has its h twiddles at [h - 1, 2h - 1) of wr (real parts) and wi.
struct FftPlan {
  std::int32_t m = -1;
  bool forward = true;
  std::vector<float> dss, dcs;  // the tables the twiddles were made from
  std::vector<float> wr, wi;
  std::vector<std::pair<std::int32_t, std::int32_t>> swaps;
};

// The plan for these tables and direction, made on first use and kept
// (a few per thread).
const FftPlan& fft_plan(std::int32_t m, std::span<const float> dss, std::span<const float> dcs,
                        bool forward);

// The butterfly stages and the bit reversal of `plan` on n points held as
// real parts x and imaginary parts y, unscaled: the same operations as
// the stage-by-stage transform.
void split_transform(float* x, float* y, std::int32_t n, const FftPlan& plan);

}  // namespace sig::detail

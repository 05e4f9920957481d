// Butterfly stages and bit-reversal reordering shared by the FFT and the
// three-component deconvolution. Indices are 0-based here.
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

// Decimation-in-frequency stages over `n` points of `ncomp` interleaved
// components: point i, component k is a[ncomp*i + k]. forward selects the
// twiddle sign (dcs, -dss) against (dcs, dss).
template <int ncomp>
void dif_stages(std::complex<float>* a, std::int32_t n, std::span<const float> dss,
                std::span<const float> dcs, std::int32_t m, bool forward) {
  const FftPlan& plan = fft_plan(m, dss, dcs, forward);
  for (std::int32_t h = n / 2; h >= 1; h /= 2) {
    const float* wr = plan.wr.data() + (h - 1);
    const float* wi = plan.wi.data() + (h - 1);
    for (std::int32_t i0 = 0; i0 < n; i0 += 2 * h) {
      std::complex<float>* pa = a + static_cast<std::ptrdiff_t>(ncomp) * i0;
      std::complex<float>* pb = pa + static_cast<std::ptrdiff_t>(ncomp) * h;
      for (std::int32_t j = 0; j < h; ++j) {
        const std::complex<float> u(wr[j], wi[j]);
        for (int k = 0; k < ncomp; ++k) {
          const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(ncomp) * j + k;
          const std::complex<float> p = pa[at], q = pb[at];
          pb[at] = cmul({p.real() - q.real(), p.imag() - q.imag()}, u);
          pa[at] = {p.real() + q.real(), p.imag() + q.imag()};
        }
      }
    }
  }
}

// Bit-reversal reordering of whole points (all components move together).
template <int ncomp>
void bit_reverse(std::complex<float>* a, std::span<const std::pair<std::int32_t, std::int32_t>> swaps) {
  for (const auto& [i, j] : swaps) {
    for (int k = 0; k < ncomp; ++k) std::swap(a[ncomp * i + k], a[ncomp * j + k]);
  }
}

}  // namespace sig::detail

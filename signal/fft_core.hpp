// Butterfly stages and bit-reversal reordering shared by the FFT and the
// three-component deconvolution. Indices are 0-based here.
#pragma once
#include <complex>
#include <cstdint>
#include <span>
#include <utility>

namespace sig::detail {

// Complex product in single precision, (a1 c - a2 s, a1 s + a2 c).
inline std::complex<float> cmul(std::complex<float> a, std::complex<float> w) {
  const float a1 = a.real(), a2 = a.imag(), c = w.real(), s = w.imag();
  return {a1 * c - a2 * s, a1 * s + a2 * c};
}

// Decimation-in-frequency stages over `n` points of `ncomp` interleaved
// components: point i, component k is a[ncomp*i + k]. forward selects the
// twiddle sign (dcs, -dss) against (dcs, dss).
template <int ncomp>
void dif_stages(std::complex<float>* a, std::int32_t n, std::span<const float> dss,
                std::span<const float> dcs, std::int32_t m, bool forward) {
  for (std::int32_t l = 1; l <= m; ++l) {
    const std::int32_t le = std::int32_t{1} << (m - l + 1);
    const std::int32_t le1 = le / 2;
    const std::complex<float> w(dcs[static_cast<std::size_t>(l - 1)], forward ? -dss[static_cast<std::size_t>(l - 1)] : dss[static_cast<std::size_t>(l - 1)]);
    std::complex<float> u(1.0f, 0.0f);
    for (std::int32_t j = 0; j < le1; ++j) {
      for (std::int32_t i = j; i < n; i += le) {
        std::complex<float>* pi = a + static_cast<std::ptrdiff_t>(ncomp) * i;
        std::complex<float>* pp = pi + static_cast<std::ptrdiff_t>(ncomp) * le1;
        for (int k = 0; k < ncomp; ++k) {
          const std::complex<float> t(pi[k].real() + pp[k].real(), pi[k].imag() + pp[k].imag());
          pp[k] = cmul({pi[k].real() - pp[k].real(), pi[k].imag() - pp[k].imag()}, u);
          pi[k] = t;
        }
      }
      u = cmul(u, w);
    }
  }
}

// Bit-reversal reordering of whole points (all components move together).
template <int ncomp>
void bit_reverse(std::complex<float>* a, std::int32_t n) {
  std::int32_t j = 1;
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    if (i < j) {
      for (int k = 0; k < ncomp; ++k) {
        std::swap(a[ncomp * (i - 1) + k], a[ncomp * (j - 1) + k]);
      }
    }
    std::int32_t k = n / 2;
    while (k < j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
}

}  // namespace sig::detail

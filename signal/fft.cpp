// Radix-2 complex FFT on two real arrays (real parts x, imaginary parts y),
// decimation in frequency, in place, single precision.
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

#include "signal/checks.hpp"
#include "signal/signal_lib.hpp"

namespace sig {

namespace {

void butterfly_stages(float* x, float* y, int32_t n, std::span<const float> dss,
                      std::span<const float> dcs, int32_t m, bool forward) {
  for (int32_t l = 1; l <= m; ++l) {
    const int32_t le = int32_t{1} << (m - l + 1);
    const int32_t le1 = le / 2;
    const float c = dcs[static_cast<std::size_t>(l - 1)];
    const float s = forward ? -dss[static_cast<std::size_t>(l - 1)] : dss[static_cast<std::size_t>(l - 1)];
    float u1 = 1.0f, u2 = 0.0f;
    for (int32_t j = 0; j < le1; ++j) {
      for (int32_t i = j; i < n; i += le) {
        const int32_t ip = i + le1;
        const float tx = x[i] + x[ip], ty = y[i] + y[ip];
        const float dx = x[i] - x[ip], dy = y[i] - y[ip];
        x[ip] = dx * u1 - dy * u2;
        y[ip] = dx * u2 + dy * u1;
        x[i] = tx;
        y[i] = ty;
      }
      const float v1 = u1 * c - u2 * s;
      u2 = u1 * s + u2 * c;
      u1 = v1;
    }
  }
}

void bit_reverse_xy(float* x, float* y, int32_t n) {
  int32_t j = 1;
  for (int32_t i = 1; i <= n - 1; ++i) {
    if (i < j) {
      std::swap(x[i - 1], x[j - 1]);
      std::swap(y[i - 1], y[j - 1]);
    }
    int32_t k = n / 2;
    while (k < j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
}

}  // namespace

void fftpat_xy(std::span<float> x, std::span<float> y, int32_t n,
               std::span<const float> dss, std::span<const float> dcs,
               int32_t m, int32_t ind) {
  detail::require_fft_size("fftpat_xy", n, m, dss.size(), dcs.size());
  detail::require_count("fftpat_xy", "x", x.size(), n);
  detail::require_count("fftpat_xy", "y", y.size(), n);
  const bool forward = ind == 1;
  butterfly_stages(x.data(), y.data(), n, dss, dcs, m, forward);
  bit_reverse_xy(x.data(), y.data(), n);
  if (forward) {
    const float fn = static_cast<float>(n);
    for (int32_t k = 0; k < n; ++k) {
      x[static_cast<std::size_t>(k)] = x[static_cast<std::size_t>(k)] / fn;
      y[static_cast<std::size_t>(k)] = y[static_cast<std::size_t>(k)] / fn;
    }
  }
}

void fft_tables(int32_t m, std::span<float> dss, std::span<float> dcs) {
  const double pi = 3.141592653589793;
  for (int32_t l = 1; l <= m; ++l) {
    const double angle = pi / std::ldexp(1.0, m - l);
    dss[static_cast<std::size_t>(l - 1)] = static_cast<float>(std::sin(angle));
    dcs[static_cast<std::size_t>(l - 1)] = static_cast<float>(std::cos(angle));
  }
}

}  // namespace sig

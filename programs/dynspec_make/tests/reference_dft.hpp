// The spectrum of one window computed independently, in double precision, by
// a direct DFT: mean removed, weighted, transformed with the 1/n scaling;
// bin 1 the mean; real parts of bins 2..n/2 times sqrt(2)/rms(weight).
#pragma once
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace dynspec_test {

inline std::vector<double> reference_weight(const std::string& apod, int n) {
  std::vector<double> w(static_cast<std::size_t>(n), 1.0);
  if (!apod.empty() && apod[0] == 't') {
    const int ramp = n / 16;
    for (int j = 1; j <= ramp; ++j) w[static_cast<std::size_t>(j - 1)] = w[static_cast<std::size_t>(n - j)] = double(j - 1) / double(ramp - 1);
  }
  if (!apod.empty() && apod[0] == 'g') {
    const double sigma = (n / 2) / std::sqrt(-std::log(0.001));
    for (int j = 1; j <= n; ++j) {
      const double d = (double(j - n / 2) - 0.5) / sigma;
      w[static_cast<std::size_t>(j - 1)] = std::exp(-d * d);
    }
  }
  return w;
}

inline double reference_power(const std::vector<double>& w) {
  double p = 0.0;
  for (double v : w) p += v * v;
  return p / static_cast<double>(w.size());
}

// (real, imaginary) of bins 1..n/2 of one component.
inline std::vector<std::array<double, 2>> reference_spectrum(const std::vector<double>& x,
                                                             const std::vector<double>& w) {
  const std::size_t n = x.size();
  double mean = 0.0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(n);
  const double rms = std::sqrt(reference_power(w));
  const double two_pi = 2.0 * std::acos(-1.0);
  std::vector<std::array<double, 2>> bins(n / 2);
  for (std::size_t k = 0; k < n / 2; ++k) {
    double re = 0.0, im = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
      const double y = (x[j] - mean) * w[j];
      const double a = two_pi * static_cast<double>((j * k) % n) / static_cast<double>(n);
      re += y * std::cos(a);
      im -= y * std::sin(a);
    }
    re /= static_cast<double>(n);
    im /= static_cast<double>(n);
    bins[k] = {k == 0 ? mean : std::sqrt(2.0) * re / rms, im};
  }
  return bins;
}

}  // namespace dynspec_test

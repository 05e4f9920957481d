// FFT tables computed here, independently of the library's fft_tables: sin
// and cos of pi/2^(m-l), l = 1..m, in double precision, stored single. The
// tests and the benchmarks of the transforms take them.
#pragma once
#include <cmath>
#include <vector>

namespace signal_test {

struct Tables {
  std::vector<float> dss, dcs;
};

inline Tables reference_tables(int m) {
  const double pi = 3.141592653589793;
  Tables t;
  for (int l = 1; l <= m; ++l) {
    const double angle = pi / std::pow(2.0, m - l);
    t.dss.push_back(static_cast<float>(std::sin(angle)));
    t.dcs.push_back(static_cast<float>(std::cos(angle)));
  }
  return t;
}

}  // namespace signal_test

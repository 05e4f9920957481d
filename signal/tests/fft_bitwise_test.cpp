// The transforms keep their twiddles and swaps per size; their output must be
// bit for bit that of the plain stage-by-stage transform with its twiddle
// recurrence, written out here, for random data of every size, both
// directions, and after the kept plans have been reused and replaced.
#include <gtest/gtest.h>

#include <bit>
#include <complex>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "signal/signal_lib.hpp"
#include "signal/testing/fft_reference_tables.hpp"

namespace {

using signal_test::Tables;
using cfloat = std::complex<float>;

// Decimation in frequency over n points of ncomp interleaved complex values,
// twiddle stepped by (c, -+s) within each stage, then the bit reversal.
void stepwise(std::vector<cfloat>& a, int ncomp, int m, const Tables& t, bool forward) {
  const int n = 1 << m;
  auto at = [&](int i, int k) -> cfloat& { return a[static_cast<std::size_t>(ncomp * i + k)]; };
  for (int l = 1; l <= m; ++l) {
    const int le = 1 << (m - l + 1), le1 = le / 2;
    const float c = t.dcs[static_cast<std::size_t>(l - 1)];
    const float s = forward ? -t.dss[static_cast<std::size_t>(l - 1)] : t.dss[static_cast<std::size_t>(l - 1)];
    float u1 = 1.0f, u2 = 0.0f;
    for (int j = 0; j < le1; ++j) {
      for (int i = j; i < n; i += le) {
        for (int k = 0; k < ncomp; ++k) {
          cfloat& p = at(i, k);
          cfloat& q = at(i + le1, k);
          const float dx = p.real() - q.real(), dy = p.imag() - q.imag();
          const cfloat sum(p.real() + q.real(), p.imag() + q.imag());
          q = {dx * u1 - dy * u2, dx * u2 + dy * u1};
          p = sum;
        }
      }
      const float v1 = u1 * c - u2 * s;
      u2 = u1 * s + u2 * c;
      u1 = v1;
    }
  }
  int j = 1;
  for (int i = 1; i <= n - 1; ++i) {
    if (i < j) {
      for (int k = 0; k < ncomp; ++k) std::swap(at(i - 1, k), at(j - 1, k));
    }
    int k = n / 2;
    while (k < j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
}

bool same_bits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

std::vector<cfloat> random_points(std::mt19937& gen, std::size_t count) {
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  std::vector<cfloat> v(count);
  for (auto& z : v) z = {dist(gen), dist(gen)};
  if (count > 1) v[1] = {-0.0f, 0.0f};  // signed zeros go through unchanged
  return v;
}

TEST(FftBitwise, FftpatEqualsTheStepwiseTransform) {
  std::mt19937 gen(7);
  // Two rounds over all sizes: the second reuses kept plans after others
  // have pushed them out.
  for (int round = 0; round < 2; ++round) {
    for (int m = 0; m <= 13; ++m) {
      const int n = 1 << m;
      const Tables t = signal_test::reference_tables(m);
      for (int ind : {1, -1}) {
        std::vector<cfloat> ref = random_points(gen, static_cast<std::size_t>(n));
        std::vector<float> x, y;
        for (const cfloat& z : ref) {
          x.push_back(z.real());
          y.push_back(z.imag());
        }
        sig::fftpat_xy(x, y, n, t.dss, t.dcs, m, ind);
        stepwise(ref, 1, m, t, ind == 1);
        for (int i = 0; i < n; ++i) {
          float rx = ref[static_cast<std::size_t>(i)].real(), ry = ref[static_cast<std::size_t>(i)].imag();
          if (ind == 1) {
            rx /= static_cast<float>(n);
            ry /= static_cast<float>(n);
          }
          ASSERT_TRUE(same_bits(x[static_cast<std::size_t>(i)], rx) && same_bits(y[static_cast<std::size_t>(i)], ry))
              << "n=" << n << " ind=" << ind << " point " << i;
        }
      }
    }
  }
}

TEST(FftBitwise, DeconvoC3EqualsTheStepwiseTransforms) {
  std::mt19937 gen(11);
  for (int m : {1, 2, 3, 5, 9, 12}) {
    const int n = 1 << m;
    const Tables t = signal_test::reference_tables(m);
    std::vector<cfloat> z = random_points(gen, static_cast<std::size_t>(3 * n));
    const std::vector<cfloat> tfcor = random_points(gen, static_cast<std::size_t>(3 * n));
    std::vector<cfloat> ref = z;
    sig::deconvo_c3(z, tfcor, n, t.dss, t.dcs, m);
    stepwise(ref, 3, m, t, true);
    for (std::size_t k = 0; k < ref.size(); ++k) {
      const cfloat a = ref[k], w = tfcor[k];
      ref[k] = {a.real() * w.real() - a.imag() * w.imag(), a.real() * w.imag() + a.imag() * w.real()};
    }
    stepwise(ref, 3, m, t, false);
    for (std::size_t k = 0; k < ref.size(); ++k) {
      ASSERT_TRUE(same_bits(z[k].real(), ref[k].real()) && same_bits(z[k].imag(), ref[k].imag()))
          << "n=" << n << " value " << k;
    }
  }
}

}  // namespace

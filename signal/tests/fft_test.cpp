// FFT and deconvolution against a direct DFT in double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

#include "runtime/stop.hpp"
#include "signal/signal_lib.hpp"
#include "signal/testing/fft_reference_tables.hpp"

namespace {

using cd = std::complex<double>;

using signal_test::Tables;

// sign -1 and scale 1/n: forward as the library defines it; sign +1: inverse.
std::vector<cd> direct_dft(const std::vector<float>& x, const std::vector<float>& y, int sign,
                           bool scaled) {
  const std::size_t n = x.size();
  const double pi = 3.141592653589793;
  // One table of n roots serves every product, since the angle depends on j * k modulo n. Each
  // root comes from its own cos and sin call, so the reference carries no accumulated twiddle
  // drift.
  std::vector<cd> unit(n);
  for (std::size_t t = 0; t < n; ++t) {
    const double angle = sign * 2.0 * pi * static_cast<double>(t) / static_cast<double>(n);
    unit[t] = cd(std::cos(angle), std::sin(angle));
  }
  std::vector<cd> out(n);
  for (std::size_t k = 0; k < n; ++k) {
    cd sum = 0;
    // For n = 8, j = 3 and k = 5 the product 15 reduces to entry 7, the same angle less one full
    // turn.
    for (std::size_t j = 0; j < n; ++j) sum += cd(x[j], y[j]) * unit[(j * k) % n];
    out[k] = scaled ? sum / static_cast<double>(n) : sum;
  }
  return out;
}

// ||a - b|| / ||b||
double relative_error(const std::vector<float>& x, const std::vector<float>& y,
                      const std::vector<cd>& ref) {
  // Both parts need at least ref.size() elements. A reference that is zero throughout would divide
  // by zero.
  double num = 0, den = 0;
  for (std::size_t k = 0; k < ref.size(); ++k) {
    // std::norm gives the squared magnitude, hence the single square root at the end.
    num += std::norm(cd(x[k], y[k]) - ref[k]);
    den += std::norm(ref[k]);
  }
  return std::sqrt(num / den);
}

// Single-precision level: rounding in the m stages, plus the drift of the
// twiddle factor, which advances by one complex product per butterfly group
// (up to n/2 products in the first stage).
double tolerance(int n, int m) {
  // 2^-24 is the relative rounding bound of a float. With n = 8192 and m = 13 the result is (104 +
  // 1024) * 2^-24, about 6.7e-5; with n = 2 and m = 1 it is about 4.9e-7.
  const double eps = std::ldexp(1.0, -24);
  return eps * (8.0 * m + n / 8.0);
}

std::vector<float> random_values(std::size_t n, std::mt19937& gen) {
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  std::vector<float> v(n);
  for (auto& e : v) e = dist(gen);
  return v;
}

// Sizes run from 2 to 8192. The direct sum costs n * n products, about 67 million per direction at
// the largest size, so raising the upper limit of m lengthens the test quickly.
TEST(Fftpat, AgreesWithDirectDftForEverySize) {
  std::mt19937 gen(12345);
  for (int m = 1; m <= 13; ++m) {
    const int n = 1 << m;
    SCOPED_TRACE(n);
    const Tables t = signal_test::reference_tables(m);
    const auto x0 = random_values(static_cast<std::size_t>(n), gen), y0 = random_values(static_cast<std::size_t>(n), gen);
    for (int ind : {1, -1}) {
      // fftpat_xy overwrites its arrays, so each direction starts from a fresh copy while the
      // reference is computed from x0 and y0.
      auto x = x0, y = y0;
      sig::fftpat_xy(x, y, n, t.dss, t.dcs, m, ind);
      // ind = 1 is compared with the forward sum divided by n, ind = -1 with the unscaled inverse
      // sum.
      const auto ref = direct_dft(x0, y0, ind == 1 ? -1 : +1, ind == 1);
      EXPECT_LT(relative_error(x, y, ref), tolerance(n, m)) << "ind=" << ind;
    }
  }
}

TEST(Fftpat, ForwardThenInverseGivesTheInputBack) {
  std::mt19937 gen(777);
  for (int m = 1; m <= 13; ++m) {
    const int n = 1 << m;
    const Tables t = signal_test::reference_tables(m);
    const auto x0 = random_values(static_cast<std::size_t>(n), gen), y0 = random_values(static_cast<std::size_t>(n), gen);
    auto x = x0, y = y0;
    sig::fftpat_xy(x, y, n, t.dss, t.dcs, m, 1);
    // Here the inverse is requested with ind = 0, where the test above uses -1. The forward call
    // has already divided by n, so the input returns without further scaling.
    sig::fftpat_xy(x, y, n, t.dss, t.dcs, m, 0);
    std::vector<cd> ref(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) ref[static_cast<std::size_t>(k)] = cd(x0[static_cast<std::size_t>(k)], y0[static_cast<std::size_t>(k)]);
    // Two transforms add their errors, hence twice the tolerance.
    EXPECT_LT(relative_error(x, y, ref), 2 * tolerance(n, m)) << "n=" << n;
  }
}

TEST(Fftpat, ConstantGoesToTheFirstBin) {
  const int m = 4, n = 16;
  const Tables t = signal_test::reference_tables(m);
  std::vector<float> x(n, 2.5f), y(n, 0.0f);
  sig::fftpat_xy(x, y, n, t.dss, t.dcs, m, 1);
  // The forward scale makes bin 0 the mean: 16 * 2.5 / 16 = 2.5.
  EXPECT_FLOAT_EQ(x[0], 2.5f);
  for (int k = 1; k < n; ++k) {
    EXPECT_NEAR(x[static_cast<std::size_t>(k)], 0.0f, 1e-6f);
    EXPECT_NEAR(y[static_cast<std::size_t>(k)], 0.0f, 1e-6f);
  }
}

// Arguments n and m of one refused call, with the length given to both tables and the length given
// to both x and y.
struct BadSize {
  int n, m;
  std::size_t tables, arrays;
};

TEST(Fftpat, RefusesSizesThatAreNotTwoToTheM) {
  // In order: 12 is not 2^4; zero; a negative size; m too small for n; tables one entry short;
  // arrays one element short; and m = 31, where 2^31 does not fit a 32-bit int.
  const BadSize cases[] = {{12, 4, 4, 16}, {0, 0, 0, 16}, {-8, 3, 3, 16}, {16, 3, 4, 16},
                           {16, 4, 3, 16}, {16, 4, 4, 15}, {1 << 30, 31, 31, 16}};
  for (const auto& c : cases) {
    std::vector<float> x(c.arrays), y(c.arrays), dss(c.tables), dcs(c.tables);
    try {
      sig::fftpat_xy(x, y, c.n, dss, dcs, c.m, 1);
      // Reached when no stop was raised. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted n=" << c.n << " m=" << c.m;
    } catch (const rt::Stop& stop) {
      EXPECT_EQ(stop.kind, rt::StopKind::error);
      EXPECT_EQ(stop.text, "lib_deconvo.o / fftpat_xy          : *** ERROR !! Program aborted !");
    }
  }
}

TEST(Fftpat, OnePointIsTheIdentity) {
  std::vector<float> x{3.0f}, y{-1.0f};
  // 2^0 = 1 point has no stages, so empty tables are accepted. The comparisons below are exact
  // because dividing by 1 loses nothing.
  sig::fftpat_xy(x, y, 1, {}, {}, 0, 1);
  EXPECT_EQ(x[0], 3.0f);
  EXPECT_EQ(y[0], -1.0f);
}

// deconvo_c3 is an unscaled forward transform, a product by the table and
// an unscaled inverse transform of three interleaved components.
TEST(DeconvoC3, MatchesDirectTransformsOfEachComponent) {
  std::mt19937 gen(99);
  const int m = 6, n = 64;
  const Tables t = signal_test::reference_tables(m);
  std::vector<std::complex<float>> z(3 * n), table(3 * n);
  // Braced initialisers are evaluated left to right, so the real part is always drawn before the
  // imaginary one and the data do not depend on the compiler's argument order.
  for (auto& v : z) v = {random_values(1, gen)[0], random_values(1, gen)[0]};
  for (auto& v : table) v = {random_values(1, gen)[0], random_values(1, gen)[0]};
  const auto z0 = z;
  // Both routines are held to the same reference, each starting again from z0 because z is
  // overwritten.
  for (auto* routine : {&sig::deconvo_c3, &sig::deconvo_c3_sd}) {
    z = z0;
    routine(z, table, n, t.dss, t.dcs, m);
    for (int k = 0; k < 3; ++k) {
      std::vector<float> xr(n), yr(n);
      for (int i = 0; i < n; ++i) {
        // Component k of point i sits at 3 * i + k, in the signal and in the table alike.
        xr[static_cast<std::size_t>(i)] = z0[static_cast<std::size_t>(3 * i + k)].real();
        yr[static_cast<std::size_t>(i)] = z0[static_cast<std::size_t>(3 * i + k)].imag();
      }
      auto spectrum = direct_dft(xr, yr, -1, false);
      for (int i = 0; i < n; ++i) {
        spectrum[static_cast<std::size_t>(i)] *= cd(table[static_cast<std::size_t>(3 * i + k)]);
        // The product is rounded to float because direct_dft takes float input. That error is
        // small beside the 1.0e-5 allowed below.
        xr[static_cast<std::size_t>(i)] = static_cast<float>(spectrum[static_cast<std::size_t>(i)].real());
        yr[static_cast<std::size_t>(i)] = static_cast<float>(spectrum[static_cast<std::size_t>(i)].imag());
      }
      const auto ref = direct_dft(xr, yr, +1, false);
      std::vector<float> gx(n), gy(n);
      for (int i = 0; i < n; ++i) {
        gx[static_cast<std::size_t>(i)] = z[static_cast<std::size_t>(3 * i + k)].real();
        gy[static_cast<std::size_t>(i)] = z[static_cast<std::size_t>(3 * i + k)].imag();
      }
      // For scale, tolerance(64, 6) is about 3.3e-6 for a single transform; this bound has to
      // cover two transforms and a product.
      EXPECT_LT(relative_error(gx, gy, ref), 1.0e-5) << "component " << k;
    }
  }
}

TEST(DeconvoC3, TableOfOnesMultipliesByN) {
  const int m = 3, n = 8;
  const Tables t = signal_test::reference_tables(m);
  std::vector<std::complex<float>> z(3 * n), ones(3 * n, {1.0f, 0.0f});
  // Small whole numbers: point 4 is (2, 1) and must come back as (16, 8), since neither transform
  // divides by n = 8.
  for (int i = 0; i < 3 * n; ++i) z[static_cast<std::size_t>(i)] = {float(i % 5) - 2.0f, float(i % 3)};
  const auto z0 = z;
  sig::deconvo_c3(z, ones, n, t.dss, t.dcs, m);
  for (int i = 0; i < 3 * n; ++i) {
    EXPECT_NEAR(z[static_cast<std::size_t>(i)].real(), n * z0[static_cast<std::size_t>(i)].real(), 1e-4f);
    EXPECT_NEAR(z[static_cast<std::size_t>(i)].imag(), n * z0[static_cast<std::size_t>(i)].imag(), 1e-4f);
  }
}

TEST(DeconvoC3, RefusesShortArraysAndBadSizes) {
  const Tables t = signal_test::reference_tables(3);
  // 23 elements, one short of the 3 * 8 needed. After the resize the lengths are right, and the
  // second call fails on n = 6 with m = 3 alone.
  std::vector<std::complex<float>> z(3 * 8 - 1), table(3 * 8);
  EXPECT_THROW(sig::deconvo_c3(z, table, 8, t.dss, t.dcs, 3), rt::Stop);
  z.resize(3 * 8);
  EXPECT_THROW(sig::deconvo_c3(z, table, 6, t.dss, t.dcs, 3), rt::Stop);
}

TEST(DeconvoR, UnitColumnGivesTheTaperedCentredSignal) {
  const int m = 5, n = 32;
  const Tables t = signal_test::reference_tables(m);
  std::vector<std::complex<float>> table(3 * n, {0.0f, 0.0f});
  // This table is stored column after column, unlike the interleaved one of deconvo_c3. The other
  // two columns stay zero, so using the wrong one would give a zero signal.
  for (int i = 0; i < n; ++i) table[static_cast<std::size_t>(n + i)] = {1.0f, 0.0f};  // column 2
  std::vector<float> x(n), tra(n, 7.0f);
  for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = float(i % 4);
  float mean = 0;
  for (float v : x) mean += v;
  mean /= n;
  // Sigma is chosen so that the taper falls to 0.001 at a distance of n/2: 16 / 2.628 is about
  // 6.09.
  const float sigma = float(n / 2) / std::sqrt(-std::log(0.001f));
  std::vector<float> expect(n);
  for (int i = 1; i <= n; ++i) {
    // With i counted from 1 the taper peaks at point 16, with weight 1. It is lopsided: point 32
    // has weight 0.001, point 1 about 0.0023.
    const float d = float(i - n / 2) / sigma;
    expect[static_cast<std::size_t>(i - 1)] = (x[static_cast<std::size_t>(i - 1)] - mean) * std::exp(-(d * d));
  }
  sig::deconvo_r(x, tra, table, n, 2, t.dss, t.dcs, m);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(x[static_cast<std::size_t>(i)], expect[static_cast<std::size_t>(i)], 1e-5f) << i;
    // tra started at 7, so values near zero show that it was overwritten.
    EXPECT_NEAR(tra[static_cast<std::size_t>(i)], 0.0f, 1e-5f) << i;
  }
  // Column 4 lies beyond the table's three columns.
  EXPECT_THROW(sig::deconvo_r(x, tra, table, n, 4, t.dss, t.dcs, m), rt::Stop);
}

}  // namespace

namespace {

TEST(FftTables, EqualTheTablesComputedHere) {
  for (int m = 1; m <= 12; ++m) {
    std::vector<float> dss(static_cast<std::size_t>(m)), dcs(static_cast<std::size_t>(m));
    sig::fft_tables(m, dss, dcs);
    const Tables t = signal_test::reference_tables(m);
    // The comparison is exact: a difference in the last bit of one entry fails.
    EXPECT_EQ(dss, t.dss) << m;
    EXPECT_EQ(dcs, t.dcs) << m;
  }
}

}  // namespace

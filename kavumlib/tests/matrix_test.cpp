/*
 * Feeds small matrices and synthetic sample sets with known answers to the matrix toolbox, the
 * minimum variance analysis and the matrix printers. Results come back through reference
 * arguments, while printed text and stops are caught by wrapping the call in capture. Eigen
 * vectors are read as the columns of a Mat3, so v[i][j] is component i of vector j, and lambda[j]
 * belongs to that column. Exact equality is asked where the arithmetic has an exact answer, and a
 * tolerance elsewhere.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kavumlib/kavumlib.hpp"
#include "runtime/testing/test_kit.hpp"

namespace kavum {
namespace {

using rt::testing::capture;

// diag(1, 1, 1) doubles as the expected eigen vector matrix of inputs whose axes need no
// reordering.
Mat3 diag(float a, float b, float c) { return {{{a, 0, 0}, {0, b, 0}, {0, 0, c}}}; }

TEST(MatrixToolbox, Pythag) {
  struct Case { float a, b, r; };
  // The last two cases rule out a plain sqrt(a*a + b*b) in single precision: 1e30 squared
  // overflows to infinity, and 1e-38 squared underflows to 0.
  for (Case c : std::vector<Case>{{0, 0, 0}, {3, 4, 5}, {-3, 4, 5}, {1e30f, 1e30f, 1.4142135e30f}, {1e-38f, 0, 1e-38f}}) {
    // No case expects -1, so a result that is left unwritten fails the comparison.
    float r = -1;
    mat_cp_pythag_func(c.a, c.b, r);
    EXPECT_FLOAT_EQ(r, c.r);
  }
}

TEST(MatrixToolbox, ProductsSumsTransposeDeterminant) {
  const Mat3 a = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}};
  // Multiplying by b on the right swaps the first two columns and doubles the third, so row
  // (1,2,3) becomes (2,1,6). Multiplying in the other order would mix rows instead, which shows up
  // a swapped operand.
  const Mat3 b = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 2}}};
  Mat3 c{};
  mat_product(a, b, c);
  EXPECT_EQ(c, (Mat3{{{2, 1, 6}, {5, 4, 12}, {8, 7, 20}}}));
  Mat3 same = a;
  // Writing straight into the operand would spoil it: once its first element is 2, the next would
  // come out as 2*1 + 2*0 = 2 instead of 1.
  mat_product(same, b, same);  // an operand may also receive the result
  EXPECT_EQ(same, c);
  mat_somme(a, b, c);
  EXPECT_EQ(c, (Mat3{{{1, 3, 3}, {5, 5, 6}, {7, 8, 12}}}));
  mat_diff(a, b, c);
  EXPECT_EQ(c, (Mat3{{{1, 1, 3}, {3, 5, 6}, {7, 8, 8}}}));
  Mat3 t = a;
  mat_transpose(t);
  EXPECT_EQ(t, (Mat3{{{1, 4, 7}, {2, 5, 8}, {3, 6, 10}}}));
  float det = 0;
  mat_cp_determin(a, det);
  // Expanding along the first row: 1*(50-48) - 2*(40-42) + 3*(32-35) = -3.
  EXPECT_FLOAT_EQ(det, -3.0f);
}

TEST(MatrixToolbox, NormalizeReportsNullColumns) {
  // The vectors are the columns: (3,4,0) has length 5, (0,0,0) cannot be scaled, and (0,2,0) has
  // length 2.
  Mat3 m = {{{3, 0, 0}, {4, 0, 2}, {0, 0, 0}}};
  auto r = capture([&] { mat_normalize_vec(m); });
  EXPECT_EQ(r.out,
                       " *** Kavumlib/mat_normalize_vec: module is = 0\n"
                       " *** Kavumlib/mat_normalize_vec: module is = 0\n"
                       " *** Kavumlib/mat_normalize_vec: module is = 0\n");
  // The null column stays zero instead of turning into NaN from a division by 0.
  EXPECT_EQ(m, (Mat3{{{0.6f, 0, 0}, {0.8f, 0, 1}, {0, 0, 0}}}));
}

TEST(MatrixToolbox, DiagonaliseCases) {
  struct Case {
    Mat3 in;
    Vec3 lambda;
    Mat3 eigvec;
  };
  // In the second case the values 1, 3, 2 are sorted to 3, 2, 1 and the columns follow: (0,1,0),
  // (0,0,1), (1,0,0), a right-handed set. In the third case the equal zeros keep their axis order.
  const std::vector<Case> cases = {
      {diag(0, 0, 0), {0, 0, 0}, diag(1, 1, 1)},
      {diag(1, 3, 2), {3, 2, 1}, {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}},
      {diag(4, 0, 0), {4, 0, 0}, diag(1, 1, 1)},
  };
  for (const Case& c : cases) {
    Mat3 m = c.in;
    Vec3 lambda{};
    Mat3 v{};
    mat_diagonalise(m, lambda, v);
    EXPECT_EQ(lambda, c.lambda);
    EXPECT_EQ(v, c.eigvec);
    EXPECT_EQ(m, c.in);  // already diagonal, not reordered
  }
}

TEST(MatrixToolbox, DiagonaliseFullMatrix) {
  // Symmetric matrix with eigen values 6, 3, 1.
  Mat3 m = {{{4, 1, 1}, {1, 3, 1}, {1, 1, 3}}};
  // mat_diagonalise works in place on m, so the check of the definition below needs an untouched
  // copy.
  const Mat3 original = m;
  Vec3 lambda{};
  Mat3 v{};
  mat_diagonalise(m, lambda, v);
  EXPECT_GE(lambda[0], lambda[1]);
  EXPECT_GE(lambda[1], lambda[2]);
  float det = 0;
  mat_cp_determin(v, det);
  // A determinant of +1 means the three columns form a right-handed set, and the next check fixes
  // the remaining choice of sign.
  EXPECT_NEAR(det, 1.0f, 1e-5);
  EXPECT_GE(v[2][2], 0.0f);
  for (std::size_t j = 0; j < 3; ++j) {
    for (std::size_t i = 0; i < 3; ++i) {
      // Row i of A*v for column j, which must equal lambda[j] times the same component.
      const float av = original[i][0] * v[0][j] + original[i][1] * v[1][j] + original[i][2] * v[2][j];
      EXPECT_NEAR(av, lambda[j] * v[i][j], 2e-5);
    }
  }
  // Diagonalising keeps the trace, here 4 + 3 + 3 = 10.
  EXPECT_NEAR(lambda[0] + lambda[1] + lambda[2], 10.0f, 1e-5);
}

// The same matrix at any scale gives the same eigen vectors and eigen
// values scaled with it: s * [[2,0,1],[0,5,0],[1,0,2]] has eigen values
// 5s, 3s, s along (0,1,0), (1,0,1)/sqrt2 and (1,0,-1)/sqrt2.
TEST(MatrixToolbox, DiagonaliseAtAnyScale) {
  const float h = 0.70710678f;
  // At both ends the products of two elements leave the float range: 1e30 squared overflows and
  // 1e-30 squared vanishes, so the iteration must not depend on them.
  for (int p = -30; p <= 30; ++p) {
    const float sc = std::pow(10.0f, static_cast<float>(p));
    Mat3 m = {{{2 * sc, 0, sc}, {0, 5 * sc, 0}, {sc, 0, 2 * sc}}};
    Vec3 lambda{};
    Mat3 v{};
    auto r = capture([&] { mat_diagonalise(m, lambda, v); });
    ASSERT_FALSE(r.stopped()) << "scale 1e" << p;
    EXPECT_NEAR(lambda[0] / sc, 5.0f, 5e-6f) << "scale 1e" << p;
    EXPECT_NEAR(lambda[1] / sc, 3.0f, 5e-6f) << "scale 1e" << p;
    EXPECT_NEAR(lambda[2] / sc, 1.0f, 5e-6f) << "scale 1e" << p;
    // Oriented as at unit scale: V1 = (0,-1,0), V2 = (1,0,1)/sqrt2,
    // V3 = (-1,0,1)/sqrt2 (right-handed, non-negative third component of V3).
    const Mat3 want = {{{0, h, -h}, {-1, 0, 0}, {0, h, h}}};
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(v[i][j], want[i][j], 1e-6f) << "scale 1e" << p;
    }
    // The matrix keeps its diagonal in axis order, 5, 1, 3, while lambda is sorted to 5, 3, 1.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(m[i][i] / sc, (Vec3{5, 1, 3})[i], 5e-6f) << p;
  }
}

TEST(MatrixToolbox, NonConvergingIterationsStop) {
  // Comparisons with NaN are false, so the off-diagonal element never counts as small enough and
  // only the iteration limit ends the loop.
  Mat3 m = {{{1, std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::quiet_NaN(), 1, 0}, {0, 0, 1}}};
  Vec3 lambda{};
  Mat3 v{};
  auto r = capture([&] { mat_cp_eigen_vec(m, lambda, v); });
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/mat_cp_eigen_vec: ABORTED ! TOO MANY ITERATIONS");
  EXPECT_EQ(r.out, "");  // the stop text alone, no line on standard output
}

TEST(MatrixToolbox, CovarianceNeedsSamples) {
  std::vector<float> x, y, z;
  Mat3 c{};
  auto r = capture([&] { mat_cp_covariance(x, y, z, 0, c); });
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/mat_cp_covariance: no sample (n must be > 0)");
  // Two samples in each vector against n = 3 in the call, which would read past the end.
  x = y = z = {1, 2};
  r = capture([&] { mat_cp_covariance(x, y, z, 3, c); });
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/mat_cp_covariance: n exceeds the number of samples");
  x = {1, 3};
  y = {2, 2};
  z = {5, 1};
  mat_cp_covariance(x, y, z, 2, c);
  // The means are 2, 2 and 3, and the deviations (-1,1), (0,0) and (2,-2). The sums are divided by
  // n = 2 and not by n - 1, so xz = (-2 - 2) / 2 = -2.
  EXPECT_EQ(c, (Mat3{{{1, 0, -2}, {0, 0, 0}, {-2, 0, 4}}}));
}

// Two-pass covariance in double precision, the reference.
Mat3 covariance_reference(const std::vector<float>& x, const std::vector<float>& y,
                          const std::vector<float>& z) {
  const std::vector<const std::vector<float>*> v = {&x, &y, &z};
  const double n = double(x.size());
  std::array<double, 3> mean{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (float a : *v[i]) mean[i] += a;
    mean[i] /= n;
  }
  Mat3 c{};
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      double s = 0;
      // Subtracting the double mean first keeps the products small, so a large offset costs no
      // digits. The divisor below is n, as in mat_cp_covariance.
      for (std::size_t k = 0; k < x.size(); ++k) s += ((*v[i])[k] - mean[i]) * ((*v[j])[k] - mean[j]);
      c[i][j] = float(s / n);
    }
  }
  return c;
}

// A DC offset far above the signal's spread: the covariance matches the
// two-pass double-precision value, and the smallest eigen value and its
// direction come out right.
TEST(MatrixToolbox, CovarianceWithLargeOffset) {
  // With an offset of 1e4 the squares are near 1e8, where neighbouring floats are 8 apart; a
  // single-precision mean of squares would lose variances of 0.5 and 0.01 altogether.
  for (double offset : {1.0e3, 1.0e4}) {
    const int n = 4000;
    std::vector<float> x(n), y(n), z(n);
    for (std::size_t k = 0; k < x.size(); ++k) {
      const double t = 2 * M_PI * static_cast<double>(k) / n;  // one period over the samples
      // Whole and different numbers of periods (5, 9, 13) give each signal a zero mean and no
      // correlation with the others.
      const double a = std::sin(5 * t), b = std::cos(9 * t), c = 0.1 * std::sin(13 * t);
      x[k] = float(offset + a + c);
      y[k] = float(-offset + a - c);
      z[k] = float(0.5 * offset + b);
    }
    Mat3 got{};
    mat_cp_covariance(x, y, z, n, got);
    const Mat3 want = covariance_reference(x, y, z);
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) EXPECT_NEAR(got[i][j], want[i][j], 1e-6) << offset << " " << i << j;
    }
    // Minimum variance along (1,-1,0)/sqrt2, variance 2 * 0.1^2 / 2 = 0.01
    // (up to the rounding of the samples).
    Vec3 lambda{};
    Mat3 v{};
    mat_diagonalise(got, lambda, v);
    EXPECT_NEAR(lambda[2], 0.01, 2e-4) << offset;
    // Projects the third eigen vector on (1,-1,0)/sqrt2. The absolute value accepts either sense
    // of the direction.
    EXPECT_NEAR(std::fabs(v[0][2] - v[1][2]) / std::sqrt(2.0), 1.0, 1e-4) << offset;
  }
}

TEST(MatrixToolbox, ConstantSamplesHaveNoVariance) {
  for (float value : {0.1f, 1234.567f, -3.0e7f}) {
    const std::vector<float> x(1001, value), y(1001, -value), z(1001, value / 3);
    Mat3 c{};
    mat_cp_covariance(x, y, z, 1001, c);
    // Exact zero is required, although 0.1f is not exact in binary and a running float sum of 1001
    // terms would round.
    EXPECT_EQ(c, Mat3{}) << value;
    Vec3 lambda{};
    Mat3 v{};
    mat_diagonalise(c, lambda, v);
    EXPECT_EQ(lambda, (Vec3{0, 0, 0})) << value;
    EXPECT_EQ(v, diag(1, 1, 1)) << value;
  }
}

// Three orthogonal directions with signals of distinct variances (sines of
// different whole numbers of periods, hence uncorrelated) and an offset.
TEST(MinimumVariance, RecoversKnownDirectionsAndVariances) {
  const double a = 0.4, b = -1.1, c = 2.0;  // rotation angles of the directions
  const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c), sc = std::sin(c);
  // Columns of Rz(a) Rx(b) Rz(c).
  const double R[3][3] = {{ca * cc - sa * cb * sc, -ca * sc - sa * cb * cc, sa * sb},
                          {sa * cc + ca * cb * sc, -sa * sc + ca * cb * cc, -ca * sb},
                          {sb * sc, sb * cc, cb}};
  // Variances are amp*amp/2, that is 12.5, 2 and 0.125. Their descending order makes sorted eigen
  // value j belong to column j of R.
  const double amp[3] = {5.0, 2.0, 0.5};
  const std::size_t n = 2000;
  std::vector<float> vx(n), vy(n), vz(n);
  std::vector<double> sumsq(n);
  for (std::size_t k = 0; k < n; ++k) {
    const double kd = static_cast<double>(k), nd = static_cast<double>(n);
    const double s[3] = {amp[0] * std::sin(2 * M_PI * 3 * kd / nd), amp[1] * std::cos(2 * M_PI * 7 * kd / nd),
                         amp[2] * std::sin(2 * M_PI * 11 * kd / nd)};
    double v[3] = {10.0, -4.0, 1.0};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) v[i] += R[i][j] * s[j];
    }
    vx[k] = float(v[0]);
    vy[k] = float(v[1]);
    vz[k] = float(v[2]);
    // Taken from the values already rounded to float, so the later comparison measures the
    // rotation alone.
    sumsq[k] = double(vx[k]) * vx[k] + double(vy[k]) * vy[k] + double(vz[k]) * vz[k];
  }
  Mat3 covar{}, eigvec{};
  Vec3 lambda{};
  // The 1 after the sample count asks for the samples to be rewritten in the new coordinates;
  // SamplesUnchangedWithoutRepresentation passes 0.
  auto r = capture([&] { mat_cp_varmin(6, vx, vy, vz, static_cast<int32_t>(n), 1, covar, lambda, eigvec); });
  for (std::size_t j = 0; j < 3; ++j) {
    EXPECT_NEAR(lambda[j], amp[j] * amp[j] / 2, 2e-4 * amp[0] * amp[0]) << j;
    double along = 0;
    for (std::size_t i = 0; i < 3; ++i) along += eigvec[i][j] * R[i][j];
    EXPECT_NEAR(std::fabs(along), 1.0, 1e-5) << "direction " << j;
  }
  EXPECT_GE(eigvec[2][2], 0.0f);
  for (std::size_t k = 0; k < n; k += 97) {
    // A rotation about the origin preserves each sample's length, offset included.
    EXPECT_NEAR(double(vx[k]) * vx[k] + double(vy[k]) * vy[k] + double(vz[k]) * vz[k], sumsq[k], 1e-4 * sumsq[k]);
  }
  const auto out = r.lines();
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(out[0], "");
  EXPECT_EQ(out[1], " " + std::string(48, '-'));
  EXPECT_EQ(out[2], " Compute Minimum Variance Analaysis coord. system");
  EXPECT_EQ(out.back(), " input signal is passed into MVA coordinates");
}

TEST(MinimumVariance, SamplesUnchangedWithoutRepresentation) {
  std::vector<float> vx = {1, 2, 3, 4}, vy = {0, 0, 0, 0}, vz = {0, 0, 0, 0};
  const auto x0 = vx;
  Mat3 covar{}, eigvec{};
  Vec3 lambda{};
  auto r = capture([&] { mat_cp_varmin(6, vx, vy, vz, 4, 0, covar, lambda, eigvec); });
  EXPECT_EQ(vx, x0);
  // The mean of 1 to 4 is 2.5, so the variance is (2.25 + 0.25 + 0.25 + 2.25) / 4 = 1.25.
  EXPECT_EQ(lambda, (Vec3{1.25f, 0, 0}));
  EXPECT_EQ(eigvec, diag(1, 1, 1));
  EXPECT_EQ(r.out.find("input signal is passed"), std::string::npos);
}

TEST(MatrixPrinters, ExactLines) {
  const Mat3 m = {{{1234.5f, 0, -1}, {0, 1, 0}, {0, 0, 1}}};
  auto r = capture([&] { mat_write(6, "caption:", m); });
  EXPECT_EQ(r.out,
            "\n caption:\n\n"
            "               1.23450E+03    0.00000E+00   -1.00000E+00\n"
            "               0.00000E+00    1.00000E+00    0.00000E+00\n"
            "               0.00000E+00    0.00000E+00    1.00000E+00\n");
  r = capture([&] { mat_check_ortho(6, diag(1, 1, 1)); });
  auto out = r.lines();
  ASSERT_EQ(out.size(), 20u);
  EXPECT_EQ(out[2], " ----------------------------------- ");
  EXPECT_EQ(out[5], " V1.V2 =   0.00000E+00");
  EXPECT_EQ(out[10], "    row or column or its negative):");
  EXPECT_EQ(out[12], " V1XV2 =     0.00000E+00     0.00000E+00     1.00000E+00");
  EXPECT_EQ(out[13], "    V3 =     0.00000E+00     0.00000E+00     1.00000E+00");
  // The columns are the y, z and x axes in that order, so the theta and phi lines differ from
  // column to column and a transposed table would show.
  r = capture([&] { mat_write_eigen_vec(6, {3, 2, 1}, {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}); });
  out = r.lines();
  ASSERT_EQ(out.size(), 14u);
  EXPECT_EQ(out[1], " Eigen vectors and eigen values");
  EXPECT_EQ(out[2], " ------------------------------");
  EXPECT_EQ(out[4], "                 V1             V2             V3");
  EXPECT_EQ(out[5], " x              0.0000         0.0000         1.0000");
  EXPECT_EQ(out[9], " r              1.0000         1.0000         1.0000");
  EXPECT_EQ(out[10], " theta         90.0001         0.0000        90.0001");
  EXPECT_EQ(out[11], " phi           90.0001         0.0000         0.0000");
  EXPECT_EQ(out[13], " Lambda     3.0000E+00     2.0000E+00     1.0000E+00");
}

}  // namespace
}  // namespace kavum

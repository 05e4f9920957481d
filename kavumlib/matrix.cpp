// 3x3 single-precision matrix toolbox: covariance of samples, eigen values
// and vectors of a symmetric matrix (Householder step and implicit QL
// iterations), normalisation, determinant, products and sums, change of
// coordinates.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "kavumlib/failure.hpp"
#include "kavumlib/kavumlib.hpp"
#include "runtime/stop.hpp"

namespace kavum {
namespace {

Mat3 identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

void negate_column(Mat3& m, std::size_t j) {
  for (auto& row : m) row[j] = -row[j];
}

void swap_columns(Mat3& m, std::size_t a, std::size_t b) {
  for (auto& row : m) std::swap(row[a], row[b]);
}

// The sample arrays must hold n values.
void check_samples(std::size_t nx, std::size_t ny, std::size_t nz, int32_t n,
                   const char* routine) {
  const auto need = static_cast<std::size_t>(n < 0 ? 0 : n);
  if (nx < need || ny < need || nz < need) {
    fail_with(std::string("*** Kavumlib/") + routine + ": n exceeds the number of samples");
  }
}

// Binary exponent of the largest finite entry (0 for a null matrix or one
// without finite entries).
int magnitude_exponent(const Mat3& mat) {
  float largest = 0.0f;
  for (const auto& row : mat) {
    for (float v : row) {
      if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
    }
  }
  if (largest == 0.0f) return 0;
  int exponent = 0;
  std::frexp(largest, &exponent);
  return exponent;
}

void scale_by_power_of_two(Mat3& mat, int exponent) {
  for (auto& row : mat) {
    for (float& v : row) v = std::ldexp(v, exponent);
  }
}

// Householder reflection that clears mat(1,3) and mat(3,1); eigvec receives it.
void householder_step(Mat3& mat, Mat3& eigvec) {
  std::array<float, 3> u = {mat[0][2], mat[1][2], 0.0f};
  const float signe = u[1] < 0.0f ? -1.0f : 1.0f;
  u[1] = u[1] + signe * std::sqrt(u[0] * u[0] + u[1] * u[1]);
  const float h = (u[0] * u[0] + u[1] * u[1]) / 2.0f;
  if (!(std::fabs(h) > 1.0e-30f)) return;
  Mat3 p = identity();
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) p[i][j] = p[i][j] - u[i] * u[j] / h;
  }
  eigvec = p;
  Mat3 work{};
  mat_product(p, mat, work);
  mat_product(work, p, mat);
}

// Implicit QL iterations on the tridiagonal (d, e); the rotations are
// accumulated in the columns of z. Indices are those of the algorithm, from 1.
void ql_iterations(float* d1, float* e1, Mat3& z) {
  auto d = [d1](int i) -> float& { return d1[i - 1]; };
  auto e = [e1](int i) -> float& { return e1[i - 1]; };
  auto zz = [&z](int k, int i) -> float& {
    return z[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i - 1)];
  };
  for (int l = 1; l <= 3; ++l) {
    int iter = 0;
    while (true) {
      int m = l;
      while (m <= 2 && !(std::fabs(e(m)) <= 1.0e-6f * (std::fabs(d(m)) + std::fabs(d(m + 1))))) ++m;
      if (m == l) break;
      if (iter == 30) rt::stop_error("*** Kavumlib/mat_cp_eigen_vec: ABORTED ! TOO MANY ITERATIONS");
      ++iter;
      float g = (d(l + 1) - d(l)) / (2.0f * e(l));
      float r = 0;
      mat_cp_pythag_func(g, 1.0f, r);
      g = d(m) - d(l) + e(l) / (g + std::copysign(r, g));
      float s = 1.0f, c = 1.0f, p = 0.0f;
      bool restart = false;
      for (int i = m - 1; i >= l; --i) {
        const float f = s * e(i);
        const float b = c * e(i);
        mat_cp_pythag_func(f, g, r);
        e(i + 1) = r;
        if (std::fabs(r) < 1.0e-30f) {
          d(i + 1) = d(i + 1) - p;
          e(m) = 0.0f;
          restart = true;
          break;
        }
        s = f / r;
        c = g / r;
        g = d(i + 1) - p;
        r = (d(i) - g) * s + 2.0f * c * b;
        p = s * r;
        d(i + 1) = g + p;
        g = c * r - b;
        for (int k = 1; k <= 3; ++k) {
          const float fk = zz(k, i + 1);
          zz(k, i + 1) = s * zz(k, i) + c * fk;
          zz(k, i) = c * zz(k, i) - s * fk;
        }
      }
      if (restart) continue;
      d(l) = d(l) - p;
      e(l) = g;
      e(m) = 0.0f;
    }
  }
}

}  // namespace

void mat_cp_covariance(std::span<const float> vx, std::span<const float> vy,
                       std::span<const float> vz, int32_t n, Mat3& covar) {
  if (n < 1) fail_with("*** Kavumlib/mat_cp_covariance: no sample (n must be > 0)");
  check_samples(vx.size(), vy.size(), vz.size(), n, "mat_cp_covariance");
  // Two passes in double precision: the means first, then the products of
  // the deviations from them, so that a large offset costs no precision and
  // constant samples give exactly zero.
  const auto count = static_cast<std::size_t>(n);
  const double dn = n;
  double mx = 0, my = 0, mz = 0;
  for (std::size_t k = 0; k < count; ++k) {
    mx += vx[k];
    my += vy[k];
    mz += vz[k];
  }
  mx /= dn;
  my /= dn;
  mz /= dn;
  double sxx = 0, syy = 0, szz = 0, sxy = 0, syz = 0, szx = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const double x = vx[k] - mx, y = vy[k] - my, z = vz[k] - mz;
    sxx += x * x;
    syy += y * y;
    szz += z * z;
    sxy += x * y;
    syz += y * z;
    szx += z * x;
  }
  covar[0][0] = static_cast<float>(sxx / dn);
  covar[1][1] = static_cast<float>(syy / dn);
  covar[2][2] = static_cast<float>(szz / dn);
  covar[0][1] = covar[1][0] = static_cast<float>(sxy / dn);
  covar[1][2] = covar[2][1] = static_cast<float>(syz / dn);
  covar[0][2] = covar[2][0] = static_cast<float>(szx / dn);
}

void mat_cp_eigen_vec(Mat3& mat, Vec3& lambda, Mat3& eigvec) {
  // The iterations run on the matrix scaled by a power of two to a largest
  // entry in [0.5, 1): the scaling is exact, so results do not depend on the
  // matrix's magnitude, and the fixed thresholds act relative to it.
  const int exponent = magnitude_exponent(mat);
  scale_by_power_of_two(mat, -exponent);
  eigvec = identity();
  householder_step(mat, eigvec);
  float e[3] = {mat[1][0], mat[2][1], 0.0f};
  for (std::size_t i = 0; i < 3; ++i) lambda[i] = mat[i][i];
  ql_iterations(lambda.data(), e, eigvec);
  for (std::size_t i = 0; i < 3; ++i) mat[i][i] = lambda[i];
  for (std::size_t i = 0; i < 2; ++i) mat[i][i + 1] = mat[i + 1][i] = e[i];
  mat[0][2] = mat[2][0] = e[2];
  scale_by_power_of_two(mat, exponent);
  for (float& l : lambda) l = std::ldexp(l, exponent);
}

void mat_diagonalise(Mat3& mat, Vec3& lambda, Mat3& eigvec) {
  mat_cp_eigen_vec(mat, lambda, eigvec);
  mat_normalize_vec(eigvec);
  if (eigvec[2][0] < 0.0f) negate_column(eigvec, 0);
  if (eigvec[0][2] < 0.0f) negate_column(eigvec, 2);
  // Decreasing eigen values; equal values keep their order.
  for (std::size_t i : {0u, 1u, 0u, 1u}) {
    if (lambda[i + 1] > lambda[i]) {
      std::swap(lambda[i], lambda[i + 1]);
      swap_columns(eigvec, i, i + 1);
    }
  }
  float det = 0;
  mat_cp_determin(eigvec, det);
  if (det < 0.0f) negate_column(eigvec, 1);
  if (eigvec[2][2] < 0.0f) {
    negate_column(eigvec, 1);
    negate_column(eigvec, 2);
  }
}

void mat_cp_pythag_func(float a, float b, float& fpyth) {
  const float aa = std::fabs(a), bb = std::fabs(b);
  if (aa > bb) {
    fpyth = aa * std::sqrt(1.0f + (bb / aa) * (bb / aa));
  } else if (bb < 1.0e-37f) {
    fpyth = 0.0f;
  } else {
    fpyth = bb * std::sqrt(1.0f + (aa / bb) * (aa / bb));
  }
}

void mat_normalize_vec(Mat3& mat) {
  for (std::size_t j = 0; j < 3; ++j) {
    const float s = mat[0][j] * mat[0][j] + mat[1][j] * mat[1][j] + mat[2][j] * mat[2][j];
    for (std::size_t i = 0; i < 3; ++i) {
      if (std::fabs(s) > 1.0e-37f) {
        mat[i][j] = mat[i][j] / std::sqrt(s);
      } else {
        rt::print("*** Kavumlib/mat_normalize_vec: module is = 0");
      }
    }
  }
}

void mat_cp_determin(const Mat3& m, float& det) {
  det = m[0][0] * m[1][1] * m[2][2] + m[0][1] * m[1][2] * m[2][0] + m[0][2] * m[1][0] * m[2][1] -
        m[0][2] * m[1][1] * m[2][0] - m[0][0] * m[1][2] * m[2][1] - m[0][1] * m[1][0] * m[2][2];
}

void mat_product(const Mat3& mat1, const Mat3& mat2, Mat3& mat3) {
  Mat3 out{};  // built aside, so that mat3 may also be an operand
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      out[i][j] = 0.0f;
      for (std::size_t k = 0; k < 3; ++k) out[i][j] = out[i][j] + mat1[i][k] * mat2[k][j];
    }
  }
  mat3 = out;
}

void mat_somme(const Mat3& mat1, const Mat3& mat2, Mat3& mat3) {
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) mat3[i][j] = mat1[i][j] + mat2[i][j];
  }
}

void mat_diff(const Mat3& mat1, const Mat3& mat2, Mat3& mat3) {
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) mat3[i][j] = mat1[i][j] - mat2[i][j];
  }
}

void mat_transpose(Mat3& mat) {
  std::swap(mat[0][1], mat[1][0]);
  std::swap(mat[0][2], mat[2][0]);
  std::swap(mat[1][2], mat[2][1]);
}

void mat_change_coord(const Mat3& mat, std::span<float> vx, std::span<float> vy,
                      std::span<float> vz, int32_t n) {
  check_samples(vx.size(), vy.size(), vz.size(), n, "mat_change_coord");
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    const float x = vx[i], y = vy[i], z = vz[i];
    vx[i] = mat[0][0] * x + mat[1][0] * y + mat[2][0] * z;
    vy[i] = mat[0][1] * x + mat[1][1] * y + mat[2][1] * z;
    vz[i] = mat[0][2] * x + mat[1][2] * y + mat[2][2] * z;
  }
}

}  // namespace kavum

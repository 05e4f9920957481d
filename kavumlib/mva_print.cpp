// Minimum variance analysis and the printers of the matrix toolbox.
#include <cstdint>
#include <string>

#include "kavumlib/kavumlib.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace kavum {
namespace {

// Prints matrices and vectors as lines of text on unit ifc, and runs a whole minimum variance
// analysis with a report at each stage. mat_cp_varmin drives the rest: it takes the covariance of
// the samples, diagonalises it in place, prints the results and, on request, rotates the samples.
// The other printers only read their arguments, so they can be called alone. Output goes through
// line, with numbers edited to width w and d decimals by es and fixed.
void line(int32_t ifc, const std::string& text) { rt::units::write_line(ifc, text); }

std::string es(float v, int w, int d) { return rt::fmt::edit_es(v, w, d); }
std::string fixed(float v, int w, int d) { return rt::fmt::edit_f(v, w, d); }

// The three components of a vector, each in scientific w.d.
std::string es3(const Vec3& v, int w, int d) { return es(v[0], w, d) + es(v[1], w, d) + es(v[2], w, d); }

// Eigen vectors are stored as columns, so a vector must be gathered across the three rows.
Vec3 column(const Mat3& m, std::size_t j) { return {m[0][j], m[1][j], m[2][j]}; }

float dot3(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vec3 cross3(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Text longer than width comes back whole; the test comes before the subtraction because an
// unsigned difference would wrap to a huge count. "V1" in 15 gets 13 blanks.
std::string right_aligned(const std::string& text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

}  // namespace

void mat_write(int32_t ifc, std::string_view com, const Mat3& mat) {
  line(ifc, "");
  line(ifc, " " + std::string(com));
  line(ifc, "");
  for (const auto& row : mat) line(ifc, std::string(11, ' ') + es3(row, 15, 5));
}

// Prints the products for the reader to compare and judges nothing itself. Only columns are
// tested, whatever the printed text says of rows. The matrix from mat_diagonalise is right-handed,
// so there each cross product should match the vector below it in sign too, up to rounding.
void mat_check_ortho(int32_t ifc, const Mat3& mat) {
  const Vec3 v1 = column(mat, 0), v2 = column(mat, 1), v3 = column(mat, 2);
  line(ifc, "");
  line(ifc, " Check orthogonality of given matrix:");
  line(ifc, " " + std::string(35, '-') + " ");
  line(ifc, "");
  line(ifc, " 1) dot product of any two rows or any two colums must be equal to zero:");
  line(ifc, " V1.V2 =" + es(dot3(v1, v2), 14, 5));
  line(ifc, " V2.V3 =" + es(dot3(v2, v3), 14, 5));
  line(ifc, " V3.V1 =" + es(dot3(v3, v1), 14, 5));
  line(ifc, "");
  line(ifc, " 2) cross product of any two rows or colums must be equal to the third ");
  line(ifc, "    row or column or its negative):");
  line(ifc, "");
  line(ifc, " V1XV2 =" + es3(cross3(v1, v2), 16, 5));
  line(ifc, "    V3 =" + es3(v3, 16, 5));
  line(ifc, "");
  line(ifc, " V2XV3 =" + es3(cross3(v2, v3), 16, 5));
  line(ifc, "    V1 =" + es3(v1, 16, 5));
  line(ifc, "");
  line(ifc, " V3XV1 =" + es3(cross3(v3, v1), 16, 5));
  line(ifc, "    V2 =" + es3(v2, 16, 5));
}

void mat_write_eigen_vec(int32_t ifc, const Vec3& lambda, const Mat3& mat) {
  constexpr float to_degrees = 57.295826f;
  Vec3 r{}, theta{}, phi{};
  for (std::size_t i = 0; i < 3; ++i) {
    // Vector i is column i, so its components come from the three rows, while r, theta and phi are
    // indexed by vector.
    t_car_to_sph(mat[0][i], mat[1][i], mat[2][i], r[i], theta[i], phi[i]);
    theta[i] = theta[i] * to_degrees;
    phi[i] = phi[i] * to_degrees;
  }
  const auto f3 = [](const Vec3& v) { return fixed(v[0], 15, 4) + fixed(v[1], 15, 4) + fixed(v[2], 15, 4); };
  line(ifc, "");
  line(ifc, " Eigen vectors and eigen values");
  line(ifc, " " + std::string(30, '-'));
  line(ifc, "");
  line(ifc, "    " + right_aligned("V1", 15) + right_aligned("V2", 15) + right_aligned("V3", 15));
  line(ifc, " x     " + f3(mat[0]));
  line(ifc, " y     " + f3(mat[1]));
  line(ifc, " z     " + f3(mat[2]));
  line(ifc, "");
  line(ifc, " r     " + f3(r));
  line(ifc, " theta " + f3(theta));
  line(ifc, " phi   " + f3(phi));
  line(ifc, "");
  line(ifc, " Lambda" + es3(lambda, 15, 4));
}

void mat_cp_varmin(int32_t ifc, std::span<float> vx, std::span<float> vy, std::span<float> vz,
                   int32_t n, int32_t irep, Mat3& covar, Vec3& lambda, Mat3& eigvec) {
  const std::string rule = " " + std::string(48, '-');
  line(ifc, "");
  line(ifc, rule);
  line(ifc, " Compute Minimum Variance Analaysis coord. system");
  line(ifc, rule);
  mat_cp_covariance(vx, vy, vz, n, covar);
  mat_write(ifc, "covariance matrix of input signal:", covar);
  // This overwrites covar, so the input covariance has to be printed before it. Only lambda and
  // the columns of eigvec are then sorted in decreasing order; the diagonal of covar keeps the
  // order of the iterations and may differ from lambda.
  mat_diagonalise(covar, lambda, eigvec);
  mat_write(ifc, "covariance matrix diagonalized:", covar);
  mat_write(ifc, "eigen vectors matrix:", eigvec);
  mat_check_ortho(ifc, eigvec);
  mat_write_eigen_vec(ifc, lambda, eigvec);
  if (irep != 0) {
    // Overwrites the samples with their projections on the columns of eigvec: vx gets the
    // direction of largest variance, vz that of the smallest. The mean is not removed.
    mat_change_coord(eigvec, vx, vy, vz, n);
    line(ifc, "");
    line(ifc, " input signal is passed into MVA coordinates");
  }
}

}  // namespace kavum

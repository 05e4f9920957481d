// GEOS/ULF search-coil sensors: transfer function, delay correction of a
// spectrum, rotations by three Euler angles.
#include "signal/geos_ulf.hpp"

#include <array>
#include <cmath>
#include <complex>
#include <string>

#include "signal/checks.hpp"
#include "signal/signal_lib.hpp"

namespace sig {

// Two first-order high-pass factors, with corners at 0.01 and 31 Hz, are divided by a third-order
// polynomial in s = jf/5. At f = 0 both factors vanish and the gain is 0, so a caller dividing by
// it must treat that frequency apart.
std::complex<float> gaingeos(float f) {
  const cfloat j(0.0f, 1.0f);
  const float f1 = 0.01f, f2 = 31.0f, fc = 5.0f, ga = 0.417f;
  const float sqrt3 = 1.7320508f;
  const cfloat jf1 = j * f / f1;
  const cfloat jf2 = j * f / f2;
  const cfloat s = j * f / fc;
  const cfloat a = jf1 / (1.0f + jf1);
  const cfloat b = jf2 / (1.0f + jf2);
  // p1 and p2 are conjugates, about 0.5 - 0.866j and 0.5 + 0.866j, so (s + p1)(s + p2) is s*s + s
  // + 1 up to rounding.
  const cfloat p1 = 2.0f / (1.0f + j * sqrt3);
  const cfloat p2 = 2.0f / (1.0f - j * sqrt3);
  const cfloat c = (1.0f + s) * (s + p1) * (s + p2);
  return ga * a * b / c;
}

void correch(std::span<std::complex<float>> s, std::int32_t nbp, float fe, std::int32_t j) {
  static constexpr std::array<float, 3> taur = {0.0188f, 0.0195f, 0.0296f};
  if (j < 1 || j > 3) {
    detail::fail("correch", "sensor number j=" + std::to_string(j) + " is not 1, 2 or 3");
  }
  detail::require_count("correch", "s", s.size(), nbp);
  const float t = static_cast<float>(nbp) / fe;
  const std::int32_t nbp2 = nbp / 2;
  for (std::int32_t i = 1; i <= nbp; ++i) {
    // The upper half holds the negative frequencies: with nbp = 8, i = 1..4 gives n = 0..3 and i =
    // 5..8 gives -4..-1. Conjugate bins thus turn by opposite angles.
    const std::int32_t n = i <= nbp2 ? i - 1 : i - 1 - nbp;
    // n / t is the frequency in Hz, so teta is 2 pi times frequency times delay.
    const float teta = static_cast<float>(n) * 6.2831855f * taur[static_cast<std::size_t>(j - 1)] / t;
    const float ct = std::cos(teta), st = std::sin(teta);
    const float re = s[static_cast<std::size_t>(i - 1)].real(), im = s[static_cast<std::size_t>(i - 1)].imag();
    s[static_cast<std::size_t>(i - 1)] = {ct * re - st * im, re * st + ct * im};
  }
}

namespace {

// The field order must match both the initialiser list in euler_terms and the structured bindings
// of the two rotations.
struct EulerTerms {
  float c1, s1, c2, s2, c3, s3;
};

EulerTerms euler_terms(float a1, float a2, float a3) {
  const float pi = 3.1415925f;
  return {std::cos(a1 * pi), std::sin(a1 * pi), std::cos(a2 * pi),
          std::sin(a2 * pi), std::cos(a3 * pi), std::sin(a3 * pi)};
}

}  // namespace

// With a1 = 0.5 and a2 = a3 = 0, (v, d, h) becomes about (-d, v, h). Inputs are copies, so the
// outputs may be the same variables.
void vdh_to_xyz(float v, float d, float h, float a1, float a2, float a3,
                float& x, float& y, float& z) {
  const auto [c1, s1, c2, s2, c3, s3] = euler_terms(a1, a2, a3);
  x = (c1 * c3 - s1 * c2 * s3) * v + (-c1 * s3 - s1 * c2 * c3) * d + s1 * s2 * h;
  y = (s1 * c3 + c1 * c2 * s3) * v + (c1 * c2 * c3 - s1 * s3) * d - c1 * s2 * h;
  z = s2 * s3 * v + s2 * c3 * d + c2 * h;
}

// Each row here is a column of the matrix in vdh_to_xyz; a sign changed in one must change in the
// other.
void xyz_to_vdh(float x, float y, float z, float a1, float a2, float a3,
                float& v, float& d, float& h) {
  const auto [c1, s1, c2, s2, c3, s3] = euler_terms(a1, a2, a3);
  v = (c1 * c3 - s1 * c2 * s3) * x + (s1 * c3 + c1 * c2 * s3) * y + s2 * s3 * z;
  d = (-c1 * s3 - s1 * c2 * c3) * x + (c1 * c2 * c3 - s1 * s3) * y + s2 * c3 * z;
  h = s1 * s2 * x - c1 * s2 * y + c2 * z;
}

}  // namespace sig

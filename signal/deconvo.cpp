// Deconvolution by a correction table (three complex components, or one
// real signal with a Gaussian taper), and modulus and phase of a complex.
#include <cmath>
#include <complex>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "signal/checks.hpp"
#include "signal/fft_core.hpp"
#include "signal/signal_lib.hpp"

namespace sig {

namespace {

// Each component is transformed on its own, its real and imaginary parts
// apart (the layout the fast stages take); every value goes through the same
// operations as in the interleaved transform, so the results are the same.
void deconvolve_three(std::string_view routine, std::span<cfloat> z,
                      std::span<const cfloat> tfcor, int32_t n, std::span<const float> dss,
                      std::span<const float> dcs, int32_t m) {
  // This check comes first because fft_plan reads m entries of each table and the sizes below rely
  // on n being positive.
  detail::require_fft_size(routine, n, m, dss.size(), dcs.size());
  detail::require_count(routine, "z", z.size(), std::int64_t{3} * n);
  detail::require_count(routine, "tfcor", tfcor.size(), std::int64_t{3} * n);
  const detail::FftPlan& forward = detail::fft_plan(m, dss, dcs, true);
  // Fetching the second plan leaves the first reference valid: the cache is a list that drops its
  // least recently used entry, and the forward plan has just moved to the front.
  const detail::FftPlan& inverse = detail::fft_plan(m, dss, dcs, false);
  const auto points = static_cast<std::size_t>(n);
  std::vector<float> x(points), y(points);
  for (std::size_t k = 0; k < 3; ++k) {
    for (std::size_t i = 0; i < points; ++i) {
      // Components are interleaved by point: component k = 1 of point i = 2 is element 7. The
      // table tfcor has the same layout here, whereas deconvo_r expects one whole column after
      // another.
      x[i] = z[3 * i + k].real();
      y[i] = z[3 * i + k].imag();
    }
    // split_transform does not scale, in either direction, so any factor 1/n must already be in
    // tfcor. This differs from deconvo_r, whose forward transform divides by n.
    detail::split_transform(x.data(), y.data(), n, forward);
    for (std::size_t i = 0; i < points; ++i) {
      const cfloat v = detail::cmul({x[i], y[i]}, tfcor[3 * i + k]);
      x[i] = v.real();
      y[i] = v.imag();
    }
    detail::split_transform(x.data(), y.data(), n, inverse);
    for (std::size_t i = 0; i < points; ++i) z[3 * i + k] = {x[i], y[i]};
  }
}

}  // namespace

void deconvo_c3(std::span<cfloat> z, std::span<const cfloat> tfcor, int32_t n,
                std::span<const float> dss, std::span<const float> dcs, int32_t m) {
  deconvolve_three("deconvo_c3", z, tfcor, n, dss, dcs, m);
}

// Does the same work as deconvo_c3; only the routine name given in error messages differs.
void deconvo_c3_sd(std::span<cfloat> z, std::span<const cfloat> tfcor, int32_t n,
                   std::span<const float> dss, std::span<const float> dcs, int32_t m) {
  deconvolve_three("deconvo_c3_sd", z, tfcor, n, dss, dcs, m);
}

// Works in place: xio is replaced by the real part of the result, and tra is a work array whose
// input is lost and which ends up holding the imaginary part.
void deconvo_r(std::span<float> xio, std::span<float> tra, std::span<const cfloat> tfcor,
               int32_t nbp, int32_t ix, std::span<const float> dss,
               std::span<const float> dcs, int32_t m_kern) {
  detail::require_fft_size("deconvo_r", nbp, m_kern, dss.size(), dcs.size());
  detail::require_count("deconvo_r", "xio", xio.size(), nbp);
  detail::require_count("deconvo_r", "tra", tra.size(), nbp);
  detail::require_count("deconvo_r", "tfcor", tfcor.size(), std::int64_t{3} * nbp);
  if (ix < 1 || ix > 3) {
    detail::fail("deconvo_r", "column ix=" + std::to_string(ix) + " is not 1, 2 or 3");
  }
  float sum = 0.0f;
  for (int32_t i = 0; i < nbp; ++i) sum += xio[static_cast<std::size_t>(i)];
  // The size check guarantees nbp >= 1, so the division is defined. The mean is removed before the
  // taper, which would otherwise turn a constant offset into a bell-shaped signal.
  const float mean = sum / static_cast<float>(nbp);
  for (int32_t i = 0; i < nbp; ++i) xio[static_cast<std::size_t>(i)] = xio[static_cast<std::size_t>(i)] - mean;

  const float edge = 0.001f;
  const int32_t half = nbp / 2;
  // Chosen so that the taper falls to edge at a distance of half from the centre. For nbp = 1024,
  // sigma is about 194.8: the factor is 1 at i = 512 and 0.001 at i = 1024.
  const float sigma = static_cast<float>(half) / std::sqrt(-std::log(edge));
  for (int32_t i = 1; i <= nbp; ++i) {
    const float d = static_cast<float>(i - half) / sigma;
    xio[static_cast<std::size_t>(i - 1)] = xio[static_cast<std::size_t>(i - 1)] * std::exp(-(d * d));
  }

  for (int32_t i = 0; i < nbp; ++i) tra[static_cast<std::size_t>(i)] = 0.0f;
  fftpat_xy(xio, tra, nbp, dss, dcs, m_kern, 1);
  // Column ix of the table starts at (ix - 1) * nbp, for example at element 1024 for ix = 2 and
  // nbp = 1024.
  const std::size_t column = static_cast<std::size_t>(ix - 1) * static_cast<std::size_t>(nbp);
  for (int32_t i = 0; i < nbp; ++i) {
    const cfloat v = detail::cmul({xio[static_cast<std::size_t>(i)], tra[static_cast<std::size_t>(i)]}, tfcor[column + static_cast<std::size_t>(i)]);
    xio[static_cast<std::size_t>(i)] = v.real();
    tra[static_cast<std::size_t>(i)] = v.imag();
  }
  fftpat_xy(xio, tra, nbp, dss, dcs, m_kern, -1);
}

void modpha(cfloat s, float& rm, float& rp) {
  rm = std::abs(s);
  // The divisor is the number of radians in a degree, so rp is in degrees. The tiny offsets keep
  // both arguments from being zero together: s = 0 gives rm = 0 and rp = 45.
  rp = std::atan2(s.imag() + 1.0e-36f, s.real() + 1.0e-36f) / 0.017453292f;
}

}  // namespace sig

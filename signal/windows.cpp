// Apodisation windows, their normalisation factors, and the despin of two
// components to a fixed frame.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "signal/checks.hpp"
#include "signal/signal_lib.hpp"

namespace sig {

namespace {

// Fills an array with one of eight taper shapes, reports a window's mean and mean square, and
// rotates two components of a three-component signal. capodi checks the window code and the array
// size, then fill_window routes to one of two fillers: edge_window for shapes with a flat middle
// and mirrored ends, full_window for shapes computed at every point. The formulas count points
// from 1 and the fillers convert to zero-based indexes. Windows and rotation are written in place
// in the caller's arrays.
constexpr float pi_single = 3.1415927f;

// x(j) = x(nbp - j + 1) = edge(j) for j = 1..nn; the rest stays 1.
template <class Edge>
void edge_window(std::span<float> x, int32_t nbp, int32_t nn, Edge edge) {
  for (int32_t i = 0; i < nbp; ++i) x[static_cast<std::size_t>(i)] = 1.0f;
  for (int32_t j = 1; j <= nn; ++j) {
    const float v = edge(j);
    x[static_cast<std::size_t>(j - 1)] = v;
    x[static_cast<std::size_t>(nbp - j)] = v;
  }
}

template <class Shape>
void full_window(std::span<float> x, int32_t nbp, Shape shape) {
  for (int32_t i = 1; i <= nbp; ++i) x[static_cast<std::size_t>(i - 1)] = shape(i);
}

void trapeze(std::span<float> x, int32_t nbp) {
  // Below 16 points nn is 0, so no ramp is written and the window stays flat at 1.
  const int32_t nn = nbp / 16;
  if (nn == 1) {
    // A ramp of one point would be 0/0: refuse rather than leave NaN.
    detail::fail("capodi", "Trapeze window needs nbp < 16 or nbp >= 32, nbp=" +
                               std::to_string(nbp));
  }
  edge_window(x, nbp, nn, [nn](int32_t j) {
    // The ramp includes both 0 and 1: with nbp = 64, nn is 4 and the edge is 0, 1/3, 2/3, 1.
    return static_cast<float>(j - 1) / static_cast<float>(nn - 1);
  });
}

void four_term(std::span<float> x, int32_t nbp, float a0, float a1, float a2, float a3) {
  // Dividing by nbp rather than nbp - 1 makes the period nbp points, so the last point does not
  // repeat the first. The first point is a0 - a1 + a2 - a3, and for even nbp the peak, the sum of
  // all four, falls at i = nbp / 2 + 1.
  const float pi2n = 6.2831855f / static_cast<float>(nbp);
  full_window(x, nbp, [=](int32_t i) {
    const float t = static_cast<float>(i - 1);
    return a0 - a1 * std::cos(pi2n * t) + a2 * std::cos(2.0f * pi2n * t) -
           a3 * std::cos(3.0f * pi2n * t);
  });
}

void fill_window(std::span<float> x, int32_t nbp, int32_t iapod) {
  switch (iapod) {
    case 1:
      trapeze(x, nbp);
      break;
    case 2: {
      const int32_t nn = nbp / 8;
      edge_window(x, nbp, nn, [nn](int32_t j) {
        // The quarter sine reaches 1 at j = nn and so joins the flat middle without a step. When
        // nn is 0 this is not called, so the division by 2 * nn is never reached.
        return std::sin(pi_single * static_cast<float>(j) / static_cast<float>(2 * nn));
      });
      break;
    }
    case 3: {
      const int32_t nn = nbp / 4;
      edge_window(x, nbp, nn, [nn](int32_t j) {
        const float v = std::sin(pi_single * static_cast<float>(j) / static_cast<float>(2 * nn));
        // With nbp = 16, nn is 4 and the edge is about 0.146, 0.5, 0.854, 1.
        return v * v;
      });
      break;
    }
    case 4:
      full_window(x, nbp, [nbp](int32_t i) {
        // t starts at -1 and ends one step short of 1: for nbp = 8 the first weight is 0, the
        // fifth 1 and the last 1 - 0.75 * 0.75 = 0.4375.
        const float t = 2.0f * static_cast<float>(i - 1) / static_cast<float>(nbp) - 1.0f;
        return 1.0f - t * t;
      });
      break;
    case 5: {
      const float pi2n = 6.2831855f / static_cast<float>(nbp);
      full_window(x, nbp, [pi2n](int32_t i) {
        return 0.5f * (1.0f - std::cos(pi2n * static_cast<float>(i - 1)));
      });
      break;
    }
    case 6:
      four_term(x, nbp, 0.40243f, 0.49804f, 0.09831f, 0.00122f);
      break;
    case 7:
      four_term(x, nbp, 0.35875f, 0.48829f, 0.14128f, 0.01168f);
      break;
    default: {  // 8
      const int32_t half = nbp / 2;
      // This sigma makes the curve fall to 0.001 at a distance of half from the centre. The 0.5
      // shift below puts that centre between points half and half + 1, so an even-length window is
      // symmetric.
      const float sigma = static_cast<float>(half) / std::sqrt(-std::log(0.001f));
      full_window(x, nbp, [half, sigma](int32_t i) {
        const double d = (static_cast<double>(i - half) - 0.5) / static_cast<double>(sigma);
        return static_cast<float>(std::exp(-(d * d)));
      });
      break;
    }
  }
}

const char* window_name(int32_t iapod) {
  static const char* const names[] = {"Trapeze", "Rounded Rectangle", "Rounded Trapeze",
                                      "Riesz", "Hanning", "Kaiser-Bessel",
                                      "Blackman-Harris", "Gauss"};
  return names[iapod - 1];
}

}  // namespace

void capodi(std::span<float> x, int32_t nbp, int32_t iapod, std::string& nom) {
  // fill_window treats any other code as 8 and window_name indexes its table unchecked, so both
  // rely on this range test. A refused code leaves x and nom as they were.
  if (iapod < 1 || iapod > 8) {
    rt::put("");
    rt::put(" -> CAPODI: NOTHING DONE...");
    return;
  }
  detail::require_count("capodi", "x", x.size(), nbp);
  fill_window(x, nbp, iapod);
  nom = rt::fit(window_name(iapod), nom.size());
}

void csurf(std::span<const float> x, int32_t nbp, std::string_view nom, float& surf) {
  detail::require_count("csurf", "x", x.size(), nbp);
  float sum = 0.0f, sum2 = 0.0f;
  for (int32_t i = 0; i < nbp; ++i) {
    sum += x[static_cast<std::size_t>(i)];
    sum2 += x[static_cast<std::size_t>(i)] * x[static_cast<std::size_t>(i)];
  }
  // Weights 0, 0.5, 1, 0.5 give surf = 2 / 4 = 0.5 and surf2 = 1.5 / 4 = 0.375; surf2 is printed
  // but not returned.
  surf = sum / static_cast<float>(nbp);
  const float surf2 = sum2 / static_cast<float>(nbp);
  rt::print("normalisation factor ", nom, " ", surf, 1.0f / surf, surf2, 1.0f / surf2);
}

void trotfix(std::span<float> wave, int32_t nbp, float fe, float fspin, float rotdeg) {
  detail::require_count("trotfix", "wave", wave.size(), std::int64_t{3} * nbp);
  const float pi = pi_single;
  const float rotrad = rotdeg * pi / 180.0f;
  const float two_pi = 2.0f * pi;
  for (int32_t i = 1; i <= nbp; ++i) {
    const float tau = static_cast<float>(i - 1) / fe;
    // fmod takes whole turns off the spin angle before the cosine and sine. With fspin = 1, fe = 4
    // and rotdeg = 0, the second sample has phicr = -pi/2, which turns (1, 0) into (0, 1).
    const float phicr = rotrad - std::fmod(fspin * 2.0f * pi * tau, two_pi);
    const std::size_t k = static_cast<std::size_t>(3) * static_cast<std::size_t>(i - 1);
    // Both inputs are saved first because wave[k] is overwritten before the second formula needs
    // its old value. The third component, wave[k + 2], is left alone.
    const float xo = wave[k], yo = wave[k + 1];
    const float cp = std::cos(phicr), sp = std::sin(phicr);
    wave[k] = xo * cp + yo * sp;
    wave[k + 1] = yo * cp - xo * sp;
  }
}

}  // namespace sig

// Graduation choice for linear and logarithmic axes.
#include "plenxlib/graduation.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "plenxlib/messages.hpp"
#include "plenxlib/number_format.hpp"
#include "plenxlib/state.hpp"
#include "runtime/list_output.hpp"

namespace plenx {
namespace {

constexpr float tiny = 1.0e-35f;
// Added before truncation so that a quotient that rounding leaves at 2.9999995 still counts as 3
// steps.
constexpr float count_tolerance = 1.0e-6f;

float ten_to(int32_t n) {
  float p = 0.0f;
  ctenpon_(n, p);
  return p;
}

// Truncated count of steps, as a real (no integer conversion can overflow).
float steps_in(float span, float step) { return std::trunc(span / step + count_tolerance); }

// Moves each limit by whole long steps to the last position that still
// encloses x1..x2; returns the number of long-tick intervals.
float snap(float x1, float x2, float bgx, float& x1a, float& x2a) {
  // For data from 2.3 to 7.6, limits 0 and 10 and a step of 1, p and q are both 2: the limits
  // become 2 and 8, and 6 is returned.
  const float p = steps_in(x1 - x1a, bgx);
  const float q = steps_in(x2a - x2, bgx);
  x1a = x1a + p * bgx;
  x2a = x2a - q * bgx;
  return steps_in(x2a - x1a, bgx);
}

// Initial limits and steps when the range crosses zero.
void crossing_zero(float x1, float x2, float& bgx, float& sgx, float& x1a, float& x2a) {
  float d = std::max({tiny, std::fabs(x1), std::fabs(x2)});
  if (d < tiny) uperror_("cgraste:1 for x1<0 and x2>0, then dx<epsilum");
  cxtouim_(d);
  if (d < tiny) uperror_("cgraste:2 for x1<0 and x2>0, then dx<epsilum");
  ucgraste(d, bgx, sgx);
  // The end of larger magnitude takes the rounded d, the other goes one step past its last whole
  // step. For -3 to 7.2, d is 8 and the step 2, giving -4 and 8. An end already on a step gets one
  // step too many, which snap takes off.
  if (std::fabs(x1) > std::fabs(x2)) {
    x1a = std::copysign(d, x1);
    x2a = (1.0f + std::trunc(std::fabs(x2) / bgx)) * bgx;
  } else {
    x2a = std::copysign(d, x2);
    x1a = -(1.0f + std::trunc(std::fabs(x1) / bgx)) * bgx;
  }
}

// Significant digits kept for the far limit: the decades between the span
// and the near limit, at most 4.
int32_t kept_digits(float dx, float limit) {
  float rma = 0.0f;
  int32_t ie = 0;
  cmanexp_(dx / limit, rma, ie);
  return std::min(std::abs(ie), 4);
}

// Initial limits and steps when both ends are at or above zero.
void above_zero(float x1, float x2, float& bgx, float& sgx, float& x1a, float& x2a) {
  x2a = x2;
  cxtouim_(x2a);
  float dx = x2a - x1;
  cxtouim_(dx);
  x1a = x2a - dx;
  // dx was rounded up, so x1a is not above x1, and cutting digits towards zero keeps it so. For 12
  // to 43: x2a is 50, dx goes from 38 to 40 and x1a is 10.
  cxtogpr_(x1a, kept_digits(dx, x2a));
  dx = x2a - x1a;
  cxtouim_(dx);
  if (dx < tiny) uperror_("cgraste:4 for x1>0 and x2>0, then dx<epsilum");
  ucgraste(dx, bgx, sgx);
}

// The mirror image when both ends are at or below zero.
void below_zero(float x1, float x2, float& bgx, float& sgx, float& x1a, float& x2a) {
  x1a = x1;
  // Rounding goes downward here, -47 to -50, so that the far limit still encloses x1.
  cxtolim_(x1a);
  float dx = x2 - x1a;
  cxtouim_(dx);
  x2a = x1a + dx;
  cxtogpr_(x2a, kept_digits(dx, x1a));
  dx = x2a - x1a;
  cxtouim_(dx);
  if (dx < tiny) uperror_("cgraste:3 for x1<0 and x2<0, then dx<epsilum");
  ucgraste(dx, bgx, sgx);
}

// One-digit rounding shared by cxtouim_ and cxtolim_: t is the integer part
// of ten times the mantissa.
void round_one_digit(float& x, bool upward) {
  if (std::fabs(x) < tiny) {
    x = 0.0f;
    return;
  }
  int32_t nosd = 0;
  csigdig_(x, nosd);
  // A value that already has one digit must stay: rounding 50 upward would otherwise give 60.
  if (nosd == 1) return;
  float rma = 0.0f;
  int32_t ie = 0;
  cmanexp_(x, rma, ie);
  const float t = std::trunc(10.0f * rma);
  // Truncation goes towards zero, so only one sign needs a correction in each direction: 47 goes
  // up to 50 or down to 40, -47 up to -40 or down to -50.
  const float digits = upward ? (rma > 0.0f ? t + 1.0f : t) : (rma > 0.0f ? t : t - 1.0f);
  x = digits / 10.0f * ten_to(ie);
}

}  // namespace

void cxtouim_(float& x) { round_one_digit(x, true); }

void cxtolim_(float& x) { round_one_digit(x, false); }

// Cuts x towards zero to nosd digits, at least one; the sign of nosd is ignored. 123.4 with 2
// digits becomes 120.
void cxtogpr_(float& x, int32_t nosd) {
  float rma = 0.0f;
  int32_t ie = 0;
  cmanexp_(x, rma, ie);
  const float scale = ten_to(std::max(std::abs(nosd), 1));
  x = std::copysign(std::trunc(std::fabs(rma) * scale) / scale, rma) * ten_to(ie);
}

void ucgraste(float dx, float& ggx, float& pgx) {
  if (dx < 0.0f) uperror_("ucgraste: dx negatif");
  if (dx < tiny) uperror_("ucgraste: dx trop petit");
  float rdx = 0.0f;
  int32_t ie = 0;
  cmanexp_(dx, rdx, ie);
  // d is the leading digit of dx, rounded. The divisors give round long steps for one-digit spans:
  // 1 gives 0.2, 2 gives 0.5, 3 to 5 give 1, and 6 to 9 give 2.
  const int32_t d = std::max(int_part(10.0f * rdx + 0.5f), 1);
  switch (d) {
    case 2: ggx = dx / 4.0f; pgx = ggx / 5.0f; break;
    case 3: ggx = dx / 3.0f; pgx = ggx / 5.0f; break;
    case 4: ggx = dx / 4.0f; pgx = ggx / 5.0f; break;
    case 5: ggx = dx / 5.0f; pgx = ggx / 4.0f; break;
    case 6: ggx = dx / 3.0f; pgx = ggx / 4.0f; break;
    case 7: ggx = 2.0f * dx / 7.0f; pgx = ggx / 4.0f; break;
    case 8: ggx = dx / 4.0f; pgx = ggx / 4.0f; break;
    case 9: ggx = 2.0f * dx / 9.0f; pgx = ggx / 4.0f; break;
    default: ggx = dx / 5.0f; pgx = ggx / 4.0f; break;  // 1 and 10
  }
}

// Picks rounded outer limits by the signs of the range, pulls them in by whole long steps, adjusts
// the step to the tick bounds in n_marques, then trims the upper limit. If those bounds accept 4
// intervals, 12 to 43 gives limits 10 and 46 with steps 10 and 2.
void cgraste_(float x1, float x2, float& bgx, float& sgx, float& x1a, float& x2a) {
  if (!std::isfinite(x1) || !std::isfinite(x2)) uperror_("cgraste: x1 or x2 not a finite number");
  if (std::fabs(x2 - x1) < tiny) uperror_("cgraste: x1=x2");
  if (x1 > x2) uperror_("cgraste: x1 > x2");
  if (x1 * x2 < 0.0f) {
    crossing_zero(x1, x2, bgx, sgx, x1a, x2a);
  } else if (std::fabs(x2) > std::fabs(x1)) {
    above_zero(x1, x2, bgx, sgx, x1a, x2a);
  } else {
    below_zero(x1, x2, bgx, sgx, x1a, x2a);
  }
  float m = snap(x1, x2, bgx, x1a, x2a);
  if (m < static_cast<float>(n_marques.n_tick_min)) {
    // A long step of 5 becomes 2, and 2 becomes 1. dx is passed by value, so bgx can be both input
    // and result.
    ucgraste(2.0f * bgx, bgx, sgx);  // the next simpler step below
    m = snap(x1, x2, bgx, x1a, x2a);
  }
  if (m > static_cast<float>(n_marques.n_tick_max)) {
    bgx *= 2.0f;
    sgx *= 2.0f;
    m = snap(x1, x2, bgx, x1a, x2a);
  }
  // A single interval is split further: a step of 5 becomes 2, and if one interval still remains
  // the step is divided again without doubling.
  if (m == 1.0f) {
    ucgraste(bgx, bgx, sgx);
    bgx *= 2.0f;
    sgx *= 2.0f;
    m = snap(x1, x2, bgx, x1a, x2a);
    if (m == 1.0f) {
      ucgraste(bgx, bgx, sgx);
      m = steps_in(x2a - x1a, bgx);
    }
  }
  // No whole interval is left, so both limits move out by one long step and the trimming below is
  // skipped.
  if (m <= 0.0f) {
    x1a -= bgx;
    x2a += bgx;
    upwarni_("Number of big sticks < 1 in cgraste_");
    return;
  }
  x2a -= steps_in(x2a - x2, sgx) * sgx;  // down to the last short tick above x2
  // When less than 4 percent of the span remains above x2, 1 to 9 short steps are added. For 12 to
  // 43, x2a comes down from 50 to 44; 1.36 exceeds the 1 left over, so one step of 2 gives 46. The
  // upper limit need not fall on a long tick.
  const float headroom = 0.04f * (x2a - x1a);
  if (headroom > x2a - x2) {
    const float h = std::clamp(std::trunc(headroom / sgx + 0.5f), 1.0f, 9.0f);
    x2a += h * sgx;
  }
}

void cfiggra_(float xmin, float xmax, float& x1, float& x2, float& bgx, float& sgx,
              std::string& fx) {
  if (fx.size() < 8) uperror_("cfiggra_: format < 8 caracteres");
  if (std::isnan(xmin) || std::isnan(xmax)) uperror_("cfiggra_: xmin or xmax not a number");
  if (xmin > xmax) uperror_("cfiggra_: xmin > xmax");
  float lo = std::fabs(xmin) < tiny ? 0.0f : xmin;
  float hi = std::fabs(xmax) > 1.0e35f ? std::copysign(1.0e35f, xmax) : xmax;
  // cgraste_ rejects equal ends, so a single value is widened by a thousandth each way: 50 becomes
  // 49.95 to 50.05. The min and max keep the order right for negative values.
  if (std::fabs(hi - lo) < tiny) {
    upwarni_("cfiggra_: min and max of array are identical");
    if (std::fabs(lo) < tiny) {
      lo = -1.0e-31f;
      hi = 1.0e-31f;
    } else {
      const float v = lo;
      lo = std::min(0.999f * v, 1.001f * v);
      hi = std::max(0.999f * v, 1.001f * v);
    }
  }
  cgraste_(lo, hi, bgx, sgx, x1, x2);
  cgrafor_(x1, x2, bgx, fx);
  uverfor_(fx, "cfiggra");
}

// Finds the extremes of the first n values; n of 0 or less counts as an empty array. The array can
// be modified, see the fill below.
void cminmax_(std::span<float> ax, int32_t n, float& axmin, float& axmax) {
  if (n > 0 && static_cast<std::size_t>(n) > ax.size()) {
    uperror_("cminmax: n larger than the array");
  }
  const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
  axmin = 1.0e35f;
  axmax = -1.0e35f;
  bool took_min = false;
  bool took_max = false;
  for (std::size_t i = 0; i < count; ++i) {
    // A NaN fails both comparisons and is passed over; values of 1e35 or more cannot become the
    // minimum, nor values of -1e35 or less the maximum.
    if (ax[i] < axmin) {
      axmin = ax[i];
      took_min = true;
    }
    if (ax[i] > axmax) {
      axmax = ax[i];
      took_max = true;
    }
  }
  if (!took_min || !took_max) {
    upwarni_("cminmax: min et max of array undefined");
    rt::print("array content undefined, set to zero");
    rt::print("min and max set to 0. and 1.e-30");
    axmin = 0.0f;
    axmax = 1.0e-30f;
    // The caller's own values are overwritten, so that the data agree with the range 0 to 1e-30
    // returned.
    std::fill(ax.begin(), ax.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
    return;
  }
  if (std::fabs(axmax - axmin) < tiny) {
    upwarni_("cminmax: min et max of array identical");
    rt::print("min=", axmin, " max=", axmax);
    if (std::fabs(axmin) < tiny) axmin = 0.0f;
    // For a constant 0 this gives 0 to 1e-29. For a constant 5 the sum rounds back to 5, and
    // cfiggra_ then widens the range.
    axmax = axmin + 1.0e-29f;
    rt::print("tooked values min=", axmin, " max=", axmax);
    rt::put("");
  }
}

// Runs cminmax_ on the array and passes the range to cfiggra_, so x may come back zeroed.
void cfiggraa(std::span<float> x, int32_t n, float& x1, float& x2, float& bgx, float& sgx,
              std::string& fx) {
  if (fx.size() < 8) uperror_("cfiggraa: format < 8 caracteres");
  float xmin = 0.0f;
  float xmax = 0.0f;
  cminmax_(x, n, xmin, xmax);
  cfiggra_(xmin, xmax, x1, x2, bgx, sgx, fx);
}

// Widens the range to whole decades. Mantissas start at 0.1, so 0.03 has exponent -1 and gives
// 0.01, and 250 has exponent 3 and gives 1000; the correction below keeps 100 at 100.
void cfiggral(float xmin, float xmax, float& x1, float& x2) {
  if (xmin <= 0.0f) uperror_("cfiggral: xmin must be >0");
  if (xmax <= 0.0f) uperror_("cfiggral: xmax must be >0");
  float m1 = 0.0f;
  float m2 = 0.0f;
  int32_t e1 = 0;
  int32_t e2 = 0;
  cmanexp_(xmin, m1, e1);
  cmanexp_(xmax, m2, e2);
  if (std::fabs(m2 - 0.1f) < 1.0e-30f) e2 -= 1;  // xmax itself a power of ten
  x1 = ten_to(e1 - 1);
  x2 = ten_to(e2);
}

// Makes the limits from cgraste_ symmetric about 0, with ticks only at the ends, the middle and
// halfway: limits -4 and 8 with step 2 become -8 and 8 with steps 8 and 4.
void cgrasts_(float x1, float x2, float& bgx, float& sgx, float& x1a, float& x2a) {
  if (std::fabs(x2 - x1) < tiny) uperror_("cgrasts: x1=x2");
  cgraste_(x1, x2, bgx, sgx, x1a, x2a);
  const float m = std::max({bgx, std::fabs(x1a), std::fabs(x2a)});
  bgx = m;
  sgx = m / 2.0f;
  x1a = -m;
  x2a = m;
}

}  // namespace plenx

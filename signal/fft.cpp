// Radix-2 complex FFT on two real arrays (real parts x, imaginary parts y),
// decimation in frequency, in place, single precision.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <span>
#include <utility>

#include "signal/checks.hpp"
#include "signal/fft_core.hpp"
#include "signal/signal_lib.hpp"

namespace sig {

namespace detail {
namespace {

// Stage l (half-length h = 2^(m-l)) steps its twiddle by (dcs, -+dss) from
// (1, 0), rounding to single precision at every step; the kept values are
// exactly those of the step-by-step recurrence.
void make_twiddles(FftPlan& plan) {
  const std::int32_t n = std::int32_t{1} << plan.m;
  plan.wr.assign(static_cast<std::size_t>(std::max(n - 1, 1)), 1.0f);
  plan.wi.assign(plan.wr.size(), 0.0f);
  for (std::int32_t l = 1; l <= plan.m; ++l) {
    const std::int32_t h = std::int32_t{1} << (plan.m - l);
    const float c = plan.dcs[static_cast<std::size_t>(l - 1)];
    const float s = plan.forward ? -plan.dss[static_cast<std::size_t>(l - 1)] : plan.dss[static_cast<std::size_t>(l - 1)];
    float u1 = 1.0f, u2 = 0.0f;
    for (std::int32_t j = 0; j < h; ++j) {
      plan.wr[static_cast<std::size_t>(h - 1 + j)] = u1;
      plan.wi[static_cast<std::size_t>(h - 1 + j)] = u2;
      const float v1 = u1 * c - u2 * s;
      u2 = u1 * s + u2 * c;
      u1 = v1;
    }
  }
}

// The swaps of the bit-reversal permutation of n points, 0-based.
void make_swaps(FftPlan& plan) {
  const std::int32_t n = std::int32_t{1} << plan.m;
  plan.swaps.clear();
  std::int32_t j = 1;
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    if (i < j) plan.swaps.emplace_back(i - 1, j - 1);
    std::int32_t k = n / 2;
    while (k < j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
}

bool plan_matches(const FftPlan& plan, std::int32_t m, std::span<const float> dss,
                  std::span<const float> dcs, bool forward) {
  const std::size_t count = static_cast<std::size_t>(m);
  return plan.m == m && plan.forward == forward && std::equal(plan.dss.begin(), plan.dss.end(), dss.begin(), dss.begin() + static_cast<std::ptrdiff_t>(count)) &&
         std::equal(plan.dcs.begin(), plan.dcs.end(), dcs.begin(), dcs.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace

const FftPlan& fft_plan(std::int32_t m, std::span<const float> dss, std::span<const float> dcs,
                        bool forward) {
  // Most recently used first; a program uses one or two sizes. A list keeps
  // the plans in place, so a plan handed out stays valid while others come.
  constexpr std::size_t kept = 8;
  thread_local std::list<FftPlan> plans;
  for (auto it = plans.begin(); it != plans.end(); ++it) {
    if (plan_matches(*it, m, dss, dcs, forward)) {
      plans.splice(plans.begin(), plans, it);
      return plans.front();
    }
  }
  if (plans.size() == kept) plans.pop_back();
  FftPlan& plan = plans.emplace_front();
  plan.m = m;
  plan.forward = forward;
  const std::size_t count = static_cast<std::size_t>(m);
  plan.dss.assign(dss.begin(), dss.begin() + static_cast<std::ptrdiff_t>(count));
  plan.dcs.assign(dcs.begin(), dcs.begin() + static_cast<std::ptrdiff_t>(count));
  make_twiddles(plan);
  make_swaps(plan);
  return plan;
}

}  // namespace detail

namespace {

// One block: points [0, h) of a against [0, h) of b, twiddle j on pair j.
void butterflies(float* __restrict xa, float* __restrict ya, float* __restrict xb,
                 float* __restrict yb, const float* __restrict wr, const float* __restrict wi,
                 std::size_t h) {
  for (std::size_t j = 0; j < h; ++j) {
    const float tx = xa[j] + xb[j], ty = ya[j] + yb[j];
    const float dx = xa[j] - xb[j], dy = ya[j] - yb[j];
    xb[j] = dx * wr[j] - dy * wi[j];
    yb[j] = dx * wi[j] + dy * wr[j];
    xa[j] = tx;
    ya[j] = ty;
  }
}

// A stage of short blocks: the block length is known here, so the compiler
// lays each block out without a loop.
template <std::size_t h>
void short_stage(float* x, float* y, std::size_t n, const float* wr, const float* wi) {
  for (std::size_t i0 = 0; i0 < n; i0 += 2 * h) {
    butterflies(x + i0, y + i0, x + i0 + h, y + i0 + h, wr, wi, h);
  }
}

void butterfly_stages(float* x, float* y, std::size_t n, const detail::FftPlan& plan) {
  std::size_t h = n / 2;
  for (; h >= 8; h /= 2) {
    const float* wr = plan.wr.data() + (h - 1);
    const float* wi = plan.wi.data() + (h - 1);
    for (std::size_t i0 = 0; i0 < n; i0 += 2 * h) {
      butterflies(x + i0, y + i0, x + i0 + h, y + i0 + h, wr, wi, h);
    }
  }
  const float* wr = plan.wr.data();
  const float* wi = plan.wi.data();
  if (h == 4) short_stage<4>(x, y, n, wr + 3, wi + 3);
  if (n >= 4) short_stage<2>(x, y, n, wr + 1, wi + 1);
  if (n >= 2) short_stage<1>(x, y, n, wr, wi);
}

}  // namespace

namespace detail {

void split_transform(float* x, float* y, std::int32_t n, const FftPlan& plan) {
  butterfly_stages(x, y, static_cast<std::size_t>(n), plan);
  for (const auto& [i, j] : plan.swaps) {
    std::swap(x[i], x[j]);
    std::swap(y[i], y[j]);
  }
}

}  // namespace detail

void fftpat_xy(std::span<float> x, std::span<float> y, int32_t n,
               std::span<const float> dss, std::span<const float> dcs,
               int32_t m, int32_t ind) {
  detail::require_fft_size("fftpat_xy", n, m, dss.size(), dcs.size());
  detail::require_count("fftpat_xy", "x", x.size(), n);
  detail::require_count("fftpat_xy", "y", y.size(), n);
  const bool forward = ind == 1;
  detail::split_transform(x.data(), y.data(), n, detail::fft_plan(m, dss, dcs, forward));
  if (forward) {
    // n is a power of two: multiplying by its exact inverse rounds every
    // value as dividing by n would.
    const float inverse = 1.0f / static_cast<float>(n);
    for (int32_t k = 0; k < n; ++k) {
      x[static_cast<std::size_t>(k)] = x[static_cast<std::size_t>(k)] * inverse;
      y[static_cast<std::size_t>(k)] = y[static_cast<std::size_t>(k)] * inverse;
    }
  }
}

void fft_tables(int32_t m, std::span<float> dss, std::span<float> dcs) {
  const double pi = 3.141592653589793;
  for (int32_t l = 1; l <= m; ++l) {
    const double angle = pi / std::ldexp(1.0, m - l);
    dss[static_cast<std::size_t>(l - 1)] = static_cast<float>(std::sin(angle));
    dcs[static_cast<std::size_t>(l - 1)] = static_cast<float>(std::cos(angle));
  }
}

}  // namespace sig

// Running mean in place and detrending by the running mean.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "signal/checks.hpp"
#include "signal/signal_lib.hpp"

namespace sig {

namespace {

void report_refusal(std::string_view reason, int32_t nlis, int32_t nbp) {
  rt::put(" *** lissage: " + std::string(reason) + ", lissage impossible" + " nlis=" +
          rt::fmt::edit_i(nlis, 6) + " nbp=" + rt::fmt::edit_i(nbp, 6));
}

// The refusals of lissage: reported, iano 1 or 2; 0 when the smoothing can go.
int32_t refusal(int32_t nbp, int32_t nlis) {
  if (nlis > nbp / 2) {
    report_refusal("nlis >nbp/2", nlis, nbp);
    return 1;
  }
  if (nlis < 2) {
    report_refusal("nlis <2", nlis, nbp);
    return 2;
  }
  return 0;
}

// Window of point j (1-based) of the running mean: nlisv points from the
// 0-based index first.
struct SmoothWindow {
  int32_t nlisv;
  std::ptrdiff_t first;
};

SmoothWindow smooth_window(int32_t j, int32_t nbp, int32_t nlis) {
  const int32_t half = nlis / 2;
  int32_t nlisv = nlis;
  if (j <= half) nlisv = 2 * j - 1;
  if (j > nbp - half) nlisv = 2 * (nbp - j) + 1;
  return {nlisv, j - 1 - nlisv / 2};
}

// The running mean of `count` rows, in place: point j becomes the mean of
// the nlisv points of its window as they stand when it is reached (the
// points before it already smoothed), summed in order in single precision.
// The window's points before j are final by then, so the sum of point j + 1
// over them runs alongside the rest of the sum of point j; each sum still
// adds the same terms in the same order. The rows interleave too.
template <std::size_t count>
void smooth_rows(const std::array<float*, count>& rows, int32_t nbp, int32_t nlis) {
  std::array<float, count> carry{};
  int32_t carried = 0;  // terms of point j already summed into carry
  for (int32_t j = 1; j <= nbp; ++j) {
    const SmoothWindow w = smooth_window(j, nbp, nlis);
    std::array<float, count> sum = carry;
    int32_t i = carried;
    // The next point's terms that are final now: indices next.first .. j - 2.
    SmoothWindow next{0, 0};
    int32_t ahead = 0;
    if (j < nbp) {
      next = smooth_window(j + 1, nbp, nlis);
      ahead = std::max<int32_t>(static_cast<int32_t>(j - 1 - next.first), 0);
    }
    std::array<float, count> next_sum{};
    int32_t k = 0;
    for (; i < w.nlisv && k < ahead; ++i, ++k) {
      for (std::size_t r = 0; r < count; ++r) {
        sum[r] += rows[r][w.first + i];
        next_sum[r] += rows[r][next.first + k];
      }
    }
    for (; i < w.nlisv; ++i) {
      for (std::size_t r = 0; r < count; ++r) sum[r] += rows[r][w.first + i];
    }
    for (; k < ahead; ++k) {
      for (std::size_t r = 0; r < count; ++r) next_sum[r] += rows[r][next.first + k];
    }
    for (std::size_t r = 0; r < count; ++r) rows[r][j - 1] = sum[r] / static_cast<float>(w.nlisv);
    carry = next_sum;
    carried = ahead;
  }
}

}  // namespace

void lissage(std::span<float> x, int32_t nbp, int32_t nlis, int32_t& iano) {
  iano = refusal(nbp, nlis);
  if (iano != 0) return;
  detail::require_count("lissage", "x", x.size(), nbp);
  smooth_rows<1>({x.data()}, nbp, nlis);
}

void lissage3(std::span<float> a, std::span<float> b, std::span<float> c, int32_t nbp, int32_t nlis,
              int32_t& iano) {
  iano = refusal(nbp, nlis);
  if (iano != 0) {
    refusal(nbp, nlis);
    refusal(nbp, nlis);
    return;
  }
  detail::require_count("lissage3", "a", a.size(), nbp);
  detail::require_count("lissage3", "b", b.size(), nbp);
  detail::require_count("lissage3", "c", c.size(), nbp);
  smooth_rows<3>({a.data(), b.data(), c.data()}, nbp, nlis);
}

void subtrend(std::span<float> xfo, std::span<float> work, int32_t nbp, int32_t nlis,
              int32_t& iano) {
  detail::require_count("subtrend", "xfo", xfo.size(), nbp);
  detail::require_count("subtrend", "work", work.size(), nbp);
  for (int32_t i = 0; i < nbp; ++i) work[static_cast<std::size_t>(i)] = xfo[static_cast<std::size_t>(i)];
  lissage(work, nbp, nlis, iano);
  // Subtracted whatever iano says: a refused smoothing leaves work equal to
  // xfo, so xfo becomes zeros and iano tells the caller.
  for (int32_t i = 0; i < nbp; ++i) xfo[static_cast<std::size_t>(i)] = xfo[static_cast<std::size_t>(i)] - work[static_cast<std::size_t>(i)];
}

}  // namespace sig

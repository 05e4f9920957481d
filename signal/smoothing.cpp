// Running mean in place and detrending by the running mean.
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

// The running mean of `count` rows, in place: point j (1-based) becomes the
// mean of the nlisv points centred on it, as they stand when it is reached
// (the points before it already smoothed), summed in order in single
// precision. The rows' sums are independent and interleave.
template <std::size_t count>
void smooth_rows(const std::array<float*, count>& rows, int32_t nbp, int32_t nlis) {
  const int32_t half = nlis / 2;
  for (int32_t j = 1; j <= nbp; ++j) {
    int32_t nlisv = nlis;
    if (j <= half) nlisv = 2 * j - 1;
    if (j > nbp - half) nlisv = 2 * (nbp - j) + 1;
    const std::ptrdiff_t first = j - 1 - nlisv / 2;  // 0-based index of the window's first point
    std::array<float, count> sum{};
    for (int32_t i = 0; i < nlisv; ++i) {
      for (std::size_t r = 0; r < count; ++r) sum[r] += rows[r][first + i];
    }
    for (std::size_t r = 0; r < count; ++r) rows[r][j - 1] = sum[r] / static_cast<float>(nlisv);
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

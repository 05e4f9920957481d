// Running mean in place and detrending by the running mean.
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

}  // namespace

void lissage(std::span<float> x, int32_t nbp, int32_t nlis, int32_t& iano) {
  iano = 0;
  if (nlis > nbp / 2) {
    report_refusal("nlis >nbp/2", nlis, nbp);
    iano = 1;
    return;
  }
  if (nlis < 2) {
    report_refusal("nlis <2", nlis, nbp);
    iano = 2;
    return;
  }
  detail::require_count("lissage", "x", x.size(), nbp);
  const int32_t half = nlis / 2;
  for (int32_t j = 1; j <= nbp; ++j) {
    int32_t nlisv = nlis;
    if (j <= half) nlisv = 2 * j - 1;
    if (j > nbp - half) nlisv = 2 * (nbp - j) + 1;
    const int32_t first = j - nlisv / 2;  // 1-based index of the window's first point
    float sum = 0.0f;
    for (int32_t i = 0; i < nlisv; ++i) sum += x[static_cast<std::size_t>(first - 1 + i)];
    x[static_cast<std::size_t>(j - 1)] = sum / static_cast<float>(nlisv);
  }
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

// A plain exchange sort: every later element that should come first is
// swapped into place at once (equal keys are swapped in descending order).
#include "plenxlib/sort.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "plenxlib/messages.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"

namespace plenx {

void csor3ra_(std::span<float> ar0, std::span<float> ar1, std::span<float> ar2, std::int32_t n,
              std::int32_t& n1, std::int32_t n2, std::int32_t isens) {
  if (n1 < 1) n1 = 1;
  if (isens != 1 && isens != -1)
    uperror_(rt::fit("csor3ra_: code de tri illegal" + rt::fmt::edit_i(isens, 3) + " doit etre +/-1",
                     80));
  if (n2 <= n1) return;
  const std::size_t smallest = std::min({ar0.size(), ar1.size(), ar2.size()});
  if (n2 > n || static_cast<std::size_t>(n2) > smallest)
    uperror_("csor3ra_: n2 = " + std::to_string(n2) + " beyond the arrays (n = " +
             std::to_string(n) + ")");
  const auto first = static_cast<std::size_t>(n1 - 1);
  const auto last = static_cast<std::size_t>(n2 - 1);
  for (std::size_t j = first; j < last; ++j) {
    for (std::size_t i = j + 1; i <= last; ++i) {
      const bool exchange = isens == 1 ? ar0[i] < ar0[j] : ar0[i] >= ar0[j];
      if (exchange) {
        std::swap(ar0[i], ar0[j]);
        std::swap(ar1[i], ar1[j]);
        std::swap(ar2[i], ar2[j]);
      }
    }
  }
}

}  // namespace plenx

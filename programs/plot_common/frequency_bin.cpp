#include "programs/plot_common/frequency_bin.hpp"

#include <cmath>
#include <limits>

namespace plot_common {

FrequencyBin frequency_bin(float f, float df) {
  const float q = f / df + 0.5f;
  if (std::isnan(q)) return {BinFit::not_a_number, 0};
  // Floats at 2^31 and beyond in magnitude have no integer part in 32 bits.
  constexpr float bound = 2147483648.0f;
  if (q >= bound) return {BinFit::above, std::numeric_limits<std::int32_t>::max()};
  if (q <= -bound) return {BinFit::below, std::numeric_limits<std::int32_t>::min()};
  return {BinFit::within, static_cast<std::int32_t>(q)};
}

}  // namespace plot_common

/*
 * Accepts the three spin parameters by magnitude, so negative values pass, and a not-a-number
 * fails because each comparison with it is false.
 */
#include "programs/plot_common/spin_rule.hpp"

#include <cmath>

namespace plot_common {

bool plausible_spin(float sdec, float srasc, float fs) {
  const auto within = [](float v, float limit) { return std::fabs(v) > 0.0f && std::fabs(v) <= limit; };
  return within(sdec, 360.0f) && within(srasc, 360.0f) && within(fs, 10.0f);
}

}  // namespace plot_common

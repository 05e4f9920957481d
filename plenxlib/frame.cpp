// The frame of the current figure and the grids over it.
#include <cmath>
#include <cstdint>

#include "plenxlib/curves.hpp"
#include "plenxlib/driver.hpp"
#include "plenxlib/figure.hpp"
#include "plenxlib/frame.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/state.hpp"

namespace plenx {
namespace {

// Number of grid lines from `from` to `to` by `step`: truncate(span / step)
// + 1, or none when the step is 0, of the wrong sign or not a number, or the
// count does not fit a 32-bit integer.
std::int32_t grid_lines(float from, float to, float step) {
  const float steps = (to - from) / step;
  if (!std::isfinite(steps) || steps < 0.0f || steps >= 2147483647.0f) return 0;
  return static_cast<std::int32_t>(steps) + 1;
}

}  // namespace

void pfigfra_() {
  const float xz = figori.xz, yz = figori.yz, rx = figsiz.rx, ry = figsiz.ry;
  sdr_wfilcom("begin pfigfra_");
  dpagppo_(xz, yz);
  ppagpmo_(xz + rx, yz);
  ppagpmo_(xz + rx, yz + ry);
  ppagpmo_(xz, yz + ry);
  ppagpmo_(xz, yz);
  sdr_wfilcom("end   pfigfra_");
}

void pfiggri_(float dx, float dy) {
  float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
  gfiglimx(x1, x2);
  gfiglimy(y1, y2);
  pfiggrix(x1, x2, dx, y1, y2);
  pfiggriy(y1, y2, dy, x1, x2);
}

void pfiggrix(float x1, float x2, float dx, float y1, float y2) {
  const std::int32_t n = grid_lines(x1, x2, dx);
  for (std::int32_t i = 1; i <= n; ++i) {
    const float x = x1 + static_cast<float>(i - 1) * dx;
    pfiglin_(x, y1, x, y2);
  }
}

void pfiggriy(float y1, float y2, float dy, float x1, float x2) {
  const std::int32_t n = grid_lines(y1, y2, dy);
  for (std::int32_t i = 1; i <= n; ++i) {
    const float y = y1 + static_cast<float>(i - 1) * dy;
    pfiglin_(x1, y, x2, y);
  }
}

}  // namespace plenx

// Images placed in the current figure's coordinates.
#include "plenxlib/figure.hpp"
#include "plenxlib/image.hpp"

namespace plenx {

// The point goes through cfigpag_, but the sizes are lengths and are only divided by the figure's
// scales: 10 units at a scale of 2 become 5 cm.
void pfigima_(float orix, float oriy, std::int32_t ipos, float sizx, float sizy, float angle,
              std::span<const std::int32_t> image, std::int32_t nx, std::int32_t ny) {
  float px = 0.0f, py = 0.0f;
  cfigpag_(orix, oriy, px, py);
  float ex = 0.0f, ey = 0.0f;
  gfigsca_(ex, ey);
  ppagima_(px, py, ipos, sizx / ex, sizy / ey, angle, image, nx, ny);
}

}  // namespace plenx

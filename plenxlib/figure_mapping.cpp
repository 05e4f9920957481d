// Mapping between figure (user) coordinates and page centimetres, pen moves
// in figure coordinates, and the fixed-fraction box of the sheet icon.
#include <cmath>

#include "plenxlib/figure.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/state.hpp"

namespace plenx {
namespace {

// Page coordinate of a figure value on one axis. A not-a-number, and a value
// of 0 or below on a logarithmic axis, land on the lower edge; an overflow to
// infinity is limited so that the result stays finite.
float to_page(float f, float lower, float scale, float origin, int32_t style) {
  if (style != 0 && !(f > 0.0f)) return origin;
  const float offset = style == 0 ? (f - lower) / scale : (std::log10(f) - std::log10(lower)) / scale;
  float p = origin + offset;
  if (std::isnan(p)) return origin;
  if (std::isinf(p)) p = std::copysign(1.0e30f, p);
  return p;
}

}  // namespace

void cfigpag_(float fx, float fy, float& px, float& py) {
  if (!scale_defined(figsca.ex)) uperror_("gfigsca_: scale x undefined");
  if (!scale_defined(figsca.ey)) uperror_("gfigsca_: scale y undefined");
  px = to_page(fx, figlim.x1, figsca.ex, figori.xz, grasty.logstx);
  py = to_page(fy, figlim.y1, figsca.ey, figori.yz, grasty.logsty);
  if (figout.ifigout == 0) {
    if (px < figori.xz) px = figori.xz;
    if (py < figori.yz) py = figori.yz;
    if (px > figori.xz + figsiz.rx) px = figori.xz + figsiz.rx;
    if (py > figori.yz + figsiz.ry) py = figori.yz + figsiz.ry;
  }
}

void cpagfig_(float px, float py, float& fx, float& fy) {
  const float dx = figsca.ex * (px - figori.xz);
  const float dy = figsca.ey * (py - figori.yz);
  fx = grasty.logstx == 0 ? figlim.x1 + dx : figlim.x1 * std::pow(10.0f, dx);
  fy = grasty.logsty == 0 ? figlim.y1 + dy : figlim.y1 * std::pow(10.0f, dy);
}

void dfigppo_(float pox, float poy) {
  float px = 0.0f;
  float py = 0.0f;
  cfigpag_(pox, poy, px, py);
  dpagppo_(px, py);
}

void pfigpmo_(float tox, float toy) {
  float px = 0.0f;
  float py = 0.0f;
  cfigpag_(tox, toy, px, py);
  ppagpmo_(px, py);
}

void ufigbou_(float& xcm, float& ycm) {
  if (xcm < figori.xz) xcm = figori.xz;
  if (xcm > figori.xz + figsiz.rx) xcm = figori.xz + figsiz.rx;
  if (ycm < figori.yz) ycm = figori.yz;
  if (ycm > figori.yz + figsiz.ry) ycm = figori.yz + figsiz.ry;
}

void gleadim_(float x0, float y0, float sx, float sy, int32_t ipos, float& sxe, float& sye,
              float& x1, float& x2, float& y1, float& y2, float& yt) {
  const float side = static_cast<float>(ipos);
  x1 = x0 + side * sx * 0.12f;
  x2 = x0 + side * sx * 0.913f;
  y1 = y0 + 0.045f * sy;
  y2 = y0 + 0.945f * sy;
  yt = 0.07f * sy;
  sxe = std::fabs(x2 - x1);
  sye = std::fabs(y2 - y1);
}

}  // namespace plenx

// Page helpers: centimetre grid, grids of parallel lines, corner marks.
#include <cmath>

#include "plenxlib/curves.hpp"
#include "plenxlib/driver.hpp"
#include "plenxlib/number_format.hpp"
#include "plenxlib/page_setup.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/state.hpp"

namespace plenx {
namespace {

// Lines at from, from + step, ... : int((to - from) / step) + 1 of them.
template <class Line>
void parallel_lines(float from, float to, float step, Line line) {
  if (step == 0.0f || std::isnan(step)) return;  // no step: nothing to draw
  // From 0 to 1 by 0.25 gives 4 + 1 = 5 lines, both ends included. A step pointing away from the
  // end gives a count of 0 or less once the quotient reaches -1, and no line.
  const int32_t nbar = int_part((to - from) / step) + 1;
  // Each position is computed from i, not by repeated addition, so rounding errors do not build
  // up.
  for (int32_t i = 1; i <= nbar; ++i) line(static_cast<float>(i - 1) * step + from);
}

}  // namespace

void ppaggri_() {
  float sx = 0.0f;
  float sy = 0.0f;
  gpagsiz_(sx, sy);
  // Starts at 1, so the page edge at 0 gets no line; a width of 18.6 gives verticals at 1 to 18.
  for (int32_t ix = 1; ix <= int_part(sx); ++ix) ppagvli_(static_cast<float>(ix));
  for (int32_t iy = 1; iy <= int_part(sy); ++iy) ppaghli_(static_cast<float>(iy));
}

void ppaggrix(float x1, float x2, float dx, float y1, float y2) {
  parallel_lines(x1, x2, dx, [&](float x) { ppaglin_(x, y1, x, y2); });
}

void ppaggriy(float y1, float y2, float dy, float x1, float x2) {
  parallel_lines(y1, y2, dy, [&](float y) { ppaglin_(x1, y, x2, y); });
}

void ppagrco_(float orix, float oriy, float sizx, float sizy, float sizcor) {
  const float x = orix, y = oriy, w = sizx, h = sizy, c = sizcor;
  // Draws one mark as a single path through its corner, from the end of one arm to the end of the
  // other.
  const auto corner = [](float ax, float ay, float bx, float by, float cx, float cy) {
    dpagppo_(ax, ay);
    ppagpmo_(bx, by);
    ppagpmo_(cx, cy);
  };
  corner(x, y + c, x, y, x + c, y);
  corner(x + w - c, y, x + w, y, x + w, y + c);
  corner(x + w, y + h - c, x + w, y + h, x + w - c, y + h);
  corner(x + c, y + h, x, y + h, x, y + h - c);
}

void ppagcor_() {
  sdr_wfilcom("begin ppagcor_");
  // Both arms take a twentieth of the height, so they are equally long on any page shape: 27.3
  // gives 1.365.
  ppagrco_(0.0f, 0.0f, pagsiz.tpx, pagsiz.tpy, pagsiz.tpy / 20.0f);
  sdr_wfilcom("end   ppagcor_");
}

void pfigcor_() { ppagrco_(figori.xz, figori.yz, figsiz.rx, figsiz.ry, figsiz.ry / 20.0f); }

}  // namespace plenx

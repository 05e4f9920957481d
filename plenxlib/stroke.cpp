/*
 * Turns a character into pen moves. upchael_ looks up its strokes on the integer grid, works out
 * the size of a grid unit in centimetres and hands over one stroke at a time; upcincm_ scales and
 * rotates the points and moves the pen, up to the first and down to the others.
 */
#include "plenxlib/stroke.hpp"

#include <string>
#include <vector>

#include "plenxlib/messages.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/stroke_glyphs.hpp"
#include "plenxlib/symbols.hpp"

namespace plenx {

std::int32_t upcincm_(float x, float y, std::span<const std::int32_t> ix,
                      std::span<const std::int32_t> iy, std::int32_t in, float rmx, float rmy,
                      float a) {
  // An `in` of zero or below passes this check and draws nothing.
  if (in > 0 && (static_cast<std::size_t>(in) > ix.size() || static_cast<std::size_t>(in) > iy.size()))
    uperror_("upcincm_: in = " + std::to_string(in) + " points asked, the arrays hold fewer");
  for (std::int32_t i = 0; i < in; ++i) {
    const auto k = static_cast<std::size_t>(i);
    float px = 0.0f, py = 0.0f;
    cplarot_(x, y, a, x + static_cast<float>(ix[k]) * rmx, y + static_cast<float>(iy[k]) * rmy, px, py);
    if (i == 0) dpagppo_(px, py);
    else ppagpmo_(px, py);
  }
  return 1;
}

void upchael_(std::string_view cara, float x, float y, float tax, float tay, float angle) {
  if (cara.empty()) return;
  const Glyph* glyph = stroke_glyph(cara.front());
  if (!glyph) return;
  // Six grid units span the nominal size: with tay = 0.3 a unit is 0.05 cm, so a capital reaching
  // row 6 is 0.3 cm tall and a descender at row -3 ends 0.15 cm below y.
  const float rmx = tax / 6.0f;
  const float rmy = tay / 6.0f;
  std::vector<std::int32_t> cols, rows;
  for (const GlyphStroke& stroke : *glyph) {
    cols.clear();
    rows.clear();
    for (const GlyphPoint& p : stroke) {
      cols.push_back(p.col);
      rows.push_back(p.row);
    }
    upcincm_(x, y, cols, rows, static_cast<std::int32_t>(stroke.size()), rmx, rmy, angle);
  }
}

}  // namespace plenx

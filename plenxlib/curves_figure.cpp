// Lines, histogram, bar, legend entry and rotation arrow in a figure.
#include <cmath>
#include <string>

#include "plenxlib/curves.hpp"
#include "plenxlib/figure.hpp"
#include "plenxlib/line_attributes.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/state.hpp"
#include "plenxlib/symbols.hpp"
#include "plenxlib/text.hpp"

namespace plenx {

// Both ends go through cfigpag_, which pulls each coordinate separately onto the frame unless
// drawing outside is allowed. A line that leaves the frame therefore ends at a moved point and may
// change slope; it is not cut where it crosses the edge.
void pfiglin_(float orix, float oriy, float endx, float endy) {
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  cfigpag_(orix, oriy, x1, y1);
  cfigpag_(endx, endy, x2, y2);
  ppaglin_(x1, y1, x2, y2);
}

void pfighli_(float y) {
  float xx = 0.0f;
  float yy = 0.0f;
  // The abscissa 0 is a placeholder: xx is dropped and the line spans the whole frame width. With
  // clamping on, yy is already inside the frame, so a y beyond the limits draws along the edge;
  // the test below rejects it only when drawing outside is allowed.
  cfigpag_(0.0f, y, xx, yy);
  if (figori.yz <= yy && yy <= figori.yz + figsiz.ry) {
    dpagppo_(figori.xz, yy);
    ppagpmo_(figori.xz + figsiz.rx, yy);
  }
}

void pfigvli_(float x) {
  float xx = 0.0f;
  float yy = 0.0f;
  cfigpag_(x, 0.0f, xx, yy);
  if (figori.xz <= xx && xx <= figori.xz + figsiz.rx) {
    dpagppo_(xx, figori.yz);
    ppagpmo_(xx, figori.yz + figsiz.ry);
  }
}

void pfighis_(float x1, float dx, std::span<const float> ay, int32_t n, std::string_view col) {
  if (n <= 0) return;
  if (static_cast<std::size_t>(n) > ay.size()) uperror_("pfighis_: n larger than the array");
  const float x1a = x1 - dx / 2.0f;
  const float x1b = x1 + dx / 2.0f;
  std::string col1(1, ' ');
  glincol_(col1);
  // Pass 1 draws the outline in col and fills it; pass 2 draws it again in the saved colour, which
  // puts the border over the fill and also leaves the caller's colour set.
  for (int pass = 1; pass <= 2; ++pass) {
    if (pass == 1) {
      if (col.empty() || col[0] == ' ') continue;
      dlincol_(col);
    } else {
      dlincol_(col1);
    }
    float ymin = 0.0f;
    float ymax = 0.0f;
    // The bars stand on the lower y limit, not on zero. With x1 = 1 and dx = 2 the first bar runs
    // from 0 to 2 and the second from 2 to 4, so neighbours share an edge.
    gfiglimy(ymin, ymax);
    dfigppo_(x1a, ymin);
    pfigpmo_(x1a, ay[0]);
    pfigpmo_(x1b, ay[0]);
    // Starts at the right edge of the first bar so that the closing stroke is right for n = 1,
    // when the loop does not run.
    float xib = x1b;
    for (int32_t i = 2; i <= n; ++i) {
      const float shift = static_cast<float>(i - 1) * dx;
      const float xia = shift + x1a;
      xib = shift + x1b;
      pfigpmo_(xia, ay[static_cast<std::size_t>(i - 1)]);
      pfigpmo_(xib, ay[static_cast<std::size_t>(i - 1)]);
    }
    pfigpmo_(xib, ymin);
    pfigpmo_(x1a, ymin);
    if (pass == 1) pfilzon_();
  }
}

void pfigsta_(float y, float x1, float x2, float width, std::string_view col) {
  float px1 = 0.0f, py1 = 0.0f, px2 = 0.0f, py2 = 0.0f;
  cfigpag_(x1, y, px1, py1);
  cfigpag_(x2, y, px2, py2);
  // Width and colour are read before they are changed, so that the caller's values can be put back
  // after the bar, which is one thick line.
  float saved_width = 0.0f;
  glinwid_(saved_width);
  dlinwid_(width);
  std::string saved_colour(1, ' ');
  glincol_(saved_colour);
  dlincol_(col);
  dpagppo_(px1, py1);
  ppagpmo_(px2, py2);
  dlinwid_(saved_width);
  dlincol_(saved_colour);
}

void pfigleg_(float orix, float oriy, int32_t ipos, float ssx, float ssy, std::string_view symb,
              std::string_view col, float slx, float sly, std::string_view leg) {
  std::string saved(8, ' ');
  glincol_(saved);
  dlincol_(col);
  pfigsym_(orix, oriy, ipos, ssx, ssy, symb);
  pfilzon_();
  // The colour is restored before the second drawing, so the symbol's outline and the text use the
  // caller's colour.
  dlincol_(saved);
  pfigsym_(orix, oriy, ipos, ssx, ssy, symb);
  float cmx = 0.0f;
  float cmy = 0.0f;
  cfigpag_(orix, oriy, cmx, cmy);
  float xl = cmx + slx;
  // Centres the text height on the symbol: with ssy = 0.4 and sly = 0.2 it starts 0.1 above the
  // point. For ipos 0 the point counts as the symbol's centre, hence the other offsets below.
  float yl = cmy + ssy / 2.0f - sly / 2.0f;
  if (ipos == 0) {
    xl = cmx + ssx / 2.0f + slx;
    yl = cmy - sly / 2.0f;
  } else if (ipos == -1) {
    xl = cmx + ssx + slx;
  }
  ppagcha_(xl, yl, -1, slx, sly, 0.0f, leg);
}

void pfigros_(float xc, float yc, float r, float angle) {
  const float a1 = angle + 45.0f;
  // The arc covers 270 degrees and leaves its gap centred on angle: for angle 0 it runs from 45 to
  // 315.
  const float a2 = a1 + 270.0f;
  pfigcir_(xc, yc, r, a1, a2, 10.0f);
  const float xf = xc + r * std::cos(a2 * deg_to_rad);
  const float yf = yc + r * std::sin(a2 * deg_to_rad);
  const float tet = a2 + 70.0f;
  // The complement of tet turns its sine into a cosine, so the two offsets of length b lie at
  // right angles to the head's axis.
  const float tet2 = (90.0f - tet) * deg_to_rad;
  const float a = 0.5f * r;
  const float b = 0.3f * r;
  const float xa = xf - a * std::cos(tet * deg_to_rad);
  const float ya = yf - a * std::sin(tet * deg_to_rad);
  pfiglin_(xf, yf, xa + b * std::cos(tet2), ya - b * std::sin(tet2));
  pfiglin_(xf, yf, xa - b * std::cos(tet2), ya + b * std::sin(tet2));
}

}  // namespace plenx

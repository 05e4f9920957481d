// Block arrows, arcs of circles and ellipses by chords, the sheet icon and
// the sun.
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "plenxlib/figure.hpp"
#include "plenxlib/line_attributes.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/number_format.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/symbols.hpp"

namespace plenx {
namespace {

constexpr float pi = 3.1415927f;
constexpr int32_t max_rays = 49;  // 2 nray + 1 points in a table of 100

// A figure point on the page and the figure scales (user units per cm).
struct FigurePlace {
  float x = 0.0f, y = 0.0f, ex = 0.0f, ey = 0.0f;
};

// Dividing a length in user units by ex or ey gives centimetres: 6 units at 2 units per cm make 3
// cm.
FigurePlace place(float fx, float fy) {
  FigurePlace p;
  cfigpag_(fx, fy, p.x, p.y);
  gfigsca_(p.ex, p.ey);
  return p;
}

// Sheet icon design: seven arcs, each from a first to a second point, in
// design units (9.1 wide, 8.9 high, reference corner at the origin).
struct DesignArc {
  float x1, y1, x2, y2;
};
// The arcs follow the contour from corner to corner, and ppaglea_ joins the gaps between them with
// straight edges. They are cut from circles of radius 2 design units, so the two points of an arc
// must be at most 4 apart. The second arc, 2 across and 2 down, is a quarter circle.
constexpr std::array<DesignArc, 7> sheet_arcs = {{{0.0f, 0.0f, -1.2f, 0.4f},
                                                  {-8.3f, 2.4f, -6.3f, 0.4f},
                                                  {-8.3f, 7.1f, -9.1f, 8.9f},
                                                  {-9.1f, 8.9f, -7.8f, 8.4f},
                                                  {-1.1f, 6.4f, -3.1f, 8.4f},
                                                  {-1.1f, 2.4f, -0.3f, 0.7f},
                                                  {-0.3f, 0.7f, 0.0f, 0.0f}}};

struct PagePoint {
  float x, y;
};

// One arc of the sheet on the page: its two scaled points, centre and angles.
struct SheetArc {
  PagePoint first, second;
  float xc = 0, yc = 0, tet1 = 0, tet2 = 0;
};

}  // namespace

// Builds the arrow along x with its tail centre at the origin, then turns it by angle and shifts
// it. bodyl is the whole length, head included: bodyl 5 and headl 2 leave a shaft of 3.
void ppagarr_(float orix, float oriy, int32_t ipos, float bodyl, float bodyw, float headl,
              float headw, float angle) {
  if (std::fabs(bodyl) < 1.0e-35f && std::fabs(bodyw) < 1.0e-35f) return;
  // A head longer than the body leaves no shaft, and the tip then lies at headl instead of bodyl.
  const float ax = std::max(bodyl - headl, 0.0f);
  const float bx = headl;
  const float cy = bodyw / 2.0f;
  const float dy = headw / 2.0f;
  const float c = std::cos(angle * deg_to_rad);
  const float s = std::sin(angle * deg_to_rad);
  float tx = orix;
  float ty = oriy;
  // The shift puts the tip (1), the tail (-1) or the middle (other values) on the given point.
  // With ipos 1, bodyl 4 and angle 90 at (10,10), the tail goes to (10,6) and the tip lands on
  // (10,10).
  if (ipos == 1) {
    tx = orix - bodyl * c;
    ty = oriy - bodyl * s;
  } else if (ipos != -1) {
    tx = orix - (bodyl / 2.0f) * c;
    ty = oriy - (bodyl / 2.0f) * s;
  }
  // The first point is repeated at the end to close the outline.
  const std::array<PagePoint, 9> outline = {
      {{0, 0}, {0, -cy}, {ax, -cy}, {ax, -dy}, {ax + bx, 0}, {ax, dy}, {ax, cy}, {0, cy}, {0, 0}}};
  for (std::size_t i = 0; i < outline.size(); ++i) {
    float x = 0.0f;
    float y = 0.0f;
    cplarot_(0.0f, 0.0f, angle, outline[i].x, outline[i].y, x, y);
    if (i == 0) {
      dpagppo_(x + tx, y + ty);
    } else {
      ppagpmo_(x + tx, y + ty);
    }
  }
}

void pfigarr_(float orix, float oriy, int32_t ipos, float bodyl, float bodyw, float headl,
              float headw, float angle) {
  const FigurePlace p = place(orix, oriy);
  // Lengths take the x scale and widths the y scale before the rotation, so the angle is the one
  // seen on the page.
  ppagarr_(p.x, p.y, ipos, bodyl / p.ex, bodyw / p.ey, headl / p.ex, headw / p.ey, angle);
}

void ppagarrf(float xx, float yy, int32_t ipos, float bodyl, float bodyw, float headl, float headw,
              float angle) {
  // The outline has to be drawn between dfilzon_ and pfilzon_, which enclose the zone to fill.
  dfilzon_();
  ppagarr_(xx, yy, ipos, bodyl, bodyw, headl, headw, angle);
  pfilzon_();
}

void pfigarrf(float orix, float oriy, int32_t ipos, float bodyl, float bodyw, float headl,
              float headw, float angle) {
  dfilzon_();
  pfigarr_(orix, oriy, ipos, bodyl, bodyw, headl, headw, angle);
  pfilzon_();
}

// Draws chords from teta1 by steps of dteta, which must be positive here, since the span is.
void ppagcir_(float xc, float yc, float r, float teta1, float teta2, float dteta) {
  if (dteta == 0.0f || std::isnan(dteta)) return;  // no step: nothing to draw
  // An end angle at or below the start is taken a turn further: 350 to 10 spans 20 degrees, and
  // equal angles give a full circle.
  const float span = teta2 > teta1 ? teta2 - teta1 : teta2 - teta1 + 360.0f;
  // Rounded to whole steps, so the end can miss teta2 by up to half a step: 10 degrees by 3 gives
  // 3 chords and stops at 9.
  const int32_t n = int_part(span / dteta + 0.5f);
  float x = 0.0f;
  float y = 0.0f;
  cpolcar_(r, teta1, x, y);
  dpagppo_(xc + x, yc + y);
  for (int32_t i = 1; i <= n; ++i) {
    cpolcar_(r, teta1 + static_cast<float>(i) * dteta, x, y);
    ppagpmo_(xc + x, yc + y);
  }
}

void pfigcir_(float xc, float yc, float r, float teta1, float teta2, float dteta) {
  const FigurePlace p = place(xc, yc);
  // Only the x scale is applied to the radius, which keeps the circle round on the page when the
  // two scales differ.
  ppagcir_(p.x, p.y, r / p.ex, teta1, teta2, dteta);
}

// Unlike ppagcir_, it does not wrap the angles: dteta must have the sign of teta2 - teta1, and a
// negative step draws backwards, as ppaglea_ needs.
void ppagell_(float xc, float yc, float a, float b, float rincli, float teta1, float teta2,
              float dteta) {
  if (dteta == 0.0f || std::isnan(dteta)) return;  // no step: nothing to draw
  // A step of the wrong sign gives a negative count, raised to 0, so that just the starting point
  // is placed.
  const int32_t n = std::max(int_part((teta2 - teta1) / dteta + 0.5f), 0);
  for (int32_t i = 0; i <= n; ++i) {
    const float tet = (teta1 + static_cast<float>(i) * dteta) * deg_to_rad;
    float x = 0.0f;
    float y = 0.0f;
    // The point is computed on the upright ellipse and then turned about the centre by rincli.
    cplarot_(xc, yc, rincli, xc + a * std::cos(tet), yc + b * std::sin(tet), x, y);
    if (i == 0) {
      dpagppo_(x, y);
    } else {
      ppagpmo_(x, y);
    }
  }
}

void pfigell_(float xc, float yc, float a, float b, float rincli, float teta1, float teta2,
              float dteta) {
  const FigurePlace p = place(xc, yc);
  ppagell_(p.x, p.y, a / p.ex, b / p.ey, rincli, teta1, teta2, dteta);
}

// The corner (0,0) of the design falls on (x0, y0); ipos = -1 extends the sheet towards smaller x,
// and 1 mirrors it towards larger x.
void ppaglea_(float x0, float y0, float sx, float sy, int32_t ipos) {
  const float side = static_cast<float>(ipos);
  const auto scaled = [&](float dx, float dy) {
    return PagePoint{x0 - side * dx * sx / 9.1f, y0 + dy * sy / 8.9f};
  };
  // The design radius of 2 is scaled separately in each direction, so the circles become ellipses
  // when sx and sy are not in the ratio 9.1 to 8.9.
  const float a = 2.0f * sx / 9.1f;
  const float b = 2.0f * sy / 8.9f;
  const bool left = ipos == -1;
  std::array<SheetArc, 7> arcs;
  for (std::size_t j = 0; j < arcs.size(); ++j) {
    SheetArc& arc = arcs[j];
    arc.first = scaled(sheet_arcs[j].x1, sheet_arcs[j].y1);
    arc.second = scaled(sheet_arcs[j].x2, sheet_arcs[j].y2);
    // cellarc_ wants the points in order of increasing angle. Mirroring reverses that order, so
    // the points are swapped for the right-hand sheet.
    const PagePoint& p = left ? arc.first : arc.second;
    const PagePoint& q = left ? arc.second : arc.first;
    cellarc_(p.x, p.y, q.x, q.y, a, b, arc.xc, arc.yc, arc.tet1, arc.tet2);
  }
  // Arcs drawn forwards (tet1 to tet2, +3) or backwards; for the mirrored
  // sheet every direction is reversed, and so is every edge.
  const auto arc = [&](std::size_t j, bool forwards) {
    const SheetArc& c = arcs[j - 1];
    const bool fw = left ? forwards : !forwards;
    if (fw) {
      ppagell_(c.xc, c.yc, a, b, 0.0f, c.tet1, c.tet2, 3.0f);
    } else {
      ppagell_(c.xc, c.yc, a, b, 0.0f, c.tet2, c.tet1, -3.0f);
    }
  };
  const auto edge = [&](PagePoint from, PagePoint to) {
    if (left) {
      ppaglin_(from.x, from.y, to.x, to.y);
    } else {
      ppaglin_(to.x, to.y, from.x, from.y);
    }
  };
  // The calls walk the contour: arc 1 ends at (-1.2, 0.4), an edge leads to (-6.3, 0.4), the
  // second point of arc 2, which is therefore drawn backwards to (-8.3, 2.4), and so on back to
  // the corner.
  arc(1, true);
  edge(arcs[0].second, arcs[1].second);
  arc(2, false);
  edge(arcs[1].first, arcs[2].first);
  arc(3, true);
  arc(4, true);
  edge(arcs[3].second, arcs[4].second);
  arc(5, false);
  edge(arcs[4].first, arcs[5].first);
  arc(6, true);
  arc(7, true);
}

void pfiglea_(float x0, float y0, float sx, float sy, int32_t ipos) {
  const FigurePlace p = place(x0, y0);
  ppaglea_(p.x, p.y, sx / p.ex, sy / p.ey, ipos);
}

void ppagsun_(float ox, float oy, float rsun, float rray, int32_t nray, float hues, float sats,
              float huer, float satr) {
  if (nray < 1 || nray > max_rays) uperror_("ppagsun_: nray must be from 1 to 49");
  const float dtet = pi / static_cast<float>(nray);
  float r0 = 0.0f, g0 = 0.0f, b0 = 0.0f;
  // The caller's colour is kept here and set again at the end, because the drawing changes it four
  // times.
  glinrgb_(r0, g0, b0);
  // Traces the rays by alternating the two radii, clockwise from the top since x uses the sine.
  // With nray = 4 the step is 45 degrees: tips at 0, 90, 180 and 270, hollows between them, and a
  // ninth point that closes the outline.
  const auto star = [&] {
    for (int32_t k = 1; k <= 2 * nray + 1; ++k) {
      const float t = static_cast<float>(k - 1) * dtet;
      const float radius = k % 2 == 1 ? rray : rsun;
      const float x = ox + radius * std::sin(t);
      const float y = oy + radius * std::cos(t);
      if (k == 1) {
        dpagppo_(x, y);
      } else {
        ppagpmo_(x, y);
      }
    }
  };
  // The rays are painted before the disc, which then covers the middle of the star; the other
  // order would hide the disc.
  dfilzon_();
  dlinhsb_(huer, satr, 1.0f);
  star();
  pfilzon_();
  dlincol_("n");
  star();
  dlinhsb_(hues, sats, 1.0f);
  dfilzon_();
  ppagcir_(ox, oy, rsun, 1.0f, 360.0f, 1.0f);
  pfilzon_();
  dlincol_("n");
  ppagcir_(ox, oy, rsun, 1.0f, 360.0f, 1.0f);
  dlinrgb_(r0, g0, b0);
}

}  // namespace plenx

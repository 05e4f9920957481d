// Marker symbols on the page and at figure points.
#include "plenxlib/symbols.hpp"

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "plenxlib/figure.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/state.hpp"
#include "runtime/fixed_text.hpp"

namespace plenx {
namespace {

// The position of a name is the number draw_symbol switches on, so reordering or inserting names
// means renumbering its cases too.
constexpr std::array<std::string_view, 12> symbol_names = {
    "tria", "carr", "plus", "croi", "octo", "dode", "diam", "star", "pota", "circ", "hmar", "vmar"};

using Offsets = std::span<const std::pair<float, float>>;

// Offsets from the lower left corner on a grid of 4 by 4, hence the units w / 4 and h / 4 in
// draw_symbol. The first point is repeated at the end to close the outline.
constexpr std::pair<float, float> octo_points[] = {{1, 0}, {0, 1}, {0, 3}, {1, 4}, {3, 4},
                                                   {4, 3}, {4, 1}, {3, 0}, {1, 0}};
// Offsets from the centre, from -4 to 4 on both axes, so the unit is an eighth of the box.
constexpr std::pair<float, float> dode_points[] = {{-1, 4},  {-3, 3}, {-4, 1}, {-4, -1}, {-3, -3},
                                                   {-1, -4}, {1, -4}, {3, -3}, {4, -1},  {4, 1},
                                                   {3, 3},   {1, 4},  {-1, 4}};
// Offsets from the lower left corner, from 0 to 8 on both axes; again an eighth of the box is the
// unit.
constexpr std::pair<float, float> pota_points[] = {
    {0, 2},   {0.2f, 3}, {0.5f, 4},    {1, 5}, {2, 6},    {3, 7},    {4, 7.5f},    {5, 7.8f},
    {6, 8},   {7, 7.8f}, {7.8f, 7},    {8, 6}, {7.8f, 5}, {7.5f, 4}, {7, 3},       {6, 2},
    {5, 1},   {4, 0.5f}, {3, 0.2f},    {2, 0}, {1, 0.2f}, {0.2f, 1}, {0, 2}};

// The box of one symbol: lower left corner, size and centre, cm.
struct Box {
  // The centre is stored beside the corner and size and must agree with them: xc = x + w / 2, yc =
  // y + h / 2.
  float x, y, w, h, xc, yc;
};

// A stroke through page points: pen up to the first, pen down to the others.
void stroke(std::initializer_list<std::pair<float, float>> points) {
  bool first = true;
  for (const auto& [px, py] : points) {
    if (first) {
      dpagppo_(px, py);
    } else {
      ppagpmo_(px, py);
    }
    first = false;
  }
}

// A stroke through offsets in units of (u, v) from (x0, y0).
void stroke_offsets(Offsets offsets, float x0, float y0, float u, float v) {
  bool first = true;
  for (const auto& [i, j] : offsets) {
    if (first) {
      dpagppo_(x0 + i * u, y0 + j * v);
    } else {
      ppagpmo_(x0 + i * u, y0 + j * v);
    }
    first = false;
  }
}

// The 36-sided circle: cosines and sines of 10 k degrees to five decimals.
void circle_marker(const Box& b) {
  // Both ends are included: k = 36 returns to the angle of k = 0, and the rounding below removes
  // the tiny sine left at 360 degrees, so the last point closes exactly on the first.
  for (int k = 0; k <= 36; ++k) {
    const double a = 10.0 * k * 3.14159265358979323846 / 180.0;
    const auto c = static_cast<float>(std::round(std::cos(a) * 1.0e5) / 1.0e5);
    const auto s = static_cast<float>(std::round(std::sin(a) * 1.0e5) / 1.0e5);
    // Width and height are halved separately, so a box that is not square gives an ellipse.
    const float px = b.xc + (b.w / 2.0f) * c;
    const float py = b.yc + (b.h / 2.0f) * s;
    if (k == 0) {
      dpagppo_(px, py);
    } else {
      ppagpmo_(px, py);
    }
  }
}

void draw_symbol(std::size_t number, const Box& b) {
  const float x = b.x, y = b.y, w = b.w, h = b.h, xc = b.xc, yc = b.yc;
  switch (number) {
    case 0: stroke({{x, y}, {x + w, y}, {xc, y + h}, {x, y}}); break;
    case 1: stroke({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}); break;
    case 2:
      stroke({{x, yc}, {x + w, yc}});
      stroke({{xc, y}, {xc, y + h}});
      break;
    case 3:
      stroke({{x, y}, {x + w, y + h}});
      stroke({{x, y + h}, {x + w, y}});
      break;
    case 4: stroke_offsets(octo_points, x, y, w / 4.0f, h / 4.0f); break;
    case 5: stroke_offsets(dode_points, xc, yc, w / 8.0f, h / 8.0f); break;
    case 6: stroke({{x, yc}, {xc, y}, {x + w, yc}, {xc, y + h}, {x, yc}}); break;
    case 7:
      // A five-pointed star in one closed line. Its side tips lie at h / 2 + h / 6, two thirds of
      // the height: 0.4 cm above the base for h = 0.6.
      stroke({{x, y}, {xc, y + h}, {x + w, y}, {x, yc + h / 6.0f}, {x + w, yc + h / 6.0f}, {x, y}});
      break;
    case 8: stroke_offsets(pota_points, x, y, w / 8.0f, h / 8.0f); break;
    case 9: circle_marker(b); break;
    case 10: stroke({{x, yc}, {x + w, yc}}); break;
    default: stroke({{xc, y}, {xc, y + h}}); break;
  }
}

}  // namespace

void ppagsym_(float orix, float oriy, int32_t ipos, float sizx, float sizy, std::string_view symb) {
  // Returns before the name is looked at, so two sizes of practically zero draw nothing whatever
  // symb holds. Zero on one axis only goes on and takes the default below.
  if (std::fabs(sizx) < 1.0e-35f && std::fabs(sizy) < 1.0e-35f) return;
  if (symb.size() < 4) uperror_("ppagsymb_: length of symb must be ge 4");
  const std::string_view name = symb.substr(0, 4);
  // The table size stands for "not found" until a name matches.
  std::size_t number = symbol_names.size();
  for (std::size_t i = 0; i < symbol_names.size(); ++i) {
    if (name == symbol_names[i]) {
      number = i;
      break;
    }
  }
  if (number == symbol_names.size()) {
    std::string message = "ppagsym_: " + std::string(name) + "# de ";
    for (std::string_view n : symbol_names) message += " " + std::string(n);
    // The fixed part takes 19 characters and the twelve names 5 each with their blank, 79 in all,
    // so the list just fits; a thirteenth name would not.
    uperror_(rt::fit(message, 80));
  }
  // The default applies to each axis separately and depends on the current figure: with unifig = 2
  // it is 0.1 cm.
  const float w = sizx > 0.0f ? sizx : 0.05f * biggra.unifig;
  const float h = sizy > 0.0f ? sizy : 0.05f * biggra.unifig;
  // For a centred symbol the corner moves back by half the size: orix = 5 and w = 0.2 give x =
  // 4.9, and the centre passed on is 5 again.
  const float x = ipos == 0 ? orix - w / 2.0f : orix;
  const float y = ipos == 0 ? oriy - h / 2.0f : oriy;
  draw_symbol(number, {x, y, w, h, x + w / 2.0f, y + h / 2.0f});
}

// Only the position goes through cfigpag_; the sizes are passed on unchanged and stay in page
// centimetres.
void pfigsym_(float orix, float oriy, int32_t ipos, float sizx, float sizy, std::string_view symb) {
  float x = 0.0f;
  float y = 0.0f;
  cfigpag_(orix, oriy, x, y);
  ppagsym_(x, y, ipos, sizx, sizy, symb);
}

// Draws the twelve-sided marker centred on a figure point, with siz as both width and height,
// between the dfilzon_ and pfilzon_ calls.
void pfigrond(float pox, float poy, float siz) {
  dfilzon_();
  pfigsym_(pox, poy, 0, siz, siz, "dode");
  pfilzon_();
}

}  // namespace plenx

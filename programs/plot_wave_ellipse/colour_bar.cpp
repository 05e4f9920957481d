// The colour bar of the page with its four scales: log power on top, then
// eccentricity, theta and phi as rows of ticks under the bar.
#include <string>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_wave_ellipse/plot_wave_ellipse.hpp"

namespace plot_wave_ellipse {
namespace {

// A scale under the bar: its range and steps, its value format and its label.
struct LowerScale {
  float dy;  // origin below the bar
  float xmax;
  float big, small;
  std::string_view format;  // 8 characters
  float label_dx, label_dy;
  std::string_view label;
};

void scale_label(float x, float y, float tgra, std::string_view label) {
  const float h = 1.3f * tgra;
  plenx::ppagcha_(x, y, -1, h, h, 0.0f, label);
}

}  // namespace

void plotpalpol(float ox, float oy, float sx, float sy, float xmin, float xmax, float tgra) {
  plenx::ppagcmah(ox, oy, sx, sy, 1);
  plenx::ppagrec_(ox, oy, sx, sy);
  plenx::dfigori_(ox, oy);
  plenx::dfigsiz_(sx, sy);
  plenx::dfiglimx(xmin, xmax);
  float x1 = 0.0f, x2 = 0.0f, bgx = 0.0f, sgx = 0.0f;
  std::string forx(8, ' ');
  plenx::cfiggra_(xmin, xmax, x1, x2, bgx, sgx, forx);
  plenx::dstipos_(" o", "ii");
  plenx::dstisiz_(sy / 5.0f, sy / 10.0f);
  plenx::dgrapos_("top", "left");
  plenx::dgrasiz_(tgra, tgra);
  plenx::pfiggrax(0.0f, bgx, sgx, forx);
  scale_label(ox - 2.3f, oy + sy + 0.1f, tgra, "Log power");

  plenx::dstipos_("o ", "ii");
  plenx::dgrapos_("bottom", "left");
  const LowerScale scales[] = {
      {0.0f, 1.0f, 0.25f, 0.05f, "(f4.2)  ", -2.3f, -0.4f, "Eccentricity"},
      {0.6f, 180.0f, 45.0f, 15.0f, "(f4.0)  ", -1.3f, -1.0f, "Theta"},
      {1.2f, 360.0f, 45.0f, 15.0f, "(f4.0)  ", -1.3f, -1.6f, "Phi"},
  };
  for (const LowerScale& s : scales) {
    if (s.dy > 0.0f) plenx::dfigori_(ox, oy - s.dy);
    plenx::dfiglimx(0.0f, s.xmax);
    plenx::pfiggrax(0.0f, s.big, s.small, s.format);
    scale_label(ox + s.label_dx, oy + s.label_dy, tgra, s.label);
  }
}

}  // namespace plot_wave_ellipse

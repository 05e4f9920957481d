// The figures demo page: a figure with a curve, a histogram and a legend,
// its edges drawn with linear and logarithmic page axes; the twelve markers;
// filled and outlined arrows, arcs, an ellipse, the sheet icon and a sun.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "examples/plenx_demo/pages.hpp"
#include "plenxlib/plenxlib.hpp"

namespace plenx_demo {
namespace {

using namespace plenx;

// A damped wave over 0..10 and a histogram of its envelope, in a figure
// whose x graduation comes from the graduation choice and whose y axis is
// logarithmic.
void draw_data_figure() {
  const float ox = 3.0f, oy = 15.5f, sx = 13.0f, sy = 8.0f;
  dfigori_(ox, oy);
  dfigsiz_(sx, sy);
  dgrastyx(0);
  dgrastyy(1);
  std::vector<float> x(200), y(200);
  for (std::size_t i = 0; i < x.size(); ++i) {
    x[i] = 0.05f * static_cast<float>(i);
    y[i] = 2.0f + 1.5f * std::sin(1.7f * x[i]) * std::exp(-0.15f * x[i]) * 60.0f + 60.0f;
  }
  float xmin = 0, xmax = 0, x1 = 0, x2 = 0, bgx = 0, sgx = 0;
  std::string fx(8, ' ');
  cminmax_(x, static_cast<int32_t>(x.size()), xmin, xmax);
  cfiggra_(xmin, xmax, x1, x2, bgx, sgx, fx);
  float ymin = 0, ymax = 0, y1 = 0, y2 = 0;
  cminmax_(y, static_cast<int32_t>(y.size()), ymin, ymax);
  cfiggral(ymin, ymax, y1, y2);
  dfiglim_(x1, x2, y1, y2);

  // Histogram first, so the curve is drawn over it.
  std::vector<float> bars(10);
  for (std::size_t i = 0; i < bars.size(); ++i) bars[i] = 30.0f + 15.0f * static_cast<float>(i % 4);
  pfighis_(0.5f, 1.0f, bars, static_cast<int32_t>(bars.size()), "y");
  dlinwid_(5.0f);
  dlincol_("b");
  pfigcur_(x, y, static_cast<int32_t>(x.size()));
  dlincol_("n");
  dlinwid_(3.0f);
  pfigcurs(std::vector<float>{2.0f, 4.0f, 6.0f}, std::vector<float>{250.0f, 330.0f, 280.0f}, 3, 0, 0.25f,
           0.25f, "circ", "r");

  // The four edges: linear axes bottom and top, logarithmic left and right.
  float tgm = 0, tpm = 0;
  gstisiz_(tgm, tpm);
  ppagaxex(ox, oy, sx, x1, x2, x1, bgx, sgx, tgm, tpm, 0.3f, 0.3f, fx);
  ppagaxex(ox, oy + sy, sx, x1, x2, x1, bgx, sgx, -tgm, -tpm, 0.0f, -0.3f, fx);
  ppagaxly(ox, oy, sy, y1, y2, tgm, tpm, 0.5f, 0.2f);
  ppagaxly(ox + sx, oy, sy, y1, y2, -tgm, -tpm, 0.0f, -0.2f);

  pfigleg_(7.0f, 750.0f, 0, 0.3f, 0.3f, "carr", "y", 0.25f, 0.3f, "envelope histogram");
  pfigleg_(7.0f, 480.0f, 0, 0.3f, 0.3f, "circ", "r", 0.25f, 0.3f, "marked points");
  dfontyp_("hbold");
  ppagcha_(ox + sx / 2.0f, oy + sy + 0.8f, 0, 1.0f, 0.45f, 0.0f, "Figure with curve, histogram and legend");
  dfontyp_("h");
}

// The twelve markers in a row, each named under it.
void draw_markers() {
  const std::array<const char*, 12> names = {"tria", "carr", "plus", "croi", "octo", "dode",
                                             "diam", "star", "pota", "circ", "hmar", "vmar"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    const float x = 1.5f + 1.4f * static_cast<float>(i);
    ppagsym_(x, 12.5f, 0, 0.7f, 0.7f, names[i]);
    ppagcha_(x, 11.7f, 0, 1.0f, 0.22f, 0.0f, names[i]);
  }
}

void draw_shapes() {
  // Arrows: filled and outlined, at several angles.
  dlincol_("r");
  ppagarrf(1.5f, 9.5f, -1, 3.0f, 0.3f, 0.8f, 0.7f, 0.0f);
  dlincol_("n");
  ppagarr_(1.5f, 8.3f, -1, 3.0f, 0.3f, 0.8f, 0.7f, 0.0f);
  dlincol_("g");
  ppagarrf(6.0f, 7.5f, -1, 2.5f, 0.3f, 0.7f, 0.6f, 60.0f);
  dlincol_("n");
  ppagarr_(7.0f, 7.5f, -1, 2.5f, 0.3f, 0.7f, 0.6f, 120.0f);

  // Arcs and a full circle by chords, an inclined ellipse.
  ppagcir_(11.0f, 8.5f, 1.2f, 0.0f, 0.0f, 10.0f);
  dlincol_("b");
  ppagcir_(11.0f, 8.5f, 0.8f, 30.0f, 240.0f, 5.0f);
  dlincol_("m");
  ppagell_(15.0f, 8.5f, 2.0f, 0.9f, 30.0f, 0.0f, 360.0f, 5.0f);
  dlincol_("n");

  // The sheet icon on both sides of its corner, and a sun.
  ppaglea_(3.5f, 2.0f, 2.0f, 2.6f, -1);
  ppaglea_(4.0f, 2.0f, 2.0f, 2.6f, 1);
  ppagsun_(12.0f, 3.5f, 1.0f, 1.8f, 12, 0.15f, 1.0f, 0.1f, 0.8f);
  dlincol_("n");
  ppagcha_(9.3f, 0.8f, 0, 1.0f, 0.3f, 0.0f, "markers, arrows, arcs, ellipse, sheet icon and sun");
}

}  // namespace

void draw_figures_page() {
  draw_data_figure();
  draw_markers();
  draw_shapes();
}

}  // namespace plenx_demo

// The raster demo page: the 25 predefined colour maps as bars, a bar with
// its value axis, a scaled test matrix drawn as an image clipped by a
// circle, and the stroke characters at two angles.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "examples/plenx_demo/pages.hpp"
#include "plenxlib/plenxlib.hpp"

namespace plenx_demo {
namespace {

using namespace plenx;

void draw_title(float width, float height) {
  dfontyp_("hbold");
  ppagcha_(width / 2.0f, height - 1.2f, 0, 1.0f, 0.5f, 0.0f, "Colour maps, images, stroke characters");
}

// Each map as a horizontal bar, level 1 at the left, with its name.
void draw_all_maps(float top) {
  std::array<std::string, n_maps> names;
  for (auto& n : names) n.assign(10, ' ');
  std::int32_t count = 0;
  gcolmapa(names, count);
  dfontyp_("couri");
  for (std::int32_t i = 0; i < count; ++i) {
    const float y = top - 0.6f * static_cast<float>(i + 1);
    dcolmap_(names[static_cast<std::size_t>(i)]);
    ppagcmah(1.0f, y, 5.0f, 0.4f, 0);
    ppagrec_(1.0f, y, 5.0f, 0.4f);
    ppagcha_(6.3f, y + 0.08f, -1, 1.0f, 0.25f, 0.0f, names[static_cast<std::size_t>(i)]);
  }
}

struct ScaledImage {
  std::vector<std::int32_t> codes;
  float scamin = 0.0f, scamax = 0.0f;
};

// A two-dimensional Gaussian bump on a rippled background, as log10 values,
// scaled into the current map with the trimmed limits the plotters use.
ScaledImage gaussian_image(std::int32_t nx, std::int32_t ny) {
  std::vector<float> sca(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
  for (std::int32_t iy = 0; iy < ny; ++iy)
    for (std::int32_t ix = 0; ix < nx; ++ix) {
      const auto x = static_cast<float>(ix), y = static_cast<float>(iy);
      const float u = (x - 0.4f * static_cast<float>(nx)) / (0.1f * static_cast<float>(nx));
      const float v = (y - 0.55f * static_cast<float>(ny)) / (0.12f * static_cast<float>(ny));
      sca[static_cast<std::size_t>(ix + nx * iy)] =
          1.0e4f * std::exp(-(u * u + v * v)) + 1.3f + 0.3f * std::sin(0.3f * x) * std::sin(0.2f * y);
    }
  cscalog_(sca, nx, ny, -20.0f, -30.0f);
  ScaledImage image;
  cscasli_(sca, nx, ny, image.scamin, image.scamax, 10.0f, 1.0f);
  image.codes.resize(sca.size());
  cscaima_(sca, nx, ny, image.scamin, image.scamax, image.codes, -1.0e30f, 1.0e30f);
  return image;
}

void draw_clipped_image(float cx, float cy, float radius) {
  dcolmap_("spectro256");
  const std::int32_t nx = 96, ny = 64;
  const ScaledImage image = gaussian_image(nx, ny);
  dimasha_();
  const int steps = 72;
  for (int k = 0; k <= steps; ++k) {
    const float a = 6.2831855f * static_cast<float>(k) / static_cast<float>(steps);
    const float x = cx + radius * std::cos(a);
    const float y = cy + radius * std::sin(a);
    if (k == 0) dpagppo_(x, y);
    else ppagpmo_(x, y);
  }
  ppagima_(cx, cy, 0, 2.4f * radius, 2.0f * radius, 0.0f, image.codes, nx, ny);
  // The circle once more, stroked, around the clipped image.
  for (int k = 0; k <= steps; ++k) {
    const float a = 6.2831855f * static_cast<float>(k) / static_cast<float>(steps);
    if (k == 0) dpagppo_(cx + radius, cy);
    else ppagpmo_(cx + radius * std::cos(a), cy + radius * std::sin(a));
  }
  plotpalhsbx(cx - radius, cy - radius - 1.6f, 2.0f * radius, 0.5f, image.scamin, image.scamax, 0.3f);
}

void draw_stroke_characters(float x0, float y0) {
  const std::vector<char>& chars = stroke_characters();
  dlinwid_(2.0f);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const float x = x0 + 0.6f * static_cast<float>(i % 26);
    const float y = y0 - 1.0f * static_cast<float>(i / 26);
    upchael_(std::string(1, chars[i]), x, y, 0.45f, 0.6f, 0.0f);
  }
  dlincol_("b");
  const std::string turned = "Turned by 30 degrees";
  for (std::size_t i = 0; i < turned.size(); ++i) {
    const float s = 0.5f * static_cast<float>(i);
    upchael_(std::string(1, turned[i]), x0 + 2.0f + s * 0.8660254f, 1.2f + s * 0.5f, 0.4f, 0.55f, 30.0f);
  }
  dlincol_("n");
  dlinwid_(3.0f);
}

}  // namespace

void draw_raster_page() {
  float width = 0.0f, height = 0.0f;
  gpagsiz_(width, height);
  ppagfra_();
  draw_title(width, height);
  draw_all_maps(height - 2.0f);
  draw_clipped_image(13.3f, height - 7.5f, 3.2f);
  draw_stroke_characters(1.0f, 9.0f);
  dcolmap_("classic022");
}

}  // namespace plenx_demo

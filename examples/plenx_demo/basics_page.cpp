// The first demo page: lines, rectangles, filled shapes, texts in several
// fonts, heights, angles and justifications, named colours and a dashed line.
#include <array>
#include <cmath>
#include <string>

#include "examples/plenx_demo/pages.hpp"
#include "plenxlib/plenxlib.hpp"

namespace plenx_demo {
namespace {

using namespace plenx;

// Both lines are centred on the page width and placed down from its top edge, so they follow the
// page size.
void draw_title(float width, float height) {
  dfontyp_("hbold");
  ppagcha_(width / 2.0f, height - 1.2f, 0, 1.0f, 0.6f, 0.0f, "PLENXLIB demo: lines, shapes and texts");
  dfontyp_("tital");
  std::string date(26, ' ');
  gasdati_(date);
  ppagcha_(width / 2.0f, height - 2.0f, 0, 1.0f, 0.3f, 0.0f, "drawn " + date);
}

void draw_lines_and_shapes() {
  dlinwid_(3.0f);
  // The rectangle spans (1, 16) to (6, 19.5), the corners that the two diagonals join.
  ppagrec_(1.0f, 16.0f, 5.0f, 3.5f);
  ppaglin_(1.0f, 16.0f, 6.0f, 19.5f);
  ppaglin_(1.0f, 19.5f, 6.0f, 16.0f);

  // A filled triangle and a filled star, then their outlines in black.
  dlincol_("y");
  // The path up to pfilzon_ is filled in the colour current at that point, so black is selected
  // only afterwards.
  dfilzon_();
  dpagppo_(7.0f, 16.0f);
  ppagpmo_(11.0f, 16.0f);
  ppagpmo_(9.0f, 19.5f);
  pfilzon_();
  dlincol_("n");
  ppaglin_(7.0f, 16.0f, 11.0f, 16.0f);
  ppagpmo_(9.0f, 19.5f);
  ppagpmo_(7.0f, 16.0f);

  dlincol_("c");
  dfilzon_();
  // Eleven points 36 degrees apart, starting straight up at (14.5, 19.5); even ones lie on the
  // outer radius, odd ones on the inner, and point 10 falls back on point 0 to close the star.
  for (int k = 0; k <= 10; ++k) {
    const float r = k % 2 == 0 ? 1.8f : 0.7f;
    const float a = static_cast<float>(k) * 0.6283185f + 1.5707963f;
    const float x = 14.5f + r * std::cos(a);
    const float y = 17.7f + r * std::sin(a);
    if (k == 0) {
      dpagppo_(x, y);
    } else {
      ppagpmo_(x, y);
    }
  }
  pfilzon_();
  dlincol_("n");
}

void draw_fonts() {
  const std::array<const char*, 12> codes = {"couri", "cbold", "times", "tbold", "tital", "tbita",
                                             "helve", "hbold", "hobli", "hbobl", "symbo", "couri"};
  // Paired by index with the codes above, so both lists must keep the same order. The literal is
  // split after \xfc because the b and e that follow are hex digits and would be read as part of
  // the escape.
  const std::array<const char*, 12> samples = {
      "Courier", "Courier-Bold", "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic",
      "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique", "abgdpqs Symbol",
      "Accents: \xe9t\xe9, gar\xe7on, \xfc" "ber, \xa9 \xb0 \xb1"};
  float y = 14.5f;
  for (std::size_t k = 0; k < codes.size(); ++k) {
    dfontyp_(codes[k]);
    ppagcha_(1.0f, y, -1, 1.0f, 0.3f, 0.0f, samples[k]);
    y -= 0.6f;
  }
}

void draw_heights_angles_and_justifications() {
  dfontyp_("h");
  float x = 10.0f;
  for (float h : {0.15f, 0.25f, 0.35f, 0.5f}) {
    ppagcha_(x, 13.5f, -1, 1.0f, h, 0.0f, "Height");
    x += 2.0f;
  }
  // The four texts share one anchor and fan out at 0, 30, 60 and 90 degrees; the leading blanks
  // keep their words apart near it.
  for (int k = 0; k < 4; ++k) {
    ppagcha_(12.0f, 8.0f, -1, 1.0f, 0.3f, static_cast<float>(k) * 30.0f, "    angle " + std::to_string(k * 30));
  }
  // Justification against a vertical guide line.
  dlincol_("r");
  ppaglin_(13.0f, 2.0f, 13.0f, 5.0f);
  dlincol_("n");
  // The three texts have the same x as the guide and differ only in the justification argument:
  // -1, 0 and 1.
  ppagcha_(13.0f, 4.3f, -1, 1.0f, 0.3f, 0.0f, "starts here");
  ppagcha_(13.0f, 3.5f, 0, 1.0f, 0.3f, 0.0f, "centred here");
  ppagcha_(13.0f, 2.7f, 1, 1.0f, 0.3f, 0.0f, "ends here");
}

void draw_colours_and_dashes() {
  const std::array<const char*, 9> colours = {"n", "r", "g", "b", "c", "m", "y", "p", "w"};
  float x = 1.0f;
  for (const char* c : colours) {
    dlincol_(c);
    dfilzon_();
    dpagppo_(x, 5.0f);
    ppagpmo_(x + 0.8f, 5.0f);
    ppagpmo_(x + 0.8f, 5.8f);
    ppagpmo_(x, 5.8f);
    pfilzon_();
    // Back to black before the edge and the label, so that both show whatever the fill colour was.
    dlincol_("n");
    ppagrec_(x, 5.0f, 0.8f, 0.8f);
    dfontyp_("c");
    ppagcha_(x + 0.4f, 4.5f, 0, 1.0f, 0.25f, 0.0f, c);
    x += 1.1f;
  }
  dlinwid_(6.0f);
  dlincol_("b");
  dlindas_(0.5f, 0.2f, 0.1f, 0.2f);
  ppaglin_(1.0f, 3.0f, 10.5f, 3.0f);
  // A dash change does not stroke: the colour change strokes the dashed
  // line before the solid pattern comes back.
  dlincol_("m");
  dlincon_();
  ppaglin_(1.0f, 2.0f, 10.5f, 2.0f);
  dlincol_("n");
  // Puts back the width set in draw_lines_and_shapes, so the thick lines do not affect what is
  // drawn later.
  dlinwid_(3.0f);
}

}  // namespace

// Font, colour and line width are shared state that carries over from one call to the next: the
// guide line and the swatch edges rely on the width set by draw_lines_and_shapes. Apart from the
// title, everything sits at fixed page coordinates and does not adapt to the page size.
void draw_basics_page() {
  float width = 0.0f, height = 0.0f;
  gpagsiz_(width, height);
  ppagfra_();
  draw_title(width, height);
  draw_lines_and_shapes();
  draw_fonts();
  draw_heights_angles_and_justifications();
  draw_colours_and_dashes();
}

}  // namespace plenx_demo

// The settings listing of the page and the current figure.
#include <string>

#include "plenxlib/figure.hpp"
#include "plenxlib/fonts.hpp"
#include "plenxlib/line_attributes.hpp"
#include "plenxlib/page_setup.hpp"
#include "plenxlib/state.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"

namespace plenx {
namespace {

// A real right-aligned in 12 columns with 4 decimals.
std::string real(float v) { return rt::fmt::edit_f(static_cast<double>(v), 12, 4); }
// Two blanks then one character.
std::string letter(const std::string& text) { return "  " + text.substr(0, 1); }
// Five blanks then the text.
std::string word(const std::string& text) { return "     " + text; }

}  // namespace

// Collects every setting through the getters first and prints afterwards. The figure scales are
// not listed, so gfigsca_, which raises an error on an undefined scale, is not called and the
// listing also works before limits are given.
void gpripar_() {
  std::string format(1, ' ');
  gpagfor_(format);
  float ox = 0, oy = 0, sx = 0, sy = 0, zx = 0, zy = 0;
  gpagori_(ox, oy);
  gpagsiz_(sx, sy);
  gpagsca_(zx, zy);
  int32_t page = 0;
  gpagnum_(page);
  std::string font(1, ' ');
  gfontyp_(font);
  std::string colour(1, ' ');
  glincol_(colour);
  float width = 0;
  glinwid_(width);
  // The size of each text tells the figure getters how much to return. Tick sides need two
  // characters because each axis has two of them; with one, the second side would be lost.
  std::string grax(1, ' '), gray(1, ' '), labx(1, ' '), laby(1, ' '), stix(2, ' '), stiy(2, ' ');
  std::string tit(1, ' ');
  ggrapos_(grax, gray);
  glabpos_(labx, laby);
  gstipos_(stix, stiy);
  gtitpos_(tit);
  float tgrax = 0, tgray = 0, tlax = 0, tlay = 0, tgm = 0, tpm = 0, ttit = 0;
  ggrasiz_(tgrax, tgray);
  glabsiz_(tlax, tlay);
  gstisiz_(tgm, tpm);
  gtitsiz_(ttit);

  rt::put("");
  // Only the first character is shown here, whatever the getter returned.
  rt::put("page  format       =" + letter(format));
  // Each number fills 12 columns, so x and y values line up down the listing: 18.6 prints as
  // 18.6000 after five blanks.
  rt::put("page  origine x-y  =" + real(ox) + real(oy));
  rt::put("page  size    x-y  =" + real(sx) + real(sy));
  rt::put("page  scale   x-y  =" + real(zx) + real(zy));
  rt::put("page  number       =" + rt::fmt::edit_i(page, 3));
  rt::put("");
  rt::put("character font     =" + letter(font));
  rt::put("lines color        =" + letter(colour));
  rt::put("lines width        =" + real(width));
  rt::put("");
  rt::put("graduation position=" + word(grax) + word(gray));
  rt::put("label      position=" + word(labx) + word(laby));
  // With the defaults of dfigdef_ this shows oi and ii, each after five blanks.
  rt::put("sticks     position=" + word(stix) + word(stiy));
  rt::put("titre      position=" + word(tit));
  rt::put("graduation size    =" + real(tgrax) + real(tgray));
  rt::put("label      size    =" + real(tlax) + real(tlay));
  // These two are not x and y: the first is the size of the large ticks, the second that of the
  // small ones.
  rt::put("sticks     size    =" + real(tgm) + real(tpm));
  rt::put("titre      size    =" + real(ttit));
  rt::put("");
}

}  // namespace plenx

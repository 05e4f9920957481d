// The colour bar with its value axis, drawn as a figure of its own.
#include <string>

#include "plenxlib/colour_bar.hpp"
#include "plenxlib/figure.hpp"
#include "plenxlib/frame.hpp"
#include "plenxlib/graduation.hpp"
#include "plenxlib/pen.hpp"

namespace plenx {

void plotpalhsbx(float ox, float oy, float sx, float sy, float xmin, float xmax, float tgra) {
  ppagcmah(ox, oy, sx, sy, 1);
  ppagrec_(ox, oy, sx, sy);
  float x1 = 0.0f, x2 = 0.0f, bgx = 0.0f, sgx = 0.0f;
  std::string forx(8, ' ');
  cfiggra_(xmin, xmax, x1, x2, bgx, sgx, forx);
  dfigori_(ox, oy);
  dfigsiz_(sx, sy);
  dfiglimx(xmin, xmax);
  dstipos_("o ", "ii");
  dstisiz_(sy / 5.0f, sy / 10.0f);
  dgrasiz_(tgra, tgra);
  pfiggrax(x1 + bgx, bgx, sgx, forx);
}

}  // namespace plenx

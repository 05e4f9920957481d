// Header and footer lines of a page.
#include <cstdint>
#include <string>
#include <string_view>

#include "plenxlib/clock.hpp"
#include "plenxlib/driver.hpp"
#include "plenxlib/fonts.hpp"
#include "plenxlib/page_setup.hpp"
#include "plenxlib/page_frame.hpp"
#include "plenxlib/state.hpp"
#include "plenxlib/text.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"

namespace plenx {
namespace {

constexpr std::size_t line_length = 255;

// Writes `line` in font `numfon` and gives the current font back.
void write_in_font(std::int32_t numfon, float x, float y, std::int32_t ipos, float height,
                   std::string_view line) {
  std::int32_t saved = 0;
  gfonnum_(saved);
  dfonnum_(numfon);
  ppagcha_(x, y, ipos, height, height, 0.0f, line);
  dfonnum_(saved);
}

}  // namespace

void ppaghea_(std::string_view head) {
  sdr_wfilcom("begin ppaghea_");
  std::string stamp(26, ' ');
  gasdati_(stamp);
  const std::string line = rt::fit(std::string(rt::trim_right(head)) + "  " + stamp, line_length);
  float psx = 0.0f, psy = 0.0f;
  gpagsiz_(psx, psy);
  // 0 centred, 1 ending at the right edge, any other value starting at the
  // left edge.
  float x = 0.2f;
  std::int32_t ipos = -1;
  if (heapos.ipohea == 0) {
    x = psx / 2.0f;
    ipos = 0;
  } else if (heapos.ipohea == 1) {
    x = psx - 0.2f;
    ipos = 1;
  }
  write_in_font(heafon.ifonh, x, psy - heapos.dishea, ipos, heafon.hfonh, line);
  sdr_wfilcom("end   ppaghea_");
}

void ppagfoo_(std::string_view foot) {
  sdr_wfilcom("begin ppagfoo_");
  std::string line = std::string(rt::trim_right(foot)) + "  " +
                     std::string(rt::trim_right(npsfil.psfil));
  if (pagnum.npage != 1) line += " - Page" + rt::fmt::edit_i(pagnum.npage, 3);
  line = rt::fit(line, line_length);
  write_in_font(foofon.ifonf, 0.2f, foofon.hfonf / 2.0f + 0.07f, -1, foofon.hfonf, line);
  sdr_wfilcom("end   ppagfoo_");
}

}  // namespace plenx

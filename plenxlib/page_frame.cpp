// The framed page: band, banner, page frame, titles, rules, signature and
// production date.
#include <string>
#include <string_view>

#include "plenxlib/clock.hpp"
#include "plenxlib/fonts.hpp"
#include "plenxlib/line_attributes.hpp"
#include "plenxlib/page_setup.hpp"
#include "plenxlib/page_frame.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/text.hpp"
#include "runtime/fixed_text.hpp"

namespace plenx {

bandeau_record bandeau;

namespace {

// Fixed layout, cm.
constexpr float band_height = 0.7f;
constexpr float tc1 = 0.28f;    // banner text size
constexpr float tmar = 0.3f;    // margin of the titles, signature and date
constexpr float pvt = 9.5f;     // x of the rule between the titles
constexpr float left_title_room = 8.9f;  // pvt - 2 tmar
constexpr float right_title_x = 10.1f;   // 2 tmar + pvt
constexpr float tcsi = 0.25f;   // signature and date size
constexpr float signature_room = 11.2f;
constexpr float bottom_line = 0.2f;
constexpr float frame_width = 4.0f;  // 1/300 inch

// The size at which `text` at `height` in font `numfon` is at most `room` wide.
float fitted_size(std::string_view text, std::int32_t numfon, float height, float room) {
  float width = 0.0f;
  cchawid_(text, numfon, height, width);
  return width > room ? room * height / width : height;
}

std::int32_t current_font() {
  std::int32_t numfon = 0;
  gfonnum_(numfon);
  return numfon;
}

}  // namespace

void plotframe(std::string_view titl, float& tcl, std::string_view titr, float tcr,
               std::string_view signat) {
  float psx = 0.0f, psy = 0.0f, saved_width = 0.0f;
  gpagsiz_(psx, psy);
  glinwid_(saved_width);

  dlinwid_(frame_width);
  dfontyp_("h");
  dlinrgb_(1.0f, 1.0f, 0.7f);
  dfilzon_();
  ppagrec_(0.0f, psy - band_height, psx, band_height);
  pfilzon_();

  dlincol_("n");
  ppagfra_();
  ppagcha_(psx / 2.0f, psy - band_height / 2.0f, 0, tc1, tc1, 0.0f,
           rt::fit(bandeau.text, bandeau_length));
  ppaghli_(psy - band_height);

  tcl = fitted_size(titl, current_font(), tcl, left_title_room);
  ppagcha_(tmar, psy - 1.45f, -1, tcl, tcl, 0.0f, titl);
  ppagcha_(right_title_x, psy - 1.4f, -1, tcr, tcr, 0.0f, titr);
  ppaghli_(psy - 1.8f);
  ppaglin_(pvt, psy - 1.8f, pvt, psy - band_height);

  dlinwid_(saved_width);
  std::string saved_font(25, ' ');
  gfontyp_(saved_font);
  dfontyp_("tital");

  std::string stamp(25, ' ');
  gstdati_(stamp);
  const std::string production = rt::fit("Production date:  " + stamp, 64);

  const float tsi = fitted_size(signat, current_font(), tcsi, signature_room);
  ppagcha_(tmar, bottom_line, -1, tsi, tsi, 0.0f, rt::trim_right(signat));
  ppagcha_(psx - tmar, bottom_line, 1, tcsi, tcsi, 0.0f, production);
  dfontyp_(saved_font);
}

}  // namespace plenx

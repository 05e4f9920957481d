/*
 * Maps font type codes to numbers 1 to 13, keeps the current number in fonnum, turns text heights
 * in cm into font sizes, measures printed widths and writes the PostScript line that selects a
 * font. A height goes through cfonbod_ to a size in points, and cchawid_ scales the 10-point width
 * table by that size. The table is built on first use and then shared. A number outside 1 to 13 is
 * stored as given and read as font 1 where it is used.
 */
#include "plenxlib/fonts.hpp"

#include <algorithm>
#include <cmath>

#include "plenxlib/driver.hpp"
#include "plenxlib/font_widths.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/ps_output.hpp"
#include "plenxlib/state.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"

namespace plenx {
namespace {

struct Font {
  std::string_view code;
  std::string_view name;
  float k;  // capital height of a 10-point font, cm
};

// A font's number is its position here plus one. build_widths relies on this order: Courier in 1
// to 4, Helvetica in 9, Symbol in 13.
constexpr std::array<Font, n_fonts> font_table = {{
    {"couri", "Anselm_Courier", 0.1964f},
    {"cbold", "Anselm_Courier-Bold", 0.1964f},
    {"cobli", "Anselm_Courier-Oblique", 0.1964f},
    {"cbobl", "Anselm_Courier-BoldOblique", 0.1964f},
    {"times", "Anselm_Times-Roman", 0.2386f},
    {"tbold", "Anselm_Times-Bold", 0.2386f},
    {"tital", "Anselm_Times-Italic", 0.2386f},
    {"tbita", "Anselm_Times-BoldItalic", 0.2386f},
    {"helve", "Anselm_Helvetica", 0.258f},
    {"hbold", "Anselm_Helvetica-Bold", 0.258f},
    {"hobli", "Anselm_Helvetica-Oblique", 0.258f},
    {"hbobl", "Anselm_Helvetica-BoldOblique", 0.258f},
    {"symbo", "Symbol", 0.238f},
}};

const Font& font(std::int32_t numfon) {
  const std::int32_t n = numfon >= 1 && numfon <= n_fonts ? numfon : 1;
  return font_table[static_cast<std::size_t>(n - 1)];
}

// Code c goes to row c - 1. Thousandths of an em divided by 100 are points at a 10-point size: 500
// gives 5 points, or 0.176 cm.
font_width_table build_widths() {
  font_width_table t{};
  constexpr float cm_per_point = 2.54f / 72.0f;
  const auto& afm = detail::afm_widths();
  for (int code = 1; code <= 255; ++code) {
    auto& row = t[static_cast<std::size_t>(code - 1)];
    for (int f = 1; f <= 12; ++f) {
      const bool courier = f <= 4;
      float points = 0.0f;
      // Courier gets 6 points at every code, control codes included; in the other fonts codes 1 to
      // 31 keep width 0.
      if (courier) {
        points = 6.0f;
      } else if (code == 127) {
        points = 5.0f;
      } else if (code >= 32) {
        points = static_cast<float>(afm[static_cast<std::size_t>(f - 1)][static_cast<std::size_t>(code)]) / 100.0f;
      }
      row[static_cast<std::size_t>(f - 1)] = points * cm_per_point;
    }
    row[12] = row[8];  // Symbol measured as Helvetica
  }
  return t;
}

const font_width_table& widths() {
  static const font_width_table t = build_widths();
  return t;
}

}  // namespace

std::string_view font_name(std::int32_t numfon) { return font(numfon).name; }

void dfontyp_(std::string_view fontyp) {
  std::int32_t n = 0;
  cfonnum_(fontyp, n);
  dfonnum_(n);
}

void dfonnum_(std::int32_t numfon) {
  fonnum.nufon = numfon;
  sdr_wfilcom("dfonnum_: " + detail::integer(numfon, 3));
}

// The codes come from the driver's list, in number order.
void cfonnum_(std::string_view fontyp, std::int32_t& numfon) {
  std::array<std::string, n_fonts> codes;
  std::int32_t nbfon = 0;
  sdr_gfontyp(codes, nbfon);
  // At most five characters are compared and the first match wins, so a code may be shortened: "t"
  // finds times, and "cbo" finds cbold (2) before cbobl (4).
  const std::size_t lf = std::min<std::size_t>(fontyp.size(), 5);
  for (std::int32_t j = 1; j <= nbfon; ++j) {
    const std::string_view code = codes[static_cast<std::size_t>(j - 1)];
    if (rt::same_text(fontyp.substr(0, lf), code.substr(0, lf))) {
      numfon = j;
      return;
    }
  }
  std::string list;
  for (const std::string& code : codes) {
    list += code;
    list += ", ";
  }
  upwarni_("cfonnum_: Unknowed fontyp type, set to Courier");
  upwarni_("cfonnum_: possible fontyps: " + std::string(rt::trim_right(list)));
  numfon = 1;
}

void cfontyp_(std::int32_t numfon, std::string& fontyp) { rt::fit_into(fontyp, font(numfon).code, fontyp.size()); }

// The caller sizes fontyp beforehand, since its length on entry fixes the length of the result.
void gfontyp_(std::string& fontyp) { cfontyp_(fonnum.nufon, fontyp); }

void gfonnum_(std::int32_t& numfon) { numfon = fonnum.nufon; }

void sdr_gfontyp(std::array<std::string, n_fonts>& fontyp, std::int32_t& nbfon) {
  for (std::size_t j = 0; j < font_table.size(); ++j) fontyp[j] = std::string(font_table[j].code);
  nbfon = n_fonts;
}

void sdr_gfonwid(font_width_table& fonwid, std::int32_t& nbfon) {
  fonwid = widths();
  nbfon = n_fonts;
}

void cchalen_(std::string_view chast, std::int32_t& nbcha) {
  if (chast.size() > static_cast<std::size_t>(max_text)) {
    rt::print("***probleme avec cchalen, nbc=", static_cast<std::int32_t>(std::min<std::size_t>(chast.size(), 2147483647)));
    uperror_("cchalen_:nbc GT 255 !!!");
  }
  // Trailing blanks are not counted, so they add nothing to a width in cchawid_; leading blanks
  // do.
  nbcha = static_cast<std::int32_t>(rt::len_trim(chast));
}

void cfonbod_(std::int32_t numfon, float height, float& fonbod) {
  // k belongs to a 10-point font, so a height of 0.516 cm in Helvetica (k 0.258) gives 20 points.
  // The limit of 1000 keeps the sign.
  fonbod = 10.0f * height / font(numfon).k;
  if (std::fabs(fonbod) > 1000.0f) fonbod = std::copysign(1000.0f, fonbod);
}

void cchawid_(std::string_view chast, std::int32_t numfon, float height, float& width) {
  std::int32_t n = 0;
  cchalen_(chast, n);
  float fonbod = 0.0f;
  cfonbod_(numfon, height, fonbod);
  const std::int32_t f = numfon >= 1 && numfon <= n_fonts ? numfon : 1;
  const auto& table = widths();
  float sum = 0.0f;
  for (std::int32_t i = 0; i < n; ++i) {
    int code = static_cast<unsigned char>(chast[static_cast<std::size_t>(i)]);
    // The table starts at code 1, so code 0 would index before its first row; it is measured as a
    // blank.
    if (code == 0) code = 32;
    sum += table[static_cast<std::size_t>(code - 1)][static_cast<std::size_t>(f - 1)] * fonbod / 10.0f;
  }
  width = sum;
}

// Width grows in proportion to height until cfonbod_ limits the size, so one scaling is enough:
// 0.5 cm high and 12 cm wide with 9 cm of room gives 0.375 cm.
float fitting_height(std::string_view chast, std::int32_t numfon, float height, float room) {
  float wid = 0.0f;
  cchawid_(chast, numfon, height, wid);
  return wid > room ? height * room / wid : height;
}

void sdr_dfonnab(std::int32_t numfon, float bodfon) {
  detail::require_open("sdr_dfonnab");
  detail::ps_stroke_pending();
  const std::int32_t n = numfon >= 1 && numfon <= n_fonts ? numfon : 1;
  float size = bodfon;
  // Sizes under 0.001, negative ones included, become 10, while those from 0.001 up to 1 become 1.
  if (!(size >= 0.001f)) size = 10.0f;  // a NaN too
  if (size < 1.0f) size = 1.0f;
  if (size > 1000.0f) size = 1000.0f;
  // The font line is written only when the font or the size differs from the last one recorded in
  // sdrmem.
  if (n != sdrmem.last_font || std::fabs(size - sdrmem.last_size) > 1.0e-6f) {
    std::string line = "/";
    line += font(n).name;
    line += " findfont ";
    line += detail::fixed(size, 7, 2);
    line += " scalefont setfont";
    detail::ps_line(line);
  }
  sdrmem.last_font = n;
  sdrmem.last_size = size;
  sdrcom.lc = 0;
}

}  // namespace plenx

// The thirteen fonts: type codes, the current font, text lengths, font sizes
// from text heights, printed widths, and the driver's font line.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace plenx {

constexpr int n_fonts = 13;
constexpr int max_text = 255;  // longest text field the library measures

// Width table: entry [code - 1][font - 1], cm, for a 10-point font.
using font_width_table = std::array<std::array<float, n_fonts>, 255>;

void dfontyp_(std::string_view fontyp);
void dfonnum_(std::int32_t numfon);
void cfonnum_(std::string_view fontyp, std::int32_t& numfon);
// The type code of font `numfon`, cut or blank-padded to the size of `fontyp`.
void cfontyp_(std::int32_t numfon, std::string& fontyp);
void gfontyp_(std::string& fontyp);
void gfonnum_(std::int32_t& numfon);
void sdr_gfontyp(std::array<std::string, n_fonts>& fontyp, std::int32_t& nbfon);
void sdr_gfonwid(font_width_table& fonwid, std::int32_t& nbfon);

void cchalen_(std::string_view chast, std::int32_t& nbcha);
void cfonbod_(std::int32_t numfon, float height, float& fonbod);
void cchawid_(std::string_view chast, std::int32_t numfon, float height, float& width);
// The height at which `chast` in font `numfon` takes at most `room` cm: `height`
// when the text written that high fits, else `height` reduced so that the
// text is exactly `room` wide (figure titles, title lines of the pages).
float fitting_height(std::string_view chast, std::int32_t numfon, float height, float room);

void sdr_dfonnab(std::int32_t numfon, float bodfon);

// The PostScript name of font `numfon` (font 1 outside 1..13).
std::string_view font_name(std::int32_t numfon);

}  // namespace plenx

// The dressing of a page: the framed page with its banner band, titles,
// signature and production date (plotframe), and the older header and
// footer lines (ppaghea_, ppagfoo_).
#pragma once
#include <string>
#include <string_view>

namespace plenx {

// Longest banner text.
constexpr std::size_t bandeau_length = 64;
// The banner printed in the band of every framed page, a setting of the
// library: at most 64 characters (a longer text is cut there).
constexpr std::string_view default_bandeau = "Waveform tools - spacecraft waveform data";
struct bandeau_record {
  std::string text{default_bandeau};
};
extern bandeau_record bandeau;

// Draws the band with the banner, the page frame, the left title `titl` at
// height `tcl` (reduced in the caller's variable so that the title is at
// most 8.9 cm wide), the right title `titr` at height `tcr`, the rules
// between them, the signature (at most 11.2 cm wide) and the production
// date. The caller's line width comes back; the font is then Helvetica and
// the colour black.
void plotframe(std::string_view titl, float& tcl, std::string_view titr, float tcr,
               std::string_view signat);

// A header line near the top of the page: `head`, two blanks and the date
// stamp, placed and justified by the header settings (dheapos_, dheafon_).
void ppaghea_(std::string_view head);

// A footer line at the bottom left: `foot`, two blanks, the PostScript file
// name and, from page 2 on, the page number.
void ppagfoo_(std::string_view foot);

}  // namespace plenx

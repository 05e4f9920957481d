// Texts on the page: placement with justification and angle, the driver's
// text line, and the vertical writer.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plenx {

// ipos: -1 the text starts at the point, 0 centred on it, +1 ends at it.
void ppagcha_(float orix, float oriy, std::int32_t ipos, float sizx, float height, float angle,
              std::string_view chast);
void sdr_ppagcha(std::string_view chast, float pox, float poy, float angle);
void ppagchav(float x, float y, std::int32_t ipos, float tax, float tay, std::string_view texte);

// The text as the body of a PostScript string: a backslash before "(", ")"
// and "\", control characters (codes below 32, and 127) as three-digit octal
// escapes; at most 255 characters, cut only between whole escapes, then
// without trailing blanks.
std::string ps_string_body(std::string_view text);

}  // namespace plenx

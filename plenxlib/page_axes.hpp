// Graduated axes anywhere on the page (page centimetres): linear axes with
// values in a given or automatic format, logarithmic axes with long ticks on
// the powers of ten labelled "10" and a raised exponent.
#pragma once
#include <cstdint>
#include <string_view>

namespace plenx {

// Horizontal linear axis from (ox, oy), length rx, values x1 at ox to x2 at
// ox + rx, a long tick through xref; fg "*" or "(*)" chooses the format.
void ppagaxex(float ox, float oy, float rx, float x1, float x2, float xref, float bgx, float sgx,
              float tgm, float tpm, float tg, float dga, std::string_view fg);
// Vertical linear axis going up from (ox, oy).
void ppagaxey(float ox, float oy, float ry, float y1, float y2, float yref, float bgy, float sgy,
              float tgm, float tpm, float tg, float dga, std::string_view fg);
// Logarithmic axes; both limits must be powers of ten.
void ppagaxlx(float ox, float oy, float rx, float x1, float x2, float tgm, float tpm, float tg,
              float dga);
void ppagaxly(float ox, float oy, float ry, float y1, float y2, float tgm, float tpm, float tg,
              float dga);
// The label "10" with the exponent n raised, sizx by sizy for the whole label.
void ppag10pn(float orix, float oriy, int32_t ipos, float sizx, float sizy, float angle, int32_t n);

}  // namespace plenx

// Line width, colour (by letter, red-green-blue, hue-saturation-brightness or
// colour-map level), dashes and grey, and the colour arithmetic.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plenx {

void dlinwid_(float width);  // 1/300 inch
void glinwid_(float& width);
void dlincol_(std::string_view col);
// The letter of the last named colour, blank-padded to the size of `col`.
void glincol_(std::string& col);
void dlinrgb_(float r, float g, float b);
void glinrgb_(float& r, float& g, float& b);
void dlinhsb_(float h, float s, float b);
void glinhsb_(float& h, float& s, float& b);
void dlincoln(std::int32_t level);
void cclehsb_(std::int32_t level, float& hue, float& sat, float& bri);
void dlindas_(float size1, float blank1, float size2, float blank2);  // cm
void dlincon_();

void sdr_dlinwid(float width);
void sdr_dlincol(std::string_view mode, float c1, float c2, float c3);
void sdr_dlindas(float size1, float blank1, float size2, float blank2);
void sdr_dlincon();
void sdr_dlingle(float gle);

void crgbhsb_(float r, float g, float b, float& hue, float& sat, float& bri);
void chsbrgb_(float hue, float sat, float bri, float& r, float& g, float& b);
void uhuergb_(float rm1, float rm2, float hue, float& rgb);
void crgbico_(std::int32_t& ir, std::int32_t& ig, std::int32_t& ib, std::int32_t& ico);
void cicorgb_(std::int32_t ico, std::int32_t& ir, std::int32_t& ig, std::int32_t& ib);
// Two lower-case hexadecimal digits of `inu`, into the first two characters
// of `hnu`.
void cdechex_(std::int32_t inu, std::string& hnu);
void ubounds_(float& x, float x1, float x2);
void uboundi_(std::int32_t& ix, std::int32_t ix1, std::int32_t ix2);

}  // namespace plenx

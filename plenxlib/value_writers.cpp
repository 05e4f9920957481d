// Number and text-with-number writers.
#include "plenxlib/value_writers.hpp"

#include <cmath>
#include <string>

#include "plenxlib/figure.hpp"
#include "plenxlib/number_format.hpp"
#include "plenxlib/text.hpp"
#include "runtime/fixed_text.hpp"

namespace plenx {
namespace {

constexpr float tiny = 1.0e-35f;
constexpr std::size_t value_field = 64;
constexpr std::size_t text_field = 255;

// Checks and decodes the caller's format; false when its width is 0.
bool usable_format(std::string_view format, std::string_view caller, char& letter) {
  uverfor_(format, caller);
  std::string ifg(1, ' ');
  int32_t width = 0;
  int32_t decimals = 0;
  udecfor_(format, ifg, width, decimals);
  letter = ifg[0];
  return width != 0;
}

// Rounded half away from zero, in 64 bits.
int64_t rounded(float value) {
  const float t = value > 0.0f ? std::trunc(value + 0.5f) : -std::trunc(std::fabs(value) + 0.5f);
  return static_cast<int64_t>(t);
}

// A value an integer format can show: finite and within the 64-bit range.
bool fits_64_bits(float value) { return std::fabs(value) < 9.2e18f; }

// The number in `format`; an integer format writes the rounded value, and a
// value no 64-bit integer holds fills its field with asterisks.
std::string number_text(std::string_view format, char letter, float value) {
  if ((letter == 'i' || letter == 'I') && fits_64_bits(value)) {
    return format_integer(format, rounded(value));
  }
  return format_real(format, value);  // under an integer format: asterisks
}

}  // namespace

void pfigcha_(float orix, float oriy, int32_t ipos, float sizx, float sizy, float angle,
              std::string_view chast) {
  float x = 0.0f;
  float y = 0.0f;
  cfigpag_(orix, oriy, x, y);
  ppagcha_(x, y, ipos, sizx, sizy, angle, chast);
}

void ppagval_(float orix, float oriy, int32_t ipos, float sizx, float sizy, float angle, float value,
              std::string_view format) {
  if (sizx < tiny || sizy < tiny) return;
  char letter = ' ';
  if (!usable_format(format, "ppagval_", letter)) return;
  std::string text;
  // Beyond the 32-bit range (and for a not-a-number) the exponent form.
  if (!(std::fabs(value) <= 2147483648.0f)) {
    text = format_real("(e10.3)", value);
  } else {
    text = number_text(format, letter, value);
  }
  ppagcha_(orix, oriy, ipos, sizx, sizy, angle, rt::fit(text, value_field));
}

void ppagtav_(float orix, float oriy, int32_t ipos, float sizx, float sizy, float angle,
              std::string_view tex, float val, std::string_view format) {
  if (sizx < tiny || sizy < tiny) return;
  char letter = ' ';
  if (!usable_format(format, "ppagtav_", letter)) return;
  const std::string number = rt::fit(number_text(format, letter, val), text_field);
  const std::string text = rt::fit(std::string(rt::trim_right(tex)) + number, text_field);
  ppagcha_(orix, oriy, ipos, sizx, sizy, angle, text);
}

void pfigval_(float orix, float oriy, int32_t ipos, float sizx, float sizy, float angle, float value,
              std::string_view format) {
  float x = 0.0f;
  float y = 0.0f;
  cfigpag_(orix, oriy, x, y);
  ppagval_(x, y, ipos, sizx, sizy, angle, value, format);
}

void pfigtav_(float orix, float oriy, int32_t ipos, float sizx, float sizy, float angle,
              std::string_view tex, float val, std::string_view format) {
  float x = 0.0f;
  float y = 0.0f;
  cfigpag_(orix, oriy, x, y);
  float ex = 0.0f;
  float ey = 0.0f;
  gfigsca_(ex, ey);
  ppagtav_(x, y, ipos, sizx / ex, sizy / ey, angle, tex, val, format);
}

}  // namespace plenx

// Number formats and their numeric helpers.
#include "plenxlib/number_format.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "plenxlib/fonts.hpp"
#include "plenxlib/messages.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"

namespace plenx {
namespace {

constexpr std::size_t format_min_length = 8;

// The format text made of "(", the letter, the width, ".", the decimals, ")".
std::string descriptor(char letter, int32_t width, int32_t decimals) {
  return "(" + std::string(1, letter) + std::to_string(width) + "." + std::to_string(decimals) + ")";
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number written in `digits`, false when a character is not a digit.
bool read_digits(std::string_view digits, int32_t& value) {
  int32_t v = 0;
  for (char c : digits) {
    if (!is_digit(c)) return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

}  // namespace

int32_t int_part(float x) {
  if (std::isnan(x)) return 0;
  const float t = std::trunc(x);
  // 2^31 is exact in single precision; anything at or beyond it is clamped.
  if (t >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (t < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

void ctenpon_(int32_t n, float& power) {
  if (n == 0) {
    power = 1.0f;
    return;
  }
  if (n > 36) {
    power = 1.0e36f;
    return;
  }
  if (n < -36) {
    power = 1.0e-36f;
    return;
  }
  double p = 1.0;
  for (int32_t i = 0; i < std::abs(n); ++i) p *= 10.0;
  // Dividing 1.00000001 rather than 1 keeps negative powers from rounding
  // below the exact value.
  power = n > 0 ? static_cast<float>(p) : static_cast<float>(1.00000001 / p);
}

void cmanexp_(float x, float& rma, int32_t& ie) {
  const float xx = std::fabs(x);
  if (xx < 1.0e-36f || std::isnan(x)) {
    rma = 0.0f;
    ie = 0;
    return;
  }
  // log10 of a finite real lies within +-46; the clamp only tames infinity.
  const float lg = std::min(std::log10(xx), 1000.0f);
  ie = int_part(lg) + (xx > 1.0f ? 1 : 0);
  float p = 0.0f;
  ctenpon_(ie, p);
  float m = xx / p;
  if (m < 0.1f) {
    m = m * 10.0f;
    ie -= 1;
  }
  if (m >= 1.0f) {
    m = m / 10.0f;
    ie += 1;
  }
  rma = std::copysign(m, x);
}

void csigdig_(float x, int32_t& nosd) {
  float rma = 0.0f;
  int32_t ie = 0;
  cmanexp_(x, rma, ie);
  // Width 9: sign column, "0", ".", six decimals; a mantissa that rounds up
  // to 1.000000 has no decimal other than 0 and counts one digit.
  const std::string text = rt::fmt::edit_f(static_cast<double>(rma), 9, 6);
  nosd = 1;
  for (int32_t pos = 6; pos >= 1; --pos) {
    if (text[static_cast<std::size_t>(2 + pos)] != '0') {
      nosd = pos;
      return;
    }
  }
}

void cbesfor_(float x, std::string& format) {
  if (format.size() < format_min_length) uperror_("cbesfor_: format < 8 caracteres");
  const float xx = std::fabs(x);
  if (xx < 1.0e-36f) {
    format = rt::fit("(f2.0)", format.size());
    return;
  }
  float rma = 0.0f;
  int32_t ie = 0;
  cmanexp_(xx, rma, ie);
  int32_t nosd = 0;
  csigdig_(rma, nosd);
  const bool below_one = xx < 1.0f;
  int32_t width = below_one ? nosd + 2 + std::abs(ie) : std::max(nosd + 1, ie + 1);
  const int32_t limit = below_one ? 9 : 8;
  char letter = 'f';
  int32_t decimals = 0;
  if (width > limit) {
    letter = 'e';
    decimals = nosd;
    width = nosd + 6;
  } else {
    decimals = below_one ? std::abs(ie) + nosd : width - ie - 1;
  }
  if (x < 0.0f) width += 1;
  format = rt::fit(descriptor(letter, width, decimals), format.size());
}

void cbesfori(int32_t ix, std::string& format) {
  if (format.size() < format_min_length) uperror_("cbesfori: format < 8 caracteres");
  int32_t width = 1;
  if (ix != 0) {
    // The digit count comes from the single-precision logarithm, so
    // 999999999 (1.0e9 as a real) counts ten.
    const float magnitude = std::fabs(static_cast<float>(ix));
    width = 1 + int_part(std::log10(magnitude)) + (ix < 0 ? 1 : 0);
  }
  format = rt::fit("(i" + std::to_string(width) + ")", format.size());
}

void uencfor_(std::string& format, std::string_view ifg, int32_t n, int32_t nd) {
  if (format.size() < format_min_length) uperror_("uencfor_: format inferieur a 8 caracteres");
  const char letter = ifg.empty() ? ' ' : ifg[0];
  std::string text;
  if (letter == 'i') {
    text = "(i" + std::to_string(n) + ")";
  } else {
    text = "(" + std::string(1, letter) + std::to_string(n) + "." + std::to_string(nd) + ")";
  }
  format = rt::fit(text, format.size());
}

void udecfor_(std::string_view format, std::string& ifg, int32_t& n, int32_t& nd) {
  const std::string f = rt::fit(format, 8);
  if (!ifg.empty()) ifg[0] = f[1];
  const auto closes = [&](std::size_t pos) { return f[pos - 1] == ')' || f[pos - 1] == '.'; };
  const auto field = [&](std::size_t from, std::size_t to) {
    return std::string_view(f).substr(from - 1, to - from + 1);
  };
  int32_t width = 0;
  int32_t decimals = 0;
  bool read = false;
  if (f[1] == 'i' || f[1] == 'I') {
    if (closes(4)) {
      read = read_digits(field(3, 3), width);
    } else if (closes(5)) {
      read = read_digits(field(3, 4), width);
    }
  } else if (f[3] == '.') {
    read = read_digits(field(3, 3), width) && read_digits(field(5, 5), decimals);
  } else if (f[6] == ')') {
    read = read_digits(field(3, 4), width) && read_digits(field(6, 6), decimals);
  } else if (f[7] == ')') {
    read = read_digits(field(3, 4), width) && read_digits(field(6, 7), decimals);
  }
  // A text that the checks let pass but that holds no readable width and
  // decimals would leave them undefined: refused.
  if (!read) uperror_("udecfor_: format illisible " + std::string(rt::trim_right(format)));
  n = width;
  nd = decimals;
}

void uverfor_(std::string_view format, std::string_view com) {
  int32_t l = 0;
  cchalen_(format, l);
  const auto at = [&](int32_t pos) { return format[static_cast<std::size_t>(pos - 1)]; };
  std::string_view cause;
  if (l <= 3) {
    cause = ": format inferieur a 4 caracteres";
  } else if (at(1) != '(') {
    cause = ": le format ne commence pas par (";
  } else if (at(l) != ')') {
    cause = ": le format ne se termine pas par )";
  } else if (std::string_view("iIfFeE").find(at(2)) == std::string_view::npos) {
    cause = ": format type i,f,e ou I,F,E seulement";
  } else {
    return;
  }
  uperror_(rt::fit("uverfor_" + std::string(rt::trim_right(com)) + std::string(cause), 80));
}

void cgrafor_(float x1, float x2, float bgx, std::string& fx) {
  if (fx.size() < format_min_length) uperror_("cgrafor_: format <  8 caracteres");
  if (x1 > x2) uperror_("cgrafor_: x1 > x2");
  if (x2 - x1 < 1.0e-35f) uperror_("cgrafor_: x1 = x2");
  if (std::fabs(bgx) < 1.0e-35f) uperror_("cgrafor_: bgx nul");
  // First, second and last long-tick values; the count stays a real so that
  // no conversion to an integer can overflow.
  const float n = std::trunc((x2 - x1) / bgx);
  const float samples[3] = {x1, x1 + bgx, x1 + n * bgx};
  float aama = 0.0f;
  for (float a : samples) aama = std::max(aama, std::fabs(a));
  char letter = 'i';
  int32_t width = 0;
  int32_t decimals = 0;
  for (float a : samples) {
    if (std::fabs(a) < 1.0e-5f * aama) continue;  // a zero sample widens nothing
    std::string f(8, ' ');
    cbesfor_(a, f);
    std::string ifg(1, ' ');
    int32_t w = 0;
    int32_t d = 0;
    udecfor_(f, ifg, w, d);
    width = std::max(width, w);
    decimals = std::max(decimals, d);
    if (ifg[0] == 'e') letter = 'e';
    if (ifg[0] == 'f' && letter != 'e') letter = 'f';
  }
  if (std::fabs(x1) > 2147483647.0f || std::fabs(x2) > 2147483647.0f) {
    fx = rt::fit("(e10.3)", fx.size());
    return;
  }
  uencfor_(fx, std::string(1, letter), width, decimals);
}

void capowex_(float a, float x, float& apowx) {
  if (a < 0.0f) uperror_("capowex_ : a must be > 0");
  // 0 to a power of 0 or below has no finite value.
  if (a == 0.0f && !(x > 0.0f)) uperror_("capowex_ : a=0 needs x > 0");
  const float e = x * std::log(a);
  if (e > 85.195648f) uperror_("capowex_ : a**x must be < 1.e37");
  apowx = std::exp(e);
}

void ctwopon_(int32_t n, int32_t& ipower) {
  if (n < 0) uperror_("ctwopon_ : n must be > 0");
  // 2^31 has no 32-bit value.
  if (n > 30) uperror_("ctwopon_ : n must be < 31");
  int32_t p = 1;
  for (int32_t i = 0; i < n; ++i) p *= 2;
  ipower = p;
}

std::string format_integer(std::string_view format, int64_t value) {
  return rt::fmt::format_line(rt::trim_right(format), value);
}

std::string format_real(std::string_view format, float value) {
  return rt::fmt::format_line(rt::trim_right(format), value);
}

}  // namespace plenx

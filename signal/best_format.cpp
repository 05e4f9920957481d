// Shortest edit descriptors of a number, and number to text conversions.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "signal/utility.hpp"

namespace util {

namespace {

// The length check shared by cbestfor and cbestfori.
void require_format_length(const std::string& format, const char* routine_caps,
                           const char* routine) {
  if (format.size() >= 8) return;
  rt::print("***/ VARIABLE FORMAT LENGTH IS:", static_cast<int32_t>(format.size()));
  rt::print("***/ BUT SHOULD BE 8 OR MORE");
  rt::print("             premature ending");
  rt::print(std::string(routine_caps) + " : *** ABORTED ! FORMAT < 8 CHARACTERS ***");
  rt::stop_error("lib_utility.o / " + rt::fit(routine, 19) +
                 ": *** ERROR !! Program aborted !");
}

// 10 to the integer power ie in single precision, by repeated squaring
// (the reciprocal taken last for a negative power).
float power_of_ten(int32_t ie) {
  std::uint32_t n = ie < 0 ? 0u - static_cast<std::uint32_t>(ie) : static_cast<std::uint32_t>(ie);
  float x = 10.0f;
  float y = (n % 2) ? x : 1.0f;
  while (n >>= 1) {
    x = x * x;
    if (n % 2) y = y * x;
  }
  return ie < 0 ? 1.0f / y : y;
}

// Significant digits (1 to 6) shown by rma in fixed notation with six decimals.
int32_t significant_digits(float rma) {
  const std::string text = rt::fmt::edit_f(rma, 9, 6);
  const std::string digits = text.substr(text.size() - 6);
  int32_t nosd = 6;
  while (nosd > 1 && digits[static_cast<std::size_t>(nosd - 1)] == '0') --nosd;
  return nosd;
}

std::string descriptor(char letter, int32_t w, int32_t d) {
  std::string text = "(";
  text += letter;
  text += std::to_string(w);
  text += '.';
  text += std::to_string(d);
  text += ')';
  return text;
}

}  // namespace

void cbestfor(float x, std::string& format) {
  require_format_length(format, "CBESTFOR", "cbestfor");
  const float xx = std::fabs(x);
  if (xx < 1.0e-36f) {
    format = rt::fit("(f2.0)", format.size());
    return;
  }
  if (!std::isfinite(xx)) {
    // No digits to count: the widest exponent form.
    format = rt::fit(descriptor('e', x < 0.0f ? 13 : 12, 6), format.size());
    return;
  }
  int32_t ie = static_cast<int32_t>(std::log10(xx)) + 1;
  // Above 1e38 the power of ten overflows single precision: divide in two steps.
  float rma = ie > 38 ? xx / 10.0f / power_of_ten(ie - 1) : xx / power_of_ten(ie);
  if (rma < 0.1f) {
    rma = 10.0f * rma;
    ie = ie - 1;
  }
  if (rma >= 1.0f) {
    rma = rma / 10.0f;
    ie = ie + 1;
  }
  const int32_t nosd = significant_digits(rma);
  const bool below_one = xx < 1.0f;
  int32_t w = below_one ? nosd + 2 + std::abs(ie) : std::max(nosd + 1, ie + 1);
  const int32_t limit = below_one ? 9 : 8;
  char letter = 'f';
  int32_t d = 0;
  if (w > limit) {
    letter = 'e';
    d = nosd;
    w = d + 6;
  } else {
    d = below_one ? std::abs(ie) + nosd : w - ie - 1;
  }
  if (x < 0.0f) w = w + 1;
  format = rt::fit(descriptor(letter, w, d), format.size());
}

void cbestfori(int32_t ix, std::string& format) {
  require_format_length(format, "CBESTFORI", "cbestfori");
  if (ix == 0) {
    format = rt::fit("(i1)", format.size());
    return;
  }
  const float magnitude = static_cast<float>(std::llabs(static_cast<long long>(ix)));
  int32_t w = static_cast<int32_t>(std::log10(magnitude)) + 1;
  if (ix < 0) w = w + 1;
  format = rt::fit("(i" + std::to_string(w) + ")", format.size());
}

void int_to_char(int32_t ival, std::string& cval, int32_t& nc) {
  // The decimal digits with their sign are exactly the width the ranges give.
  const std::string text = std::to_string(ival);
  if (text.size() > cval.size()) {
    rt::io_failure("int_to_char: " + text + " does not fit a text of " +
                   std::to_string(cval.size()) + " characters");
  }
  cval = rt::fit(text, cval.size());
  nc = static_cast<int32_t>(rt::len_trim(cval));
}

void real_to_string(float rx, std::string& sx, int32_t& nc) {
  std::string fmt8(8, ' ');
  cbestfor(rx, fmt8);
  const std::string text = rt::fmt::format_line(rt::trim_right(fmt8), rx);
  if (text.size() > sx.size()) {
    rt::io_failure("real_to_string: " + text + " does not fit a text of " +
                   std::to_string(sx.size()) + " characters");
  }
  sx = rt::fit(text, sx.size());
  nc = static_cast<int32_t>(rt::len_trim(sx));
}

}  // namespace util

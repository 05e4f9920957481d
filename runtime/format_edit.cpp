// The numeric edit forms Iw.m, Fw.d, Ew.dEe and ESw.dEe, as the GNU Fortran
// runtime writes them. Decimal conversion is std::to_chars: the exact binary
// value correctly rounded (ties to even), with no locale and no allocation.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/format.hpp"
#include "runtime/format_program.hpp"

namespace rt::fmt {
namespace {

// Room for one converted number: on the stack for any width a line can hold,
// on the heap only for absurdly wide fields.
class Scratch {
 public:
  char* get(std::size_t n) {
    if (n <= local_.size()) return local_.data();
    heap_.resize(n);
    return heap_.data();
  }

 private:
  std::array<char, 512> local_;
  std::string heap_;
};

void append_right(std::string& out, std::string_view text, int w) {
  out.append(static_cast<std::size_t>(w) - text.size(), ' ');
  out.append(text);
}

// Infinity and NaN: "Infinity" when the field holds it, else "Inf"; "NaN".
void append_special(std::string& out, double x, int w) {
  if (std::isnan(x)) {
    if (w < 3) return append_stars(out, w);
    return append_right(out, "NaN", w);
  }
  const bool negative = std::signbit(x);
  if (w < 3 || (negative && w < 4)) return append_stars(out, w);
  std::string_view text = negative ? (w >= 9 ? "-Infinity" : "-Inf") : (w >= 8 ? "Infinity" : "Inf");
  append_right(out, text, w);
}

int decimal_digits(unsigned value) {
  int n = 1;
  while (value >= 10) {
    value /= 10;
    ++n;
  }
  return n;
}

// The exponent part of E and ES: "E+dd", or "+ddd" beyond 99 when no
// exponent width is given; "E" and `e` digits when it is. Returns its length,
// or 0 when the exponent does not fit.
int exponent_length(int exponent, int e) {
  const int digits = decimal_digits(static_cast<unsigned>(std::abs(exponent)));
  if (e > 0) return digits <= e ? e + 2 : 0;
  return digits <= 3 ? 4 : 0;
}

// Writes the exponent part, whose length exponent_length gave, at `p`.
void put_exponent(char* p, int length, int exponent, int e) {
  unsigned magnitude = static_cast<unsigned>(std::abs(exponent));
  char* end = p + length;
  if (e > 0 || magnitude <= 99) *p++ = 'E';
  *p++ = exponent < 0 ? '-' : '+';
  while (end > p) {
    *--end = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
}

// Mantissa digits and decimal exponent of `x` rounded to `precision` digits
// after the first one, from std::to_chars' "d.ddde±x" form.
struct Scientific {
  bool negative = false;
  char lead = '0';
  std::string_view fraction;
  int exponent = 0;
};

bool to_scientific(double x, int precision, char* buf, std::size_t cap, Scientific& s) {
  auto r = std::to_chars(buf, buf + cap, x, std::chars_format::scientific, precision);
  if (r.ec != std::errc()) return false;
  const char* p = buf;
  s.negative = *p == '-';
  if (s.negative) ++p;
  s.lead = *p++;
  if (*p == '.') ++p;
  const char* fraction_start = p;
  while (p < r.ptr && *p != 'e') ++p;
  s.fraction = std::string_view(fraction_start, static_cast<std::size_t>(p - fraction_start));
  if (p == r.ptr) return false;
  ++p;  // 'e'
  const bool negative_exponent = *p == '-';
  ++p;  // sign
  int value = 0;
  std::from_chars(p, r.ptr, value);
  s.exponent = negative_exponent ? -value : value;
  return true;
}

// Ew.dEe (`scientific` false: "0." and d digits) or ESw.dEe (one digit,
// the point and d digits).
void append_exponent_form(std::string& out, double x, int w, int d, int e, bool scientific) {
  if (w <= 0) return;
  if (!std::isfinite(x)) return append_special(out, x, w);
  if (d < (scientific ? 0 : 1) || d > w || e < 0 || e > w) return append_stars(out, w);
  Scratch scratch;
  const std::size_t cap = static_cast<std::size_t>(w) + 16;
  Scientific s;
  if (!to_scientific(x, scientific ? d : d - 1, scratch.get(cap), cap, s)) return append_stars(out, w);
  int exponent = s.exponent;
  if (!scientific && x != 0.0) ++exponent;
  const int exp_len = exponent_length(exponent, e);
  if (exp_len == 0) return append_stars(out, w);
  // E: sign, "0", ".", d digits, exponent; the "0" goes when the field is short.
  // ES: sign, one digit, ".", d digits, exponent.
  int length = (s.negative ? 1 : 0) + 2 + d + exp_len;
  bool zero = !scientific;
  if (zero && length > w) {
    zero = false;
    --length;
  }
  if (length > w) return append_stars(out, w);
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(w), ' ');
  char* p = out.data() + at + (w - length);
  if (s.negative) *p++ = '-';
  if (scientific) {
    *p++ = s.lead;
    *p++ = '.';
  } else {
    if (zero) *p++ = '0';
    *p++ = '.';
    *p++ = s.lead;
  }
  p = std::copy(s.fraction.begin(), s.fraction.end(), p);
  put_exponent(p, exp_len, exponent, e);
}

}  // namespace

void append_stars(std::string& out, int w) {
  if (w > 0) out.append(static_cast<std::size_t>(w), '*');
}

void append_i(std::string& out, std::int64_t value, int w, int m) {
  if (w <= 0) return;
  if (m == 0 && value == 0) {
    out.append(static_cast<std::size_t>(w), ' ');
    return;
  }
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  const long long digits = r.ptr - buf;
  const long long zeros = m > digits ? m - digits : 0;
  const long long length = (negative ? 1 : 0) + zeros + digits;
  if (length > w) return append_stars(out, w);
  out.append(static_cast<std::size_t>(w - length), ' ');
  if (negative) out += '-';
  out.append(static_cast<std::size_t>(zeros), '0');
  out.append(buf, r.ptr);
}

void append_f(std::string& out, double x, int w, int d) {
  if (w <= 0) return;
  if (!std::isfinite(x)) return append_special(out, x, w);
  if (d < 0 || d >= w) return append_stars(out, w);  // even ".ddd" needs d + 1
  Scratch scratch;
  // Anything longer than w + 1 cannot fit, even without its leading zero.
  const std::size_t cap = static_cast<std::size_t>(w) + 2;
  char* buf = scratch.get(cap);
  auto r = std::to_chars(buf, buf + cap, x, std::chars_format::fixed, d);
  if (r.ec != std::errc()) return append_stars(out, w);
  char* end = r.ptr;
  if (d == 0) {
    if (end == buf + cap) return append_stars(out, w);
    *end++ = '.';
  }
  std::string_view number(buf, static_cast<std::size_t>(end - buf));
  const bool negative = number[0] == '-';
  if (number.size() > static_cast<std::size_t>(w) && d > 0) {
    // The "0" before the point is written only when it fits.
    const std::size_t zero = negative ? 1 : 0;
    if (number[zero] == '0' && number[zero + 1] == '.') {
      if (negative) buf[1] = '-';
      number.remove_prefix(1);
    }
  }
  if (number.size() > static_cast<std::size_t>(w)) return append_stars(out, w);
  append_right(out, number, w);
}

void append_e(std::string& out, double x, int w, int d, int e) { append_exponent_form(out, x, w, d, e, false); }

void append_es(std::string& out, double x, int w, int d, int e) { append_exponent_form(out, x, w, d, e, true); }

std::string edit_i(std::int64_t value, int w, int m) {
  std::string s;
  append_i(s, value, w, m);
  return s;
}

std::string edit_f(double value, int w, int d) {
  std::string s;
  append_f(s, value, w, d);
  return s;
}

std::string edit_e(double value, int w, int d, int e) {
  std::string s;
  append_e(s, value, w, d, e);
  return s;
}

std::string edit_es(double value, int w, int d, int e) {
  std::string s;
  append_es(s, value, w, d, e);
  return s;
}

}  // namespace rt::fmt

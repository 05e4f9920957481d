/*
 * Builds output lines item by item: each typed operator<< calls separate first, which adds any
 * blank due, then appends the item's text. The line so far and the kind of its last item carry
 * over between calls. Reals go through list_float, which picks fixed or exponent notation.
 * write_list_line sends a finished line to a unit, while put bypasses this layout.
 */
#include "runtime/list_output.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/units.hpp"

namespace rt {
namespace {

// Decimal exponent of |x| after rounding to `digits` significant digits.
int rounded_exponent(double x, int digits) {
  char buf[64];
  // The exponent is read after snprintf has rounded, so a carry counts: 9.9999999996 with 9 digits
  // prints as 1.00000000e+01 and gives 1, not 0.
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, x);
  const char* e = std::strchr(buf, 'e');
  return e ? std::atoi(e + 1) : 0;
}

// A real in a list-directed field: fixed notation right-aligned in
// `fixed_width` followed by `tail` blanks for zero and for magnitudes from 0.1
// up to below 10^digits; otherwise d.ddd...E±xx right-aligned in the field.
std::string list_float(double x, int digits, int field, int exp_digits) {
  const int tail = exp_digits + 2;  // blanks that stand for the exponent part
  char buf[128];
  if (std::isnan(x)) {
    std::snprintf(buf, sizeof buf, "%*s", field, "NaN");
    return buf;
  }
  if (std::isinf(x)) {
    std::snprintf(buf, sizeof buf, "%*s", field, x < 0 ? "-Infinity" : "Infinity");
    return buf;
  }
  int e10 = x == 0.0 ? 0 : rounded_exponent(x, digits);
  if (x == 0.0 || (e10 >= -1 && e10 < digits)) {
    // Keeps `digits` significant digits wherever the point falls: with 9 digits, 1.5 has exponent
    // 0 and gets 8 decimals, 0.5 has exponent -1 and gets 9.
    int decimals = digits - 1 - e10;
    if (decimals == 0) {
      std::snprintf(buf, sizeof buf, "%.0f.", x);
    } else {
      std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    }
    std::string num = buf;
    // The sizes are unsigned, so the comparison keeps the subtraction from wrapping when the
    // number is wider than its space; it then gets no padding.
    std::string out(static_cast<std::size_t>(field - tail) > num.size() ? static_cast<std::size_t>(field - tail) - num.size() : 0, ' ');
    out += num;
    out.append(static_cast<std::size_t>(tail), ' ');
    return out;
  }
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, x);
  std::string s = buf;
  auto epos = s.find('e');
  std::string mant = s.substr(0, epos);
  int ex = std::atoi(s.c_str() + epos + 1);
  char ebuf[16];
  // Rewrites the exponent with exactly the digits the field reserves: e-05 becomes E-05 for a
  // single and E-005 for a double.
  std::snprintf(ebuf, sizeof ebuf, "E%c%0*d", ex < 0 ? '-' : '+', exp_digits, std::abs(ex));
  std::string num = mant + ebuf;
  std::string out(static_cast<std::size_t>(field) > num.size() ? static_cast<std::size_t>(field) - num.size() : 0, ' ');
  return out + num;
}

}  // namespace

std::string list_int(std::int64_t value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*lld", width, static_cast<long long>(value));
  return buf;
}

std::string list_real(float value) { return list_float(value, 9, 16, 2); }

std::string list_double(double value) {
  return list_float(value, 17, 25, 3);
}

void ListLine::separate(bool is_text) {
  if (last_ == Last::none) {
    line_.assign(1, ' ');
  } else if (!(is_text && last_ == Last::text)) {
    line_ += ' ';
  }
  last_ = is_text ? Last::text : Last::number;
}

ListLine& ListLine::operator<<(std::string_view text) {
  separate(true);
  line_.append(text.data(), text.size());
  return *this;
}

ListLine& ListLine::operator<<(std::int32_t value) {
  separate(false);
  line_ += list_int(value, 11);
  return *this;
}

ListLine& ListLine::operator<<(std::int64_t value) {
  separate(false);
  line_ += list_int(value, 20);
  return *this;
}

ListLine& ListLine::operator<<(float value) {
  separate(false);
  line_ += list_real(value);
  return *this;
}

ListLine& ListLine::operator<<(double value) {
  separate(false);
  line_ += list_double(value);
  return *this;
}

ListLine& ListLine::operator<<(bool value) {
  separate(false);
  line_ += value ? 'T' : 'F';
  return *this;
}

void ListLine::clear() {
  line_.clear();
  // Without this reset, a text added after an earlier text would start the new line without its
  // leading blank.
  last_ = Last::none;
}

void write_list_line(int unit, const ListLine& line) { units::write_line(unit, line.str()); }

void put(std::string_view text) { units::write_line(units::stdout_unit, text); }

}  // namespace rt

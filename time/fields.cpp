/*
 * Turns integers into fixed-width digit text and back, and cuts fields by 1-based columns,
 * reporting bad input through asterisks or a false return.
 */
#include "time/fields.hpp"

#include <cstdint>

namespace timelib::detail {

std::string zero_padded(std::int32_t value, int width) {
  // Held in 64 bits, since width 10 already gives 10000000000.
  std::int64_t limit = 1;
  for (int i = 0; i < width; ++i) limit *= 10;
  if (value < 0 || value >= limit) return std::string(static_cast<std::size_t>(width), '*');
  std::string digits = std::to_string(value);
  return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

bool read_int_field(std::string_view field, std::int32_t& value) {
  std::int64_t v = 0;
  bool negative = false, seen_sign = false, seen_digit = false;
  for (char c : field) {
    if (c == ' ') continue;
    if ((c == '+' || c == '-') && !seen_sign && !seen_digit) {
      seen_sign = true;
      negative = (c == '-');
    } else if (c >= '0' && c <= '9') {
      seen_digit = true;
      v = v * 10 + (c - '0');
      // Tested after each digit, so v cannot overflow however long the field is; -2147483648 is
      // refused too.
      if (v > INT32_MAX) return false;
    } else {
      return false;
    }
  }
  // A lone sign fails, and value stays untouched on failure.
  if (seen_sign && !seen_digit) return false;
  value = static_cast<std::int32_t>(negative ? -v : v);
  return true;
}

bool field_at(std::string_view text, std::size_t first, std::size_t last, std::string_view& field) {
  if (text.size() < last) return false;
  // first must be at least 1, as 0 would wrap around.
  field = text.substr(first - 1, last - first + 1);
  return true;
}

std::size_t first_pos(std::string_view text, char c) {
  std::size_t p = text.find(c);
  return p == std::string_view::npos ? 0 : p + 1;
}

}  // namespace timelib::detail

#include "runtime/short_decimal.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace rt {
namespace {

// 10^0 .. 10^22: every one exact in double precision.
constexpr std::array<double, 23> exact_powers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int max_digits = 19;
constexpr std::uint64_t exact_integer_limit = std::uint64_t{1} << 53;
constexpr int max_power = 22;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The digits as an integer and the power of ten that scales it.
struct Decimal {
  bool negative = false;
  std::uint64_t digits = 0;
  int power = 0;
};

// Reads the exponent part after "e" or "E"; false when it is malformed or
// too large to matter here.
bool read_exponent(const char*& p, const char* end, int& exponent) {
  if (p == end) return false;
  // Signs come in any order in data: stepped over without a branch.
  const bool negative = *p == '-';
  p += static_cast<int>(negative || *p == '+');
  if (p == end) return false;
  int value = 0;
  for (; p < end; ++p) {
    if (!is_digit(*p) || value > 10000) return false;
    value = value * 10 + (*p - '0');
  }
  exponent = negative ? -value : value;
  return true;
}

// Appends the run of digits at `p` to `digits`; returns how many there were.
int read_digits(const char*& p, const char* end, std::uint64_t& digits) {
  const char* const first = p;
  while (p < end && is_digit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
  return static_cast<int>(p - first);
}

bool scan(std::string_view text, Decimal& d) {
  const char* p = text.data();
  const char* const end = p + text.size();
  d.negative = p < end && *p == '-';
  p += static_cast<int>(d.negative);
  int count = read_digits(p, end, d.digits);
  int decimals = 0;
  if (p < end && *p == '.') {
    ++p;
    decimals = read_digits(p, end, d.digits);
    count += decimals;
  }
  // Up to 19 digits the integer cannot wrap; it must then be exact in double
  // precision (at most 2^53, which every 15-digit integer is).
  if (count == 0 || count > max_digits || d.digits > exact_integer_limit) return false;
  int exponent = 0;
  if (p < end) {
    if (*p != 'e' && *p != 'E') return false;
    ++p;
    if (!read_exponent(p, end, exponent)) return false;
  }
  d.power = exponent - decimals;
  return true;
}

// The correctly rounded double of a scanned decimal, when it is exact.
bool to_double(const Decimal& d, double& value) {
  if (d.digits == 0) {
    value = d.negative ? -0.0 : 0.0;
    return true;
  }
  if (d.power < -max_power || d.power > max_power) return false;
  const double m = static_cast<double>(d.digits);
  const double v = d.power >= 0 ? m * exact_powers[static_cast<std::size_t>(d.power)]
                                : m / exact_powers[static_cast<std::size_t>(-d.power)];
  value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) | (std::uint64_t{d.negative} << 63));
  return true;
}

}  // namespace

bool read_short_decimal(std::string_view text, double& value) {
  Decimal d;
  return scan(text, d) && to_double(d, value);
}

bool read_short_decimal(std::string_view text, float& value) {
  double v = 0.0;
  if (!read_short_decimal(text, v)) return false;
  // Every value here lies between 10^-22 and 10^37 in magnitude, well inside
  // the normal floats. A double halfway between two of them has the 29 bits
  // that a float drops equal to 1 followed by zeros: leave it to from_chars.
  if ((std::bit_cast<std::uint64_t>(v) & 0x1FFFFFFFu) == 0x10000000u) return false;
  value = static_cast<float>(v);
  return true;
}

}  // namespace rt

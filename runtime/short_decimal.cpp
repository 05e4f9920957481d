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
// 10^-0 .. 10^-22, each the double nearest to it.
constexpr std::array<double, 23> inverse_powers = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                                   1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                                   1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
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

// Reads the exponent part after "e" or "E" up to its last digit; false when
// it has no digit or is too large to matter here.
bool read_exponent(const char*& p, const char* end, int& exponent) {
  if (p == end) return false;
  // Signs come in any order in data: stepped over without a branch.
  const bool negative = *p == '-';
  p += static_cast<int>(negative || *p == '+');
  const char* const first = p;
  int value = 0;
  for (; p < end && is_digit(*p); ++p) {
    if (value > 10000) return false;
    value = value * 10 + (*p - '0');
  }
  if (p == first) return false;
  exponent = negative ? -value : value;
  return true;
}

// Appends the run of digits at `p` to `digits`; returns how many there were.
int read_digits(const char*& p, const char* end, std::uint64_t& digits) {
  const char* const first = p;
  while (p < end && is_digit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
  return static_cast<int>(p - first);
}

// Scans the number at the start of [p, end); returns where it ends, or
// nullptr when it is malformed or not short enough. An "e" or "E" must be
// followed by an exponent.
const char* scan(const char* p, const char* end, Decimal& d) {
  if (p == end) return nullptr;
  // Signs come in any order in data: stepped over without a branch.
  d.negative = *p == '-';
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
  if (count == 0 || count > max_digits || d.digits > exact_integer_limit) return nullptr;
  int exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (!read_exponent(p, end, exponent)) return nullptr;
  }
  d.power = exponent - decimals;
  return p;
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

// The float nearest to a decimal whose correctly rounded double is `v`.
bool to_float(double v, float& value) {
  // Every value here lies between 10^-22 and 10^37 in magnitude, well inside
  // the normal floats. A double halfway between two of them has the 29 bits
  // that a float drops equal to 1 followed by zeros: leave it to from_chars.
  if ((std::bit_cast<std::uint64_t>(v) & 0x1FFFFFFFu) == 0x10000000u) return false;
  value = static_cast<float>(v);
  return true;
}

// The same straight from the scanned decimal. A division waits long for its
// result, so digits / 10^k is first taken as digits * 10^-k: within two
// units in the last place of the double, which decides the float unless the
// product lies that close to a point halfway between two floats; then the
// exact quotient decides.
bool to_float(const Decimal& d, float& value) {
  if (d.digits == 0 || d.power >= 0 || d.power < -max_power) {
    double v = 0.0;
    return to_double(d, v) && to_float(v, value);
  }
  const double m = static_cast<double>(d.digits);
  const double v = m * inverse_powers[static_cast<std::size_t>(-d.power)];
  const std::int64_t low = static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(v) & 0x1FFFFFFFu);
  if (low - 0x10000000 < 8 && low - 0x10000000 > -8) {
    double exact = 0.0;
    return to_double(d, exact) && to_float(exact, value);
  }
  const float f = static_cast<float>(v);
  value = std::bit_cast<float>(std::bit_cast<std::uint32_t>(f) | (std::uint32_t{d.negative} << 31));
  return true;
}

}  // namespace

bool read_short_decimal(std::string_view text, double& value) {
  Decimal d;
  const char* const end = text.data() + text.size();
  return scan(text.data(), end, d) == end && to_double(d, value);
}

bool read_short_decimal(std::string_view text, float& value) {
  Decimal d;
  const char* const end = text.data() + text.size();
  return scan(text.data(), end, d) == end && to_float(d, value);
}

const char* read_short_decimal_prefix(const char* first, const char* last, float& value) {
  Decimal d;
  const char* const end = scan(first, last, d);
  return end != nullptr && to_float(d, value) ? end : nullptr;
}

}  // namespace rt

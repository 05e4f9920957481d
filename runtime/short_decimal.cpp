#include "runtime/short_decimal.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

// Eight bytes are read as one word, the first byte lowest, where the machine
// stores words that way; elsewhere every text takes the loops one byte at a
// time.
constexpr bool word_reads = std::endian::native == std::endian::little;
constexpr std::uint64_t byte_lows = 0x0F0F0F0F0F0F0F0Fu;

// The 8 bytes at `p`; 8 or more must remain there.
std::uint64_t load_word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// A set bit in every byte of `word` that is not a digit, none in the others:
// a digit is the byte whose high half is 3 and whose low half is at most 9.
// The bits land in the high half of each byte, no carry crossing bytes. The
// point gets exactly one bit.
std::uint64_t not_digit_bits(std::uint64_t word) {
  constexpr std::uint64_t byte_highs = 0xF0F0F0F0F0F0F0F0u;
  return ((word & byte_highs) ^ 0x3030303030303030u) | (((word & byte_lows) + 0x0606060606060606u) & byte_highs);
}

// The integer written by eight digit values 0 .. 9, one a byte, the first
// byte the most significant: pairs, then fours, then all eight.
std::uint64_t eight_digits_value(std::uint64_t values) {
  values = values * 10 + (values >> 8);
  constexpr std::uint64_t pair_mask = 0x000000FF000000FFu;
  constexpr std::uint64_t mul_high = 100 + (std::uint64_t{1000000} << 32);
  constexpr std::uint64_t mul_low = 1 + (std::uint64_t{10000} << 32);
  return ((values & pair_mask) * mul_high + ((values >> 16) & pair_mask) * mul_low) >> 32;
}

// The digits as an integer and the power of ten that scales it.
struct Decimal {
  bool negative = false;
  std::uint64_t digits = 0;
  int power = 0;
};

// A scanned number: where it ends (nullptr when it is refused) and its value.
struct Scan {
  const char* end = nullptr;
  Decimal d;
};

// Appends the run of digits at `p` to `digits`; returns how many there were.
// Eight digits in a row are taken together while 8 bytes remain before
// `end`; the rest one by one. Past `max_digits` the number is refused
// whatever follows, so a longer run is left there with a count that says so.
int read_digits(const char*& p, const char* end, std::uint64_t& digits) {
  const char* const first = p;
  if constexpr (word_reads) {
    while (end - p >= 8) {
      const std::uint64_t word = load_word(p);
      if (not_digit_bits(word) != 0) break;
      digits = digits * 100000000 + eight_digits_value(word & byte_lows);
      p += 8;
      if (p - first > max_digits) return static_cast<int>(p - first);
    }
  }
  while (p < end && is_digit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
  return static_cast<int>(p - first);
}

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

// Scans any number at the start of [p, end), a run of digits at a time.
[[gnu::noinline]] Scan scan_any(const char* p, const char* end) {
  Scan s;
  if (p == end) return s;
  // Signs come in any order in data: stepped over without a branch.
  s.d.negative = *p == '-';
  p += static_cast<int>(s.d.negative);
  int count = read_digits(p, end, s.d.digits);
  int decimals = 0;
  if (p < end && *p == '.') {
    ++p;
    decimals = read_digits(p, end, s.d.digits);
    count += decimals;
  }
  // Up to 19 digits the integer cannot wrap; it must then be exact in double
  // precision (at most 2^53, which every 15-digit integer is).
  if (count == 0 || count > max_digits || s.d.digits > exact_integer_limit) return s;
  int exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (!read_exponent(p, end, exponent)) return s;
  }
  s.d.power = exponent - decimals;
  s.end = p;
  return s;
}

// The usual number of data, scanned with no loop over its characters: an
// optional "-", 7 digits and a point in 8 bytes ("0.273671", "-12.50000",
// "00.008000"), perhaps more digits, and no exponent or one of a sign and 2
// digits. The 8 bytes are read as one word: the digits before the point
// moved up one byte over it, then all converted together. Returns where the
// number ends, or nullptr for any other text, which `scan_any` then reads
// (and would read the same way as here).
[[gnu::always_inline]] inline const char* scan_usual(const char* const first, const char* const end, Decimal& d) {
  if (!word_reads || end - first < 9) return nullptr;
  d.negative = *first == '-';
  const char* p = first + static_cast<int>(d.negative);
  const std::uint64_t word = load_word(p);
  const std::uint64_t not_digit = not_digit_bits(word);
  // A single bit: one byte is not a digit, and it may be the point.
  if (not_digit == 0 || (not_digit & (not_digit - 1)) != 0) return nullptr;
  const int point_shift = std::countr_zero(not_digit) & ~7;
  if (((word >> point_shift) & 0xFF) != '.') return nullptr;
  // 1 in the lowest bit of the point's byte: the masks come from it directly.
  const std::uint64_t point_one = not_digit >> 4;
  const std::uint64_t values = (word & byte_lows) - point_one * ('.' & 0x0F);
  const std::uint64_t before_point = values & (point_one - 1);
  d.digits = eight_digits_value(values - before_point + (before_point << 8));
  int decimals = 7 - (point_shift >> 3);
  p += 8;
  if (p < end && is_digit(*p)) {
    // The few more digits of a longer fraction; past 19 in all the number
    // is refused, so a longer run is not followed to its end.
    const char* const more = p;
    do d.digits = d.digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
    while (p < end && is_digit(*p) && p - more <= max_digits - 7);
    if (p - more > max_digits - 7 || d.digits > exact_integer_limit) return nullptr;
    decimals += static_cast<int>(p - more);
  }
  d.power = -decimals;
  if (p == end || (*p | 0x20) != 'e') return p;
  // "e" or "E", a sign, two digits and no third.
  if (end - p < 4) return nullptr;
  const bool negative = p[1] == '-';
  const char* const digits = p + 1 + static_cast<int>(negative || p[1] == '+');
  if (!is_digit(digits[0]) || !is_digit(digits[1]) || (digits + 2 < end && is_digit(digits[2]))) return nullptr;
  const int exponent = (digits[0] - '0') * 10 + (digits[1] - '0');
  // Its sign without a branch: signs come in any order in data.
  d.power += (exponent ^ -static_cast<int>(negative)) + static_cast<int>(negative);
  return digits + 2;
}

// The correctly rounded double of a scanned decimal, when it is exact.
[[gnu::always_inline]] inline bool to_double(const Decimal& d, double& value) {
  if (d.digits == 0) {
    value = d.negative ? -0.0 : 0.0;
    return true;
  }
  if (d.power < -max_power || d.power > max_power) return false;
  const double m = static_cast<double>(static_cast<std::int64_t>(d.digits));  // at most 2^53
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
[[gnu::always_inline]] inline bool to_float(const Decimal& d, float& value) {
  if (d.digits == 0 || d.power >= 0 || d.power < -max_power) {
    double v = 0.0;
    return to_double(d, v) && to_float(v, value);
  }
  const double m = static_cast<double>(static_cast<std::int64_t>(d.digits));  // at most 2^53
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

namespace {

bool to_value(const Decimal& d, double& value) { return to_double(d, value); }
bool to_value(const Decimal& d, float& value) { return to_float(d, value); }

// The whole text as one number, in either precision.
template <class Real>
bool read_whole(std::string_view text, Real& value) {
  const char* const end = text.data() + text.size();
  Decimal d;
  if (const char* const stop = scan_usual(text.data(), end, d)) return stop == end && to_value(d, value);
  const Scan s = scan_any(text.data(), end);
  return s.end != nullptr && s.end == end && to_value(s.d, value);
}

}  // namespace

bool read_short_decimal(std::string_view text, double& value) { return read_whole(text, value); }

bool read_short_decimal(std::string_view text, float& value) { return read_whole(text, value); }

const char* read_short_decimal_prefix(const char* first, const char* last, float& value) {
  Decimal d;
  if (const char* const stop = scan_usual(first, last, d)) return to_float(d, value) ? stop : nullptr;
  const Scan s = scan_any(first, last);
  return s.end != nullptr && to_float(s.d, value) ? s.end : nullptr;
}

}  // namespace rt

#include "runtime/plain_values.hpp"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "runtime/short_decimal.hpp"

namespace rt {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Steps over the blanks at `p`. The spaces between values are counted 8
// bytes at a time, without a branch on how many there are (it changes with
// the signs of the values); a tab or a line end goes one byte at a time.
const char* skip_blanks(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7Fu;
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      const std::uint64_t spaces_off = word ^ 0x2020202020202020u;
      // The high bit of every byte that is not a space.
      const std::uint64_t not_space = (((spaces_off & lows) + lows) | spaces_off) & ~lows;
      if (not_space != 0) {
        p += std::countr_zero(not_space) >> 3;
        break;
      }
      p += 8;
    }
  }
  while (p < end && is_blank(*p)) ++p;
  return p;
}

// A number starts with a digit or a point, after an optional "-". What
// from_chars then reads from there is digits, a point and an exponent "e" or
// "E" with its sign: a value the free-form read takes as it stands.
bool starts_number(const char* p, const char* end) {
  if (p == end) return false;
  p += static_cast<int>(*p == '-');  // signs come in any order: no branch
  return p < end && (is_digit(*p) || *p == '.');
}

// The value must fill its whole item: it ends at a blank or at the end.
bool ends_item(const char* p, const char* end) { return p == end || is_blank(*p); }

bool parse(const char*& p, const char* end, float& out) {
  if (!starts_number(p, end)) return false;
  float v{};
  const char* const short_end = read_short_decimal_prefix(p, end, v);
  if (short_end != nullptr && ends_item(short_end, end)) {
    out = v;
    p = short_end;
    return true;
  }
  const auto [stop, ec] = std::from_chars(p, end, v);
  if (ec != std::errc() || !ends_item(stop, end)) return false;
  out = v;
  p = stop;
  return true;
}

bool parse(const char*& p, const char* end, std::int32_t& out) {
  if (!starts_number(p, end)) return false;
  std::int64_t v = 0;
  const auto [stop, ec] = std::from_chars(p, end, v);
  if (ec != std::errc() || !ends_item(stop, end)) return false;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(v);
  p = stop;
  return true;
}

template <class T>
bool read_plain(std::string_view text, std::span<T> values) {
  const char* p = text.data();
  const char* const end = p + text.size();
  for (T& v : values) {
    p = skip_blanks(p, end);
    if (!parse(p, end, v)) return false;
  }
  return true;
}

}  // namespace

bool read_plain_values(std::string_view text, std::span<float> values) { return read_plain(text, values); }
bool read_plain_values(std::string_view text, std::span<std::int32_t> values) { return read_plain(text, values); }

}  // namespace rt

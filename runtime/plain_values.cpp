#include "runtime/plain_values.hpp"

#include <charconv>
#include <limits>
#include <system_error>

#include "runtime/short_decimal.hpp"

namespace rt {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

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
    while (p < end && is_blank(*p)) ++p;
    if (!parse(p, end, v)) return false;
  }
  return true;
}

}  // namespace

bool read_plain_values(std::string_view text, std::span<float> values) { return read_plain(text, values); }
bool read_plain_values(std::string_view text, std::span<std::int32_t> values) { return read_plain(text, values); }

}  // namespace rt

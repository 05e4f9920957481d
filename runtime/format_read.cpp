// Fixed-field input: each target takes the next w columns of the line (a line
// shorter than its fields reads as if padded with blanks). Numeric fields
// ignore blanks and read as 0 when blank; a real without a decimal point takes
// its last d digits as decimals, before any exponent is applied.
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/format.hpp"
#include "runtime/format_program.hpp"

namespace rt::fmt {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Larger written exponents are bad fields, whatever the mantissa.
constexpr long max_exponent = 9999;

// The non-blank characters of a field, on the stack unless the field is
// absurdly long.
class Packed {
 public:
  explicit Packed(std::string_view field) {
    std::size_t n = 0;
    for (char c : field) n += c != ' ';
    char* dst = n <= local_.size() ? local_.data() : (heap_.resize(n), heap_.data());
    std::size_t k = 0;
    for (char c : field)
      if (c != ' ') dst[k++] = c;
    view_ = std::string_view(dst, n);
  }
  Packed(const Packed&) = delete;
  Packed& operator=(const Packed&) = delete;
  std::string_view view() const { return view_; }

 private:
  std::array<char, 96> local_;
  std::string heap_;
  std::string_view view_;
};

bool read_integer(std::string_view field, std::int32_t& out) {
  Packed packed(field);
  std::string_view s = packed.view();
  if (s.empty()) {
    out = 0;
    return true;
  }
  const bool negative = s[0] == '-';
  if (s[0] == '+' || s[0] == '-') s.remove_prefix(1);
  if (s.empty()) return false;
  std::int64_t value = 0;
  for (char c : s) {
    if (!is_digit(c)) return false;
    value = value * 10 + (c - '0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

// The parts of a real field: [sign] digits [. digits] [exponent], the
// exponent being a letter E, D or Q with an optional sign, or a sign alone,
// then digits.
struct RealParts {
  bool negative = false;
  std::string_view mantissa;  // digits and at most one point
  bool point = false;
  bool digits = false;
  std::size_t integer_digits = 0;  // digits before the point
  std::size_t first_significant = std::string_view::npos;  // first digit other than 0
  bool has_exponent = false;
  long exponent = 0;  // as written
};

// Sign and mantissa; the rest of the field is left in `s`. False for a
// second point.
bool split_mantissa(std::string_view& s, RealParts& p) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    p.negative = s[0] == '-';
    s.remove_prefix(1);
  }
  std::size_t k = 0;
  std::size_t point_at = std::string_view::npos;
  for (; k < s.size(); ++k) {
    const char c = s[k];
    if (c == '.') {
      if (point_at != std::string_view::npos) return false;
      point_at = k;
    } else if (is_digit(c)) {
      p.digits = true;
      if (c != '0' && p.first_significant == std::string_view::npos) p.first_significant = k;
    } else {
      break;
    }
  }
  p.mantissa = s.substr(0, k);
  p.point = point_at != std::string_view::npos;
  p.integer_digits = p.point ? point_at : p.mantissa.size();
  s.remove_prefix(k);
  return true;
}

// The exponent: what follows the mantissa, all of it. False for anything but
// a letter or sign and digits, or an exponent beyond max_exponent.
bool split_exponent(std::string_view rest, RealParts& p) {
  p.has_exponent = !rest.empty();
  if (!p.has_exponent) return true;
  const char letter = rest[0];
  if (letter == 'e' || letter == 'E' || letter == 'd' || letter == 'D' || letter == 'q' || letter == 'Q') {
    rest.remove_prefix(1);
  } else if (letter != '+' && letter != '-') {
    return false;
  }
  bool negative = false;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty()) return false;
  for (char c : rest) {
    if (!is_digit(c)) return false;
    p.exponent = p.exponent * 10 + (c - '0');
    if (p.exponent > max_exponent) return false;
  }
  if (negative) p.exponent = -p.exponent;
  return true;
}

// Mantissa and exponent rebuilt as one text "mantissa e exponent" for
// std::from_chars, which rounds correctly. A value too small for the type
// reads as zero, one too large is an error (the GNU runtime gives infinity).
template <class F>
bool convert_real(const RealParts& p, long exponent, F& out) {
  std::array<char, 32> tail;
  auto r = std::to_chars(tail.data(), tail.data() + tail.size(), exponent);
  const std::size_t tail_length = static_cast<std::size_t>(r.ptr - tail.data());
  std::string heap;
  std::array<char, 128> local;
  const std::size_t length = 1 + p.mantissa.size() + 1 + tail_length;
  char* text = length <= local.size() ? local.data() : (heap.resize(length), heap.data());
  std::size_t n = 0;
  if (p.negative) text[n++] = '-';
  for (char c : p.mantissa) text[n++] = c;
  text[n++] = 'e';
  for (std::size_t i = 0; i < tail_length; ++i) text[n++] = tail[i];
  F value{};
  auto [end, ec] = std::from_chars(text, text + n, value);
  if (end != text + n) return false;
  if (ec == std::errc::result_out_of_range) {
    // Too small rounds to zero; too large is an error. The decimal exponent
    // of the first significant digit tells which.
    if (p.first_significant == std::string_view::npos) return false;
    long magnitude = exponent;
    if (p.first_significant < p.integer_digits) {
      magnitude += static_cast<long>(p.integer_digits - p.first_significant) - 1;
    } else {
      magnitude -= static_cast<long>(p.first_significant - p.integer_digits);
    }
    if (magnitude >= 0) return false;
    value = p.negative ? -F{0} : F{0};
  } else if (ec != std::errc()) {
    return false;
  }
  out = value;
  return true;
}

// A real field; without a decimal point its last `decimals` digits are
// decimals, before the written exponent is applied.
template <class F>
bool read_real(std::string_view field, int decimals, F& out) {
  Packed packed(field);
  std::string_view s = packed.view();
  RealParts parts;
  if (!split_mantissa(s, parts) || !split_exponent(s, parts)) return false;
  const long exponent = parts.point ? parts.exponent : parts.exponent - decimals;
  if (!parts.digits) {
    // No digits: zero, signed only when an exponent was written.
    out = parts.negative && parts.has_exponent ? -F{0} : F{0};
    return true;
  }
  return convert_real(parts, exponent, out);
}

// A text field into a fixed-length text: the field, blank-padded to the
// length, or its last `len` characters when it is longer.
void read_text(std::string_view field, std::size_t field_width, std::string& text, std::size_t len) {
  text.assign(len, ' ');
  if (field_width >= len) {
    const std::size_t skip = field_width - len;
    if (field.size() > skip) text.replace(0, field.size() - skip, field.substr(skip));
  } else {
    text.replace(0, field.size(), field);
  }
}

bool read_field(std::string_view line, std::size_t column, const Element& el, const FreeTarget& target) {
  std::size_t width = static_cast<std::size_t>(el.width);
  if (el.op == Op::a && el.width < 0) width = target.len;
  std::string_view field;
  if (column < line.size()) field = line.substr(column, width);
  switch (el.op) {
    case Op::a:
      if (target.kind != FreeTarget::Kind::text) return false;
      read_text(field, width, *static_cast<std::string*>(target.ptr), target.len);
      return true;
    case Op::i:
      if (target.kind != FreeTarget::Kind::i32) return false;
      return read_integer(field, *static_cast<std::int32_t*>(target.ptr));
    default:
      if (target.kind == FreeTarget::Kind::f32) return read_real(field, el.digits, *static_cast<float*>(target.ptr));
      if (target.kind == FreeTarget::Kind::f64) return read_real(field, el.digits, *static_cast<double*>(target.ptr));
      return false;
  }
}

}  // namespace

ReadStatus read(std::string_view line, const Format& format, std::span<const FreeTarget> targets) {
  if (!format.valid()) return ReadStatus::error;
  const Program& program = format.program();
  const auto& elements = program.elements;
  std::array<int, max_group_depth> passes_left;
  std::array<std::size_t, max_group_depth> group_open;
  int depth = 0;
  std::size_t pc = 0;
  int done_in_element = 0;
  std::size_t next = 0;
  std::size_t column = 0;
  while (next < targets.size()) {
    // Targets left when the format ends would need another line.
    if (pc == elements.size()) return ReadStatus::end;
    const Element& el = elements[pc];
    switch (el.op) {
      case Op::group_open:
        passes_left[static_cast<std::size_t>(depth)] = el.count;
        group_open[static_cast<std::size_t>(depth++)] = pc;
        ++pc;
        break;
      case Op::group_close:
        if (--passes_left[static_cast<std::size_t>(depth - 1)] > 0) {
          pc = group_open[static_cast<std::size_t>(depth - 1)] + 1;
        } else {
          --depth;
          ++pc;
        }
        break;
      case Op::literal:
        return ReadStatus::error;  // a quoted text has no meaning on input
      case Op::skip:
        column += static_cast<std::size_t>(el.width);
        ++pc;
        break;
      default: {
        const FreeTarget& target = targets[next++];
        if (!read_field(line, column, el, target)) return ReadStatus::error;
        column += el.op == Op::a && el.width < 0 ? target.len : static_cast<std::size_t>(el.width);
        if (++done_in_element == el.count) {
          done_in_element = 0;
          ++pc;
        }
        break;
      }
    }
  }
  return ReadStatus::ok;
}

}  // namespace rt::fmt

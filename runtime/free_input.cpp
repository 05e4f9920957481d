#include "runtime/free_input.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "runtime/fixed_text.hpp"
#include "runtime/short_decimal.hpp"
#include "runtime/units.hpp"

namespace rt {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_separator(char c) { return is_blank(c) || c == ',' || c == '/' || c == ';'; }

// Walks the values of a read across the lines of a feed.
class Scanner {
 public:
  Scanner(LineFeed& feed) : feed_(feed) {}

  enum class Token { value, null, slash, end };

  // Next token: a value (its text in `value`, unquoted for texts), a null
  // value (empty item between commas), "/", or the end of input.
  Token next(std::string_view& value, bool& quoted) {
    quoted = false;
    for (;;) {
      if (!have_line_) {
        if (!feed_.next(line_)) return Token::end;
        have_line_ = true;
        pos_ = 0;
        // A line end separates like a blank: a comma before it still counts,
        // so a comma at the start of the next line makes a null value.
      }
      while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
      if (pos_ >= line_.size()) {
        have_line_ = false;
        continue;
      }
      char c = line_[pos_];
      if (c == ',' || c == ';') {
        ++pos_;
        if (comma_pending_ || !started_) {
          // Two separators in a row, or a comma that opens the read: a null value.
          started_ = true;
          comma_pending_ = true;
          return Token::null;
        }
        comma_pending_ = true;
        continue;
      }
      if (c == '/') return Token::slash;
      started_ = true;
      comma_pending_ = false;
      if (c == '\'' || c == '"') return quoted_text(c, value, quoted);
      std::size_t start = pos_;
      while (pos_ < line_.size() && !is_separator(line_[pos_])) ++pos_;
      value = line_.substr(start, pos_ - start);
      return Token::value;
    }
  }

 private:
  Token quoted_text(char q, std::string_view& value, bool& quoted) {
    quoted = true;
    text_.clear();
    ++pos_;
    for (;;) {
      while (pos_ < line_.size()) {
        char c = line_[pos_++];
        if (c == q) {
          if (pos_ < line_.size() && line_[pos_] == q) {
            text_.push_back(q);
            ++pos_;
            continue;
          }
          value = text_;
          return Token::value;
        }
        text_.push_back(c);
      }
      // A quoted text may continue on the next line.
      if (!feed_.next(line_)) {
        value = text_;
        return Token::value;
      }
      pos_ = 0;
    }
  }

  LineFeed& feed_;
  std::string_view line_;
  std::size_t pos_ = 0;
  bool have_line_ = false;
  bool started_ = false;
  bool comma_pending_ = false;
  std::string text_;
};

bool parse_int(std::string_view s, std::int32_t& out) {
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s[0] == '-') return false;  // "+-5"
  }
  if (s.empty()) return false;
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

// True when `s` has a digit, no exponent letter but "e" or "E", and no sign
// but one right after "e" or "E" (a leading "+" is already gone): the
// rewriting of parse_real would leave it as it is.
bool plain_real(std::string_view s) {
  bool digits = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '+' || c == '-') {
      if (i > 0 && s[i - 1] != 'e' && s[i - 1] != 'E') return false;
    } else if (c != '.' && c != 'e' && c != 'E') {
      return false;
    }
  }
  return digits;
}

// A real value: an integer, fixed or exponent form; "D" and "Q" exponents and
// an exponent given by its sign alone ("1.5+3") are accepted too.
template <class F>
bool parse_real(std::string_view s, F& out) {
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s[0] == '-') return false;  // "+-5"
  }
  if (s.empty()) return false;
  // The usual value (digits, a point, "e" or "E" with its sign) is what
  // from_chars reads as it stands: parsed in place, the short ones faster
  // still. Anything else, and any value out of range, takes the rewriting
  // below.
  if (read_short_decimal(s, out)) return true;
  if (plain_real(s)) {
    F v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc() && p == s.data() + s.size()) {
      out = v;
      return true;
    }
  }
  // The value rewritten for from_chars; kept between calls so that reading
  // millions of values allocates nothing.
  static thread_local std::string text;
  text.clear();
  bool digits = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') digits = true;
    if (c == 'd' || c == 'D' || c == 'q' || c == 'Q') c = 'e';
    // "1.5+3" means 1.5e+3: a sign after a digit or a point starts an exponent.
    if ((c == '+' || c == '-') && i > 0 && s[i - 1] != 'e' && s[i - 1] != 'E' && s[i - 1] != 'd' &&
        s[i - 1] != 'D' && s[i - 1] != 'q' && s[i - 1] != 'Q')
      text.push_back('e');
    text.push_back(c);
  }
  const char* buf = text.c_str();
  const std::size_t n = text.size();
  if (!digits) {
    // inf / nan spellings
    F v{};
    auto [p, ec] = std::from_chars(buf, buf + n, v);
    if (ec != std::errc() || p != buf + n) return false;
    out = v;
    return true;
  }
  F v{};
  auto [p, ec] = std::from_chars(buf, buf + n, v);
  if (p != buf + n) return false;
  if (ec == std::errc::result_out_of_range) {
    // Too small a magnitude reads as zero (or a denormal); too large is an error.
    long double wide = std::strtold(buf, nullptr);
    if (!(std::fabs(wide) < 1.0L)) return false;
    out = static_cast<F>(wide);
    return true;
  }
  if (ec != std::errc()) return false;
  out = v;
  return true;
}

bool assign(const FreeTarget& t, std::string_view value, bool quoted) {
  switch (t.kind) {
    case FreeTarget::Kind::i32:
      return !quoted && parse_int(value, *static_cast<std::int32_t*>(t.ptr));
    case FreeTarget::Kind::f32:
      return !quoted && parse_real(value, *static_cast<float*>(t.ptr));
    case FreeTarget::Kind::f64:
      return !quoted && parse_real(value, *static_cast<double*>(t.ptr));
    case FreeTarget::Kind::text:
      fit_into(*static_cast<std::string*>(t.ptr), value, t.len);
      return true;
  }
  return false;
}

// "r*c" or "r*": a repeat count before a value.
bool split_repeat(std::string_view token, std::size_t& count, std::string_view& value) {
  auto star = token.find('*');
  if (star == std::string_view::npos || star == 0) return false;
  std::size_t r = 0;
  for (std::size_t i = 0; i < star; ++i) {
    if (token[i] < '0' || token[i] > '9') return false;
    r = r * 10 + static_cast<std::size_t>(token[i] - '0');
    if (r > 1000000000) return false;
  }
  if (r == 0) return false;
  count = r;
  value = token.substr(star + 1);
  return true;
}

class TextFeed : public LineFeed {
 public:
  explicit TextFeed(std::string_view text) : text_(text) {}
  bool next(std::string_view& line) override {
    if (used_) return false;
    used_ = true;
    line = text_;
    return true;
  }

 private:
  std::string_view text_;
  bool used_ = false;
};

}  // namespace

namespace {

bool is_finite_value(const FreeTarget& t) {
  switch (t.kind) {
    case FreeTarget::Kind::f32:
      return std::isfinite(*static_cast<const float*>(t.ptr));
    case FreeTarget::Kind::f64:
      return std::isfinite(*static_cast<const double*>(t.ptr));
    default:
      return true;
  }
}

// Gives one value to one target; false with `detail` set when it is refused.
bool take(const FreeTarget& t, std::size_t item, std::string_view value, std::string_view token, bool quoted,
          Reals reals, std::string* detail) {
  if (!assign(t, value, quoted)) {
    if (detail) *detail = "bad value \"" + std::string(token) + "\" for item " + std::to_string(item);
    return false;
  }
  if (reals == Reals::finite && !is_finite_value(t)) {
    if (detail) *detail = "item " + std::to_string(item) + " is not a finite number";
    return false;
  }
  return true;
}

}  // namespace

ReadStatus read_free(LineFeed& feed, std::span<const FreeTarget> targets, std::string* detail, Reals reals) {
  Scanner scan(feed);
  std::size_t i = 0;
  while (i < targets.size()) {
    std::string_view value;
    bool quoted = false;
    auto tok = scan.next(value, quoted);
    if (tok == Scanner::Token::end) {
      if (detail) *detail = "end of input before item " + std::to_string(i + 1);
      return ReadStatus::end;
    }
    if (tok == Scanner::Token::slash) return ReadStatus::ok;
    if (tok == Scanner::Token::null) {
      ++i;
      continue;
    }
    std::size_t count = 1;
    std::string_view repeated;
    if (!quoted && targets[i].kind != FreeTarget::Kind::text && split_repeat(value, count, repeated)) {
      for (std::size_t k = 0; k < count && i < targets.size(); ++k, ++i)
        if (!repeated.empty() && !take(targets[i], i + 1, repeated, value, false, reals, detail))
          return ReadStatus::error;
      continue;
    }
    if (!take(targets[i], i + 1, value, value, quoted, reals, detail)) return ReadStatus::error;
    ++i;
  }
  return ReadStatus::ok;
}

namespace {

// The usual line: values separated by blanks only, none quoted or repeated.
// Reads them straight from the text; false (targets possibly partly set, as
// the general read sets them again) when anything else comes first: a
// separator other than a blank, a quote, a repeat count, too few values or a
// bad value. The general read then gives the status and the detail.
bool read_plain_values(std::string_view text, std::span<const FreeTarget> targets) {
  std::size_t pos = 0;
  for (const FreeTarget& t : targets) {
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    if (pos == text.size() || t.kind == FreeTarget::Kind::text) return false;
    const std::size_t start = pos;
    while (pos < text.size() && !is_blank(text[pos])) {
      const char c = text[pos];
      if (c == ',' || c == ';' || c == '/' || c == '*' || c == '\'' || c == '"') return false;
      ++pos;
    }
    if (!assign(t, text.substr(start, pos - start), false)) return false;
  }
  return true;
}

}  // namespace

ReadStatus read_free(std::string_view text, std::span<const FreeTarget> targets, std::string* detail) {
  if (read_plain_values(text, targets)) return ReadStatus::ok;
  TextFeed feed(text);
  return read_free(feed, targets, detail);
}

bool UnitFeed::next(std::string_view& line) {
  if (!units::read_raw_line(unit_, buffer_)) return false;
  line = buffer_;
  return true;
}

ReadStatus read_free_unit(int unit, std::span<const FreeTarget> targets, std::string* detail) {
  UnitFeed feed(unit);
  return read_free(feed, targets, detail);
}

}  // namespace rt

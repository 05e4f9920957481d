// Format texts: parsed once, applied to many lines. Elements: aw, a, iw, iw.m,
// fw.d, ew.d, ew.dee, esw.d, nx, quoted texts, repeat counts and nested
// groups, with reversion to the last top-level group when items remain.
// A number that does not fit its width is written as w asterisks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/free_input.hpp"

namespace rt::fmt {

// One item to be written: an integer, a real (single values are passed
// exactly as doubles) or a text.
struct Item {
  enum class Kind { integer, real, text };
  Kind kind;
  std::int64_t i = 0;
  double r = 0.0;
  std::string_view t;
};
inline Item item(std::int32_t v) { return {Item::Kind::integer, v, 0.0, {}}; }
inline Item item(std::int64_t v) { return {Item::Kind::integer, v, 0.0, {}}; }
inline Item item(float v) { return {Item::Kind::real, 0, static_cast<double>(v), {}}; }
inline Item item(double v) { return {Item::Kind::real, 0, v, {}}; }
inline Item item(std::string_view v) { return {Item::Kind::text, 0, 0.0, v}; }
inline Item item(const std::string& v) { return item(std::string_view(v)); }
inline Item item(const char* v) { return item(std::string_view(v)); }

struct Program;  // the parsed elements

class Format {
 public:
  Format();
  ~Format();
  Format(const Format&);
  Format& operator=(const Format&);
  Format(Format&&) noexcept;
  Format& operator=(Format&&) noexcept;

  // Parses a format text such as "(a27,1x,3e14.6)". On a syntax error the
  // result is not valid() and error() says why.
  static Format parse(std::string_view text);
  bool valid() const;
  const std::string& error() const;
  const std::string& text() const;

  const Program& program() const { return *program_; }

 private:
  std::unique_ptr<Program> program_;
};

// Appends the formatted lines to `out`, each ended by '\n'. `out` is not
// cleared, so one buffer can serve many lines without allocation.
void write(std::string& out, const Format& format, std::span<const Item> items);

// The formatted lines joined by '\n', without a final newline.
std::string format_items(const Format& format, std::span<const Item> items);
template <class... T>
std::string format_line(const Format& format, const T&... values) {
  const Item list[] = {item(values)...};
  return format_items(format, std::span<const Item>(list, sizeof...(T)));
}
// Parses `text` and formats in one call (for formats used once).
template <class... T>
std::string format_line(std::string_view text, const T&... values) {
  return format_line(Format::parse(text), values...);
}

// Fixed-field input: reads the targets from `line` by the format's fields
// (blanks ignored inside numeric fields; a real without a decimal point takes
// its last d digits as decimals). Returns ok, or error on a bad field.
ReadStatus read(std::string_view line, const Format& format, std::span<const FreeTarget> targets);

// The edit forms on their own, each exactly w characters.
std::string edit_i(std::int64_t value, int w, int m = -1);      // Iw, Iw.m
std::string edit_f(double value, int w, int d);                 // Fw.d
std::string edit_e(double value, int w, int d, int e = 0);      // Ew.d, Ew.dEe
std::string edit_es(double value, int w, int d, int e = 0);     // ESw.d (one digit before the point)
// Ew.d or Ew.dEe appended to `out`, for lines built in one buffer.
void append_edit_e(std::string& out, double value, int w, int d, int e = 0);
// Ew.d or Ew.dEe written as exactly w characters at `p` (nothing when w is
// not positive), the same text as append_edit_e: for lines sized once and
// filled in place.
void put_edit_e(char* p, double value, int w, int d, int e = 0);
// The values in Ew.d (w characters each) with `separator` between them,
// written at `p`; returns the end. The same text as put_edit_e value by
// value, faster for a line of many values.
char* put_edit_e_list(char* p, std::span<const float> values, int w, int d, std::string_view separator);

}  // namespace rt::fmt

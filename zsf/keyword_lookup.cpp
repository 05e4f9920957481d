// Keyword lookup in an open ZSF file: one pass from the current position to
// the data section marker, a second pass from the first line when needed.
#include <string>
#include <string_view>

#include "runtime/fixed_text.hpp"
#include "runtime/free_input.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "zsf/internal.hpp"
#include "zsf/lib_rw_zsf.hpp"

namespace zsf {
namespace {

using detail::data_marker;
using detail::line_len;

// The line buffer of the lookups; cleared on entry of each lookup, so that
// the first test of a pass never matches.
std::string& line_buffer() {
  static std::string buffer;
  return buffer;
}

// The lookups see every header line many times: each line is looked at
// where it was read (cut to line_len, not padded with blanks, which reads the
// same to every test below), compared only when its first character can
// match, and copied into the lookup's buffer only when it is kept.
bool read_header_line(int ifc, std::string_view& line) {
  if (!rt::units::read_line_view(ifc, line)) return false;
  line = line.substr(0, line_len);
  return true;
}

bool is_marker(std::string_view line) {
  return !line.empty() && line[0] == data_marker[0] && line.substr(0, data_marker.size()) == data_marker;
}

// A keyword line: columns 5 to 5+n hold the keyword and one blank (the end of
// a line counts as blanks).
bool keyword_matches(std::string_view line, std::string_view key) {
  const std::size_t after = 4 + key.size();
  if (after >= line_len) return false;
  if (key.empty()) return line.size() <= 4 || line[4] == ' ';
  if (line.size() < after || line[4] != key[0]) return false;
  return line.substr(4, key.size()) == key && (line.size() == after || line[after] == ' ');
}

enum class PassEnd { match, marker, end_of_file };

// From the line in `buf` on (first tested again), up to the keyword line or
// the data section marker, which is left in `buf`.
PassEnd search_pass(int ifc, std::string_view key, std::string& buf) {
  if (keyword_matches(buf, key)) return PassEnd::match;
  std::string_view line;
  for (;;) {
    if (!read_header_line(ifc, line)) {
      buf.clear();
      return PassEnd::end_of_file;
    }
    if (is_marker(line)) {
      buf.assign(line);
      return PassEnd::marker;
    }
    if (keyword_matches(line, key)) {
      buf.assign(line);
      return PassEnd::match;
    }
  }
}

[[noreturn]] void eof_failure(std::string_view key, std::string_view stop_text) {
  rt::print("*** Keyword ", key, " not found");
  rt::print("*** Keyword  START INDEXED_DATA not found");
  rt::print("*** ZSF file not correct");
  rt::print("*** eof reached on ZSF file");
  rt::print("    Program aborted !!!");
  rt::stop_error(stop_text);
}

// Finds the keyword line; false when the keyword is absent (notes written,
// unit rewound). The end of the file stops the program.
bool find_keyword(int ifc, std::string_view key, std::string_view marker_note, std::string_view stop_text) {
  std::string& buf = line_buffer();
  buf.clear();
  PassEnd end = search_pass(ifc, key, buf);
  if (end == PassEnd::marker) {
    rt::units::rewind(ifc);
    end = search_pass(ifc, key, buf);
  }
  if (end == PassEnd::match) return true;
  if (end == PassEnd::end_of_file) eof_failure(key, stop_text);
  rt::print("*   Keyword ", key, " not found");
  rt::print(marker_note);
  rt::print("    file rewinded for next use");
  rt::units::rewind(ifc);
  return false;
}

// The value text of the keyword line in the buffer.
std::string_view value_text(std::string_view key, std::string_view stop_text) {
  const std::string& buf = line_buffer();
  const std::size_t colon = buf.find(':');
  if (colon == std::string::npos) {
    rt::print("*** ZSF PARAMETER not found, program aborted");
    rt::print("*** ", key, " cannot be found");
    rt::print("      Program aborted !!!");
    rt::stop_error(stop_text);
  }
  std::string_view v(buf);
  v = colon + 2 <= v.size() ? v.substr(colon + 2) : std::string_view();
  return rt::trim_right(v);
}

bool is_asterisk_field(std::string_view v) {
  std::size_t i = 0;
  while (i < v.size() && v[i] == ' ') ++i;
  return i < v.size() && v[i] == '*';
}

// The value text from its second item on (items are separated by blanks or
// one comma); empty when there is no second item.
std::string_view after_first_item(std::string_view v) {
  std::size_t i = v.find_first_not_of(' ');
  if (i != std::string_view::npos) i = v.find_first_of(" ,", i);
  if (i != std::string_view::npos) i = v.find_first_not_of(' ', i);
  if (i != std::string_view::npos && v[i] == ',') ++i;
  return i == std::string_view::npos ? std::string_view() : v.substr(i);
}

// A field written as asterisks (a value too wide for its edit form) stops
// with a message naming the keyword.
[[noreturn]] void asterisk_failure(std::string_view key, std::string_view value, std::string_view stop_text) {
  rt::print("*** Keyword ", key, " holds no number: ", value);
  rt::print("    value too wide for its field when the file was written");
  rt::print("    Program aborted !!!");
  rt::stop_error(stop_text);
}

// One number from the value text. Asterisks stop (asterisk_failure); any
// other text that holds no number is an unhandled input failure.
template <class T>
T read_number(std::string_view key, std::string_view value, std::string_view stop_text, const char* kind) {
  T x{};
  if (is_asterisk_field(value)) asterisk_failure(key, value, stop_text);
  if (rt::read_free_text(value, x) != rt::ReadStatus::ok)
    rt::io_failure("I/O failure: bad " + std::string(kind) + " value for keyword " + std::string(key) +
                   " in ZSF file: \"" + std::string(value) + "\"");
  return x;
}

}  // namespace

std::string get_paramc(std::string_view param, int ifc) {
  const std::string_view key = rt::trim_right(param);
  if (!find_keyword(ifc, key, "    Value set to undefined", detail::stop_get_paramc))
    return rt::fit("undefined", par_len);
  return rt::fit(value_text(key, detail::stop_get_paramc), par_len);
}

std::int32_t get_parami(std::string_view param, int ifc) {
  const std::string_view key = rt::trim_right(param);
  if (!find_keyword(ifc, key, "    Value set to 999999999", detail::stop_get_parami)) return unset_int;
  return read_number<std::int32_t>(key, value_text(key, detail::stop_get_parami), detail::stop_get_parami,
                                   "integer");
}

std::int32_t get_parami2(std::string_view param, int ifc) {
  const std::string_view key = rt::trim_right(param);
  rt::units::backspace(ifc);
  if (!find_keyword(ifc, key, "    Value set to 999999999", detail::stop_get_parami2)) return unset_int;
  const std::string_view value = value_text(key, detail::stop_get_parami2);
  std::int32_t first = 0, second = 0;
  if (rt::read_free_text(value, first, second) == rt::ReadStatus::ok) return second;
  // A second value too wide for its field is an error, not a missing value.
  if (is_asterisk_field(after_first_item(value))) asterisk_failure(key, value, detail::stop_get_parami2);
  return 1;
}

double get_paramd(std::string_view param, int ifc) {
  const std::string_view key = rt::trim_right(param);
  if (!find_keyword(ifc, key, "    Value set to 1.D30", detail::stop_get_paramd)) return unset_double;
  return read_number<double>(key, value_text(key, detail::stop_get_paramd), detail::stop_get_paramd,
                             "double precision");
}

float get_paramr(std::string_view param, int ifc) {
  const std::string_view key = rt::trim_right(param);
  if (!find_keyword(ifc, key, "    Value set to 1.e30", detail::stop_get_paramr)) return unset_real;
  return read_number<float>(key, value_text(key, detail::stop_get_paramr), detail::stop_get_paramr, "real");
}

text_block get_paramt(std::string_view param, int ifc, std::int32_t& nbli) {
  const std::string_view key = rt::trim_right(param);
  text_block lines;
  nbli = 0;
  if (!find_keyword(ifc, key, "    Value set to undefined", detail::stop_get_paramt)) {
    lines.fill(rt::fit("undefined", txt_len));
    return lines;
  }
  lines.fill(std::string(txt_len, ' '));
  std::string& buf = line_buffer();
  auto closes = [](std::string_view line) {
    const std::string_view t = rt::trim_right(line);
    return !t.empty() && t.back() == '}';
  };
  while (!closes(buf) && nbli < txt_lin) {
    std::string_view line;
    if (!read_header_line(ifc, line)) eof_failure(key, detail::stop_get_paramt);
    buf.assign(line);
    rt::fit_into(lines[static_cast<std::size_t>(nbli)], buf, txt_len);
    ++nbli;
  }
  return lines;
}

std::int32_t get_pos(std::string_view param, int ifc) {
  const std::string_view key = rt::trim_right(param);
  std::string& buf = line_buffer();
  buf.clear();
  std::string_view line;
  for (;;) {
    if (!read_header_line(ifc, line)) eof_failure(key, detail::stop_get_pos);
    if (line.substr(0, key.size()) == key) {
      buf.assign(line);
      return 0;
    }
    if (is_marker(line)) break;
  }
  buf.assign(line);
  rt::print("*** Keyword ", key, " not found");
  rt::print("    file rewinded for next use");
  rt::units::rewind(ifc);
  return 1;
}

}  // namespace zsf

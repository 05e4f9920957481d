/*
 * Walks an open unit forward line by line until a line meets a keyword or an end text, then hands
 * back the text after "=" or simply leaves the unit there. next_line feeds the search loops and
 * carries the stop at the end of the file, so the loops have no exit of their own for it. Each
 * loop tests its end line before the keyword. data_reach is written only when the end text is met,
 * so a caller must clear it before a search to tell a blank value from a finished block.
 */
#include "cef/keyword_search.hpp"

#include <algorithm>
#include <cstdint>

#include "cef/internal.hpp"
#include "cef/type_def_cef.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace cef {
namespace {

constexpr std::size_t line_len = 255;
constexpr std::size_t wide_line_len = 300;

[[noreturn]] void eof_reached() {
  rt::print("*** eof reached");
  rt::print("    Program aborted !!!");
  rt::stop_error(detail::stop_eof);
}

// The next line cut to len characters (the blank padding up to len that a
// line buffer would add changes no test below); the end of the file stops
// the run. The view stays valid until the unit is read again.
std::string_view next_line(int ifc, std::size_t len) {
  std::string_view line;
  if (!rt::units::read_line_view(ifc, line)) eof_reached();
  // Text past the limit is invisible to the searches: with 255 characters, an "=" in column 256
  // counts as missing.
  if (line.size() > len) line.remove_suffix(line.size() - len);
  return line;
}

using detail::begins_with;

// The value of a found line: what follows its first "=", cut or padded to
// 255 characters. Without "=" a note is printed and the value is blank.
std::string value_of(std::string_view line, std::string_view key) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) {
    rt::print("*** ", key, " cannot be found");
    return blank_field();
  }
  // An "=" that ends the line leaves an empty view here, which is padded to a blank value.
  return rt::fit(line.substr(eq + 1), field_len);
}

// Column-1 match: the first L characters, left-justified, equal the keyword.
bool column_one_match(std::string_view line, std::string_view key) {
  // Most lines differ from the key in their first character.
  if (!line.empty() && !key.empty() && line[0] != ' ' && line[0] != key[0]) return false;
  const std::string_view head = line.substr(0, std::min(key.size(), line.size()));
  const std::size_t first = head.find_first_not_of(' ');
  // A blank head matches only a blank key. An empty key takes an empty head, so it matches every
  // line.
  if (first == std::string_view::npos) return key.find_first_not_of(' ') == std::string_view::npos;
  const std::string_view rest = head.substr(first);
  if (rest[0] != key[0]) return false;
  // Dropping blanks in front makes rest shorter than the key, and what is left over of the key
  // must then be blank. For the key "SIZES" and the line " SIZES=3", rest is "SIZE", the leftover
  // is "S" and the line does not match.
  return key.substr(0, rest.size()) == rest && key.substr(rest.size()).find_first_not_of(' ') == std::string_view::npos;
}

std::string without(std::string_view s, char c) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s)
    if (ch != c) out += ch;
  return out;
}

}  // namespace

std::string get_cef_paramc(std::string_view param, int ifc, std::int32_t& data_reach, std::string_view end_of_search) {
  std::string_view line;
  if (!detail::next_column_one_line(param, ifc, data_reach, end_of_search, line)) return blank_field();
  return value_of(line, rt::trim_right(param));
}

std::string get_cef_paramc_new(std::string_view param, int ifc, std::int32_t& data_reach,
                               std::string_view end_of_search) {
  const std::string_view key = rt::trim_right(param);
  const std::string_view end = rt::trim_right(end_of_search);
  for (;;) {
    // The wider limit only helps to find the keyword and its "="; value_of still cuts the value to
    // 255 characters.
    const std::string_view line = next_line(ifc, wide_line_len);
    if (begins_with(line, end)) {
      data_reach = 1;
      return blank_field();
    }
    if (detail::packed_begins_with(line, key, false)) return value_of(line, key);
  }
}

void go_to_keyword(std::string_view param, int ifc) {
  const std::string_view key = rt::trim_right(param);
  for (;;) {
    const std::string_view line = next_line(ifc, line_len);
    if (detail::packed_begins_with(line, "!", true)) continue;
    // Tested before the keyword, so a search for DATA_UNTIL itself also ends here; only the
    // console line tells the two outcomes apart.
    if (begins_with(line, "DATA_UNTIL")) {
      if (key == "DATA_UNTIL")
        rt::print("cef file read until \"DATA_UNTIL\" keyword");
      else
        rt::print("*** Keyword ", key, " not found before \"DATA_UNTIL\"");
      return;
    }
    if (detail::packed_begins_with(line, key, true)) return;
  }
}

void go_back_to_the_beginning(int ifc, std::string_view param_name) {
  rt::units::rewind(ifc);
  // The key is built without blanks because the line is compared with its own removed:
  // "START_VARIABLE = B" is seen as "START_VARIABLE=B".
  go_to_keyword("START_VARIABLE=" + std::string(rt::trim_right(param_name)), ifc);
}

void suppress_blank(std::string& arg_c) {
  const std::size_t len = arg_c.size();
  arg_c = without(arg_c, ' ');
  // The places freed return as blanks at the end: "a b c" becomes "abc" and two blanks.
  arg_c.resize(len, ' ');
}

void suppress_tab(std::string& arg_c) {
  const std::size_t len = arg_c.size();
  const std::size_t first = arg_c.find_first_not_of(' ');
  // Blanks are dropped only in front of the first other character, so those that follow a leading
  // tab stay.
  arg_c = first == std::string::npos ? std::string() : without(std::string_view(arg_c).substr(first), '\t');
  arg_c.resize(len, ' ');
}

namespace detail {

bool next_column_one_line(std::string_view param, int ifc, std::int32_t& data_reach, std::string_view end_of_search,
                          std::string_view& line) {
  const std::string_view key = rt::trim_right(param);
  const std::string_view end = rt::trim_right(end_of_search);
  for (;;) {
    line = next_line(ifc, line_len);
    if (begins_with(line, end)) {
      data_reach = 1;
      rt::units::rewind(ifc);
      if (end == "DATA_UNTIL =") rt::print("****DATA_UNTIL = \"END_OF_FILE reached\"");
      return false;
    }
    if (column_one_match(line, key)) return true;
  }
}

void note_missing_value(std::string_view line, std::string_view param) {
  if (line.find('=') == std::string_view::npos) rt::print("*** ", rt::trim_right(param), " cannot be found");
}

// The key must hold no blanks, nor tabs with tabs_too: the loop skips them in the line, so one in
// the key could never be matched. A line that runs out before the key does not match; an empty key
// matches every line.
bool packed_begins_with(std::string_view line, std::string_view key, bool tabs_too) {
  const std::size_t n = line.size(), m = key.size();
  std::size_t k = 0;
  for (std::size_t i = 0; i < n && k < m; ++i) {
    const char c = line[i];
    if (c == ' ' || (tabs_too && c == '\t')) continue;
    if (c != key[k]) return false;
    ++k;
  }
  return k == m;
}

std::string routine_stop(std::string_view routine) {
  std::string name(routine);
  if (name.size() < 19) name.resize(19, ' ');
  return "lib_rw_cef.o/" + name + ": *** ERROR !! Program aborted !";
}

std::string left_justified(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  std::string out(first == std::string_view::npos ? std::string_view() : s.substr(first));
  out.resize(s.size(), ' ');
  return out;
}

void count_one(std::int32_t& count, std::string_view keyword, std::string_view stop_text) {
  // Tested before the increment, because overflow of a signed integer is undefined.
  if (count == INT32_MAX) {
    rt::print("*** more than 2147483647 ", keyword, " lines: they cannot be counted");
    rt::stop_error(stop_text);
  }
  ++count;
}

}  // namespace detail
}  // namespace cef

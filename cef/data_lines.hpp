// How the data part's lines are recognised; shared by the include
// concatenation and the data record reader so that the records read always
// agree with the count (not part of the public API).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "cef/file_lines.hpp"
#include "runtime/units.hpp"

namespace cef::detail {

constexpr std::string_view data_until_end_of_file = "DATA_UNTIL = \"END_OF_FILE\"";
constexpr std::string_view end_of_file_record = "END_OF_FILE";
// Every line is read into this many characters.
constexpr std::size_t data_line_length = 255;

// The text without its trailing blanks.
inline std::string_view without_trailing_blanks(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

// A line with "!" in column 1 or one that begins with INCLUDE: never a record.
inline bool is_passed_over(std::string_view line) {
  if (line.empty()) return false;
  return line[0] == '!' || (line[0] == 'I' && line.starts_with("INCLUDE"));
}

// The line that ends the header.
inline bool is_data_until(std::string_view line) { return line.starts_with("DATA_UNTIL"); }

// The DATA_UNTIL line after which END_OF_FILE ends the data.
inline bool ends_at_end_of_file(std::string_view data_until_line) {
  return without_trailing_blanks(data_until_line) == data_until_end_of_file;
}

inline bool is_end_of_file(std::string_view line) {
  return !line.empty() && line[0] == 'E' && without_trailing_blanks(line) == end_of_file_record;
}

// The next line of the unit cut to 255 characters; false at the end of the
// file. It is not padded: trailing blanks never matter to the rules above.
// The view stays valid until the next read of any unit.
inline bool read_data_line(int unit, std::string_view& line) {
  if (!rt::units::read_line_view(unit, line)) return false;
  if (line.size() > data_line_length) line = line.substr(0, data_line_length);
  return true;
}

// The same from a file read in pieces; the view stays valid until the next
// line is read.
inline bool read_data_line(file_lines& in, std::string_view& line) {
  if (!in.next(line)) return false;
  if (line.size() > data_line_length) line = line.substr(0, data_line_length);
  return true;
}

inline bool read_data_line(file_lines& in, std::string& line) {
  std::string_view view;
  if (!read_data_line(in, view)) return false;
  line.assign(view);
  return true;
}

// The same into a text of the caller's.
inline bool read_data_line(int unit, std::string& line) {
  std::string_view view;
  if (!read_data_line(unit, view)) return false;
  line.assign(view);
  return true;
}

}  // namespace cef::detail

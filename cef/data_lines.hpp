// How the data part's lines are recognised; shared by the include
// concatenation and the data record reader so that the records read always
// agree with the count (not part of the public API).
#pragma once
#include <string>
#include <string_view>

#include "runtime/fixed_text.hpp"
#include "runtime/units.hpp"

namespace cef::detail {

constexpr std::string_view data_until_end_of_file = "DATA_UNTIL = \"END_OF_FILE\"";
constexpr std::string_view end_of_file_record = "END_OF_FILE";

// A line with "!" in column 1 or one that begins with INCLUDE: never a record.
inline bool is_passed_over(std::string_view line) {
  return (!line.empty() && line[0] == '!') || rt::starts_with(line, "INCLUDE");
}

// The line that ends the header.
inline bool is_data_until(std::string_view line) { return rt::starts_with(line, "DATA_UNTIL"); }

// The DATA_UNTIL line after which END_OF_FILE ends the data.
inline bool ends_at_end_of_file(std::string_view data_until_line) {
  return rt::trim_right(data_until_line) == data_until_end_of_file;
}

inline bool is_end_of_file(std::string_view line) { return rt::trim_right(line) == end_of_file_record; }

// The next line of the unit cut to 255 characters; false at the end of the
// file. It is not padded: trailing blanks never matter to the rules above.
inline bool read_data_line(int unit, std::string& line) {
  constexpr std::size_t line_len = 255;
  if (!rt::units::read_raw_line(unit, line)) return false;
  if (line.size() > line_len) line.resize(line_len);
  return true;
}

}  // namespace cef::detail

// Helpers shared by the library's own sources (not part of the public API).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace cef::detail {

constexpr std::string_view stop_eof = "*** EOF REACHED, program aborted";
constexpr std::string_view stop_n_include = "*** PROGRAM ABORTED *** in subroutine cef_find_n_include";
constexpr std::string_view stop_w_cef_meta = "lib_rw_cef.o/w_cef_meta         : *** ERROR !! Program aborted !";
constexpr std::string_view stop_w_cef_parameter = "lib_rw_cef.o/w_cef_parameter    : *** ERROR !! Program aborted !";

// The stop text of a library routine, in the form of the writers' texts:
// "lib_rw_cef.o/", the routine name padded to 19 characters, ": *** ERROR ...".
std::string routine_stop(std::string_view routine);

// The search of get_cef_paramc without the value: true with the line found
// (valid until the unit is read again), false at the end text.
bool next_column_one_line(std::string_view param, int ifc, std::int32_t& data_reach, std::string_view end_of_search,
                          std::string_view& line);
// The note get_cef_paramc prints for a line found without "=".
void note_missing_value(std::string_view line, std::string_view param);

// Whether s begins with prefix; the first characters are compared before
// the rest, since most lines tested differ there.
inline bool begins_with(std::string_view s, std::string_view prefix) {
  if (prefix.empty()) return true;
  return s.size() >= prefix.size() && s[0] == prefix[0] && std::string_view(s.data(), prefix.size()) == prefix;
}

// Whether the line with its blanks (and its tabs too, with tabs_too)
// removed begins with the key; only as much of the line is looked at as the
// key needs.
bool packed_begins_with(std::string_view line, std::string_view key, bool tabs_too);

// The text left-justified: leading blanks moved to the end, length kept.
std::string left_justified(std::string_view s);

// Adds one to a count of header lines; a count that would leave 32 bits
// stops the run with a message naming the keyword.
void count_one(std::int32_t& count, std::string_view keyword, std::string_view stop_text);

}  // namespace cef::detail

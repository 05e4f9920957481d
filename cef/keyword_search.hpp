// Line searches through an open CEF file. Each starts with the line after
// the unit's current position; the position they leave is the only state
// that links one search to the next. None opens, closes or checks a unit.
//
// Three matching rules:
// - get_cef_paramc: the keyword stands in column 1 (a longer word that
//   begins with it matches too);
// - get_cef_paramc_new: the line with its blanks removed begins with the
//   keyword (an indent by blanks is allowed, an indent by a tab is not);
// - go_to_keyword: the line with its blanks and tabs removed begins with the
//   keyword; comment lines are skipped and the DATA_UNTIL line ends the search.
//
// The value of a found line is what follows its first "=" (blank when the
// line holds none, after a console note), blank-padded to 255 characters.
// The end of the file during a search prints two lines and stops the run
// with "*** EOF REACHED, program aborted" (exit 1).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace cef {

// Value of the next line with the keyword in column 1, or blanks when a line
// beginning with the end text comes first: data_reach is then set to 1 and
// the unit rewound ("DATA_UNTIL =" as end text also prints a console line).
std::string get_cef_paramc(std::string_view param, int ifc, std::int32_t& data_reach, std::string_view end_of_search);

// The same with lines of 300 characters and the blank-free match; at the end
// text the unit stays after that line and nothing is printed.
std::string get_cef_paramc_new(std::string_view param, int ifc, std::int32_t& data_reach,
                               std::string_view end_of_search);

// Positions the unit after the next line whose blank- and tab-free text
// begins with the keyword, or after the DATA_UNTIL line (with a console line).
void go_to_keyword(std::string_view param, int ifc);

// Rewinds and positions the unit after the first START_VARIABLE line whose
// name begins with param_name.
void go_back_to_the_beginning(int ifc, std::string_view param_name);

// In place, length kept: left-justify, then delete every blank (or tab).
void suppress_blank(std::string& arg_c);
void suppress_tab(std::string& arg_c);

}  // namespace cef

// The header readers: counters of INCLUDE, START_META and START_VARIABLE
// lines, and the readers of INCLUDE names, block names, metadata blocks and
// variable blocks. They walk the file open on the caller's unit with the
// keyword searches and open or close nothing.
//
// Order for a whole header: cef_find_n_metadata (from the file start),
// cef_r_metadata, cef_r_entry, cef_find_n_variables, cef_r_variables,
// cef_r_parameter. The counters add to the count they are given (set it to 0
// first) and leave the unit rewound, where the following name reader starts.
//
// Output texts: an element's size() is its declared length (the text is cut
// or blank-padded to it); an empty element receives the trimmed text. Output
// arrays shorter than the count are grown to it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cef/type_def_cef.hpp"

namespace cef {

// INCLUDE lines before the DATA_UNTIL line, from the current position; more
// than 100 in all stops the run.
void cef_find_n_include(int ifc, std::int32_t& n_include);
// START_META lines between the current position and the DATA_UNTIL line.
void cef_find_n_metadata(int ifc, std::int32_t& n_metadata);
// START_VARIABLE lines before the DATA_UNTIL line (the unit is rewound first).
void cef_find_n_variables(int ifc, std::int32_t& n_variables);

// The file names of the next n_include INCLUDE lines, each cut one character
// after its "ceh" and put behind include_dirname (quotes are kept).
void cef_r_include(int ifc, std::int32_t n_include, std::vector<std::string>& include_names,
                   std::string_view include_dirname);
// The names of the next n_metadata metadata blocks, left-justified.
void cef_r_metadata(int ifc, std::int32_t n_metadata, std::vector<std::string>& metadata_names);
// For each name, the block's VALUE_TYPE and ENTRY values (name left blank).
// A block of more than 199 ENTRY lines stops the run.
void cef_r_entry(int ifc, std::vector<cef_meta>& cef_entry, std::int32_t n_metadata,
                 const std::vector<std::string>& metadata_names);
// The names of the next n_variables variable blocks, left-justified.
void cef_r_variables(int ifc, std::int32_t n_variables, std::vector<std::string>& variable_names);
// For each name (in file order), the 40 attribute values of its block.
void cef_r_parameter(int ifc, std::vector<cef_parameter>& cef_param, std::int32_t n_variables,
                     const std::vector<std::string>& variable_names);

}  // namespace cef

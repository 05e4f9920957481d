// The header writers: one metadata block from a cef_meta, one variable block
// from a cef_parameter, written at the current position of a unit the caller
// has opened for writing. Absent components (first character blank) give no
// line; values are written without their trailing blanks and otherwise as
// they stand (a quote is never removed or doubled).
//
// A line that cannot be written ends the run: two empty lines, the writer's
// message, and the stop with its text (exit 1). The partly written output is
// removed with the unit closed.
#pragma once
#include <string>

#include "cef/type_def_cef.hpp"

namespace cef {

void w_cef_meta(int output_file_unit, const cef_meta& dummy_cef_meta);
void w_cef_parameter(int output_file_unit, const cef_parameter& dummy_var);

// The present date and time in UTC, "YYYY-MM-DDThh:mm:ss.000Z" and three
// blanks (27 characters).
std::string u_present_iso_time();

}  // namespace cef

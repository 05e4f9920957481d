// The driver's output buffer and the number fields of the PostScript lines.
// Only the driver routines write through these.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plenx::detail {

// Appends one line (the newline is added) to the file being written.
void ps_line(std::string_view text);
// The buffer itself, for callers that compose a line in place; they end it
// with '\n' and call ps_line_done().
std::string& ps_buffer();
void ps_line_done();
// Hands everything buffered to the file unit.
void ps_flush();
// Forgets what is buffered (a new file starts).
void ps_discard();

// Pending-stroke rule: writes "stroke" and an empty line when a stroke is
// pending, and clears the mark.
void ps_stroke_pending();

// A coordinate in points with two decimals, field width by magnitude
// (4 to 8 characters), limited to +-9999.9; a NaN is written as 0.
void append_coord(std::string& out, float value);
// Width of that field for a value (after the limit).
int coord_width(float value);
float coord_limit(float value);

// Fixed-point and integer fields; a value too wide prints asterisks.
std::string fixed(double value, int width, int decimals);
std::string integer(std::int64_t value, int width);

// Float to a 32-bit integer, truncated towards zero, limited to the range.
std::int32_t to_int_checked(double value);

// Refuses a call that needs an open PostScript file when none is open:
// message on standard output, then the library's stop (exit status 1).
void require_open(std::string_view routine);

}  // namespace plenx::detail

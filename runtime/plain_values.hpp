// The values of a data line read straight into their storage when they are
// the usual plain numbers separated by blanks. Anything else (a comma, a
// quote, a repeat count, a slash, a Fortran exponent letter, a value out of
// range, too few values) returns false, and the free-form read then reads
// the line again and gives the status and the messages. Values after the
// last one asked are not looked at, as in the free-form read.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace rt {

bool read_plain_values(std::string_view text, std::span<float> values);
bool read_plain_values(std::string_view text, std::span<std::int32_t> values);

}  // namespace rt

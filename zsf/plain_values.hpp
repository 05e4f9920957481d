// The values of a block line read straight into the block's storage when
// they are the usual plain numbers separated by blanks. Anything else (a
// comma, a quote, a repeat count, a slash, a Fortran exponent letter, a value
// out of range, too few values) returns false and the free-form read then
// reads the line again and gives the status and the messages.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace zsf::detail {

bool read_plain_block(std::string_view text, std::span<float> values);
bool read_plain_block(std::string_view text, std::span<std::int32_t> values);

}  // namespace zsf::detail

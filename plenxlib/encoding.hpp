// The library's 8-bit encoding: codes 0-127 keep the standard encoding, codes
// 128-255 are re-encoded with the glyph names of this table. The table the
// prolog writes holds 135 names: seven accents first, then one name for each
// code from 128 to 255.
#pragma once
#include <array>
#include <string_view>

namespace plenx {

constexpr int n_table_names = 135;

const std::array<std::string_view, n_table_names>& carspe();

}  // namespace plenx

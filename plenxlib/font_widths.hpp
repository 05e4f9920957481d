// Advance widths of the twelve standard text fonts at every code of the
// library's encoding, in thousandths of an em (generated source).
#pragma once
#include <array>
#include <cstdint>

namespace plenx::detail {

const std::array<std::array<std::int16_t, 256>, 12>& afm_widths();

}  // namespace plenx::detail

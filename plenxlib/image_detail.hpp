// Helpers shared by the image and scaling routines.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plenx::image_detail {

// Number of elements of an nx by ny matrix (0 when a size is 0 or below),
// computed in 64 bits. Stops through uperror_ when the array holds fewer.
std::size_t matrix_count(std::string_view routine, std::size_t have, std::int64_t nx,
                         std::int64_t ny);

// Truncation toward zero of t, plus 1, limited to 1..n: the level or class
// of a scaled value. A value that is not a number gives 1.
std::int32_t level_of(float t, std::int32_t n);

// Packed colour code of level `level` (1-based) of the current map: hue,
// saturation and brightness to red, green, blue, each times 255 truncated.
std::int32_t map_level_code(std::int32_t level);

}  // namespace plenx::image_detail

// Colour maps: the 25 predefined maps, a caller's own map, and the getters.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "plenxlib/state.hpp"

namespace plenx {

using level_values = std::array<float, max_levels>;

void dcolmap_(std::string_view colmap_name);
// Installs a caller's map of `nlevel` levels (1 to 256; more is refused).
void dcolmapu(std::string_view colmapu, std::int32_t nlevel, const float* hue, const float* sat, const float* bri);
// Current name (its size at least 10, blank-padded) and number of levels.
void gcolmap_(std::string& colmap_name, std::int32_t& nlevel);
// The predefined names; `names` must hold 25 texts of at least 10 characters.
void gcolmapa(std::array<std::string, n_maps>& names, std::int32_t& nbmap);
void gcolmapv(std::string& colmap_name, std::int32_t& nlevel, level_values& hue, level_values& sat,
              level_values& bri);
void ccollev_(std::int32_t level, float& hue, float& sat, float& bri);

}  // namespace plenx

// Characters drawn as pen strokes (independent of the PostScript fonts),
// with the line width, colour and dashes in force.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace plenx {

// Draws one stroke: the points (x + ix[i] * rmx, y + iy[i] * rmy), page cm,
// turned by `a` degrees about (x, y), joined from the first to point `in`.
// Returns 1.
std::int32_t upcincm_(float x, float y, std::span<const std::int32_t> ix,
                      std::span<const std::int32_t> iy, std::int32_t in, float rmx, float rmy,
                      float a);

// Draws the first character of `cara` with its reference point at (x, y),
// tax cm wide and tay cm high, turned by `angle` degrees about that point.
// A character outside the stroke set draws nothing.
void upchael_(std::string_view cara, float x, float y, float tax, float tay, float angle);

}  // namespace plenx

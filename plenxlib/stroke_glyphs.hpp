// The stroke character set: 73 characters drawn as polylines on a small
// integer grid (columns 0 to 6, rows -3 to 6; row 0 is the base line,
// capitals and digits reach row 6, lower-case letters row 4).
#pragma once
#include <cstdint>
#include <vector>

namespace plenx {

struct GlyphPoint {
  std::int32_t col = 0;
  std::int32_t row = 0;
  friend bool operator==(const GlyphPoint&, const GlyphPoint&) = default;
};

using GlyphStroke = std::vector<GlyphPoint>;
using Glyph = std::vector<GlyphStroke>;

// The strokes of character `c` in drawing order, or nullptr when the set
// does not hold it (a blank among others). Upper and lower case differ.
const Glyph* stroke_glyph(char c);

// Every character of the set, in table order.
const std::vector<char>& stroke_characters();

}  // namespace plenx

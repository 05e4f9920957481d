// The glyph table of the stroke characters, kept as text: one entry per
// character, its strokes separated by "|", each stroke a list of grid points
// "column,row". The table is parsed once, on first use.
#include "plenxlib/stroke_glyphs.hpp"

#include <array>
#include <charconv>
#include <map>
#include <string_view>

namespace plenx {
namespace {

// One table entry: the character and its strokes as text, which parse_glyph turns into points.
struct GlyphText {
  char c;
  std::string_view strokes;
};

// Dots are small closed squares one grid unit wide.
constexpr auto glyph_texts = std::to_array<GlyphText>({
    {'A', "1,0 3,6 5,0 4,3 2,3"},
    {'B', "1,0 1,6 4,6 5,5 5,4 4,3 1,3 4,3 5,2 5,1 4,0 1,0"},
    {'C', "5,5 4,6 2,6 1,5 1,1 2,0 4,0 5,1"},
    {'D', "1,0 1,6 3,6 5,4 5,2 3,0 1,0"},
    {'E', "5,6 1,6 1,3 4,3 1,3 1,0 5,0"},
    {'F', "5,6 1,6 1,3 4,3 1,3 1,0"},
    {'G', "5,5 4,6 2,6 1,5 1,1 2,0 4,0 5,1 5,3 3,3"},
    {'H', "1,6 1,0 1,3 5,3 5,6 5,0"},
    {'I', "2,6 4,6 3,6 3,0 2,0 4,0"},
    {'J', "3,6 5,6 4,6 4,1 3,0 2,0 1,1"},
    {'K', "1,6 1,0 1,2 5,6 2,3 5,0"},
    {'L', "1,6 1,0 5,0"},
    {'M', "1,0 1,6 3,3 5,6 5,0"},
    {'N', "1,0 1,6 5,0 5,6"},
    {'O', "2,6 1,5 1,1 2,0 4,0 5,1 5,5 4,6 2,6"},
    {'P', "1,0 1,6 4,6 5,5 5,4 4,3 1,3"},
    {'Q', "4,0 2,0 1,1 1,5 2,6 4,6 5,5 5,1 4,0 3,1 5,-1"},
    {'R', "1,0 1,6 4,6 5,5 5,4 4,3 1,3 3,3 5,0"},
    {'S', "5,5 4,6 2,6 1,5 1,4 2,3 4,3 5,2 5,1 4,0 2,0 1,1"},
    {'T', "1,6 5,6 3,6 3,0"},
    {'U', "1,6 1,1 2,0 4,0 5,1 5,6"},
    {'V', "1,6 3,0 5,6"},
    {'W', "1,6 2,0 3,4 4,0 5,6"},
    {'X', "1,6 5,0 3,3 1,0 5,6"},
    {'Y', "1,6 3,3 5,6 3,3 3,0"},
    {'Z', "1,6 5,6 1,0 5,0"},
    {'a', "5,4 5,0 5,1 4,0 2,0 1,1 1,3 2,4 4,4 5,3"},
    {'b', "1,6 1,0 1,1 2,0 4,0 5,1 5,3 4,4 2,4 1,3"},
    {'c', "5,3 4,4 2,4 1,3 1,1 2,0 4,0 5,1"},
    {'d', "5,6 5,0 5,1 4,0 2,0 1,1 1,3 2,4 4,4 5,3"},
    {'e', "1,2 5,2 5,3 4,4 2,4 1,3 1,1 2,0 4,0 5,1"},
    {'f', "5,5 4,6 3,6 2,5 2,0 2,3 1,3 4,3"},
    {'g', "1,-2 2,-3 4,-3 5,-2 5,3 4,4 2,4 1,3 1,1 2,0 4,0 5,1"},
    {'h', "1,6 1,0 1,3 2,4 4,4 5,3 5,0"},
    {'i', "1,4 1,1 2,0 4,0 5,1 | 1,5 1,6 2,6 2,5 1,5"},
    {'j', "4,4 4,-2 3,-3 2,-3 1,-2 | 4,5 4,6 5,6 5,5 4,5"},
    {'k', "1,6 1,0 1,1 4,4 2,2 5,0"},
    {'l', "3,6 3,0"},
    {'m', "1,0 1,4 1,3 2,4 3,3 3,0 3,3 4,4 5,3 5,0"},
    {'n', "1,0 1,4 1,3 2,4 4,4 5,3 5,0"},
    {'o', "2,4 1,3 1,1 2,0 4,0 5,1 5,3 4,4 2,4"},
    {'p', "1,-3 1,4 1,3 2,4 4,4 5,3 5,1 4,0 2,0 1,1"},
    {'q', "5,-3 5,4 5,3 4,4 2,4 1,3 1,1 2,0 4,0 5,1"},
    {'r', "1,0 1,4 1,2 3,4 4,4 5,3"},
    {'s', "5,3 4,4 2,4 1,3 2,2 4,2 5,1 4,0 2,0 1,1"},
    {'t', "1,4 4,4 2,4 2,6 2,1 3,0 4,0 5,1"},
    {'u', "1,4 1,1 2,0 4,0 5,1 5,4 5,0"},
    {'v', "1,4 3,0 5,4"},
    {'w', "1,4 2,0 3,3 4,0 5,4"},
    {'x', "1,4 5,0 3,2 1,0 5,4"},
    {'y', "1,4 3,0 5,4 3,0 2,-2 1,-3"},
    {'z', "1,4 5,4 1,0 5,0"},
    {'0', "2,6 1,4 1,2 2,0 4,0 5,2 5,4 4,6 2,6"},
    {'1', "1,5 3,6 3,0 2,0 4,0"},
    {'2', "1,5 2,6 4,6 5,5 5,4 1,0 5,0"},
    {'3', "1,5 2,6 4,6 5,5 5,4 4,3 2,3 4,3 5,2 5,1 4,0 2,0 1,1"},
    {'4', "4,0 4,6 1,2 5,2"},
    {'5', "5,6 1,6 1,3 4,3 5,2 5,1 4,0 2,0 1,1"},
    {'6', "5,5 4,6 2,6 1,5 1,1 2,0 4,0 5,1 5,2 4,3 2,3 1,2"},
    {'7', "1,6 5,6 2,0"},
    {'8', "2,3 1,4 1,5 2,6 4,6 5,5 5,4 4,3 2,3 1,2 1,1 2,0 4,0 5,1 5,2 4,3"},
    {'9', "5,4 4,3 2,3 1,4 1,5 2,6 4,6 5,5 5,1 4,0 2,0 1,1"},
    {'+', "3,1 3,5 3,3 1,3 5,3"},
    {'-', "1,3 5,3"},
    {'.', "2,0 2,1 3,1 3,0 2,0"},
    {'/', "1,0 5,6"},
    {':', "2,1 2,2 3,2 3,1 2,1 | 2,4 2,5 3,5 3,4 2,4"},
    {'(', "4,6 3,5 2,4 2,2 3,1 4,0"},
    {')', "2,6 3,5 4,4 4,2 3,1 2,0"},
    {'%', "1,0 5,6 | 1,5 1,6 2,6 2,5 1,5 | 4,0 4,1 5,1 5,0 4,0"},
    {'=', "1,2 5,2 | 1,4 5,4"},
    {',', "3,0 2,0 2,1 3,1 3,0 2,-2"},
    {';', "2,4 2,5 3,5 3,4 2,4 | 3,0 2,0 2,1 3,1 3,0 2,-2"},
});

// Reads a decimal integer with an optional minus sign, as the rows below the base line need
// ("5,-1" in Q). from_chars skips no blanks, so the caller must cut the number out exactly; text
// without a leading number gives 0.
std::int32_t parse_int(std::string_view s) {
  std::int32_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// Splits on blanks and cuts each piece at its comma. For "1,6 3,0" the first piece ends at index 3
// and gives column 1, row 6; the blank is skipped, and the second piece runs to the end at 7 and
// gives column 3, row 0.
GlyphStroke parse_stroke(std::string_view text) {
  GlyphStroke stroke;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Skipping blanks one at a time lets the strokes keep the spaces written around "|".
    if (text[pos] == ' ') {
      ++pos;
      continue;
    }
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view point = text.substr(pos, end - pos);
    const std::size_t comma = point.find(',');
    // The table must have a comma in each point: without one, find returns npos, npos + 1 wraps to
    // 0, and column and row would both be read from the same text.
    stroke.push_back({parse_int(point.substr(0, comma)), parse_int(point.substr(comma + 1))});
    pos = end;
  }
  return stroke;
}

// Cuts the text at each "|" and parses the pieces in order. "1,2 5,2 | 1,4 5,4" has its bar at
// index 8, so the pieces are [0, 8) and [9, 17), giving two strokes of two points.
Glyph parse_glyph(std::string_view text) {
  Glyph glyph;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t bar = text.find('|', pos);
    if (bar == std::string_view::npos) bar = text.size();
    glyph.push_back(parse_stroke(text.substr(pos, bar - pos)));
    // For the last piece bar equals the text size, so pos ends one past it and stops the loop. A
    // trailing "|" would leave pos equal to the size and add an empty stroke.
    pos = bar + 1;
  }
  return glyph;
}

// The map serves lookup by character but sorts its keys, so the order of the table is kept
// separately in a vector.
struct GlyphTable {
  std::map<char, Glyph> glyphs;
  std::vector<char> order;
};

// Built by the first call to either public function. Initialization of a local static runs once
// even with concurrent callers, and the table is const afterwards, so the references and pointers
// given out stay valid until static objects are destroyed at exit.
const GlyphTable& table() {
  static const GlyphTable t = [] {
    GlyphTable built;
    for (const GlyphText& g : glyph_texts) {
      // emplace keeps the first entry of a repeated character while the vector would list it
      // twice, so characters in glyph_texts must be unique.
      built.glyphs.emplace(g.c, parse_glyph(g.strokes));
      built.order.push_back(g.c);
    }
    return built;
  }();
  return t;
}

}  // namespace

// The result points into the shared table: callers must not delete it, and the same character
// gives the same pointer each time.
const Glyph* stroke_glyph(char c) {
  const auto& glyphs = table().glyphs;
  auto it = glyphs.find(c);
  return it == glyphs.end() ? nullptr : &it->second;
}

const std::vector<char>& stroke_characters() { return table().order; }

}  // namespace plenx

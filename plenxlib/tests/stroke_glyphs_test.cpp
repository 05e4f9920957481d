/*
 * Checks the table of stroke characters that stroke_glyph looks up. A glyph is a list of strokes
 * and a stroke is a list of grid points joined in order. Some glyphs are compared point by point,
 * the rest by stroke count, grid limits and closed dots.
 */
#include "plenxlib/stroke_glyphs.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using plenx::Glyph;
using plenx::GlyphPoint;
using plenx::stroke_glyph;

struct TellingRow {
  char c;
  Glyph strokes;
};

TEST(StrokeGlyphs, TellingRowsExactly) {
  const TellingRow rows[] = {
      {'0', {{{2, 6}, {1, 4}, {1, 2}, {2, 0}, {4, 0}, {5, 2}, {5, 4}, {4, 6}, {2, 6}}}},
      {'1', {{{1, 5}, {3, 6}, {3, 0}, {2, 0}, {4, 0}}}},
      {'A', {{{1, 0}, {3, 6}, {5, 0}, {4, 3}, {2, 3}}}},
      {'i', {{{1, 4}, {1, 1}, {2, 0}, {4, 0}, {5, 1}}, {{1, 5}, {1, 6}, {2, 6}, {2, 5}, {1, 5}}}},
      {'-', {{{1, 3}, {5, 3}}}},
      {'l', {{{3, 6}, {3, 0}}}},
      {'/', {{{1, 0}, {5, 6}}}},
      {'g', {{{1, -2}, {2, -3}, {4, -3}, {5, -2}, {5, 3}, {4, 4}, {2, 4}, {1, 3}, {1, 1}, {2, 0},
              {4, 0}, {5, 1}}}},
  };
  for (const TellingRow& row : rows) {
    const Glyph* g = stroke_glyph(row.c);
    // Stops the test here, since the next line dereferences the pointer.
    ASSERT_NE(g, nullptr) << row.c;
    EXPECT_EQ(*g, row.strokes) << row.c;
  }
}

TEST(StrokeGlyphs, SeventyThreeCharactersInEightyStrokesOnTheGrid) {
  const std::string expected =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-./:()%=,;";
  const std::string several = ":=;ij%";
  ASSERT_EQ(plenx::stroke_characters().size(), 73u);
  EXPECT_EQ(std::string(plenx::stroke_characters().begin(), plenx::stroke_characters().end()),
            expected);
  std::size_t strokes = 0;
  for (char c : expected) {
    const Glyph* g = stroke_glyph(c);
    ASSERT_NE(g, nullptr) << c;
    // The percent sign is also in the list of several strokes, so it is tested first. The total
    // follows from this: 73 characters, one more for each of the five with two strokes, two more
    // for the percent sign, 80.
    const std::size_t want = c == '%' ? 3u : several.find(c) != std::string::npos ? 2u : 1u;
    EXPECT_EQ(g->size(), want) << c;
    strokes += g->size();
    for (const auto& stroke : *g) {
      EXPECT_GE(stroke.size(), 2u) << c;
      for (const GlyphPoint& p : stroke) {
        // Negative rows lie below the base line; the g goes down to row -3.
        EXPECT_TRUE(p.col >= 0 && p.col <= 6 && p.row >= -3 && p.row <= 6)
            << c << " (" << p.col << "," << p.row << ")";
      }
    }
  }
  EXPECT_EQ(strokes, 80u);
}

TEST(StrokeGlyphs, DotsAreClosedSquares) {
  for (char c : std::string(".:;ij%")) {
    const Glyph& g = *stroke_glyph(c);
    // A square needs five points, the fifth equal to the first, as in the dot of i: (1,5), (1,6),
    // (2,6), (2,5), (1,5).
    bool has_square = false;
    for (const auto& s : g)
      if (s.size() >= 5 && s.front() == s[4]) has_square = true;
    EXPECT_TRUE(has_square) << c;
  }
}

TEST(StrokeGlyphs, OthersAreNotInTheSet) {
  for (char c : std::string(" ?!*#\"'\t")) EXPECT_EQ(stroke_glyph(c), nullptr) << int(c);
}

}  // namespace

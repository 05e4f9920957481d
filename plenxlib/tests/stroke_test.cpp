/*
 * Draws single characters into a plot file and compares the pen lines found there with positions
 * worked out by hand in points. upchael_ draws a whole character, upcincm_ one stroke from arrays
 * of grid columns and rows. Each case opens its own PlotSession, draws, closes it and then reads
 * the file back.
 */
#include "plenxlib/stroke.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/state.hpp"
#include "plenxlib/testing/plot_session.hpp"

namespace {

using plenx::test::PlotSession;
using rt::testing::capture;
using Lines = std::vector<std::string>;

// The pen lines ("... STP moveto" / "lineto") of a file.
Lines pen_lines(const std::string& text) {
  // Keeps the order of the file, because the order of the moves is part of what is compared. The
  // leading blank in the endings makes STP a separate word.
  Lines out;
  for (const auto& l : rt::testing::lines_of(text))
    if (l.ends_with(" STP moveto") || l.ends_with(" STP lineto")) out.push_back(l);
  return out;
}

struct StrokeCase {
  const char* name;
  std::string cara;
  float x, y, angle;
  Lines pen;
};

TEST(StrokeCharacters, DrawnOnTheGrid) {
  // Grid unit 1 cm (6 cm wide and high); 1 cm = 28.346457 points after a
  // margin of 34.01575 points: 0 -> 34.02, 1 -> 62.36, 2 -> 90.71,
  // 3 -> 119.06, 4 -> 147.40, 5 -> 175.75, 6 -> 204.09, 7 -> 232.44,
  // 10 -> 317.48, 11 -> 345.83, 12 -> 374.17, 13 -> 402.52, 14 -> 430.87, 15 -> 459.21.
  const StrokeCase cases[] = {
      {"A", "A", 0.0f, 0.0f, 0.0f,
       {"62.36 34.02 STP moveto", "119.06 204.09 STP lineto", "175.75 34.02 STP lineto",
        "147.40 119.06 STP lineto", "90.71 119.06 STP lineto"}},
      {"A turned by 90 about (10, 10)", "A", 10.0f, 10.0f, 90.0f,
       {"317.48 345.83 STP moveto", "147.40 402.52 STP lineto", "317.48 459.21 STP lineto",
        "232.44 430.87 STP lineto", "232.44 374.17 STP lineto"}},
      {"i: the pen is lifted between stem and dot", "i", 0.0f, 0.0f, 0.0f,
       {"62.36 147.40 STP moveto", "62.36 62.36 STP lineto", "90.71 34.02 STP lineto",
        "147.40 34.02 STP lineto", "175.75 62.36 STP lineto", "62.36 175.75 STP moveto",
        "62.36 204.09 STP lineto", "90.71 204.09 STP lineto", "90.71 175.75 STP lineto",
        "62.36 175.75 STP lineto"}},
      {"only the first character counts", "l-", 0.0f, 0.0f, 0.0f,
       {"119.06 204.09 STP moveto", "119.06 34.02 STP lineto"}},
      {"a blank draws nothing", " ", 0.0f, 0.0f, 0.0f, {}},
      {"? draws nothing", "?", 0.0f, 0.0f, 0.0f, {}},
      {"an empty text draws nothing", "", 0.0f, 0.0f, 0.0f, {}},
  };
  for (const StrokeCase& c : cases) {
    PlotSession plot;
    ASSERT_FALSE(plot.open().stopped());
    const std::string before = plot.text();
    capture([&] { plenx::upchael_(c.cara, c.x, c.y, 6.0f, 6.0f, c.angle); });
    // The two counters in numvec together must grow by one for each pen line, so A gives 5, i
    // gives 5 + 5 = 10 and a character without a glyph gives 0.
    const auto moves = plenx::numvec.nbppo + plenx::numvec.nbpmo;
    ASSERT_FALSE(plot.close().stopped());
    EXPECT_EQ(pen_lines(plot.text()), c.pen) << c.name;
    EXPECT_EQ(moves, static_cast<std::int32_t>(c.pen.size())) << c.name;
    EXPECT_EQ(plot.check(), "") << c.name;
  }
}

TEST(StrokeCharacters, OneStrokeRefusesArraysShorterThanItsCount) {
  PlotSession plot;
  ASSERT_FALSE(plot.open().stopped());
  const std::vector<std::int32_t> ix = {0, 1}, iy = {0, 1};
  std::int32_t result = 0;
  // A count equal to the array length is the largest one accepted. With 3 points asked from arrays
  // of 2, the call below stops with status 1.
  capture([&] { result = plenx::upcincm_(1.0f, 1.0f, ix, iy, 2, 1.0f, 1.0f, 0.0f); });
  EXPECT_EQ(result, 1);
  auto r = capture([&] { plenx::upcincm_(1.0f, 1.0f, ix, iy, 3, 1.0f, 1.0f, 0.0f); });
  EXPECT_TRUE(r.stopped() && r.status() == 1);
  EXPECT_NE(r.out.find("upcincm_: in = 3 points asked, the arrays hold fewer"), std::string::npos);
  EXPECT_EQ(plot.check(), "");
}

}  // namespace

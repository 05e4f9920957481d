// Markers, arrows, arcs, the sheet icon, the sun and the geometry helpers.
#include "plenxlib/symbols.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/tests/figure_test_support.hpp"
#include "runtime/fixed_text.hpp"

namespace plenx::test {
namespace {

float distance(const PenMove& a, float x, float y) { return std::hypot(a.x - x, a.y - y); }

// All markers go into one file, so their moves come back as one list. The index at holds where the
// current marker starts: tria takes 0 to 3, carr 4 to 8, and so on up to 118 moves in all. The
// longer name triangle is accepted and gives 4 moves, as tria does.
TEST(Symbols, MarkerStrokes) {
  struct Case {
    const char* name;
    std::size_t moves;
  };
  const Case cases[] = {{"tria", 4}, {"carr", 5}, {"plus", 4}, {"croi", 4},  {"octo", 9},  {"dode", 13},
                        {"diam", 5}, {"star", 6}, {"pota", 23}, {"circ", 37}, {"hmar", 2}, {"vmar", 2},
                        {"triangle", 4}};
  PlotSession plot;
  const auto moves = pen_moves(drawn(plot, [&] {
    for (const Case& c : cases) ppagsym_(5, 5, 0, 1, 2, c.name);
  }));
  std::size_t at = 0;
  for (const Case& c : cases) {
    // Must stop the test, since the loop below would otherwise read past the end of moves.
    ASSERT_LE(at + c.moves, moves.size()) << c.name;
    // Each marker has to begin with a pen-up move, or a line would join it to the one before.
    EXPECT_FALSE(moves[at].down) << c.name;
    // Every vertex lies in the 1 x 2 box centred on (5, 5).
    for (std::size_t i = at; i < at + c.moves; ++i) {
      EXPECT_LE(std::fabs(moves[i].x - 5), 0.5f + 1e-3f) << c.name;
      EXPECT_LE(std::fabs(moves[i].y - 5), 1.0f + 1e-3f) << c.name;
    }
    at += c.moves;
  }
  EXPECT_EQ(at, moves.size());
}

// The zero size adds no moves, the square 5 and the triangle 4, which makes 9. The square
// therefore has indices 0 to 4 and the triangle 5 to 8.
TEST(Symbols, MarkerSizesAndCorner) {
  PlotSession plot;
  const auto moves = pen_moves(drawn(plot, [] {
    ppagsym_(5, 5, 0, 0, 0, "carr");     // nothing
    ppagsym_(5, 5, 0, -1, -1, "carr");   // 5 % of the figure unit
    ppagsym_(2, 3, 1, 1, 1, "tria");     // the point is the lower left corner
  }));
  ASSERT_EQ(moves.size(), 9u);
  // 18.027756 is the diagonal of a figure 15 cm wide and 10 cm high, the square root of 225 + 100.
  // Five per cent of it is a side of 0.901, so the square runs from about 4.549 to 5.451.
  const float half = 0.05f * 18.027756f / 2.0f;
  EXPECT_NEAR(moves[0].x, 5 - half, 0.001f);
  EXPECT_NEAR(moves[0].y, 5 - half, 0.001f);
  EXPECT_NEAR(moves[2].x, 5 + half, 0.001f);
  EXPECT_NEAR(moves[2].y, 5 + half, 0.001f);
  EXPECT_NEAR(moves[5].x, 2, 0.001f);
  EXPECT_NEAR(moves[5].y, 3, 0.001f);
  EXPECT_NEAR(moves[7].x, 2.5f, 0.001f);  // apex
  EXPECT_NEAR(moves[7].y, 4, 0.001f);
}

TEST(Symbols, RoundDot) {
  PlotSession plot;
  const auto lines = drawn(plot, [] {
    // With these limits one user unit is 1 cm in both directions and the origin is at page (4, 8),
    // so the point (3, 3) falls on page (7, 11).
    dfiglim_(0, 15, 0, 10);
    pfigrond(3, 3, 0.2f);
  });
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "fill"), 1);
  const auto moves = pen_moves(lines);
  ASSERT_EQ(moves.size(), 13u);
  float dx = 0, dy = 0;
  for (const PenMove& m : moves) {
    // The largest offset from the centre in each direction is the radius, 0.1 for the diameter of
    // 0.2 passed above.
    dx = std::max(dx, std::fabs(m.x - 7));
    dy = std::max(dy, std::fabs(m.y - 11));
  }
  EXPECT_NEAR(dx, 0.1f, 0.001f);
  EXPECT_NEAR(dy, 0.1f, 0.001f);
}

// An arrow takes 9 moves: the first is the middle of the tail and the fifth is the tip. The three
// arrows drawn start at 0, 9 and 18, so their tips are moves 4, 13 and 22; the arrow of zero size
// adds none.
TEST(Symbols, Arrows) {
  PlotSession plot;
  const auto moves = pen_moves(drawn(plot, [] {
    ppagarr_(5, 5, 1, 2, 0.2f, 0.5f, 0.4f, 90);   // tip at the point
    ppagarr_(5, 5, -1, 1, 0.2f, 2, 0.4f, 0);      // head longer than the body
    ppagarr_(5, 5, 0, 2, 0.2f, 0.5f, 0.4f, 0);    // centred on the point
    ppagarr_(5, 5, 0, 0, 0, 0.5f, 0.4f, 0);       // nothing
  }));
  ASSERT_EQ(moves.size(), 27u);
  EXPECT_NEAR(moves[0].x, 5, 0.001f);  // tail 2 cm below the tip
  EXPECT_NEAR(moves[0].y, 3, 0.001f);
  EXPECT_NEAR(moves[4].x, 5, 0.001f);
  EXPECT_NEAR(moves[4].y, 5, 0.001f);
  // The head of 2 is longer than the body of 1, so the shaft shrinks to nothing and the tip moves
  // out to 5 + 2 = 7.
  EXPECT_NEAR(moves[13].x, 7, 0.001f);  // shaft of length 0, tip at 2
  EXPECT_NEAR(moves[11].x, 5, 0.001f);
  // A body of 2 centred on x = 5 runs from 4 to 6.
  EXPECT_NEAR(moves[18].x, 4, 0.001f);  // tail of the centred arrow
  EXPECT_NEAR(moves[22].x, 6, 0.001f);
}

// Independent check: the tip lies at max(bodyl, headl) from the tail for
// random angles and sizes.
TEST(Symbols, ArrowTipDistance) {
  // A fixed seed, so that a failure can be repeated.
  std::mt19937 gen(2026);
  std::uniform_real_distribution<float> angle(-360, 360), length(0.1f, 3), width(0.05f, 0.5f);
  struct Arrow {
    float bodyl, headl;
  };
  std::vector<Arrow> arrows;
  PlotSession plot;
  const auto moves = pen_moves(drawn(plot, [&] {
    for (int i = 0; i < 60; ++i) {
      // The lengths are kept because the check needs them after drawing; inside braces they are
      // drawn from left to right. The widths and the angle are drawn within the call, in an order
      // C++ leaves open, but the expected distance doesn't depend on them.
      const Arrow a{length(gen), length(gen)};
      arrows.push_back(a);
      ppagarrf(9, 13, -1, a.bodyl, width(gen), a.headl, width(gen), angle(gen));
    }
  }));
  ASSERT_EQ(moves.size(), 9u * arrows.size());
  for (std::size_t i = 0; i < arrows.size(); ++i) {
    EXPECT_NEAR(distance(moves[9 * i + 4], 9, 13), std::max(arrows[i].bodyl, arrows[i].headl), 0.001f) << i;
  }
}

TEST(Symbols, CircleArcs) {
  struct Case {
    float teta1, teta2, dteta;
    std::size_t chords;
    float last_angle;
  };
  // Equal angles mean a full turn. An end below the start goes on through 360, so 350 to 10 ends
  // at 370 after 20 / 5 = 4 chords. A step that doesn't divide the arc runs past its end: 95 / 10
  // needs 10 chords and stops at 100.
  const Case cases[] = {{0, 0, 10, 36, 360}, {350, 10, 5, 4, 370}, {0, 95, 10, 10, 100}, {90, 270, 5, 36, 270}};
  for (const Case& c : cases) {
    PlotSession plot;
    const auto moves = pen_moves(drawn(plot, [&] { ppagcir_(9, 13, 2, c.teta1, c.teta2, c.dteta); }));
    // A run of n chords has n + 1 points, the first being the pen-up move.
    ASSERT_EQ(moves.size(), c.chords + 1) << c.teta1 << " " << c.teta2;
    // Degrees to radians, pi / 180.
    const float a = c.last_angle * 0.017453292f;
    EXPECT_NEAR(moves.back().x, 9 + 2 * std::cos(a), 0.001f);
    EXPECT_NEAR(moves.back().y, 13 + 2 * std::sin(a), 0.001f);
    for (const PenMove& m : moves) EXPECT_NEAR(distance(m, 9, 13), 2, 0.001f);
  }
  // A zero step can't advance along the arc, so nothing may be drawn.
  PlotSession zero;
  EXPECT_TRUE(pen_moves(drawn(zero, [] {
                ppagcir_(9, 13, 2, 0, 90, 0);
                ppagell_(9, 13, 2, 1, 0, 0, 90, 0);
              })).empty());
}

TEST(Symbols, EllipseArcsAndFigureVariants) {
  PlotSession plot;
  const auto moves = pen_moves(drawn(plot, [] {
    ppagell_(9, 13, 2, 1, 90, 0, 90, 30);  // inclined by 90 degrees
    // Must come before the pfig calls, which convert with these limits. The page calls above don't
    // use them.
    dfiglim_(0, 30, 0, 10);                // 2 user units per cm in x
    pfigcir_(10, 5, 2, 0, 0, 90);          // radius 1 cm on the page
    pfigell_(10, 5, 4, 1, 0, 0, 90, 90);   // semi-axes 2 and 1 cm
    pfigarr_(10, 5, -1, 4, 0.2f, 1, 0.4f, 0);  // body 2 cm long
  }));
  // The steps give the counts: 90 / 30 + 1 = 4, a full circle in quarters 4 + 1 = 5, one chord 2,
  // and the arrow 9. The parts start at 0, 4, 9 and 11, so the arrow tip is move 11 + 4 = 15.
  ASSERT_EQ(moves.size(), 4u + 5u + 2u + 9u);
  EXPECT_NEAR(moves[0].x, 9, 0.001f);  // angle 0 turned to 90: straight up
  EXPECT_NEAR(moves[0].y, 15, 0.001f);
  EXPECT_NEAR(moves[3].x, 8, 0.001f);  // angle 90 turned to 180: left
  EXPECT_NEAR(moves[3].y, 13, 0.001f);
  EXPECT_NEAR(moves[4].x, 10, 0.001f);  // centre (10, 5) is (9, 13) on the page
  EXPECT_NEAR(moves[4].y, 13, 0.001f);
  EXPECT_NEAR(moves[9].x, 11, 0.001f);
  EXPECT_NEAR(moves[10].y, 14, 0.001f);
  EXPECT_NEAR(moves[15].x, 11, 0.001f);  // arrow tip 2 cm from its tail
}

TEST(Symbols, SheetIcon) {
  for (int ipos : {-1, 1}) {
    PlotSession plot;
    const auto moves = pen_moves(drawn(plot, [&] { ppaglea_(5, 5, 3, 4, ipos); }));
    ASSERT_GT(moves.size(), 20u);
    // The sheet lies on the side of the corner that ipos gives, within its
    // 3 x 4 box (the rounded corners bulge by less than 0.2 cm).
    for (const PenMove& m : moves) {
      // Distance from the corner towards the side where the sheet should lie, left for -1 and
      // right for 1, so one pair of limits serves both.
      const float across = ipos == -1 ? 5 - m.x : m.x - 5;
      EXPECT_GE(across, -0.2f) << ipos;
      EXPECT_LE(across, 3.2f) << ipos;
      EXPECT_GE(m.y, 4.8f) << ipos;
      EXPECT_LE(m.y, 9.2f) << ipos;
    }
  }
  PlotSession figure;
  const auto moves = pen_moves(drawn(figure, [] {
    dfiglim_(0, 30, 0, 10);
    // Six user units in x are 3 cm, so the sheet spans x from 6 to 9 on the page, with 0.2 cm
    // allowed on either side.
    pfiglea_(10, 2, 6, 4, -1);  // 3 x 4 cm at page (9, 10)
  }));
  for (const PenMove& m : moves) {
    EXPECT_LE(m.x, 9.2f);
    EXPECT_GE(m.x, 5.8f);
  }
}

TEST(Symbols, Sun) {
  PlotSession plot;
  float r = -1, g = -1, b = -1;
  std::string letter(1, ' ');
  const auto lines = drawn(plot, [&] {
    // Sets a colour of its own first, so the test can tell whether ppagsun_ puts it back after
    // using others.
    dlinrgb_(0.2f, 0.4f, 0.6f);
    ppagsun_(10, 20, 1, 2, 8, 0.15f, 1, 0.1f, 0.8f);
    glinrgb_(r, g, b);
    glincol_(letter);
  });
  // The colour comes back as numbers; the letter stays black from the outlines.
  EXPECT_FLOAT_EQ(r, 0.2f);
  EXPECT_FLOAT_EQ(g, 0.4f);
  EXPECT_FLOAT_EQ(b, 0.6f);
  EXPECT_EQ(letter, "n");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "fill"), 2);
  const auto moves = pen_moves(lines);
  // Eight rays need an outer and an inner point each and one more to close, 17 in all, and the
  // disc takes 360. Both shapes are in the file twice.
  ASSERT_EQ(moves.size(), 2u * 17u + 2u * 360u);
  EXPECT_NEAR(moves[0].x, 10, 0.001f);  // the first ray points up
  EXPECT_NEAR(moves[0].y, 22, 0.001f);
  EXPECT_NEAR(distance(moves[1], 10, 20), 1, 0.001f);
}

TEST(Symbols, Refusals) {
  // The message lists the accepted names, each after a blank: 19 characters and 12 times 5 make
  // 79, then fitted to 80. Names are matched by case, so Tria is refused.
  std::string names = "ppagsym_: Tria# de ";
  for (const char* n : {"tria", "carr", "plus", "croi", "octo", "dode", "diam", "star", "pota", "circ", "hmar", "vmar"}) {
    names += std::string(" ") + n;
  }
  expect_fatal([] { ppagsym_(5, 5, 0, 1, 1, "Tria"); }, rt::fit(names, 80));
  expect_fatal([] { ppagsym_(5, 5, 0, 1, 1, "tri"); }, "ppagsymb_: length of symb must be ge 4");
  // 0 and 50 are the nearest values outside the accepted range of 1 to 49.
  expect_fatal([] { ppagsun_(5, 5, 1, 2, 0, 0, 1, 0, 1); }, "ppagsun_: nray must be from 1 to 49");
  expect_fatal([] { ppagsun_(5, 5, 1, 2, 50, 0, 1, 0, 1); }, "ppagsun_: nray must be from 1 to 49");
  // No dfiglim_ call comes before, so there is no scale to convert with.
  expect_fatal([] { pfigsym_(5, 5, 0, 1, 1, "carr"); }, "gfigsca_: scale x undefined");
  expect_fatal([] { pfigarrf(5, 5, 0, 1, 1, 1, 1, 0); }, "gfigsca_: scale x undefined");
  float a = 0, b = 0, c = 0, d = 0;
  // The points are 3 apart, but a circle of radius 1 spans only 2. The ellipse below fails
  // likewise: 5 apart, with a longest axis of 4.
  expect_fatal([&] { ccirarc_(0, 0, 0, 3, 1, a, b, c, d); }, "ccirarc_:pas de solution !!!");
  expect_fatal([&] { cellarc_(0, 0, 0, 5, 1, 2, a, b, c, d); }, "cellarc_:pas de solution !!!");
}

TEST(Symbols, CoordinateHelpers) {
  struct Sph {
    float x, y, z, r, teta, phi;
  };
  // teta is measured from the z axis and phi from x in the xy plane, both in degrees. The origin
  // has no direction and must give teta 90 and phi 0.
  const Sph sph[] = {{0, 1, 0, 1, 90, 90}, {-1, 0, 0, 1, 90, 180}, {0, 0, 0, 0, 90, 0}, {0, 0, 2, 2, 0, 0},
                     {1, 1, 0, 1.4142135f, 90, 45}};
  for (const Sph& s : sph) {
    float r = 0, teta = 0, phi = 0;
    ccarsph_(s.x, s.y, s.z, r, teta, phi);
    EXPECT_NEAR(r, s.r, 1e-5f);
    EXPECT_NEAR(teta, s.teta, 1e-4f);
    EXPECT_NEAR(phi, s.phi, 1e-4f);
    float x = 0, y = 0, z = 0;
    // Goes back from the computed values, so the two conversions must also agree with each other.
    csphcar_(r, teta, phi, x, y, z);
    EXPECT_NEAR(x, s.x, 1e-5f);
    EXPECT_NEAR(y, s.y, 1e-5f);
    EXPECT_NEAR(z, s.z, 1e-5f);
  }
  float r = 0, teta = 0;
  ccarpol_(0, -1, r, teta);
  EXPECT_NEAR(r, 1, 1e-6f);
  // ccarpol_ gives the downward direction as 270, whereas cmodpha_ below gives it as -90.
  EXPECT_NEAR(teta, 270, 1e-4f);
  ccarpol_(0, 0, r, teta);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(teta, 0);
  float x = 0, y = 0;
  cpolcar_(2, 90, x, y);
  EXPECT_NEAR(x, 0, 1e-6f);
  EXPECT_NEAR(y, 2, 1e-6f);
  // Turns (2, 1) by 90 degrees about (1, 1): the offset (1, 0) becomes (0, 1), which gives (1, 2).
  cplarot_(1, 1, 90, 2, 1, x, y);
  EXPECT_NEAR(x, 1, 1e-6f);
  EXPECT_NEAR(y, 2, 1e-6f);
  float m = 0;
  cvecmod_(1, 2, 2, m);
  EXPECT_EQ(m, 3.0f);
  float mod = 0, pha = 0;
  cmodpha_({0, -2}, mod, pha);
  EXPECT_NEAR(mod, 2, 1e-6f);
  EXPECT_NEAR(pha, -90, 1e-4f);
  cmodpha_({0, 0}, mod, pha);
  EXPECT_EQ(pha, 0);
}

TEST(Symbols, CircleThroughTwoPoints) {
  float xc = 0, yc = 0, t1 = 0, t2 = 0;
  // Half the chord is 0.5, so the centre is the square root of 1 - 0.25 = 0.866 away from it, on
  // the left going from the first point to the second. Seen from there the points are at -30 and
  // 30 degrees.
  ccirarc_(0, 0, 0, 1, 1, xc, yc, t1, t2);
  EXPECT_NEAR(xc, -0.866f, 1e-3f);
  EXPECT_NEAR(yc, 0.5f, 1e-4f);
  EXPECT_NEAR(t1, -30, 1e-3f);
  EXPECT_NEAR(t2, 30, 1e-3f);
  // Independent check: the centre lies at distance r from both points.
  std::mt19937 gen(99);
  std::uniform_real_distribution<float> coord(-5, 5), extra(0.05f, 3);
  int solved = 0;
  for (int i = 0; i < 500; ++i) {
    const float x1 = coord(gen), y1 = coord(gen), x2 = coord(gen), y2 = coord(gen);
    // Half the distance is the smallest radius that reaches both points; the extra keeps r at
    // least about 0.05 above it.
    const float r = std::hypot(x2 - x1, y2 - y1) / 2 + extra(gen);
    const Outcome out = capture([&] { ccirarc_(x1, y1, x2, y2, r, xc, yc, t1, t2); });
    if (out.stopped()) continue;  // near-degenerate pairs may find no single solution
    ++solved;
    EXPECT_NEAR(std::hypot(x1 - xc, y1 - yc), r, 2e-3f) << i;
    EXPECT_NEAR(std::hypot(x2 - xc, y2 - yc), r, 2e-3f) << i;
  }
  // Skipped pairs check nothing, so without this the loop could pass with hardly any solution
  // found.
  EXPECT_GT(solved, 400);
}

}  // namespace
}  // namespace plenx::test

// Curves, lines, histograms, grids and corner marks, read back from the file.
#include "plenxlib/curves.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/tests/figure_test_support.hpp"

namespace plenx::test {
namespace {

// The default figure (origin 4, 8; 15 x 10 cm) with one user unit per cm.
void unit_figure() { dfiglim_(0, 15, 0, 10); }

// An expected pen move in page centimetres. When down is true, a line is drawn to the point;
// otherwise the pen travels there without drawing.
struct Point {
  bool down;
  float x, y;
};

// The size check is an ASSERT so that the loop never indexes past the shorter list; it leaves this
// helper but not the calling test. The tolerance of 0.001 cm leaves room for coordinates written
// to the file with two decimals of a point, which is about 0.0004 cm.
void expect_moves(const std::vector<PenMove>& got, const std::vector<Point>& expected, const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].down, expected[i].down) << what << " move " << i;
    EXPECT_NEAR(got[i].x, expected[i].x, 0.001f) << what << " move " << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 0.001f) << what << " move " << i;
  }
}

// Compares whole lines, leading blanks included, so callers must give the exact number format of
// the file.
int count_lines(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Every case uses the unit figure with its origin at (4, 8), so user point (1, 1) is expected at
// page point (5, 9). Indices in the calls count from 1. Points beyond the figure are pulled to its
// edge: (2, 12) has y limited to 10 and lands at (6, 18).
TEST(Curves, Polylines) {
  const std::vector<float> ax = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const std::vector<float> ay = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  struct Case {
    std::string what;
    std::function<void()> draw;
    std::vector<Point> moves;
  };
  // With a stride, the pen goes up to point n1, then down to n1 + 1 and on from there in steps:
  // from 1 to 10 by 3 this gives 1, 2, 5, 8. Generated abscissas advance once per point drawn and
  // not per index. The stretch 3 to 9 by 3 uses points 3, 4, 7 at x = 0, 1, 2, which is 4, 5, 6 on
  // the page.
  const std::vector<Case> cases = {
      {"two points above the figure run along its top edge",
       [] {
         const float x[] = {2, 5};
         const float y[] = {12, 15};
         pfigcur_(x, y, 2);
       },
       {{false, 6, 18}, {true, 9, 18}}},
      {"one point: a pen-up move", [&] { pfigcur_(ax, ay, 1); }, {{false, 5, 9}}},
      {"no point", [&] { pfigcur_(ax, ay, 0); pfigcur_(ax, ay, -4); pfigcurd(0, 1, ay, 0); }, {}},
      {"stride 3 from 1 to 10: points 1, 2, 5, 8",
       [&] { pfigcurl(ax, ay, 1, 10, 3); },
       {{false, 5, 9}, {true, 6, 10}, {true, 9, 13}, {true, 12, 16}}},
      {"stride 1: every point", [&] { pfigcurl(ax, ay, 2, 4, 1); }, {{false, 6, 10}, {true, 7, 11}, {true, 8, 12}}},
      {"negative stride", [&] { pfigcurl(ax, ay, 1, 2, -1); }, {{false, 5, 9}, {true, 6, 10}}},
      {"zero stride draws nothing", [&] { pfigcurl(ax, ay, 1, 10, 0); pfigculd(0, 1, ay, 1, 10, 0); }, {}},
      {"generated abscissas of a stretch",
       [&] { pfigculd(0, 1, ay, 3, 9, 3); },
       {{false, 4, 11}, {true, 5, 12}, {true, 6, 15}}},
      {"a stretch with n1 above n2: the pen-up move only", [&] { pfigculd(0, 1, ay, 5, 2, 1); }, {{false, 4, 13}}},
      {"generated abscissas", [&] { pfigcurd(1, 2, ay, 3); }, {{false, 5, 9}, {true, 7, 10}, {true, 9, 11}}},
      {"straight line", [] { pfiglin_(1, 1, 2, 3); }, {{false, 5, 9}, {true, 6, 11}}},
      {"horizontal line above the figure runs along its top edge", [] { pfighli_(12); },
       {{false, 4, 18}, {true, 19, 18}}},
      {"vertical line", [] { pfigvli_(3); }, {{false, 7, 8}, {true, 7, 18}}},
  };
  for (const Case& c : cases) {
    // A new session for each case, so the moves read back belong to that case alone.
    PlotSession plot;
    const auto lines = drawn(plot, [&] {
      unit_figure();
      c.draw();
    });
    expect_moves(pen_moves(lines), c.moves, c.what);
  }
}

TEST(Curves, LinesAcrossAreSkippedOutsideWhenDrawingOutside) {
  PlotSession plot;
  const auto lines = drawn(plot, [] {
    unit_figure();
    // Drawing outside is switched on, so positions are no longer pulled to the edge. The line at
    // 12, which runs along the top edge in the test above, is left out here.
    dfigout_("y");
    pfighli_(12);
    pfigvli_(-1);
  });
  EXPECT_TRUE(pen_moves(lines).empty());
}

TEST(Curves, GeneratedAbscissasAddUp) {
  PlotSession plot;
  float last = 0;
  float y = 0;
  drawn(plot, [&] {
    // 1.5 units over 15 cm make 10 cm per unit, so an abscissa of exactly 1 would land at 4 + 10 =
    // 14.
    dfiglim_(0, 1.5f, 0, 10);
    const std::vector<float> ay(11, 5.0f);
    pfigcurd(0, 0.1f, ay, 11);
    gpagppo_(last, y);
  });
  // Ten additions of 0.1 in single precision end near 1, not exactly on it.
  EXPECT_NEAR(last, 14.0f, 1e-5f);
  // Holds the routine to repeated addition. Computing 10 * 0.1f in one multiplication rounds to
  // exactly 1 and would fail here.
  EXPECT_NE(last, 14.0f);
}

TEST(Curves, Histogram) {
  const std::vector<float> ay = {2, 5, 3};
  // Bars one unit wide are centred on 1, 2 and 3, so the outline starts at 0.5, or 4.5 on the
  // page. The heights 2, 5 and 3 become 10, 13 and 11 above the base at 8. The last move closes
  // the outline along the base.
  const std::vector<Point> staircase = {{false, 4.5f, 8}, {true, 4.5f, 10}, {true, 5.5f, 10}, {true, 5.5f, 13},
                                        {true, 6.5f, 13}, {true, 6.5f, 11}, {true, 7.5f, 11}, {true, 7.5f, 8},
                                        {true, 4.5f, 8}};
  PlotSession outline;
  const auto lines = drawn(outline, [&] {
    unit_figure();
    pfighis_(1, 1, ay, 3, " ");
  });
  expect_moves(pen_moves(lines), staircase, "outline");
  EXPECT_EQ(count_lines(lines, "fill"), 0);

  PlotSession filled;
  std::string colour(1, ' ');
  const auto flines = drawn(filled, [&] {
    unit_figure();
    dlincol_("b");
    pfighis_(1, 1, ay, 3, "r");
    glincol_(colour);
  });
  // A filled histogram traces the same path twice, once for the red fill and once for the outline
  // in the current line colour.
  std::vector<Point> twice = staircase;
  twice.insert(twice.end(), staircase.begin(), staircase.end());
  expect_moves(pen_moves(flines), twice, "filled");
  EXPECT_EQ(count_lines(flines, "fill"), 1);
  EXPECT_EQ(count_lines(flines, " 1.00 0.00 0.00 setrgbcolor"), 1);
  EXPECT_EQ(count_lines(flines, " 0.00 0.00 1.00 setrgbcolor"), 2);  // set, then restored
  // The fill colour must not leak into the settings: the line colour chosen before the call is
  // still in force after it.
  EXPECT_EQ(colour, "b");
}

// Width 12 is written as 2.88 points and the default 3 as 0.72, so one width unit is 0.24 points.
// Finding each line once, with width 3 and colour n read back, shows that the bar restores what it
// changes.
TEST(Curves, BarLegendAndRotation) {
  PlotSession plot;
  float width = 0;
  std::string colour(1, ' ');
  const auto lines = drawn(plot, [&] {
    unit_figure();
    pfigsta_(5, 1, 4, 12, "g");
    glinwid_(width);
    glincol_(colour);
    pfigleg_(2, 3, 0, 0.4f, 0.4f, "carr", "r", 0.3f, 0.3f, "legend");
    pfigros_(10, 5, 2, 0);
  });
  EXPECT_EQ(width, 3.0f);
  EXPECT_EQ(colour, "n");
  EXPECT_EQ(count_lines(lines, "   2.88 setlinewidth"), 1);
  EXPECT_EQ(count_lines(lines, "   0.72 setlinewidth"), 1);
  const auto t = texts(lines);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "legend");
  // The marker centre (2, 3) is page point (6, 11). The text starts half a marker width (0.2) plus
  // 0.3 to the right, and half of 0.3 lower so that it is centred on the marker.
  EXPECT_NEAR(t[0].x, 6 + 0.2f + 0.3f, 0.001f);
  EXPECT_NEAR(t[0].y, 11 - 0.15f, 0.001f);
}

TEST(Curves, MarkersAtEveryPoint) {
  PlotSession plot;
  const auto lines = drawn(plot, [] {
    unit_figure();
    const float x[] = {1, 2, 3};
    const float y[] = {1, 2, 1};
    pfigcurs(x, y, 3, 0, 0.3f, 0.3f, "diam", "y");
  });
  // The curve (1 + 2 moves), then per point a filled and an outlined diamond.
  EXPECT_EQ(pen_moves(lines).size(), 3u + 3u * 2u * 5u);
  EXPECT_EQ(count_lines(lines, "fill"), 3);
}

TEST(Curves, PageGrids) {
  struct Case {
    std::string what;
    std::function<void()> draw;
    std::size_t vertical, horizontal;
  };
  const std::vector<Case> cases = {
      {"centimetre grid of the default page", [] { ppaggri_(); }, 18, 27},
      {"vertical lines at 0, 0.3, 0.6, 0.9", [] { ppaggrix(0, 1, 0.3f, 2, 5); }, 4, 0},
      {"horizontal lines", [] { ppaggriy(1, 3, 1, 2, 5); }, 0, 3},
      {"zero steps draw nothing", [] { ppaggrix(0, 1, 0, 2, 5); ppaggriy(0, 1, 0, 2, 5); }, 0, 0},
  };
  for (const Case& c : cases) {
    PlotSession plot;
    const auto moves = pen_moves(drawn(plot, c.draw));
    std::size_t vertical = 0, horizontal = 0;
    // Steps through the moves in pairs, because each grid line is one pen-up move and one pen-down
    // move. Equal x values mark a vertical line and equal y values a horizontal one. On the
    // default page of 18.6 by 27.3 cm this finds 18 and 27 lines.
    for (std::size_t i = 0; i + 1 < moves.size(); i += 2) {
      if (std::fabs(moves[i].x - moves[i + 1].x) < 1e-3f) ++vertical;
      if (std::fabs(moves[i].y - moves[i + 1].y) < 1e-3f) ++horizontal;
    }
    EXPECT_EQ(vertical, c.vertical) << c.what;
    EXPECT_EQ(horizontal, c.horizontal) << c.what;
  }
  PlotSession plot;
  const auto moves = pen_moves(drawn(plot, [] { ppaggrix(0, 1, 0.3f, 2, 5); }));
  // The start of line i is move 2 * i, so this checks the spacing as well as the count.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(moves[2 * i].x, 0.3f * static_cast<float>(i), 0.001f);
}

TEST(Curves, CornerMarks) {
  PlotSession plot;
  const auto lines = drawn(plot, [] { ppagcor_(); });
  EXPECT_EQ(count_lines(lines, "%PLENXLIB: begin ppagcor_"), 1);
  EXPECT_EQ(count_lines(lines, "%PLENXLIB: end   ppagcor_"), 1);
  // The mark length 1.365 is a twentieth of the page height 27.3 and is used in both directions.
  // The figure below follows the same ratio: 10 / 20 = 0.5 cm.
  const float c = 1.365f, w = 18.6f, h = 27.3f;
  expect_moves(pen_moves(lines),
               {{false, 0, c}, {true, 0, 0}, {true, c, 0}, {false, w - c, 0}, {true, w, 0}, {true, w, c},
                {false, w, h - c}, {true, w, h}, {true, w - c, h}, {false, c, h}, {true, 0, h}, {true, 0, h - c}},
               "page corners");
  PlotSession figure;
  const auto flines = drawn(figure, [] { pfigcor_(); });
  const auto moves = pen_moves(flines);
  ASSERT_EQ(moves.size(), 12u);
  expect_moves({moves[0], moves[1], moves[2]}, {{false, 4, 8.5f}, {true, 4, 8}, {true, 4.5f, 8}}, "figure corner");
}

// The array has three elements, so each oversized count or index must be refused before it is used
// for reading. The limits are set first in every case but the last, where leaving them out is what
// provokes the undefined scale.
TEST(Curves, Refusals) {
  const std::vector<float> a = {1, 2, 3};
  expect_fatal([&] { unit_figure(); pfigcurl(a, a, 2, 2, 1); }, "pfigcurl_: n1.ge.n2");
  expect_fatal([&] { unit_figure(); pfigcur_(a, a, 4); }, "pfigcur_: n larger than the array");
  expect_fatal([&] { unit_figure(); pfigcurl(a, a, 1, 5, 1); }, "pfigcurl: index outside the array");
  expect_fatal([&] { unit_figure(); pfighis_(0, 1, a, 9, " "); }, "pfighis_: n larger than the array");
  expect_fatal([&] { pfigcur_(a, a, 3); }, "gfigsca_: scale x undefined");
}

}  // namespace
}  // namespace plenx::test

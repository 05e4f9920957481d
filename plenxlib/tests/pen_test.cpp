// Pen moves, lines, rectangles, the page frame and filled shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/ps_output.hpp"
#include "plenxlib/testing/plot_session.hpp"

namespace plenx::test {
namespace {

// The file lines written after the open, up to the close's trailer.
std::vector<std::string> drawn_lines(PlotSession& plot, const std::function<void()>& draw) {
  // The close must come before the check and the read, because it writes the stroke still pending
  // for the last path. The session object outlives this call, so callers can go on to inspect the
  // library state and the text.
  plot.open();
  const Outcome r = capture(draw);
  EXPECT_FALSE(r.stopped()) << r.out;
  plot.close();
  EXPECT_EQ("", plot.check());
  return lines_after(plot.text(), "%PLENXLIB: end   dopegra",
                     "% PLENXLIB / sps_dclogra : system_postscript_close_graphical_file");
}

using Lines = std::vector<std::string>;

TEST(Pen, LineInPortrait) {
  PlotSession plot;
  const Lines lines = drawn_lines(plot, [] { ppaglin_(2.0f, 2.0f, 5.0f, 5.0f); });
  // 2 cm gives 2 x 28.346457 + 34.01575 = 90.71 points and 5 cm gives 175.75. The stroke appears
  // at the close, since nothing earlier ended the path.
  EXPECT_EQ((Lines{"90.71 90.71 STP moveto", "175.75 175.75 STP lineto", "stroke", ""}), lines);
  EXPECT_EQ(1, numvec.nbtpo);
  EXPECT_EQ(1, numvec.nbtmo);
  // The bounds are kept in cm, not in points, and survive the close.
  EXPECT_FLOAT_EQ(2.0f, boupag.xminb);
  EXPECT_FLOAT_EQ(5.0f, boupag.xmaxb);
  EXPECT_FLOAT_EQ(2.0f, boupag.yminb);
  EXPECT_FLOAT_EQ(5.0f, boupag.ymaxb);
}

TEST(Pen, LandscapeTurnsPointsOntoTheSheet) {
  PlotSession plot;
  float x = 0.0f, y = 0.0f;
  const Lines lines = drawn_lines(plot, [&] {
    dpagfor_("l");
    dpagppo_(1.0f, 2.0f);
    gpagppo_(x, y);
  });
  // Landscape (x, y) becomes (18.6 - y, x) on the sheet: (1, 2) turns into (16.6, 1), written as
  // 504.57 62.36. The getter returns the turned point. A lone pen-up move leaves nothing to
  // stroke, so the empty line is the close's.
  EXPECT_EQ((Lines{"504.57 62.36 STP moveto", ""}), lines);
  EXPECT_FLOAT_EQ(16.6f, x);
  EXPECT_FLOAT_EQ(1.0f, y);
}

TEST(Pen, PageFrame) {
  PlotSession plot;
  const Lines lines = drawn_lines(plot, [] { ppagfra_(); });
  // The end comment precedes the stroke because the routine leaves its path pending; here the
  // close strokes it.
  EXPECT_EQ((Lines{"", "%PLENXLIB: begin ppagfra_", "34.02 34.02 STP moveto", "561.26 34.02 STP lineto",
                   "561.26 807.87 STP lineto", "34.02 807.87 STP lineto", "34.02 34.02 STP lineto",
                   "%PLENXLIB: end   ppagfra_", "stroke", ""}),
            lines);
}

TEST(Pen, TwoRectanglesStrokeBetweenThem) {
  PlotSession plot;
  const Lines lines = drawn_lines(plot, [] {
    ppagrec_(1.0f, 1.0f, 1.0f, 1.0f);
    ppagrec_(3.0f, 3.0f, 1.0f, 1.0f);
  });
  // Each rectangle takes five path lines, a stroke and an empty line, 14 in all. The assertion
  // also guards the indexing below.
  ASSERT_EQ(14u, lines.size());
  EXPECT_EQ("stroke", lines[5]);
  EXPECT_EQ("", lines[6]);
  // The first six characters are one coordinate and the rest starts at index 7, so the line
  // compared is "119.06 119.06 STP moveto", the corner at 3 cm.
  EXPECT_EQ(" 119.06  119.06 STP moveto", " " + lines[7].substr(0, 6) + "  " + lines[7].substr(7));
  EXPECT_EQ(2, rt::testing::count_of(plot.text(), "stroke\n"));
}

TEST(Pen, FilledShapes) {
  struct Case {
    std::string what;
    std::function<void()> draw;
    Lines expected;
  };
  // dfilzon_ begins a shape and pfilzon_ closes and fills it. In between, the moves build a single
  // path, whatever mix of pen-up and pen-down calls makes it.
  const std::vector<Case> cases = {
      {"shape with a pen-up start",
       [] {
         dfilzon_();
         dpagppo_(1.0f, 1.0f);
         ppagpmo_(2.0f, 1.0f);
         ppagpmo_(2.0f, 2.0f);
         ppagpmo_(1.0f, 2.0f);
         pfilzon_();
       },
       {"62.36 62.36 STP moveto", "90.71 62.36 STP lineto", "90.71 90.71 STP lineto", "62.36 90.71 STP lineto",
        "closepath", "fill", "", ""}},
      {"second pen-up inside a shape continues its path",
       [] {
         // The second line's pen-up move to (2, 2) is written as lineto, not moveto. A moveto
         // would split the square into two subpaths with no area to fill.
         dfilzon_();
         ppaglin_(1.0f, 1.0f, 2.0f, 1.0f);
         ppaglin_(2.0f, 2.0f, 1.0f, 2.0f);
         pfilzon_();
       },
       {"62.36 62.36 STP moveto", "90.71 62.36 STP lineto", "90.71 90.71 STP lineto", "62.36 90.71 STP lineto",
        "closepath", "fill", "", ""}},
      {"shape begun with a pen-down move starts its path",
       [] {
         // The first point becomes a moveto even with the pen down, since PostScript's lineto
         // needs a current point.
         dfilzon_();
         ppagpmo_(1.0f, 1.0f);
         ppagpmo_(2.0f, 1.0f);
         ppagpmo_(2.0f, 2.0f);
         pfilzon_();
       },
       {"62.36 62.36 STP moveto", "90.71 62.36 STP lineto", "90.71 90.71 STP lineto", "closepath", "fill", "", ""}},
      {"fill without a shape fills the last path and drops its stroke",
       [] {
         // Without dfilzon_ the fill takes the pending path, so no stroke is written for it, not
         // even at the close.
         dpagppo_(1.0f, 1.0f);
         ppagpmo_(2.0f, 1.0f);
         ppagpmo_(2.0f, 2.0f);
         pfilzon_();
       },
       {"62.36 62.36 STP moveto", "90.71 62.36 STP lineto", "90.71 90.71 STP lineto", "closepath", "fill", "", ""}},
      {"shape after an unstroked line strokes it first",
       [] {
         // The pending line has to be stroked before the shape starts, or it would join the path
         // being filled.
         ppaglin_(5.0f, 5.0f, 6.0f, 6.0f);
         dfilzon_();
         dpagppo_(1.0f, 1.0f);
         ppagpmo_(2.0f, 1.0f);
         pfilzon_();
       },
       {"175.75 175.75 STP moveto", "204.09 204.09 STP lineto", "stroke", "", "62.36 62.36 STP moveto",
        "90.71 62.36 STP lineto", "closepath", "fill", "", ""}},
  };
  for (const Case& c : cases) {
    // A new session for each case resets the state, so an open shape or pending path cannot carry
    // over.
    PlotSession plot;
    // The last empty line is the close's.
    EXPECT_EQ(c.expected, drawn_lines(plot, c.draw)) << c.what;
  }
}

TEST(Pen, PenDownAfterAFlushStartsAPath) {
  PlotSession plot;
  const Lines lines = drawn_lines(plot, [] {
    ppaglin_(1.0f, 1.0f, 2.0f, 1.0f);
    dlinwid_(6.0f);
    ppagpmo_(2.0f, 2.0f);
  });
  // Changing the width flushes the line first, so it keeps its old width; 6 is written as 6 x 0.24
  // = 1.44. The stroke empties the path, so the next pen-down move starts one with a moveto at its
  // own target, (2, 2).
  EXPECT_EQ((Lines{"62.36 62.36 STP moveto", "90.71 62.36 STP lineto", "stroke", "", "   1.44 setlinewidth",
                   "90.71 90.71 STP moveto", "stroke", ""}),
            lines);
}

TEST(Pen, PenDownAfterATextStartsAPath) {
  PlotSession plot;
  const Lines lines = drawn_lines(plot, [] {
    dpagppo_(1.0f, 1.0f);
    ppagcha_(3.0f, 3.0f, -1, 1.0f, 0.25f, 0.0f, "t");
    ppagpmo_(2.0f, 1.0f);
    ppagpmo_(2.0f, 2.0f);
  });
  // After the text, the first pen-down move is a moveto to (2, 1) and the second draws from there,
  // so no line runs from the text.
  EXPECT_EQ((Lines{"62.36 62.36 STP moveto", "/Anselm_Helvetica findfont    9.69 scalefont setfont",
                   "(t) 119.06 119.06 MTS", "90.71 62.36 STP moveto", "90.71 90.71 STP lineto", "stroke", ""}),
            lines);
}

TEST(Pen, OriginOffsetShiftsEveryPoint) {
  PlotSession plot;
  float ox = 0.0f, oy = 0.0f;
  const Lines lines = drawn_lines(plot, [&] {
    dpagori_(1.0f, 1.0f);
    gpagori_(ox, oy);
    ppaglin_(1.0f, 1.0f, 2.0f, 1.0f);
  });
  // The origin is subtracted from each point: (1, 1) lands on 0 cm, 34.02 points, and x = 2 on
  // 62.36.
  EXPECT_EQ((Lines{"34.02 34.02 STP moveto", "62.36 34.02 STP lineto", "stroke", ""}), lines);
  EXPECT_FLOAT_EQ(1.0f, ox);
  EXPECT_FLOAT_EQ(1.0f, oy);
}

TEST(Pen, HorizontalAndVerticalLinesAcrossThePage) {
  PlotSession plot;
  const Lines lines = drawn_lines(plot, [] {
    ppaghli_(1.0f);
    ppagvli_(1.0f);
  });
  EXPECT_EQ((Lines{"34.02 62.36 STP moveto", "561.26 62.36 STP lineto", "stroke", "", "62.36 34.02 STP moveto",
                   "62.36 807.87 STP lineto", "stroke", ""}),
            lines);
}

TEST(Pen, CoordinateFields) {
  struct Case {
    float value;
    std::string field;
  };
  // Values beyond the range are held at ±9999.90 and NaN is written as 0.00, so the file gets a
  // readable number in each case. The leading blank depends on the size of the value: 5.0 has
  // none, 9.95 has one.
  const std::vector<Case> cases = {
      {9.95f, " 9.95"},   {99.9f, "99.90"},          {0.0f, " 0.00"},         {-0.5f, "-0.50"},
      {12000.0f, "9999.90"}, {-12000.0f, "-9999.90"}, {5.0f, "5.00"},         {-9.95f, " -9.95"},
      {999.99f, " 999.99"}, {std::numeric_limits<float>::quiet_NaN(), " 0.00"}, {1.0e30f, "9999.90"},    {150.0f, "150.00"},
  };
  for (const Case& c : cases) {
    std::string out;
    detail::append_coord(out, c.value);
    EXPECT_EQ(c.field, out) << c.value;
  }
  // ucomfor_ also changes its arguments: x comes back limited to 9999.9, which needs seven
  // columns, while -0.50 fits in five.
  float x = 12000.0f, y = -0.5f;
  std::string fx, fy;
  ucomfor_(x, y, fx, fy);
  EXPECT_EQ("F7.2", fx);
  EXPECT_EQ("F5.2", fy);
  EXPECT_FLOAT_EQ(9999.9f, x);
}

TEST(Pen, PointsFarOffThePageStayValidPostScript) {
  PlotSession plot;
  // The helper does most of the testing: the calls must not stop and the file must pass the
  // Ghostscript check. Scaling 1.0e38 cm to points would exceed the largest float, about 3.4e38.
  drawn_lines(plot, [] {
    ppaglin_(-1.0e30f, 1.0e30f, 1.0e38f, -1.0e38f);
    ppaglin_(std::numeric_limits<float>::quiet_NaN(), 1.0f, 2.0f, std::numeric_limits<float>::quiet_NaN());
  });
  EXPECT_NE(std::string::npos, plot.text().find("-9999.90 9999.90 STP moveto"));
}

}  // namespace
}  // namespace plenx::test

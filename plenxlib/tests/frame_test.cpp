// Decoration of a figure: frame, graduations on its edges, grids, labels and
// title. The graduations are compared with the page axes drawn directly with
// the arguments derived by hand for each edge; texts and frame lines with
// coordinates derived by hand (points = cm x 28.346457 + 34.01575, widths
// from the font metrics).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plenxlib/driver.hpp"
#include "plenxlib/figure.hpp"
#include "plenxlib/frame.hpp"
#include "plenxlib/page_axes.hpp"
#include "plenxlib/state.hpp"
#include "plenxlib/testing/plot_session.hpp"

namespace {

using plenx::test::lines_after;
using plenx::test::PlotSession;
using rt::testing::capture;
using Lines = std::vector<std::string>;

// The library writes "%PLENXLIB: " before a comment given to sdr_wfilcom, so these are the file
// lines produced by "test begin" and "test end" in draw_in_plot. The two places must change
// together, or the drawing's lines are not found.
const std::string begin_mark = "%PLENXLIB: test begin";
const std::string end_mark = "%PLENXLIB: test end";

// The figure of every case: origin (4, 8), 15 by 10 cm, x 0..10, y 0..5,
// long ticks 0.3, short 0.15, values 0.3, labels 0.4, title 0.6 cm.
void standard_figure() {
  // One x unit is 15 / 10 = 1.5 cm and one y unit 10 / 5 = 2 cm. The right edge is at 4 + 15 = 19
  // cm and the top at 8 + 10 = 18 cm, which is where the coordinates expected below come from.
  plenx::dfigsiz_(15.0f, 10.0f);
  plenx::dfigori_(4.0f, 8.0f);
  plenx::dfiglim_(0.0f, 10.0f, 0.0f, 5.0f);
  plenx::dstisiz_(0.3f, 0.15f);
  plenx::dgrasiz_(0.3f, 0.3f);
  plenx::dlabsiz_(0.4f, 0.4f);
  plenx::dtitsiz_(0.6f);
}

// An empty `check` means that Ghostscript accepted the file, but it is also what remains when the
// check was not asked for. `lines` leaves out the two marker lines.
struct Drawing {
  Lines lines;          // what `draw` wrote
  plenx::test::Outcome outcome;
  std::string check;    // Ghostscript check of the whole file
};

// Opens a plot, runs `setup` and `draw`, closes it; returns what `draw` wrote
// and, unless `check` is false, the Ghostscript check of the file.
Drawing draw_in_plot(const std::function<void()>& setup, const std::function<void()>& draw,
                     bool check = true) {
  PlotSession s;
  Drawing d;
  // EXPECT is used here because the ASSERT macros return without a value and cannot stand in a
  // function that returns a Drawing.
  EXPECT_FALSE(s.open().stopped());
  EXPECT_FALSE(capture(setup).stopped());
  // Setup has already run before the begin mark, so whatever it writes stays out of `lines`. A
  // fatal error inside `draw` ends this block early and is kept in `outcome`; the end mark is then
  // not written.
  d.outcome = capture([&] {
    plenx::sdr_wfilcom("test begin");
    draw();
    plenx::sdr_wfilcom("test end");
  });
  // After a fatal error the session is not closed here, so a file that still passes the check was
  // completed by the library's own stop.
  if (!d.outcome.stopped()) {
    EXPECT_FALSE(s.close().stopped());
  }
  if (check) d.check = s.check();
  d.lines = lines_after(s.text(), begin_mark, end_mark);
  return d;
}

// The empty string is the blank line that precedes a routine's begin comment in the file. The
// three spaces after "end" count, since lines are compared whole.
Lines bracketed(const std::string& routine, const Lines& inner) {
  Lines out = {"", "%PLENXLIB: begin " + routine};
  out.insert(out.end(), inner.begin(), inner.end());
  out.push_back("%PLENXLIB: end   " + routine);
  return out;
}

// ---------------------------------------------------------------- frame

TEST(Pfigfra, FrameOfTheFigure) {
  // The corners are 4 and 19 cm across, 8 and 18 cm up: 4 x 28.346457 + 34.01575 = 147.40 points.
  // The path returns to its first corner with a fifth point. No "stroke" is expected, because the
  // library writes it when the next item begins.
  const Drawing d = draw_in_plot(standard_figure, [] { plenx::pfigfra_(); });
  EXPECT_EQ(d.check, "");
  EXPECT_EQ(d.lines, bracketed("pfigfra_", {"147.40 260.79 STP moveto", "572.60 260.79 STP lineto",
                                            "572.60 544.25 STP lineto", "147.40 544.25 STP lineto",
                                            "147.40 260.79 STP lineto"}));
}

// ---------------------------------------------------------- graduations

struct GraduationCase {
  // `settings` runs before the drawing, for both the routine under test and the direct axes.
  // `check_records` runs right after `graduate`, inside the same plot, because it reads the
  // library's global state that the next standard figure sets again.
  const char* what;
  std::function<void()> settings;       // applied after the standard figure
  std::function<void()> graduate;       // the routine under test
  const char* routine;
  std::function<void()> edges;          // the same edges drawn directly
  std::function<void()> check_records;  // distances and widths left
};

TEST(FrameGraduations, EdgesAsThePageAxesDrawThem) {
  // Long tick, short tick and value height, equal to what standard_figure sets; a change there
  // must be repeated here.
  const float tgm = 0.3f, tpm = 0.15f, tg = 0.3f;
  const std::vector<GraduationCase> cases = {
      {"default x: values below, bottom ticks outside, top inside", [] {},
       [] { plenx::pfiggrax(0.0f, 2.0f, 1.0f, "(f5.0)"); }, "pfiggrax",
       [&] {
         // The edge without values is drawn first, with value height and distance 0 and format
         // "*". On x axes a positive tick points down, which is inside at the top (18 cm) and
         // outside at the bottom (8 cm). A positive distance puts the values below the axis, a
         // negative one above.
         plenx::ppagaxex(4, 18, 15, 0, 10, 0, 2, 1, tgm, tpm, 0, 0, "*");
         plenx::ppagaxex(4, 8, 15, 0, 10, 0, 2, 1, tgm, tpm, tg, 1.5f * tgm, "(i4)");
       },
       [&] {
         // The distance is 1.5 long ticks when the ticks on the value side point outside, 0.5 when
         // they point inside. The record keeps the format's width 5, although the values are drawn
         // as "(i4)".
         EXPECT_FLOAT_EQ(plenx::grasiz.dgxax, 1.5f * tgm);
         EXPECT_EQ(plenx::grasiz.ncgrax, 5);
       }},
      {"x values on top, top ticks outside, bottom inside",
       [] {
         // The first letter of a pair is the bottom or left edge, the second the top or right one;
         // "o" is outside and "i" inside. "io" therefore turns the default x ticks round, and the
         // ticks passed below become negative.
         plenx::dstipos_("io", "ii");
         plenx::dgrapos_("top", "left");
       },
       [] { plenx::pfiggrax(0.0f, 2.5f, 0.5f, "(f4.1)"); }, "pfiggrax",
       [&] {
         plenx::ppagaxex(4, 8, 15, 0, 10, 0, 2.5f, 0.5f, -tgm, -tpm, 0, 0, "*");
         plenx::ppagaxex(4, 18, 15, 0, 10, 0, 2.5f, 0.5f, -tgm, -tpm, tg, -1.5f * tgm, "(f4.1)");
       },
       [&] {
         // The record holds the size of the distance without its sign: the axis gets -1.5 long
         // ticks to put the values above, the record +1.5.
         EXPECT_FLOAT_EQ(plenx::grasiz.dgxax, 1.5f * tgm);
         EXPECT_EQ(plenx::grasiz.ncgrax, 4);
       }},
      {"x values below inside ticks: half a tick; blank format: no values",
       [] { plenx::dstipos_("ii", "ii"); }, [] { plenx::pfiggrax(1.0f, 2.0f, 1.0f, "        "); },
       "pfiggrax",
       [&] {
         // A blank format sets the value height to 0 and the format to "*", yet the distance is
         // still worked out and recorded.
         plenx::ppagaxex(4, 18, 15, 0, 10, 1, 2, 1, tgm, tpm, 0, 0, "*");
         plenx::ppagaxex(4, 8, 15, 0, 10, 1, 2, 1, -tgm, -tpm, 0, 0.5f * tgm, "*");
       },
       [&] {
         EXPECT_FLOAT_EQ(plenx::grasiz.dgxax, 0.5f * tgm);
         EXPECT_EQ(plenx::grasiz.ncgrax, 0);  // untouched
       }},
      {"a reference of 0 outside 5..25 graduates from 5", [] { plenx::dfiglimx(5.0f, 25.0f); },
       [] { plenx::pfiggrax(0.0f, 5.0f, 1.0f, "(i3)"); }, "pfiggrax",
       [&] {
         plenx::ppagaxex(4, 18, 15, 5, 25, 5, 5, 1, tgm, tpm, 0, 0, "*");
         plenx::ppagaxex(4, 8, 15, 5, 25, 5, 5, 1, tgm, tpm, tg, 1.5f * tgm, "(i3)");
       },
       [] {}},
      {"default y: values left, inside ticks: half a tick", [] {},
       [] { plenx::pfiggray(0.0f, 1.0f, 0.5f, "(f5.0)"); }, "pfiggray",
       [&] {
         // On y axes a positive tick points right, so +0.3 is inside at the left edge (4 cm) and
         // -0.3 inside at the right one (19 cm). A positive distance puts the values to the left.
         plenx::ppagaxey(19, 8, 10, 0, 5, 0, 1, 0.5f, -tgm, -tpm, 0, 0, "*");
         plenx::ppagaxey(4, 8, 10, 0, 5, 0, 1, 0.5f, tgm, tpm, tg, 0.5f * tgm, "(i4)");
       },
       [&] {
         EXPECT_FLOAT_EQ(plenx::grasiz.dgyay, 0.5f * tgm);
         // The same "(f5.0)" is recorded as 4 characters here and as 5 by pfiggrax; the y label's
         // distance is built on this 4.
         EXPECT_EQ(plenx::grasiz.ncgray, 4);
       }},
      {"y left ticks outside", [] { plenx::dstipos_("oi", "oi"); },
       [] { plenx::pfiggray(0.0f, 1.0f, 0.5f, "(f6.2)"); }, "pfiggray",
       [&] {
         plenx::ppagaxey(19, 8, 10, 0, 5, 0, 1, 0.5f, -tgm, -tpm, 0, 0, "*");
         plenx::ppagaxey(4, 8, 10, 0, 5, 0, 1, 0.5f, -tgm, -tpm, tg, 1.5f * tgm, "(f6.2)");
       },
       [&] {
         EXPECT_FLOAT_EQ(plenx::grasiz.dgyay, 1.5f * tgm);
         EXPECT_EQ(plenx::grasiz.ncgray, 6);
       }},
      {"y values right, right ticks outside",
       [] {
         plenx::dstipos_("oi", "io");
         plenx::dgrapos_("bottom", "right");
       },
       [] { plenx::pfiggray(0.0f, 1.0f, 0.5f, "(e9.2)"); }, "pfiggray",
       [&] {
         plenx::ppagaxey(4, 8, 10, 0, 5, 0, 1, 0.5f, tgm, tpm, 0, 0, "*");
         plenx::ppagaxey(19, 8, 10, 0, 5, 0, 1, 0.5f, tgm, tpm, tg, -1.5f * tgm, "(e9.2)");
       },
       [&] {
         EXPECT_FLOAT_EQ(plenx::grasiz.dgyay, 1.5f * tgm);
         EXPECT_EQ(plenx::grasiz.ncgray, 9);
       }},
      {"logarithmic x with labels",
       [] {
         plenx::dgrasty_(1, 1);
         plenx::dfiglim_(0.01f, 1000.0f, 1.0f, 100.0f);
         plenx::dgrasiz_(0.3f, 0.3f);
       },
       [] { plenx::pfiggrlx(1); }, "pfiggrlx",
       [&] {
         // 0.01 to 1000 is five decades, 15 / 5 = 3 cm each. Labelled logarithmic axes use 1.4
         // long ticks as distance where linear ones use 1.5.
         plenx::ppagaxlx(4, 18, 15, 0.01f, 1000.0f, tgm, tpm, 0, 0);
         plenx::ppagaxlx(4, 8, 15, 0.01f, 1000.0f, tgm, tpm, tg, 1.4f * tgm);
       },
       [&] {
         EXPECT_FLOAT_EQ(plenx::grasiz.dgxax, 1.4f * tgm);
         EXPECT_EQ(plenx::grasiz.ncgrax, 2);
       }},
      {"logarithmic x on top without labels",
       [] {
         plenx::dgrasty_(1, 1);
         plenx::dfiglim_(0.01f, 1000.0f, 1.0f, 100.0f);
         plenx::dgrapos_("top", "left");
       },
       [] { plenx::pfiggrlx(0); }, "pfiggrlx",
       [&] {
         // Without labels the value height is 0, but the distance of half a tick for the inside
         // top ticks is still passed and recorded.
         plenx::ppagaxlx(4, 8, 15, 0.01f, 1000.0f, tgm, tpm, 0, 0);
         plenx::ppagaxlx(4, 18, 15, 0.01f, 1000.0f, tgm, tpm, 0, -0.5f * tgm);
       },
       [&] { EXPECT_FLOAT_EQ(plenx::grasiz.dgxax, 0.5f * tgm); }},
      {"logarithmic y, left ticks outside",
       [] {
         plenx::dgrasty_(1, 1);
         plenx::dfiglim_(0.01f, 1000.0f, 1.0f, 100.0f);
         plenx::dgrasiz_(0.3f, 0.3f);
         plenx::dstipos_("oi", "oi");
       },
       [] { plenx::pfiggrly(1); }, "pfiggrly",
       [&] {
         plenx::ppagaxly(19, 8, 10, 1.0f, 100.0f, -tgm, -tpm, 0, 0);
         plenx::ppagaxly(4, 8, 10, 1.0f, 100.0f, -tgm, -tpm, tg, 1.4f * tgm);
       },
       [&] {
         EXPECT_FLOAT_EQ(plenx::grasiz.dgyay, 1.4f * tgm);
         EXPECT_EQ(plenx::grasiz.ncgray, 3);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto setup = [&] {
      standard_figure();
      c.settings();
    };
    // The records are checked within the captured drawing, directly after the routine has set
    // them.
    const Drawing got = draw_in_plot(setup, [&] {
      c.graduate();
      c.check_records();
    });
    ASSERT_FALSE(got.outcome.stopped()) << got.outcome.out;
    EXPECT_EQ(got.check, "");
    // The same setup is run again so that the direct axes start from the same state. This file
    // serves as reference lines and is not passed to Ghostscript.
    const Drawing expected = draw_in_plot(setup, c.edges, false);
    ASSERT_FALSE(expected.outcome.stopped()) << expected.outcome.out;
    // Guards the comparison below: without it, a reference that drew next to nothing could match a
    // routine that did the same.
    ASSERT_GT(expected.lines.size(), 4u);
    EXPECT_EQ(got.lines, bracketed(c.routine, expected.lines));
  }
}

// Values below the frame with the default ticks: the capitals of the values
// end 1.5 long ticks below the frame.
TEST(FrameGraduations, DefaultValuesHangBelowTheTicks) {
  const Drawing d = draw_in_plot(standard_figure, [] { plenx::pfiggrax(0.0f, 2.0f, 1.0f, "(i2)"); });
  // Baseline 8 - 1.5 x 0.3 - 0.3 = 7.25 cm: 239.53 points.
  int values = 0;
  for (const auto& l : d.lines) {
    if (l.find(" MTS") != std::string::npos) {
      ++values;
      EXPECT_NE(l.find(" 239.53 MTS"), std::string::npos) << l;
    }
  }
  // Long steps of 2 from 0 to 10 give 0, 2, 4, 6, 8 and 10.
  EXPECT_EQ(values, 6);
}

// `message` is searched for in the captured output, so it must repeat the library's wording to the
// letter, spelling included.
struct Refusal {
  const char* what;
  std::function<void()> settings;
  std::function<void()> call;
  const char* message;
};

TEST(FrameGraduations, RefusalsCloseTheFile) {
  const auto log_axes = [] {
    plenx::dgrasty_(1, 1);
    plenx::dfiglim_(0.01f, 1000.0f, 1.0f, 100.0f);
  };
  // A step that is not a number compares false with any bound, so it has its own case beside zero
  // and negative steps. The "from 0" cases keep the standard lower limit of exactly 0, which is
  // refused too. The "linear style" cases first move that limit to 1, leaving the style as the
  // reason to stop.
  const std::vector<Refusal> cases = {
      {"log x style", log_axes, [] { plenx::pfiggrax(0, 1, 1, "(i3)"); },
       "pfiggrax: grad. style not defines as lin"},
      {"zero long step", [] {}, [] { plenx::pfiggrax(0, 0, 1, "(i3)"); },
       "pfiggrax: big graduation <epsi"},
      {"long step not a number", [] {}, [] { plenx::pfiggrax(0, std::nanf(""), 1, "(i3)"); },
       "pfiggrax: big graduation <epsi"},
      {"negative short step", [] {}, [] { plenx::pfiggrax(0, 1, -1, "(i3)"); },
       "pfiggrax: small graduation <epsi"},
      {"log y style", log_axes, [] { plenx::pfiggray(0, 1, 1, "(i3)"); },
       "pfiggray: grad. style not defines as lin"},
      {"zero y step", [] {}, [] { plenx::pfiggray(0, 0, 1, "(i3)"); },
       "pfiggray: big graduation <epsi"},
      {"zero small y step", [] {}, [] { plenx::pfiggray(0, 1, 0, "(i3)"); },
       "pfiggray: small graduations <epsi"},
      {"bad format", [] {}, [] { plenx::pfiggray(0, 1, 1, "f5.1"); },
       "pfiggray: le format ne commence pas par ("},
      {"log x from 0", [] { plenx::dgrasty_(1, 1); }, [] { plenx::pfiggrlx(1); },
       "pfiggrlx: lower bound x1<0. Not with log. plot."},
      {"linear style for log x", [] {}, [] { plenx::dfiglimx(1.0f, 10.0f); plenx::pfiggrlx(1); },
       "pfiggrlx: grad. style not defines as log"},
      {"log y from 0", [] { plenx::dgrasty_(1, 1); }, [] { plenx::pfiggrly(1); },
       "pfiggrly: lower bound y1<0. Not with log plot."},
      {"linear style for log y", [] {}, [] { plenx::dfiglimy(1.0f, 10.0f); plenx::pfiggrly(1); },
       "pfiggrly: grad. style not defines as log"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Drawing d = draw_in_plot(
        [&] {
          standard_figure();
          c.settings();
        },
        c.call);
    ASSERT_TRUE(d.outcome.stopped());
    EXPECT_EQ(d.outcome.status(), 1);
    EXPECT_EQ(d.outcome.stop_text(), "error PLENXLIB - see outpout");
    EXPECT_NE(d.outcome.out.find(c.message), std::string::npos)
        << d.outcome.out;
    // draw_in_plot does not close a stopped plot, so this passes only if the fatal error itself
    // left a complete file.
    EXPECT_EQ(d.check, "");
  }
}

// ---------------------------------------------------------------- grids

int count_moves(const Lines& lines) {
  // A grid line starts with one moveto, so counting these counts the lines.
  int n = 0;
  for (const auto& l : lines) n += l.find("STP moveto") != std::string::npos ? 1 : 0;
  return n;
}

TEST(FrameGrids, LineCounts) {
  struct Case {
    const char* what;
    std::function<void()> call;
    int lines;
  };
  // Both ends are drawn: 10 / 2 + 1 = 6 and 5 / 0.5 + 1 = 11 lines. Unlike the graduations, a grid
  // with an unusable step draws nothing and does not stop the run. 10 / 1e-30 is 1e31 lines, far
  // beyond a 32-bit count.
  const std::vector<Case> cases = {
      {"0 to 10 by 2", [] { plenx::pfiggrix(0, 10, 2, 0, 5); }, 6},
      {"0 to 5 by 0.5", [] { plenx::pfiggriy(0, 5, 0.5f, 0, 10); }, 11},
      {"zero step", [] { plenx::pfiggrix(0, 10, 0, 0, 5); }, 0},
      {"wrong sign", [] { plenx::pfiggriy(0, 5, -1, 0, 10); }, 0},
      {"step not a number", [] { plenx::pfiggrix(0, 10, std::nanf(""), 0, 5); }, 0},
      {"count beyond 32 bits", [] { plenx::pfiggrix(0, 10, 1e-30f, 0, 5); }, 0},
      {"over the figure's limits", [] { plenx::pfiggri_(2, 1); }, 6 + 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Drawing d = draw_in_plot(standard_figure, c.call);
    ASSERT_FALSE(d.outcome.stopped());
    EXPECT_EQ(d.check, "");
    EXPECT_EQ(count_moves(d.lines), c.lines);
  }
}

TEST(FrameGrids, VerticalLinesSpanTheGivenRange) {
  // The last line has no "stroke" after it, since its path is still open when the end mark is
  // written.
  const Drawing d = draw_in_plot(standard_figure, [] { plenx::pfiggrix(0, 10, 5, 0, 5); });
  // x 0, 5, 10 at 4, 11.5, 19 cm; y 0 and 5 at 8 and 18 cm.
  EXPECT_EQ(d.lines, (Lines{"147.40 260.79 STP moveto", "147.40 544.25 STP lineto", "stroke", "",
                            "360.00 260.79 STP moveto", "360.00 544.25 STP lineto", "stroke", "",
                            "572.60 260.79 STP moveto", "572.60 544.25 STP lineto"}));
}

// ------------------------------------------------------ labels and title

TEST(FrameLabels, DefaultPlacesBeyondTheGraduations) {
  const Drawing d = draw_in_plot(standard_figure, [] {
    plenx::pfiggrax(0.0f, 2.0f, 1.0f, "(f5.0)");
    plenx::pfiggray(0.0f, 1.0f, 0.5f, "(f5.0)");
    // Separates the labels from the graduations, which have to come first because they record the
    // distances that the labels start from.
    plenx::sdr_wfilcom("labels");
    plenx::pfiglab_("Time", "Amplitude");
    plenx::pfigtit_("Figure title");
  });
  ASSERT_FALSE(d.outcome.stopped()) << d.outcome.out;
  EXPECT_EQ(d.check, "");
  // x label: "Time" 1.215306 cm wide, centred, its capitals 0.9 cm below
  // the frame (gap 0.45, values 0.3 and half a value); y label: vertical,
  // 0.15 + 5 x 0.228075 cm left of the frame, centred; title centred 0.9 cm
  // above the frame.
  const Lines expected = {
      "",
      "%PLENXLIB: begin pfiglabx",
      "stroke",  // the axis line of the y graduation
      "",
      "/Anselm_Helvetica findfont   15.50 scalefont setfont",
      "(Time) 342.78 223.94 MTS",
      "%PLENXLIB: end   pfiglabx",
      "",
      "%PLENXLIB: begin pfiglaby",
      "  -90.00 (Amplitude)     90.00 110.82 368.05 MTRS",
      "%PLENXLIB: end   pfiglaby",
      "",
      "%PLENXLIB: begin pfigtit_",
      "/Anselm_Helvetica findfont   23.26 scalefont setfont",
      "(Figure title) 305.72 561.26 MTS",
      "%PLENXLIB: end   pfigtit_",
  };
  Lines after_labels;
  bool in = false;
  for (const auto& l : d.lines) {
    // Tested before the marker is looked for, so that the marker line itself is not collected.
    if (in) after_labels.push_back(l);
    if (l == "%PLENXLIB: labels") in = true;
  }
  EXPECT_EQ(after_labels, expected);
}

// Other sides, directions and placements along the edge ("Amplitude" is
// 2.431706 cm and "Time" 1.215306 cm wide at 0.4 cm; the y values leave
// 0.15 + 5 x 0.228075 cm, the x values 0.45 + 0.45 cm).
TEST(FrameLabels, SidesDirectionsAndPlacements) {
  struct Case {
    const char* what;
    std::function<void()> settings;
    std::function<void()> label;
    const char* line;
  };
  // The horizontal y label ends 1.290 cm left of the frame, so it starts at 4 - 1.290 - 2.432 =
  // 0.278 cm, or 41.89 points. The vertical one on the right has its baseline on the far side of
  // its capitals: 19 + 1.290 + 0.4 = 20.690 cm, or 620.51 points.
  const std::vector<Case> cases = {
      {"y horizontal on the left, at the bottom",
       [] {
         plenx::dlabseny("horizontal");
         plenx::dlabpos_("center", "bottom");
       },
       [] { plenx::pfiglaby("Amplitude"); }, "(Amplitude) 41.89 260.79 MTS"},
      {"y vertical on the right, at the top",
       [] {
         plenx::dgrapos_("bottom", "right");
         plenx::dlabpos_("center", "top");
       },
       [] { plenx::pfiglaby("Amplitude"); }, "  -90.00 (Amplitude)     90.00 620.51 475.32 MTRS"},
      {"x on top, at the start",
       [] {
         plenx::dgrapos_("top", "left");
         plenx::dstipos_("io", "ii");
         plenx::dlabpos_("left", "center");
       },
       [] { plenx::pfiglabx("Time"); }, "(Time) 147.40 569.76 MTS"},
      {"x below, at the end", [] { plenx::dlabpos_("right", "center"); },
       [] { plenx::pfiglabx("Time"); }, "(Time) 538.15 223.94 MTS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Drawing d = draw_in_plot(
        [&] {
          standard_figure();
          c.settings();
        },
        [&] {
          // Both graduations are drawn in each case, since the label distances depend on what they
          // record.
          plenx::pfiggrax(0.0f, 2.0f, 1.0f, "(f5.0)");
          plenx::pfiggray(0.0f, 1.0f, 0.5f, "(f5.0)");
          c.label();
        });
    ASSERT_FALSE(d.outcome.stopped()) << d.outcome.out;
    EXPECT_EQ(d.check, "");
    int found = 0;
    for (const auto& l : d.lines) found += l == c.line ? 1 : 0;
    EXPECT_EQ(found, 1);
  }
}

// dlabdisy records the y label's distance from the frame as given; the y
// label routine works it out again from the graduation widths before it
// draws, so the label stands where it would without the call. With values of
// "(f5.0)" (4 characters) 0.3 cm high on the left and inside ticks:
// 0.5 x 0.3 + 5 x 0.228 cm (the digit "1", 5.56 points wide at 10 points,
// in Helvetica at 0.3 cm: a font of 10 x 0.3 / 0.258 points).
TEST(FrameLabels, YLabelDistanceSetAndRecomputed) {
  // The distances include zero, a negative one and one larger than the figure; none of them may
  // move the label.
  for (const float disy : {0.0f, 1.25f, -3.5f, 40.0f}) {
    SCOPED_TRACE(disy);
    float recorded = 0.0f, recomputed = 0.0f;
    const Drawing d = draw_in_plot(
        [] {
          standard_figure();
          plenx::dlabseny("horizontal");
          plenx::dlabpos_("center", "bottom");
        },
        [&] {
          plenx::pfiggray(0.0f, 1.0f, 0.5f, "(f5.0)");
          plenx::dlabdisy(disy);
          recorded = plenx::labsiz.dlyay;
          plenx::pfiglaby("Amplitude");
          recomputed = plenx::labsiz.dlyay;
        });
    ASSERT_FALSE(d.outcome.stopped()) << d.outcome.out;
    EXPECT_EQ(recorded, disy);
    // The factor 5 is the 4 recorded characters plus one. The result is about 1.290 cm, as in the
    // horizontal case above, hence the same text line.
    EXPECT_NEAR(recomputed, 0.15f + 5.0f * (5.56f * 2.54f / 72.0f) * (0.3f / 0.258f), 1e-5f);
    EXPECT_EQ(std::count(d.lines.begin(), d.lines.end(), "(Amplitude) 41.89 260.79 MTS"), 1);
  }
}

TEST(FrameLabels, WideLabelShrinksAndStaysShrunk) {
  float tlax_after_first = 0.0f, tlax_after_second = 0.0f;
  const std::string wide(60, 'W');
  const Drawing d = draw_in_plot(standard_figure, [&] {
    plenx::pfiggrax(0.0f, 2.0f, 1.0f, "(f5.0)");
    plenx::pfiglabx(wide);
    // Shrinking a label overwrites the recorded x label height, so the following "x" is written
    // small as well although it would fit at 0.4 cm.
    tlax_after_first = plenx::labsiz.tlax;
    plenx::pfiglabx("x");
    tlax_after_second = plenx::labsiz.tlax;
  });
  ASSERT_FALSE(d.outcome.stopped());
  // 60 "W" are 30.978813 cm wide at 0.4 cm: 0.4 x 15 / 30.978813 cm.
  EXPECT_NEAR(tlax_after_first, 0.19368076f, 1e-6f);
  EXPECT_FLOAT_EQ(tlax_after_second, tlax_after_first);
  int at_frame_start = 0;
  for (const auto& l : d.lines) {
    // The shrunken label fills the 15 cm and so starts at the frame's left edge. Its baseline is 8
    // - 0.9 - 0.1937 = 6.906 cm, or 229.79 points.
    if (l == "(" + wide + ") 147.40 229.79 MTS") ++at_frame_start;
  }
  EXPECT_EQ(at_frame_start, 1);
}

TEST(FrameLabels, TitleWiderThanTheFigureKeepsTheRecord) {
  const std::string wide(40, 'W');
  float ttit_after = 0.0f;
  const Drawing d = draw_in_plot(standard_figure, [&] {
    plenx::pfigtit_(wide);
    ttit_after = plenx::titsiz.ttit;
  });
  ASSERT_FALSE(d.outcome.stopped());
  // Unlike the x label, a title is reduced for this one drawing and the recorded 0.6 cm stays. The
  // baseline lies one reduced height above the frame: 18 + 0.2905 cm, or 552.49 points.
  EXPECT_FLOAT_EQ(ttit_after, 0.6f);
  // 40 "W" are 30.978832 cm wide at 0.6 cm: written at 0.290521 cm, exactly
  // the figure's width, centred on it.
  EXPECT_EQ(d.lines, (Lines{"", "%PLENXLIB: begin pfigtit_",
                            "/Anselm_Helvetica findfont   11.26 scalefont setfont",
                            "(" + wide + ") 147.40 552.49 MTS", "%PLENXLIB: end   pfigtit_"}));
}

TEST(FrameLabels, TitleBelowBeyondTheXLabel) {
  const Drawing d = draw_in_plot(standard_figure, [] {
    plenx::dtitpos_("bottom");
    plenx::pfiggrax(0.0f, 2.0f, 1.0f, "(f5.0)");
    plenx::pfiglabx("Time");
    plenx::sdr_wfilcom("title");
    plenx::pfigtit_("Figure title");
  });
  ASSERT_FALSE(d.outcome.stopped());
  // dtax = 0.9 + 0.4 + 1.5 x 0.6: the title's centre at 8 - 2.2 - 0.6 cm.
  const Lines tail(d.lines.end() - 4, d.lines.end());
  EXPECT_EQ(tail, (Lines{"%PLENXLIB: begin pfigtit_",
                         "/Anselm_Helvetica findfont   23.26 scalefont setfont",
                         "(Figure title) 305.72 172.91 MTS", "%PLENXLIB: end   pfigtit_"}));
}

TEST(FrameLabels, BlankOrSizelessTextsDrawNothing) {
  const Drawing d = draw_in_plot(standard_figure, [] {
    plenx::pfiglab_("   ", "");
    plenx::pfigtit_("  ");
    plenx::dtitsiz_(0.0f);
    plenx::pfigtit_("Title");
  });
  ASSERT_FALSE(d.outcome.stopped());
  // Not even the begin and end comments of the routines are written for a blank text or a title of
  // size 0.
  EXPECT_TRUE(d.lines.empty());
}

}  // namespace

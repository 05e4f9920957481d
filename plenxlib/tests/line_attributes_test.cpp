// Line width, colours, dashes, grey, and the colour arithmetic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/testing/plot_session.hpp"

namespace plenx::test {
namespace {

using Lines = std::vector<std::string>;

// The result is the part of the file between the comment that ends the opening and the one that
// starts the close, so the expected lines hold what `draw` wrote; a draw that writes nothing still
// leaves one blank line. Its console text is copied out before the close, which prints a report of
// its own.
Lines drawn_lines(PlotSession& plot, const std::function<void()>& draw, std::string* out = nullptr) {
  plot.open();
  const Outcome r = capture(draw);
  EXPECT_FALSE(r.stopped()) << r.out;
  if (out != nullptr) *out = r.out;
  plot.close();
  EXPECT_EQ("", plot.check());
  return lines_after(plot.text(), "%PLENXLIB: end   dopegra",
                     "% PLENXLIB / sps_dclogra : system_postscript_close_graphical_file");
}

TEST(LineAttributes, OperatorLines) {
  struct Case {
    std::string what;
    std::function<void()> draw;
    Lines expected;
  };
  // Dash lengths are given in centimetres and written in points with one decimal: 0.2 * 28.346 =
  // 5.67 is written 5.7, and 0.1 gives 2.8. Colour components are limited to 0..1 before they are
  // written, so 2.0, -1.0, 0.5 becomes 1.00 0.00 0.50.
  const std::vector<Case> cases = {
      {"red", [] { dlincol_("red"); }, {" 1.00 0.00 0.00 setrgbcolor", ""}},
      {"r", [] { dlincol_("r"); }, {" 1.00 0.00 0.00 setrgbcolor", ""}},
      {"upper case is black", [] { dlincol_("R"); }, {" 0.00 0.00 0.00 setrgbcolor", ""}},
      {"i writes nothing", [] { dlincol_("i"); }, {""}},
      {"pink", [] { dlincol_("p"); }, {" 1.00 0.80 0.80 setrgbcolor", ""}},
      {"rgb limited", [] { dlinrgb_(2.0f, -1.0f, 0.5f); }, {" 1.00 0.00 0.50 setrgbcolor", ""}},
      {"hsb", [] { dlinhsb_(0.0f, 1.0f, 1.0f); }, {" 0.00 1.00 1.00 sethsbcolor", ""}},
      {"width 0", [] { dlinwid_(0.0f); }, {"   0.00 setlinewidth", ""}},
      {"dash", [] { dlindas_(0.2f, 0.1f, 0.2f, 0.1f); }, {"[ 5.7  2.8  5.7  2.8] 0 setdash", ""}},
      {"long dash", [] { dlindas_(3.6f, 0.1f, 40.0f, 0.1f); }, {"[102.0  2.8 234.1  2.8] 0 setdash", ""}},
      {"solid", [] { dlincon_(); }, {"[] 0 setdash", ""}},
      {"grey", [] { sdr_dlingle(1.5f); }, {" 1.00 setgray", ""}},
      {"map level", [] { dlincoln(2); }, {" 0.00 1.00 1.00 sethsbcolor", ""}},
      {"dash keeps the pending stroke",
       [] {
         // The segment starts at 1.0 * 28.346 + 34.016 = 62.36 points. Its stroke is still pending
         // when the dash is set, so setdash lands before the stroke and PostScript paints this
         // segment with the new dash. The colour change writes the stroke first, which keeps green
         // off the segment.
         ppaglin_(1.0f, 1.0f, 2.0f, 1.0f);
         dlindas_(0.2f, 0.1f, 0.2f, 0.1f);
         dlincol_("g");
       },
       {"62.36 62.36 STP moveto", "90.71 62.36 STP lineto", "[ 5.7  2.8  5.7  2.8] 0 setdash", "stroke", "",
        " 0.00 1.00 0.00 setrgbcolor", ""}},
  };
  for (const Case& c : cases) {
    PlotSession plot;
    EXPECT_EQ(c.expected, drawn_lines(plot, c.draw)) << c.what;
  }
}

TEST(LineAttributes, RecordedColourAndLetter) {
  PlotSession plot;
  std::string letter(3, '?');
  drawn_lines(plot, [&] {
    dlincol_("r");
    dlinrgb_(2.0f, -1.0f, 0.5f);
    glincol_(letter);
  });
  // A colour given by components replaces the recorded colour, limited from 2.0, -1.0, 0.5 to 1.0,
  // 0.0, 0.5, but the recorded letter stays that of the last named colour.
  EXPECT_EQ("r  ", letter);
  EXPECT_FLOAT_EQ(1.0f, lincol.rc);
  EXPECT_FLOAT_EQ(0.0f, lincol.gc);
  EXPECT_FLOAT_EQ(0.5f, lincol.bc);

  PlotSession again;
  drawn_lines(again, [&] {
    dlincol_("r");
    dlincol_("i");
    glincol_(letter);
  });
  // The letter "i" is recorded as "n", while the red component stays that of the colour set before
  // it.
  EXPECT_EQ("n  ", letter);
  EXPECT_FLOAT_EQ(1.0f, lincol.rc);

  PlotSession hsb;
  drawn_lines(hsb, [] { dlinhsb_(0.0f, 1.0f, 1.0f); });
  EXPECT_NEAR(1.0f, lincol.rc, 1e-6f);
  EXPECT_NEAR(0.0f, lincol.gc, 1e-6f);
  EXPECT_NEAR(0.0f, lincol.bc, 1e-6f);
}

// The recorded colour in hue, saturation and brightness: named and
// red-green-blue colours converted (brightness up to 2, the sum of the
// largest and smallest components), hue-saturation-brightness values as given
// once limited to 0..1; a map level and "i" leave the record alone.
TEST(LineAttributes, RecordedHueSaturationBrightness) {
  struct Case {
    std::string what;
    std::function<void()> set;
    float h, s, b;
  };
  // Pink is 1.0, 0.8, 0.8, so its brightness is 1.0 + 0.8 = 1.8. Equal components are a case
  // apart: grey 0.3 gives brightness 0.3, not the sum 0.6, with hue and saturation 0.
  const std::vector<Case> cases = {
      {"red", [] { dlincol_("r"); }, 0.0f, 1.0f, 1.0f},
      {"blue", [] { dlincol_("b"); }, 2.0f / 3.0f, 1.0f, 1.0f},
      {"pink", [] { dlincol_("p"); }, 0.0f, 1.0f, 1.8f},
      {"grey by rgb", [] { dlinrgb_(0.3f, 0.3f, 0.3f); }, 0.0f, 0.0f, 0.3f},
      {"hsb as given", [] { dlinhsb_(0.25f, 0.5f, 0.6f); }, 0.25f, 0.5f, 0.6f},
      {"hsb limited", [] { dlinhsb_(1.5f, -0.2f, 0.4f); }, 1.0f, 0.0f, 0.4f},
      {"map level keeps green",
       [] {
         dlincol_("g");
         dlincoln(2);
       },
       1.0f / 3.0f, 1.0f, 1.0f},
      {"i keeps blue",
       [] {
         dlincol_("b");
         dlincol_("i");
       },
       2.0f / 3.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    PlotSession plot;
    float h = -1.0f, s = -1.0f, b = -1.0f;
    drawn_lines(plot, [&] {
      c.set();
      glinhsb_(h, s, b);
    });
    EXPECT_NEAR(c.h, h, 1e-6f) << c.what;
    EXPECT_NEAR(c.s, s, 1e-6f) << c.what;
    EXPECT_NEAR(c.b, b, 1e-6f) << c.what;
  }
}

TEST(LineAttributes, ColourConversions) {
  struct Case {
    float r, g, b, h, s, v;
  };
  const std::vector<Case> cases = {{1, 0, 0, 0, 1, 1},         {1, 0.8f, 0.8f, 0, 1, 1.8f},
                                   {0.5f, 0.5f, 0.5f, 0, 0, 0.5f}, {0.3f, 0.3f, 0.3f, 0, 0, 0.3f},
                                   {0, 0, 1, 2.0f / 3.0f, 1, 1}};
  for (const Case& c : cases) {
    float h = 0, s = 0, v = 0;
    crgbhsb_(c.r, c.g, c.b, h, s, v);
    EXPECT_NEAR(c.h, h, 1e-6f);
    EXPECT_NEAR(c.s, s, 1e-6f);
    EXPECT_NEAR(c.v, v, 1e-6f);
  }
  float r = 0, g = 0, b = 0;
  chsbrgb_(2.0f / 3.0f, 1.0f, 1.0f, r, g, b);
  EXPECT_NEAR(0.0f, r, 1e-6f);
  EXPECT_NEAR(0.0f, g, 1e-6f);
  EXPECT_NEAR(1.0f, b, 1e-6f);
  // With saturation 0 the colour is a grey, so green must equal the brightness 0.3.
  chsbrgb_(0.0f, 0.0f, 0.3f, r, g, b);
  EXPECT_FLOAT_EQ(0.3f, g);

  // The components are passed by reference and limited in place to 0..255, so 300 comes back as
  // 255 and -5 as 0. The packed colour has red times 65536 and blue as the units: 255 * 65536 + 16
  // = 16711696, which cicorgb_ splits again.
  std::int32_t ir = 300, ig = -5, ib = 16, ico = 0;
  crgbico_(ir, ig, ib, ico);
  EXPECT_EQ(255, ir);
  EXPECT_EQ(0, ig);
  EXPECT_EQ(255 * 65536 + 16, ico);
  cicorgb_(ico, ir, ig, ib);
  EXPECT_EQ(255, ir);
  EXPECT_EQ(0, ig);
  EXPECT_EQ(16, ib);

  std::string hex(2, ' ');
  // Two lower-case hexadecimal digits: 171 = 10 * 16 + 11 gives "ab", and 9 gets a leading zero.
  cdechex_(171, hex);
  EXPECT_EQ("ab", hex);
  cdechex_(9, hex);
  EXPECT_EQ("09", hex);
}

TEST(LineAttributes, DashWarningsAndFatalLevels) {
  PlotSession plot;
  std::string out;
  const Lines lines = drawn_lines(plot, [] { dlindas_(-0.2f, 0.1f, 0.2f, 0.1f); }, &out);
  EXPECT_EQ("[ 5.7  2.8  5.7  2.8] 0 setdash", lines[0]);
  EXPECT_EQ("\n PLENXLIB: *** WARNING dlindas_: size1  <0, abs() taken\n", out);

  struct Case {
    std::function<void()> call;
    std::string message;
    std::string printed;
  };
  // Level numbers start at 1. dlincoln is bounded by the current colormap, so 23 fails with 22
  // levels, while cclehsb_ has a fixed upper bound of 256.
  const std::vector<Case> cases = {
      {[] { dlindas_(0, 0, 0, 0); }, "dlindas_: size or blank too small", " PLENXLIB/dlindas_: size or blank too small\n"},
      {[] { dlincoln(0); }, "dlincoln: level number < 1", ""},
      {[] { dlincoln(23); }, "dlincoln: level number too large for colormap",
       " PLENXLIB/dlincoln: level number too large for colormap\n level asked     :           23\n current colormap: "
       "classic022\n Number of levels:           22\n"},
      {[] {
         float h, s, b;
         cclehsb_(0, h, s, b);
       },
       "cclehsb_: level must be >0", ""},
      {[] {
         float h, s, b;
         cclehsb_(257, h, s, b);
       },
       "cclehsb_: level must be <= 256", ""},
  };
  for (const Case& c : cases) {
    PlotSession fatal;
    fatal.open();
    const Outcome r = capture(c.call);
    EXPECT_TRUE(r.stopped()) << c.message;
    EXPECT_EQ(1, r.status());
    EXPECT_NE(std::string::npos, r.out.find("\n " + c.message + "\n")) << r.out;
    EXPECT_EQ(0u, r.out.find(c.printed)) << r.out;
    // No close was called: the check reads the file as the fatal stop left it, so the error path
    // itself must have completed it.
    EXPECT_EQ("", fatal.check());
  }
}

}  // namespace
}  // namespace plenx::test

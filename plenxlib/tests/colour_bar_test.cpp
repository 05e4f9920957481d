/*
 * Checks the colour bars and their thresholds in two ways: by the values and console text the
 * calls give back, and by reading the plot file they produce. The threshold tests need no plot
 * file. The drawing tests open a session, draw inside a capture, close it, and then check the file
 * and search its text for exact PostScript lines. The last test also reads the global figure
 * state, because drawing a bar with its value axis makes that bar the current figure.
 */
#include "plenxlib/colour_bar.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/colour_maps.hpp"
#include "plenxlib/state.hpp"
#include "plenxlib/testing/plot_session.hpp"
#include "runtime/list_output.hpp"

namespace {

using plenx::test::lines_after;
using plenx::test::PlotSession;
using rt::testing::capture;

// One row of the threshold table: the three names passed in, then the exact results expected. The
// limits are compared with EXPECT_EQ, so they must be the same float literals as the routine
// yields.
struct ThresholdCase {
  const char* projet;
  const char* experi;
  const char* br;
  float semin, semax;
  std::int32_t ired;
};

// The rows pin how names are matched. CLUSTER-2 with ZORVA-E gets the CLUSTER/ZORVA values, so a
// suffix does no harm, while CLUST and lower-case cluster fall through to the default of -10. Of
// these rows, only the first expects 30 for the red percentage.
TEST(Calseuil, ThresholdTable) {
  const ThresholdCase cases[] = {
      {"CLUSTER", "ZORVA", "HBR", -9.7f, 3.0f, 30},
      {"CLUSTER-2", "ZORVA-E", "LBR", -6.45f, 3.0f, 15},
      {"CLUSTER", "ZORVA", "", -6.45f, 3.0f, 15},
      {"CLUSTER", "EFW", "HBR", -3.1f, 3.0f, 15},
      {"CLUSTER", "FGM", "anything", -5.0f, 3.0f, 15},
      {"CLUSTER", "PEACE", "HBR", -10.0f, 3.0f, 15},
      {"GEOS", "S300", "x", -7.2f, 3.0f, 15},
      {"GEOS-2", "", "", -7.2f, 3.0f, 15},
      {"DOVKER", "ZORVA", "HBR", -7.2f, 3.0f, 15},
      {"cluster", "ZORVA", "HBR", -10.0f, 3.0f, 15},
      {"CLUST", "ZORVA", "HBR", -10.0f, 3.0f, 15},
      {"", "", "", -10.0f, 3.0f, 15},
  };
  for (const auto& c : cases) {
    float semin = 0, semax = 0;
    std::int32_t ired = 0;
    // The capture result is dropped here because the printed lines have a test of their own.
    capture([&] { plenx::calseuil(c.projet, c.experi, c.br, semin, semax, ired); });
    EXPECT_EQ(semin, c.semin) << c.projet << "/" << c.experi << "/" << c.br;
    EXPECT_EQ(semax, c.semax) << c.projet;
    EXPECT_EQ(ired, c.ired) << c.projet << "/" << c.experi << "/" << c.br;
  }
}

// Blank-padded names and the suffix in HBR_1 must not reach the message, which shows
// CLUSTER/ZORVA/HBR.
TEST(Calseuil, ConsoleLines) {
  float semin = 0, semax = 0;
  std::int32_t ired = 0;
  auto r = capture([&] { plenx::calseuil("CLUSTER   ", "ZORVA     ", "HBR_1", semin, semax, ired); });
  EXPECT_EQ(r.out,
            "\n"
            "  Seuils recommandes suivant la manip:\n"
            "  pour la manip CLUSTER/ZORVA/HBR: seuils min et    max =   -9.70   3.00\n"
            "  et il faudrait forcer la mire sur le rouge de  30 %\n");
}

// The order of steps shows in the numbers. The minimum is first raised from -12 to -10, then the
// maximum drops by 15 % of the new range: 2 - 0.15 * 12 = 0.2. Using the old minimum would give
// -0.1.
TEST(Corrseuils, LimitsAndLowersTheMaximum) {
  float smi = -12.0f, sma = 2.0f;
  auto r = capture([&] { plenx::corrseuils(-10.0f, 3.0f, 15, smi, sma); });
  EXPECT_EQ(smi, -10.0f);
  EXPECT_NEAR(sma, 0.2f, 1e-6f);
  EXPECT_EQ(r.out, "\n" + rt::list_line("Seuils min,  max cal. et corriges =", smi, sma) + "\n");
  float lo = -4.0f, hi = 9.0f;  // above semax: first brought to 3, then lowered
  capture([&] { plenx::corrseuils(-10.0f, 3.0f, 0, lo, hi); });
  EXPECT_EQ(lo, -4.0f);
  EXPECT_EQ(hi, 3.0f);
}

TEST(ColourBars, HorizontalAndVerticalBlocks) {
  PlotSession plot;
  ASSERT_FALSE(plot.open().stopped());
  // Two levels: pure red and pure blue (hue 0 and 2/3 at full saturation).
  const float hue[] = {0.0f, 0.6666667f};
  const float sat[] = {1.0f, 1.0f};
  const float bri[] = {1.0f, 1.0f};
  capture([&] {
    plenx::dcolmapu("two", 2, hue, sat, bri);
    plenx::ppagcmah(1.0f, 2.0f, 4.0f, 0.5f, 0);
    plenx::ppagcmah(1.0f, 3.0f, 4.0f, 0.5f, 1);
    plenx::ppagcmav(8.0f, 2.0f, 4.0f, 0.5f, 0);
  });
  ASSERT_FALSE(plot.close().stopped());
  EXPECT_EQ(plot.check(), "");
  const auto lines = rt::testing::lines_of(plot.text());
  std::vector<std::string> picked;
  // Keeps the placement operators and the image data. Two levels of six hex digits make a data
  // line of 12 characters without blanks. The last argument 0 gives red then blue, and 1 reverses
  // them.
  for (const auto& l : lines)
    if (l.ends_with("translate") || l.ends_with("rotate") || l.ends_with("scale") ||
        (l.size() == 12 && l.find(' ') == std::string::npos && l.find('%') == std::string::npos))
      picked.push_back(l);
  // Points: 1 cm -> 62.36, 2 cm -> 90.71, 3 cm -> 119.06, 4 cm -> 147.40;
  // the vertical bar is anchored at (8 - 4, 2) cm and turned by 90 degrees.
  EXPECT_EQ(picked, (std::vector<std::string>{
                        "   62.36    90.71 translate", "  113.39    14.17 scale", "ff00000000ff",
                        "   62.36   119.06 translate", "  113.39    14.17 scale", "0000ffff0000",
                        "  147.40    90.71 translate", "   90.00 rotate", "  113.39    14.17 scale",
                        "ff00000000ff", "  -90.00 rotate"}));
}

}  // namespace

namespace {

// The sizes derive from the bar height of 0.5 cm: a fifth of it for the long ticks and a tenth for
// the short ones.
TEST(ColourBars, BarWithItsValueAxisBecomesTheFigure) {
  PlotSession plot;
  ASSERT_FALSE(plot.open().stopped());
  capture([] {
    plenx::dcolmap_("greylev008");
    plenx::plotpalhsbx(2.0f, 20.0f, 10.0f, 0.5f, -10.0f, 3.0f, 0.3f);
  });
  EXPECT_EQ(plenx::figori.xz, 2.0f);
  EXPECT_EQ(plenx::figori.yz, 20.0f);
  EXPECT_EQ(plenx::figsiz.rx, 10.0f);
  EXPECT_EQ(plenx::figsiz.ry, 0.5f);
  EXPECT_EQ(plenx::figlim.x1, -10.0f);
  EXPECT_EQ(plenx::figlim.x2, 3.0f);
  // Ticks outside at the bottom only; 0.1 and 0.05 cm long; values 0.3 cm.
  EXPECT_EQ(plenx::stipos.ipmabx, -1);
  EXPECT_EQ(plenx::stipos.ipmahx, 0);
  EXPECT_EQ(plenx::stisiz.tgm, 0.5f / 5.0f);
  EXPECT_EQ(plenx::stisiz.tpm, 0.5f / 10.0f);
  EXPECT_EQ(plenx::grasiz.tgrax, 0.3f);
  ASSERT_FALSE(plot.close().stopped());
  EXPECT_EQ(plot.check(), "");
  const std::string text = plot.text();
  // greylev008 with isens 1: the last level (black) at the left, white at the
  // right; level k has grey 255 (8 - k) / 7 truncated: 0, 36, 72, 109, 145, 182, 218, 255.
  EXPECT_NE(text.find("\n  dump\n0000002424244848486d6d6d919191b6b6b6dadadaffffff\n"), std::string::npos)
      << text;
  // Both later searches start at the end of the image, so a match before it does not count. The
  // frame must come after the image and before the axis.
  const auto image_at = text.find("%PLENXLIB: end   ppagima_");
  const auto frame_at = text.find("374.17 600.94 STP lineto", image_at);  // (12, 20) cm
  const auto axis_at = text.find("%PLENXLIB: begin pfiggrax", image_at);
  EXPECT_NE(frame_at, std::string::npos) << text;
  EXPECT_NE(axis_at, std::string::npos);
  EXPECT_LT(frame_at, axis_at);
}

}  // namespace

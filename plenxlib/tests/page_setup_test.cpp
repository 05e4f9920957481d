// The open's defaults, page size and orientation, the page getters.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/testing/plot_session.hpp"

namespace plenx::test {
namespace {

TEST(PageSetup, ValuesAfterTheOpen) {
  PlotSession plot;
  plot.open();
  // The page is 18.6 by 27.3 cm in portrait, orientation 0. These are the sizes that the
  // orientation test swaps.
  EXPECT_FLOAT_EQ(18.6f, pagsiz.tpx);
  EXPECT_FLOAT_EQ(27.3f, pagsiz.tpy);
  EXPECT_EQ(0, pagfor.iorpag);
  EXPECT_FLOAT_EQ(1.0f, pagsca.zomx);
  EXPECT_EQ(7, heafon.ifonh);
  EXPECT_FLOAT_EQ(0.25f, heafon.hfonh);
  EXPECT_EQ(7, foofon.ifonf);
  EXPECT_EQ(1, heapos.ipohea);
  EXPECT_FLOAT_EQ(0.45f, heapos.dishea);
  EXPECT_EQ(1, pagnum.npage);
  EXPECT_EQ(1, sdrcom.numpag);
  EXPECT_EQ(7, sdrcom.ifc);
  EXPECT_EQ(595, sdrpag.supsx[4]);
  EXPECT_EQ(3370, sdrpag.supsy[0]);
  // Offset in points added to a page coordinate, so x = 0 cm lands at 34.02 in the file.
  EXPECT_FLOAT_EQ(34.01575f, sdrpag.smarx);
  EXPECT_EQ(9, fonnum.nufon);
  EXPECT_FLOAT_EQ(3.0f, linwid.wid);
  // The bounds start inverted, minimum at 1.0e36 and maximum at -1.0e36, so the first point drawn
  // replaces both.
  EXPECT_EQ(1.0e36f, boupag.xminb);
  EXPECT_EQ(-1.0e36f, boupag.ymaxb);
  // These fields come from the clock that PlotSession fixes before the open. The date text pads
  // the day to two columns and ends with a blank.
  EXPECT_EQ(2020, statim.ian1);
  EXPECT_EQ(2, statim.mm1);
  EXPECT_EQ(5, statim.jj1);
  EXPECT_EQ(15, statim.ih1);
  EXPECT_EQ("February  5, 2020 - 15:07:33 ", statim1.datim1);
  EXPECT_EQ(static_cast<std::int32_t>(plot.path().size()), statim.nc);
  // Figure defaults.
  EXPECT_FLOAT_EQ(4.0f, figori.xz);
  EXPECT_FLOAT_EQ(10.0f, figsiz.ry);
  // Square root of 15² + 10², the 10 being figsiz.ry. The four sizes that follow are fixed
  // fractions of it: 1/60, 1/120, 1/40 and 1/30, for instance 18.027756 / 60 = 0.3004626.
  EXPECT_FLOAT_EQ(18.027756f, biggra.diafig);
  EXPECT_FLOAT_EQ(0.3004626f, grasiz.tgrax);
  EXPECT_FLOAT_EQ(0.1502313f, stisiz.tpm);
  EXPECT_FLOAT_EQ(0.4506939f, labsiz.tlay);
  EXPECT_FLOAT_EQ(0.6009252f, titsiz.ttit);
  EXPECT_EQ(-1, stipos.ipmabx);
  EXPECT_EQ(1, stipos.ipmady);
  EXPECT_EQ(9, n_marques.n_tick_max);
  EXPECT_EQ(1, titpos.ipotit);
  EXPECT_EQ(22, colmap.nbcolu);
  EXPECT_EQ("classic022", colmac.comapu);
  EXPECT_EQ(25, allmapn.nbcmap);
  // Index 24 is the last of the 25 names, so this also ties the table to its count.
  EXPECT_EQ("greylev256", allmapc.comaps[24]);
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0, upstocm = 0;
  // With nothing drawn the getter gives 1.0e9 and 0, not the ±1.0e36 held in boupag. The last
  // value is cm per point, 1 / 28.346457.
  gboubox_(x1, x2, y1, y2, upstocm);
  EXPECT_EQ(1.0e9f, x1);
  EXPECT_EQ(0.0f, x2);
  EXPECT_EQ(1.0e9f, y1);
  EXPECT_EQ(0.0f, y2);
  EXPECT_NEAR(0.0352778f, upstocm, 1e-7f);
  float ver = 0;
  gvernum_(ver);
  EXPECT_FLOAT_EQ(9.7f, ver);
  plot.close();
  EXPECT_EQ("", plot.check());
}

// The clock as six integers: month, day, year, hour, minute and second of
// the UTC date, whatever the local time zone.
TEST(PageSetup, ClockParameters) {
  struct Case {
    std::int64_t seconds;
    std::array<std::int32_t, 6> expected;  // month, day, year, hour, minute, second
  };
  // The third case is the last second of a leap day; the fourth has single-digit hour, minute and
  // second.
  const std::vector<Case> cases = {
      {0, {1, 1, 1970, 0, 0, 0}},
      {fixed_unix_seconds, {2, 5, 2020, 15, 7, 33}},
      {951868799, {2, 29, 2000, 23, 59, 59}},
      {1797581107, {12, 18, 2026, 8, 5, 7}},
  };
  for (const Case& c : cases) {
    fix_clock(c.seconds);
    std::array<std::int32_t, 6> got{};
    gclopar_(got[0], got[1], got[2], got[3], got[4], got[5]);
    EXPECT_EQ(c.expected, got) << c.seconds;
  }
  // No PlotSession exists here to release the clock in its destructor, so the test does it;
  // otherwise the 2026 time would stay set for later code.
  rt::set_fixed_clock(std::nullopt);
}

TEST(PageSetup, Orientation) {
  PlotSession plot;
  plot.open();
  float x = 0, y = 0;
  // Three characters long, so the getter's blank padding shows: "l" comes back as "l  ".
  std::string pl(3, '?');
  struct Step {
    std::string letter;
    float x, y;
    std::string got;
  };
  // Each letter is given twice to prove that the swap depends on the current orientation: a second
  // "l" must leave 27.3 by 18.6 alone.
  const std::vector<Step> steps = {{"l", 27.3f, 18.6f, "l  "}, {"l", 27.3f, 18.6f, "l  "},
                                   {"p", 18.6f, 27.3f, "p  "}, {"p", 18.6f, 27.3f, "p  "},
                                   {"landscape", 27.3f, 18.6f, "l  "}};
  for (const Step& s : steps) {
    dpagfor_(s.letter);
    gpagsiz_(x, y);
    gpagfor_(pl);
    EXPECT_FLOAT_EQ(s.x, x) << s.letter;
    EXPECT_FLOAT_EQ(s.y, y) << s.letter;
    EXPECT_EQ(s.got, pl);
  }
  plot.close();
}

// A page wider than it is tall does not become landscape: iorpag stays 0.
TEST(PageSetup, SizeIsStoredAsGiven) {
  PlotSession plot;
  plot.open();
  capture([] { dpagsiz_(20.0f, 10.0f, 1.0f, 1.0f); });
  EXPECT_FLOAT_EQ(20.0f, pagsiz.tpx);
  EXPECT_FLOAT_EQ(10.0f, pagsiz.tpy);
  EXPECT_EQ(0, pagfor.iorpag);
  plot.close();
  EXPECT_EQ("", plot.check());
}

TEST(PageSetup, FatalSettings) {
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // The sizes 1 and 0.5 report spax, so x is tested before y; the next row raises x to 10 to reach
  // the y test.
  const std::vector<Case> cases = {
      {[] { dpagfor_("P"); }, "dpagfor_: only \"p\" or \"l\""},
      {[] { dpagfor_(""); }, "dpagfor_: only \"p\" or \"l\""},
      {[] { dpagsiz_(1.0f, 0.5f, 1.0f, 1.0f); }, "sdr_dpagsiz: spax <1cm"},
      {[] { dpagsiz_(10.0f, 0.5f, 1.0f, 1.0f); }, "sdr_dpagsiz: spay <1cm"},
      {[] {
         // Written straight into the state to reach the getter's own check. The session's
         // destructor resets it.
         pagfor.iorpag = 3;
         std::string pl(1, ' ');
         gpagfor_(pl);
       },
       "gpagfor_: error iorpag only 0 or 1"},
  };
  for (const Case& c : cases) {
    PlotSession plot;
    plot.open();
    const Outcome r = capture(c.call);
    EXPECT_TRUE(r.stopped()) << c.message;
    EXPECT_EQ(1, r.status());
    EXPECT_NE(std::string::npos, r.out.find("\n " + c.message + "\n")) << r.out;
    // The test does not close the plot after the stop, yet the file must already be valid
    // PostScript.
    EXPECT_EQ("", plot.check()) << c.message;
  }
}

TEST(PageSetup, HeaderAndFooterFonts) {
  PlotSession plot;
  plot.open();
  // An unknown font name is not fatal: it prints a message and selects font 1. The header position
  // set after it proves that the calls went on.
  const Outcome r = capture([] {
    dheafon_("hbold", 0.3f);
    dfoofon_("zzz", 0.2f);
    dheapos_(5, 1.5f);
  });
  EXPECT_EQ(10, heafon.ifonh);
  EXPECT_FLOAT_EQ(0.3f, heafon.hfonh);
  EXPECT_EQ(1, foofon.ifonf);
  EXPECT_NE(std::string::npos, r.out.find("Unknowed fontyp type, set to Courier"));
  EXPECT_EQ(5, heapos.ipohea);
  EXPECT_FLOAT_EQ(1.5f, heapos.dishea);
  plot.close();
}

}  // namespace
}  // namespace plenx::test

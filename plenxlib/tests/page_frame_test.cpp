// The framed page, header and footer: the PostScript lines they write, with
// every coordinate derived by hand from the page layout (points = cm x
// 28.346457 + 34.01575) and text widths from the font metrics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/fonts.hpp"
#include "plenxlib/line_attributes.hpp"
#include "plenxlib/output_file.hpp"
#include "plenxlib/page_frame.hpp"
#include "plenxlib/page_setup.hpp"
#include "plenxlib/state.hpp"
#include "plenxlib/testing/plot_session.hpp"

namespace {

using plenx::test::lines_after;
using plenx::test::PlotSession;
using rt::testing::capture;
using Lines = std::vector<std::string>;

const std::string after_open = "%PLENXLIB: end   dopegra";
const std::string close_comment = "% PLENXLIB / sps_dclogra : system_postscript_close_graphical_file";

// The page file's lines between the open and the close (without the empty
// line that the close writes before its comment).
Lines drawn(PlotSession& s) {
  EXPECT_FALSE(s.close().stopped());
  EXPECT_EQ(s.check(), "");
  Lines lines = lines_after(s.text(), after_open, close_comment);
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

int count_matching(const Lines& lines, const std::string& part) {
  int n = 0;
  for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
  return n;
}

TEST(Plotframe, DefaultPageLinesInOrder) {
  PlotSession s;
  ASSERT_FALSE(s.open().stopped());
  float tcl = 0.5f;
  const auto out = capture([&] {
    plenx::plotframe("Left title", tcl, "2020 February 05   (Julian day   7340)", 0.4f, "Signature");
  });
  ASSERT_FALSE(out.stopped()) << out.out;
  EXPECT_EQ(out.out, "");
  EXPECT_FLOAT_EQ(tcl, 0.5f);
  const Lines expected = {
      "   0.96 setlinewidth",
      "%PLENXLIB: dfonnum_:   9",
      " 1.00 1.00 0.70 setrgbcolor",
      // band, filled
      "34.02 788.03 STP moveto",
      "561.26 788.03 STP lineto",
      "561.26 807.87 STP lineto",
      "34.02 807.87 STP lineto",
      "34.02 788.03 STP lineto",
      "closepath",
      "fill",
      "",
      " 0.00 0.00 0.00 setrgbcolor",
      // page frame
      "",
      "%PLENXLIB: begin ppagfra_",
      "34.02 34.02 STP moveto",
      "561.26 34.02 STP lineto",
      "561.26 807.87 STP lineto",
      "34.02 807.87 STP lineto",
      "34.02 34.02 STP lineto",
      "%PLENXLIB: end   ppagfra_",
      // banner centred in the band: 7.383065 cm wide at 0.28 cm
      "stroke",
      "",
      "/Anselm_Helvetica findfont   10.85 scalefont setfont",
      "(Waveform tools - spacecraft waveform data) 193.00 793.98 MTS",
      // lower edge of the band
      "34.02 788.03 STP moveto",
      "561.26 788.03 STP lineto",
      // titles
      "stroke",
      "",
      "/Anselm_Helvetica findfont   19.38 scalefont setfont",
      "(Left title) 42.52 766.77 MTS",
      "/Anselm_Helvetica findfont   15.50 scalefont setfont",
      "(2020 February 05   \\(Julian day   7340\\)) 320.31 768.19 MTS",
      // rules under and between the titles
      "34.02 756.85 STP moveto",
      "561.26 756.85 STP lineto",
      "stroke",
      "",
      "303.31 756.85 STP moveto",
      "303.31 788.03 STP lineto",
      // the caller's width, then the foot in Times-Italic
      "stroke",
      "",
      "   0.72 setlinewidth",
      "%PLENXLIB: dfonnum_:   7",
      "/Anselm_Times-Italic findfont   10.48 scalefont setfont",
      "(Signature) 42.52 39.69 MTS",
      // production date ending 0.3 cm from the right edge: 6.437158 cm wide
      "(Production date:  February  5, 15:07, 2020) 370.29 39.69 MTS",
      "%PLENXLIB: dfonnum_:   9",
  };
  EXPECT_EQ(drawn(s), expected);
}

TEST(Plotframe, GivesBackWidthFontHelveticaAndBlack) {
  PlotSession s;
  ASSERT_FALSE(s.open().stopped());
  const auto out = capture([&] {
    plenx::dlinwid_(7.0f);
    plenx::dlincol_("r");
    plenx::dfontyp_("cbold");
    float tcl = 0.5f;
    plenx::plotframe("L", tcl, "R", 0.4f, "S");
  });
  ASSERT_FALSE(out.stopped());
  float width = 0.0f;
  plenx::glinwid_(width);
  EXPECT_FLOAT_EQ(width, 7.0f);
  EXPECT_EQ(plenx::fonnum.nufon, 9);
  EXPECT_EQ(plenx::lincol.icol, 0);
  EXPECT_FLOAT_EQ(plenx::lincol.rc, 0.0f);
  const Lines lines = drawn(s);
  EXPECT_EQ(count_matching(lines, "   1.68 setlinewidth"), 2);  // the caller's, then given back
}

TEST(Plotframe, WideTitlesAndSignatureShrinkRightTitleDoesNot) {
  PlotSession s;
  ASSERT_FALSE(s.open().stopped());
  // "Left title" is 2.3942404 cm wide at 0.5 cm: at this size about 12 cm.
  const float wide = 0.5f * 12.0f / 2.3942404f;
  float tcl = wide;
  const std::string long_right(60, 'W');
  std::string signature;
  for (int i = 0; i < 10; ++i) signature += "Signature ";
  const auto out =
      capture([&] { plenx::plotframe("Left title", tcl, long_right, 0.4f, signature); });
  ASSERT_FALSE(out.stopped());
  // Shrunk to 8.9 cm wide, and the caller holds the new size.
  EXPECT_NEAR(tcl, 0.5f * 8.9f / 2.3942404f, 1e-5f);
  EXPECT_NEAR(tcl * 2.3942404f / 0.5f, 8.9f, 1e-4f);
  const Lines lines = drawn(s);
  // The right title keeps its size: 10 x 0.4 / 0.258 points.
  EXPECT_EQ(count_matching(lines, "/Anselm_Helvetica findfont   15.50 scalefont setfont"), 1);
  // The signature (15.2067 cm at 0.25 cm) at 11.2 x 0.25 / 15.2067 cm.
  EXPECT_EQ(count_matching(lines, "/Anselm_Times-Italic findfont    7.72 scalefont setfont"), 1);
  EXPECT_EQ(count_matching(lines, "(" + signature.substr(0, signature.size() - 1) + ") 42.52 39.69 MTS"),
            1);
}

TEST(Plotframe, BlankTitlesAndSignatureDrawNothing) {
  PlotSession s;
  ASSERT_FALSE(s.open().stopped());
  float tcl = 0.5f;
  const auto out = capture([&] { plenx::plotframe("", tcl, "   ", 0.4f, std::string(255, ' ')); });
  ASSERT_FALSE(out.stopped());
  EXPECT_FLOAT_EQ(tcl, 0.5f);
  const Lines lines = drawn(s);
  // Only the banner and the production date are texts.
  EXPECT_EQ(count_matching(lines, " MTS"), 2);
  EXPECT_EQ(count_matching(lines, "findfont"), 2);
}

TEST(Ppaghea, HeaderAtTheRightEdgeInItsFont) {
  PlotSession s;
  ASSERT_FALSE(s.open().stopped());
  ASSERT_FALSE(capture([] { plenx::ppaghea_("Head   "); }).stopped());
  const Lines expected = {
      "",
      "%PLENXLIB: begin ppaghea_",
      "%PLENXLIB: dfonnum_:   7",
      "/Anselm_Times-Italic findfont   10.48 scalefont setfont",
      "(Head  2020, Feb. 05 - 15:07 UT) 420.27 795.12 MTS",
      "%PLENXLIB: dfonnum_:   9",
      "%PLENXLIB: end   ppaghea_",
  };
  EXPECT_EQ(drawn(s), expected);
}

TEST(Ppaghea, OtherPositionsStartAtTheLeftEdge) {
  for (int ipohea : {-1, 5}) {
    PlotSession s;
    ASSERT_FALSE(s.open().stopped());
    const auto out = capture([&] {
      plenx::dheapos_(ipohea, 0.45f);
      plenx::ppaghea_("Head");
    });
    ASSERT_FALSE(out.stopped()) << ipohea;
    EXPECT_EQ(count_matching(drawn(s), "(Head  2020, Feb. 05 - 15:07 UT) 39.69 795.12 MTS"), 1)
        << ipohea;
  }
}

TEST(Ppagfoo, FileNameAndPageNumberFromPageTwo) {
  PlotSession s;
  ASSERT_FALSE(s.open().stopped());
  ASSERT_FALSE(capture([] { plenx::ppagfoo_("Foot"); }).stopped());
  ASSERT_FALSE(capture([] {
                 for (int i = 0; i < 11; ++i) plenx::dpagnew_();
                 plenx::ppagfoo_("Foot");
               }).stopped());
  const Lines lines = drawn(s);
  const Lines page1 = {"",
                       "%PLENXLIB: begin ppagfoo_",
                       "%PLENXLIB: dfonnum_:   7",
                       "/Anselm_Times-Italic findfont   10.48 scalefont setfont",
                       "(Foot  " + s.path() + ") 39.69 39.54 MTS",
                       "%PLENXLIB: dfonnum_:   9",
                       "%PLENXLIB: end   ppagfoo_"};
  ASSERT_GE(lines.size(), page1.size());
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(page1.size())), page1);
  EXPECT_EQ(count_matching(lines, "(Foot  " + s.path() + " - Page 12) 39.69 39.54 MTS"), 1);
}

}  // namespace

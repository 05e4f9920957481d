// Fonts and texts: type codes, font lines, text lines with their
// justification, angle and escapes, and the fatal checks.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/testing/plot_session.hpp"
#include "runtime/format.hpp"

namespace plenx::test {
namespace {

using Lines = std::vector<std::string>;

// Opens the session, draws, closes it and returns the lines between the end of the opening part
// and the start of the closing part. A stop while drawing or a complaint from the check fails the
// calling test.
Lines drawn_lines(PlotSession& plot, const std::function<void()>& draw) {
  plot.open();
  const Outcome r = capture(draw);
  EXPECT_FALSE(r.stopped()) << r.out;
  plot.close();
  EXPECT_EQ("", plot.check());
  return lines_after(plot.text(), "%PLENXLIB: end   dopegra",
                     "% PLENXLIB / sps_dclogra : system_postscript_close_graphical_file");
}

// The body of the first PostScript string on a line, unescaped.
std::string unescaped_string(const std::string& line) {
  // An unescaped closing parenthesis ends the string. After a backslash the next character is
  // taken as it is, unless it is an octal digit.
  std::string out;
  std::size_t i = line.find('(') + 1;
  for (; i < line.size() && line[i] != ')'; ++i) {
    if (line[i] != '\\') {
      out += line[i];
      continue;
    }
    ++i;
    if (line[i] >= '0' && line[i] <= '7') {
      // Three octal digits make one character: 011 is 0 * 64 + 1 * 8 + 1 = 9, a tab. The index
      // then moves to the last digit and the loop steps past it.
      out += static_cast<char>((line[i] - '0') * 64 + (line[i + 1] - '0') * 8 + (line[i + 2] - '0'));
      i += 2;
    } else {
      out += line[i];
    }
  }
  return out;
}

TEST(Fonts, TypeCodes) {
  struct Case {
    std::string code;
    std::int32_t number;
  };
  // A single letter picks the plain font of its family, and a longer word such as helvetica is
  // accepted too. Known codes must print no warning.
  const std::vector<Case> cases = {{"h", 9},        {"t", 5},     {"c", 1},     {"s", 13},   {"tital", 7},
                                   {"helvetica", 9}, {"hbobl", 12}, {"cbobl", 4}, {"tbita", 8}, {"symbo", 13}};
  for (const Case& c : cases) {
    std::int32_t n = 0;
    const Outcome r = capture([&] { cfonnum_(c.code, n); });
    EXPECT_EQ(c.number, n) << c.code;
    EXPECT_EQ("", r.out) << c.code;
  }
}

// The driver's list of type codes, in font-number order; cfonnum_ reads
// its codes from it.
TEST(Fonts, DriverListOfTypeCodes) {
  const std::array<std::string, n_fonts> expected = {"couri", "cbold", "cobli", "cbobl", "times", "tbold", "tital",
                                                     "tbita", "helve", "hbold", "hobli", "hbobl", "symbo"};
  std::array<std::string, n_fonts> codes;
  std::int32_t nbfon = 0;
  sdr_gfontyp(codes, nbfon);
  EXPECT_EQ(13, nbfon);
  for (std::size_t j = 0; j < expected.size(); ++j) {
    EXPECT_EQ(expected[j], codes[j]) << "font " << j + 1;
    std::int32_t n = 0;
    cfonnum_(codes[j], n);
    // Fonts are numbered from 1, array elements from 0.
    EXPECT_EQ(static_cast<std::int32_t>(j) + 1, n) << codes[j];
  }
}

TEST(Fonts, UnknownCodeWarnsTwiceAndGivesCourier) {
  std::int32_t n = 0;
  const Outcome r = capture([&] { cfonnum_("xyz", n); });
  EXPECT_EQ(1, n);
  EXPECT_EQ(
      "\n PLENXLIB: *** WARNING cfonnum_: Unknowed fontyp type, set to Courier\n"
      "\n PLENXLIB: *** WARNING cfonnum_: possible fontyps: couri, cbold, cobli, cbobl, times, tbold, tital, tbita, "
      "helve, hbold, hobli, hbobl, symbo,\n",
      r.out);
}

TEST(Fonts, CodesLengthsAndSizes) {
  // The length of the string passed in sets the width of the result: three characters cut the code
  // to tit, eight pad symbo with blanks.
  std::string code(3, ' ');
  cfontyp_(7, code);
  EXPECT_EQ("tit", code);
  code.assign(8, ' ');
  cfontyp_(13, code);
  EXPECT_EQ("symbo   ", code);

  std::int32_t n = -1;
  // Leading blanks count and trailing ones don't, so this text has length 4.
  cchalen_("  ab  ", n);
  EXPECT_EQ(4, n);
  cchalen_("     ", n);
  EXPECT_EQ(0, n);
  cchalen_("", n);
  EXPECT_EQ(0, n);

  float size = 0.0f;
  cfonbod_(9, 0.25f, size);
  EXPECT_EQ("   9.69", rt::fmt::edit_f(size, 7, 2));
  // At 10 points for 0.1964 cm, 100 cm would be about 5092 points; the size is held at 1000, and
  // at -1000 for a negative height.
  cfonbod_(1, 100.0f, size);
  EXPECT_FLOAT_EQ(1000.0f, size);
  cfonbod_(1, -100.0f, size);
  EXPECT_FLOAT_EQ(-1000.0f, size);

  // Courier advances 6 points at 10 points for every character.
  float width = 0.0f;
  cchawid_("abc  ", 1, 0.1964f, width);
  // Only abc counts: 3 * 6 points are 18 points, or 0.635 cm.
  EXPECT_NEAR(3 * 6.0f * 2.54f / 72.0f, width, 1e-5f);
  cchawid_("   ", 9, 0.3f, width);
  EXPECT_EQ(0.0f, width);
}

TEST(Fonts, TooLongTextIsFatal) {
  reset_state();
  std::int32_t n = 0;
  // One character above the longest length accepted.
  const std::string text(256, 'a');
  const Outcome r = capture([&] { cchalen_(text, n); });
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(1, r.status());
  EXPECT_NE(std::string::npos, r.out.find(" ***probleme avec cchalen, nbc=         256\n"));
  EXPECT_NE(std::string::npos, r.out.find("\n cchalen_:nbc GT 255 !!!\n"));
}

TEST(Text, FontLineOncePerFontAndSizeAndAgainOnANewPage) {
  PlotSession plot;
  const Lines lines = drawn_lines(plot, [] {
    ppagcha_(2.0f, 2.0f, -1, 1.0f, 0.25f, 0.0f, "one");
    ppagcha_(2.0f, 3.0f, -1, 1.0f, 0.25f, 0.0f, "two");
    dpagnew_();
    ppagcha_(2.0f, 3.0f, -1, 1.0f, 0.25f, 0.0f, "three");
  });
  const std::string text = plot.text();
  // Three texts in the same font and size need two font lines, one on each page.
  EXPECT_EQ(2, rt::testing::count_of(text, "/Anselm_Helvetica findfont    9.69 scalefont setfont\n"));
  EXPECT_EQ("/Anselm_Helvetica findfont    9.69 scalefont setfont", lines[0]);
  EXPECT_EQ("(one) 90.71 90.71 MTS", lines[1]);
  EXPECT_EQ("(two) 90.71 119.06 MTS", lines[2]);
}

TEST(Text, AnglesAndLandscape) {
  struct Case {
    std::string what;
    std::function<void()> draw;
    std::string line;
  };
  // An angle of 0.05 is written as level text. In landscape, x = 1 gives 34.02 + 28.35 = 62.36 up
  // the sheet, while y = 2 is taken off from the right: 561.26 - 56.69 = 504.57.
  const std::vector<Case> cases = {
      {"small angle", [] { ppagcha_(2.0f, 2.0f, -1, 1.0f, 0.25f, 0.05f, "t"); }, "(t) 90.71 90.71 MTS"},
      {"30 degrees", [] { ppagcha_(2.0f, 2.0f, -1, 1.0f, 0.25f, 30.0f, "t"); },
       "  -30.00 (t)     30.00 90.71 90.71 MTRS"},
      {"landscape",
       [] {
         dpagfor_("l");
         ppagcha_(1.0f, 2.0f, -1, 1.0f, 0.25f, 0.0f, "t");
       },
       "  -90.00 (t)     90.00 504.57 62.36 MTRS"},
  };
  for (const Case& c : cases) {
    PlotSession plot;
    const Lines lines = drawn_lines(plot, c.draw);
    // The first line sets the font, so the text is on the second.
    ASSERT_GE(lines.size(), 2u) << c.what;
    EXPECT_EQ(c.line, lines[1]) << c.what;
  }
}

TEST(Text, JustificationMovesTheStart) {
  // Courier 0.1964 cm high is 10 points: 6 points a character.
  const float w = 4 * 6.0f * 2.54f / 72.0f;
  const float h = 0.1964f;
  struct Case {
    std::int32_t ipos;
    float x, y;
  };
  // The width w is 0.8467 cm. Centring starts the text at 5 - 0.423 = 4.577 and lowers it by half
  // the height; ipos 1 starts it at 5 - 0.847 = 4.153 and leaves y alone.
  const std::vector<Case> cases = {{-1, 5.0f, 5.0f}, {0, 5.0f - w / 2, 5.0f - h / 2}, {1, 5.0f - w, 5.0f}};
  for (const Case& c : cases) {
    PlotSession plot;
    float px = 0.0f, py = 0.0f;
    drawn_lines(plot, [&] {
      dfontyp_("c");
      ppagcha_(5.0f, 5.0f, c.ipos, 1.0f, h, 0.0f, "abcd");
      // Read while the session is still open; the pen position is then the start of the text.
      gpagppo_(px, py);
    });
    EXPECT_NEAR(c.x, px, 1e-5f) << c.ipos;
    EXPECT_NEAR(c.y, py, 1e-5f) << c.ipos;
  }
}

TEST(Text, BlankTextWritesNothing) {
  PlotSession plot;
  const Lines lines = drawn_lines(plot, [] {
    ppagcha_(2.0f, 2.0f, -1, 1.0f, 0.25f, 0.0f, "    ");
    ppagcha_(2.0f, 2.0f, -1, 1.0f, 0.0f, 0.0f, "x");
  });
  // What is left between the two markers is one empty line, without even a font line. The text
  // counter and the pen position must stay at 0 too.
  EXPECT_EQ(Lines{""}, lines);
  EXPECT_EQ(0, numvec.nbtpo);
  EXPECT_EQ(0.0f, penpos.pepox);
}

TEST(Text, FatalChecks) {
  struct Case {
    std::int32_t ipos;
    float sizx;
    std::string message;
  };
  // For a height of 0.3 the width limit is 0.03, so 0.01 is too small. The second case has a valid
  // width and fails on ipos alone.
  const std::vector<Case> cases = {{-1, 0.01f, "ppagcha_: sizx <height/10."}, {2, 1.0f, "ppagcha_: ipos # of -1,0,+1"}};
  for (const Case& c : cases) {
    PlotSession plot;
    plot.open();
    const Outcome r = capture([&] { ppagcha_(1.0f, 1.0f, c.ipos, c.sizx, 0.3f, 0.0f, "x"); });
    EXPECT_TRUE(r.stopped());
    EXPECT_EQ(1, r.status());
    EXPECT_NE(std::string::npos, r.out.find("\n " + c.message + "\n")) << c.message;
    EXPECT_EQ("", plot.check());
  }
}

TEST(Text, EscapesKeepTheStringWhole) {
  struct Case {
    std::string what;
    std::string text;
    std::string written;  // the text the string holds once unescaped
  };
  const std::string a254(254, 'a');
  std::string a254_paren = a254;
  // The escaped parenthesis takes two characters, and 254 + 2 is over the 255 a string may hold,
  // so it is dropped whole and no lone backslash stays behind.
  a254_paren += '(';
  std::string controls = "a\tb";
  // Added in pieces because a hex escape takes in all the hex digits after it: \x01c in one
  // literal would be a single character.
  controls += '\x01';
  controls += "c\x7f";
  std::string blank_cut(253, 'x');
  // The blank is character 254 and the parenthesis no longer fits. Once that is dropped the blank
  // would end the text, so it goes as well and 253 characters remain.
  blank_cut += " (";
  const std::vector<Case> cases = {
      {"parentheses and backslash", "a(b)c\\d", "a(b)c\\d"},
      {"254 characters and a parenthesis", a254_paren, a254},
      {"control characters", controls, controls},
      {"cut leaves no blank at the end", blank_cut, std::string(253, 'x')},
  };
  for (const Case& c : cases) {
    PlotSession plot;
    const Lines lines = drawn_lines(plot, [&] { ppagcha_(2.0f, 2.0f, -1, 1.0f, 0.25f, 0.0f, c.text); });
    ASSERT_GE(lines.size(), 2u) << c.what;
    EXPECT_EQ(c.written, unescaped_string(lines[1])) << c.what;
    // With the opening parenthesis at 0, a body of 255 characters puts the closing one at 256 at
    // most.
    EXPECT_LE(lines[1].find(") "), 256u) << c.what;
  }
  EXPECT_EQ("a\\(b\\)c\\\\d", ps_string_body("a(b)c\\d"));
  EXPECT_EQ("\\011\\001\\177", ps_string_body("\t\x01\x7f"));
}

// A text longer than 255 characters reaches the file only through the
// driver (the placing routine refuses it): 300 closing parentheses become
// 127 escaped ones.
TEST(Text, DriverCutsALongTextAtAWholeEscape) {
  PlotSession plot;
  const std::string text(300, ')');
  // The driver is called directly and writes no font line, so the text is on the first line.
  const Lines lines = drawn_lines(plot, [&] { sdr_ppagcha(text, 2.0f, 2.0f, 0.0f); });
  ASSERT_GE(lines.size(), 1u);
  EXPECT_EQ(std::string(127, ')'), unescaped_string(lines[0]));
  // The body fills positions 1 to 254 and the closing parenthesis is at 255. The escaped ones
  // aren't followed by a blank, so the search passes over them.
  EXPECT_EQ(254u, lines[0].find(") ") - 1);  // the escaped body
}

TEST(Text, TooLongTextIsRefusedByThePlacingRoutine) {
  PlotSession plot;
  plot.open();
  const std::string text(300, ')');
  const Outcome r = capture([&] { ppagcha_(2.0f, 2.0f, -1, 1.0f, 0.25f, 0.0f, text); });
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(1, r.status());
  EXPECT_NE(std::string::npos, r.out.find("\n cchalen_:nbc GT 255 !!!\n"));
  EXPECT_EQ("", plot.check());
}

TEST(Text, VerticalText) {
  PlotSession plot;
  const Lines lines = drawn_lines(plot, [] { ppagchav(2.0f, 2.0f, -1, 1.0f, 1.0f, "ab"); });
  ASSERT_GE(lines.size(), 3u);
  // The letters run downwards 1 cm apart and the last one sits at the given point: a at y = 3, b
  // at y = 2.
  EXPECT_EQ("(a) 90.71 119.06 MTS", lines[1]);
  EXPECT_EQ("(b) 90.71 90.71 MTS", lines[2]);
}

}  // namespace
}  // namespace plenx::test

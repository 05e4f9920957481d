/*
 * Draws images on a page or in a figure and checks the outcome at three levels: the PostScript
 * text written, the shared plot state, and the pixels Ghostscript renders. Tests on the fixture
 * start with an open plot, draw, and then call finish, which closes the file, has it checked and
 * returns its text. The lines between the begin and end marks are compared with blocks built from
 * the same template. Refusals and layout tests open plots of their own, because they need one per
 * case or the file itself for rendering. Distances go in as centimetres and appear in the file as
 * points, shifted by the sheet margin.
 */
#include "plenxlib/image.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "plenxlib/colour_bar.hpp"
#include "plenxlib/figure.hpp"
#include "plenxlib/page_setup.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/state.hpp"
#include "plenxlib/testing/plot_session.hpp"
#include "plenxlib/testing/postscript_check.hpp"

namespace {

using plenx::test::lines_after;
using plenx::test::PlotSession;
using rt::testing::capture;
using Lines = std::vector<std::string>;

// lines_after uses these comment lines to cut one image block out of the file, so the spacing
// inside them must match the written text exactly.
const std::string begin_mark = "%PLENXLIB: begin ppagima_";
const std::string end_mark = "%PLENXLIB: end   ppagima_";

// The definition lines every image block carries, after its size lines.
const Lines definitions = {
    " /bpp 8 def",
    " /chaine w 3 mul string def",
    " /dump",
    " {",
    " w h bpp [w 0 0 h neg 0 h]",
    " { currentfile chaine readhexstring pop } false 3 colorimage",
    " } def",
    "  ",
};

// Builds the expected lines of one image block. The opening line, a blank one, two size lines and
// eight definitions make 12, so the placement starts at index 12. w and h are passed as text
// already padded to its field width. The opening is a parameter because a clipping shape replaces
// gsave by clip.
Lines block(const std::string& first, const std::string& w, const std::string& h,
            const Lines& placement, const Lines& rows, const Lines& after) {
  Lines b = {first, " ", " /w " + w + " def", " /h " + h + " def"};
  b.insert(b.end(), definitions.begin(), definitions.end());
  b.insert(b.end(), placement.begin(), placement.end());
  b.push_back("  dump");
  b.insert(b.end(), rows.begin(), rows.end());
  b.push_back("");
  b.insert(b.end(), after.begin(), after.end());
  return b;
}

class Image : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(plot_.open().stopped()); }
  // Closes the plot, checks it with Ghostscript and returns its text.
  std::string finish() {
    // Closing comes before the check and the reading, since both need the finished file.
    auto r = plot_.close();
    EXPECT_FALSE(r.stopped()) << r.out;
    EXPECT_EQ(plot_.check(), "");
    return plot_.text();
  }
  PlotSession plot_;
};

TEST_F(Image, TwoByOneBlockByteForByte) {
  // The codes are red, 0xff0000, and blue, 0x0000ff. They are written as six hex digits a pixel,
  // left to right, which gives the single row ff00000000ff.
  const std::vector<std::int32_t> image = {16711680, 255};
  capture([&] { plenx::ppagima_(2.0f, 3.0f, -1, 4.0f, 2.0f, 0.0f, image, 2, 1); });
  const std::string text = finish();
  // Point (2, 3) cm: 2 x 28.346457 + 34.01575 = 90.71, 3 x ... = 119.06 points;
  // 4 by 2 cm: 113.39 by 56.69 points.
  EXPECT_EQ(lines_after(text, begin_mark, end_mark),
            block("gsave", "    2", "    1", {"   90.71   119.06 translate", "  113.39    56.69 scale"},
                  {"ff00000000ff"}, {"grestore", ""}));
  EXPECT_NE(text.find("\n\n" + begin_mark + "\n"), std::string::npos);
}

// A data line holds at most 32 pixels, or 192 hex digits, so column 33 goes to a line of its own
// and the next row starts on a new line. The array begins with the bottom row but the file with
// the top one, as the matrix [w 0 0 h neg 0 h] expects.
TEST_F(Image, ThirtyThreeColumnsWriteEachRowOnTwoLinesTopRowFirst) {
  std::vector<std::int32_t> image(66, 0x0a0b0c);  // bottom row
  for (std::size_t i = 33; i < 66; ++i) image[i] = 0xffffff;  // top row
  capture([&] { plenx::ppagima_(1.0f, 1.0f, -1, 3.3f, 1.0f, 0.0f, image, 33, 2); });
  const std::string text = finish();
  std::string white32, grey32;
  for (int i = 0; i < 32; ++i) {
    white32 += "ffffff";
    grey32 += "0a0b0c";
  }
  EXPECT_EQ(lines_after(text, begin_mark, end_mark),
            block("gsave", "   33", "    2", {"   62.36    62.36 translate", "   93.54    28.35 scale"},
                  {white32, "ffffff", grey32, "0a0b0c"}, {"grestore", ""}));
}

TEST_F(Image, AnchorAndAngle) {
  const std::vector<std::int32_t> image = {0, 0, 0, 0};
  // ipos tells which point of the rectangle sits at (x, y): -1 the lower left corner, 0 the
  // centre, 1 the lower right corner. For the centre, (5 - 4 / 2, 5 - 2 / 2) gives (3, 4), and 3 *
  // 28.346457 + 34.01575 is 119.06 points.
  capture([&] {
    plenx::ppagima_(5.0f, 5.0f, 0, 4.0f, 2.0f, 0.0f, image, 2, 2);    // centred: corner (3, 4)
    plenx::ppagima_(5.0f, 5.0f, 1, 4.0f, 2.0f, 0.0f, image, 2, 2);    // lower right: corner (1, 5)
    plenx::ppagima_(5.0f, 5.0f, -1, 4.0f, 2.0f, 0.005f, image, 2, 2);  // too small to turn
    plenx::ppagima_(5.0f, 5.0f, -1, 4.0f, 2.0f, 90.0f, image, 2, 2);
  });
  const std::string text = finish();
  const Lines all = rt::testing::lines_of(text);
  Lines placed;
  // The size and definition lines are the same for all four images, so only the lines that place
  // them are kept.
  for (const auto& l : all)
    if (l.ends_with(" translate") || l.ends_with(" rotate") || l.ends_with(" scale") || l == "grestore")
      placed.push_back(l);
  // rotate must precede scale: the unit square is then stretched along its own axes and turned
  // afterwards. In the other order, oblique angles would skew an image with unequal sides. The
  // angle of 0.005 leaves no rotate line at all.
  EXPECT_EQ(placed, (Lines{"  119.06   147.40 translate", "  113.39    56.69 scale", "grestore",
                           "   62.36   175.75 translate", "  113.39    56.69 scale", "grestore",
                           "  175.75   175.75 translate", "  113.39    56.69 scale", "grestore",
                           "  175.75   175.75 translate", "   90.00 rotate", "  113.39    56.69 scale",
                           "  -90.00 rotate", "grestore"}));
}

// A landscape point (x, y) lands on the sheet at (18.6 - y, x), so (2, 3) becomes (15.6, 2). The
// width of 4 then runs up the sheet and the height of 2 runs to the left.
TEST_F(Image, LandscapeTurnsThePointAndTheAngleOntoTheSheet) {
  const std::vector<std::int32_t> image = {0};
  capture([&] {
    plenx::dpagfor_("l");  // drawable page 27.3 by 18.6 cm
    plenx::ppagima_(2.0f, 3.0f, -1, 4.0f, 2.0f, 0.0f, image, 1, 1);
  });
  // On the sheet: (18.6 - 3, 2) cm = 476.22, 90.71 points, turned by 90 degrees;
  // the rectangle covers x 13.6 to 15.6 and y 2 to 6 cm of the sheet.
  EXPECT_NEAR(plenx::boupag.xminb, 13.6f, 1e-5f);
  EXPECT_NEAR(plenx::boupag.xmaxb, 15.6f, 1e-5f);
  EXPECT_NEAR(plenx::boupag.yminb, 2.0f, 1e-5f);
  EXPECT_NEAR(plenx::boupag.ymaxb, 6.0f, 1e-5f);
  const Lines b = lines_after(finish(), begin_mark, end_mark);
  const Lines expected = {"  476.22    90.71 translate", "   90.00 rotate", "  113.39    56.69 scale"};
  ASSERT_GE(b.size(), 17u);
  // The 12 lines skipped are the opening, the blank line, the two sizes and the eight definitions.
  EXPECT_EQ(Lines(b.begin() + 12, b.begin() + 15), expected);
}

TEST_F(Image, PendingStrokeIsWrittenFirstAndTheImageCountsAsAPenUpMove) {
  const std::vector<std::int32_t> image = {0};
  capture([&] {
    plenx::dpagppo_(1.0f, 1.0f);
    plenx::ppagpmo_(2.0f, 2.0f);
    plenx::ppagima_(3.0f, 4.0f, -1, 1.0f, 1.0f, 0.0f, image, 1, 1);
  });
  // The first move and the image make two pen-up moves. The pen is left at the image's anchor
  // point (3, 4), while the extent reaches its far corner (4, 5).
  EXPECT_EQ(plenx::numvec.nbppo, 2);
  EXPECT_EQ(plenx::penpos.pepox, 3.0f);
  EXPECT_EQ(plenx::penpos.pepoy, 4.0f);
  EXPECT_EQ(plenx::boupag.xmaxb, 4.0f);
  EXPECT_EQ(plenx::boupag.ymaxb, 5.0f);
  EXPECT_EQ(plenx::sdrcom.lc, 0);
  const std::string text = finish();
  // The comment does not flush the stroke; the driver does, before its gsave.
  EXPECT_NE(text.find("lineto\n\n" + begin_mark + "\nstroke\n\ngsave\n"), std::string::npos) << text;
}

// The outline is one pen-up move followed by two lines, a triangle. The shape has already written
// its own gsave, so the image block opens with clip instead of a second one.
TEST_F(Image, ClippingShapeWithOnePenUpMoveClips) {
  const std::vector<std::int32_t> image = {0xff0000};
  capture([&] {
    plenx::dimasha_();
    plenx::dpagppo_(1.0f, 1.0f);
    plenx::ppagpmo_(3.0f, 1.0f);
    plenx::ppagpmo_(2.0f, 3.0f);
    plenx::ppagima_(1.0f, 1.0f, -1, 2.0f, 2.0f, 0.0f, image, 1, 1);
  });
  EXPECT_EQ(plenx::sdrcom.is, 0);
  const std::string text = finish();
  const std::string shape = "\n% PLENXLIB / sps_dimasha: system_drv, define_image_shape\ngsave\nnewpath\n";
  ASSERT_NE(text.find(shape), std::string::npos) << text;
  const Lines b = lines_after(text, begin_mark, end_mark);
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(b.front(), "clip");
  // Besides drawing the triangle, a stroke would clear the current path in PostScript and leave
  // clip without an outline.
  EXPECT_EQ(text.find("stroke", text.find(shape)), std::string::npos) << "the outline is not stroked";
}

// With no point there is no outline, and clipping to an empty path would hide the whole image. The
// block therefore opens with an ordinary gsave.
TEST_F(Image, ClippingShapeWithoutAPointKeepsGsave) {
  const std::vector<std::int32_t> image = {0xff0000};
  capture([&] {
    plenx::dimasha_();
    plenx::ppagima_(1.0f, 1.0f, -1, 2.0f, 2.0f, 0.0f, image, 1, 1);
  });
  const std::string text = finish();  // the page's restore ends the shape's gsave
  EXPECT_EQ(lines_after(text, begin_mark, end_mark).front(), "gsave");
}

// Six digits exceed the usual field of five, so the width must spread instead of being cut. The
// row buffer chaine becomes a string of 3 * 100000 bytes, which Ghostscript has to accept in the
// check made by finish.
TEST_F(Image, AHundredThousandColumnsStayValidPostScript) {
  const std::vector<std::int32_t> image(100000, 0x336699);
  capture([&] { plenx::ppagima_(1.0f, 1.0f, -1, 15.0f, 1.0f, 0.0f, image, 100000, 1); });
  const std::string text = finish();
  EXPECT_NE(text.find("\n /w 100000 def\n /h     1 def\n"), std::string::npos);
}

// Both the anchor and the size go through the figure scale: the corner is 2 + 2 / 2 = 3 cm, the
// size 4 / 2 by 2 / 2 cm.
TEST_F(Image, FigureImageInUserUnits) {
  const std::vector<std::int32_t> image = {0};
  capture([&] {
    plenx::dfigori_(2.0f, 2.0f);
    plenx::dfigsiz_(4.0f, 3.0f);
    plenx::dfiglim_(0.0f, 8.0f, 0.0f, 6.0f);  // 2 user units per cm both ways
    plenx::pfigima_(2.0f, 2.0f, -1, 4.0f, 2.0f, 0.0f, image, 1, 1);
  });
  const Lines b = lines_after(finish(), begin_mark, end_mark);
  // Corner (3, 3) cm, size 2 by 1 cm.
  EXPECT_NE(std::find(b.begin(), b.end(), "  119.06   119.06 translate"), b.end());
  EXPECT_NE(std::find(b.begin(), b.end(), "   56.69    28.35 scale"), b.end());
}

struct FatalCase {
  const char* name;
  float x, y, sizx, sizy;
  std::int32_t ipos, nx;
  std::string message;
};

// The checks sit in two layers: ppagima_ tests the justification and the numbers of columns and
// rows, sps_ppagima the place and size. The place is judged on the sheet, margin included: -2 cm
// becomes -56.69 + 34.02 = -22.68 points, which is negative.
TEST(ImageRefusals, FatalErrorsCloseTheFile) {
  const FatalCase cases[] = {
      {"x left of the sheet", -2.0f, 1.0f, 1.0f, 1.0f, -1, 1, "sps_ppagima: origine x negative"},
      {"y below the sheet", 1.0f, -2.0f, 1.0f, 1.0f, -1, 1, "sps_ppagima: origine y negative"},
      {"x far right", 400.0f, 1.0f, 1.0f, 1.0f, -1, 1, "sps_ppagima: origine x too big"},
      {"negative width", 1.0f, 1.0f, -1.0f, 1.0f, -1, 1, "sps_ppagima: scale x negative"},
      {"huge height", 1.0f, 1.0f, 1.0f, 400.0f, -1, 1, "sps_ppagima: scale y too big"},
      {"bad justification", 1.0f, 1.0f, 1.0f, 1.0f, 2, 1, "ppagima_: ipos # of -1,0,+1"},
      {"too wide", 1.0f, 1.0f, 1.0f, 1.0f, -1, 300001, "ppagima_:nb. points en x >300000"},
      {"no column", 1.0f, 1.0f, 1.0f, 1.0f, -1, 0,
       "ppagima_: nx = 0, ny = 1; an image needs at least one column and one row"},
  };
  for (const FatalCase& c : cases) {
    // A refusal ends the plot it occurs in, so each case opens a new one.
    PlotSession plot;
    ASSERT_FALSE(plot.open().stopped());
    // The array is as long as the widest case, 300001 columns, so that case is refused for its
    // width and not for missing elements.
    const std::vector<std::int32_t> image(300001, 0);
    auto r = capture([&] { plenx::ppagima_(c.x, c.y, c.ipos, c.sizx, c.sizy, 0.0f, image, c.nx, 1); });
    EXPECT_TRUE(r.stopped() && r.status() == 1) << c.name;
    EXPECT_NE(r.out.find("\n " + c.message + "\n"), std::string::npos) << c.name << "\n" << r.out;
    // There is no close call here: the stop itself must leave a complete file that passes the
    // check.
    EXPECT_EQ(plot.check(), "") << c.name;
  }
}

// ---- Layout seen through Ghostscript ----

struct Raster {
  int width = 0, height = 0;
  std::string pixels;  // rows from the top, 3 bytes a pixel
  // Takes a position in points from the lower left corner and returns the pixel there as a colour
  // code. Rows are stored from the top, so y is turned round: in a raster 842 high, y = 0.5 reads
  // row 841. The position must lie inside the raster, as nothing is checked here.
  std::int32_t code_at_points(double x, double y) const {
    const int col = static_cast<int>(x);
    const int row = height - 1 - static_cast<int>(y);
    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(col)) * 3;
    // char may be signed; without the step through unsigned char, bytes from 128 up would become
    // negative and spoil the sum.
    const auto c = [&](std::size_t k) { return static_cast<std::int32_t>(static_cast<unsigned char>(pixels[at + k])); };
    return c(0) * 65536 + c(1) * 256 + c(2);
  }
};

// Renders page 1 at 72 dots per inch: one pixel per point.
Raster render(const std::string& ps, const std::string& ppm) {
  // Without Ghostscript the raster stays empty, and its width of 0 tells the callers to skip.
  Raster r;
  if (!rt::testing::ghostscript_available()) return r;
  auto run = rt::testing::run_ghostscript({"-sDEVICE=ppmraw", "-r72", "-sOutputFile=" + ppm, ps});
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string data = rt::testing::read_file(ppm);
  std::size_t pos = 0;
  // Returns the next header field separated by white space. The loop runs again after a comment
  // line, since more blanks or another comment may follow it.
  auto token = [&] {
    for (;;) {
      while (pos < data.size() && std::isspace(static_cast<unsigned char>(data[pos]))) ++pos;
      if (pos >= data.size() || data[pos] != '#') break;
      while (pos < data.size() && data[pos] != '\n') ++pos;  // a comment line of the header
    }
    const std::size_t start = pos;
    while (pos < data.size() && !std::isspace(static_cast<unsigned char>(data[pos]))) ++pos;
    return data.substr(start, pos - start);
  };
  EXPECT_EQ(token(), "P6");
  r.width = std::stoi(token());
  r.height = std::stoi(token());
  token();  // maximum value
  // Exactly one white space byte ends the header. Skipping more would lose pixels, because a pixel
  // byte can have the value of a blank or newline.
  r.pixels = data.substr(pos + 1);
  EXPECT_EQ(r.pixels.size(), static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 3);
  return r;
}

// The margin is 1.2 cm; adding it to a page position in points gives the position on the sheet.
constexpr double margin = 34.01575;  // points
constexpr double cm = 28.346457;     // points

// The cells are 1 cm square and have 12 different codes, so a mirrored, swapped or shifted image
// cannot pass. Red grows with ix to 240 and green with iy to 210, both within a byte.
TEST(ImageLayout, EachCodeAtTheCentreOfItsCell) {
  PlotSession plot;
  ASSERT_FALSE(plot.open().stopped());
  std::vector<std::int32_t> image;
  for (int iy = 1; iy <= 3; ++iy)
    for (int ix = 1; ix <= 4; ++ix) image.push_back((60 * ix) * 65536 + (70 * iy) * 256 + 100);
  capture([&] { plenx::ppagima_(2.0f, 2.0f, -1, 4.0f, 3.0f, 0.0f, image, 4, 3); });
  ASSERT_FALSE(plot.close().stopped());
  ASSERT_EQ(plot.check(), "");
  const Raster r = render(plot.path(), plot.path_of("page.ppm"));
  if (r.width == 0) GTEST_SKIP() << "gs not available";
  for (int iy = 1; iy <= 3; ++iy)
    for (int ix = 1; ix <= 4; ++ix) {
      // Sampling at the centre keeps clear of the cell edges, where rounding could pick the
      // neighbour. Cell 1 has its centre at 2 + 1 - 0.5 = 2.5 cm.
      const double x = margin + (2.0 + ix - 0.5) * cm;
      const double y = margin + (2.0 + iy - 0.5) * cm;
      EXPECT_EQ(r.code_at_points(x, y), (60 * ix) * 65536 + (70 * iy) * 256 + 100) << ix << "," << iy;
    }
}

TEST(ImageLayout, ColourBarLevelsFromLeftOrRight) {
  for (std::int32_t isens : {0, 1}) {
    PlotSession plot;
    ASSERT_FALSE(plot.open().stopped());
    // Four grey levels 40, 80, 120, 160 (brightness k + 0.5 of 255 truncates to k).
    plenx::colmap.nbcolu = 4;
    for (std::size_t k = 0; k < 4; ++k) {
      // With zero saturation the hue has no effect, so it need not be set to obtain greys.
      plenx::colmap.satu[k] = 0.0f;
      plenx::colmap.briu[k] = (40.0f * static_cast<float>(k + 1) + 0.5f) / 255.0f;
    }
    capture([&] { plenx::ppagcmah(1.0f, 1.0f, 8.0f, 1.0f, isens); });
    ASSERT_FALSE(plot.close().stopped());
    ASSERT_EQ(plot.check(), "");
    const Raster r = render(plot.path(), plot.path_of("bar.ppm"));
    if (r.width == 0) GTEST_SKIP() << "gs not available";
    for (int cell = 1; cell <= 4; ++cell) {
      // isens 0 puts level 1 at the left. isens 1 reverses the bar, so cell 1 shows level 5 - 1 =
      // 4.
      const int level = isens < 1 ? cell : 5 - cell;
      // The bar is 8 cm wide for 4 levels, or 2 cm a cell; starting at 1 cm, the first centre lies
      // at 1 + 2 - 1 = 2 cm.
      const double x = margin + (1.0 + 2.0 * cell - 1.0) * cm;
      const double y = margin + 1.5 * cm;
      // 65793 is 65536 + 256 + 1 and copies the grey value into the three colour bytes.
      EXPECT_EQ(r.code_at_points(x, y), 40 * level * 65793) << "isens " << isens << " cell " << cell;
    }
  }
}

}  // namespace

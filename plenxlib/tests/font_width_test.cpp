// The width table against Ghostscript: every code of the library's encoding
// measured with stringwidth in the recoded fonts that a plot file defines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/testing/plot_session.hpp"
#include "plenxlib/testing/postscript_check.hpp"

namespace plenx::test {
namespace {

// A row is the character code minus one and a column the font number minus one, so t[0], t[30] and
// t[126] hold codes 1, 31 and 127, and f < 4 means fonts 1 to 4. Widths are centimetres at 10
// points: a Courier character of 6 points is 6 x 2.54 / 72 = 0.2117 cm.
TEST(FontWidths, FixedRows) {
  font_width_table t{};
  std::int32_t nbfon = 0;
  sdr_gfonwid(t, nbfon);
  EXPECT_EQ(13, nbfon);
  const float point = 2.54f / 72.0f;
  for (std::size_t f = 0; f < 13; ++f) {
    const bool courier = f < 4;
    EXPECT_FLOAT_EQ(courier ? 6.0f * point : 0.0f, t[0][f]) << f;
    EXPECT_FLOAT_EQ(courier ? 6.0f * point : 0.0f, t[30][f]) << f;
    EXPECT_FLOAT_EQ(courier ? 6.0f * point : 5.0f * point, t[126][f]) << f;
    EXPECT_FLOAT_EQ(t[65][8], t[65][12]);
  }
  // Code 0 is measured as a blank.
  float w0 = 0.0f, w32 = 0.0f;
  cchawid_(std::string(1, '\0') + "a", 9, 0.258f, w0);
  cchawid_(" a", 9, 0.258f, w32);
  EXPECT_FLOAT_EQ(w32, w0);
}

TEST(FontWidths, AgreeWithGhostscript) {
  if (!rt::testing::ghostscript_available()) GTEST_SKIP() << "gs not installed";
  PlotSession plot;
  plot.open();
  plot.close();
  ASSERT_EQ("", plot.check());

  const std::vector<std::int32_t> fonts = {1, 2, 5, 6, 7, 8, 9, 10, 11, 12};
  std::vector<int> codes;
  for (int c = 32; c <= 126; ++c) codes.push_back(c);
  for (int c = 128; c <= 255; ++c) codes.push_back(c);

  std::string program = "/codes [";
  for (int c : codes) program += " " + std::to_string(c);
  program += " ] def [";
  for (std::int32_t f : fonts) program += " /" + std::string(font_name(f));
  // For each code the program stores it as byte 0 of a one-character string, takes stringwidth,
  // drops the vertical part and prints the horizontal one. The plot file comes before -c so that
  // its fonts are defined by then.
  program += " ] { findfont 10 scalefont setfont codes { (x) dup 3 -1 roll 0 exch put stringwidth pop = } forall } forall";
  const auto run = rt::testing::run_ghostscript({"-sDEVICE=nullpage", plot.path(), "-c", program});
  ASSERT_EQ(0, run.status) << run.output;

  font_width_table t{};
  std::int32_t nbfon = 0;
  sdr_gfonwid(t, nbfon);
  std::istringstream in(run.output);
  int mismatches = 0;
  // The numbers carry no labels, so these loops must nest as the PostScript ones do: fonts
  // outside, codes inside.
  for (std::int32_t f : fonts) {
    for (int c : codes) {
      double gs_points = 0.0;
      ASSERT_TRUE(in >> gs_points) << "font " << f << " code " << c;
      const double table_points =
          static_cast<double>(t[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(f - 1)]) * 72.0 / 2.54;
      // The increment runs for each mismatch, but a failure is reported for the first ten; the
      // final check sees the full count.
      if (std::abs(gs_points - table_points) > 0.01 && ++mismatches <= 10) {
        ADD_FAILURE() << "font " << f << " code " << c << ": gs " << gs_points << ", table " << table_points;
      }
    }
  }
  EXPECT_EQ(0, mismatches);
}

}  // namespace
}  // namespace plenx::test

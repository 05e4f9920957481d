// Texts of the page.
#include <gtest/gtest.h>

#include "programs/plot_common/page_texts.hpp"
#include "runtime/fixed_text.hpp"

namespace {

// The observatory number has room for one digit, so 12 and -1 both give "*".
TEST(PlotPageTexts, LeftTitleSignatureAndComment) {
  EXPECT_EQ(plot_common::observatory_digit(3), "3");
  EXPECT_EQ(plot_common::observatory_digit(0), "0");
  EXPECT_EQ(plot_common::observatory_digit(12), "*");
  EXPECT_EQ(plot_common::observatory_digit(-1), "*");
  // Padded header fields lose their trailing blanks when joined, while a separator such as "  -  "
  // keeps its own. Without a width the title is 64 characters long.
  EXPECT_EQ(plot_common::joined_title({rt::fit("CLUSTER", 120), "-", "3", "/", rt::fit("FGM", 120)}),
            rt::fit("CLUSTER-3/FGM", 64));
  EXPECT_EQ(plot_common::joined_title({"undefined", "  -  ", "undefined"}, 255),
            rt::fit("undefined  -  undefined", 255));
  EXPECT_EQ(plot_common::signature(rt::fit("run.ps", 255)), rt::fit("PlenxLib plot - run.ps - ZEV_V5.1", 255));
  // The count is set right in ten columns; 0.025 / 3600 is 6.94e-6, written with a leading zero as
  // 0.694E-05.
  EXPECT_EQ(plot_common::comment_line(25, 0.025f / 3600.0f), rt::fit("Nb. Pts=        25    <dt> =   0.694E-05", 255));
  EXPECT_EQ(plot_common::comment_line(3600, 0.25f, " s"), rt::fit("Nb. Pts=      3600    <dt> =   0.250E+00 s", 255));
  // Positions count from 1 and include both ends; those past the end of the text give blanks.
  EXPECT_EQ(plot_common::characters("Px ; Py ; Pz", 11, 12), "Pz");
  EXPECT_EQ(plot_common::characters("B", 6, 7), "  ");
}

// Pieces of output names taken from file content stay inside the working
// directory: "/" and control characters become "_"; short texts give blanks.
TEST(PlotPageTexts, NamePiecesAndDateDigits) {
  // The piece always has the requested length: "../CLUSTER" is cut to "../" and becomes ".._", and
  // "C" is filled with blanks.
  EXPECT_EQ(plot_common::name_piece(rt::fit("CLUSTER", 120), 3), "CLU");
  EXPECT_EQ(plot_common::name_piece("../CLUSTER", 3), ".._");
  EXPECT_EQ(plot_common::name_piece("/tmp", 3), "_tm");
  EXPECT_EQ(plot_common::name_piece("C", 3), "C  ");
  EXPECT_EQ(plot_common::name_piece(std::string(120, '\0'), 3), "___");
  EXPECT_EQ(plot_common::name_piece("a\tb\x7f", 4), "a_b_");
  EXPECT_EQ(plot_common::date_digits("2020-02-05T15:00:00.000000Z"), "20200205");
  // The year keeps its leading zero, so the result stays eight digits long.
  EXPECT_EQ(plot_common::date_digits("0999-12-31T00:00:00Z"), "09991231");
}

}  // namespace

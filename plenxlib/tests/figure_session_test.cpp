// Figure settings with a plot file open: the settings listing, and fatal
// errors of the figure, format and graduation routines completing the file.
#include <gtest/gtest.h>

#include <string>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/tests/figure_test_support.hpp"

namespace plenx::test {
namespace {

TEST(FigureSession, SettingsListing) {
  PlotSession plot;
  std::string out;
  drawn(plot, [] { gpripar_(); }, &out);
  // The sizes follow from the diagonal of the default 15 by 10 cm figure, 18.0278 cm: a 60th for
  // graduations and large ticks (0.3005), a 120th for small ticks (0.1502), a 40th for labels
  // (0.4507) and a 30th for the title (0.6009). Changing the default figure size changes these
  // lines too.
  EXPECT_EQ(out,
            "\n"
            "page  format       =  p\n"
            "page  origine x-y  =      0.0000      0.0000\n"
            "page  size    x-y  =     18.6000     27.3000\n"
            "page  scale   x-y  =      1.0000      1.0000\n"
            "page  number       =  1\n"
            "\n"
            "character font     =  h\n"
            "lines color        =  n\n"
            "lines width        =      3.0000\n"
            "\n"
            "graduation position=     b     l\n"
            "label      position=     c     c\n"
            "sticks     position=     oi     ii\n"
            "titre      position=     t\n"
            "graduation size    =      0.3005      0.3005\n"
            "label      size    =      0.4507      0.4507\n"
            "sticks     size    =      0.3005      0.1502\n"
            "titre      size    =      0.6009\n"
            "\n");
}

// The open applies the figure defaults: origin, size with its style
// defaults, wanted tick counts.
TEST(FigureSession, OpenSetsTheFigure) {
  PlotSession plot;
  // Opened directly and not through drawn, because the settings are read while the file is still
  // open.
  plot.open();
  float x = 0, y = 0;
  gfigori_(x, y);
  EXPECT_EQ(x, 4.0f);
  EXPECT_EQ(y, 8.0f);
  gfigsiz_(x, y);
  EXPECT_EQ(x, 15.0f);
  EXPECT_EQ(y, 10.0f);
  EXPECT_EQ(n_marques.n_tick_min, 4);
  EXPECT_EQ(n_marques.n_tick_max, 9);
  // Opening sets no axis limits, so asking for the scales is a fatal error. The test makes no
  // close call of its own: the error path has to complete the file, which the check below
  // confirms.
  const Outcome r = capture([&] { gfigsca_(x, y); });
  EXPECT_TRUE(names_error(r, "gfigsca_: scale x undefined")) << r.out;
  EXPECT_EQ("", plot.check());
}

TEST(FigureSession, FatalErrorsCompleteTheFile) {
  struct Case {
    std::string message;
    std::function<void()> call;
  };
  // Each call breaks one precondition. The width 19 exceeds the page width of 18.6 cm, the format
  // string has 6 characters where 8 are needed, and the logarithmic graduation gets a negative
  // minimum. The calls come from different routines, so the file must be completed whichever of
  // them stops.
  const std::vector<Case> cases = {
      {"dfigsiz_: taille x de la fig. sup. a tapagx", [] { dfigsiz_(19, 10); }},
      {"dfiglimx: x1 plus grand que x2", [] { dfiglimx(6, 5); }},
      {"dstipos_: stipoy(2:2)=\"i\",\"o\" or \" \" only", [] { dstipos_("io", "ix"); }},
      {"cbesfor_: format < 8 caracteres", [] { std::string f(6, ' '); cbesfor_(1.5f, f); }},
      {"ctwopon_ : n must be < 31", [] { int32_t p = 0; ctwopon_(40, p); }},
      {"cgraste: x1=x2", [] { float a, b, c, d; cgraste_(3, 3, a, b, c, d); }},
      {"cfiggral: xmin must be >0", [] { float a, b; cfiggral(-1, 10, a, b); }},
      {"cfiggra_: xmin > xmax", [] { float a, b, c, d; std::string f(8, ' '); cfiggra_(3, 1, a, b, c, d, f); }},
  };
  for (const Case& c : cases) expect_fatal(c.call, c.message);
}

}  // namespace
}  // namespace plenx::test

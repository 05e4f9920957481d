// Figure settings and mapping, on the state the open leaves (no file).
#include "plenxlib/figure.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "plenxlib/graduation.hpp"
#include "plenxlib/state.hpp"
#include "plenxlib/tests/figure_test_support.hpp"

namespace plenx {
namespace {

using test::names_error;
using rt::testing::capture;

// Builds by hand the state that opening a plot would leave, so these tests need no file. The
// settings are global, hence the reset both before and after each test.
class Figure : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_state();
    // The page size has to come first: the origin and the figure size are both checked against it.
    pagsiz.tpx = 18.6f;
    pagsiz.tpy = 27.3f;
    dfigori_(4, 8);
    // Setting the size also sets the default tick, graduation, label and title sizes that the
    // tests below rely on.
    dfigsiz_(15, 10);
    dstinum_(4, 9);
  }
  void TearDown() override { reset_state(); }
};

TEST_F(Figure, DefaultsOfTheOpen) {
  // The diagonal of 15 by 10 cm is sqrt(325) = 18.0278. The default sizes are fractions of it, for
  // example 18.0278 / 60 = 0.3005 for the large ticks.
  EXPECT_FLOAT_EQ(biggra.diafig, 18.027756f);
  EXPECT_FLOAT_EQ(biggra.unifig, 18.027756f);
  EXPECT_EQ(biggra.zofiat, 1.0f);
  EXPECT_FLOAT_EQ(stisiz.tgm, 0.3004626f);
  EXPECT_FLOAT_EQ(stisiz.tpm, 0.1502313f);
  EXPECT_FLOAT_EQ(grasiz.tgrax, 0.3004626f);
  EXPECT_FLOAT_EQ(grasiz.tgray, 0.3004626f);
  EXPECT_FLOAT_EQ(labsiz.tlax, 0.4506939f);
  EXPECT_FLOAT_EQ(titsiz.ttit, 0.6009252f);
  EXPECT_EQ(titpos.ipotit, 1);
  EXPECT_EQ(labpos.iplabx, 0);
  EXPECT_EQ(labpos.iplaby, 0);
  EXPECT_EQ(labsen.islaby, 0);
  EXPECT_EQ(stipos.ipmabx, -1);
  EXPECT_EQ(stipos.ipmahx, 1);
  EXPECT_EQ(stipos.ipmagy, 1);
  EXPECT_EQ(stipos.ipmady, 1);
  EXPECT_EQ(grapos.ipgrax, 0);
  EXPECT_EQ(grapos.ipgray, 0);
  EXPECT_EQ(figout.ifigout, 0);
  EXPECT_EQ(n_marques.n_tick_min, 4);
  EXPECT_EQ(n_marques.n_tick_max, 9);
}

TEST_F(Figure, Origin) {
  struct Case {
    float x, y;
    const char* refusal;
  };
  // An origin equal to the page size is already refused, while zero and negative origins are
  // accepted. A null refusal marks a case that must succeed.
  const Case cases[] = {{18.6f, 1, "dfigori_: ox > size of page x"},
                        {1, 27.3f, "dfigori_: oy > size of page y"},
                        {0, 0, nullptr},
                        {-3, -1, nullptr},
                        {18.5f, 27.2f, nullptr}};
  for (const Case& c : cases) {
    const auto r = capture([&] { dfigori_(c.x, c.y); });
    if (c.refusal) {
      EXPECT_TRUE(names_error(r, c.refusal)) << c.x << " " << c.y << r.out;
    } else {
      EXPECT_FALSE(r.stopped());
      EXPECT_EQ(figori.xz, c.x);
      EXPECT_EQ(figori.yz, c.y);
    }
  }
}

TEST_F(Figure, SizeLimits) {
  // The smallest figure is a hundredth of the page: 0.186 by 0.273 cm. Both this limit and the
  // full page size are themselves accepted.
  const float min_x = 18.6f / 100.0f;
  const float min_y = 27.3f / 100.0f;
  for (auto [x, y] : {std::pair{min_x, min_y}, std::pair{18.6f, 27.3f}}) {
    const auto r = capture([&] { dfigsiz_(x, y); });
    EXPECT_FALSE(r.stopped()) << x << " " << y;
  }
  struct Case {
    float x, y;
    const char* first_line;
    const char* message;
  };
  const Case cases[] = {
      {std::nextafter(min_x, 0.0f), 10, " figsix=", "dfigsiz_: taille x de la fig. inf. a tpagx/100"},
      {15, std::nextafter(min_y, 0.0f), " figsiy=", "dfigsiz_: taille y de la fig. inf. a tpagy/100"},
      {std::nextafter(18.6f, 99.0f), 10, " figsix=", "dfigsiz_: taille x de la fig. sup. a tapagx"},
      {15, std::nextafter(27.3f, 99.0f), " figsiy=", "dfigsiz_: taille y de la fig. sup. a tapagy"},
  };
  // The cases use the neighbouring float just beyond each limit, so they fail if a comparison is
  // made any looser or stricter.
  for (const Case& c : cases) {
    const auto r = capture([&] { dfigsiz_(c.x, c.y); });
    EXPECT_TRUE(names_error(r, c.message)) << c.message << r.out;
    const std::string head = "\n PLENXLIB: *** WARNING !!!\n" + std::string(c.first_line);
    // rfind with position 0 matches only at the start of the text, so the warning must come first
    // in the output.
    EXPECT_EQ(r.out.rfind(head, 0), 0u) << r.out;
  }
  const auto r = capture([&] { dfigsiz_(std::nextafter(18.6f, 99.0f), 10); });
  // The two values differ by one float step. They are told apart only because seven decimals are
  // printed.
  EXPECT_NE(r.out.find("\n figsix=   18.6000023    \n tpx=      18.6000004    \n"), std::string::npos) << r.out;
}

TEST_F(Figure, LimitsAndScales) {
  struct Case {
    float lo, hi;
    const char* refusal;
  };
  const Case cases[] = {{5, 5, "dfiglimx: bornes x identiques"}, {6, 5, "dfiglimx: x1 plus grand que x2"}};
  for (const Case& c : cases) {
    const auto r = capture([&] { dfiglimx(c.lo, c.hi); });
    EXPECT_TRUE(names_error(r, c.refusal)) << r.out;
    EXPECT_EQ(figlim.x1, c.lo);  // stored before the checks
    EXPECT_EQ(figlim.x2, c.hi);
  }
  auto r = capture([] { dfiglimy(2, 1); });
  EXPECT_TRUE(names_error(r, "dfiglimy: y1 plus grand que y2")) << r.out;
  r = capture([] { dfiglimy(1, 1); });
  EXPECT_TRUE(names_error(r, "dfiglimy: bornes y identiques")) << r.out;
  // A width of 0 counts as not defined. The limits need the size to work out the scale, so the
  // figure size must be set before them.
  figsiz.rx = 0;
  r = capture([] { dfiglimx(0, 1); });
  EXPECT_TRUE(names_error(r, "dfiglimx: dimension de la figure pas definie")) << r.out;
  figsiz.ry = 0;
  r = capture([] { dfiglimy(0, 1); });
  EXPECT_TRUE(names_error(r, "dfiglimy: dimension de la figure pas definie")) << r.out;
}

TEST_F(Figure, LinearMapping) {
  dfiglim_(0, 30, 0, 10);
  // The scale is in user units per centimetre: 30 units over 15 cm give 2.
  EXPECT_EQ(figsca.ex, 2.0f);
  EXPECT_EQ(figsca.ey, 1.0f);
  float px = 0, py = 0;
  // 45 lies beyond the limit 30, so x stops at the right edge, 4 + 15 = 19. With drawing outside
  // switched on, the same value gives 4 + 45 / 2 = 26.5.
  cfigpag_(45, 5, px, py);
  EXPECT_FLOAT_EQ(px, 19.0f);
  EXPECT_FLOAT_EQ(py, 13.0f);
  dfigout_("yes");
  cfigpag_(45, -5, px, py);
  EXPECT_FLOAT_EQ(px, 26.5f);
  EXPECT_FLOAT_EQ(py, 3.0f);
  dfigout_("n");
  // Each coordinate by itself: a point beyond a corner lands on it.
  cfigpag_(-100, 100, px, py);
  EXPECT_EQ(px, 4.0f);
  EXPECT_EQ(py, 18.0f);
}

TEST_F(Figure, LogarithmicMapping) {
  // The style is chosen before the limits, since the scale worked out from the limits then counts
  // decades.
  dgrastyx(1);
  dfiglimx(1, 1000);
  dfiglimy(0, 10);
  // Three decades over 15 cm give 0.2 decades per centimetre, so 10 lies 1 / 0.2 = 5 cm from the
  // left edge, at page x = 9.
  EXPECT_FLOAT_EQ(figsca.ex, 0.2f);
  float px = 0, py = 0;
  cfigpag_(10, 0, px, py);
  EXPECT_NEAR(px, 9.0f, 1e-5f);
  cfigpag_(5000, 0, px, py);
  EXPECT_FLOAT_EQ(px, 19.0f);
  dfigout_("y");
  cfigpag_(5000, 0, px, py);
  // log10(5000) is 3.699, and 3.699 / 0.2 = 18.495 cm from the origin at 4.
  EXPECT_NEAR(px, 22.49f, 0.005f);
}

// A coordinate of 0 or below on a logarithmic axis and a not-a-number land on
// the lower edge, with and without clamping; no result is infinite.
TEST_F(Figure, UnmappableValuesLandOnTheLowerEdge) {
  dgrastyx(1);
  dfiglim_(1, 1000, 0, 10);
  struct Case {
    float fx, fy, px, py;
  };
  const Case cases[] = {{0, 5, 4, 13},      {-3, 5, 4, 13},        {std::nanf(""), 5, 4, 13},
                        {10, std::nanf(""), 9, 8}, {INFINITY, 5, 19, 13}};
  // Runs the same cases with clamping and without it.
  for (int out = 0; out <= 1; ++out) {
    dfigout_(out == 1 ? "y" : "n");
    for (const Case& c : cases) {
      float px = 0, py = 0;
      cfigpag_(c.fx, c.fy, px, py);
      EXPECT_TRUE(std::isfinite(px) && std::isfinite(py)) << c.fx << " " << c.fy;
      // Without clamping, infinity has no fixed place to compare with; that its result is finite
      // has already been checked above.
      if (std::isinf(c.fx) && out == 1) continue;  // far right, but finite
      EXPECT_NEAR(px, c.px, 1e-5f) << c.fx << " " << out;
      EXPECT_NEAR(py, c.py, 1e-5f) << c.fy << " " << out;
    }
  }
  dfigout_("y");
  float px = 0, py = 0;
  // Values near the largest float, where the mapping must still not overflow to infinity.
  cfigpag_(3.0e38f, -3.0e38f, px, py);
  EXPECT_TRUE(std::isfinite(px) && std::isfinite(py));
}

TEST_F(Figure, MappingBeforeLimitsStops) {
  float a = 0, b = 0;
  // The mapping obtains its scales through gfigsca_, so that name appears in the error whichever
  // routine was called. The x scale is tested before y, which is why y is named only once the x
  // limits are set.
  auto r = capture([&] { cfigpag_(1, 1, a, b); });
  EXPECT_TRUE(names_error(r, "gfigsca_: scale x undefined")) << r.out;
  r = capture([&] { gfigsca_(a, b); });
  EXPECT_TRUE(names_error(r, "gfigsca_: scale x undefined")) << r.out;
  dfiglimx(0, 1);
  r = capture([&] { cfigpag_(1, 1, a, b); });
  EXPECT_TRUE(names_error(r, "gfigsca_: scale y undefined")) << r.out;
  r = capture([&] { dfigppo_(1, 1); });
  EXPECT_TRUE(names_error(r, "gfigsca_: scale y undefined")) << r.out;
}

// The graduation of an array of zeros (+-1e-31) gives a scale far below
// 1e-20 user units per cm: the figure still maps, zero to the middle.
TEST_F(Figure, RangeOfAnArrayOfZerosMaps) {
  float y1 = 0, y2 = 0, bg = 0, sg = 0;
  std::string fy(8, ' ');
  // Equal bounds of zero are widened to a tiny range, which becomes the y limits below. A test for
  // an undefined scale that treats very small values as zero would wrongly stop here.
  auto r = capture([&] { cfiggra_(0.0f, 0.0f, y1, y2, bg, sg, fy); });
  ASSERT_FALSE(r.stopped()) << r.out;
  dfiglimx(0, 1);
  dfiglimy(y1, y2);
  float px = 0, py = 0;
  r = capture([&] { cfigpag_(0.5f, 0.0f, px, py); });
  ASSERT_FALSE(r.stopped()) << r.out;
  float ox = 0, oy = 0, sx = 0, sy = 0;
  gfigori_(ox, oy);
  gfigsiz_(sx, sy);
  EXPECT_NEAR(px, ox + sx / 2, 1e-4);
  // Computed from the actual limits and not assumed to be the exact middle, so it holds even if
  // the widened range is not symmetric.
  EXPECT_NEAR(py, oy + sy * (0.0f - y1) / (y2 - y1), 1e-4);
}

// Independent check: page to figure gives back random points of the frame.
TEST_F(Figure, PageToFigureInvertsTheMapping) {
  // A fixed seed makes every run use the same points, so a failure can be repeated.
  std::mt19937 gen(1717);
  for (int style = 0; style <= 1; ++style) {
    // The style changes before the limits so that the scales are worked out for the new style. The
    // logarithmic limits are positive, as the logarithm requires.
    dgrasty_(style, style);
    if (style == 0) {
      dfiglim_(-250, 730, 0.5f, 2.25f);
    } else {
      dfiglim_(0.01f, 1000, 1, 1.0e6f);
    }
    // The ranges are the figure width and height in centimetres. Points are drawn on the page and
    // then converted, which keeps them inside the frame for either style and spreads them evenly
    // over the decades.
    std::uniform_real_distribution<float> ux(0, 15), uy(0, 10);
    for (int i = 0; i < 2000; ++i) {
      // A point inside the frame, as figure coordinates.
      float fx = 0, fy = 0;
      cpagfig_(4 + ux(gen), 8 + uy(gen), fx, fy);
      float px = 0, py = 0, gx = 0, gy = 0;
      cfigpag_(fx, fy, px, py);
      cpagfig_(px, py, gx, gy);
      // The relative part covers large values, up to 1e6 on the logarithmic y axis; the absolute
      // part is needed near zero, which the linear x range from -250 to 730 crosses.
      EXPECT_NEAR(gx, fx, std::fabs(fx) * 2e-5f + 2e-4f) << style;
      EXPECT_NEAR(gy, fy, std::fabs(fy) * 2e-5f + 2e-6f) << style;
    }
  }
  // A point pulled onto the frame maps back to the limit of that edge.
  dgrasty_(0, 0);
  dfiglim_(0, 30, 0, 10);
  float px = 0, py = 0, fx = 0, fy = 0;
  // Pulling to the edge loses the original value: 45 lands at page x 19 and comes back as 30, and
  // -3 comes back as 0.
  cfigpag_(45, -3, px, py);
  cpagfig_(px, py, fx, fy);
  EXPECT_FLOAT_EQ(fx, 30.0f);
  EXPECT_FLOAT_EQ(fy, 0.0f);
}

TEST_F(Figure, Zoom) {
  // The zoom scales the style sizes in proportion: at 2 the large ticks go from 0.3005 to 0.6009
  // and the title from 0.6009 to 1.2019.
  dfigzat_(2);
  EXPECT_NEAR(stisiz.tgm, 0.6009f, 1e-4f);
  EXPECT_NEAR(titsiz.ttit, 1.2019f, 1e-4f);
  float z = 0;
  gfigzat_(z);
  EXPECT_FLOAT_EQ(z, 2.0f);
  // A zoom of 0 is valid and makes the sizes zero. A negative zoom is not refused by name; the
  // error comes from the tick size setter that receives the first negative size.
  dfigzat_(0);
  for (float v : {stisiz.tgm, stisiz.tpm, grasiz.tgrax, grasiz.tgray, labsiz.tlax, labsiz.tlay, titsiz.ttit}) {
    EXPECT_EQ(v, 0.0f);
  }
  const auto r = capture([] { dfigzat_(-1); });
  EXPECT_TRUE(names_error(r, "dstisiz_: taille des grandes marques negative")) << r.out;
  // The zoom is measured against the figure diagonal, so a diagonal of 0 leaves it undefined.
  biggra.diafig = 0;
  const auto r2 = capture([&] { gfigzat_(z); });
  EXPECT_TRUE(names_error(r2, "gfigzat_: taille de la figure non definie")) << r2.out;
}

// The height for a logarithmic axis depends on which call came last. Choosing the style sets
// 18.0278 / 30 = 0.6009, but setting the figure size afterwards sets 18.0278 / 36 = 0.5008.
// Returning to linear restores 18.0278 / 60 = 0.3005.
TEST_F(Figure, StyleAndGraduationHeight) {
  dgrastyx(1);
  EXPECT_NEAR(grasiz.tgrax, 0.6009f, 1e-4f);  // u/30
  EXPECT_NEAR(grasiz.tgray, 0.3005f, 1e-4f);
  dfigsiz_(15, 10);
  EXPECT_NEAR(grasiz.tgrax, 0.5008f, 1e-4f);  // u/36 from the zoom
  dgrastyy(1);
  EXPECT_NEAR(grasiz.tgray, 0.6009f, 1e-4f);
  dgrastyy(0);
  EXPECT_NEAR(grasiz.tgray, 0.3005f, 1e-4f);
  for (int bad : {-1, 2}) {
    auto r = capture([&] { dgrastyx(bad); });
    EXPECT_TRUE(names_error(r, "dgrastyx: only 0 (lin) or 1 (log)")) << r.out;
    r = capture([&] { dgrastyy(bad); });
    EXPECT_TRUE(names_error(r, "dgrastyy: only 0 (lin) or 1 (log)")) << r.out;
  }
}

TEST_F(Figure, WantedTickCounts) {
  struct Case {
    int32_t nmin, nmax, min, max;
    const char* out;
  };
  // Out-of-range counts are corrected with a warning and do not stop the program. In the first
  // case each bound is replaced on its own; in the second 7 and 5 are both within range but in the
  // wrong order, so both fall back to 2 and 9.
  const Case cases[] = {
      {1, 12, 2, 9,
       " dstinum_ WARNING nmin<2 -> set to default nmin=2\n"
       " dstinum_ WARNING nmax>9 -> set to default nmax=9\n"},
      {7, 5, 2, 9, " dstinum_ WARNING nmin>nmax -> set to default, nmin=2 and nmax=9\n"},
      {3, 8, 3, 8, ""},
  };
  for (const Case& c : cases) {
    const auto r = capture([&] { dstinum_(c.nmin, c.nmax); });
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(n_marques.n_tick_min, c.min);
    EXPECT_EQ(n_marques.n_tick_max, c.max);
  }
}

TEST_F(Figure, SidesAndTheirGetters) {
  // The first letter stands for bottom or left and the second for top or right. An o is stored as
  // -1, an i as 1 and a blank as 0.
  dstipos_("o ", "io");
  EXPECT_EQ(stipos.ipmabx, -1);
  EXPECT_EQ(stipos.ipmahx, 0);
  EXPECT_EQ(stipos.ipmagy, 1);
  EXPECT_EQ(stipos.ipmady, -1);
  // The strings have different lengths on purpose: the getters fill each to its own length with
  // blanks, and leave an empty one empty.
  std::string sx(4, '?'), sy(2, '?');
  gstipos_(sx, sy);
  EXPECT_EQ(sx, "oo  ");
  EXPECT_EQ(sy, "io");
  // Words are accepted because their first letter decides.
  dtitpos_("bottom");
  dlabpos_("right", "top");
  dgrapos_("t", "r");
  std::string t(3, '?'), lx(2, '?'), ly(1, '?'), gx(1, '?'), gy(1, '?'), empty;
  gtitpos_(t);
  gtitpos_(empty);
  glabpos_(lx, ly);
  ggrapos_(gx, gy);
  EXPECT_EQ(t, "b  ");
  EXPECT_EQ(empty, "");
  // The pieces are "r " from the two-character string, then t, t and r.
  EXPECT_EQ(lx + ly + gx + gy, "r ttr");
  // Writes a code the setters never store, to show that the getter answers with a question mark
  // instead of stopping.
  labpos.iplabx = 5;
  glabpos_(lx, ly);
  EXPECT_EQ(lx, "? ");
  dlabseny("h");
  EXPECT_EQ(labsen.islaby, 1);
  dfigout_("yes");
  EXPECT_EQ(figout.ifigout, 1);
  // Only a lower-case y switches drawing outside on; the capital switches it back off without an
  // error.
  dfigout_("Y");
  EXPECT_EQ(figout.ifigout, 0);
}

TEST_F(Figure, RefusedSettings) {
  struct Case {
    const char* message;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*call)();
  };
  // Several rows pass more than one bad argument, which pins the order of the checks: with x and y
  // given as label positions, the x axis is named first. The letters are matched by case, so B, L,
  // V and Top are refused. Not-a-number needs its own check, since it compares false with every
  // size limit.
  const Case cases[] = {
      {"dtitpos_:  titpo t or b only", [] { dtitpos_("Top"); }},
      {"dlabpos_: labpox=l,c or r only", [] { dlabpos_("x", "y"); }},
      {"dlabpos_: labpoy=b,c or t only", [] { dlabpos_("l", "y"); }},
      {"dlabseny: labsey= v or h only", [] { dlabseny("V"); }},
      {"dstipos_: stipox(1:1)=\"i\",\"o\" or \" \" only", [] { dstipos_("xx", "xx"); }},
      {"dstipos_: stipox(2:2)=\"i\",\"o\" or \" \" only", [] { dstipos_("ix", "xx"); }},
      {"dstipos_: stipoy(1:1)=\"i\",\"o\" or \" \" only", [] { dstipos_("io", "xx"); }},
      {"dstipos_: stipoy(2:2)=\"i\",\"o\" or \" \" only", [] { dstipos_("io", "iI"); }},
      {"dgrapos_: grapox=b or t only", [] { dgrapos_("B", "l"); }},
      {"dgrapos_: grapoy=l or r only", [] { dgrapos_("b", "L"); }},
      {"dtitsiz_: taille du titre negative", [] { dtitsiz_(-0.1f); }},
      {"dlabsiz_: taille du label X negative", [] { dlabsiz_(-1, 1); }},
      {"dlabsiz_: taille du label Y negative", [] { dlabsiz_(1, -1); }},
      {"dgrasiz_: taille des graduations X negative", [] { dgrasiz_(-1, 1); }},
      {"dgrasiz_: taille des graduations Y negative", [] { dgrasiz_(1, -1); }},
      {"dstisiz_: taille des grandes marques negative", [] { dstisiz_(-1, 1); }},
      {"dstisiz_: taille des petites marques negative", [] { dstisiz_(1, -1); }},
      {"dfigsiz_: taille de la fig. pas un nombre", [] { dfigsiz_(std::nanf(""), 10); }},
  };
  for (const Case& c : cases) {
    const auto r = capture(c.call);
    EXPECT_TRUE(names_error(r, c.message)) << c.message << "\n" << r.out;
  }
  // Sizes of zero are accepted.
  const auto r = capture([] {
    dtitsiz_(0);
    dlabsiz_(0, 0);
    dgrasiz_(0, 0);
    dstisiz_(0, 0);
  });
  EXPECT_FALSE(r.stopped());
}

TEST_F(Figure, BoundsAndFixedFractionBox) {
  float x = 1, y = 30;
  // Works in place and on each coordinate alone: 1 is raised to the left edge 4 and 30 lowered to
  // the top edge 18, while 9 already lies inside and stays.
  ufigbou_(x, y);
  EXPECT_EQ(x, 4.0f);
  EXPECT_EQ(y, 18.0f);
  x = 25;
  y = 9;
  ufigbou_(x, y);
  EXPECT_EQ(x, 19.0f);
  EXPECT_EQ(y, 9.0f);
  float sxe, sye, x1, x2, y1, y2, yt;
  // The expected values are fixed fractions of the size 2 by 3: x offsets of 0.12 * 2 = 0.24 and
  // 0.913 * 2 = 1.826, y offsets of 0.045 * 3 = 0.135 and 0.945 * 3 = 2.835. The argument -1 puts
  // the box to the left of x = 10, so the x offsets are subtracted. The extents are the
  // differences: 1.826 - 0.24 = 1.586 and 2.835 - 0.135 = 2.7.
  gleadim_(10, 5, 2, 3, -1, sxe, sye, x1, x2, y1, y2, yt);
  EXPECT_FLOAT_EQ(x1, 10 - 0.24f);
  EXPECT_FLOAT_EQ(x2, 10 - 1.826f);
  EXPECT_FLOAT_EQ(y1, 5.135f);
  EXPECT_FLOAT_EQ(y2, 7.835f);
  EXPECT_FLOAT_EQ(yt, 0.21f);
  EXPECT_FLOAT_EQ(sxe, 1.586f);
  EXPECT_FLOAT_EQ(sye, 2.7f);
}

}  // namespace
}  // namespace plenx

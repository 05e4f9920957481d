// Apodisation windows, normalisation factors, despin to a fixed frame.
#include <gtest/gtest.h>

#include "runtime/testing/test_kit.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "signal/signal_lib.hpp"

namespace {

// Returns the nbp window values and leaves the name in nom. The -7 filler lies outside the range
// of the windows, so an element that capodi skips is noticed.
std::vector<float> window(int32_t nbp, int32_t iapod, std::string& nom) {
  std::vector<float> x(static_cast<std::size_t>(nbp), -7.0f);
  sig::capodi(x, nbp, iapod, nom);
  return x;
}

TEST(Capodi, NamesAreCutOrPaddedToTheText) {
  const char* names[] = {"Trapeze", "Rounded Rectangle", "Rounded Trapeze", "Riesz",
                         "Hanning", "Kaiser-Bessel", "Blackman-Harris", "Gauss"};
  // With 64 points the trapeze is accepted; 16, 24 and 31 points would stop it, as a later test
  // shows.
  for (int32_t iapod = 1; iapod <= 8; ++iapod) {
    std::string nom(20, 'x');
    window(64, iapod, nom);
    std::string expect = names[iapod - 1];
    expect.resize(20, ' ');
    EXPECT_EQ(nom, expect);
  }
  // A name buffer shorter than the text keeps just its first characters, here five of "Rounded
  // Rectangle".
  std::string short_nom(5, 'x');
  window(64, 2, short_nom);
  EXPECT_EQ(short_nom, "Round");
}

TEST(Capodi, TrapezeRamps) {
  std::string nom(10, ' ');
  const auto x = window(64, 1, nom);
  // For 64 points the ramp has four points, 64/16, rising in steps of 1/3 from 0 to 1. The far end
  // mirrors it, and the 56 points between are exactly 1.
  const float ramp[] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
  for (int j = 0; j < 4; ++j) {
    EXPECT_FLOAT_EQ(x[static_cast<std::size_t>(j)], ramp[j]);
    EXPECT_FLOAT_EQ(x[static_cast<std::size_t>(63 - j)], ramp[j]);
  }
  for (int j = 4; j < 60; ++j) EXPECT_EQ(x[static_cast<std::size_t>(j)], 1.0f);
  // At 15 points 15/16 is 0 in integer division, so no ramp is left and the window is flat.
  EXPECT_EQ(window(15, 1, nom), std::vector<float>(15, 1.0f));
}

TEST(Capodi, TrapezeOfOneRampPointIsRefused) {
  // From 16 to 31 points nbp/16 is 1, and a step of 1/(1 - 1) would not exist. The routine must
  // stop before it writes to x, hence the comparison with the filler.
  for (int32_t nbp : {16, 24, 31}) {
    std::string nom(10, ' ');
    std::vector<float> x(static_cast<std::size_t>(nbp), -7.0f);
    const rt::testing::Outcome r = rt::testing::capture([&] { sig::capodi(x, nbp, 1, nom); });
    EXPECT_TRUE(rt::testing::stopped_with(r, rt::StopKind::error, "lib_deconvo.o / capodi             : *** ERROR !! Program aborted !"));
    EXPECT_NE(r.out.find("Trapeze window needs"),
              std::string::npos);
    EXPECT_EQ(x, std::vector<float>(static_cast<std::size_t>(nbp), -7.0f));
  }
}

struct Expected {
  int32_t iapod, nbp;
  std::vector<float> values;
};

TEST(Capodi, WindowValues) {
  // sin(pi/4), about 0.7071, is the value of the rounded rectangle at both ends when nbp is 16.
  const float h = std::sin(3.1415927f / 4.0f);
  // Riesz and Hanning peak at index nbp/2 and do not mirror end to end: for four points they start
  // at 0 but finish at 0.75 and 0.5. The two rounded shapes are symmetric.
  const Expected cases[] = {
      {4, 4, {0.0f, 0.75f, 1.0f, 0.75f}},
      {5, 4, {0.0f, 0.5f, 1.0f, 0.5f}},
      {2, 16, {h, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, h}},
      {3, 8, {0.5f, 1, 1, 1, 1, 1, 1, 0.5f}},
  };
  for (const auto& c : cases) {
    std::string nom(8, ' ');
    const auto x = window(c.nbp, c.iapod, nom);
    for (int32_t i = 0; i < c.nbp; ++i) {
      EXPECT_NEAR(x[static_cast<std::size_t>(i)], c.values[static_cast<std::size_t>(i)], 1e-6f) << "iapod " << c.iapod << " i " << i;
    }
  }
}

TEST(Capodi, FourTermWindowsAtTheirEnds) {
  std::string nom(8, ' ');
  const auto kb = window(64, 6, nom);
  // At index 0 the cosines are 1, so the four terms alternate in sign and nearly cancel, leaving
  // 0.00148. At index 32, half the length, they add up to 1.
  EXPECT_NEAR(kb[0], 0.40243f - 0.49804f + 0.09831f - 0.00122f, 1e-6f);
  EXPECT_NEAR(kb[32], 0.40243f + 0.49804f + 0.09831f + 0.00122f, 1e-6f);
  const auto bh = window(64, 7, nom);
  EXPECT_NEAR(bh[0], 0.35875f - 0.48829f + 0.14128f - 0.01168f, 1e-6f);
  EXPECT_NEAR(bh[32], 1.0f, 1e-6f);
  const auto gauss = window(64, 8, nom);
  EXPECT_NEAR(gauss[31], gauss[32], 1e-7f);  // symmetric about 32.5
  // The Gauss window is 1000 to the power -(d/32)^2, with d the distance from 32.5 counted from
  // one. The first point has d = 31.5, giving about 0.00124.
  EXPECT_NEAR(gauss[0], std::pow(1000.0, -(31.5 / 32) * (31.5 / 32)), 1e-6);
}

TEST(Capodi, UnknownNumberDoesNothing) {
  std::string nom = "keep";
  std::vector<float> x(8, -7.0f);
  EXPECT_PRINTS(sig::capodi(x, 8, 9, nom), "\n -> CAPODI: NOTHING DONE...\n");
  EXPECT_EQ(nom, "keep");
  EXPECT_EQ(x, std::vector<float>(8, -7.0f));
}

TEST(Csurf, MeanAndReport) {
  const std::vector<float> x{0.0f, 0.5f, 1.0f, 0.5f};
  float surf = 0;
  // The four numbers are the mean 2/4 = 0.5, its inverse 2, the mean square 1.5/4 = 0.375 and its
  // inverse. Only the mean is returned in surf.
  EXPECT_PRINTS(sig::csurf(x, 4, "Hanning", surf), rt::list_line("normalisation factor ", "Hanning", " ", 0.5f, 2.0f, 0.375f,
                          1.0f / 0.375f) + "\n");
  EXPECT_FLOAT_EQ(surf, 0.5f);
}

TEST(Trotfix, RotatesTheFirstTwoComponents) {
  // fe = 4 Hz, fspin = 1 Hz: a quarter turn per sample.
  std::vector<float> wave{1, 0, 5, 1, 0, 6, 1, 0, 7};
  sig::trotfix(wave, 3, 4.0f, 1.0f, 0.0f);
  const float expect[] = {1, 0, 5, 0, 1, 6, -1, 0, 7};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(wave[static_cast<std::size_t>(i)], expect[i], 1e-6f) << i;
  // A single sample has no spin angle yet, so only the fixed 90 degrees acts. It turns (1, 0) to
  // (0, -1), opposite in sense to the spin correction above.
  std::vector<float> fixed{1, 0, 0};
  sig::trotfix(fixed, 1, 4.0f, 1.0f, 90.0f);
  EXPECT_NEAR(fixed[0], 0.0f, 1e-6f);
  EXPECT_NEAR(fixed[1], -1.0f, 1e-6f);
}

}  // namespace

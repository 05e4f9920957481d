// Spin tone fit and removal.
#include <gtest/gtest.h>

#include "runtime/testing/test_kit.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/stop.hpp"
#include "signal/signal_lib.hpp"

namespace {

constexpr double pi = 3.141592653589793;

// amp*sin(i*theta + pha), i from 1.
std::vector<float> tone(int n, double fe, double fs, double amp, double pha_deg) {
  std::vector<float> v(static_cast<std::size_t>(n));
  const double theta = 2 * pi * fs / fe;
  for (int i = 1; i <= n; ++i) v[static_cast<std::size_t>(i - 1)] = float(amp * std::sin(i * theta + pha_deg * pi / 180));
  return v;
}

using CasinusFn = void (*)(std::span<const float>, int32_t, float, float, float&, float&,
                           std::string_view);

TEST(Casinus, FitsAmplitudeAndPhaseOverWholePeriods) {
  for (CasinusFn fn : {&sig::casinus, &sig::casinus_d}) {
    const auto sig0 = tone(200, 40.0, 2.0, 2.0, 30.0);  // 10 whole periods
    auto s = sig0;
    float as = 0, phi = 0;
    const std::string out = rt::testing::printed_by([&] { fn(s, 200, 40.0f, 2.0f, as, phi, "Bx"); });
    EXPECT_NEAR(as, 2.0f, 1e-4f);
    EXPECT_NEAR(phi, 30.0f, 1e-2f);
    // " Bx  amplitude=" F10.6 "   phase=" F9.3 " deg."
    ASSERT_EQ(out.size(), 49u) << out;
    EXPECT_EQ(out.substr(0, 15), " Bx  amplitude=");
    EXPECT_NEAR(std::stof(out.substr(15, 10)), 2.0f, 1e-5f);
    EXPECT_EQ(out.substr(25, 9), "   phase=");
    EXPECT_EQ(out.substr(34), "   30.000 deg.\n");
    EXPECT_EQ(s, sig0);
  }
}

TEST(Casinus, LessThanOnePeriodIsRefused) {
  for (CasinusFn fn : {&sig::casinus, &sig::casinus_d}) {
    std::vector<float> s(10, 1.0f);
    float as = 9, phi = 9;
    EXPECT_PRINTS(fn(s, 10, 40.0f, 2.0f, as, phi, "Bx"), " casinus: number of spin period LT 1\n"
              " computation of spin signal impossible\n");
    EXPECT_EQ(as, 0.0f);
    EXPECT_EQ(phi, 0.0f);
  }
}

using DesinusFn = void (*)(std::span<float>, int32_t, float, float, float&, float&);

TEST(Desinus, RemovesTheToneFromAllSamples) {
  // fs/fe = 0.1 and n = 25: fit on samples 1..20, subtraction on all 25.
  for (DesinusFn fn : {&sig::desinus, &sig::desinus_d}) {
    auto s = tone(25, 10.0, 1.0, 3.0, -40.0);
    float amp = 0, pha = 0;
    EXPECT_PRINTS(fn(s, 25, 10.0f, 1.0f, amp, pha), "");
    EXPECT_NEAR(amp, 3.0f, 1e-4f);
    EXPECT_NEAR(pha, -40.0f, 1e-2f);
    for (int i = 0; i < 25; ++i) EXPECT_NEAR(s[static_cast<std::size_t>(i)], 0.0f, 1e-4f) << i;
  }
}

TEST(Desinus, FitUsesOnlyTheWholePeriods) {
  // Samples 21..25 outside the fit do not change amp.
  auto s = tone(25, 10.0, 1.0, 3.0, 0.0);
  for (int i = 20; i < 25; ++i) s[static_cast<std::size_t>(i)] = 100.0f;
  float amp = 0, pha = 0;
  sig::desinus(s, 25, 10.0f, 1.0f, amp, pha);
  EXPECT_NEAR(amp, 3.0f, 1e-4f);
}

TEST(Desinus, NoWholePeriodIsRefused) {
  for (DesinusFn fn : {&sig::desinus, &sig::desinus_d}) {
    std::vector<float> s(5, 1.0f);
    float amp = 9, pha = 9;
    EXPECT_PRINTS(fn(s, 5, 10.0f, 1.0f, amp, pha), " ***desinus: despinage des formes d'onde impossible...\n"
              "          fs, fe=          1.000    10.000\n"
              "          n, nbsp,nbi=     5         0         0\n");
    EXPECT_EQ(amp, 0.0f);
    EXPECT_EQ(pha, 0.0f);
    EXPECT_EQ(s, std::vector<float>(5, 1.0f));
  }
}

TEST(Desinus, ZeroSamplingFrequencyStopsClearly) {
  std::vector<float> s(5, 1.0f);
  float amp = 0, pha = 0;
  EXPECT_TRUE(rt::testing::capture([&] { sig::desinus(s, 5, 0.0f, 1.0f, amp, pha); }).stopped());
}

}  // namespace

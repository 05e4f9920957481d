// Spin tone fit and removal.
#include <gtest/gtest.h>

#include "runtime/testing/test_kit.hpp"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>
#include <span>
#include <array>
#include <tuple>
#include <random>

#include "runtime/stop.hpp"
#include "signal/signal_lib.hpp"

namespace {

// Fits a sine of known frequency to a signal and, in the desinus routines, subtracts it. Synthetic
// tones with chosen amplitude and phase go in, and the fit must return those two numbers. Fitting
// uses whole periods of the tone, while removal covers all samples; with no whole period the
// routines print a refusal and set amplitude and phase to zero. A single-precision model written
// out below then serves as the bit-exact reference for several rows processed together.
constexpr double pi = 3.141592653589793;

// amp*sin(i*theta + pha), i from 1.
std::vector<float> tone(int n, double fe, double fs, double amp, double pha_deg) {
  std::vector<float> v(static_cast<std::size_t>(n));
  // Phase step per sample: 2 Hz sampled at 40 Hz advances 18 degrees, or 20 samples per period.
  const double theta = 2 * pi * fs / fe;
  // The phase belongs to i = 0, one step before the first stored sample. The fits count the same
  // way; starting at 0 here would shift the fitted phase by theta.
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
    // The 49 characters are 15 of label, 10 of amplitude, 9 of label, 9 of phase, then " deg." and
    // the newline, which gives the offsets 15, 25 and 34.
    EXPECT_EQ(out.substr(0, 15), " Bx  amplitude=");
    EXPECT_NEAR(std::stof(out.substr(15, 10)), 2.0f, 1e-5f);
    EXPECT_EQ(out.substr(25, 9), "   phase=");
    EXPECT_EQ(out.substr(34), "   30.000 deg.\n");
    // casinus fits without subtracting, so the samples stay as they were.
    EXPECT_EQ(s, sig0);
  }
}

TEST(Casinus, LessThanOnePeriodIsRefused) {
  for (CasinusFn fn : {&sig::casinus, &sig::casinus_d}) {
    std::vector<float> s(10, 1.0f);
    float as = 9, phi = 9;
    // 10 samples at 2/40 of a period each make half a period. The outputs start at 9 to show that
    // the refusal clears them.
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
  // Large values, so that a fit reaching past sample 20 would miss the amplitude clearly.
  for (int i = 20; i < 25; ++i) s[static_cast<std::size_t>(i)] = 100.0f;
  float amp = 0, pha = 0;
  sig::desinus(s, 25, 10.0f, 1.0f, amp, pha);
  EXPECT_NEAR(amp, 3.0f, 1e-4f);
}

TEST(Desinus, NoWholePeriodIsRefused) {
  for (DesinusFn fn : {&sig::desinus, &sig::desinus_d}) {
    std::vector<float> s(5, 1.0f);
    float amp = 9, pha = 9;
    // 5 * 1 / 10 is half a period, which truncates to the zero counts printed for nbsp and nbi.
    EXPECT_PRINTS(fn(s, 5, 10.0f, 1.0f, amp, pha), " ***desinus: despinage des formes d'onde impossible...\n"
              "          fs, fe=          1.000    10.000\n"
              "          n, nbsp,nbi=     5         0         0\n");
    EXPECT_EQ(amp, 0.0f);
    EXPECT_EQ(pha, 0.0f);
    EXPECT_EQ(s, std::vector<float>(5, 1.0f));
  }
}

// The fit and removal written out for one row, step by step, in single
// precision: the model the rows processed together must match bit for bit.
void model_desinus(std::vector<float>& x, int n, float fe, float fs, float& amp, float& pha) {
  // This literal rounds to the float just below the one nearest to pi. Changing it would break the
  // bit-for-bit match.
  const float pi_single = 3.1415925f;
  const float theta = 2.0f * pi_single * fs / fe;
  const float s = std::sin(theta), c = std::cos(theta);
  // Whole periods are truncated, then the samples they span are rounded to nearest: n = 25, fe =
  // 10, fs = 1 gives 2 periods and 20 samples. The model expects at least one period, as it
  // divides by nbi.
  const int nbsp = static_cast<int>(static_cast<float>(n) * fs / fe);
  const int nbi = static_cast<int>(0.5f + static_cast<float>(nbsp) * fe / fs);
  float s1 = 0.0f, c1 = 1.0f, zs = 0.0f, zc = 0.0f;
  for (int i = 0; i < nbi; ++i) {
    // Angle addition advances sine and cosine by theta without new library calls. The new sine
    // waits in sc because the cosine update still needs the old one. The step comes before the
    // sums, so the first sample has angle theta.
    const float sc = c1 * s + s1 * c;
    c1 = c1 * c - s1 * s;
    s1 = sc;
    zs = zs + x[static_cast<std::size_t>(i)] * s1;
    zc = zc + x[static_cast<std::size_t>(i)] * c1;
  }
  // Over whole periods the squared sine sums to nbi / 2 and the mixed products cancel, so zs is
  // amp * nbi / 2 * cos(psi) and zc the same with sin(psi). Hence the factor 2 / nbi here and the
  // argument order of atan2 below.
  amp = 2.0f * std::sqrt(zc * zc + zs * zs) / static_cast<float>(nbi);
  const float psi = std::atan2(zc, zs);
  // The recurrence restarts from the fitted phase and runs over all n samples, beyond the nbi used
  // for the fit.
  float sz1 = std::sin(psi), cz1 = std::cos(psi);
  for (int i = 0; i < n; ++i) {
    const float scz1 = s * cz1 + c * sz1;
    cz1 = c * cz1 - s * sz1;
    sz1 = scz1;
    x[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)] - amp * sz1;
  }
  pha = 180.0f * psi / pi_single;
}

// Five rows of tones and noise, together, give each row what the model gives
// it alone, bit for bit; without a whole period, each row has its refusal.
TEST(Desinus, RowsTogetherGiveWhatEachGivesAlone) {
  std::mt19937 gen(7);
  std::normal_distribution<float> noise(0.0f, 1.0f);
  for (const auto& [n, fe, fs] : {std::tuple{512, 64.0f, 0.25f}, std::tuple{100, 10.0f, 0.7f}, std::tuple{64, 8.0f, 1.0f}}) {
    std::vector<std::vector<float>> rows, expected(5);
    std::array<float, 5> amp{}, pha{}, model_amp{}, model_pha{};
    for (int r = 0; r < 5; ++r) {
      // Rows differ in amplitude, 1 to 5, and in phase, 0 to 120 degrees, so results stored under
      // the wrong row would show.
      auto x = tone(n, fe, fs, 1.0 + r, 30.0 * r);
      for (float& v : x) v += 0.1f * noise(gen);
      rows.push_back(x);
      expected[static_cast<std::size_t>(r)] = x;
      model_desinus(expected[static_cast<std::size_t>(r)], n, fe, fs, model_amp[static_cast<std::size_t>(r)],
                    model_pha[static_cast<std::size_t>(r)]);
    }
    // The spans point into rows, which desinus_rows changes in place; rows must not be resized
    // while they are in use.
    std::vector<std::span<float>> spans(rows.begin(), rows.end());
    EXPECT_PRINTS(sig::desinus_rows(spans, n, fe, fs, amp, pha), "");
    EXPECT_EQ(amp, model_amp) << n;
    EXPECT_EQ(pha, model_pha) << n;
    for (std::size_t r = 0; r < 5; ++r) EXPECT_EQ(rows[r], expected[r]) << n << " row " << r;
  }
  std::vector<float> a(5, 1.0f), b(5, 2.0f);
  const std::array<std::span<float>, 2> two{a, b};
  std::array<float, 2> amp{9, 9}, pha{9, 9};
  const std::string refusal = " ***desinus: despinage des formes d'onde impossible...\n"
                              "          fs, fe=          1.000    10.000\n"
                              "          n, nbsp,nbi=     5         0         0\n";
  // One refusal is printed per row, and the outputs preset to 9 are cleared for both.
  EXPECT_PRINTS(sig::desinus_rows(two, 5, 10.0f, 1.0f, amp, pha), refusal + refusal);
  EXPECT_EQ(amp, (std::array<float, 2>{0, 0}));
  EXPECT_EQ(a, std::vector<float>(5, 1.0f));
}

TEST(Desinus, ZeroSamplingFrequencyStopsClearly) {
  std::vector<float> s(5, 1.0f);
  float amp = 0, pha = 0;
  // A sampling frequency of zero must end in a stop, not in the printed refusal used for a signal
  // that is too short.
  EXPECT_TRUE(rt::testing::capture([&] { sig::desinus(s, 5, 0.0f, 1.0f, amp, pha); }).stopped());
}

}  // namespace

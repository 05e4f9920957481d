// The spin rule and the frequency bin of the spectrogram plotters, at every
// bound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "programs/plot_common/frequency_bin.hpp"
#include "programs/plot_common/spin_rule.hpp"

namespace {

// The bounds themselves are plausible, and the first float beyond each is not, which tells <= from
// <. Zero is refused exactly, as -0.0 too, while the smallest float above 0 passes, so there is no
// tolerance around it. An unset 1.0e30 fails by its size.
TEST(PlotSpectrogramRules, SpinParametersArePlausibleWithinTheirBoundsAndNotZero) {
  struct Case {
    std::string name;
    float sdec, srasc, fs;
    bool plausible;
  };
  const float above_360 = std::nextafter(360.0f, 400.0f);
  const float above_10 = std::nextafter(10.0f, 20.0f);
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"plausible", -45.5f, 123.45f, 4.0f, true},
      {"at the upper bounds", 360.0f, 360.0f, 10.0f, true},
      {"at the lower bounds", -360.0f, -360.0f, -10.0f, true},
      {"nearest 0", tiny, -tiny, tiny, true},
      {"declination above 360", above_360, 123.45f, 4.0f, false},
      {"declination below -360", -above_360, 123.45f, 4.0f, false},
      {"declination 0", 0.0f, 123.45f, 4.0f, false},
      {"right ascension above 360", -45.5f, above_360, 4.0f, false},
      {"right ascension below -360", -45.5f, -above_360, 4.0f, false},
      {"right ascension 0", -45.5f, -0.0f, 4.0f, false},
      {"spin above 10", -45.5f, 123.45f, above_10, false},
      {"spin below -10", -45.5f, 123.45f, -above_10, false},
      {"spin 0", -45.5f, 123.45f, 0.0f, false},
      {"unset", 1.0e30f, 1.0e30f, 1.0e30f, false},
      {"not a number", nan, 123.45f, 4.0f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(plot_common::plausible_spin(c.sdec, c.srasc, c.fs), c.plausible) << c.name;
}

// The expected indices follow f / df + 0.5 cut toward zero: 1.7 / 0.5 = 3.4 gives 3.9 and so 3,
// while -1.6 gives -1.1 and so -1. The fit tells whether the index is usable.
TEST(PlotSpectrogramRules, FrequencyBinIsTheNearestBinWithinThe32BitRange) {
  using plot_common::BinFit;
  struct Case {
    std::string name;
    float f, df;
    BinFit fit;
    std::int32_t index;
  };
  constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
  // Floats just below 2^31 are 128 apart, so this is the largest one that still fits a 32-bit
  // integer.
  const float last_below_2_31 = std::nextafter(2147483648.0f, 0.0f);  // 2147483520
  // Both ends are exclusive: -2^31 counts as below although the integer type could hold it. Out of
  // range, the index is the nearer limit of the type. A bin width of 0 gives infinity for f = 1
  // and not a number for f = 0, where the index is 0.
  const std::vector<Case> cases = {
      {"0", 0.0f, 0.5f, BinFit::within, 0},
      {"just below a half bin", 0.2499f, 0.5f, BinFit::within, 0},
      {"a half bin", 0.25f, 0.5f, BinFit::within, 1},
      {"3.4 bins", 1.7f, 0.5f, BinFit::within, 3},
      {"toward zero below it", -0.9f, 1.0f, BinFit::within, 0},
      {"-1.6 bins", -1.6f, 1.0f, BinFit::within, -1},
      {"last below 2^31", last_below_2_31, 1.0f, BinFit::within, 2147483520},
      {"2^31", 2147483648.0f, 1.0f, BinFit::above, max},
      {"first above -2^31", -last_below_2_31, 1.0f, BinFit::within, -2147483520},
      {"-2^31", -2147483648.0f, 1.0f, BinFit::below, min},
      {"infinite", 1.0f, 0.0f, BinFit::above, max},
      {"not a number", 0.0f, 0.0f, BinFit::not_a_number, 0},
  };
  for (const Case& c : cases) {
    const plot_common::FrequencyBin b = plot_common::frequency_bin(c.f, c.df);
    EXPECT_EQ(b.fit, c.fit) << c.name;
    EXPECT_EQ(b.index, c.index) << c.name;
  }
}

}  // namespace

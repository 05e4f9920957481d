// load_data on matrices set in the ZSF library's arrays: the circular
// components, the densities and their sums over the window's blocks,
// against values computed here in double precision.
#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <random>
#include <vector>

#include "programs/plot_mean_psd/plot_mean_psd.hpp"
#include "runtime/runtime.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/zsf.hpp"

namespace {

using PsdRun = plot_mean_psd::Run;

// The library's state for `blocks` matrices of 6 rows by `bins` columns,
// filled from `value(row, bin, block)` (all from 1), and a run whose window
// takes blocks it1 to it2.
PsdRun set_up(std::int32_t blocks, std::int32_t bins, float df, std::int32_t it1, std::int32_t it2,
           const std::function<float(int, int, int)>& value) {
  zsf::zsf_set_default_init();
  zsf::manda_param.data_dimension = {6, bins};
  zsf::manda_param.block_number = blocks;
  zsf::manda_param.data_fill_value = rt::fit("-1.0E+31", 120);
  zsf::data_index.allocate(blocks);
  zsf::r_data_matrix.allocate(6, bins, blocks);
  for (int b = 1; b <= blocks; ++b) {
    zsf::data_index(b) = rt::fit("2020-02-05T10:00:0" + std::to_string(b % 10) + ".000000Z", 27);
    for (int j = 1; j <= bins; ++j)
      for (int c = 1; c <= 6; ++c) zsf::r_data_matrix(c, j, b) = value(c, j, b);
  }
  PsdRun run;
  run.nbspe = blocks;
  run.nbfre = bins;
  run.df = df;
  run.window.nbloc2 = it2 - it1 + 1;
  run.window.it1 = it1;
  run.window.it2 = it2;
  run.window.inside.assign(static_cast<std::size_t>(blocks), false);
  for (int b = it1; b <= it2; ++b) run.window.inside[static_cast<std::size_t>(b - 1)] = true;
  run.if1 = 1;
  run.if2 = bins;
  run.nbfre2 = bins;
  return run;
}

void load_window(PsdRun& run) {
  const auto outcome = rt::testing::capture([&] {
    plot_mean_psd::create_arrays(run);
    plot_mean_psd::load_data(run);
  });
  ASSERT_FALSE(outcome.stopped()) << outcome.stop_text();
}

TEST(CircularComponents, IndependentValues) {
  struct Case {
    std::complex<float> x, y, l, r;
  };
  const std::complex<float> i(0, 1);
  const Case cases[] = {
      {1.0f, i, 1.0f, 0.0f},
      {1.0f, -i, 0.0f, 1.0f},
      {2.0f, i, 1.5f, 0.5f},
      {{0.5f, -1.0f}, {3.0f, 0.25f}, {0.375f, 2.0f}, {0.125f, 1.0f}},
  };
  for (const auto& c : cases) {
    float x1 = c.x.real(), x2 = c.x.imag(), x3 = c.y.real(), x4 = c.y.imag();
    plot_mean_psd::to_circular(x1, x2, x3, x4);
    EXPECT_EQ(std::complex<float>(x1, x2), c.l) << c.x << " " << c.y;
    EXPECT_EQ(std::complex<float>(x3, x4), c.r) << c.x << " " << c.y;
  }
}

// Several blocks of random values, part of them in the window: the sums
// against double-precision sums of |X|^2, |Y|^2, |Z|^2 (or |L|^2, |R|^2).
TEST(LoadData, SumsOverTheWindow) {
  for (const bool lr : {false, true}) {
    SCOPED_TRACE(lr ? "LR" : "XY");
    std::mt19937 gen(17);
    std::uniform_real_distribution<float> dist(-3.0f, 3.0f);
    const int blocks = 9, bins = 20, it1 = 3, it2 = 7;
    std::vector<float> values(static_cast<std::size_t>(6 * bins * blocks));
    for (float& v : values) v = dist(gen);
    const auto at = [&](int c, int j, int b) {
      return values[static_cast<std::size_t>((c - 1) + 6 * ((j - 1) + bins * (b - 1)))];
    };
    PsdRun run = set_up(blocks, bins, 0.25f, it1, it2, at);
    run.xy = lr ? "LR " : "XY ";
    load_window(run);
    EXPECT_EQ(run.nbvec, it2 - it1 + 1);
    EXPECT_FALSE(zsf::r_data_matrix.allocated());
    EXPECT_FALSE(zsf::data_index.allocated());
    const std::complex<double> i(0, 1);
    for (int j = 1; j <= bins; ++j) {
      double sx = 0, sy = 0, sz = 0;
      for (int b = it1; b <= it2; ++b) {
        std::complex<double> x(at(1, j, b), at(2, j, b)), y(at(3, j, b), at(4, j, b));
        const std::complex<double> z(at(5, j, b), at(6, j, b));
        if (lr) {
          const std::complex<double> l = (std::conj(x) + i * std::conj(y)) / 2.0;
          y = (x + i * y) / 2.0;
          x = l;
        }
        sx += std::norm(x);
        sy += std::norm(y);
        sz += std::norm(z);
      }
      const auto k = static_cast<std::size_t>(j - 1);
      EXPECT_NEAR(run.puix[k], sx, 2e-6 * sx + 1e-12) << j;
      EXPECT_NEAR(run.puiy[k], sy, 2e-6 * sy + 1e-12) << j;
      EXPECT_NEAR(run.puiz[k], sz, 2e-6 * sz + 1e-12) << j;
      EXPECT_EQ(run.freq[k], static_cast<float>(j - 1) * 0.25f);
    }
  }
}

// One block: each sum is exactly ((row1^2 + row2^2) / df) * df in single
// precision, so a df that is not a power of two may leave it off |X|^2.
TEST(LoadData, OneBlockExactly) {
  const float df = 0.3f;
  const auto value = [](int c, int j, int) { return 0.1f * static_cast<float>(c) + 0.7f * static_cast<float>(j); };
  PsdRun run = set_up(4, 5, df, 2, 2, value);
  run.xy = "XY ";
  load_window(run);
  for (int j = 1; j <= 5; ++j) {
    const auto k = static_cast<std::size_t>(j - 1);
    const float r1 = value(1, j, 2), r2 = value(2, j, 2), r3 = value(3, j, 2), r4 = value(4, j, 2);
    const float r5 = value(5, j, 2), r6 = value(6, j, 2);
    EXPECT_EQ(run.puix[k], ((r1 * r1 + r2 * r2) / df) * df) << j;
    EXPECT_EQ(run.puiy[k], ((r3 * r3 + r4 * r4) / df) * df) << j;
    EXPECT_EQ(run.puiz[k], ((r5 * r5 + r6 * r6) / df) * df) << j;
  }
}

// A window without a block goes through the whole file: every block is
// counted, none is stored or summed.
TEST(LoadData, BlocksBeyondTheWindowAreCountedOnly) {
  PsdRun run = set_up(5, 4, 1.0f, 1, 5, [](int, int, int) { return 1.0f; });
  run.window.nbloc2 = 0;
  run.xy = "XY ";
  load_window(run);
  EXPECT_EQ(run.nbvec, 5);
  EXPECT_TRUE(run.spe.spebx.empty());
  for (float v : run.puix) EXPECT_EQ(v, 0.0f);
}

}  // namespace

// The spectrum of one window, in process, against a direct DFT computed in
// double precision: equal within single-precision rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "programs/dynspec_make/dynspec.hpp"
#include "programs/dynspec_make/tests/reference_dft.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"
#include "runtime/units.hpp"
#include "signal/data_windows.hpp"

namespace {

using dynspec_test::reference_spectrum;
using dynspec_test::reference_weight;

// A run set up for windows of `kern` samples with weighting `apod`, its
// scratch file open.
dynspec::Run set_up(int kern, const std::string& apod) {
  dynspec::Run run;
  run.n_kern = kern;
  run.apod = rt::fit(apod, dynspec::apod_length);
  const rt::testing::Outcome setup = rt::testing::capture([&] {
    dynspec::allocate_arrays(run);
    dynspec::make_weighting(run);
    dynspec::make_transform_tables(run);
  });
  EXPECT_FALSE(setup.stopped()) << setup.stop_text();
  // window_loop normally sets these two before it calls spectrum_of_window; here the test does,
  // with the detailed printout off and the counter at zero so that one window must bring it to 1.
  run.pr_out = false;
  run.o_block = 0;
  // The cases share one unit number, so the unit is closed before the scratch file is opened
  // afresh.
  rt::units::close_delete(dynspec::scratch_unit);
  EXPECT_TRUE(rt::units::open_scratch(dynspec::scratch_unit));
  return run;
}

// Rows and bins count from 1, and a row takes n_kern values although only n/2 bins are compared.
// With 64 samples, row 4 bin 2 is element 3*64+1 = 193.
float proc(const dynspec::Run& run, int row, int bin) {
  return run.proc_vec[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(run.n_kern) +
                      static_cast<std::size_t>(bin - 1)];
}

struct Weighting { int kern; std::string apod; };

// A case shows as its weighting and kernel size in test names and failure reports.
void PrintTo(const Weighting& w, std::ostream* os) { *os << w.apod << w.kern; }

class SpectrumOfWindow : public ::testing::TestWithParam<Weighting> {};

TEST_P(SpectrumOfWindow, EqualsDirectDftWithinSinglePrecision) {
  const Weighting p = GetParam();
  dynspec::Run run = set_up(p.kern, p.apod);
  // The seed depends on the kernel size alone, so a failing case can be repeated with the same
  // samples.
  std::mt19937 gen(1234u + static_cast<unsigned>(p.kern));
  std::normal_distribution<float> noise(0.0f, 1.0f);
  // The components differ in how far the mean outweighs the noise: the second has a mean 300 times
  // its scatter, which makes the mean removal the main source of rounding.
  const float offsets[3] = {0.5f, -3.0f, 10.0f};
  const float scales[3] = {1.0f, 0.01f, 100.0f};
  std::vector<std::vector<double>> x(3);
  for (int j = 1; j <= p.kern; ++j)
    for (int c = 1; c <= 3; ++c) {
      const float v = offsets[c - 1] + scales[c - 1] * noise(gen);
      // Window and reference receive the same float, so the widening to double adds no difference
      // of its own.
      sig::data_at(run.win, c, j) = v;
      x[static_cast<std::size_t>(c - 1)].push_back(v);
    }
  run.win.data_index[0] = rt::fit("2001-02-03T04:05:06.000000Z", 27);
  // Both values are exact in binary; they must reappear in bin 1 of components 1 and 2, while
  // component 3 gets nothing added.
  run.win.dx = 0.75f;
  run.win.dy = -0.25f;
  dynspec::spectrum_of_window(run);

  const std::vector<double> w = reference_weight(p.apod, p.kern);
  const double log2n = std::log2(static_cast<double>(p.kern));
  for (int c = 1; c <= 3; ++c) {
    const auto ref = reference_spectrum(x[static_cast<std::size_t>(c - 1)], w);
    double scale = 0.0;  // rms of the bins 2..n/2
    for (std::size_t k = 1; k < ref.size(); ++k) scale += ref[k][0] * ref[k][0] + ref[k][1] * ref[k][1];
    // Kernel 2 has bin 1 only, so the sum is empty and the division by zero is skipped; scale
    // stays 0 and the tolerance rests on the largest sample.
    if (ref.size() > 1) scale = std::sqrt(scale / static_cast<double>(ref.size() - 1));
    // Rounding of the samples themselves (eps times their size, through the
    // mean removal) and of the transform's log2(n) stages.
    double largest = 0.0;
    for (double v : x[static_cast<std::size_t>(c - 1)]) largest = std::max(largest, std::fabs(v));
    const double tol = 4.0 * FLT_EPSILON * (log2n * scale + largest);
    const double added = c == 1 ? 0.75 : (c == 2 ? -0.25 : 0.0);
    EXPECT_NEAR(proc(run, c, 1), ref[0][0] + added, 4.0 * FLT_EPSILON * std::fabs(ref[0][0] + added) + tol);
    // The mean has no imaginary part, so an exact zero is required here, not a small number.
    EXPECT_EQ(proc(run, c + 3, 1), 0.0f);
    for (int k = 2; k <= p.kern / 2; ++k) {
      EXPECT_NEAR(proc(run, c, k), ref[static_cast<std::size_t>(k - 1)][0], tol) << "re c" << c << " k" << k;
      EXPECT_NEAR(proc(run, c + 3, k), ref[static_cast<std::size_t>(k - 1)][1], tol) << "im c" << c << " k" << k;
    }
  }
  EXPECT_EQ(run.o_block, 1);
  rt::units::close_delete(dynspec::scratch_unit);
}

// Kernel 2 is the edge case: the loop over bins from 2 does not run, and only the mean is
// compared.
INSTANTIATE_TEST_SUITE_P(Weightings, SpectrumOfWindow,
                         ::testing::Values(Weighting{64, "n"}, Weighting{256, "trapezium"},
                                           Weighting{1024, "gaussian"}, Weighting{2, "n"}));

TEST(SpectralLine, SixFieldsInLabelOrderAndFinalComma) {
  // Six rows of four bins, with bin 2 of row r set to r. The expected order 1, 4, 2, 5, 3, 6 pairs
  // each real part with its imaginary part.
  std::vector<float> proc(6 * 4, 0.0f);
  for (int r = 0; r < 6; ++r) proc[static_cast<std::size_t>(r * 4 + 1)] = static_cast<float>(r + 1);
  // A negative value fills all eleven characters of its field, which shows that the columns keep
  // their width.
  proc[static_cast<std::size_t>(2 * 4 + 1)] = -1.0e30f;
  EXPECT_EQ(dynspec::spectral_line(proc, 4, 2, false),
            " 0.1000E+01,  0.4000E+01,  0.2000E+01,  0.5000E+01, -0.1000E+31,  0.6000E+01,");
  EXPECT_EQ(dynspec::spectral_line(proc, 4, 1, true),
            " 0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00");
}

}  // namespace

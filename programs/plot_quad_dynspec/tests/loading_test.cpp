// The routines of file 1 and of loading, run in process on matrices set in
// the ZSF library: the frequency bins (co_ind), and the Bz power spectral
// density, integrated power, DC perpendicular field and hours of load_data,
// checked against values computed here in double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/zsf.hpp"

namespace {

using QuadRun = plot_quad_dynspec::Run;

struct BinCase {
  float f1, f2, fi1, fi2;
  std::int32_t nbfre;
  float df;
  // Expected after co_ind.
  float e_f1, e_f2, e_fi1, e_fi2;
  std::int32_t if1, if2, ip1, ip2;
};

TEST(PlotQuadDynspecBins, CoInd) {
  const std::vector<BinCase> cases = {
      // Both bands automatic: the whole file, integration from 0.01 Hz and bin 3.
      {0, 0, 0, 0, 64, 0.5f, 0, 32, 0.01f, 32, 1, 64, 3, 64},
      {1, 12, 2, 40, 64, 0.5f, 1, 12, 2, 12, 2, 24, 4, 24},
      // A band beyond the file is cut to its bins.
      {-3, 100, 0, 0, 64, 0.5f, 0, 100, 0.01f, 100, 1, 64, 3, 64},
      // The integration band starts no lower than the image band.
      {0.6f, 0, 0.5f, 0.9f, 10, 0.1f, 0.6f, 1.0f, 0.6f, 0.9f, 6, 10, 6, 9},
      // A reversed integration band integrates nothing (ip1 > ip2).
      {0, 0, 20, 5, 64, 0.5f, 0, 32, 20, 5, 1, 64, 40, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.f1) + " " + std::to_string(c.f2) + " " + std::to_string(c.fi1) + " " +
                 std::to_string(c.fi2));
    QuadRun run;
    run.sp[0] = "c1.zsf";
    run.f1 = c.f1;
    run.f2 = c.f2;
    run.fi1 = c.fi1;
    run.fi2 = c.fi2;
    run.file.nbfre = c.nbfre;
    run.file.df = c.df;
    EXPECT_PRINTS(plot_quad_dynspec::co_ind(run), " calcul des indices pour les frequences et les puiss integrees\n");
    EXPECT_FLOAT_EQ(run.f1, c.e_f1);
    EXPECT_FLOAT_EQ(run.f2, c.e_f2);
    EXPECT_FLOAT_EQ(run.fi1, c.e_fi1);
    EXPECT_FLOAT_EQ(run.fi2, c.e_fi2);
    EXPECT_EQ(run.bins.if1, c.if1);
    EXPECT_EQ(run.bins.if2, c.if2);
    EXPECT_EQ(run.bins.ip1, c.ip1);
    EXPECT_EQ(run.bins.ip2, c.ip2);
  }
}

// Frequencies far beyond the bins, or not numbers, never turn into an
// undefined integer: the band is refused with a clear message.
TEST(PlotQuadDynspecBins, BandsWithoutBins) {
  const std::string stop = "plot_quad_dynspec.exe            : *** ERROR !! Program aborted !";
  struct Case {
    float f1, f2;
    std::string line;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {1e30f, 2e30f, " *** no frequency bin to draw in the band f1, f2 =   1.00000002E+30   2.00000003E+30\n"},
      {5.0f, 5.0f, " *** no frequency bin to draw in the band f1, f2 =   5.00000000       5.00000000    \n"},
      {nan, 5.0f, " *** the frequency f1 cannot be turned into a bin index\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    QuadRun run;
    run.f1 = c.f1;
    run.f2 = c.f2;
    run.file.nbfre = 64;
    run.file.df = 0.5f;
    const auto outcome = rt::testing::capture([&] {
      plot_quad_dynspec::co_ind(run);
      plot_quad_dynspec::report_bins(run);
    });
    EXPECT_TRUE(rt::testing::stopped_with(outcome, rt::StopKind::error, stop)) << outcome.out;
    EXPECT_NE(outcome.out.find(c.line), std::string::npos) << outcome.out;
  }
}

// A file in the library: `ncomp` components, `nbfre` bins, one block per
// index text, element (c, j, i) = a varied value of either sign.
void set_matrix(std::int32_t ncomp, std::int32_t nbfre, const std::vector<std::string>& index) {
  const auto n = static_cast<std::int64_t>(index.size());
  zsf::manda_param.data_fill_value = rt::fit("-0.1000E+31", zsf::par_len);
  zsf::data_index.allocate(n);
  zsf::r_data_matrix.allocate(ncomp, nbfre, n);
  for (std::int64_t i = 1; i <= n; ++i) {
    zsf::data_index(i) = rt::fit(index[static_cast<std::size_t>(i - 1)], 27);
    for (std::int32_t j = 1; j <= nbfre; ++j)
      for (std::int32_t c = 1; c <= ncomp; ++c)
        zsf::r_data_matrix(c, j, i) = static_cast<float>(std::sin(1.7 * c + 0.37 * j + 2.9 * static_cast<double>(i)) *
                                                         std::pow(10.0, (j + c) % 5 - 2));
  }
}

double r(std::int32_t c, std::int32_t j, std::int64_t i) { return zsf::r_data_matrix(c, j, i); }

void expect_close(float actual, double expected) {
  EXPECT_NEAR(actual, expected, 4e-7 * std::fabs(expected) + 1e-30) << "expected " << expected;
}

struct LoadCase {
  std::int32_t ncomp;
  plot_quad_dynspec::Bins bins;
  float df;
};

TEST(PlotQuadDynspecLoading, SpectralDensityPowerAndPerpendicularField) {
  const std::vector<LoadCase> cases = {
      {6, {2, 9, 3, 7, 8}, 0.25f},
      {8, {1, 10, 3, 10, 10}, 1.5f},   // more components than read
      {6, {4, 4, 4, 4, 1}, 0.5f},      // one image row
      {6, {2, 9, 12, 9, 8}, 0.25f},    // an empty integration band
  };
  const std::vector<std::string> index = {"2020-02-05T15:00:00.000000Z", "2020-02-05T15:00:04.000000Z",
                                          "2020-02-05T15:00:08.500000Z", "2020-02-05T15:00:12.000000Z",
                                          "2020-02-05T15:00:16.000000Z"};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.ncomp) + " components, bins " + std::to_string(c.bins.if1) + ".." +
                 std::to_string(c.bins.if2));
    set_matrix(c.ncomp, 10, index);
    QuadRun run;
    run.bins = c.bins;
    run.file.df = c.df;
    run.file.window.it1 = 2;
    run.file.window.it2 = 4;
    run.file.window.nbloc2 = 3;
    run.reference_day = plot_common::index_day(index[0]);
    plot_quad_dynspec::create_working_arrays(run);
    const auto outcome = rt::testing::capture([&] { plot_quad_dynspec::load_data(run); });
    ASSERT_FALSE(outcome.stopped()) << outcome.stop_text();
    EXPECT_FALSE(zsf::r_data_matrix.allocated());
    set_matrix(c.ncomp, 10, index);  // the same values again, to compare with
    const auto& w = run.working;
    ASSERT_EQ(w.nbvec, 3);
    const std::int32_t rows = 3;
    for (std::int32_t n = 1; n <= rows; ++n) {
      const std::int64_t i = n + 1;
      double sum = 0.0;
      for (std::int32_t j = c.bins.if1; j <= c.bins.if2; ++j) {
        const double psd = (r(5, j, i) * r(5, j, i) + r(6, j, i) * r(6, j, i)) / c.df;
        expect_close(w.spebz[static_cast<std::size_t>((n - 1) + rows * (j - c.bins.if1))], psd);
        if (j >= c.bins.ip1 && j <= c.bins.ip2) sum += psd;
      }
      expect_close(w.puiz[static_cast<std::size_t>(n - 1)], c.df * sum);
      expect_close(w.bper[static_cast<std::size_t>(n - 1)], std::hypot(r(1, 1, i), r(3, 1, i)));
    }
    expect_close(w.time[0], 15.0 + 4.0 / 3600.0);
    expect_close(w.time[1], 15.0 + 8.5 / 3600.0);
    expect_close(w.time[2], 15.0 + 12.0 / 3600.0);
  }
}

// Hours count from 00:00 of the day of file 1's first block; across a year
// end the day count goes on.
TEST(PlotQuadDynspecLoading, HoursFromTheReferenceDay) {
  const std::vector<std::string> index = {"2020-12-31T23:00:00.000000Z", "2021-01-01T01:30:00.000000Z",
                                          "2021-01-02T00:00:36.000000Z"};
  set_matrix(6, 4, index);
  QuadRun run;
  run.bins = {1, 4, 3, 4, 4};
  run.file.df = 1.0f;
  run.file.window = {3, 1, 3, {true, true, true}};
  run.reference_day = plot_common::index_day("2020-12-30T12:00:00.000000Z");
  plot_quad_dynspec::create_working_arrays(run);
  rt::testing::capture([&] { plot_quad_dynspec::load_data(run); });
  expect_close(run.working.time[0], 47.0);
  expect_close(run.working.time[1], 49.5);
  expect_close(run.working.time[2], 72.01);
}

// Blocks between it1 and it2 that lie outside the window are counted but
// never stored: the count test stops the run.
TEST(PlotQuadDynspecLoading, CountTestAfterBlocksOutOfOrder) {
  const std::vector<std::string> index = {"2020-02-05T15:00:00.000000Z", "2020-02-05T16:00:00.000000Z",
                                          "2020-02-05T15:00:08.000000Z"};
  set_matrix(6, 4, index);
  QuadRun run;
  run.bins = {1, 4, 3, 4, 4};
  run.file.df = 1.0f;
  run.file.window = {2, 1, 3, {true, false, true}};
  run.reference_day = plot_common::index_day(index[0]);
  plot_quad_dynspec::create_working_arrays(run);
  const auto outcome = rt::testing::capture([&] {
    plot_quad_dynspec::load_data(run);
    zsf::manda_param.file_class = rt::fit("Spectrogram", zsf::par_len);
    zsf::manda_param.data_type = rt::fit("FLT", zsf::par_len);
    zsf::manda_param.index_units = rt::fit("ISO_TIME", zsf::par_len);
    zsf::manda_param.data_form = rt::fit("Matrix", zsf::par_len);
    plot_quad_dynspec::keep_series(run, 2);
  });
  EXPECT_TRUE(rt::testing::stopped_with(outcome, rt::StopKind::error,
                                        "plot_quad_dynspec.exe            : *** ERROR !! Program aborted !"));
  EXPECT_NE(outcome.out.find(" nbvec =           3\n nbspes=           2\n nbvec not egal to nbspes\n"),
            std::string::npos)
      << outcome.out;
  EXPECT_EQ(run.working.spebz.size(), 8u);
}

}  // namespace

// Expected values of small, hand-worked cases for the signal library, the
// utility library and the GEOS/ULF sensor helpers: transform conventions,
// window values, smoothing, spin tone, continuity reports, deconvolution,
// transfer function, rotations, and the exact texts the routines print.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/stop.hpp"
#include "runtime/testing/test_kit.hpp"
#include "signal/geos_ulf.hpp"
#include "signal/signal_lib.hpp"
#include "signal/testing/fft_reference_tables.hpp"
#include "signal/utility.hpp"

namespace {

using cfloat = std::complex<float>;

using rt::testing::printed_by;

using signal_test::Tables;

// ---------------------------------------------------------------- lissage

TEST(WorkedValuesLissage, WorkedExampleUsesAlreadySmoothedPoints) {
  // The smoothing runs in place, so each mean takes in points already replaced: (0+0+3)/3 = 1,
  // then (1+3+0)/3 = 4/3, then (4/3+0+0)/3 = 0.444. Smoothing from an untouched copy would give 1,
  // 1, 1 instead.
  std::vector<float> x{0, 0, 3, 0, 0, 0};
  int32_t iano = -1;
  EXPECT_EQ(printed_by([&] { sig::lissage(x, 6, 3, iano); }), "");
  EXPECT_EQ(iano, 0);
  const std::vector<float> want{0.0f, 1.0f, 4.0f / 3.0f, 0.444444448f, 0.148148149f, 0.0f};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(x[i], want[i]) << i;
}

TEST(WorkedValuesLissage, EvenWindowReachesHalfBackAndHalfMinusOneForward) {
  std::vector<float> x{1, 2, 3, 4, 5, 6, 7, 8};
  int32_t iano = -1;
  sig::lissage(x, 8, 4, iano);
  EXPECT_EQ(iano, 0);
  // 2: mean of 1..3; 3..6: points j-2..j+1; 7: mean of 6..8; ends unchanged.
  const std::vector<float> want{1.0f, 2.0f, 2.5f, 3.375f, 4.21875f, 5.1484375f, 6.71614599f, 8.0f};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(x[i], want[i]) << i;
}

TEST(WorkedValuesLissage, RefusalLines) {
  struct Case {
    int32_t nbp, nlis, iano;
    const char* line;
  };
  // iano tells the reason: 1 for a window above nbp/2, 2 for one below 2. The half is an integer
  // division, so 9 points allow at most 4. The last case breaks both limits, since 1 > 1/2 = 0 and
  // 1 < 2, and fixes that the upper limit is tested first.
  const Case cases[] = {
      {9, 5, 1, " *** lissage: nlis >nbp/2, lissage impossible nlis=     5 nbp=     9\n"},
      {9, 1, 2, " *** lissage: nlis <2, lissage impossible nlis=     1 nbp=     9\n"},
      {9, 0, 2, " *** lissage: nlis <2, lissage impossible nlis=     0 nbp=     9\n"},
      {1, 1, 1, " *** lissage: nlis >nbp/2, lissage impossible nlis=     1 nbp=     1\n"},
  };
  for (const Case& c : cases) {
    std::vector<float> x(9, 7.0f);
    // One differing value keeps the array from being constant; smoothing a constant array would
    // change nothing, and the comparison with before could not tell a refusal from a run.
    x[4] = 1.0f;
    const std::vector<float> before = x;
    int32_t iano = -1;
    EXPECT_EQ(printed_by([&] { sig::lissage(x, c.nbp, c.nlis, iano); }), c.line);
    EXPECT_EQ(iano, c.iano);
    EXPECT_EQ(x, before);
  }
}

TEST(WorkedValuesSubtrend, RefusedSmoothingLeavesZeros) {
  std::vector<float> x{1, 5, -2, 4};
  // The 99 filler proves that work is overwritten with the input even though the smoothing is then
  // refused.
  std::vector<float> work(4, 99.0f);
  int32_t iano = -1;
  const std::string out = printed_by([&] { sig::subtrend(x, work, 4, 1, iano); });
  EXPECT_EQ(out, " *** lissage: nlis <2, lissage impossible nlis=     1 nbp=     4\n");
  EXPECT_EQ(iano, 2);
  // The refusal does not end subtrend: work still holds the plain copy of x, and subtracting it
  // gives zeros. A caller has to look at iano, here 2 as passed on from lissage, to tell this from
  // a real result.
  EXPECT_EQ(x, std::vector<float>(4, 0.0f));
  EXPECT_EQ(work, (std::vector<float>{1, 5, -2, 4}));
}

// Same input as the lissage example, so work must end up with the smoothed values 0, 1, 4/3 and so
// on, and x with the input minus these.
TEST(WorkedValuesSubtrend, SubtractsRunningMean) {
  std::vector<float> x{0, 0, 3, 0, 0, 0};
  std::vector<float> work(6);
  int32_t iano = -1;
  sig::subtrend(x, work, 6, 3, iano);
  EXPECT_EQ(iano, 0);
  EXPECT_FLOAT_EQ(work[2], 4.0f / 3.0f);
  EXPECT_FLOAT_EQ(x[1], -1.0f);
  EXPECT_FLOAT_EQ(x[2], 3.0f - 4.0f / 3.0f);
  EXPECT_FLOAT_EQ(x[0], 0.0f);
}

// ---------------------------------------------------------------- FFT

TEST(WorkedValuesFft, ForwardHasNegativeExponentAndOneOverNScaling) {
  // The argument of reference_tables is the power of two: 2 for 4 points, 3 for 8 and 4 for 16.
  // The same number goes to fftpat_xy after the tables, so length, tables and exponent have to
  // agree.
  const Tables t = signal_test::reference_tables(2);
  std::vector<float> x{1, 2, 3, 4}, y{0, 0, 0, 0};
  sig::fftpat_xy(x, y, 4, t.dss, t.dcs, 2, 1);
  // X(k) = (1/4) sum a(j) exp(-2 pi i (j-1)(k-1)/4), natural order.
  const float wx[] = {2.5f, -0.5f, -0.5f, -0.5f};
  const float wy[] = {0.0f, 0.5f, 0.0f, -0.5f};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(x[static_cast<std::size_t>(k)], wx[k], 1e-6) << k;
    EXPECT_NEAR(y[static_cast<std::size_t>(k)], wy[k], 1e-6) << k;
  }
}

TEST(WorkedValuesFft, AnyOtherIndIsTheUnscaledPositiveExponentSum) {
  const Tables t = signal_test::reference_tables(2);
  // Only ind = 1 selects the forward transform. The values 0 and 2 stand beside the usual -1 to
  // hold that rule, and the expected values carry no factor 1/4.
  for (int32_t ind : {-1, 0, 2}) {
    std::vector<float> x{0, 1, 0, 0}, y{0, 0, 0, 0};
    sig::fftpat_xy(x, y, 4, t.dss, t.dcs, 2, ind);
    // Bin 2 alone gives exp(+2 pi i (j-1)/4) = 1, i, -1, -i.
    const float wx[] = {1, 0, -1, 0};
    const float wy[] = {0, 1, 0, -1};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(x[static_cast<std::size_t>(k)], wx[k], 1e-6) << ind << " " << k;
      EXPECT_NEAR(y[static_cast<std::size_t>(k)], wy[k], 1e-6) << ind << " " << k;
    }
  }
}

TEST(WorkedValuesFft, EightPointsMatchDirectSumsBothWays) {
  const Tables t = signal_test::reference_tables(3);
  // Both parts are filled with irregular values, so swapped bins or a mix-up of real and imaginary
  // parts would not cancel out by symmetry.
  const std::vector<float> ax{1, -2, 0.25f, 3, 0, 1, -1, 0.5f};
  const std::vector<float> ay{0.5f, 1, 0, -1, 0, 1, 2, -0.5f};
  struct Expect {
    int ind;
    double re[8], im[8];
  };
  // The two tables check each other. Forward bin 1 is 2.75/8 = 0.34375 and the inverse gives the
  // bare sum 2.75. Further on, inverse bin 2 is 8 times forward bin 8: 8 * -0.0669417 = -0.535534.
  const Expect cases[] = {
      {1,
       {0.34375, -0.655330086, 0.65625, 0.816941738, -0.28125, 0.405330086, -0.21875,
        -0.0669417382},
       {0.375, -0.00536165235, 0.375, 0.21875, 0.25, -0.182138348, -0.75, 0.21875}},
      {-1,
       {2.75, -0.535533906, -1.75, 3.24264069, -2.25, 6.53553391, 5.25, -5.24264069},
       {3, 1.75, -6, -1.45710678, 2, 1.75, 3, -0.0428932188}},
  };
  for (const Expect& c : cases) {
    std::vector<float> x = ax, y = ay;
    sig::fftpat_xy(x, y, 8, t.dss, t.dcs, 3, c.ind);
    for (int k = 0; k < 8; ++k) {
      // The tolerance grows with the 8 points summed, to 1.6e-5, and serves both directions
      // although the inverse values are up to 8 times larger.
      EXPECT_NEAR(x[static_cast<std::size_t>(k)], c.re[k], 2e-6 * 8) << c.ind << " " << k;
      EXPECT_NEAR(y[static_cast<std::size_t>(k)], c.im[k], 2e-6 * 8) << c.ind << " " << k;
    }
  }
}

TEST(WorkedValuesFft, ForwardThenInverseReturnsInputAndConstantGoesToBinOne) {
  const Tables t = signal_test::reference_tables(4);
  // The forward scaling by 1/16 makes a constant 2.5 come back as 2.5 in the first bin, not as 40.
  std::vector<float> x(16, 2.5f), y(16, 0.0f);
  sig::fftpat_xy(x, y, 16, t.dss, t.dcs, 4, 1);
  EXPECT_FLOAT_EQ(x[0], 2.5f);
  for (int k = 1; k < 16; ++k) EXPECT_NEAR(x[static_cast<std::size_t>(k)], 0.0f, 1e-6) << k;
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(y[static_cast<std::size_t>(k)], 0.0f, 1e-6) << k;
  std::vector<float> a(16), b(16);
  for (int k = 0; k < 16; ++k) {
    // Periods of 5 and 3 do not divide 16, so energy spreads over the bins in both parts. The pair
    // of calls returns the input without further scaling because the 1/n is applied once, on the
    // way forward.
    a[static_cast<std::size_t>(k)] = static_cast<float>(k % 5) - 1.5f;
    b[static_cast<std::size_t>(k)] = static_cast<float>(k % 3);
  }
  x = a;
  y = b;
  sig::fftpat_xy(x, y, 16, t.dss, t.dcs, 4, 1);
  sig::fftpat_xy(x, y, 16, t.dss, t.dcs, 4, -1);
  for (int k = 0; k < 16; ++k) {
    EXPECT_NEAR(x[static_cast<std::size_t>(k)], a[static_cast<std::size_t>(k)], 1e-5) << k;
    EXPECT_NEAR(y[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(k)], 1e-5) << k;
  }
}

// ---------------------------------------------------------------- deconvolution

TEST(WorkedValuesDeconvoC3, UnnormalisedTransformsWithPerComponentTables) {
  const int n = 4;
  const Tables t = signal_test::reference_tables(2);
  // Samples and table are both interleaved by component: component k of point i is at 3*i + k.
  // deconvo_r, tested below, takes its table column by column instead.
  std::vector<cfloat> z(3 * n), table(3 * n);
  const cfloat a[] = {{1, 0.5f}, {2, 0}, {-1, 1}, {0.5f, -2}};
  const float two_pi = 6.283185307f;
  for (int i = 0; i < n; ++i) {
    // The components are the same signal times 1, 2 and 3, and the table rows differ too, so using
    // the wrong component or table entry changes the result.
    for (int k = 0; k < 3; ++k) z[static_cast<std::size_t>(3 * i + k)] = a[i] * static_cast<float>(k + 1);
    table[static_cast<std::size_t>(3 * i + 0)] = 1.0f;                                  // identity
    // Multiplying bin i by exp(-2 pi i/n) to the power i shifts the signal later by one sample,
    // cyclically. It also depends on the bins being in natural order when the table is applied.
    table[static_cast<std::size_t>(3 * i + 1)] = std::polar(1.0f, -two_pi * static_cast<float>(i) / static_cast<float>(n));     // one-sample delay
    table[static_cast<std::size_t>(3 * i + 2)] = cfloat(0, 2);                          // times 2i
  }
  sig::deconvo_c3(z, table, n, t.dss, t.dcs, 2);
  for (int i = 0; i < n; ++i) {
    // The factor 4 is n: neither transform is scaled here, so a round trip multiplies by the
    // number of points. This differs from the fftpat_xy pair, which returns its input unchanged.
    const cfloat w1 = 4.0f * a[i];
    // The delay wraps around: output 0 comes from a[3], output 1 from a[0].
    const cfloat w2 = 4.0f * 2.0f * a[(i + n - 1) % n];
    const cfloat w3 = 4.0f * 3.0f * a[i] * cfloat(0, 2);
    EXPECT_NEAR(std::abs(z[static_cast<std::size_t>(3 * i + 0)] - w1), 0.0f, 1e-5) << i;
    EXPECT_NEAR(std::abs(z[static_cast<std::size_t>(3 * i + 1)] - w2), 0.0f, 1e-5) << i;
    EXPECT_NEAR(std::abs(z[static_cast<std::size_t>(3 * i + 2)] - w3), 0.0f, 1e-5) << i;
  }
  // The twin behaves identically.
  std::vector<cfloat> z2(3 * n);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) z2[static_cast<std::size_t>(3 * i + k)] = a[i] * static_cast<float>(k + 1);
  sig::deconvo_c3_sd(z2, table, n, t.dss, t.dcs, 2);
  // Exact equality is intended. The two routines must give the same bits, not merely close values,
  // so a change to the arithmetic of one has to be made in the other.
  for (int i = 0; i < 3 * n; ++i) EXPECT_EQ(z2[static_cast<std::size_t>(i)], z[static_cast<std::size_t>(i)]) << i;
}

TEST(WorkedValuesDeconvoR, DemeanTaperScaledForwardTableColumnAndInverse) {
  const int nbp = 8;
  const Tables t = signal_test::reference_tables(3);
  // tra starts at 5 to show that its content on entry does not matter; it must come back as zero,
  // as the imaginary part of a real result.
  std::vector<float> xio{1, 2, 3, 4, 5, 6, 7, 8}, tra(8, 5.0f);
  // Column 2 delays by one sample; columns 1 and 3 would wipe the signal.
  std::vector<cfloat> table(3 * nbp, cfloat(0, 0));
  // The second column starts at offset nbp, because the table is stored with one full column of
  // nbp bins after the other. The column number 2 in the call counts from one.
  for (int i = 0; i < nbp; ++i)
    table[static_cast<std::size_t>(nbp + i)] = std::polar(1.0f, -6.283185307f * static_cast<float>(i) / nbp);
  sig::deconvo_r(xio, tra, table, nbp, 2, t.dss, t.dcs, 3);
  // (x - 4.5) * exp(-((i - 4)/sigma)^2), sigma = 4/sqrt(ln 1000), then delayed.
  const double tapered[] = {-0.0718733759, -0.444569853, -0.974072447, -0.5,
                            0.324690816,   0.266741912,  0.0513381257, 0.0035};
  for (int i = 0; i < nbp; ++i) {
    EXPECT_NEAR(xio[static_cast<std::size_t>(i)], tapered[(i + nbp - 1) % nbp], 2e-6) << i;
    EXPECT_NEAR(tra[static_cast<std::size_t>(i)], 0.0f, 2e-6) << i;
  }
}

// ---------------------------------------------------------------- spin tone

TEST(WorkedValuesCasinus, SineOverWholePeriodsReportedAfterCom) {
  std::vector<float> s(20);
  const double theta = 2 * 3.141592653589793 * 0.1;
  // Time is counted from i = 1, so the phase refers to the instant one step before the first
  // sample. Counting from 0 would shift the reported phase by 36 degrees at this frequency.
  for (int i = 1; i <= 20; ++i)
    s[static_cast<std::size_t>(i - 1)] = static_cast<float>(2 * std::sin(i * theta + 30 * 3.141592653589793 / 180));
  const std::vector<float> before = s;
  // The plain and the _d routine must print the same line and meet the same tolerances, so a
  // single set of expected values serves both.
  for (bool dbl : {false, true}) {
    float as = -1, phi = -1;
    const std::string out = printed_by([&] {
      if (dbl)
        sig::casinus_d(s, 20, 1.0f, 0.1f, as, phi, "Bx ");
      else
        sig::casinus(s, 20, 1.0f, 0.1f, as, phi, "Bx ");
    });
    // The label is printed with its own trailing blank, followed by two more. Compare "Bz" in the
    // next test, which leaves only two blanks before "amplitude".
    EXPECT_EQ(out, " Bx   amplitude=  2.000000   phase=   30.000 deg.\n") << dbl;
    EXPECT_NEAR(as, 2.0f, 1e-5);
    EXPECT_NEAR(phi, 30.0f, 1e-3);
    // The fit only measures the tone; removing it from the samples is the job of desinus.
    EXPECT_EQ(s, before);
  }
}

TEST(WorkedValuesCasinus, PhaseQuadrantsAndIncompleteLastPeriod) {
  struct Case {
    float amp, phase_deg, fs;
    int32_t n;
    const char* line;  // nullptr: values only
  };
  // Phases beyond 90 degrees on either side need the signs of both fit components; a plain
  // arctangent of their ratio would confuse -120 with 60. The third case has a period of 20
  // samples, so 40 of its 45 are fitted.
  const Case cases[] = {
      {0.5f, -120.0f, 0.125f, 16, " Bz  amplitude=  0.500000   phase= -120.000 deg.\n"},
      {7.25f, 150.0f, 0.1f, 23, nullptr},  // fit over the first 20 samples only
      {3.0f, 90.0f, 0.05f, 45, nullptr},
  };
  const double pi = 3.141592653589793;
  for (const Case& c : cases) {
    std::vector<float> s(static_cast<std::size_t>(c.n));
    for (int i = 1; i <= c.n; ++i)
      s[static_cast<std::size_t>(i - 1)] = static_cast<float>(c.amp * std::sin(i * 2 * pi * c.fs + c.phase_deg * pi / 180));
    float as = -1, phi = -1;
    const std::string out =
        printed_by([&] { sig::casinus(s, c.n, 1.0f, c.fs, as, phi, "Bz"); });
    if (c.line) {
      EXPECT_EQ(out, c.line);
    }
    // The amplitude tolerance is relative, 1e-5 of the true value, whereas the phase tolerance is
    // absolute in degrees.
    EXPECT_NEAR(as, c.amp, 1e-5f * c.amp) << c.phase_deg;
    EXPECT_NEAR(phi, c.phase_deg, 1e-3) << c.phase_deg;
  }
}

TEST(WorkedValuesCasinus, LessThanOneSpinPeriod) {
  std::vector<float> s(10, 1.0f);
  // 10 samples at 0.05 periods per sample cover half a period, so no whole period can be fitted.
  // The outputs must be set to zero and must not keep the -1 they had on entry.
  for (bool dbl : {false, true}) {
    float as = -1, phi = -1;
    const std::string out = printed_by([&] {
      if (dbl)
        sig::casinus_d(s, 10, 1.0f, 0.05f, as, phi, "X");
      else
        sig::casinus(s, 10, 1.0f, 0.05f, as, phi, "X");
    });
    EXPECT_EQ(out,
              " casinus: number of spin period LT 1\n"
              " computation of spin signal impossible\n")
        << dbl;
    EXPECT_EQ(as, 0.0f);
    EXPECT_EQ(phi, 0.0f);
  }
}

TEST(WorkedValuesDesinus, RemovesToneFromAllSamplesIncludingIncompletePeriod) {
  // fs/fe = 0.1, n = 25: nbsp = 2, nbi = 20; samples 21..25 are cleaned too.
  const double pi = 3.141592653589793;
  for (bool dbl : {false, true}) {
    std::vector<float> x(25);
    for (int i = 1; i <= 25; ++i)
      x[static_cast<std::size_t>(i - 1)] = static_cast<float>(1.5 + 3 * std::sin(i * 2 * pi * 0.1 + pi / 4));
    float amp = -1, pha = -1;
    const std::string out = printed_by([&] {
      if (dbl)
        sig::desinus_d(x, 25, 1.0f, 0.1f, amp, pha);
      else
        sig::desinus(x, 25, 1.0f, 0.1f, amp, pha);
    });
    EXPECT_EQ(out, "");
    EXPECT_NEAR(amp, 3.0f, 1e-4) << dbl;
    EXPECT_NEAR(pha, 45.0f, 1e-3) << dbl;
    for (int i = 0; i < 25; ++i) EXPECT_NEAR(x[static_cast<std::size_t>(i)], 1.5f, 2e-5) << dbl << " " << i;
  }
}

TEST(WorkedValuesDesinus, NoWholePeriodMessage) {
  for (bool dbl : {false, true}) {
    // 25 samples at 0.01 periods per sample give a quarter of a period, hence the 0 whole periods
    // and 0 fitted samples in the message. The data must stay as they were, and amplitude and
    // phase are set to zero.
    std::vector<float> x(25, 4.0f);
    float amp = -1, pha = -1;
    const std::string out = printed_by([&] {
      if (dbl)
        sig::desinus_d(x, 25, 1.0f, 0.01f, amp, pha);
      else
        sig::desinus(x, 25, 1.0f, 0.01f, amp, pha);
    });
    EXPECT_EQ(out,
              " ***desinus: despinage des formes d'onde impossible...\n"
              "          fs, fe=          0.010     1.000\n"
              "          n, nbsp,nbi=    25         0         0\n")
        << dbl;
    EXPECT_EQ(amp, 0.0f);
    EXPECT_EQ(pha, 0.0f);
    EXPECT_EQ(x, std::vector<float>(25, 4.0f));
  }
}

// ---------------------------------------------------------------- modpha

TEST(WorkedValuesModpha, ModulusAndOffsetPhase) {
  struct Case {
    cfloat s;
    float rm, rp;
  };
  // The phase is in degrees. Zero input has no phase of its own, and 45 is the value held for it;
  // (-1, 0) must give +180 and not -180. For (3, -4) the modulus is 5 and the phase atan(-4/3) =
  // -53.13.
  const Case cases[] = {
      {{0, 0}, 0.0f, 45.0f},   {{-1, 0}, 1.0f, 180.0f},         {{0, 1}, 1.0f, 90.0f},
      {{1, 1}, 1.41421354f, 45.0f}, {{3, -4}, 5.0f, -53.1301041f},
  };
  for (const Case& c : cases) {
    float rm = -1, rp = -1;
    sig::modpha(c.s, rm, rp);
    EXPECT_FLOAT_EQ(rm, c.rm) << c.s;
    EXPECT_NEAR(rp, c.rp, 2e-4) << c.s;
  }
}

// ---------------------------------------------------------------- continuity

class WorkedValuesBlkCont : public testing::Test {
 protected:
  // Passes one block time to the routine and returns what it printed, while ierr goes straight
  // through to the caller. The routine remembers the previous time between calls, so the order of
  // calls matters.
  std::string run(const std::string& index, int32_t imsres, int32_t& ierr) {
    return printed_by([&] { sig::test_blk_cont(index, imsres, ierr); });
  }
};

TEST_F(WorkedValuesBlkCont, SequenceWithDayChangeGapsAndBackwardTime) {
  struct Step {
    const char* index;
    int32_t ierr;
    const char* out;
  };
  // Each step is measured against the one before it, even if that one was reported: the repeated
  // .250 has a difference of 0 from the gap block. The missing count is the difference over the
  // resolution, less one: 250/125 - 1 = 1, 120000/125 - 1 = 959, and 0/125 - 1 = -1. The third
  // step crosses midnight with a normal 125 ms. Backward time gives code 1 and no count.
  const Step steps[] = {
      {"2020-01-01T23:59:59.750000Z", 0,
       "\n first block read : 2020-01-01T23:59:59.750000Z\n"},
      {"2020-01-01T23:59:59.875000Z", 0, ""},
      {"2020-01-02T00:00:00.000000Z", 0, ""},
      {"2020-01-02T00:00:00.250000Z", 2,
       " *** data gap at  : 2020-01-02T00:00:00.250000Z\n"
       "     diff=         250  ms rather than          125\n"
       "     i.e.=           0 mn\n"
       "     vectors missing:            1\n"},
      {"2020-01-02T00:00:00.250000Z", 2,
       " *** data gap at  : 2020-01-02T00:00:00.250000Z\n"
       "     diff=           0  ms rather than          125\n"
       "     i.e.=           0 mn\n"
       "     vectors missing:           -1\n"},
      {"2020-01-02T00:00:00.249000Z", 1,
       " *** backward time at 2020-01-02T00:00:00.249000Z\n"
       "     diff=          -1  ms, i.e.            0 mn\n"},
      {"2020-01-02T00:02:00.249000Z", 2,
       " *** data gap at  : 2020-01-02T00:02:00.249000Z\n"
       "     diff=      120000  ms rather than          125\n"
       "     i.e.=           2 mn\n"
       "     vectors missing:          959\n"},
      {"2020-01-02T00:00:00.249000Z", 1,
       " *** backward time at 2020-01-02T00:00:00.249000Z\n"
       "     diff=     -120000  ms, i.e.           -2 mn\n"},
      // Tolerance: 125 +- 62 passes, 188 and 62 are gaps.
      {"2020-01-02T00:00:00.436000Z", 0, ""},
      {"2020-01-02T00:00:00.499000Z", 0, ""},
  };
  for (const Step& s : steps) {
    int32_t ierr = -1;
    EXPECT_EQ(run(s.index, 125, ierr), s.out) << s.index;
    EXPECT_EQ(ierr, s.ierr) << s.index;
  }
  int32_t ierr = -1;
  // From .499 to .687 is 188 ms, one more than 125 + 62. The next step, .687 to .749, is 62 ms,
  // one less than 125 - 62. Both lie just outside the tolerance, which is half the resolution in
  // integer division.
  EXPECT_NE(run("2020-01-02T00:00:00.687000Z", 125, ierr), "");
  EXPECT_EQ(ierr, 2);
  EXPECT_NE(run("2020-01-02T00:00:00.749000Z", 125, ierr), "");
  EXPECT_EQ(ierr, 2);
}

TEST_F(WorkedValuesBlkCont, ResolutionBelowTwoMillisecondsHasNoCount) {
  int32_t ierr = -1;
  // This call only sets the time that the next one is compared with, so its text is not checked.
  run("2021-06-30T12:00:00.000000Z", 1, ierr);
  EXPECT_EQ(run("2021-06-30T12:00:00.003000Z", 1, ierr),
            " *** data gap at  : 2021-06-30T12:00:00.003000Z\n"
            "     diff=           3  ms rather than            1\n"
            "     i.e.=           0 mn\n"
            "     vectors missing: undetermined because time res < 1 msec.\n");
  EXPECT_EQ(ierr, 2);
  // At a resolution of 1 ms the tolerance 1/2 is 0 in integer division, so only a step of exactly
  // 1 ms passes. It is counted from .003, the block that was just reported as a gap.
  EXPECT_EQ(run("2021-06-30T12:00:00.004000Z", 1, ierr), "");
  EXPECT_EQ(ierr, 0);
}

TEST_F(WorkedValuesBlkCont, NoCalSkipsFlaggedLinesSilently) {
  // Like run above, but for the variant that also takes the text following the time; the
  // resolution is fixed at 125 ms.
  auto no_cal = [](const std::string& index, const std::string& ext, int32_t& ierr) {
    return printed_by([&] { sig::test_blk_cont_no_cal(index, ext, 125, ierr); });
  };
  int32_t ierr = -1;
  EXPECT_EQ(no_cal("2020-01-01T00:00:00.000000Z", "ABCDEFG0", ierr),
            "\n first block read : 2020-01-01T00:00:00.000000Z\n");
  EXPECT_EQ(ierr, 0);
  // The eighth character of ext decides. A '0' lets the line through to the time check, while '1'
  // here and the blank below give code 3 without any output. The other characters are free, as the
  // mixed texts show.
  EXPECT_EQ(no_cal("2020-01-01T00:00:00.125000Z", "ABCDEFG1", ierr), "");
  EXPECT_EQ(ierr, 3);
  EXPECT_EQ(no_cal("2020-01-01T00:00:09.999000Z", "0000000 ", ierr), "");
  EXPECT_EQ(ierr, 3);
  // Compared with the last accepted line (00:00:00.000): 250 ms is a gap.
  EXPECT_EQ(no_cal("2020-01-01T00:00:00.250000Z", "xxxxxxx0yy", ierr),
            " *** data gap at  : 2020-01-01T00:00:00.250000Z\n"
            "     diff=         250  ms rather than          125\n"
            "     i.e.=           0 mn\n"
            "     vectors missing:            1\n");
  EXPECT_EQ(ierr, 2);
  // Its state is its own: test_blk_cont still starts afresh.
  int32_t ierr2 = -1;
  EXPECT_EQ(printed_by([&] { sig::test_blk_cont("2020-01-01T00:00:00.375000Z", 125, ierr2); }),
            "\n first block read : 2020-01-01T00:00:00.375000Z\n");
}

TEST(WorkedValuesWCom, PrintsOnlyWhenAsked) {
  // The text is printed as given, trailing blanks included, behind one leading blank.
  EXPECT_EQ(printed_by([] { sig::w_com(true, "Step 1: detrending  "); }),
            " Step 1: detrending  \n");
  EXPECT_EQ(printed_by([] { sig::w_com(false, "Step 1"); }), "");
}

// ---------------------------------------------------------------- trotfix

TEST(WorkedValuesTrotfix, DespinsComponentsOneAndTwo) {
  // fspin/fe = 1/4: sample i is rotated by -(i-1) quarter turns.
  std::vector<float> w{1, 0, 7, 1, 0, 8, 1, 0, 9, 0, 1, 10, 2, 3, 11};
  sig::trotfix(w, 5, 1.0f, 0.25f, 0.0f);
  const float want[] = {1, 0, 7, 0, 1, 8, -1, 0, 9, 1, 0, 10, 2, 3, 11};
  for (int i = 0; i < 15; ++i) EXPECT_NEAR(w[static_cast<std::size_t>(i)], want[i], 2e-6) << i;
  // A fixed rotation of 90 degrees alone.
  std::vector<float> v{1, 0, 5};
  sig::trotfix(v, 1, 1.0f, 0.25f, 90.0f);
  EXPECT_NEAR(v[0], 0.0f, 1e-6);
  EXPECT_NEAR(v[1], -1.0f, 1e-6);
  // An exact comparison is possible because the third component takes no part in the rotation.
  EXPECT_EQ(v[2], 5.0f);
}

// ---------------------------------------------------------------- windows

TEST(WorkedValuesCapodi, WindowValuesAndNames) {
  struct Case {
    int32_t iapod, nbp;
    const char* name;
    std::vector<float> head;  // first values
  };
  // Windows 4 to 7 take the point at index nbp/2 as their centre, where they reach 1. The Gauss
  // window is centred between two points and never reaches it: for four points its inner pair is
  // 1000^-(0.5/2)^2 = 0.649. Kaiser-Bessel at index 1 of 4 keeps just two terms, 0.40243 - 0.09831
  // = 0.30412.
  const Case cases[] = {
      {1, 64, "Trapeze", {0.0f, 0.333333343f, 0.666666687f, 1.0f, 1.0f}},
      {2, 16, "Rounded Rectangle", {0.707106769f, 1.0f, 1.0f}},
      {3, 8, "Rounded Trapeze", {0.5f, 1.0f, 1.0f}},
      {4, 4, "Riesz", {0.0f, 0.75f, 1.0f, 0.75f}},
      {5, 4, "Hanning", {0.0f, 0.5f, 1.0f, 0.5f}},
      {5, 8, "Hanning", {0.0f, 0.146446615f, 0.5f, 0.853553414f, 1.0f}},
      {6, 4, "Kaiser-Bessel", {0.00148f, 0.30412f, 1.0f, 0.30412f}},
      {6, 8, "Kaiser-Bessel", {0.00148f, 0.0511252f, 0.30412f, 0.753734f, 1.0f}},
      {7, 4, "Blackman-Harris", {0.00006f, 0.21747f, 1.0f, 0.21747f}},
      {7, 8, "Blackman-Harris", {0.00006f, 0.0217358f, 0.21747f, 0.695764f, 1.0f}},
      {8, 4, "Gauss", {0.020535246f, 0.649381638f, 0.649381638f, 0.020535246f}},
      {8, 8, "Gauss", {0.00504806f, 0.067317f, 0.378552f, 0.897687f, 0.897687f}},
  };
  for (const Case& c : cases) {
    std::vector<float> x(static_cast<std::size_t>(c.nbp), -9.0f);
    std::string nom(20, '#');
    sig::capodi(x, c.nbp, c.iapod, nom);
    // The 20 characters must hold the name followed by blanks; a leftover '#' would mean that the
    // name was not padded.
    EXPECT_EQ(nom, std::string(c.name) + std::string(20 - std::string(c.name).size(), ' '));
    for (size_t i = 0; i < c.head.size(); ++i)
      EXPECT_NEAR(x[i], c.head[i], 1e-6) << c.iapod << " " << c.nbp << " " << i;
    if (c.iapod <= 3) {  // symmetric tapers, flat middle
      // The mirror test is exact and not within a tolerance, so both ends have to receive
      // identical values.
      for (int i = 0; i < c.nbp; ++i) EXPECT_EQ(x[static_cast<std::size_t>(i)], x[static_cast<std::size_t>(c.nbp - 1 - i)]) << c.iapod << " " << i;
    }
  }
}

TEST(WorkedValuesCapodi, TrapezeBelowSixteenIsFlatAndShortNameIsCut) {
  std::vector<float> x(15, 0.0f);
  std::string nom(5, ' ');
  sig::capodi(x, 15, 1, nom);
  EXPECT_EQ(x, std::vector<float>(15, 1.0f));
  EXPECT_EQ(nom, "Trape");
}

TEST(WorkedValuesCapodi, UnknownWindowDoesNothing) {
  std::vector<float> x{3, 4};
  std::string nom = "keep";
  EXPECT_EQ(printed_by([&] { sig::capodi(x, 2, 9, nom); }), "\n -> CAPODI: NOTHING DONE...\n");
  // The numbers on both sides of the valid range 1 to 8 are refused alike, with neither x nor nom
  // touched.
  EXPECT_EQ(printed_by([&] { sig::capodi(x, 2, 0, nom); }), "\n -> CAPODI: NOTHING DONE...\n");
  EXPECT_EQ(x, (std::vector<float>{3, 4}));
  EXPECT_EQ(nom, "keep");
}

TEST(WorkedValuesCsurf, NormalisationLine) {
  // The sum is 2.5 and the sum of squares 2.125. Over four points this gives the mean 0.625, its
  // inverse 1.6, the mean square 0.53125 and its inverse 1.88235, in the order printed.
  const std::vector<float> x{0.0f, 0.75f, 1.0f, 0.75f};
  float surf = -1;
  EXPECT_EQ(printed_by([&] { sig::csurf(x, 4, "Riesz", surf); }),
            " normalisation factor Riesz   0.625000000       1.60000002      0.531250000"
            "       1.88235295    \n");
  EXPECT_FLOAT_EQ(surf, 0.625f);
}

// ---------------------------------------------------------------- GEOS/ULF

TEST(WorkedValuesGaingeos, GainAndPhaseFromTheStageFormula) {
  struct Case {
    float f;
    double mod, phase_deg;
  };
  // The frequencies run from far below to far above the range where the gain is largest, so both
  // slopes are covered as well as the values around 5 Hz.
  const Case cases[] = {
      {1.0f / 6.0f, 0.002237879, 89.30516}, {1.0f, 0.01344352, 65.64711},
      {5.0f, 0.04695174, -54.04776},        {10.0f, 0.01587894, -137.5663},
      {0.01f, 9.511726e-05, 134.7523},      {31.0f, 0.001237206, 153.5836},
      {1000.0f, 5.209997e-08, 92.34913},
  };
  for (const Case& c : cases) {
    const std::complex<float> g = sig::gaingeos(c.f);
    // The moduli range from about 5e-8 to 0.05. Checking the ratio keeps the test equally strict
    // for the small ones, which an absolute tolerance would let through.
    EXPECT_NEAR(std::abs(g) / c.mod, 1.0, 1e-5) << c.f;
    EXPECT_NEAR(std::arg(g) * 180.0 / 3.141592653589793, c.phase_deg, 2e-3) << c.f;
  }
  // Zero frequency must return an exact zero, not a tiny number or a NaN.
  EXPECT_EQ(sig::gaingeos(0.0f), std::complex<float>(0.0f, 0.0f));
}

TEST(WorkedValuesCorrech, BinsRotatedByTheSignedFrequencyDelay) {
  struct Case {
    int32_t j;
    double c1, s1, c2, s2;  // angle of bin 2 (n = 1) and bin 3 (n = -2)
  };
  // The bins hold the signed frequencies 0, 1, -2, -1 in that order. The angle is proportional to
  // n, so bin 3 turns twice as far as bin 2 and the other way: sin 0.02953 = 0.02953 against
  // -0.05903. The value of j changes the delay and with it the angle.
  const Case cases[] = {{1, 0.999563993, 0.0295266798, 0.99825635, -0.0590276119},
                        {3, 0.998919276, 0.0464788219, 0.995679438, -0.0928571821}};
  for (const Case& c : cases) {
    std::vector<std::complex<float>> s(4, {1.0f, 0.0f});
    // A purely imaginary value shows that the bin is multiplied as a complex number: the rotation
    // must move part of it into the real part.
    s[3] = {0.0f, 2.0f};
    sig::correch(s, 4, 1.0f, c.j);
    // The zero-frequency bin has no angle and must stay exactly as it was, whatever the delay.
    EXPECT_EQ(s[0], std::complex<float>(1.0f, 0.0f));
    EXPECT_NEAR(s[1].real(), c.c1, 1e-6);
    EXPECT_NEAR(s[1].imag(), c.s1, 1e-6);
    EXPECT_NEAR(s[2].real(), c.c2, 1e-6);
    EXPECT_NEAR(s[2].imag(), c.s2, 1e-6);
    // Bin 4 (n = -1): (0, 2) times exp(-i teta1).
    EXPECT_NEAR(s[3].real(), 2 * c.s1, 2e-6);
    EXPECT_NEAR(s[3].imag(), 2 * c.c1, 2e-6);
  }
}

TEST(WorkedValuesRotation, EulerAnglesInUnitsOfPi) {
  struct Case {
    float v, d, h, a1, a2, a3;
    float x, y, z;
  };
  // An angle of 0.5 is a quarter turn. The first two cases carry one axis onto another, v to y and
  // d to z, and so fix the sense of the first two angles. In the third the angles act together;
  // the length is kept, since 1 + 4 + 9 = 14 is also the sum of squares of the result.
  const Case cases[] = {
      {1, 0, 0, 0.5f, 0, 0, 0, 1, 0},
      {0, 1, 0, 0, 0.5f, 0, 0, 0, 1},
      {1, 2, 3, 0.25f, 1.0f / 3.0f, -1.0f / 6.0f, 2.72100065f, -0.0820423668f, 2.56698744f},
  };
  for (const Case& c : cases) {
    float x, y, z;
    sig::vdh_to_xyz(c.v, c.d, c.h, c.a1, c.a2, c.a3, x, y, z);
    EXPECT_NEAR(x, c.x, 2e-6);
    EXPECT_NEAR(y, c.y, 2e-6);
    EXPECT_NEAR(z, c.z, 2e-6);
    float v, d, h;
    // The computed x, y and z go back in, not the tabulated ones, so this proves that the second
    // routine undoes the first with the same three angles.
    sig::xyz_to_vdh(x, y, z, c.a1, c.a2, c.a3, v, d, h);
    EXPECT_NEAR(v, c.v, 2e-6);
    EXPECT_NEAR(d, c.d, 2e-6);
    EXPECT_NEAR(h, c.h, 2e-6);
  }
}

// ---------------------------------------------------------------- utility library

TEST(WorkedValuesCbestfor, ShortestDescriptors) {
  struct Case {
    float x;
    const char* format;
  };
  // The width counts the characters needed: 12.5 takes four, and a minus sign adds one, as in f5.2
  // for -0.05. About six significant digits are kept, so 1234.5678 becomes f7.2 for 1234.57. Up to
  // five decimals stay in fixed form, which is why 1.0e-5 gets f7.5 but 0.000123456, needing more,
  // changes to e12.6.
  const Case cases[] = {
      {0.05f, "(f4.2)"},       {0.3f, "(f3.1)"},         {1.0f, "(f2.0)"},
      {12.5f, "(f4.1)"},       {3.14159265f, "(f7.5)"},  {1234.5678f, "(f7.2)"},
      {123456.0f, "(f7.0)"},   {0.00012f, "(f7.5)"},     {1.0e-5f, "(f7.5)"},
      {1.0e-8f, "(e7.1)"},     {0.000123456f, "(e12.6)"}, {123456789.0f, "(e12.6)"},
      {1.0e30f, "(e7.1)"},     {-0.05f, "(f5.2)"},       {0.0f, "(f2.0)"},
      {0.99999994f, "(f3.1)"}, {-1.0e-8f, "(e8.1)"},     {-123456789.0f, "(e13.6)"},
  };
  for (const Case& c : cases) {
    std::string format(8, '?');
    util::cbestfor(c.x, format);
    EXPECT_EQ(format, std::string(c.format) + std::string(8 - std::string(c.format).size(), ' '))
        << c.x;
  }
  // A longer buffer must be blank to its end, not just over the first eight characters.
  std::string wide(12, '?');
  util::cbestfor(12.5f, wide);
  EXPECT_EQ(wide, "(f4.1)      ");
}

TEST(WorkedValuesCbestfor, ShortFormatStops) {
  for (bool integer : {false, true}) {
    // 7 is the longest length that is refused. Both routines print the same three lines and then
    // one that starts with their own name, before stopping with kind error.
    std::string format(7, ' ');
    const rt::testing::Outcome r = rt::testing::capture([&] {
      if (integer)
        util::cbestfori(5, format);
      else
        util::cbestfor(1.5f, format);
    });
    ASSERT_TRUE(r.stopped());
    EXPECT_EQ(r.stop->kind, rt::StopKind::error);
    const std::string name = integer ? "CBESTFORI" : "CBESTFOR";
    EXPECT_EQ(r.out, " ***/ VARIABLE FORMAT LENGTH IS:           7\n"
                     " ***/ BUT SHOULD BE 8 OR MORE\n"
                     "              premature ending\n"
                     " " + name + " : *** ABORTED ! FORMAT < 8 CHARACTERS ***\n");
    EXPECT_EQ(r.stop->text, integer
                               ? "lib_utility.o / cbestfori          : *** ERROR !! Program aborted !"
                               : "lib_utility.o / cbestfor           : *** ERROR !! Program aborted !");
  }
}

TEST(WorkedValuesCbestfori, IntegerWidths) {
  struct Case {
    int32_t ix;
    const char* format;
  };
  // The width includes the minus sign, so 7 needs i1 and -7 needs i2.
  const Case cases[] = {{0, "(i1)"},         {7, "(i1)"},          {-7, "(i2)"},
                        {10, "(i2)"},        {-10, "(i3)"},        {123456789, "(i9)"},
                        {999999999, "(i10)"}, {-2147483647, "(i11)"}};
  for (const Case& c : cases) {
    std::string format(8, '?');
    util::cbestfori(c.ix, format);
    EXPECT_EQ(format, std::string(c.format) + std::string(8 - std::string(c.format).size(), ' '))
        << c.ix;
  }
}

TEST(WorkedValuesRandom, SeedMinusOneSequenceAndRestart) {
  // The generator keeps its state in globals. Both are cleared first, so that the sequence does
  // not depend on which tests ran before.
  util::rand_state = {};
  util::crandom_ii = 0;
  const float seq[] = {0.390042484f, 0.171148404f, 0.642383873f, 0.868852258f, 0.170567036f};
  int32_t idum = -1;
  float v = -1;
  util::randgen71(v, idum);
  // Seeding with a negative number sets idum to 1. The later calls then go on with the sequence;
  // passing a negative value again would restart it.
  EXPECT_EQ(idum, 1);
  EXPECT_FLOAT_EQ(v, seq[0]);
  for (int k = 1; k < 5; ++k) {
    util::randgen71(v, idum);
    EXPECT_FLOAT_EQ(v, seq[k]) << k;
  }
  // A fresh generator starts even with a positive idum.
  util::rand_state = {};
  idum = 5;
  util::randgen71(v, idum);
  EXPECT_EQ(idum, 1);
  // A negative idum seeds again without any reset of the state, and different seeds must lead to
  // different first values.
  idum = -5;
  util::randgen71(v, idum);
  EXPECT_FLOAT_EQ(v, 0.151505768f);
  idum = -12345;
  util::randgen71(v, idum);
  EXPECT_FLOAT_EQ(v, 0.144448161f);
}

TEST(WorkedValuesRandom, Crandom01DiscardsFirstDrawOfSeedMinusOne) {
  util::rand_state = {};
  util::crandom_ii = 0;
  float v = -1;
  util::crandom01(v, 10.0f);
  // crandom01 seeds on its first call and returns the draw after that one, so it begins with the
  // second value of the sequence above, 0.171 and not 0.390. The second argument scales the result
  // and may change from call to call.
  EXPECT_FLOAT_EQ(v, 0.171148404f * 10.0f);
  util::crandom01(v, 10.0f);
  EXPECT_FLOAT_EQ(v, 0.642383873f * 10.0f);
  util::crandom01(v, 1.0f);
  EXPECT_FLOAT_EQ(v, 0.868852258f);
}

TEST(WorkedValuesRandom, LargeSeedLeavesTheTableAndStops) {
  util::rand_state = {};
  // A positive seed counts here because the state is fresh. With 60000 the table index falls
  // outside 1 to 97, which must be reported and end in a stop, not in a read beyond the table.
  int32_t idum = 60000;
  float v = -1;
  const rt::testing::Outcome r = rt::testing::capture([&] { util::randgen71(v, idum); });
  ASSERT_TRUE(r.stopped());
  EXPECT_EQ(r.stop->kind, rt::StopKind::error);
  EXPECT_EQ(r.out, " *** randgen71 : j > 97 or < 1\n");
  EXPECT_EQ(r.stop->text, "lib_utility.o / randgen71          : *** ERROR !! Program aborted !");
  // The stop leaves the state partly set up, so it is cleared again for the tests that follow.
  util::rand_state = {};
}

TEST(WorkedValuesBasename, SplitsAtLastSlash) {
  struct Case {
    const char* path;
    const char* dir;
    int32_t nd;
    const char* name;
    int32_t nf;
    const char* out;
  };
  // "/abs" and "c.zsf" both have an empty directory, but only the path without a slash prints the
  // line. Its numbers are the path length, nd and nf. Trailing blanks of the path do not count
  // towards nf.
  const Case cases[] = {
      {"a/b/c.zsf", "a/b", 3, "c.zsf", 5, ""},
      {"c.zsf", "", 0, "c.zsf", 5, " !!!, np,nd,nf=           5           0           5\n"},
      {"/abs", "", 0, "abs", 3, ""},
      {"dir/sub/", "dir/sub", 7, "", 0, ""},
      {"a/b/c.zsf   ", "a/b", 3, "c.zsf", 5, ""},
  };
  for (const Case& c : cases) {
    std::string dir(12, '#'), name(12, '#');
    int32_t nd = -1, nf = -1;
    EXPECT_EQ(printed_by([&] { util::basename(c.path, dir, nd, name, nf); }), c.out) << c.path;
    // The directory is compared over its full width, so the blank padding is checked along with
    // the text.
    EXPECT_EQ(dir, std::string(c.dir) + std::string(12 - std::string(c.dir).size(), ' '))
        << c.path;
    EXPECT_EQ(name, std::string(c.name) + std::string(12 - std::string(c.name).size(), ' '))
        << c.path;
    EXPECT_EQ(nd, c.nd) << c.path;
    EXPECT_EQ(nf, c.nf) << c.path;
  }
}

TEST(WorkedValuesTexts, IntToCharAndRealToString) {
  struct IntCase {
    int32_t v;
    const char* text;
  };
  // The smallest value is written as a difference because 2147483648 does not fit in an int32_t.
  // Its text has 11 characters with the sign, one less than the buffer.
  const IntCase ints[] = {{0, "0"},   {9, "9"},   {10, "10"}, {999999999, "999999999"},
                          {-9, "-9"}, {-10, "-10"}, {1000000000, "1000000000"},
                          {-2147483647 - 1, "-2147483648"}};
  for (const IntCase& c : ints) {
    std::string cval(12, '#');
    int32_t nc = -1;
    util::int_to_char(c.v, cval, nc);
    const std::string t = c.text;
    EXPECT_EQ(cval, t + std::string(12 - t.size(), ' '));
    EXPECT_EQ(nc, static_cast<int32_t>(t.size()));
  }
  struct RealCase {
    float v;
    const char* text;
  };
  // The texts agree with the descriptors expected from cbestfor: 0.05 under f4.2, 1.0e-8 as
  // 0.1E-07 under e7.1. A whole number keeps its point, so 1.0 becomes "1." with a length of 2.
  const RealCase reals[] = {{0.05f, "0.05"},        {0.0f, "0."},           {1.0f, "1."},
                            {12.5f, "12.5"},        {3.14159265f, "3.14159"}, {-0.05f, "-0.05"},
                            {1.0e-8f, "0.1E-07"},   {123456789.0f, "0.123457E+09"},
                            {1234.5678f, "1234.57"}, {123456.0f, "123456."}, {0.00012f, "0.00012"}};
  for (const RealCase& c : reals) {
    std::string sx(16, '#');
    int32_t nc = -1;
    util::real_to_string(c.v, sx, nc);
    const std::string t = c.text;
    EXPECT_EQ(sx, t + std::string(16 - t.size(), ' ')) << c.v;
    EXPECT_EQ(nc, static_cast<int32_t>(t.size())) << c.v;
  }
}

TEST(WorkedValuesTexts, BellAndCase) {
  EXPECT_EQ(printed_by([] { util::ringbel(); }), " \a\n");
  std::string s = "abcd";
  util::upper_case(s, 3);
  EXPECT_EQ(s, "ABCd");
  // The characters [, `, { and @ stand directly next to the letter ranges in ASCII. A range test
  // that is off by one at either end would change one of them.
  s = "aZ[`{@";
  util::upper_case(s, 6);
  EXPECT_EQ(s, "AZ[`{@");
  s = "ABCD@[z";
  util::lower_case(s, 7);
  EXPECT_EQ(s, "abcd@[z");
}

TEST(WorkedValuesTexts, Udecfor) {
  struct Case {
    const char* format;
    const char* ifg;
    int32_t n, nd;
  };
  // An integer descriptor has no decimals, and nd must then be set to 0, not left at the -1 it had
  // on entry. "(e12.10)" fills the eight characters and has two digits in both fields.
  const Case cases[] = {{"(i5)    ", "i  ", 5, 0},   {"(i12)   ", "i  ", 12, 0},
                        {"(f8.3)  ", "f  ", 8, 3},   {"(e10.3) ", "e  ", 10, 3},
                        {"(e12.10)", "e  ", 12, 10}};
  for (const Case& c : cases) {
    std::string ifg(3, '#');
    int32_t n = -1, nd = -1;
    util::udecfor(c.format, ifg, n, nd);
    EXPECT_EQ(ifg, c.ifg) << c.format;
    EXPECT_EQ(n, c.n) << c.format;
    EXPECT_EQ(nd, c.nd) << c.format;
  }
}

TEST(WorkedValuesTexts, UencforAlwaysStops) {
  struct Case {
    size_t len;
    const char* out;
  };
  // 7 and 8 lie on the two sides of the length limit. The message appears only below it, but the
  // stop follows in both cases, so no descriptor is ever returned.
  const Case cases[] = {{7, " UENCFOR : *** ABORTED ! FORMAT < 8 CHARACTERS ***\n"}, {8, ""}};
  for (const Case& c : cases) {
    std::string format(c.len, ' ');
    const rt::testing::Outcome r = rt::testing::capture([&] { util::uencfor(format, 'f', 8, 3); });
    ASSERT_TRUE(r.stopped());
    EXPECT_EQ(r.stop->kind, rt::StopKind::error);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.stop->text, "lib_utility.o / uencfor            : *** ERROR !! Program aborted !");
  }
}

}  // namespace

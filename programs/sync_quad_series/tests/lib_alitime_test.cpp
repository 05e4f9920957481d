// lib_alitime: the allowed gap, interpo's brackets, anomalies and reports,
// the fast bracket search against the literal one, the alignment of four
// series (its whole report, linear functions of time, the reference, the
// grid) and get_interpol_value.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "programs/sync_quad_series/lib_alitime.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::capture;
using rt::testing::text_of;

// Prints as 1.00000002E+30 in the expected reports, the nearest single-precision value to 1e30. It
// also marks an unset interval in the GapLimit table below.
constexpr float fill = 1.0e30f;

// ---- the allowed gap

TEST(GapLimit, SinglePrecisionProductsTruncatedToMilliseconds) {
  // The third field counts for accepted intervals alone. In refused rows its 0 is a placeholder
  // that is not compared.
  struct Case {
    float dt;
    bool ok;
    std::int32_t mdtma;
  };
  // Rounding in single precision decides the boundary rows. 0.03f lies slightly below 0.03, so its
  // product ends just under 45 and truncates to 44, while 0.04f still reaches 60. Computing in
  // double precision or rounding to nearest could change such rows without touching 1.0f or 0.5f.
  const std::vector<Case> cases = {
      {1.0f, true, 1500}, {0.04f, true, 60}, {0.03f, true, 44},  // 44, not 45
      {0.5f, true, 750},  {4.0f, true, 6000},
      {1.0e30f, false, 0},  // unset
      {0.0f, false, 0},     {-0.04f, false, 0},
      {0.0005f, false, 0},  // 0.75 ms: no whole millisecond
      {2.0e6f, false, 0},   // 3e9 ms: beyond 32 bits
      {std::numeric_limits<float>::quiet_NaN(), false, 0},
  };
  for (const Case& c : cases) {
    std::int32_t mdtma = 0;
    EXPECT_EQ(lib_alitime::gap_limit(c.dt, mdtma), c.ok) << c.dt;
    if (c.ok) {
      EXPECT_EQ(mdtma, c.mdtma) << c.dt;
    }
  }
}

// ---- interpo on its own

struct Interpolated {
  std::vector<float> tab2;
  // Starts outside the codes 0 to 5, so a run that never set it could not pass for one without
  // anomaly.
  std::int32_t iano = -1;
  rt::testing::Outcome outcome;
};

// Runs interpo once on whole vectors. The sample count comes from mils1 and the grid count from
// mils2, so tab1 needs a value for each time in mils1. The printed report ends up in outcome
// beside the values and the code.
Interpolated run_interpo(const std::vector<float>& tab1, const std::vector<std::int32_t>& mils1,
                         const std::vector<std::int32_t>& mils2, std::int32_t mdtmax, float fill_val = fill) {
  Interpolated r;
  // -7 is neither a sample nor a fill value in these tests, so an entry that interpo left alone
  // can be told from one it computed or filled.
  r.tab2.assign(mils2.size(), -7.0f);
  r.outcome = capture([&] {
    lib_alitime::interpo(tab1, mils1, static_cast<std::int32_t>(mils1.size()), r.tab2, mils2,
                         static_cast<std::int32_t>(mils2.size()), mdtmax, r.iano, fill_val);
  });
  return r;
}

// Samples at 10:00:01 to 10:00:04, one second apart.
const std::vector<std::int32_t> seconds_1_to_4 = {36001000, 36002000, 36003000, 36004000};
// The values rise by 10 per second from 10:00:00, so the expected result can be read off the time:
// 36002500 is 2.5 s past the hour and gives 25.
const std::vector<float> tens = {10.0f, 20.0f, 30.0f, 40.0f};

// A grid time on a sample closes the bracket that ends there, except at sample 1, where the search
// starts from sample 2 and the time opens bracket (1, 2). Both ends are therefore covered, as are
// points strictly between samples.
TEST(Interpo, GridTimesInsideTheSeries) {
  struct Case {
    std::int32_t mti;
    float value;
  };
  const std::vector<Case> cases = {
      {36001000, 10.0f},  // the first sample: bracket (1, 2)
      {36002000, 20.0f},  // sample 2: bracket (1, 2)
      {36003000, 30.0f},  // sample 3: bracket (2, 3)
      {36004000, 40.0f},  // the last sample
      {36002500, 25.0f},  {36003250, 32.5f}, {36001001, 10.01f},
  };
  for (const Case& c : cases) {
    // The time is given twice because interpo refuses a grid of fewer than 2 times with code 2.
    // The first of the two equal results is the one compared.
    const Interpolated r = run_interpo(tens, seconds_1_to_4, {c.mti, c.mti}, 1500);
    EXPECT_EQ(r.iano, 0) << c.mti;
    EXPECT_FLOAT_EQ(r.tab2[0], c.value) << c.mti;
    // A grid time that succeeds prints nothing, so any text here would mean an anomaly was
    // reported.
    EXPECT_EQ(r.outcome.out, "") << c.mti;
  }
}

// The first grid time is sample 3 and is computed normally; the second lies 500 ms past the last
// sample, so the search returns 0. One failing time neither stops the loop nor disturbs the values
// before it.
TEST(Interpo, AfterTheLastSampleReportsAnomaly3) {
  const Interpolated r = run_interpo(tens, seconds_1_to_4, {36003000, 36004500}, 1500);
  EXPECT_EQ(r.iano, 3);
  EXPECT_EQ(r.tab2, (std::vector<float>{30.0f, fill}));
  EXPECT_EQ(r.outcome.out, text_of({
                               " ***lib_alitime/interpo: interpollation impossible",
                               "    for i=            2  in tab2, time     36004500  is out of time range of tab1:"
                               "     36001000  -     36004000",
                               " time           10           0           4         500  is out of interval :",
                               "                10           0           1           0  -           10           0"
                               "           4           0",
                               "    anomalie            3  bornes temps1 mal adaptees au temps2",
                               "    valeur interpollee mise a    1.00000002E+30",
                               "",
                           }));
}

// A time before sample 1 still gets a bracket: the search looks from sample 2 on, finds 36002000
// and so gives (1, 2), whose first time 36001000 is later than 36000500. That is how code 4
// differs from code 3.
TEST(Interpo, BeforeTheFirstSampleReportsAnomaly4AndTheGap) {
  // Within the gap: anomaly 4 alone.
  Interpolated r = run_interpo(tens, seconds_1_to_4, {36000500, 36002000}, 1500);
  EXPECT_EQ(r.iano, 4);
  EXPECT_EQ(r.tab2, (std::vector<float>{fill, 20.0f}));
  EXPECT_EQ(r.outcome.out, text_of({
                               " ***lib_alitime/interpo: interpollation impossible",
                               "    for i=       1 in tab2, msotd= 36000500 is out of time range  36001000 -  36002000",
                               " time           10           0           0         500 is out of interval :",
                               "                10           0           1           0  -           10           0"
                               "           2           0",
                               "    anomalie            4  mauvais cadre pour temps1",
                               "    valeur interpollee mise a    1.00000002E+30",
                               "",
                           }));
  // The first two samples further apart than allowed: 4 then 5, code 5.
  r = run_interpo(tens, seconds_1_to_4, {36000500, 36002000}, 999);
  // The code kept is that of the last failed check, not the first. At grid time 1 the code 4 is
  // overwritten by 5, since the gap is tested even after the bracket check has failed.
  EXPECT_EQ(r.iano, 5);
  EXPECT_EQ(r.tab2[0], fill);
  EXPECT_EQ(rt::testing::count_of(r.outcome.out, "anomalie            4"), 1);
  // Two reports for two grid times: the second is exactly sample 2, but its bracket of 1000 ms
  // exceeds 999 as well, and lying on a sample does not exempt it.
  EXPECT_EQ(rt::testing::count_of(r.outcome.out, "anomalie            5"), 2);
}

// The limit itself is allowed, as the comparison is strict: brackets of 1000 ms fail at 999 and
// would pass at 1000. The second grid time lies on sample 2 and still gets the fill value, because
// the gap is checked before any value is taken.
TEST(Interpo, GapWiderThanAllowedReportsAnomaly5) {
  const Interpolated r = run_interpo(tens, seconds_1_to_4, {36001500, 36002000}, 999);
  EXPECT_EQ(r.iano, 5);
  EXPECT_EQ(r.tab2, (std::vector<float>{fill, fill}));
  EXPECT_EQ(r.outcome.out, text_of({
                               " ***lib_alitime/interpo: interpollation impossible",
                               "    for i=       1 in tab2, msotd= 36001500 time 10:00:01.500",
                               "    delta T ms=     1000 >       999 for n1,n2=       1       2",
                               "    anomalie            5  tolerence trop petite",
                               "    valeur interpollee mise a    1.00000002E+30",
                               "",
                               " ***lib_alitime/interpo: interpollation impossible",
                               "    for i=       2 in tab2, msotd= 36002000 time 10:00:02.000",
                               "    delta T ms=     1000 >       999 for n1,n2=       1       2",
                               "    anomalie            5  tolerence trop petite",
                               "    valeur interpollee mise a    1.00000002E+30",
                               "",
                           }));
}

// Both counts are tested before anything is written, the sample count first. The output therefore
// keeps its initial -7 and does not receive the fill value; a caller that wants fill values there
// has to put them in itself.
TEST(Interpo, TooFewSamplesOrGridTimesLeaveTheOutputAsItWas) {
  Interpolated r = run_interpo({5.0f}, {36001000}, {36001000, 36002000}, 1500);
  EXPECT_EQ(r.iano, 1);
  EXPECT_EQ(r.tab2, (std::vector<float>{-7.0f, -7.0f}));
  EXPECT_EQ(r.outcome.out,
            text_of({" ***lib_alitime/interpo: interpollation impossible", "    n1=           1"}));
  r = run_interpo(tens, seconds_1_to_4, {36002000}, 1500);
  EXPECT_EQ(r.iano, 2);
  EXPECT_EQ(r.tab2, (std::vector<float>{-7.0f}));
  EXPECT_EQ(r.outcome.out,
            text_of({" ***lib_alitime/interpo: interpollation impossible", "    n2=           1"}));
}

TEST(Interpo, EqualTimesNeverDivideByZero) {
  // Samples 1 and 2 at one time: the grid time there takes sample 1.
  Interpolated r = run_interpo({1.0f, 2.0f, 3.0f}, {36001000, 36001000, 36002000}, {36001000, 36001500}, 1500);
  EXPECT_EQ(r.iano, 0);
  // The first bracket is (1, 2), of length 0. The offset from its first sample is 0 too, which
  // returns sample 1 before the division is reached. The second time falls in (2, 3): 2 + 500 * 1
  // / 1000 = 2.5.
  EXPECT_EQ(r.tab2, (std::vector<float>{1.0f, 2.5f}));
  // Among equal times the first at or after the grid time closes the bracket.
  r = run_interpo({1.0f, 2.0f, 3.0f, 4.0f}, {36001000, 36002000, 36002000, 36003000}, {36002000, 36002500}, 1500);
  // For 36002000 the bracket is (1, 2), which gives sample 2 and not its twin, sample 3. For
  // 36002500 it is (3, 4), so the later twin opens the bracket: 3 + 500 * 1 / 1000 = 3.5.
  EXPECT_EQ(r.tab2, (std::vector<float>{2.0f, 3.5f}));
}

TEST(Interpo, FillValuesAreNeverMixedIn) {
  const std::vector<float> holed = {10.0f, -999.0f, 30.0f, 40.0f};
  const Interpolated r =
      run_interpo(holed, seconds_1_to_4, {36001000, 36001500, 36002000, 36002500, 36003000, 36003500}, 1500, -999.0f);
  // A hole in the samples is not an anomaly: the grid time gets the fill value while the code
  // stays 0 and nothing is counted as failed.
  EXPECT_EQ(r.iano, 0);
  // Samples 1 and 3 survive although each shares a bracket with the hole at sample 2, because a
  // time on a sample is settled before the fill test. Only the points at 1.5, 2 and 2.5 s give
  // -999; the last one lies between samples 3 and 4 and gives 35.
  EXPECT_EQ(r.tab2, (std::vector<float>{10.0f, -999.0f, -999.0f, -999.0f, 30.0f, 35.0f}));
}

// ---- the bracket search

// The search as the rule states it: the first j from 2 to n with a time at
// or after the grid time.
std::int64_t literal_bracket(const std::vector<std::int32_t>& mils, std::int32_t mti) {
  // Starts at 2 because the bracket needs a sample before j. A series of 0 or 1 samples therefore
  // falls through to 0.
  for (std::size_t j = 2; j <= mils.size(); ++j)
    if (mils[j - 1] >= mti) return static_cast<std::int64_t>(j);
  return 0;
}

TEST(BracketSearch, SameBracketsAsTheLiteralSearch) {
  // The fixed seed lets a failing round come back on a rerun with the same standard library; the
  // round and grid time in the message locate it.
  std::mt19937 gen(20261218);
  for (int round = 0; round < 300; ++round) {
    // Lengths 0 and 1 are included on purpose: no bracket exists there, and the search has to
    // answer 0 without reading a time.
    const auto n = static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 40)(gen));
    std::vector<std::int32_t> mils(n);
    std::int32_t t = 1000;
    for (std::int32_t& m : mils) {
      // Equal and decreasing times as well as increasing ones.
      if (std::uniform_int_distribution<int>(0, 3)(gen) != 0) t += std::uniform_int_distribution<int>(-30, 50)(gen);
      m = t;
    }
    // One object serves all 60 queries of a round, so the position it remembers from the query
    // before is tested along with the search itself.
    lib_alitime::BracketSearch search(mils);
    std::int32_t g = 900;
    // Even rounds move forward by 0 to 40, repeats included, the case the remembered position is
    // meant for. Odd rounds jump back and forth, where a stale position would give a wrong
    // bracket.
    const bool forward = round % 2 == 0;
    for (int i = 0; i < 60; ++i) {
      // Samples rise by at most 50 each from 1000, so the upper bound 1000 + 50 * n is never below
      // a sample, and jumps can land past the last one as well as before the first.
      g = forward ? g + std::uniform_int_distribution<int>(0, 40)(gen)
                  : std::uniform_int_distribution<int>(800, 1000 + 50 * static_cast<int>(n))(gen);
      ASSERT_EQ(search.first_at_or_after(g), literal_bracket(mils, g)) << "round " << round << " grid " << g;
    }
  }
}

// ---- the alignment

struct Series {
  std::vector<std::string> datiso;
  // Three values per sample, sample after sample: component c of sample j (both from 0) is at 3 *
  // j + c.
  std::vector<float> vectim;
  // Interval in seconds as declared to the alignment. It is set apart from the real step of the
  // times, so a test can make the two disagree.
  float dt = 0.0f;
};

// The 27-character text of a time of 2021-03-04 in milliseconds of the day.
std::string iso(std::int64_t ms) {
  char text[80];
  // Three digits of milliseconds followed by a literal 000 make up the microseconds, which brings
  // the text to 27 characters: 36000250 gives 2021-03-04T10:00:00.250000Z.
  std::snprintf(text, sizeof text, "2021-03-04T%02lld:%02lld:%02lld.%03lld000Z", static_cast<long long>(ms / 3600000),
                static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                static_cast<long long>(ms % 1000));
  return text;
}

// Builds n samples from first_ms on, with value called at each exact sample time. With n = 0 the
// series is empty, which the refusal test relies on.
Series series(std::int64_t first_ms, std::int64_t step_ms, int n, float dt,
              const std::function<std::array<float, 3>(std::int64_t)>& value) {
  Series s;
  s.dt = dt;
  for (int j = 0; j < n; ++j) {
    const std::int64_t t = first_ms + step_ms * j;
    s.datiso.push_back(iso(t));
    for (float v : value(t)) s.vectim.push_back(v);
  }
  return s;
}

struct Aligned {
  // Neither initial value is a possible result: references run from 1 to 4, and 0 common times is
  // a legitimate answer, hence -1.
  std::int32_t iref = 0, nbpint = -1;
  rt::testing::Outcome outcome;
};

// Aligns the four series in place: the vectors in s are overwritten, so a test that compares with
// the input must copy it first. A stop of the run is recorded in the outcome, to be checked before
// the results are used.
Aligned align(std::array<Series, 4>& s, const std::array<float, 4>& fills = {fill, fill, fill, fill}) {
  Aligned a;
  auto n = [&](std::size_t k) { return static_cast<std::int32_t>(s[k].datiso.size()); };
  a.outcome = capture([&] {
    lib_alitime::alitime_data_4sat(s[0].datiso, s[1].datiso, s[2].datiso, s[3].datiso, s[0].vectim, s[1].vectim,
                                   s[2].vectim, s[3].vectim, n(0), n(1), n(2), n(3), s[0].dt, s[1].dt, s[2].dt,
                                   s[3].dt, a.iref, a.nbpint, fills);
  });
  return a;
}

constexpr std::int64_t ten_o_clock = 36000000;

// The report of a small alignment, written out by hand: series 2 starts
// last and ends first; series 4, sampled every second against the
// reference's half second, reports anomaly 5 at every grid time.
TEST(Alitime, WholeReportOfASmallAlignment) {
  // Series 2 has four times up to 01.750, all within the other series, yet the grid has three,
  // because series 4 holds only 3 samples and the grid is capped at the shortest count. The
  // allowed gap is 1.5 * 0.5 s = 750 ms, which the 1000 ms brackets of series 4 exceed.
  std::array<Series, 4> s = {
      series(ten_o_clock, 500, 5, 0.5f, [](std::int64_t t) {
        const float x = static_cast<float>(t - ten_o_clock) / 500.0f;
        return std::array<float, 3>{x, 10.0f, -2.0f * x};
      }),
      series(ten_o_clock + 250, 500, 4, 0.5f, [](std::int64_t t) {
        const float x = static_cast<float>(t - ten_o_clock);
        return std::array<float, 3>{x, x + 1.0f, x + 2.0f};
      }),
      series(ten_o_clock + 125, 500, 5, 0.5f, [](std::int64_t t) {
        const float x = static_cast<float>(t - ten_o_clock - 125) / 500.0f;
        return std::array<float, 3>{4.0f * x, x + 1.0f, 100.0f};
      }),
      series(ten_o_clock, 1000, 3, 1.0f, [](std::int64_t) { return std::array<float, 3>{7.0f, 8.0f, 9.0f}; }),
  };
  const std::array<Series, 4> before = s;
  const Aligned a = align(s);
  ASSERT_FALSE(a.outcome.stopped()) << a.outcome.stop_text();
  EXPECT_EQ(a.iref, 2);
  EXPECT_EQ(a.nbpint, 3);
  rt::testing::expect_golden({{"align_report.txt", a.outcome.out}});
  // Grid 00.250, 00.750, 01.250; the columns after the grid unchanged.
  EXPECT_EQ(s[0].vectim, (std::vector<float>{0.5f, 10.0f, -1.0f, 1.5f, 10.0f, -3.0f, 2.5f, 10.0f, -5.0f, 3.0f, 10.0f,
                                             -6.0f, 4.0f, 10.0f, -8.0f}));
  EXPECT_EQ(s[1].vectim, before[1].vectim);
  EXPECT_EQ(s[2].vectim, (std::vector<float>{1.0f, 1.25f, 100.0f, 5.0f, 2.25f, 100.0f, 9.0f, 3.25f, 100.0f, 12.0f,
                                             4.0f, 100.0f, 16.0f, 5.0f, 100.0f}));
  EXPECT_EQ(s[3].vectim, std::vector<float>(9, fill));
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(s[k].datiso, before[k].datiso);
}

// Series that are linear functions of time, sampled at different offsets,
// give the function's value at every grid time.
TEST(Alitime, LinearFunctionsOfTimeAreReproducedAtTheGridTimes) {
  // Kept in double precision as the reference value; the samples are rounded to single from it.
  // None of the three components comes near 0 over the sampled span, so the relative tolerance
  // below never shrinks to nothing.
  auto f = [](std::int64_t t) {
    const double s = static_cast<double>(t - ten_o_clock) / 1000.0;
    return std::array<double, 3>{3.0 + 0.5 * s, -20.0 - 1.25 * s, 1000.0 + 7.0 * s};
  };
  auto sampled = [&](std::int64_t t) {
    const std::array<double, 3> v = f(t);
    return std::array<float, 3>{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
  };
  // Offsets of 0, 125, 250 and 375 ms, half a second apart (exact binary
  // fractions of a second, so the texts decode to their own milliseconds).
  std::array<Series, 4> s = {series(ten_o_clock + 250, 500, 380, 0.5f, sampled),
                             series(ten_o_clock + 375, 500, 390, 0.5f, sampled),
                             series(ten_o_clock, 500, 420, 0.5f, sampled),
                             series(ten_o_clock + 125, 500, 400, 0.5f, sampled)};
  const Aligned a = align(s);
  ASSERT_FALSE(a.outcome.stopped()) << a.outcome.stop_text();
  EXPECT_EQ(a.iref, 2);
  // The grid ends before the earliest end, 10:03:09.750 of series 1.
  EXPECT_EQ(a.nbpint, 379);
  for (std::size_t k = 0; k < 4; ++k) {
    for (std::int64_t i = 0; i < a.nbpint; ++i) {
      const std::array<double, 3> want = f(ten_o_clock + 375 + 500 * i);
      for (std::size_t c = 0; c < 3; ++c) {
        const float got = s[k].vectim[static_cast<std::size_t>(3 * i) + c];
        // The samples and the interpolated value are each rounded to single precision, so an exact
        // match cannot be asked for. Two epsilons relative to the value leave room for both
        // roundings.
        EXPECT_NEAR(got, want[c], 2.0 * std::abs(want[c]) * std::numeric_limits<float>::epsilon())
            << "series " << k + 1 << " grid " << i + 1 << " component " << c + 1;
      }
    }
  }
  EXPECT_EQ(rt::testing::count_of(a.outcome.out, "interpollation impossible"), 0);
}

TEST(Alitime, FourSeriesStartingTogetherTakeTheFourthAsReference) {
  auto v = [](std::int64_t) { return std::array<float, 3>{1.0f, 2.0f, 3.0f}; };
  std::array<Series, 4> s = {series(ten_o_clock, 40, 10, 0.04f, v), series(ten_o_clock, 40, 12, 0.04f, v),
                             series(ten_o_clock, 40, 11, 0.04f, v), series(ten_o_clock, 40, 10, 0.04f, v)};
  const Aligned a = align(s);
  // On a tie of the latest first time the highest series number wins.
  EXPECT_EQ(a.iref, 4);
  EXPECT_EQ(a.nbpint, 10);
  EXPECT_TRUE(a.outcome.out.find(" dtmax admis recommande=           60  millisec.\n") != std::string::npos);
}

TEST(Alitime, GridCappedAtTheShortestSeries) {
  auto v = [](std::int64_t) { return std::array<float, 3>{1.0f, 2.0f, 3.0f}; };
  // The reference (series 1) and series 2 run on, series 3 is as long but
  // starts earlier, series 4 holds 5 samples spread over the whole span.
  std::array<Series, 4> s = {series(ten_o_clock + 1000, 1000, 20, 1.0f, v), series(ten_o_clock, 1000, 30, 1.0f, v),
                             series(ten_o_clock, 1000, 21, 1.0f, v), series(ten_o_clock, 5000, 5, 5.0f, v)};
  const Aligned a = align(s);
  EXPECT_EQ(a.iref, 1);
  // By time alone all 20 reference times would qualify, since the earliest end is 20 s past ten,
  // the reference's own last sample. The 5 samples of series 4 cut the grid to 5.
  EXPECT_EQ(a.nbpint, 5);
  EXPECT_TRUE(a.outcome.out.find(" nb de pts testes pour les dates :            5\n") != std::string::npos);
}

TEST(Alitime, NoCommonTimeGivesAnEmptyGridAndAnomaly2) {
  auto v = [](std::int64_t) { return std::array<float, 3>{1.0f, 2.0f, 3.0f}; };
  std::array<Series, 4> s = {series(ten_o_clock, 1000, 5, 1.0f, v), series(ten_o_clock, 1000, 5, 1.0f, v),
                             series(ten_o_clock, 1000, 5, 1.0f, v), series(ten_o_clock + 9000, 1000, 5, 1.0f, v)};
  const std::array<Series, 4> before = s;
  const Aligned a = align(s);
  EXPECT_EQ(a.iref, 4);
  EXPECT_EQ(a.nbpint, 0);
  // Three components of each of the three other series make nine calls to interpo, each refused
  // for its empty grid.
  EXPECT_EQ(rt::testing::count_of(a.outcome.out, "\n    n2=           0\n"), 9);
  EXPECT_TRUE(a.outcome.out.find(" interpo sat 1: ano xyz=           2           2           2\n") != std::string::npos);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(s[k].vectim, before[k].vectim);
}

// The reference starts exactly where the others end, which leaves one common time. interpo refuses
// a grid of 1 and leaves its output untouched, so the fill values expected here have to come from
// the alignment around it.
TEST(Alitime, OneGridTimeGivesTheFillValue) {
  auto v = [](std::int64_t) { return std::array<float, 3>{1.0f, 2.0f, 3.0f}; };
  std::array<Series, 4> s = {series(ten_o_clock, 1000, 5, 1.0f, v), series(ten_o_clock, 1000, 5, 1.0f, v),
                             series(ten_o_clock, 1000, 5, 1.0f, v), series(ten_o_clock + 4000, 1000, 3, 1.0f, v)};
  const Aligned a = align(s, {-1.0f, -2.0f, -3.0f, fill});
  EXPECT_EQ(a.nbpint, 1);
  EXPECT_EQ((std::vector<float>(s[0].vectim.begin(), s[0].vectim.begin() + 3)), (std::vector<float>(3, -1.0f)));
  EXPECT_EQ((std::vector<float>(s[2].vectim.begin(), s[2].vectim.begin() + 3)), (std::vector<float>(3, -3.0f)));
}

TEST(Alitime, EachSeriesGetsItsOwnFillValue) {
  auto v = [](std::int64_t) { return std::array<float, 3>{1.0f, 2.0f, 3.0f}; };
  std::array<Series, 4> s = {series(ten_o_clock, 500, 9, 0.5f, v), series(ten_o_clock, 1000, 5, 1.0f, v),
                             series(ten_o_clock, 500, 9, 0.5f, v), series(ten_o_clock, 500, 9, 0.5f, v)};
  const Aligned a = align(s, {fill, -999.0f, fill, fill});
  // All four start together, so series 4 is the reference and its 0.5 s interval sets the allowed
  // gap for every series, including series 2 with its own interval of 1 s.
  EXPECT_EQ(a.iref, 4);
  // Series 2 at twice the interval: brackets of 1000 ms against 750.
  EXPECT_TRUE(a.outcome.out.find(" interpo sat 2: ano xyz=           5           5           5\n") !=
              std::string::npos);
  EXPECT_TRUE(a.outcome.out.find("    valeur interpollee mise a   -999.000000    \n") != std::string::npos);
  // Every grid time, on its own samples too, gets the series' fill value.
  EXPECT_EQ((std::vector<float>(s[1].vectim.begin(), s[1].vectim.begin() + 15)), std::vector<float>(15, -999.0f));
}

TEST(Alitime, RefusesAnEmptySeriesAndAnIntervalWithoutGap) {
  auto v = [](std::int64_t) { return std::array<float, 3>{1.0f, 2.0f, 3.0f}; };
  std::array<Series, 4> s = {series(ten_o_clock, 1000, 5, 1.0f, v), series(ten_o_clock, 1000, 0, 1.0f, v),
                             series(ten_o_clock, 1000, 5, 1.0f, v), series(ten_o_clock, 1000, 5, 1.0f, v)};
  Aligned a = align(s);
  EXPECT_TRUE(rt::testing::stopped_with(a.outcome, rt::StopKind::error,
                                        "lib_alitime/alitime_data_4sat   : *** ERROR !! Program aborted !"));
  EXPECT_TRUE(a.outcome.out.find("series 2 holds no sample") != std::string::npos) << a.outcome.out;
  // Series 2 is made whole again, so that the second run gets past the sample check and reaches
  // the gap check.
  s[1] = series(ten_o_clock, 1000, 5, 1.0f, v);
  s[3].dt = 1.0e30f;  // the reference's interval unset
  a = align(s);
  EXPECT_TRUE(a.outcome.stopped());
  EXPECT_TRUE(a.outcome.out.find("gives no allowed gap") != std::string::npos) << a.outcome.out;
}

// ---- get_interpol_value

TEST(GetInterpolValue, ValuesAtAndBetweenSamples) {
  const std::vector<std::string> times = {iso(ten_o_clock), iso(ten_o_clock + 1000), iso(ten_o_clock + 1000),
                                          iso(ten_o_clock + 3000)};
  // One row of three per time above. Samples 2 and 3 share a time but differ by 1 in each
  // component, which shows which of the twins was used.
  const std::vector<float> vectors = {0, 0, 0, 10, 20, 30, 11, 21, 31, 30, 60, 90};
  struct Case {
    std::string datiso;
    std::int32_t j1;
    std::int32_t ierr, k1, k2;
    std::array<float, 3> val;
    std::string out;
  };
  const std::string not_found = " *** warning get_interpol_value : k1 or k2=0\n     values set to 0.\n";
  // The row at 2000 ms lies halfway in pair (3, 4), so its first component is (11 + 30) / 2 =
  // 20.5. The row at 500 ms with j1 = 2 fails although pair (1, 2) encloses it, because pairs
  // before j1 are not searched.
  const std::vector<Case> cases = {
      {iso(ten_o_clock), 1, 0, 1, 2, {0, 0, 0}, ""},
      {iso(ten_o_clock + 500), 1, 0, 1, 2, {5, 10, 15}, ""},
      {iso(ten_o_clock + 1000), 2, 0, 2, 3, {10, 20, 30}, ""},  // equal times: the first sample
      {iso(ten_o_clock + 2000), 1, 0, 3, 4, {20.5f, 40.5f, 60.5f}, ""},
      {iso(ten_o_clock + 3000), 3, 0, 3, 4, {30, 60, 90}, ""},
      {iso(ten_o_clock + 500), 2, 1, 0, 0, {0, 0, 0}, not_found},  // before datiso_arr(j1)
      {iso(ten_o_clock + 3001), 1, 1, 0, 0, {0, 0, 0}, not_found},
      {iso(ten_o_clock), 0, 0, 1, 2, {0, 0, 0},
       " *** warning get_interpol_value : j1 =           0\n     J1 set to 1\n"},
  };
  for (const Case& c : cases) {
    // j1 is copied because the routine may change it, and the outputs start at -1 so that the
    // zeros of a failed search must have been written by the call.
    std::int32_t j1 = c.j1, k1 = -1, k2 = -1, ierr = -1;
    std::array<float, 3> val{-1, -1, -1};
    const auto outcome = capture(
        [&] { lib_alitime::get_interpol_value(c.datiso, times, vectors, 4, j1, val, k1, k2, ierr); });
    EXPECT_EQ(outcome.out, c.out) << c.datiso;
    EXPECT_EQ(ierr, c.ierr) << c.datiso;
    EXPECT_EQ(k1, c.k1) << c.datiso;
    EXPECT_EQ(k2, c.k2) << c.datiso;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(val[i], c.val[i]) << c.datiso;
    // The start index comes back raised to 1 when it was below and otherwise as given. It does not
    // move on to the pair found: the row that uses samples 3 and 4 from j1 = 1 still returns 1.
    EXPECT_EQ(j1, std::max(c.j1, 1));
  }
}

}  // namespace

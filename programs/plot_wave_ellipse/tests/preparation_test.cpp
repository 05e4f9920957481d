// The data preparation on values derived in the test: the answers' texts,
// the log power, the threshold mask, the record hours, the band indices and
// the output names.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "programs/plot_wave_ellipse/plot_wave_ellipse.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using namespace plot_wave_ellipse;

// Checks the preparation steps on tables of inputs and expected results, without reading a result
// file. The text tests pass answers straight to the parsing functions and compare strings. Most
// numeric tests take a two-record run from small_run, while the band test allocates its own 64
// frequencies; each then calls one step and reads the fields it changed in place. Block 0 of speb
// plays the power, and the other blocks carry predictable values so that an altered cell can be
// recognised. Steps that print or may stop run inside rt::testing::capture.
struct NameItem {
  const char* answer;
  bool found;
  const char* name;
};

TEST(Dialogue, FileNameItem) {
  // An unquoted item ends at the first blank, comma or semicolon. Quotes of either kind keep
  // blanks, and a doubled quote inside them stands for one. A leading comma is an empty item that
  // still counts as found, whereas a blank answer finds nothing.
  const std::vector<NameItem> cases = {
      {"ellipso.resu", true, "ellipso.resu"},
      {"   data/ellipso.resu   ", true, "data/ellipso.resu"},
      {"/tmp/x.resu", true, "/tmp/x.resu"},
      {"a.resu b.resu", true, "a.resu"},
      {"a.resu,b", true, "a.resu"},
      {"a.resu;b", true, "a.resu"},
      {"'my file.resu' x", true, "my file.resu"},
      {"\"it's.resu\"", true, "it's.resu"},
      {"'it''s.resu'", true, "it's.resu"},
      {", x.resu", true, ""},
      {"", false, ""},
      {"  \t ", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    bool found = false;
    EXPECT_EQ(file_name_item(c.answer, found), c.name);
    EXPECT_EQ(found, c.found);
  }
}

struct DatesCase {
  std::string line;
  std::string d1, d2;
};

// `n` letters x followed by `tail`.
std::string x_then(std::size_t n, std::string_view tail) {
  std::string s(n, 'x');
  s.append(tail);
  return s;
}

TEST(Dialogue, SplitDates) {
  const std::string a = "2020-02-05T12:00:00.000000Z";
  const std::string b = "2020-02-05T12:03:00.000000Z";
  const std::string blank(27, ' ');
  const std::string xs(27, 'x');
  // The first date ends at the first "Z" and the second starts two columns later, so exactly one
  // separator is skipped: with "Z" at 27 the second starts at 29. Both results are 27 characters
  // wide, cut or filled with blanks. Without any "Z" both stay blank, and a second date that would
  // start at column 81 is blank too.
  const std::vector<DatesCase> cases = {
      {a + " " + b, a, b},
      {a + "," + b + " rest", a, b},
      {"2020-02-05T12:00:00Z 2020-02-05T12:03:00Z", rt::fit("2020-02-05T12:00:00Z", 27),
       rt::fit("2020-02-05T12:03:00Z", 27)},
      {a + "  " + b, a, " 2020-02-05T12:03:00.000000"},  // two blanks: the second loses its "Z"
      {a, a, blank},
      {"no dates here", blank, blank},
      {x_then(78, "Z Z"), xs, blank},                       // "Z" at 79
      {x_then(79, "Z Z"), xs, blank},                       // "Z" at 80
      {x_then(77, "Z Z"), xs, rt::fit("Z", 27)},            // "Z" at 78: the second starts at 80
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string d1, d2;
    split_dates(c.line, d1, d2);
    EXPECT_EQ(d1, c.d1);
    EXPECT_EQ(d2, c.d2);
  }
}

TEST(Page, OutputName) {
  // The cut falls at the first dot of the last path component, so "a.b.resu" gives "a.ps" while
  // dots in directories survive. A component without a dot is replaced whole: "data/x" becomes
  // "data/ps". Blanks filling the name to 255 characters do not count.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ellipso.resu", "ellipso.ps"},  {"a.b.resu", "a.ps"},           {"ellipso", "ps"},
      {"./x.resu", "./x.ps"},          {"../r/x.resu", "../r/x.ps"},   {"run.v2/x.resu", "run.v2/x.ps"},
      {"data/x", "data/ps"},           {rt::fit("e.resu", 255), "e.ps"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(output_name(in), out) << in;
}

// A run holding two records of three frequencies.
plot_wave_ellipse::Run small_run(const std::vector<float>& power) {
  plot_wave_ellipse::Run run;
  run.h.nbseq = 2;
  run.nbfre = 3;
  allocate_data(run.d, 2, 3);
  // The given vector replaces the allocated one, so it must hold 2 x 3 = 6 values to stay in step
  // with the other blocks.
  run.d.speb[0].v = power;
  // Each cell gets its own value, for example 24 for block index 2, element 4, which lets a test
  // tell exactly which cell was overwritten.
  for (std::size_t n = 1; n < nblocks; ++n)
    for (std::size_t e = 0; e < 6; ++e) run.d.speb[n].v[e] = static_cast<float>(10 * n + e);
  return run;
}

TEST(Preparation, LogPowerAndTypedLimits) {
  plot_wave_ellipse::Run run = small_run({0.0f, -1.0f, 100.0f, 1e-21f, 10.0f, 1e-3f});
  run.puimin = -7.0f;
  run.puimax = 1.0f;
  const auto out = rt::testing::capture([&] { compute_colour_limits(run); });
  ASSERT_FALSE(out.stopped()) << out.stop_text();
  // Positive powers become their base-10 logarithm, so 100 gives 2. Zero has no logarithm and gets
  // -21, the same as 1e-21, and a negative power gets -22, which keeps it apart from zero.
  const std::vector<float> logs = {-21.0f, -22.0f, 2.0f, -21.0f, 1.0f, -3.0f};
  for (std::size_t e = 0; e < logs.size(); ++e) EXPECT_NEAR(run.d.speb[0].v[e], logs[e], 1e-5f) << e;
  // The typed limits go to block 0 alone; the other five keep fixed ranges.
  EXPECT_EQ(run.smi, (std::array<float, 6>{-7.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(run.sma, (std::array<float, 6>{1.0f, 1.0f, 180.0f, 360.0f, 180.0f, 360.0f}));
  EXPECT_NE(out.out.find(" Seuils min, max pris en compte:\n  -7.00000000       1.00000000    \n"), std::string::npos)
      << out.out;
}

TEST(Preparation, AutomaticLimitsWhenTypedOnesAreClose) {
  // Logs 0..5: every histogram class at both ends holds a value, so the
  // limits are the extremes.
  plot_wave_ellipse::Run run = small_run({1.0f, 10.0f, 100.0f, 1e3f, 1e4f, 1e5f});
  run.puimin = -7.0f;
  // The typed limits are only 0.05 apart, so they are dropped in favour of the extremes of the
  // data, 0 and 5.
  run.puimax = -6.95f;
  rt::testing::capture([&] { compute_colour_limits(run); });
  EXPECT_NEAR(run.smi[0], 0.0f, 1e-6f);
  EXPECT_NEAR(run.sma[0], 5.0f, 1e-5f);
}

TEST(Preparation, ThresholdMasksTheOtherPanels) {
  // These powers are already logarithms, because apply_threshold compares block 0 with the
  // threshold as it stands.
  plot_wave_ellipse::Run run = small_run({-21.0f, -22.0f, 2.0f, -4.0f, -4.5f, -3.0f});
  const std::vector<float> power = run.d.speb[0].v;
  run.seuil_visu = -4.0f;
  apply_threshold(run);
  EXPECT_EQ(run.d.speb[0].v, power);
  // The comparison is strict: element 3 equals the threshold and is kept, while -4.5 at element 4
  // is masked, turning 24 into 501 in block index 2. Block 0 itself is left unchanged.
  const std::vector<bool> masked = {true, true, false, false, true, false};  // below -4 only
  for (std::size_t n = 1; n < nblocks; ++n)
    for (std::size_t e = 0; e < 6; ++e)
      EXPECT_EQ(run.d.speb[n].v[e], masked[e] ? 501.0f : static_cast<float>(10 * n + e)) << n << " " << e;
}

TEST(Preparation, ThresholdBelowEveryPowerMasksNothing) {
  plot_wave_ellipse::Run run = small_run({-21.0f, -22.0f, 2.0f, -4.0f, -4.5f, -3.0f});
  // A copy is needed because apply_threshold works in place.
  const auto before = run.d.speb;
  run.seuil_visu = -30.0f;
  apply_threshold(run);
  for (std::size_t n = 0; n < nblocks; ++n) EXPECT_EQ(run.d.speb[n].v, before[n].v);
}

TEST(Preparation, RecordHours) {
  plot_wave_ellipse::Run run = small_run(std::vector<float>(6, 1.0f));
  run.d.datiso = {"2020-02-05T13:30:36.500000Z", "2021-07-01T00:00:01.000000Z"};
  // One slot per record, the size read_result_file also gives this vector.
  run.time.assign(2, 0.0f);
  compute_record_times(run);
  EXPECT_FLOAT_EQ(run.time[0], 13.0f + 30.0f / 60.0f + 36.0f / 3600.0f);  // milliseconds left out
  EXPECT_FLOAT_EQ(run.time[1], 1.0f / 3600.0f);                          // the date too
}

struct BandCase {
  float f1, f2;
  float g1, g2;  // the band after the corrections
  std::int32_t if1, if2, nbfre2;
};

TEST(Preparation, BandIndices) {
  // 64 frequencies 0.5 Hz apart: fmax is 32 Hz.
  const std::vector<BandCase> cases = {
      {0.0f, 0.0f, 0.0f, 32.0f, 1, 64, 64},    {-1.0f, 0.0f, 0.0f, 32.0f, 1, 64, 64},
      {1.0f, 10.0f, 1.0f, 10.0f, 2, 21, 20},   {1.2f, 10.2f, 1.2f, 10.2f, 2, 21, 20},
      {1.3f, 10.3f, 1.3f, 10.3f, 3, 22, 20},   {5.0f, 100.0f, 5.0f, 100.0f, 10, 64, 55},
      {40.0f, 50.0f, 40.0f, 50.0f, 80, 64, -15},
      {std::numeric_limits<float>::quiet_NaN(), 1e30f, std::numeric_limits<float>::quiet_NaN(), 1e30f, 1, 64, 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.f1) + " " + std::to_string(c.f2));
    plot_wave_ellipse::Run run;
    run.nbfre = 64;
    allocate_data(run.d, 1, 64);
    run.d.df[0] = 0.5f;
    run.f1 = c.f1;
    run.f2 = c.f2;
    rt::testing::capture([&] { adjust_band(run); });
    // NaN compares unequal even to itself, so the equality check would fail here.
    if (std::isnan(c.g1)) {
      EXPECT_TRUE(std::isnan(run.f1));
    } else {
      EXPECT_FLOAT_EQ(run.f1, c.g1);
    }
    EXPECT_FLOAT_EQ(run.f2, c.g2);
    EXPECT_EQ(run.if1, c.if1);
    EXPECT_EQ(run.if2, c.if2);
    EXPECT_EQ(run.nbfre2, c.nbfre2);
  }
}

TEST(Preparation, WholePart) {
  // The fraction is dropped towards zero, values beyond 2^30 in size are held at that bound, and
  // NaN gives 0. A plain cast of such inputs to a 32-bit integer would be undefined.
  EXPECT_EQ(whole_part(2.9), 2);
  EXPECT_EQ(whole_part(-2.9), -2);
  EXPECT_EQ(whole_part(1e30), 1073741824);
  EXPECT_EQ(whole_part(-1e30), -1073741824);
  EXPECT_EQ(whole_part(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace

// Whole console transcripts and output files of s300_unfold on a tiny input.
// The expected transcripts are golden files under tests/data, written out
// line by line: banner, dialogue and echoes, section titles, the constant
// listings, stage banners (clock and processor times masked with "{*}"), the
// window messages, the report and the termination lines. Lines starting with
// "{~}" hold computed values compared within a tolerance: the transfer
// function at the spin frequency f = 0.25 Hz, 0.417*a*b/((1+s)(1+s+s*s)) with
// a = (jf/0.01)/(1+jf/0.01), b = (jf/31)/(1+jf/31), s = jf/5 (modulus in
// V/nT, phase in degrees), the phase reference (-2*phase-90)/2, and zero
// points, as single-precision free-form items.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "examples/s300_sample.hpp"
#include "runtime/fixed_text.hpp"
#include "programs/s300_unfold/tests/run_fixture.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_text.hpp"

namespace {

using rt::testing::lines_of;
using s300_test::Answers;

// ---------------------------------------------------------------------------
// Scenarios and the constant section the writer lists.

// The dialogue answers of all scenarios, except what a scenario changes.
struct Scenario {
  std::string level = "1";
  std::string apod = "trapezium";
  Answers answers() const {
    Answers a;
    a.fdet = "0.3";
    a.fc = "0.1";
    a.bands = "0.2, 0.";
    a.level = level;
    a.n_kern = "8";
    a.n_shift = "4";
    a.apod = apod;
    return a;
  }
};

// The constant data section as the writer lists it (whole lines).
std::vector<std::string> constants(bool calibration_group) {
  std::vector<std::string> c = {"END METADATA",
                                rt::testing::zsf_separator('-'),
                                "",
                                "START DATA",
                                "",
                                rt::testing::zsf_separator('-'),
                                "START CONSTANT_DATA",
                                "",
                                rt::testing::zsf_var("SAMPLE_RATE", "DBL", "Hz", "  0.2500000E+02"),
                                rt::testing::zsf_var("VOLT_RANGE_MIN", "FLT", "Volts", " -8.00"),
                                rt::testing::zsf_var("VOLT_RANGE_MAX", "FLT", "Volts", "  8.00"),
                                rt::testing::zsf_var("TM_RANGE_MIN", "INT", "TM_counts", "-2048"),
                                rt::testing::zsf_var("TM_RANGE_MAX", "INT", "TM_counts", " 2048"),
                                rt::testing::zsf_var("SPIN_PERIOD", "DBL", "second", "  0.4000000E+01")};
  if (calibration_group) {
    const std::vector<std::string> group = {"",
                                            rt::testing::zsf_var("FREQUENCY_FILTER_MIN", "FLT", "Hz", "  0.20"),
                                            rt::testing::zsf_var("FREQUENCY_FILTER_MAX", "FLT", "Hz", " 12.50"),
                                            rt::testing::zsf_var("FREQUENCY_CUT_OFF", "FLT", "Hz", "  0.10"),
                                            rt::testing::zsf_var("FREQUENCY_DETREND", "FLT", "Hz", "  0.30"),
                                            rt::testing::zsf_var("CALIB_KERNEL_SIZE", "INT", "None", "    8"),
                                            rt::testing::zsf_var("CALIB_SHIFT_SIZE", "INT", "None", "    4")};
    c.insert(c.end(), group.begin(), group.end());
  }
  c.push_back("");
  c.push_back("END CONSTANT_DATA");
  return c;
}

// ---------------------------------------------------------------------------
// The input: the sample writer's header (25 Hz, spin period 4 s, twelve lines
// 40 ms apart), with volt and count ranges of -8 to 8 V and -2048 to 2048, so
// that one count is 2^-8 V and the volts below are exact, and data lines whose
// index and extension are the sample's and whose values are given here.
struct Values {
  int x, y, z, div_x, div_y, div_z, dx, dy;
};

class S300Transcript : public ::testing::Test {
 protected:
  // `n_lines` lines 40 ms apart, the line after `gap_after` left out.
  void make_input(const std::vector<Values>& values, int n_lines = 12, int gap_after = 0) {
    s300_sample::Spec spec;
    spec.n_lines = n_lines;
    spec.gap_after = gap_after;
    spec.spin_period = 4.0;
    rt::testing::printed_by([&] { s300_sample::write_sample(dir.file("in.zsf").string(), spec); });
    std::string text;
    for (const auto& l : lines_of(rt::testing::read_file(dir.file("in.zsf")))) {
      std::string line = l;
      if (line.rfind("VAR VOLT_RANGE_MIN", 0) == 0) line = rt::testing::zsf_var("VOLT_RANGE_MIN", "FLT", "Volts", " -8.00");
      if (line.rfind("VAR VOLT_RANGE_MAX", 0) == 0) line = rt::testing::zsf_var("VOLT_RANGE_MAX", "FLT", "Volts", "  8.00");
      if (line.rfind("VAR TM_RANGE_MAX", 0) == 0) line = rt::testing::zsf_var("TM_RANGE_MAX", "INT", "TM_counts", " 2048");
      if (line.size() > 83 && line[26] == 'Z') {
        const Values& v = values[prefixes.size()];
        prefixes.push_back(line.substr(0, 83));  // index, separator, extension, separator
        char b[128];
        std::snprintf(b, sizeof b, " %d %d %d %d %d %d %d %d", v.x, v.y, v.z, v.div_x, v.div_y, v.div_z, v.dx, v.dy);
        line = prefixes.back() + b;
      }
      text += line + "\n";
    }
    rt::testing::write_file(dir.file("in.zsf"), text);
    ASSERT_EQ(prefixes.size(), values.size());
  }
  std::string output() const { return rt::testing::read_file(dir.file("out.zsf")); }
  // Output data line of input line k (1-based): index and extension trimmed.
  std::string data_line(int k, const std::string& values) const {
    std::string p = prefixes[static_cast<std::size_t>(k - 1)];
    std::string index = p.substr(0, 27), ext = p.substr(28, 54);
    ext.erase(ext.find_last_not_of(' ') + 1);
    return index + "," + ext + "," + values;
  }
  void expect_header_line(const std::string& text, const std::string& key, const std::string& value) {
    const std::string line = "PAR " + rt::fit(key, 25) + " (" + (key == "BLOCK_NUMBER" || key == "DATA_DIMENSION" ? "INT" : "STR") + "): " + value;
    EXPECT_EQ(rt::testing::count_of(text, "\n" + line + "\n"), 1) << line;
  }

  rt::testing::TempDir dir{"s300_transcript_test"};
  std::vector<std::string> prefixes;
};

// Level 1: X = -k/8 V (32 k counts, divisor 1), Y = k/16 V (-64 k counts,
// divisor 4), Z = -1 V (512 counts, divisor 2) on input line k.
std::vector<Values> ramps() {
  std::vector<Values> v;
  for (int k = 1; k <= 12; ++k) v.push_back({32 * k, -64 * k, 512, 1, 4, 2, 0, 0});
  return v;
}

TEST_F(S300Transcript, LevelOneWholeRun) {
  make_input(ramps());
  const auto r = s300_test::run_s300(dir, Scenario{}.answers());
  rt::testing::expect_golden({{"level1_run.out", r.out}});
  EXPECT_EQ(r.err, "STOP s300_unfold.exe   : NORMAL TERMINATION\n");
  EXPECT_EQ(r.status, 0);

  // Processor times of the ten banners: each delta is the time since the
  // banner before (the first: since the start).
  double previous = 0.0;
  int banners = 0;
  for (const auto& l : lines_of(r.out)) {
    if (l.rfind(" cpu   time=", 0) != 0) continue;
    ++banners;
    const double cpu = std::stod(l.substr(13, 16)), delta = std::stod(l.substr(44, 16));
    EXPECT_NEAR(delta, cpu - previous, 1e-5 + 1e-6 * cpu) << l;
    previous = cpu;
  }
  EXPECT_EQ(banners, 10);

  // Windows of 8 lines advancing by 4 write lines 3 to 6 and 7 to 10.
  const std::vector<std::string> values = {
      "-0.375000E+00, 0.187500E+00,-0.100000E+01", "-0.500000E+00, 0.250000E+00,-0.100000E+01",
      "-0.625000E+00, 0.312500E+00,-0.100000E+01", "-0.750000E+00, 0.375000E+00,-0.100000E+01",
      "-0.875000E+00, 0.437500E+00,-0.100000E+01", "-0.100000E+01, 0.500000E+00,-0.100000E+01",
      "-0.112500E+01, 0.562500E+00,-0.100000E+01", "-0.125000E+01, 0.625000E+00,-0.100000E+01"};
  std::vector<std::string> want = {rt::testing::zsf_separator('-'), "START INDEXED_DATA"};
  for (int k = 3; k <= 10; ++k) want.push_back(data_line(k, values[static_cast<std::size_t>(k - 3)]));
  for (const char* l : {"END INDEXED_DATA", "END DATA", "END KESTAN_FORMAT_FILE"}) want.push_back(l);
  const auto file = lines_of(output());
  ASSERT_GE(file.size(), want.size());
  const std::vector<std::string> tail(file.end() - static_cast<long>(want.size()), file.end());
  EXPECT_EQ(tail, want);

  const std::string text = output();
  expect_header_line(text, "FILE_NAME", "out.zsf");
  expect_header_line(text, "FILE_CLASS", "VecTime");
  expect_header_line(text, "DATA_LABEL", "Bx ; By ; Bz");
  expect_header_line(text, "DATA_TYPE", "FLT");
  expect_header_line(text, "DATA_UNITS", "Volt ; Volt ; Volt");
  expect_header_line(text, "DATA_FORMAT", "(E13.6,1x,E13.6,1x,E13.6)");
  expect_header_line(text, "DATA_DIMENSION", "3");
  expect_header_line(text, "DATA_COORDINATE_SYSTEM", "SENSOR");
  expect_header_line(text, "DATA_FILL_VALUE", "-0.1000E+31");
  expect_header_line(text, "BLOCK_NUMBER", "8");
  expect_header_line(text, "BLOCK_FIRST_INDEX", "1978-03-01T12:00:00.080000Z");
  expect_header_line(text, "BLOCK_LAST_INDEX", "1978-03-01T12:00:00.360000Z");
  expect_header_line(text, "INDEX_EXTENSION_FORMAT", "(a46,1x,f7.2)");
  expect_header_line(text, "SUB_TITLE", "Step 1: Data in spinning system [Volt]");
  EXPECT_TRUE(rt::testing::has_lines(text, {"PAR FILE_CREATION_DATE        (STR): {*}-{*}-{*}T{*}:{*}:{*}.{*}Z"}));
  // The history: the input's line, its brace moved to the new last line.
  EXPECT_TRUE(rt::testing::has_lines(text, {"PAR HISTORY                   (TXT): {", "None",
                               "{*}-{*}-{*}T{*}:{*}:{*}.{*}Z : ZEV_s300_unfold - ZEV_V5.1, February 2021}", "",
                               "END OPTIONAL_PARAMETERS"}));
  // Level 1 adds no calibration constants.
  std::string section;
  for (const auto& l : constants(false)) section += l + "\n";
  EXPECT_EQ(rt::testing::count_of(text, section), 1);
}

TEST_F(S300Transcript, LevelThreeWholeRun) {
  // Constant sensors and DC channels: centred rows are zero, so is every
  // deconvolved value; the window is shorter than a spin period.
  make_input(std::vector<Values>(12, Values{256, -512, 512, 1, 4, 2, 2560, -2560}));
  Scenario run;
  run.level = "3";
  const auto r = s300_test::run_s300(dir, run.answers());
  rt::testing::expect_golden({{"level3_run.out", r.out}});
  EXPECT_EQ(r.err, "STOP s300_unfold.exe   : NORMAL TERMINATION\n");
  EXPECT_EQ(r.status, 0);

  const std::string text = output();
  expect_header_line(text, "DATA_UNITS", "nT ; nT ; nT");
  expect_header_line(text, "DATA_COORDINATE_SYSTEM", "SENSOR");
  expect_header_line(text, "SUB_TITLE", "Step 3: Data in spinning system [nT] without DC");
  expect_header_line(text, "BLOCK_NUMBER", "8");
  std::string section;
  for (const auto& l : constants(true)) section += l + "\n";
  EXPECT_EQ(rt::testing::count_of(text, section), 1);
  // Eight lines: index, extension, three zeros in E13.6.
  const auto lines = s300_test::data_lines(text);
  ASSERT_EQ(lines.size(), 8u);
  for (int k = 3; k <= 10; ++k) {
    const std::string& l = lines[static_cast<std::size_t>(k - 3)];
    const std::string head = data_line(k, "");
    ASSERT_EQ(l.substr(0, head.size()), head);
    EXPECT_TRUE(rt::testing::line_matches("{~} 0.000000E+00, 0.000000E+00, 0.000000E+00", l.substr(head.size())))
        << l;
  }
}

// A gap found by the refill of window 2 restarts the window at the line after
// it; the input ends before the new window is full: window 2 writes nothing.
TEST_F(S300Transcript, GapDuringRefillThenEndOfData) {
  make_input(std::vector<Values>(12, Values{256, -512, 512, 1, 4, 2, 0, 0}), 13, 8);
  const auto r = s300_test::run_s300(dir, Scenario{}.answers());
  rt::testing::expect_golden({{"gap_during_refill.out", r.out}});
  EXPECT_EQ(r.err, "STOP s300_unfold.exe   : NORMAL TERMINATION\n");
  EXPECT_EQ(r.status, 0);
  const std::string text = output();
  expect_header_line(text, "BLOCK_NUMBER", "4");
  expect_header_line(text, "BLOCK_LAST_INDEX", "1978-03-01T12:00:00.200000Z");
  EXPECT_EQ(s300_test::data_lines(text).size(), 4u);
}

// Four input lines cannot fill one window of 8 advancing by 4: no window, a
// file without data, seven stage banners and the "no data" stop.
TEST_F(S300Transcript, NoWindowGivesAFileWithoutData) {
  make_input(std::vector<Values>(4, Values{256, -512, 512, 1, 4, 2, 0, 0}), 4);
  const auto r = s300_test::run_s300(dir, Scenario{}.answers());
  rt::testing::expect_golden({{"no_window.out", r.out}});
  EXPECT_EQ(r.err, "STOP s300_unfold.exe   : NORMAL TERMINATION BUT NO DATA\n");
  EXPECT_EQ(r.status, 0);
  const std::string text = output();
  expect_header_line(text, "BLOCK_NUMBER", "0");
  expect_header_line(text, "BLOCK_FIRST_INDEX", "None");
  expect_header_line(text, "BLOCK_LAST_INDEX", "None");
  EXPECT_TRUE(s300_test::data_lines(text).empty());
}

// Refusals: the transcript up to the refusal, its messages, the error stop,
// and no output file.
struct Refusal {
  const char* name;
  Scenario run;
  bool geos;
  const char* golden;  // the whole transcript, under tests/data
};

TEST_F(S300Transcript, RefusalsEndTheTranscriptWithTheirMessages) {
  const std::vector<Refusal> cases = {
      {"level 8", Scenario{"8", "trapezium"}, true, "refusal_level.out"},
      {"not GEOS", Scenario{"1", "trapezium"}, false, "refusal_not_geos.out"},
      {"weighting", Scenario{"1", "hanning"}, true, "refusal_weighting.out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefixes.clear();
    make_input(ramps());
    if (!c.geos) {
      ASSERT_TRUE(s300_test::replace_in_file(dir.file("in.zsf"), "(STR): GEOS\n", "(STR): GEOX\n"));
    }
    const auto r = s300_test::run_s300(dir, c.run.answers());
    rt::testing::expect_golden({{c.golden, r.out}});
    EXPECT_EQ(lines_of(r.err).at(0), "STOP s300_unfold.exe  : *** ERROR !! Program aborted !");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(dir.exists("out.zsf"));
  }
}

}  // namespace

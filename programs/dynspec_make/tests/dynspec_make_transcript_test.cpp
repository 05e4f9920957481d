// Whole transcripts of dynspec_make runs: every line of standard output and
// the spectrogram file written, for a tiny waveform whose spectra are known.
//
// The waveform: 8 samples per second, n_kern 8 and n_shift 4 over 16 lines
// (three windows). Component 1 is 2*cos(pi*(j-1)/2), component 2 the
// constant 0.5, component 3 is 3*sin(pi*(j-1)/2); values 4 and 5 of line k
// are k and -k/2. With flat weighting each block holds in bin 3 the cosine's
// real part 2/2*1.4142136 and the sine's imaginary part -3/2; bin 1 holds the
// means plus values 4 and 5 of the window's last line. The only rounding
// residue is the sine's real part in bin 3: 12*cos(pi/2) (as a single) /8
// times 1.4142136, which the transform's twiddle factor leaves there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_text.hpp"

namespace {

using rt::testing::zsf_par;
using rt::testing::zsf_var;

using rt::testing::lines_of;
using rt::testing::read_file;
using rt::testing::RunResult;
using rt::testing::TempDir;
using Lines = std::vector<std::string>;

const std::string abort_stop = "STOP dynspec_make.exe          : *** ERROR !! Program aborted !\n";

using rt::testing::i11;
std::string dashes(int n) { return rt::testing::rule(static_cast<std::size_t>(n)); }
void append(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }

void expect_same(const Lines& actual, const Lines& expected) {
  EXPECT_TRUE(rt::testing::same_transcript(rt::testing::text_of(expected), rt::testing::text_of(actual)));
}

// The run's first lines against a golden file that holds the head of its
// transcript (the lines after it are not compared).
void expect_golden_head(const std::string& name, const std::string& out) {
  const std::string want = rt::testing::golden(name);
  const Lines all = lines_of(out);
  const std::size_t n = std::min(all.size(), lines_of(want).size());
  EXPECT_TRUE(rt::testing::same_transcript(want, rt::testing::text_of(Lines(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n)))));
}

// ---------------------------------------------------------------- input file

// The time of line k (0-based): one line every 125 ms, one second more from
// line `gap_from` on.
std::string index_of(int k, int gap_from = -1) {
  const int ms = k * 125 + (gap_from >= 0 && k >= gap_from ? 1000 : 0);
  char text[40];
  std::snprintf(text, sizeof text, "2001-02-03T04:05:%02d.%06dZ", ms / 1000, ms % 1000 * 1000);
  return text;
}

struct Input {
  std::string file_class = "VecTime";
  int dimension = 5;
  int lines = 16;
  int announced = -1;  // BLOCK_NUMBER of the header; -1: the number of lines
  int fill_line = -1;  // line (0-based) whose third value is the fill value
  int gap_from = -1;   // first line (0-based) after a one-second gap
  std::string sample_rate = "  0.8000000E+01";
  std::string time_resolution = " 0.1250000000E+00";
  bool blank_after_start = false;  // an empty line before the first data line
  bool closed = true;              // the closing lines follow the data
};

// Header lines that the spectrogram carries over from the waveform unchanged.
Lines mission_lines() {
  return {zsf_par("MISSION_NAME", "STR", "TEST"), zsf_par("OBSERVATORY_NAME", "STR", "BENCH"),
          zsf_par("OBSERVATORY_NUMBER", "INT", "1"), zsf_par("EXPERIMENT_NAME", "STR", "WAVES"),
          zsf_par("EXPERIMENT_MODE", "STR", "NBR"), zsf_par("INSTRUMENT_TYPE", "STR", "search coil")};
}
Lines index_lines() {
  return {zsf_par("INDEX_LABEL", "STR", "Time"), zsf_par("INDEX_TYPE", "STR", "STR"),
          zsf_par("INDEX_UNITS", "STR", "ISO_TIME"), zsf_par("INDEX_FORMAT", "STR", "(a27)"),
          zsf_par("INDEX_FORM", "STR", "Scalar"), zsf_par("INDEX_DIMENSION", "INT", "1"),
          zsf_par("INDEX_PROPERTIES", "STR", "Regularly Spaced"), ""};
}

std::string wave_file(const Input& in) {
  const std::string sep_eq = rt::testing::zsf_separator('=');
  const std::string sep = rt::testing::zsf_separator('-');
  Lines f = {"START KESTAN_FORMAT_FILE", "", sep_eq, "# A small test waveform.", sep_eq, "", "START METADATA", "",
             sep, "START MANDATORY_PARAMETERS", "",
             zsf_par("FILE_NAME", "STR", "wave.zsf"), zsf_par("FILE_CLASS", "STR", in.file_class),
             zsf_par("FILE_FORMAT_VERSION", "STR", "Kestan_Format_File V 2.3"),
             zsf_par("FILE_CREATION_DATE", "STR", "2021-03-04T05:06:07.089Z"), ""};
  append(f, mission_lines());
  append(f, {zsf_par("MEASUREMENT_TYPE", "STR", "B-AC Magnetic field"), ""});
  append(f, index_lines());
  append(f, {
             zsf_par("INDEX_EXTENSION_LABEL", "STR", "No"), zsf_par("INDEX_EXTENSION_TYPE", "STR", "STR"),
             zsf_par("INDEX_EXTENSION_UNITS", "STR", "None"), zsf_par("INDEX_EXTENSION_FORMAT", "STR", "(a1)"),
             zsf_par("INDEX_EXTENSION_LENGTH", "INT", "0"), "",
             zsf_par("DATA_LABEL", "STR", "Bx ; By ; Bz ; Ux ; Uy"), zsf_par("DATA_TYPE", "STR", "FLT"),
             zsf_par("DATA_UNITS", "STR", "nT ; nT ; nT ; V ; V"), zsf_par("DATA_FORMAT", "STR", "(5e15.6)"),
             zsf_par("DATA_FORM", "STR", "Vector"), zsf_par("DATA_DIMENSION", "INT", std::to_string(in.dimension)),
             zsf_par("DATA_REPRESENTATION", "STR", "xyz Cartesian"), zsf_par("DATA_COORDINATE_SYSTEM", "STR", "GSE"),
             zsf_par("DATA_FILL_VALUE", "STR", "1.e30"), "",
             zsf_par("BLOCK_NUMBER", "INT", std::to_string(in.announced >= 0 ? in.announced : in.lines)),
             zsf_par("BLOCK_FIRST_INDEX", "STR", in.lines > 0 ? index_of(0) : "None"),
             zsf_par("BLOCK_LAST_INDEX", "STR", in.lines > 0 ? index_of(in.lines - 1, in.gap_from) : "None"), "",
             "END MANDATORY_PARAMETERS", sep, "START OPTIONAL_PARAMETERS", "",
             zsf_par("TIME_RESOLUTION", "DBL", in.time_resolution),
             zsf_par("TIME_SPAN_FROM", "STR", "2001-02-03T04:05:00.000000Z"),
             zsf_par("TIME_SPAN_TO", "STR", "2001-02-03T04:05:02.000000Z"), zsf_par("TITLE", "STR", "Test waves"),
             zsf_par("SUB_TITLE", "STR", "test waveform"), zsf_par("DISCIPLINE_NAME", "STR", "Space physics"),
             zsf_par("EXPERIMENT_PI_NAME", "STR", "Nobody"), zsf_par("EXPERIMENT_PI_MAIL", "STR", "nobody@example.org"), "",
             zsf_par("MISSION_DESCRIPTION", "TXT", "{"), "Test mission.}", "",
             zsf_par("EXPERIMENT_DESCRIPTION", "TXT", "{"), "Test experiment.}", "",
             zsf_par("INDEX_DESCRIPTION", "TXT", "{"), "Time in ISO format.}", "",
             zsf_par("INDEX_EXTENSION_DESCRIP", "TXT", "{"), "None.}", "",
             zsf_par("DATA_DESCRIPTION", "TXT", "{"), "Waveform.}", "",
             zsf_par("BLOCK_DESCRIPTION", "TXT", "{"), "One line per sample.}", "",
             zsf_par("FILE_ANOMALIES", "TXT", "{"), "None}", "",
             zsf_par("HISTORY", "TXT", "{"), "2021-03-04T05:06:07.089Z : ZEV_s300_unfold - ZEV_V5.1, February 2021}", "",
             "END OPTIONAL_PARAMETERS", "END METADATA", sep, "", "START DATA", "", sep, "START CONSTANT_DATA", "",
             zsf_var("SAMPLE_RATE", "DBL", "Hz", in.sample_rate), zsf_var("SPIN_PERIOD", "DBL", "second", "  0.4000000E+01"),
             "", zsf_var("FREQUENCY_FILTER_MIN", "FLT", "Hz", "  0.10"), zsf_var("FREQUENCY_FILTER_MAX", "FLT", "Hz", "  3.50"),
             zsf_var("FREQUENCY_CUT_OFF", "FLT", "Hz", "  0.05"), zsf_var("FREQUENCY_DETREND", "FLT", "Hz", "  0.01"),
             zsf_var("CALIB_KERNEL_SIZE", "INT", "None", "  512"), zsf_var("CALIB_SHIFT_SIZE", "INT", "None", "  256"), "",
             "END CONSTANT_DATA", sep, "START INDEXED_DATA"});
  if (in.blank_after_start) f.push_back("");
  static const float cosine[4] = {2.0f, 0.0f, -2.0f, 0.0f};
  static const float sine[4] = {0.0f, 3.0f, 0.0f, -3.0f};
  for (int k = 0; k < in.lines; ++k) {
    char values[120];
    const double z = k == in.fill_line ? -1.0e30 : sine[k % 4];
    std::snprintf(values, sizeof values, "%15.6E%15.6E%15.6E%15.6E%15.6E", cosine[k % 4], 0.5, z,
                  static_cast<double>(k + 1), -0.5 * (k + 1));
    f.push_back(index_of(k, in.gap_from) + " " + values);
  }
  if (in.closed) append(f, {"END INDEXED_DATA", "END DATA", "END KESTAN_FORMAT_FILE"});
  return rt::testing::text_of(f);
}

std::string answers(int kern, int shift, const std::string& apod) {
  return "wave.zsf\nspec.zsf\n" + std::to_string(kern) + "\n" + std::to_string(shift) + "\n" + apod + "\n";
}

RunResult run(const TempDir& dir, const Input& in, int kern, int shift, const std::string& apod) {
  dir.write("wave.zsf", wave_file(in));
  return rt::testing::run_program(dir, PROGRAM, answers(kern, shift, apod));
}

// The output file's lines from its mandatory section on (its dates are
// masked in the expected lines).
Lines written_file(const std::string& text) {
  Lines lines = lines_of(text);
  std::size_t k = 0;
  while (k < lines.size() && lines[k] != "START MANDATORY_PARAMETERS") ++k;
  return Lines(lines.begin() + static_cast<std::ptrdiff_t>(k > 0 ? k - 1 : 0), lines.end());
}

// --------------------------------------------------------------------- tests

class DynspecMakeThreeWindows : public ::testing::TestWithParam<bool> {};

// The same transcript and file whether or not an empty line stands before
// the first data line (the positioning passes over it).
TEST_P(DynspecMakeThreeWindows, CosineAndSine) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.blank_after_start = GetParam();
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "STOP dynspec_make.exe           : NORMAL TERMINATION\n");
  ASSERT_TRUE(dir.exists("spec.zsf"));
  // tests/data: the whole transcript, and the spectrogram file from its
  // mandatory section on. Bins 1 to 4 of each block hold BxR, BxI, ByR, ByI,
  // BzR, BzI as the header comment of this file derives them.
  rt::testing::expect_golden({{"three_windows.out", r.out},
                              {"three_windows_spec.zsf", rt::testing::text_of(written_file(read_file(dir.file("spec.zsf"))))}});
}

INSTANTIATE_TEST_SUITE_P(BlankLineBeforeData, DynspecMakeThreeWindows, ::testing::Bool());

TEST(DynspecMakeTranscript, FillValueInOneWindowAndDataEndingBeforeTheLastWindow) {
  // The header announces 16 lines but the data end after 13: the third
  // window is never complete. Line 10 holds the fill value in component 3.
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 13;
  in.announced = 16;
  in.fill_line = 9;
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "STOP dynspec_make.exe           : NORMAL TERMINATION\n");

  ASSERT_TRUE(dir.exists("spec.zsf"));
  rt::testing::expect_golden({{"fill_value_short_data.out", r.out},
                              {"fill_value_short_data_spec.zsf", rt::testing::text_of(written_file(read_file(dir.file("spec.zsf"))))}});
}

TEST(DynspecMakeTranscript, GapFoundWhileShiftingRestartsTheWindowAtTheGapLine) {
  // 20 lines, the eleventh one second late: window 2 restarts at that line
  // and takes the next seven; window 3 meets the end of the data.
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 20;
  in.gap_from = 10;
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "STOP dynspec_make.exe           : NORMAL TERMINATION\n");

  // The second block starts at the phase of -cos and -sin and holds values
  // 4 and 5 of line 18.
  ASSERT_TRUE(dir.exists("spec.zsf"));
  rt::testing::expect_golden({{"gap_while_shifting.out", r.out},
                              {"gap_while_shifting_spec.zsf", rt::testing::text_of(written_file(read_file(dir.file("spec.zsf"))))}});
}

TEST(DynspecMakeTranscript, DataEndingWhileRefillingAfterAGap) {
  // The gap line starts window 2 at position 1 (found at i = 7 of the
  // refill); the data end three lines later, before the window is full.
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 14;
  in.announced = 20;
  in.gap_from = 10;
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 0);
  expect_golden_head("end_while_refilling_head.out", r.out);
}

TEST(DynspecMakeTranscript, EndOfFileWithoutClosingLinesInTheFirstWindow) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 5;
  in.announced = 16;
  in.closed = false;
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 1);
  expect_golden_head("eof_in_first_window_head.out", r.out);
}

TEST(DynspecMakeTranscript, SubMillisecondSamplingSkipsTheContinuityTest) {
  // 4000 samples per second: the expected step rounds to 0 ms.
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 12;
  in.sample_rate = "  0.4000000E+04";
  in.time_resolution = " 0.2500000000E-03";
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 0);
  const Lines out = lines_of(r.out);
  std::size_t k = 0;
  while (k < out.size() && out[k] != dashes(38)) ++k;
  ASSERT_LT(k + 15, out.size());
  const std::string skipped = "  *** time res < 1 msec. => test_block_continuity impossible";
  const std::string first = "first data block=   0.200000E+01   0.500000E+00   0.000000E+00";
  const Lines expected = {"", " *** time resolution is < 1 msec", "     maybe something will be wrong...",
                          " sample_rate=   4000.0000000000000     ", " time res ms= " + i11(0), skipped,
                          " first index      : 2001-02-03T04:05:00.000000Z",
                          " =-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
                          " Big loop on  " + i11(2) + "  calibration window",
                          " =-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
                          first, skipped, skipped, skipped, skipped, first};
  expect_same(Lines(out.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                    out.begin() + static_cast<std::ptrdiff_t>(k + 1 + expected.size())),
              expected);
}

TEST(DynspecMakeTranscript, WindowElevenEndsThePerWindowDetail) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 88;
  const RunResult r = run(dir, in, 8, 8, "n");
  EXPECT_EQ(r.status, 0);
  const Lines out = lines_of(r.out);
  std::size_t k = 0;
  while (k < out.size() && out[k].rfind(" Big loop on ", 0) != 0) ++k;
  ASSERT_LT(k + 2, out.size());
  EXPECT_EQ(out[k], " Big loop on  " + i11(11) + "  calibration window");
  const Lines loop(out.begin() + static_cast<std::ptrdiff_t>(k) + 2, out.begin() + static_cast<std::ptrdiff_t>(k) + 17);
  Lines expected(10, "first data block=   0.200000E+01   0.500000E+00   0.000000E+00");
  append(expected, {"", " /// no more details on windows calibration after i_win=10 ///", "", "",
                    " All blocks are read and written"});
  expect_same(loop, expected);
}

TEST(DynspecMakeTranscript, IncoherentSampleRateAndShortTrapeziumKernel) {
  // SAMPLE_RATE 10 against TIME_RESOLUTION 0.125: the rate becomes 8. The
  // trapezium needs n_kern above 63: the run stops after the allocation.
  TempDir dir("dynspec_transcript");
  Input in;
  in.sample_rate = "  0.1000000E+02";
  const RunResult r = run(dir, in, 32, 16, "trapezium");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, abort_stop);

  rt::testing::expect_golden({{"incoherent_rate_short_trapezium.out", r.out}});
  EXPECT_FALSE(dir.exists("spec.zsf"));
}

TEST(DynspecMakeTranscript, TrapeziumPowerAndRmsForSixtyFourPoints) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 0;
  const RunResult r = run(dir, in, 64, 64, "t");
  EXPECT_EQ(r.status, 1);
  Lines weights;
  for (const std::string& l : lines_of(r.out))
    if (l.find("weihting") != std::string::npos) weights.push_back(l);
  // (56 + 2 * (0 + 1/9 + 4/9 + 1)) / 64 summed in single precision, and its root.
  expect_same(weights, {" total power   of the weihting function :   0.923611104    ",
                        " rms amplitude of the weihting function :   0.961046875    "});
}

TEST(DynspecMakeTranscript, DataEndingInTheFirstWindowGivesAnEmptySpectrogram) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 5;
  in.announced = 16;
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "STOP dynspec_make.exe           : ABNORMAL TERMINATION, NO DATA\n");

  // The end message shows i = 0: the window loop has not used it yet.
  ASSERT_TRUE(dir.exists("spec.zsf"));
  rt::testing::expect_golden({{"end_in_first_window.out", r.out},
                              {"end_in_first_window_spec.zsf", rt::testing::text_of(written_file(read_file(dir.file("spec.zsf"))))}});
}

TEST(DynspecMakeTranscript, HeaderAnnouncingNoDataGivesAnEmptySpectrogram) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 0;
  const RunResult r = run(dir, in, 8, 8, "n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "STOP dynspec_make.exe           : ABNORMAL TERMINATION, NO DATA\n");

  // n_win = (0 - 8) / 8 + 1 = 0 and n_read = 8 + (0 - 1) * 8 = 0.
  ASSERT_TRUE(dir.exists("spec.zsf"));
  rt::testing::expect_golden({{"no_data_announced.out", r.out},
                              {"no_data_announced_spec.zsf", rt::testing::text_of(written_file(read_file(dir.file("spec.zsf"))))}});
}

TEST(DynspecMakeTranscript, ShiftLargerThanKernelIsRefusedBeforeAnyFile) {
  TempDir dir("dynspec_transcript");
  const RunResult r = run(dir, Input{}, 8, 9, "n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, abort_stop);
  rt::testing::expect_golden({{"shift_larger_than_kernel.out", r.out}});
  EXPECT_FALSE(dir.exists("spec.zsf"));
}

TEST(DynspecMakeTranscript, TwoValuesPerLineAreRefusedAfterTheMetadata) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.dimension = 2;
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, abort_stop);
  rt::testing::expect_golden({{"two_values_per_line.out", r.out}});
  EXPECT_FALSE(dir.exists("spec.zsf"));
}

TEST(DynspecMakeTranscript, UnknownWeightingIsRefusedAfterTheEcho) {
  TempDir dir("dynspec_transcript");
  const RunResult r = run(dir, Input{}, 8, 4, "Hanning");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, abort_stop);
  rt::testing::expect_golden({{"unknown_weighting.out", r.out}});
  EXPECT_FALSE(dir.exists("spec.zsf"));
}

}  // namespace

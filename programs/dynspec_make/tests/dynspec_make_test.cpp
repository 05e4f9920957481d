// End-to-end runs of dynspec_make on small waveform files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "programs/dynspec_make/tests/fixtures.hpp"
#include "programs/dynspec_make/tests/reference_dft.hpp"

namespace dynspec_test {
namespace {

using rt::testing::count_of;
using rt::testing::lines_of;
using rt::testing::read_file;
using rt::testing::RunResult;
using rt::testing::TempDir;

constexpr double two_pi = 6.283185307179586;
const std::string normal_stop = "STOP dynspec_make.exe           : NORMAL TERMINATION";
// The stop texts are searched for exactly as they stand, blanks included: this one has one blank
// fewer before the colon than the other two.
const std::string abort_stop = "STOP dynspec_make.exe          : *** ERROR !! Program aborted !";
const std::string no_data_stop = "STOP dynspec_make.exe           : ABNORMAL TERMINATION, NO DATA";

// Component 1 a cosine and component 2 a sine of `m` periods per 64
// samples, component 3 the constant c0.
Wave tone_wave(int rows, int m, float amplitude, float c0) {
  Wave w;
  for (int j = 0; j < rows; ++j) {
    // Reducing j modulo 64 before the angle is formed makes row 64 equal to row 0 to the last bit,
    // so successive windows of 64 hold identical tones whatever the length of the wave.
    const double a = two_pi * m * (j % 64) / 64.0;
    w.rows.push_back({static_cast<float>(amplitude * std::cos(a)),
                      static_cast<float>(amplitude * std::sin(a)), c0, 0.0f, 0.0f});
  }
  return w;
}

// The three components have different means (0.3, -2, 0) and spreads (1, 0.5, 4), so a mix-up
// between them would show in the bins. The draws stand in a braced list, which is evaluated left
// to right, so a seed gives the same wave each time within one build. The sequence of
// normal_distribution depends on the standard library, hence the tests compare with values
// computed from the wave and not with stored numbers.
Wave random_wave(int rows, unsigned seed) {
  std::mt19937 gen(seed);
  std::normal_distribution<float> noise(0.0f, 1.0f);
  Wave w;
  for (int j = 0; j < rows; ++j)
    w.rows.push_back({0.3f + noise(gen), -2.0f + 0.5f * noise(gen), 4.0f * noise(gen), 0.0f, 0.0f});
  return w;
}

// Keeps the TempDir object together with the results, because several tests look at out.zsf again
// after run_case has returned.
struct Case {
  std::unique_ptr<TempDir> dir;
  RunResult run;
  Spectrogram spec;
};

// Writes the wave, runs the program on it and reads the output.
Case run_case(const std::string& tag, const Wave& w, int kern, int shift, const std::string& apod) {
  Case c;
  c.dir = std::make_unique<TempDir>("dynspec_" + tag);
  write_wave(c.dir->file("in.zsf"), w);
  c.run = run_dynspec(*c.dir, answers("in.zsf", "out.zsf", kern, shift, apod));
  // A refused run leaves no output, and spec then stays empty; tests of refusals look at the
  // status, the console texts and the directory instead.
  if (c.dir->exists("out.zsf")) c.spec = read_spectrogram(c.dir->file("out.zsf"), kern);
  return c;
}

// The number printed after `label` on the console.
double console_value(const std::string& out, const std::string& label) {
  const std::size_t at = out.find(label);
  // A missing label gives NAN, which fails EXPECT_NEAR since no comparison with it holds, so the
  // calling test reports a failure without an exception from stod.
  if (at == std::string::npos) return NAN;
  return std::stod(out.substr(at + label.size()));
}

// A tone with a whole number of periods in the window falls into a single bin, so the scaling of
// the real and the imaginary parts can be checked by hand, each on its own component.
TEST(DynspecMake, CosineSineAndConstantBins) {
  const int m = 5;
  const Case c = run_case("tone", tone_wave(64, m, 2.0f, 3.5f), 64, 64, "n");
  ASSERT_EQ(c.run.status, 0) << c.run.out << c.run.err;
  EXPECT_NE(c.run.err.find(normal_stop), std::string::npos) << c.run.err;
  ASSERT_EQ(c.spec.blocks.size(), 1u);
  const Block& b = c.spec.blocks[0];
  EXPECT_EQ(b.tag, "2001-02-03T04:05:00.000000Z");
  ASSERT_EQ(b.bins.size(), 32u);
  for (int k = 0; k < 32; ++k) {
    const auto& v = b.bins[static_cast<std::size_t>(k)];
    // Bin 1 is the mean, so the tone of m periods lies in bin m + 1, which is index m here.
    const bool tone = k == m;
    // With the 1/n_kern scaling a cosine of amplitude 2 gives 2/2 = 1 in its bin. The real part is
    // then multiplied by sqrt(2)/rms, and the flat weighting has rms 1, so 1.4142 is expected, the
    // same as 2/sqrt(2).
    EXPECT_NEAR(v[0], tone ? 2.0 / std::sqrt(2.0) : 0.0, 3e-4) << "BxR bin " << k + 1;
    EXPECT_NEAR(v[1], 0.0, 1e-5) << "BxI bin " << k + 1;
    EXPECT_NEAR(v[2], 0.0, 1e-5) << "ByR bin " << k + 1;
    // The sine of amplitude 2 gives -2/2 = -1 in the imaginary part, which is left without the
    // sqrt(2) factor. Expecting -1.4142 here would contradict the scaling that readers of these
    // files rely on.
    EXPECT_NEAR(v[3], tone ? -1.0 : 0.0, 1e-4) << "ByI bin " << k + 1;
    // The constant component has its mean, 3.5, in bin 1; removing the mean before the transform
    // leaves zeros in the other bins.
    EXPECT_NEAR(v[4], k == 0 ? 3.5 : 0.0, 1e-5) << "BzR bin " << k + 1;
    EXPECT_NEAR(v[5], 0.0, 1e-5) << "BzI bin " << k + 1;
  }
  for (std::size_t k = 0; k + 1 < b.lines.size(); ++k) EXPECT_EQ(b.lines[k].back(), ',');
  EXPECT_NE(b.lines.back().back(), ',');
  // Six fields of 11 characters, five separators of 2 and the closing comma make 77; the last line
  // of the block has 76.
  EXPECT_EQ(b.lines[0].size(), 6u * 11 + 5 * 2 + 1);

  EXPECT_EQ(header_value(c.spec, "FILE_CLASS"), "Spectrogram");
  EXPECT_EQ(header_value(c.spec, "DATA_DIMENSION"), "    6    32");
  // The 2x of this format passes over the ", " between two fields, so the comma needs no handling
  // by a reader that follows the header.
  EXPECT_EQ(header_value(c.spec, "DATA_FORMAT"), "(5(E11.4,2x),E11.4)");
  EXPECT_EQ(header_value(c.spec, "DATA_UNITS"), "nT ; nT ; nT ; nT ; nT; nT");
  EXPECT_EQ(header_value(c.spec, "DATA_FILL_VALUE"), "-0.1000E+31");
  EXPECT_EQ(header_value(c.spec, "BLOCK_NUMBER"), "1");
  // With a single block the first and the last index are both the tag of that block.
  EXPECT_EQ(header_value(c.spec, "BLOCK_FIRST_INDEX"), b.tag);
  EXPECT_EQ(header_value(c.spec, "BLOCK_LAST_INDEX"), b.tag);
  EXPECT_EQ(header_value(c.spec, "INDEX_EXTENSION_FORMAT"), "none");
  EXPECT_EQ(header_value(c.spec, "SPECTRA_KERNEL_SIZE"), "   64");
  EXPECT_EQ(header_value(c.spec, "SPECTRA_SHIFT_SIZE"), "   64");
  EXPECT_EQ(header_value(c.spec, "SPECTRA_WEIGHTING"), "n");
  ASSERT_EQ(c.spec.tail.size(), 3u);
  EXPECT_EQ(c.spec.tail[0], "END INDEXED_DATA");
  EXPECT_NE(c.run.out.find("OK, no data gap"), std::string::npos);
}

// The fourth and fifth columns reach the output as offsets added to bin 1 of Bx and By. Both tones
// have mean zero over their three whole periods, so bin 1 shows the offset alone.
TEST(DynspecMake, FifthAndFourthValuesAddToTheMeansOfBxAndBy) {
  Wave w = tone_wave(64, 3, 1.0f, -1.25f);
  w.ncomp = 5;
  w.data_format = "(5e17.9)";
  for (std::size_t j = 0; j < w.rows.size(); ++j) {
    // The ramp tells apart the ways an offset could be taken from the window: its mean would be
    // about 0.31 and its first value 0, while the 0.25 set in the last row is the value expected
    // below.
    w.rows[j][3] = 0.01f * static_cast<float>(j);
    w.rows[j][4] = -0.5f;
  }
  w.rows.back()[3] = 0.25f;
  const Case c = run_case("five", w, 64, 64, "n");
  ASSERT_EQ(c.run.status, 0) << c.run.out << c.run.err;
  ASSERT_EQ(c.spec.blocks.size(), 1u);
  const auto& bin1 = c.spec.blocks[0].bins[0];
  EXPECT_NEAR(bin1[0], 0.25, 1e-5);
  EXPECT_NEAR(bin1[2], -0.5, 1e-5);
  // Bz receives no offset and keeps its own mean.
  EXPECT_NEAR(bin1[4], -1.25, 1e-5);
}

TEST(DynspecMake, FillValueBlanksOnlyItsComponent) {
  Wave w = tone_wave(128, 4, 1.0f, 0.0f);
  // Row 70 lies in the second window (rows 64 to 127), and index 2 is the Bz component. One such
  // sample is enough to turn the whole component of that window into fill values.
  w.rows[70][2] = -1.0e30f;
  const Case c = run_case("fill", w, 64, 64, "n");
  ASSERT_EQ(c.run.status, 0) << c.run.out << c.run.err;
  ASSERT_EQ(c.spec.blocks.size(), 2u);
  EXPECT_NE(c.run.out.find(" *** fill val at " + index_of(w, 64)), std::string::npos);
  // The notice is given once per component that holds a fill value, so a count of 1 also shows
  // that Bx, By and the first window were not touched.
  EXPECT_EQ(count_of(c.run.out, "*** fill val at"), 1);
  // A field and its separator take 13 characters, so the Bz pair starts at 4 * 13 = 52 and covers
  // 11 + 2 + 11 = 24.
  for (const std::string& line : c.spec.blocks[1].lines)
    EXPECT_EQ(line.substr(52, 24), "-0.1000E+31, -0.1000E+31") << line;
  // Bx of the same window is still transformed: a cosine of amplitude 1 gives 0.5 * sqrt(2) =
  // 0.7071 in bin 5, index 4.
  EXPECT_NEAR(c.spec.blocks[1].bins[4][0], 1.0 / std::sqrt(2.0), 2e-4);
  EXPECT_NEAR(c.spec.blocks[0].bins[0][4], 0.0, 1e-6);
}

// The fixture counts the 256 bin lines alone; the raw file has one more line per block, the index
// tag in front of them.
TEST(DynspecMake, BlockOfKernel512Has257Lines) {
  const Case c = run_case("k512", random_wave(512, 3), 512, 512, "t");
  ASSERT_EQ(c.run.status, 0) << c.run.out << c.run.err;
  ASSERT_EQ(c.spec.blocks.size(), 1u);
  EXPECT_EQ(c.spec.blocks[0].lines.size(), 256u);
  const auto lines = lines_of(read_file(c.dir->file("out.zsf")));
  std::size_t start = 0, end = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k] == "START INDEXED_DATA") start = k;
    if (lines[k] == "END INDEXED_DATA") end = k;
  }
  // With one block in the file, the lines strictly between the two markers are that block: 1 tag
  // and 512/2 = 256 bins.
  EXPECT_EQ(end - start - 1, 257u);
}

TEST(DynspecMake, WindowSpacingFollowsTheShift) {
  struct Spacing { int shift; int windows; };
  // The number of windows is (256 - 64) / shift + 1: 192/64 + 1 = 4 and 192/32 + 1 = 7. In both
  // cases the last window ends exactly on the last row.
  for (const Spacing s : {Spacing{64, 4}, Spacing{32, 7}}) {
    const Wave w = random_wave(256, 7);
    const Case c = run_case("shift" + std::to_string(s.shift), w, 64, s.shift, "n");
    ASSERT_EQ(c.run.status, 0) << c.run.out << c.run.err;
    ASSERT_EQ(c.spec.blocks.size(), static_cast<std::size_t>(s.windows)) << s.shift;
    for (int b = 0; b < s.windows; ++b)
      EXPECT_EQ(c.spec.blocks[static_cast<std::size_t>(b)].tag, index_of(w, b * s.shift));
    EXPECT_EQ(header_value(c.spec, "BLOCK_NUMBER"), std::to_string(s.windows));
    // Blocks follow each other by the shift, so the time resolution is 64 * 0.008 = 0.512 s or 32
    // * 0.008 = 0.256 s. The frequency resolution depends on the kernel alone and is 1/0.512 =
    // 1.953125 Hz for both.
    EXPECT_NEAR(std::stod(header_value(c.spec, "TIME_RESOLUTION")), s.shift * 0.008, 1e-12);
    EXPECT_NEAR(std::stod(header_value(c.spec, "FREQUENCY_RESOLUTION")), 1.0 / (64 * 0.008), 1e-8);
    EXPECT_NE(c.run.out.find("OK, all requested blocks has been read"), std::string::npos);
  }
}

// Twelve windows go past the limit of ten by two, so the notice has to appear once and not again
// for window 12, while the blocks themselves are all written.
TEST(DynspecMake, DetailStopsAfterWindowTen) {
  const Case c = run_case("win11", random_wave(12 * 64, 11), 64, 64, "n");
  ASSERT_EQ(c.run.status, 0) << c.run.out << c.run.err;
  EXPECT_EQ(c.spec.blocks.size(), 12u);
  EXPECT_EQ(count_of(c.run.out, "/// no more details on windows calibration after i_win=10 ///"), 1);
  EXPECT_EQ(count_of(c.run.out, "first data block="), 10);
}

// The one second jump lies between rows 100 and 101. The second window had begun at row 64 and is
// given up; a new one takes rows 101 to 164 and the next rows 165 to 228. The 27 rows left are too
// few for another, so 3 blocks come out where 4 were foreseen.
TEST(DynspecMake, GapRestartsTheWindowAtTheLineAfterIt) {
  Wave w = random_wave(256, 5);
  w.gap_after = 100;
  w.gap_us = 1000000;
  const Case c = run_case("gap", w, 64, 64, "n");
  ASSERT_EQ(c.run.status, 0) << c.run.out << c.run.err;
  ASSERT_EQ(c.spec.blocks.size(), 3u);
  EXPECT_EQ(c.spec.blocks[0].tag, index_of(w, 0));
  EXPECT_EQ(c.spec.blocks[1].tag, index_of(w, 101));
  EXPECT_EQ(c.spec.blocks[2].tag, index_of(w, 165));
  EXPECT_NE(c.run.out.find("*** data gap at  : " + index_of(w, 101)), std::string::npos);
  EXPECT_NE(c.run.out.find(" -> There has been data gaps "), std::string::npos);
  EXPECT_EQ(header_value(c.spec, "BLOCK_NUMBER"), "3");
}

// Row 10 is read by the first fill, row 70 by the refill of window 2: each
// is reported once, whichever routine read it.
TEST(DynspecMake, LineLackingValuesIsReported) {
  const Wave w = random_wave(128, 8);
  const TempDir dir("dynspec_lack");
  write_wave(dir.file("in.zsf"), w);
  std::string text = read_file(dir.file("in.zsf"));
  for (const int row : {10, 70}) {
    const std::string tag = index_of(w, row);
    const std::size_t at = text.find(tag);
    ASSERT_NE(at, std::string::npos);
    // Replaces the line up to its newline, keeping the index text: one value can still be read,
    // the "x" cannot, and the third is absent.
    text.replace(at, text.find('\n', at) - at, tag + "  1.5  x");
  }
  // The temporary stream is closed at the end of this statement, so the whole text is in the file
  // before the program is started.
  std::ofstream(dir.file("in.zsf")) << text;
  const RunResult r = run_dynspec(dir, answers("in.zsf", "out.zsf", 64, 64, "n"));
  // Lines lacking values are a warning and not a reason to stop: the run still ends with status 0.
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // A whole line of its own.
  const std::string report = "\n -> WARNING dynspec_make: missing or unreadable values in line ";
  for (const int row : {10, 70})
    EXPECT_EQ(count_of(r.out, report + index_of(w, row) + ", taken as 0\n"), 1) << row << r.out;
  // The total without an index shows that no third line was reported.
  EXPECT_EQ(count_of(r.out, report), 2) << r.out;
}

// Row 70 (counted from 0) comes in with the refill of window 2 (rows 64 to
// 127). Its time pushed 27 columns to the right leaves the index columns
// blank; the "Z" that ends the index text is still found further on.
TEST(DynspecMake, BlankIndexReadByARefillStopsTheRunWithoutOutput) {
  const Wave w = random_wave(128, 9);
  const TempDir dir("dynspec_blank_index");
  write_wave(dir.file("in.zsf"), w);
  std::string text = read_file(dir.file("in.zsf"));
  const std::size_t at = text.find(index_of(w, 70));
  ASSERT_NE(at, std::string::npos);
  text.insert(at, std::string(27, ' '));
  std::ofstream(dir.file("in.zsf")) << text;
  const RunResult r = run_dynspec(dir, answers("in.zsf", "out.zsf", 64, 64, "n"));
  // Status 1 is the one the refusals give; a failed write gives 2.
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("STOP dynspec_make.exe          : *** ERROR nor_index vide\n"), std::string::npos) << r.err;
  // The input is the sole file left, so the scratch file that may have stood beside the output
  // must be gone as well.
  EXPECT_EQ(rt::testing::files_in(dir), std::vector<std::string>{"in.zsf"});
}

// The independent check: every bin of every block against a direct DFT of
// the weighted, mean-removed window in double precision (within the four
// digits of the E11.4 field).
TEST(DynspecMake, BinsMatchDirectDftOfEachWindow) {
  // Windows overlap by half: (448 - 128) / 64 + 1 = 6 blocks, block b starting at row 64 * b.
  const int kern = 128, shift = 64;
  for (const std::string apod : {"t", "nothing", "g"}) {
    const Wave w = random_wave(448, 42);
    const Case c = run_case("dft", w, kern, shift, apod);
    ASSERT_EQ(c.run.status, 0) << c.run.out << c.run.err;
    ASSERT_EQ(c.spec.blocks.size(), 6u);
    const std::vector<double> weight = reference_weight(apod, kern);
    for (std::size_t b = 0; b < c.spec.blocks.size(); ++b) {
      for (int comp = 0; comp < 3; ++comp) {
        std::vector<double> x;
        // The samples are taken from the wave in memory, not from the input file, so the writing
        // and reading of the waveform are covered by the comparison too.
        for (int j = 0; j < kern; ++j) x.push_back(w.rows[b * shift + static_cast<std::size_t>(j)][static_cast<std::size_t>(comp)]);
        const auto ref = reference_spectrum(x, weight);
        for (int k = 0; k < kern / 2; ++k) {
          for (int part = 0; part < 2; ++part) {
            const double want = ref[static_cast<std::size_t>(k)][static_cast<std::size_t>(part)];
            // A line holds BxR, BxI, ByR, ByI, BzR, BzI, so comp * 2 + part picks the value: By
            // imaginary is 1 * 2 + 1 = 3.
            const double got = c.spec.blocks[b].bins[static_cast<std::size_t>(k)][static_cast<std::size_t>(comp * 2 + part)];
            // E11.4 keeps four digits after "0.", so rounding is off by at most half of the last
            // one: 0.00005 on a mantissa of 0.1 or more, a relative 5e-4. The rest of the 5.1e-4
            // and the 2e-6 leave room for single precision, the latter mattering for bins near
            // zero.
            EXPECT_NEAR(got, want, 5.1e-4 * std::fabs(want) + 2e-6)
                << apod << " block " << b + 1 << " comp " << comp + 1 << " bin " << k + 1 << " part " << part;
          }
        }
      }
    }
  }
}

// The answer is judged by its first letter, so "n" and "nothing", or "g" and "gaussian", must
// print the same figures.
TEST(DynspecMake, WeightingPowerByAnswer) {
  struct Weighting { std::string apod; double power; };
  const double gauss = reference_power(reference_weight("g", 64));
  const double trap = reference_power(reference_weight("t", 64));
  const std::vector<Weighting> cases = {
      {"n", 1.0}, {"nothing", 1.0}, {"trapezium", trap}, {"g", gauss}, {"gaussian", gauss}};
  for (const Weighting& wt : cases) {
    const Case c = run_case("weight", random_wave(64, 1), 64, 64, wt.apod);
    ASSERT_EQ(c.run.status, 0) << wt.apod << c.run.out << c.run.err;
    // The label is spelled as the program prints it; correcting the word on one side alone would
    // make console_value return NAN.
    EXPECT_NEAR(console_value(c.run.out, "total power   of the weihting function : "), wt.power, 1e-6) << wt.apod;
    EXPECT_NEAR(console_value(c.run.out, "rms amplitude of the weihting function : "), std::sqrt(wt.power), 1e-6)
        << wt.apod;
  }
  // Checks the reference itself against a sum done by hand. For 64 points each ramp has 4 points,
  // 0, 1/3, 2/3 and 1, with squares 0, 1/9, 4/9 and 1; the 56 points between the ramps count 1
  // each. The result is about 0.9236.
  EXPECT_NEAR(trap, (56.0 + 2.0 * (1.0 / 9 + 4.0 / 9 + 1.0)) / 64.0, 1e-12);
}

// A step of 0.008 s means 125 samples per second, while the header claims 128. The run goes on
// with a warning, and the rate printed is the one derived from the time step.
TEST(DynspecMake, IncoherentSampleRateFollowsTimeResolution) {
  Wave w = random_wave(64, 2);
  w.sample_rate = 128.0;
  const Case c = run_case("rate", w, 64, 64, "n");
  ASSERT_EQ(c.run.status, 0) << c.run.out << c.run.err;
  EXPECT_NE(c.run.out.find(" *** sample_rate is not coherent with time_resolution"), std::string::npos);
  EXPECT_NEAR(console_value(c.run.out, " sample_rate     ="), 125.0, 1e-9);
}

// Forty rows cannot fill a window of 64. Unlike a refusal, which leaves no file, this ends with
// status 1 and an output that has a header and no blocks, its indexes set to "None" by
// set_no_data.
TEST(DynspecMake, InputShorterThanOneWindowWritesAnEmptyFile) {
  const Case c = run_case("short", random_wave(40, 1), 64, 64, "n");
  EXPECT_EQ(c.run.status, 1);
  EXPECT_NE(c.run.err.find(no_data_stop), std::string::npos) << c.run.err;
  EXPECT_NE(c.run.out.find("    during first window, so output empty file !!"), std::string::npos);
  ASSERT_TRUE(c.dir->exists("out.zsf"));
  EXPECT_TRUE(c.spec.blocks.empty());
  EXPECT_EQ(header_value(c.spec, "BLOCK_NUMBER"), "0");
  EXPECT_EQ(header_value(c.spec, "BLOCK_FIRST_INDEX"), "None");
  EXPECT_EQ(header_value(c.spec, "BLOCK_LAST_INDEX"), "None");
}

// A wave without rows announces zero blocks in its header, so position_input returns false before
// looking for the data. An output with a zero block count is still written.
TEST(DynspecMake, HeaderWithoutDataReadsNothing) {
  Wave w;
  const Case c = run_case("empty", w, 64, 64, "n");
  EXPECT_EQ(c.run.status, 1);
  EXPECT_NE(c.run.out.find("*** WARNING dynspec_make: BLOCK NUMBER =0, NO DATA ***"), std::string::npos);
  EXPECT_NE(c.run.err.find(no_data_stop), std::string::npos);
  EXPECT_EQ(header_value(c.spec, "BLOCK_NUMBER"), "0");
}

// Answers and input files the program refuses: message, stop text, exit
// status 1 and no output file.
struct Refusal {
  // Also names the temporary directory and labels the failure messages, so it should differ from
  // case to case.
  std::string name;
  int ncomp;
  int kern;
  int shift;
  std::string apod;
  // Searched for on standard output, where the explanation goes; the stop text is looked for on
  // standard error.
  std::string message;
};

TEST(DynspecMake, RefusedAnswersAndInputs) {
  const std::vector<Refusal> cases = {
      {"apod", 3, 64, 64, "Hanning", "*** error in dynspec_make: apod not valid, only \"t\" or \"n\""},
      {"shift1", 3, 64, 1, "n", "*** error in dynspec_make: N_shift=       1  must be > 2 and < N_Kern"},
      {"shift65", 3, 64, 65, "n", "*** error in dynspec_make: N_shift=      65  must be > 2 and < N_Kern"},
      {"kern100", 3, 100, 50, "n", "*** error in dynspec_make: N_Kern=     100  must be a power of 2"},
      {"kern0", 3, 0, 50, "n", "*** error in dynspec_make: N_Kern=       0  must be a power of 2"},
      // One sample is no window: refused at its question, as by s300_unfold.
      {"kern1", 3, 1, 1, "n", "*** error in dynspec_make: N_Kern=       1  must be a power of 2"},
      {"kern2to25", 3, 33554432, 64, "n", "*** error in dynspec_make: N_Kern=33554432  must not exceed 16777216"},
      {"trap32", 3, 32, 32, "t", "*** error in dynspec_make: for apod, N_Kern must be > 32"},
      {"dim6", 6, 64, 64, "n", " -> ERROR dynspec_make: DATA_DIMENSION(1) of INPUT FILE > 5 ***"},
      {"dim2", 2, 64, 64, "n", " -> ERROR dynspec_make: DATA_DIMENSION(1) of INPUT FILE < 3 ***"},
  };
  for (const Refusal& r : cases) {
    Wave w = random_wave(128, 9);
    w.ncomp = r.ncomp;
    // The values play no part in these cases; the rows have five columns, which is why a dimension
    // of 6 needs the detour below.
    for (auto& row : w.rows) row = {1, 2, 3, 4, 5};
    w.data_format = "(" + std::to_string(r.ncomp) + "e17.9)";
    if (r.ncomp == 6) {
      // Six values per line: write five and append one more to each line.
      w.ncomp = 5;
    }
    Case c;
    c.dir = std::make_unique<TempDir>("dynspec_" + r.name);
    write_wave(c.dir->file("in.zsf"), w);
    if (r.ncomp == 6) {
      // Changes the dimension in the header alone, the data lines keeping five values; that is
      // enough because the refusal rests on the header entry.
      std::string text = read_file(c.dir->file("in.zsf"));
      const std::string from = "PAR DATA_DIMENSION            (INT): 5";
      text.replace(text.find(from), from.size(), "PAR DATA_DIMENSION            (INT): 6");
      std::ofstream(c.dir->file("in.zsf")) << text;
    }
    c.run = run_dynspec(*c.dir, answers("in.zsf", "out.zsf", r.kern, r.shift, r.apod));
    EXPECT_EQ(c.run.status, 1) << r.name << c.run.out << c.run.err;
    EXPECT_NE(c.run.out.find(r.message), std::string::npos) << r.name << c.run.out;
    EXPECT_NE(c.run.err.find(abort_stop), std::string::npos) << r.name << c.run.err;
    // A refusal must come before anything is put at the output path.
    EXPECT_FALSE(c.dir->exists("out.zsf")) << r.name;
  }
}

// 96 is a multiple of 32 but no power of 2. The answer to the shift question is supplied all the
// same, so the missing prompt shows that the program stopped at the kernel answer and not for want
// of input.
TEST(DynspecMake, KernelSizeIsRefusedAtItsQuestion) {
  const TempDir dir("dynspec_kq");
  write_wave(dir.file("in.zsf"), random_wave(64, 1));
  const RunResult r = run_dynspec(dir, answers("in.zsf", "out.zsf", 96, 48, "n"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.find("N_shift ?"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("READING METADATA"), std::string::npos);
}

TEST(DynspecMake, FileClassOtherThanVecTimeIsRefused) {
  const TempDir dir("dynspec_class");
  write_wave(dir.file("in.zsf"), random_wave(64, 1));
  std::string text = read_file(dir.file("in.zsf"));
  const std::string from = "(STR): VecTime";
  // If the fixture's header wording changed, find would return npos and replace would throw
  // std::out_of_range, so the test fails visibly and cannot run on an unedited file.
  text.replace(text.find(from), from.size(), "(STR): WaveForm");
  std::ofstream(dir.file("in.zsf")) << text;
  const RunResult r = run_dynspec(dir, answers("in.zsf", "out.zsf", 64, 64, "n"));
  EXPECT_EQ(r.status, 1);
  // The report is compared as consecutive lines, because it has to quote the class found in the
  // file between the error and the abort notice.
  EXPECT_NE(r.out.find(" -> ERROR dynspec_make: CLASS OF INPUT FILE IS NOT VECTIME ***\n"
                       " -> manda_param%FILE_CLASS=WaveForm\n -> PROGRAM ABORTED !!!"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find(abort_stop), std::string::npos);
}

// 1.0e30 stands for a value that was not set. The second case gives a usable sample rate of 125
// and is refused all the same: the time step is not derived from the rate, though the rate is
// corrected from the step.
TEST(DynspecMake, UnusableTimeResolutionIsRefused) {
  struct TimeCase { std::string name; double time_resolution; double sample_rate; std::string message; };
  const std::vector<TimeCase> cases = {
      {"unset", 1.0e30, 1.0e30, "SAMPLE_RATE and TIME_RESOLUTION of INPUT FILE not set"},
      {"resunset", 1.0e30, 125.0, "TIME_RESOLUTION of INPUT FILE not set"},
      {"zero", 0.0, 125.0, "TIME_RESOLUTION of INPUT FILE = 0"},
  };
  for (const TimeCase& t : cases) {
    Wave w = random_wave(128, 3);
    w.time_resolution = t.time_resolution;
    w.sample_rate = t.sample_rate;
    const Case c = run_case(t.name, w, 64, 64, "n");
    EXPECT_EQ(c.run.status, 1) << t.name << c.run.out;
    EXPECT_NE(c.run.out.find(" -> ERROR dynspec_make: " + t.message + " ***"), std::string::npos)
        << t.name << c.run.out;
    EXPECT_NE(c.run.err.find(abort_stop), std::string::npos) << t.name << c.run.err;
    // The run has to end by the refusal itself; a message on a floating-point condition would mean
    // that the zero or unset step had already been used in a calculation.
    EXPECT_EQ(c.run.err.find("floating"), std::string::npos) << t.name << c.run.err;
    EXPECT_FALSE(c.dir->exists("out.zsf")) << t.name;
  }
}

// A write that fails (here: the file size limit) is an input/output failure
// naming the file; no output file is left behind.
TEST(DynspecMake, FailedWritesAreInputOutputFailuresAndLeaveNoOutput) {
  struct Limit { int blocks; std::string report; };
  // 2048 lines, windows of 64 every 32: 63 blocks of 2524 bytes, 159012 bytes
  // of scratch lines, which begin after room left for the header (about 5
  // KB): the scratch file becomes the output. Limits in blocks of 512 bytes:
  // 200 stops it halfway, 320 near its end.
  for (const Limit& l : {Limit{200, "dynspec_make: writing the scratch file failed"},
                         Limit{320, "dynspec_make: writing the scratch file failed"}}) {
    // Limit 200 is 102400 bytes and falls within the blocks. Limit 320 is 163840 bytes, 4828 more
    // than the blocks take, so the write fails there only while the room left for the header is
    // larger than 4828 bytes. A much shorter header would call for a lower limit.
    const TempDir dir("dynspec_full");
    write_wave(dir.file("in.zsf"), random_wave(2048, 4));
    const RunResult r = run_dynspec(dir, answers("in.zsf", "out.zsf", 64, 32, "n"), l.blocks);
    // Status 2 marks an input/output failure, as against 1 for refused answers and inputs.
    EXPECT_EQ(r.status, 2) << l.blocks << r.err;
    EXPECT_NE(r.err.find(l.report), std::string::npos) << l.blocks << r.err;
    EXPECT_FALSE(dir.exists("out.zsf")) << l.blocks;
  }
}

// The output file without its two dated lines (creation date, history).
std::string undated(const std::string& text) {
  // Two runs at different times differ in these lines alone, so dropping them lets the rest be
  // compared byte for byte. Each kept line gets one newline, which hides whether the last line of
  // the file had its own.
  std::string out;
  for (const std::string& line : lines_of(text))
    if (line.find("FILE_CREATION_DATE") == std::string::npos && line.find("ZEV_dynspec_make") == std::string::npos)
      out += line + "\n";
  return out;
}

// Whatever the output's path names (nothing yet, a file of another mode, a
// file with a second name, a link), the output holds the same bytes, apart
// from its dates: the output takes the mode of the file it replaces, a
// second name or a link's target keeps the old bytes, and no other file is
// left beside it.
TEST(DynspecMake, OutputIsTheSameWhateverItsPathNames) {
  const Wave w = random_wave(512, 21);
  std::string expected;
  {
    const TempDir dir("dynspec_plain");
    write_wave(dir.file("in.zsf"), w);
    ASSERT_EQ(run_dynspec(dir, answers("in.zsf", "out.zsf", 64, 32, "n")).status, 0);
    // The reference comes from a directory where the output path names nothing, with the same wave
    // and answers as the runs below.
    expected = undated(read_file(dir.file("out.zsf")));
  }
  // Without this check an empty reference would match equally empty outputs and the comparisons
  // below would prove nothing.
  ASSERT_NE(expected.find("START INDEXED_DATA"), std::string::npos);
  enum class Kind { other_mode, second_name, link };
  for (const Kind kind : {Kind::other_mode, Kind::second_name, Kind::link}) {
    const TempDir dir("dynspec_kinds");
    write_wave(dir.file("in.zsf"), w);
    const fs::path out = dir.file("out.zsf");
    const fs::path other = dir.file("other.zsf");
    // For the link case the old contents go into the target, since out.zsf itself is created
    // afterwards as the link.
    std::ofstream(kind == Kind::link ? other : out) << "old contents\n";
    if (kind == Kind::other_mode) fs::permissions(out, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    if (kind == Kind::second_name) fs::create_hard_link(out, other);
    // The target is given without a directory and is resolved from where the link stands, so it
    // names the other.zsf next to it.
    if (kind == Kind::link) fs::create_symlink("other.zsf", out);
    // Taken after the files of the case are in place; an equal count after the run shows that the
    // output replaced the old entry and the scratch file did not stay.
    const std::vector<fs::path> before(fs::directory_iterator(dir.file(".")), fs::directory_iterator());
    const RunResult r = run_dynspec(dir, answers("in.zsf", "out.zsf", 64, 32, "n"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(undated(read_file(out)), expected);
    const std::vector<fs::path> after(fs::directory_iterator(dir.file(".")), fs::directory_iterator());
    EXPECT_EQ(after.size(), before.size());
    if (kind == Kind::other_mode) {
      // The mode 0640 differs from the usual default for new files, so it would be lost if the
      // output simply kept the mode it was created with.
      EXPECT_EQ(fs::status(out).permissions() & fs::perms::all,
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    if (kind != Kind::other_mode) {
      // The path now names a regular file of its own and the other name still has the old bytes,
      // so the output was not written through the link or into the shared file.
      EXPECT_FALSE(fs::is_symlink(out));
      EXPECT_EQ(read_file(other), "old contents\n");
    }
  }
}

// Fewer blocks than expected (10 windows foreseen, a gap leaves 9): the
// header is one character shorter than foreseen and the blocks follow it all
// the same, with nothing between.
TEST(DynspecMake, BlocksFollowAHeaderShorterThanForeseen) {
  // 640 rows foresee 10 windows. The gap after row 100 leaves one block from row 0 and, from row
  // 101 on, 539 rows for 8 more. The count "9" is a character shorter than "10", so the header
  // misses the foreseen length and copy_blocks has to copy the blocks instead of turning the
  // scratch file into the output.
  Wave w = random_wave(640, 22);
  w.gap_after = 100;
  w.gap_us = 1000000;
  const Case c = run_case("shorter", w, 64, 64, "n");
  ASSERT_EQ(c.run.status, 0) << c.run.out << c.run.err;
  EXPECT_NE(c.run.out.find("Number of blocks expected to be written :           10"), std::string::npos) << c.run.out;
  EXPECT_EQ(header_value(c.spec, "BLOCK_NUMBER"), "9");
  ASSERT_EQ(c.spec.blocks.size(), 9u);
  EXPECT_EQ(c.spec.blocks[0].tag, index_of(w, 0));
  const std::string text = read_file(c.dir->file("out.zsf"));
  // The room left for the header in the scratch file is never written and reads as zero bytes, so
  // a zero here would mean that the copy began before the first block.
  EXPECT_EQ(text.find('\0'), std::string::npos);
  // The first tag has to follow the marker line directly, which shows that no byte of the first
  // block was cut off either.
  EXPECT_NE(text.find("START INDEXED_DATA\n" + index_of(w, 0) + ",\n"), std::string::npos);
}

// The second spelling names the same file by another text, so comparing the two answers as strings
// would not be enough to refuse it.
TEST(DynspecMake, OutputNamingTheInputIsRefused) {
  for (const std::string out : {"in.zsf", "./in.zsf"}) {
    const TempDir dir("dynspec_same");
    write_wave(dir.file("in.zsf"), random_wave(64, 1));
    const std::string before = read_file(dir.file("in.zsf"));
    const RunResult r = run_dynspec(dir, answers("in.zsf", out, 64, 64, "n"));
    EXPECT_EQ(r.status, 1) << out;
    EXPECT_NE(r.out.find("*** error in dynspec_make: output file is the input file"), std::string::npos) << r.out;
    // The refusal has to come before the output is opened, or the input would have lost its
    // contents.
    EXPECT_EQ(read_file(dir.file("in.zsf")), before);
  }
}

}  // namespace
}  // namespace dynspec_test

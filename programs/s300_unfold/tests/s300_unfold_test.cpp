// End-to-end runs of s300_unfold on synthetic GEOS/S300 files.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "examples/s300_sample.hpp"
#include "programs/s300_unfold/tests/run_fixture.hpp"
#include "runtime/format.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using s300_test::Answers;
using rt::testing::RunResult;

const std::string error_stop = "STOP s300_unfold.exe  : *** ERROR !! Program aborted !";
const std::string normal_stop = "STOP s300_unfold.exe   : NORMAL TERMINATION\n";
const std::string no_data_stop = "STOP s300_unfold.exe   : NORMAL TERMINATION BUT NO DATA";

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class S300Unfold : public ::testing::Test {
 protected:
  static s300_sample::Spec small() {
    s300_sample::Spec s;
    s.n_lines = 200;
    return s;
  }
  void make_input(const s300_sample::Spec& spec) {
    rt::testing::printed_by([&] { s300_sample::write_sample(dir.file("in.zsf").string(), spec); });
  }
  std::string output() const { return rt::testing::read_file(dir.file("out.zsf")); }

  rt::testing::TempDir dir{"s300_unfold_test"};
};

// Seconds since 12:00 of an index "....-..-..T12:MM:SS.ffffffZ".
double seconds_of(const std::string& index) {
  return std::stod(index.substr(14, 2)) * 60.0 + std::stod(index.substr(17, 9));
}

std::vector<double> values_of(const std::string& line) {
  const auto fields = s300_test::split(line, ',');
  std::vector<double> v;
  for (std::size_t k = 3; k < fields.size(); ++k) v.push_back(std::stod(fields[k]));
  return v;
}

struct LevelCase {
  int level;
  std::string units;
  std::string sub_title;
  std::string coordinates;
  std::string fill;
  std::string dimension;
  int ncomp;
  int lines;
  std::string first_index;
};

TEST_F(S300Unfold, EveryLevelWritesItsHeaderAndLines) {
  // 200 lines, n_kern 64, n_shift 8: 18 windows of 8 lines (one line at level 6),
  // the first written line is input line i1 = 29 (line 32 at level 6).
  const std::string t29 = "1978-03-01T12:00:01.120000Z";
  const std::string t32 = "1978-03-01T12:00:01.240000Z";
  const std::vector<LevelCase> cases = {
      {1, "Volt ; Volt ; Volt", "Step 1: Data in spinning system [Volt]", "SENSOR", "-0.1000E+31", "3", 3, 144, t29},
      {2, "Volt ; Volt ; Volt", "Step 2: Data in spinning system [Volt] without DC", "SENSOR", "-0.1000E+31", "3", 3, 144, t29},
      {3, "nT ; nT ; nT", "Step 3: Data in spinning system [nT] without DC", "SENSOR", "-0.1000E+31", "3", 3, 144, t29},
      {4, "nT ; nT ; nT", "Step 4: Data in SRV system [nT] without DC (Fc=0.1 Fdet=0.3)", "SRV", "-0.1000E+31", "3", 3, 144, t29},
      {5, "nT ; nT ; nT", "Step 5: Data in SRV system [nT] with DC (Fc=0.1 Fdet=0.3)", "SRV", "-0.1000E+31", "3", 3, 144, t29},
      {6, "nT ; nT ; degree", "Step 6: Perpendicular DC field in SR2 system [nT]", "SR2", "9999.99", "3", 3, 18, t32},
      {7, "nT ; nT ; nT ; nT ; nT", "Step 7: Data in SRV system [nT] + separated DC (Fc=0.1 Fdet=0.3)", "SRV", "-0.1000E+31", "5", 5, 144, t29},
  };
  make_input(small());
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Answers a;
    a.level = std::to_string(c.level);
    const RunResult r = s300_test::run_s300(dir, a);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.err, normal_stop)) << r.err;
    EXPECT_TRUE(has(r.out, " -> INFO : s300_unfold / NORMAL TERMINATION\n           file out.zsf created\n"));
    EXPECT_TRUE(has(r.out, "XXXXXXXXXX  E N D XXXXXXXXXX\n s300_unfold.exe   : NORMAL TERMINATION\n"));
    EXPECT_TRUE(has(r.out, " OK, all requested blocks has been read\n"));
    EXPECT_TRUE(has(r.out, " OK, no data gap\n"));

    const std::string file = output();
    EXPECT_EQ(s300_test::header_value(file, "DATA_UNITS"), c.units);
    EXPECT_EQ(s300_test::header_value(file, "SUB_TITLE"), c.sub_title);
    EXPECT_EQ(s300_test::header_value(file, "DATA_COORDINATE_SYSTEM"), c.coordinates);
    EXPECT_EQ(s300_test::header_value(file, "DATA_FILL_VALUE"), c.fill);
    EXPECT_EQ(s300_test::header_value(file, "DATA_DIMENSION"), c.dimension);
    EXPECT_EQ(s300_test::header_value(file, "DATA_TYPE"), "FLT");
    EXPECT_EQ(s300_test::header_value(file, "BLOCK_NUMBER"), std::to_string(c.lines));
    EXPECT_EQ(s300_test::header_value(file, "BLOCK_FIRST_INDEX"), c.first_index);
    EXPECT_EQ(s300_test::header_value(file, "INDEX_EXTENSION_FORMAT"), "(a46,1x,f7.2)");
    const bool calib_group = c.level == 3 || c.level == 4 || c.level == 5 || c.level == 7;
    EXPECT_EQ(s300_test::header_value(file, "CALIB_KERNEL_SIZE") == "   64", calib_group);

    const auto lines = s300_test::data_lines(file);
    ASSERT_EQ(static_cast<int>(lines.size()), c.lines);
    EXPECT_EQ(lines.front().substr(0, 27), c.first_index);
    EXPECT_EQ(s300_test::header_value(file, "BLOCK_LAST_INDEX"), lines.back().substr(0, 27));
    for (const auto& l : lines) {
      const auto v = values_of(l);
      ASSERT_EQ(static_cast<int>(v.size()), c.ncomp) << l;
      for (double x : v) ASSERT_TRUE(std::isfinite(x)) << l;
    }
    if (c.level == 7) {  // DX and DY hold the same two numbers over a window
      for (std::size_t k = 0; k < lines.size(); k += 8) {
        EXPECT_EQ(values_of(lines[k])[3], values_of(lines[k + 7])[3]);
        EXPECT_EQ(values_of(lines[k])[4], values_of(lines[k + 7])[4]);
      }
    }
    const auto all = rt::testing::lines_of(file);
    EXPECT_EQ(all.back(), "END KESTAN_FORMAT_FILE");
  }
}

// Gives every data line of the file the counts X, Y, Z, their divisors and
// DX, DY that `counts(j)` returns for line j (from 1); the index and the
// extension stay as written.
void set_counts(const std::filesystem::path& path, const std::function<std::array<int, 8>(int)>& counts) {
  // The values follow the 27-character index, the 54-character extension
  // and a comma after each.
  constexpr std::size_t values_from = 27 + 1 + 54 + 1;
  const std::string text = rt::testing::read_file(path);
  const auto lines = s300_test::data_lines(text);
  std::string out = text.substr(0, text.find(lines.front()));
  for (std::size_t k = 0; k < lines.size(); ++k) {
    out += lines[k].substr(0, values_from);
    for (int v : counts(static_cast<int>(k + 1))) out += rt::fmt::edit_i(v, 6);
    out += '\n';
  }
  out += text.substr(text.find("END INDEXED_DATA\n"));
  rt::testing::write_file(path, out);
}

struct DetrendCase {
  std::string fdet;
  std::vector<std::string> console;
  std::array<std::array<double, 8>, 3> expected;  // X, Y, Z of output lines 29 to 36
};

TEST_F(S300Unfold, DetrendingSubtractsTheRunningMeanOfEachSensor) {
  // One window of 64 lines at level 2, n_shift 8: output lines 29 to 36.
  // The window lasts 2.56 s, less than one spin period (5.88 s), so it holds
  // no whole period and the spin-tone removal leaves the rows as they are.
  // Volts = -counts * 10 / 4095 (divisors 1): 819 counts are h = 2 V.
  //   X: 0 up to line 30, then h (a step);
  //   Y: line j holds d*j with d = 10/4095 V (a ramp);
  //   Z: h on lines 32 and 64 (a spike, and one on the window's last line).
  // Detrend frequency 10 Hz at 25 Hz: 25/10 + 0.5 = 3 points. The running
  // mean works in place, so point j averages the smoothed j-1 with j and
  // j+1: s(j) = (s(j-1) + x(j) + x(j+1)) / 3, except at lines 1 and 64 where
  // it is the point alone; the output is x - s less its window mean (a
  // constant offset of x changes nothing):
  //   X: s(30) = h/3, s(31) = 7h/9, s(32) = 25h/27, ...: x - s is 0 at
  //      line 29, -h/3 at 30, then 2h/9, 2h/27, ... (each a third of the
  //      last); the terms add up to 0, so the second centring removes nothing;
  //   Y: the mean of a ramp is the ramp: 0 everywhere;
  //   Z: s(31) = h/3, s(32) = 4h/9, s(33) = 4h/27, ...: x - s is 0 at lines
  //      29 and 30, -h/3 at 31, 5h/9 at 32, then -4h/27, -4h/81, ..., which
  //      add up to 0; at the tail s(63) = h/3 (the decayed first spike below
  //      1e-14 h) and s(64) = h, so x - s is -h/3 at 63 and 0 at 64. The
  //      row sums to -h/3: the second centring adds h/(3*64) = h/192.
  // Without detrending the rows are only centred: X - 34h/64, Y - 32.5d,
  // Z - 2h/64.
  // Detrend frequency 0.75 Hz: 25/0.75 + 0.5 = 33.8, 33 points, below the
  // window's 64 but more than half of it: the running mean refuses (once
  // for each row), the trend is zero and the rows are those left centred.
  const double h = 2.0;
  const double d = 10.0 / 4095.0;
  const std::array<std::array<double, 8>, 3> centred = {
      {{-34 * h / 64, -34 * h / 64, 30 * h / 64, 30 * h / 64, 30 * h / 64, 30 * h / 64, 30 * h / 64, 30 * h / 64},
       {-3.5 * d, -2.5 * d, -1.5 * d, -0.5 * d, 0.5 * d, 1.5 * d, 2.5 * d, 3.5 * d},
       {-h / 32, -h / 32, -h / 32, h - h / 32, -h / 32, -h / 32, -h / 32, -h / 32}}};
  const double up = h / 192;  // the second centring
  const std::string refused = " *** lissage: nlis >nbp/2, lissage impossible nlis=    33 nbp=    64\n";
  const std::vector<DetrendCase> cases = {
      {"10",
       {" Detrend : NB of point for smoothing =           3\n Detrend will be applied\n",
        "\n   Detrending waveforms...\n        Smoothering on N points=           3\n"},
       {{{0, -h / 3, 2 * h / 9, 2 * h / 27, 2 * h / 81, 2 * h / 243, 2 * h / 729, 2 * h / 2187},
         {0, 0, 0, 0, 0, 0, 0, 0},
         {up, up, up - h / 3, up + 5 * h / 9, up - 4 * h / 27, up - 4 * h / 81, up - 4 * h / 243, up - 4 * h / 729}}}},
      {"0", {" Detrend will NOT be applied\n", "\n   No detrending...\n"}, centred},
      {"0.75",
       {" Detrend : NB of point for smoothing =          33\n Detrend will be applied\n",
        "\n   Detrending waveforms...\n        Smoothering on N points=          33\n" + refused + refused + refused},
       centred},
  };
  s300_sample::Spec one_window = small();
  one_window.n_lines = 64;
  make_input(one_window);
  set_counts(dir.file("in.zsf"), [](int j) {
    return std::array<int, 8>{j >= 31 ? -819 : 0, -j, j == 32 || j == 64 ? -819 : 0, 1, 1, 1, 0, 0};
  });
  for (const auto& c : cases) {
    SCOPED_TRACE("fdet " + c.fdet);
    Answers a;
    a.level = "2";
    a.fdet = c.fdet;
    const RunResult r = s300_test::run_s300(dir, a);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& line : c.console) EXPECT_TRUE(has(r.out, line)) << line << r.out;
    const auto lines = s300_test::data_lines(output());
    ASSERT_EQ(lines.size(), 8u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const auto v = values_of(lines[k]);
      ASSERT_EQ(v.size(), 3u) << lines[k];
      for (std::size_t s = 0; s < 3; ++s) {
        // Six digits of E13.6, and single-precision sums of the order of 1e-7 V.
        const double tolerance = 5e-6 * std::fabs(c.expected[s][k]) + 1e-6;
        EXPECT_NEAR(v[s], c.expected[s][k], tolerance) << "line " << 29 + k << " sensor " << s + 1;
      }
    }
  }
}

TEST_F(S300Unfold, LevelOneGivesTheVoltsOfTheCounts) {
  make_input(small());
  const RunResult r = s300_test::run_s300(dir, Answers{});
  ASSERT_EQ(r.status, 0) << r.err;
  // Input line 29: counts X, Y, Z with divisors 1; volts = -counts * 10 / 4095.
  const auto in_lines = s300_test::data_lines(rt::testing::read_file(dir.file("in.zsf")));
  const auto counts = s300_test::split(in_lines[28], ',');
  ASSERT_EQ(counts.size(), 4u);
  std::vector<double> c;
  for (std::size_t k = 0; k < 3; ++k) c.push_back(std::stod(counts[3].substr(6 * k, 6)));
  const auto v = values_of(s300_test::data_lines(output()).front());
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[static_cast<std::size_t>(k)], -c[static_cast<std::size_t>(k)] * 10.0 / 4095.0, 1e-6) << k;
}

TEST_F(S300Unfold, BothSpellingsOfTheGaussianSelectIt) {
  make_input(small());
  auto w1 = [&](const std::string& apod) {
    Answers a;
    a.apod = apod;
    const RunResult r = s300_test::run_s300(dir, a);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto at = r.out.find(" W(1)     =");
    return at == std::string::npos ? std::string() : r.out.substr(at, 28);
  };
  const std::string gauss = w1("g");
  EXPECT_EQ(gauss, " W(1)     =   1.23884634E-03");  // exp(-(31.5 / (32 / 2.628257))^2)
  EXPECT_EQ(w1("gaussian"), gauss);
  EXPECT_EQ(w1("trapezium"), " W(1)     =   0.00000000    ");
}

struct Refusal {
  std::string name;
  Answers answers;
  std::string message;
};

TEST_F(S300Unfold, RefusedAnswersStopBeforeAnyFileIsWritten) {
  auto with = [](auto change) {
    Answers a;
    change(a);
    return a;
  };
  const std::vector<Refusal> cases = {
      {"apod", with([](Answers& a) { a.apod = "hanning"; }),
       "\n*** error in s300_unfold: apod not valid, only \"t\" or \"g\"\n    Program aborted ! \n"},
      {"capital T", with([](Answers& a) { a.apod = "Trapezium"; }), "apod not valid"},
      {"n_kern", with([](Answers& a) { a.n_kern = "500"; }),
       "*** error in s300_unfold: Kernel size 500 is not a power of two"},
      {"n_kern 1", with([](Answers& a) {
         a.n_kern = "1";
         a.n_shift = "1";
       }),
       "*** error in s300_unfold: Kernel size 1 is not a power of two"},
      {"n_kern above the largest", with([](Answers& a) { a.n_kern = "33554432"; }),
       "\n*** error in s300_unfold: Kernel size 33554432 is above the largest kernel size 16777216\n"
       "    Program aborted ! \n"},
      {"n_shift 0", with([](Answers& a) { a.n_shift = "0"; }),
       "*** error in s300_unfold: N_shift 0 not valid, it must lie between 1 and N_Kern=64"},
      {"n_shift > n_kern", with([](Answers& a) { a.n_shift = "65"; }), "N_shift 65 not valid"},
      {"level 0", with([](Answers& a) { a.level = "0"; }),
       " MODIFY METADATA....\n -------------------\n\n -> ERROR s300_unfold: NO VALID CAL_STEP ***\n"
       " -> PROGRAM ABORTED !!!\n"},
      {"level 8", with([](Answers& a) { a.level = "8"; }), " -> ERROR s300_unfold: NO VALID CAL_STEP ***"},
      {"output is input", with([](Answers& a) { a.out = "./in.zsf"; }),
       "*** error in s300_unfold: output file ./in.zsf is the input file"},
  };
  make_input(small());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = s300_test::run_s300(dir, c.answers);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, error_stop)) << r.err;
    EXPECT_TRUE(has(r.out, c.message)) << r.out;
    EXPECT_FALSE(dir.exists("out.zsf"));
  }
}

struct BadInput {
  std::string name;
  std::string from;
  std::string to;
  std::string message;
};

TEST_F(S300Unfold, InputsThatAreNoUsableGeosDataAreRefused) {
  const std::vector<BadInput> cases = {
      {"mission", "(STR): GEOS\n", "(STR): CLUSTER\n", " -> ERROR s300_unfold: THIS IS NO GEOS/ULF DATA ***\n"},
      {"observatory 3", "OBSERVATORY_NUMBER        (INT): 2", "OBSERVATORY_NUMBER        (INT): 3",
       " -> ERROR s300_unfold: THIS IS NO GEOS/ULF DATA ***\n"},
      {"class", "(STR): VecTime", "(STR): WaveForm",
       " -> ERROR s300_unfold: CLASS OF INPUT FILE IS NOT VECTIME ***\n -> PROGRAM ABORTED !!!\n"},
      {"data type", "DATA_TYPE                 (STR): INT", "DATA_TYPE                 (STR): FLT",
       " -> ERROR s300_unfold: INPUT DATA TYPE SHOULD BE INTEGER ***"},
      {"ranges not read", "(STR): TM counts", "(STR): counts",
       " -> ERROR s300_unfold: VOLT_RANGE / TM_RANGE NOT SET OR EMPTY IN INPUT FILE ***"},
      {"empty telemetry range", "u=TM_counts : -2048", "u=TM_counts :  2047",
       " -> ERROR s300_unfold: VOLT_RANGE / TM_RANGE NOT SET OR EMPTY IN INPUT FILE ***"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make_input(small());
    ASSERT_TRUE(s300_test::replace_in_file(dir.file("in.zsf"), c.from, c.to));
    const RunResult r = s300_test::run_s300(dir, Answers{});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(has(r.err, error_stop)) << r.err;
    EXPECT_TRUE(has(r.out, c.message)) << r.out;
    EXPECT_FALSE(dir.exists("out.zsf"));
  }
}

TEST_F(S300Unfold, DivisorZeroOrMissingNamesTheLine) {
  s300_sample::Spec zero = small();
  zero.divisor = 0;
  make_input(zero);
  RunResult r = s300_test::run_s300(dir, Answers{});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.err, error_stop));
  EXPECT_TRUE(has(r.out, " -> ERROR s300_unfold: DIVISOR OF X IS 0 IN LINE 1978-03-01T12:00:00.000000Z ***"))
      << r.out;
  EXPECT_FALSE(dir.exists("out.zsf"));

  make_input(small());
  const auto path = dir.file("in.zsf");
  const auto lines = s300_test::data_lines(rt::testing::read_file(path));
  const std::string line = lines[40];
  ASSERT_TRUE(s300_test::replace_in_file(path, line, line.substr(0, line.size() - 30)));  // 3 values left
  r = s300_test::run_s300(dir, Answers{});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.out, " -> ERROR s300_unfold: LINE 1978-03-01T12:00:01.600000Z LACKS VALUES 4 TO 6 (DIVISORS) ***"))
      << r.out;
  EXPECT_FALSE(dir.exists("out.zsf"));
}

struct ReportCase {
  std::string name;
  Answers answers;
  std::string from;  // change of the input file (none when empty)
  std::string to;
  std::string stop;
  std::vector<std::string> console;
};

TEST_F(S300Unfold, ConsoleReportsFollowTheAnswersAndTheInput) {
  auto with = [](auto change) {
    Answers a;
    change(a);
    return a;
  };
  const std::string count_key = "PAR BLOCK_NUMBER              (INT): ";
  const std::vector<ReportCase> cases = {
      {"no detrend", with([](Answers& a) { a.fdet = "0"; a.level = "2"; }), "", "", normal_stop,
       {"\n Detrend frequency too small, detrend will not be applied !\n Detrend will NOT be applied\n",
        "\n   No detrending...\n"}},
      {"running mean longer than the window", with([](Answers& a) { a.fdet = "0.01"; a.n_kern = "512"; a.n_shift = "4"; }),
       "", "", no_data_stop,
       {"\n Detrend : NB of point for smoothing =        2500\n"
        " Detrend : NB point too high, nothing will be done !\n Detrend will NOT be applied\n"}},
      {"running mean of one point", with([](Answers& a) { a.fdet = "30"; }), "", "", normal_stop,
       {" Detrend : NB of point for smoothing =           1\n"
        " Detrend : NB point < 2, nothing will be done !\n Detrend will NOT be applied\n"}},
      {"upper edge kept, then corrected in stage III", with([](Answers& a) { a.bands = "-1 0."; a.level = "3"; }), "", "",
       normal_stop, {" F2=   0.00000000      corrected to Nyquiest frequency=   12.5000000    \n"}},
      {"blank lines before the first data line", Answers{}, "START INDEXED_DATA\n", "START INDEXED_DATA\n\n   \n\n",
       normal_stop, {" Number of blocks in fact read :          200\n", " OK, no data gap\n"}},
      {"data ending during a refill", Answers{}, count_key + "200", count_key + "250", normal_stop,
       {" *   Warning ! end of indexed data on unit            1\n     END INDEXED_DATA\n",
        " Number of blocks to be read   :          248\n Number of blocks in fact read :          200\n",
        "\n -> There was unread blocks !!!\n", " Number of blocks effectively written    :          144\n"}},
      {"header announcing less than one window", Answers{}, count_key + "200", count_key + "10", no_data_stop,
       {" new block number          =         -40\n", " Big loop on           -5  calibration window\n",
        " Last  block index from Output Mand. Param. : None\n", "\n -> There was useless blocks !!!\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make_input(small());
    if (!c.from.empty()) {
      ASSERT_TRUE(s300_test::replace_in_file(dir.file("in.zsf"), c.from, c.to));
    }
    const RunResult r = s300_test::run_s300(dir, c.answers);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.err, c.stop)) << r.err;
    for (const auto& line : c.console) EXPECT_TRUE(has(r.out, line)) << line;
  }
}

TEST_F(S300Unfold, FailedWritesAreInputOutputFailuresAndLeaveNoOutput) {
  // 144 lines of about 125 characters: some 18 KB of scratch lines, 23 KB of
  // output. The shell's file size limit counts blocks of 512 bytes.
  const std::vector<std::pair<int, std::string>> cases = {
      {20, "s300_unfold: write failed on unit 3"},  // 10 KB: the scratch file
      {40, "s300_unfold: write failed on unit 2"},  // 20 KB: the output file
  };
  make_input(small());
  for (const auto& [blocks, report] : cases) {
    SCOPED_TRACE(std::to_string(blocks) + " blocks");
    const RunResult r = s300_test::run_s300(dir, Answers{}, blocks);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.err, report)) << r.err;
    EXPECT_FALSE(dir.exists("out.zsf"));
  }
}

TEST_F(S300Unfold, InputShorterThanOneWindowEndsWithNoData) {
  // 60 lines: one window is announced ((60 - 64) / 8 + 1), the data end inside it.
  s300_sample::Spec shorter = small();
  shorter.n_lines = 60;
  make_input(shorter);
  const RunResult r = s300_test::run_s300(dir, Answers{});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.err, no_data_stop)) << r.err;
  EXPECT_TRUE(has(r.out, " -> WARNING : s300_unfold: END REACHED ***\n    at k_block=      60\n"));
  EXPECT_TRUE(has(r.out, "\n -> WARNING : s300_unfold: EOF REACHED ***\n    during first window, so output empty file !!\n"));
  EXPECT_TRUE(has(r.out, " -> There was unread blocks !!!\n"));
  EXPECT_TRUE(has(r.out, "           file out.zsf created with no data\n\nXXXXXXXXXX  E N D XXXXXXXXXX\n"));
  const std::string file = output();
  EXPECT_EQ(s300_test::header_value(file, "BLOCK_NUMBER"), "0");
  EXPECT_EQ(s300_test::header_value(file, "BLOCK_FIRST_INDEX"), "None");
  EXPECT_EQ(s300_test::header_value(file, "BLOCK_LAST_INDEX"), "None");
  EXPECT_TRUE(s300_test::data_lines(file).empty());
}

TEST_F(S300Unfold, NoWindowToProcessWritesAnEmptyFile) {
  // 50 lines: (50 - 64) / 8 + 1 = 0 windows, BLOCK_NUMBER 0.
  s300_sample::Spec shorter = small();
  shorter.n_lines = 50;
  make_input(shorter);
  const RunResult r = s300_test::run_s300(dir, Answers{});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.err, no_data_stop)) << r.err;
  EXPECT_TRUE(has(r.out, "\n*** WARNING LINE725 s300_unfold: BLOCK NUMBER =0, NO DATA ***\n"
                         "     NEW FILE CLOSED WITH NO DATA\n"));
  EXPECT_TRUE(has(r.out, " Number of blocks in fact read :            0\n"));
  const std::string file = output();
  EXPECT_EQ(s300_test::header_value(file, "BLOCK_NUMBER"), "0");
  EXPECT_EQ(s300_test::header_value(file, "BLOCK_LAST_INDEX"), "None");
  EXPECT_TRUE(s300_test::data_lines(file).empty());
}

TEST_F(S300Unfold, DataEndingInTheFirstWindowEndsWithNoData) {
  make_input(small());
  const auto path = dir.file("in.zsf");
  std::string text = rt::testing::read_file(path);
  const auto lines = s300_test::data_lines(text);
  const auto cut = text.find(lines[50]);
  text = text.substr(0, cut);  // 50 data lines, no closing lines
  rt::testing::write_file(path, text);
  const RunResult r = s300_test::run_s300(dir, Answers{});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(has(r.err, no_data_stop)) << r.err;
  EXPECT_TRUE(has(r.out, " *   Warning ! eof reached on unit            1\n")) << r.out;
  EXPECT_TRUE(has(r.out, "\n -> WARNING : s300_unfold: EOF REACHED ***\n    during first window, so output empty file !!\n"));
  EXPECT_EQ(s300_test::header_value(output(), "BLOCK_NUMBER"), "0");
}

TEST_F(S300Unfold, BlankIndexReadByARefillStopsTheRunWithoutOutput) {
  // Line 70 comes in with the refill of window 2 (lines 65 to 72). Its time
  // pushed 27 columns to the right leaves the index columns blank; the "Z"
  // that ends the index text is still found further on.
  make_input(small());
  const auto path = dir.file("in.zsf");
  const std::string line = s300_test::data_lines(rt::testing::read_file(path))[69];
  ASSERT_TRUE(s300_test::replace_in_file(path, line, std::string(27, ' ') + line));
  const RunResult r = s300_test::run_s300(dir, Answers{});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(has(r.err, error_stop)) << r.err;
  EXPECT_TRUE(r.out.ends_with("\n nor_index vide\n")) << r.out;
  EXPECT_EQ(rt::testing::files_in(dir), std::vector<std::string>{"in.zsf"});
}

TEST_F(S300Unfold, GapRestartsTheWindowAndIsReported) {
  s300_sample::Spec gap = small();
  gap.n_lines = 201;
  gap.gap_after = 120;  // the line at 4.80 s is missing
  make_input(gap);
  const RunResult r = s300_test::run_s300(dir, Answers{});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has(r.out, " data gap at 1978-03-01T12:00:04.840000Z\n")) << r.out;
  EXPECT_TRUE(has(r.out, "\n -> There has been data gaps \n"));
  const auto lines = s300_test::data_lines(output());
  EXPECT_LT(lines.size(), 144u);
  for (std::size_t k = 1; k < lines.size(); ++k)
    EXPECT_GT(seconds_of(lines[k].substr(0, 27)), seconds_of(lines[k - 1].substr(0, 27)));
}

// Least-squares amplitude of a sinusoid of frequency f (with an offset).
double fitted_amplitude(const std::vector<double>& t, const std::vector<double>& x, double f) {
  double m[3][4] = {};
  for (std::size_t k = 0; k < t.size(); ++k) {
    const double b[3] = {std::sin(2 * std::numbers::pi * f * t[k]), std::cos(2 * std::numbers::pi * f * t[k]), 1.0};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) m[i][j] += b[i] * b[j];
      m[i][3] += b[i] * x[k];
    }
  }
  for (int i = 0; i < 3; ++i)
    for (int r = 0; r < 3; ++r) {
      if (r == i) continue;
      const double q = m[r][i] / m[i][i];
      for (int j = 0; j < 4; ++j) m[r][j] -= q * m[i][j];
    }
  return std::hypot(m[0][3] / m[0][0], m[1][3] / m[1][1]);
}

TEST_F(S300Unfold, LevelSevenGivesBackTheSineInNanoteslaWithoutTheSpinTone) {
  const s300_sample::Spec spec;  // 20 nT at 1 Hz on Z, 117 nT DC field across the spin axis
  make_input(spec);
  // Gaussian weighting (its division restores the central samples) and no
  // detrending, whose running mean would also take a part of the 1 Hz sine.
  Answers a;
  a.level = "7";
  a.n_kern = "512";
  a.n_shift = "4";
  a.fdet = "0";
  a.apod = "gaussian";
  const RunResult r = s300_test::run_s300(dir, a);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = s300_test::data_lines(output());
  ASSERT_EQ(lines.size(), 900u);
  std::vector<double> t, x, y, z;
  for (const auto& l : lines) {
    const auto v = values_of(l);
    t.push_back(seconds_of(l.substr(0, 27)));
    x.push_back(v[0]);
    y.push_back(v[1]);
    z.push_back(v[2]);
  }
  EXPECT_NEAR(fitted_amplitude(t, z, spec.sine_frequency), spec.sine_amplitude, 0.02 * spec.sine_amplitude);
  const double fspin = 1.0 / spec.spin_period;
  const double spin_tone = std::hypot(spec.bx0, spec.by0);
  for (const auto* row : {&x, &y, &z}) {
    double sum2 = 0.0;
    for (double v : *row) sum2 += v * v;
    EXPECT_LT(fitted_amplitude(t, *row, fspin), 0.01 * spin_tone);
    if (row != &z) {
      EXPECT_LT(std::sqrt(sum2 / static_cast<double>(row->size())), 0.01 * spin_tone);
    }
  }
}

}  // namespace

// End-to-end runs of synth_waves: the console transcript and the header of
// each file against golden files written by hand, the file read back by the
// ZSF reader, and the data checked against values computed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "kavumlib/kavumlib.hpp"
#include "runtime/testing/test_kit.hpp"
#include "signal/utility.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::testing::files_in;
using rt::testing::read_file;
using rt::testing::RunResult;
using rt::testing::TempDir;

const std::string normal_stop = "STOP synth_waves.exe                  : NORMAL TERMINATION\n";
const std::string abort_stop =
    "STOP synth_waves.exe                  : *** ABORTED ! Only ULG, MAG or POS\n";

// The file's lines up to "START INDEXED_DATA", and the data lines after it.
std::string header_part(const std::string& file) {
  const std::string mark = "START INDEXED_DATA\n";
  const std::size_t at = file.find(mark);
  return at == std::string::npos ? file : file.substr(0, at + mark.size());
}
std::string data_part(const std::string& file) { return file.substr(header_part(file).size()); }

// Reads the file back with the library's whole-file reader (its console
// lines are captured, not checked here).
void read_back(const TempDir& dir, const std::string& name) {
  const auto outcome = rt::testing::capture([&] { zsf::zsf_r_file(1, dir.file(name).string()); });
  ASSERT_FALSE(outcome.stopped()) << outcome.stop_text() << "\n" << outcome.out;
}

std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// Half a unit of the last of `digits` significant digits of v.
double last_digit(double v, int digits) {
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(v))) + 1 - digits);
}

float norm(std::int64_t i) {
  const float x = zsf::r_data_vector(1, i), y = zsf::r_data_vector(2, i), z = zsf::r_data_vector(3, i);
  return std::sqrt(x * x + y * y + z * z);
}

struct Expected {
  const char* answer;
  const char* file;
  const char* transcript;
  const char* header;
  std::int32_t blocks;
  const char* last_index;
  double time_resolution;
  double sample_rate;
};

const std::vector<Expected> kinds = {
    {"ULF", "VIV2_simulated_ULF_data.zsf", "run_ulf.txt", "header_ulf.zsf", 270000,
     "2020-02-05T17:59:59.960937Z", 0.03999999910593033, 25.0},
    {"MAG", "VIV2_simulated_MAG_data.zsf", "run_mag.txt", "header_mag.zsf", 10800,
     "2020-02-05T17:59:59.000000Z", 1.0, 1.0},
    {"POSITION", "VIV2_simulated_POS_data.zsf", "run_pos.txt", "header_pos.zsf", 3753,
     "2020-02-08T05:32:00.000000Z", 60.0, 0.01666666753590107},
};

// Each answer: transcript, header, one file, and the block fields read back.
TEST(SynthWaves, EachAnswerWritesItsFile) {
  for (const Expected& k : kinds) {
    SCOPED_TRACE(k.answer);
    TempDir dir("synth_waves");
    const RunResult run = rt::testing::run_program(dir, PROGRAM, std::string(k.answer) + "\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, normal_stop);
    EXPECT_EQ(files_in(dir), std::vector<std::string>{k.file});
    const std::string file = read_file(dir.file(k.file));
    rt::testing::expect_golden({{k.transcript, run.out}, {k.header, header_part(file)}});

    read_back(dir, k.file);
    EXPECT_EQ(zsf::manda_param.block_number, k.blocks);
    EXPECT_EQ(trimmed(zsf::manda_param.block_first_index), "2020-02-05T15:00:00.000000Z");
    EXPECT_EQ(trimmed(zsf::manda_param.block_last_index), k.last_index);
    EXPECT_EQ(zsf::data_index(1), "2020-02-05T15:00:00.000000Z");
    EXPECT_EQ(zsf::data_index(k.blocks), k.last_index);
    // The header holds 10 significant digits of the one and 7 of the other.
    EXPECT_NEAR(zsf::optio_param.time_resolution, k.time_resolution, last_digit(k.time_resolution, 10));
    EXPECT_NEAR(zsf::const_data.sample_rate, k.sample_rate, last_digit(k.sample_rate, 7));
    // Every data line holds the index and three values of (3e15.6).
    const std::string data = data_part(file);
    EXPECT_EQ(data.substr(0, 73), "2020-02-05T15:00:00.000000Z" + data.substr(27, 46));
    EXPECT_EQ(data.find('\n'), 72u);
  }
}

// Kepler's equation E - e sin E = M by Newton's method in double precision.
double eccentric_anomaly(double e, double m) {
  double x = m;
  for (int k = 0; k < 50; ++k) x -= (x - e * std::sin(x) - m) / (1 - e * std::cos(x));
  return x;
}

// POS: at perigee the spacecraft is 24000 km from the Earth along GEI x;
// every stored vector is as long as the orbit radius at its time, in Earth
// radii, up to 136000 km at apogee half a period later.
TEST(SynthWaves, PositionsFollowTheOrbit) {
  TempDir dir("synth_waves");
  const RunResult run = rt::testing::run_program(dir, PROGRAM, "POS\n");
  ASSERT_EQ(run.status, 0);
  read_back(dir, "VIV2_simulated_POS_data.zsf");
  const std::int64_t n = zsf::manda_param.block_number;
  ASSERT_EQ(n, 3753);

  // Values of (e15.6) carry six significant digits.
  EXPECT_NEAR(norm(1), 24000.0 / 6378.0, 1e-5 * 3.8);
  kavum::cp_time_param(2020, 2, 5, 15, 0, 0);
  float x, y, z;
  kavum::t_gei_to_gse(24000.0f / 6378.0f, 0.0f, 0.0f, x, y, z);
  EXPECT_NEAR(zsf::r_data_vector(1, 1), x, 5e-6);
  EXPECT_NEAR(zsf::r_data_vector(2, 1), y, 5e-6);
  EXPECT_NEAR(zsf::r_data_vector(3, 1), z, 5e-6);

  const double period = 2 * M_PI * std::sqrt(std::pow(80000.0e3, 3) / (6.67259e-11 * 5.9736e24));
  EXPECT_NEAR(period, 225190.234, 0.1);
  std::int64_t far = 1;
  for (std::int64_t i = 1; i <= n; ++i) {
    const double mean = 2 * M_PI * 60.0 * static_cast<double>(i - 1) / period;
    const double radius = 80000.0 * (1 - 0.7 * std::cos(eccentric_anomaly(0.7, mean)));
    ASSERT_NEAR(norm(i), radius / 6378.0, 1e-5 * radius / 6378.0) << i;
    if (norm(i) > norm(far)) far = i;
  }
  EXPECT_NEAR(norm(far), 136000.0 / 6378.0, 1e-3);
  // Six digits cannot tell apart the samples of the last ten minutes before
  // and after apogee.
  EXPECT_NEAR(static_cast<double>(far - 1) * 60.0, period / 2, 600.0);
}

// MAG: the first vector is (r, -r, r/2) with r the first random number of a
// run; the field ramps by 50, 50 and 100 nT over the three hours; two runs
// give the same data.
TEST(SynthWaves, MagneticFieldRampWithOneRandomNumberPerSample) {
  util::crandom_ii = 0;  // the next number is the first of a run
  float r = 0.0f;
  util::crandom01(r, 1.0f);
  TempDir dir("synth_waves");
  RunResult run = rt::testing::run_program(dir, PROGRAM, "MAG\n");
  ASSERT_EQ(run.status, 0);
  const std::string first = read_file(dir.file("VIV2_simulated_MAG_data.zsf"));
  read_back(dir, "VIV2_simulated_MAG_data.zsf");
  EXPECT_NEAR(zsf::r_data_vector(1, 1), r, 1e-6);
  EXPECT_NEAR(zsf::r_data_vector(2, 1), -r, 1e-6);
  EXPECT_NEAR(zsf::r_data_vector(3, 1), r / 2, 1e-6);
  for (std::int64_t i = 1; i <= 10800; i += 97) {
    const double ramp = 50.0 * static_cast<double>(i - 1) / 10800.0;
    const float bx = zsf::r_data_vector(1, i), by = zsf::r_data_vector(2, i), bz = zsf::r_data_vector(3, i);
    EXPECT_NEAR(bx + by, 2 * ramp, 1e-4) << i;
    const double noise = (bx - by) / 2;
    EXPECT_GE(noise, -1e-6) << i;
    EXPECT_LT(noise, 1.0) << i;
    EXPECT_NEAR(bz, noise / 2 + 2 * ramp, 1e-4) << i;
  }
  run = rt::testing::run_program(dir, PROGRAM, "MAG\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(data_part(read_file(dir.file("VIV2_simulated_MAG_data.zsf"))), data_part(first));
}

// ULF: a hundredth of the wave in the first and last hours, the wave itself
// in the middle hour. Around k = (0.5, 0.5, 1) the ellipse's axes are
// x' = (1, 1, -1)/sqrt3 (a = 10) and y' = (-1, 1, 0)/sqrt2 (b = 9): along x
// and y the wave reaches sqrt(100/3 + 81/2) = 8.59 nT, along z 10/sqrt3 =
// 5.77 nT, and its length is between 9 and 10 nT.
TEST(SynthWaves, UlfWaveEnvelope) {
  TempDir dir("synth_waves");
  const RunResult run = rt::testing::run_program(dir, PROGRAM, "ULF\n");
  ASSERT_EQ(run.status, 0);
  read_back(dir, "VIV2_simulated_ULF_data.zsf");
  ASSERT_EQ(zsf::manda_param.block_number, 270000);
  std::array<float, 3> outer{}, middle{};
  float longest = 0.0f;
  for (std::int64_t i = 1; i <= 270000; ++i) {
    const bool inner = i > 90000 && i <= 180000;
    if (inner) longest = std::max(longest, norm(i));
    for (std::int64_t c = 1; c <= 3; ++c) {
      float& top = inner ? middle[static_cast<std::size_t>(c - 1)] : outer[static_cast<std::size_t>(c - 1)];
      top = std::max(top, std::fabs(zsf::r_data_vector(c, i)));
    }
  }
  const std::array<float, 3> amplitude = {8.59f, 8.59f, 5.77f};
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_LT(outer[c], 0.11f) << c;
    EXPECT_NEAR(middle[c], amplitude[c], 0.02f) << c;
  }
  EXPECT_NEAR(longest, 10.0f, 0.02f);
}

TEST(SynthWaves, RefusedAnswersWriteNothing) {
  for (const char* answer : {"ulf", "XYZ", "PO", "Pos"}) {
    TempDir dir("synth_waves");
    const RunResult run = rt::testing::run_program(dir, PROGRAM, std::string(answer) + "\n");
    EXPECT_EQ(run.status, 1) << answer;
    EXPECT_EQ(run.err, abort_stop) << answer;
    std::string echo(answer);
    echo.resize(3, ' ');
    EXPECT_EQ(run.out, " kinf od data ? ULF,MAG or POS\n " + echo + "\n Only ULF, MAG or POS\n") << answer;
    EXPECT_TRUE(files_in(dir).empty()) << answer;
  }
  TempDir dir("synth_waves");
  const RunResult run = rt::testing::run_program(dir, PROGRAM, "");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(files_in(dir).empty());
}

}  // namespace

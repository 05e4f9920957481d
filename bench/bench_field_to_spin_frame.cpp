// field_to_spin_frame end to end on a generated day of FGM data at 5 vectors
// per second: 432000 records of 11 values, the variables in a header include
// file named by one INCLUDE line. Counters: records per second, the peak
// resident memory of the run and its ratio to the input's size (at most 3),
// and, in the same run, the blocks per second of zsf_r_file on a VecTime file
// of as many 3-component blocks: the converter must reach at least a third of
// that rate. Both rates are those of the fastest of five runs; each run
// starts without the files the run before wrote. The files live in a
// temporary directory, removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/bench_support.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"
#include "zsf/zsf.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int records = 432000;  // one day at 5 vectors per second

std::string time_tag(long long ms, bool micro) {
  char text[40];
  const long long s = ms / 1000;
  std::snprintf(text, sizeof text, "2001-02-01T%02lld:%02lld:%02lld.%03lld%s", s / 3600, s / 60 % 60, s % 60, ms % 1000,
                micro ? "000Z" : "Z");
  return text;
}

const char* variables_ceh =
    "START_VARIABLE = time_tags__C1_CP_FGM_5VPS\n  SIZES = 1\n  VALUE_TYPE = ISO_TIME\n"
    "END_VARIABLE = time_tags__C1_CP_FGM_5VPS\n"
    "START_VARIABLE = half_interval__C1_CP_FGM_5VPS\n  SIZES = 1\n  VALUE_TYPE = FLOAT\n"
    "END_VARIABLE = half_interval__C1_CP_FGM_5VPS\n"
    "START_VARIABLE = B_vec_xyz_gse__C1_CP_FGM_5VPS\n  CATDESC = \"Magnetic Field Vector\"\n  SIZES = 3\n"
    "  VALUE_TYPE = FLOAT\n  COORDINATE_SYSTEM = \"GSE\"\n  DEPEND_0 = time_tags__C1_CP_FGM_5VPS\n"
    "END_VARIABLE = B_vec_xyz_gse__C1_CP_FGM_5VPS\n"
    "START_VARIABLE = B_mag__C1_CP_FGM_5VPS\n  SIZES = 1\n  VALUE_TYPE = FLOAT\nEND_VARIABLE = B_mag__C1_CP_FGM_5VPS\n"
    "START_VARIABLE = sc_pos_xyz_gse__C1_CP_FGM_5VPS\n  SIZES = 3\n  VALUE_TYPE = FLOAT\n"
    "END_VARIABLE = sc_pos_xyz_gse__C1_CP_FGM_5VPS\n"
    "START_VARIABLE = range__C1_CP_FGM_5VPS\n  SIZES = 1\n  VALUE_TYPE = INT\nEND_VARIABLE = range__C1_CP_FGM_5VPS\n"
    "START_VARIABLE = tm__C1_CP_FGM_5VPS\n  SIZES = 1\n  VALUE_TYPE = INT\nEND_VARIABLE = tm__C1_CP_FGM_5VPS\n";

void write_cef_day(const fs::path& dir) {
  std::ofstream(dir / "C1_CH_FGM_5VPS.ceh") << variables_ceh;
  std::ofstream out(dir / "fgm_day.cef");
  out << "!\n! a generated day of FGM data\n!\nFILE_NAME = \"fgm_day.cef\"\nFILE_FORMAT_VERSION = \"CEF-2.0\"\n"
         "END_OF_RECORD_MARKER = \"$\"\n!\nINCLUDE = \"C1_CH_FGM_5VPS.ceh\"\n"
         "START_META = LOGICAL_FILE_ID\n   ENTRY = \"C1_CP_FGM_5VPS__20010201\"\nEND_META = LOGICAL_FILE_ID\n"
         "DATA_UNTIL = \"END_OF_FILE\"\n";
  char line[256];
  for (int i = 0; i < records; ++i) {
    const double t = 0.2 * i;
    std::snprintf(line, sizeof line, "%s, 0.100, %.3f, %.3f, %.3f, %.3f, %.1f, %.1f, %.1f, 3, 0 $\n",
                  time_tag(200LL * i, false).c_str(), 20.0 * std::sin(t / 600.0), -15.0 + std::cos(t / 50.0),
                  4.0 * std::sin(t / 7.0), 25.0, 60000.0 - t / 10.0, -20000.0 + t / 20.0, 10000.0);
    out << line;
  }
  out << "END_OF_FILE\n";
}

void write_zsf_vectime(const fs::path& path) {
  bench_support::set_vectime_records(records, 0.2, 5.0,
                                    [](std::int64_t k) { return bench_support::iso_time("2001-02", 1, 200000LL * k); });
  for (int i = 1; i <= records; ++i) {
    zsf::r_data_vector(1, i) = 0.001f * static_cast<float>(i);
    zsf::r_data_vector(2, i) = -12.5f;
    zsf::r_data_vector(3, i) = 1.0e-3f * static_cast<float>(i % 977);
  }
  const bench_support::QuietStdout quiet;
  zsf::zsf_w_file(21, path.string());
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FieldToSpinFrameDay(benchmark::State& state) {
  const rt::testing::TempDir dir("bench_field_to_spin_frame");
  write_cef_day(dir.path());
  const double input_mb = static_cast<double>(fs::file_size(dir.file("fgm_day.cef"))) / 1e6;
  static const std::string program = rt::testing::built_program("field_to_spin_frame");
  double best = 1e30;
  for (auto _ : state) {
    // Every run converts as the first one does, with no copy or output of
    // the run before to replace: replacing them costs the system tens of
    // milliseconds of freeing pages, which says nothing about the program.
    state.PauseTiming();
    fs::remove(dir.file("concatenated_fgm_day.cef"));
    fs::remove(dir.file("concatenated_fgm_day_sr2.cef"));
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const rt::testing::RunResult r = rt::testing::run_program(dir, program, "fgm_day.cef\n102.49, -63.95\n");
    const double s = seconds_since(start);
    if (r.status != 0) throw std::runtime_error("field_to_spin_frame did not end normally: " + r.err);
    best = std::min(best, s);
    state.SetIterationTime(s);
  }
  rusage children{};
  ::getrusage(RUSAGE_CHILDREN, &children);
  const double peak_mb = static_cast<double>(children.ru_maxrss) * 1024.0 / 1e6;

  // zsf_r_file on a VecTime file of as many blocks, in this process.
  const fs::path zsf_path = dir.file("vectime.zsf");
  write_zsf_vectime(zsf_path);
  zsf::data_index.release();
  zsf::r_data_vector.release();
  double zsf_best = 1e30;
  for (int k = 0; k < 5; ++k) {
    const bench_support::QuietStdout quiet;
    const auto start = std::chrono::steady_clock::now();
    zsf::zsf_r_file(1, zsf_path.string());
    zsf_best = std::min(zsf_best, seconds_since(start));
  }
  const double f2s_rate = records / best, zsf_rate = records / zsf_best;
  state.counters["records_per_s"] = f2s_rate;
  state.counters["zsf_r_file_blocks_per_s"] = zsf_rate;
  state.counters["rate_ratio"] = f2s_rate / zsf_rate;
  state.counters["input_MB"] = input_mb;
  state.counters["peak_MB"] = peak_mb;
  state.counters["peak_over_input"] = peak_mb / input_mb;
  std::fprintf(stderr, "records/s %.0f, zsf_r_file blocks/s %.0f, peak %.1f MB for %.1f MB of input\n", f2s_rate,
               zsf_rate, peak_mb, input_mb);
  if (f2s_rate * 3.0 < zsf_rate) state.SkipWithError("below a third of the rate of zsf_r_file");
  if (peak_mb > 3.0 * input_mb) state.SkipWithError("peak memory above three times the input's size");
}

BENCHMARK(BM_FieldToSpinFrameDay)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// export_dynspec end to end on two spectrogram files with the same header:
// 10 blocks and 2000 blocks of 512 bins (DATA_DIMENSION 6 and 512, about
// 80 MB). The program reads the header only, so the large file must take at
// most 1.5 times the time of the small one. The inputs are written with the
// ZSF writer into a temporary directory, removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/bench_support.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/program_run.hpp"
#include "zsf/testing/zsf_fixture.hpp"
#include "zsf/zsf.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int bins = 512;
std::string index_of(std::int64_t k) {
  // One spectrum every 10.24 s from 2001-02-01T00:00:00.
  return bench_support::iso_time("2001-02", 1, k * 10240000);
}

// A spectrogram file of `blocks` blocks of complex spectra of three components.
void write_input(const fs::path& path, std::int64_t blocks) {
  zsf_fixture::SpectrogramFile file;
  auto& h = file.header = bench_support::bare_header();
  h.mission = "CLUSTER";
  h.observatory_number = 2;
  h.experiment = "ZORVA-SC";
  h.mode = "NBR";
  h.index_units = "ISO_TIME";
  h.data_label = "BxR ; BxI ; ByR ; ByI ; BzR ; BzI";
  h.data_type = "FLT";
  h.data_units = "nT ; nT ; nT ; nT ; nT; nT";
  h.data_format = "(5(E11.4,2x),E11.4)";
  h.coordinate_system = "SR2";
  h.first_index = index_of(0);
  h.last_index = index_of(blocks - 1);
  h.time_resolution = 10.24;
  h.frequency_resolution = 25.0 / 1024.0;
  file.components = 6;
  file.bins = bins;
  file.constants.sample_rate = 25.0;
  file.constants.spectra_kernel_size = 1024;
  file.constants.spectra_shift_size = 512;
  zsf_fixture::fill_spectrogram_header(file, blocks);
  for (std::int64_t k = 1; k <= blocks; ++k) {
    zsf::data_index(k) = rt::fit(index_of(k - 1), zsf::index_len);
    for (int f = 1; f <= bins; ++f)
      for (int c = 1; c <= 6; ++c)
        zsf::r_data_matrix(c, f, k) = static_cast<float>(std::cos(0.01 * static_cast<double>(f * c + k)));
  }
  const bench_support::QuietStdout quiet;
  zsf::zsf_w_file(21, path.string());
}

// Runs the program in the directory with the input's path as its answer;
// returns the wall time in milliseconds.
double run_export(const rt::testing::TempDir& dir, const fs::path& input) {
  static const std::string program = rt::testing::built_program("export_dynspec");
  const auto start = std::chrono::steady_clock::now();
  const rt::testing::RunResult r = rt::testing::run_program(dir, program, input.string() + "\n");
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (r.status != 0) throw std::runtime_error("export_dynspec did not end normally: " + r.err);
  return ms;
}

// Each iteration runs the program on both files; the fastest run of each
// is reported, and their ratio.
void BM_ExportDynspecReadsTheHeaderOnly(benchmark::State& state) {
  const rt::testing::TempDir dir("bench_export_dynspec");
  const fs::path small = dir.file("spectra_10.zsf");
  const fs::path large = dir.file("spectra_2000.zsf");
  write_input(small, 10);
  write_input(large, 2000);
  double small_ms = 1e30, large_ms = 1e30;
  for (auto _ : state) {
    const double s = run_export(dir, small);
    const double l = run_export(dir, large);
    small_ms = std::min(small_ms, s);
    large_ms = std::min(large_ms, l);
    state.SetIterationTime(l / 1000.0);
  }
  state.counters["small_ms"] = small_ms;
  state.counters["large_ms"] = large_ms;
  state.counters["large_file_MB"] = static_cast<double>(fs::file_size(large)) / 1e6;
  state.counters["ratio"] = large_ms / small_ms;
  if (large_ms > 1.5 * small_ms) state.SkipWithError("the large file took more than 1.5 times the small one");
}

BENCHMARK(BM_ExportDynspecReadsTheHeaderOnly)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

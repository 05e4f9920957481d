// ZSF library throughput: a VecTime FLT file of one million blocks of three
// components, written with zsf_w_file and read back with zsf_r_file.
// Counters: blocks per second, megabytes per second (file size / time) and
// the peak resident memory of the process after the read. The last benchmark
// reads the file with the library and parses the same numbers with
// std::from_chars in the same run, and gives the ratio of the two rates. The
// file lives in a temporary directory removed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "bench/bench_support.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"
#include "zsf/zsf.hpp"

namespace {

constexpr int blocks = 1000000;
const rt::testing::TempDir& work_dir() {
  static const rt::testing::TempDir dir("bench_zsf");
  return dir;
}
const std::string bench_path = work_dir().file("vectime.zsf").string();

std::string iso(long long ms) {
  using rt::fmt::edit_i;
  const long long s = ms / 1000;
  return "2020-02-05T" + edit_i(s / 3600 % 24, 2, 2) + ":" + edit_i(s / 60 % 60, 2, 2) + ":" + edit_i(s % 60, 2, 2) +
         "." + edit_i(ms % 1000, 3, 3) + "000Z";
}

void fill_file() {
  bench_support::set_vectime_records(blocks, 0.04, 25.0, [](std::int64_t k) { return iso(40LL * k); });  // 25 Hz
  for (int i = 1; i <= blocks; ++i) {
    zsf::r_data_vector(1, i) = 0.001f * static_cast<float>(i);
    zsf::r_data_vector(2, i) = -12.5f;
    zsf::r_data_vector(3, i) = 1.0e-3f * static_cast<float>(i % 977);
  }
}

void set_counters(benchmark::State& state, std::uintmax_t bytes) {
  state.counters["blocks_per_s"] =
      benchmark::Counter(static_cast<double>(blocks) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["MB_per_s"] = benchmark::Counter(static_cast<double>(bytes) / 1.0e6 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void BM_zsf_write_vectime(benchmark::State& state) {
  fill_file();
  for (auto _ : state) {
    const bench_support::QuietStdout quiet;  // the library's progress lines
    zsf::zsf_w_file(1, bench_path);
  }
  set_counters(state, std::filesystem::file_size(bench_path));
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(bench_path)) / 1.0e6;
  zsf::data_index.release();
  zsf::r_data_vector.release();
}

void BM_zsf_read_vectime(benchmark::State& state) {
  if (!std::filesystem::exists(bench_path)) {
    fill_file();
    const bench_support::QuietStdout quiet;  // the library's progress lines
    zsf::zsf_w_file(1, bench_path);
  }
  zsf::data_index.release();
  zsf::r_data_vector.release();
  state.counters["rss_before_read_MB"] = bench_support::self_peak_rss_mb();
  for (auto _ : state) {
    const bench_support::QuietStdout quiet;  // the library's progress lines
    zsf::zsf_r_file(1, bench_path);
  }
  set_counters(state, std::filesystem::file_size(bench_path));
  state.counters["peak_rss_after_read_MB"] = bench_support::self_peak_rss_mb();
}

// The reference: the three values after the index of every data line,
// parsed with std::from_chars from the file's text already in memory.
double from_chars_seconds(const std::string& text, double& checksum) {
  const auto start = std::chrono::steady_clock::now();
  std::size_t at = text.find("START INDEXED_DATA");
  at = text.find('\n', at) + 1;
  std::string_view rest(text);
  rest.remove_prefix(at);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    const std::size_t z = line.find('Z');
    if (z == std::string_view::npos) continue;  // the end line
    const char* p = line.data() + z + 1;
    const char* const last = line.data() + line.size();
    for (int k = 0; k < 3; ++k) {
      while (p < last && *p == ' ') ++p;
      float v = 0.0f;
      p = std::from_chars(p, last, v).ptr;
      checksum += v;
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_zsf_read_against_from_chars(benchmark::State& state) {
  if (!std::filesystem::exists(bench_path)) {
    fill_file();
    const bench_support::QuietStdout quiet;
    zsf::zsf_w_file(1, bench_path);
  }
  std::ostringstream whole;
  whole << std::ifstream(bench_path).rdbuf();
  const std::string text = whole.str();
  double reference = 0.0, library = 0.0, checksum = 0.0;
  for (auto _ : state) {
    reference += from_chars_seconds(text, checksum);
    const auto start = std::chrono::steady_clock::now();
    {
      const bench_support::QuietStdout quiet;
      zsf::zsf_r_file(1, bench_path);
    }
    library += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(checksum);
  }
  set_counters(state, std::filesystem::file_size(bench_path));
  // Goal: the library reads at 40% or more of the from_chars rate.
  state.counters["read_rate_over_from_chars"] = reference / library;
  state.counters["from_chars_s"] = reference / static_cast<double>(state.iterations());
  state.counters["zsf_read_s"] = library / static_cast<double>(state.iterations());
  zsf::data_index.release();
  zsf::r_data_vector.release();
  std::filesystem::remove(bench_path);
}

BENCHMARK(BM_zsf_write_vectime)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_zsf_read_vectime)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_zsf_read_against_from_chars)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// extract_window on VecTime files of 10^5 and 10^6 blocks, with a window of
// half the file, beside zsf_r_file reading the same file. Counters:
//   lines_per_s   data lines extract_window copies per second (whole run)
//   blocks_per_s  blocks zsf_r_file reads per second
//   peak_rss_MB   peak resident memory of the extract_window process
// The copy must keep up with the reader, and its peak memory must not grow
// with the file (10^5 and 10^6 blocks within 10% of each other).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench/bench_support.hpp"
#include "runtime/stop.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"
#include "zsf/zsf.hpp"

namespace {

using bench_support::block_time;

// One directory per block count, holding in.zsf, kept for the whole run.
const rt::testing::TempDir& file_dir(long n) {
  static std::map<long, std::unique_ptr<rt::testing::TempDir>> dirs;
  auto& dir = dirs[n];
  if (dir) return *dir;
  dir = std::make_unique<rt::testing::TempDir>("bench_extract_window");
  bench_support::write_vectime(dir->file("in.zsf"), n, 0.0);
  dir->write("answers.txt", "in.zsf\nout.zsf\n" + block_time(n / 4) + "\n" + block_time(n / 4 + n / 2 - 1) + "\n");
  return *dir;
}

void BM_ExtractWindow(benchmark::State& state) {
  const long n = state.range(0);
  const rt::testing::TempDir& dir = file_dir(n);
  const std::string program = rt::testing::built_program("extract_window");
  const bench_support::ChildRun last = bench_support::time_runs(
      state, [&] { return bench_support::run_program(dir.path(), "answers.txt", program); }, "extract_window failed");
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(n / 2) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = last.peak_rss_mb;
}
BENCHMARK(BM_ExtractWindow)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ZsfReadFile(benchmark::State& state) {
  const long n = state.range(0);
  const rt::testing::TempDir& dir = file_dir(n);
  const std::string path = dir.file("in.zsf").string();
  bench_support::time_runs(
      state, [&] { return bench_support::run_library_call(dir.path(), "answers.txt", [&] { zsf::zsf_r_file(1, path); }); },
      "zsf_r_file failed");
  state.counters["blocks_per_s"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ZsfReadFile)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

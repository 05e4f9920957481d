// Calibration throughput of s300_unfold at level 7 with n_kern 512: the
// built program is run on a synthetic GEOS/S300 file of 4096 lines; the rate
// is given in calibrated (written) samples per second and in input samples
// per second. Arguments: n_shift. With SUITE_BENCH_BASELINE set to a
// directory that holds another build's s300_unfold, each iteration runs that
// program too and speedup = its time / this build's time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <cstdlib>
#include <string>

#include "bench/bench_support.hpp"
#include "runtime/testing/program_run.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int n_lines = 4096;
constexpr int n_kern = 512;

// The working directory of every run, removed when the benchmarks end.
const rt::testing::TempDir& work_dir() {
  static const rt::testing::TempDir dir("bench_s300");
  return dir;
}

// The input file, made once by the sample generator.
bool make_input() {
  if (work_dir().exists("in.zsf")) return true;
  const rt::testing::RunResult r =
      rt::testing::run_program(work_dir(), "/bin/sh",
                               "'" + rt::testing::built_program("make_s300_sample") + "' in.zsf " +
                                   std::to_string(n_lines) + " > /dev/null\n");
  return r.status == 0 && work_dir().exists("in.zsf");
}

void BM_s300_unfold_level7(benchmark::State& state) {
  const int n_shift = static_cast<int>(state.range(0));
  if (!make_input()) {
    state.SkipWithError("cannot build the input (make_s300_sample missing?)");
    return;
  }
  // The programs run through the benchmarks' spawning runner, their console
  // on /dev/null: the time is the program's, not a shell's.
  work_dir().write("answers.txt", "in.zsf\nout.zsf\n0.3\n0.1\n0.2, 0.\n7\n" + std::to_string(n_kern) + "\n" +
                                      std::to_string(n_shift) + "\ntrapezium\n");
  const fs::path dir = work_dir().file("answers.txt").parent_path();
  const std::string program = rt::testing::built_program("s300_unfold");
  const char* baseline_dir = std::getenv("SUITE_BENCH_BASELINE");
  const std::string baseline = baseline_dir ? std::string(baseline_dir) + "/s300_unfold" : std::string();
  const int windows = (n_lines - n_kern) / n_shift + 1;
  double seconds = 0.0, baseline_seconds = 0.0;
  for (auto _ : state) {
    const bench_support::ChildRun run = bench_support::run_program(dir, "answers.txt", program);
    if (run.status != 0) {
      state.SkipWithError("s300_unfold failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    seconds += run.seconds;
    if (baseline.empty()) continue;
    const bench_support::ChildRun base = bench_support::run_program(dir, "answers.txt", baseline);
    if (base.status != 0) {
      state.SkipWithError("the baseline s300_unfold failed");
      return;
    }
    baseline_seconds += base.seconds;
  }
  // Goal: 2 or more at n_shift 4.
  if (!baseline.empty()) state.counters["speedup"] = baseline_seconds / seconds;
  const double written = static_cast<double>(windows) * n_shift;
  state.counters["samples_per_second"] =
      benchmark::Counter(written * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["input_samples_per_second"] =
      benchmark::Counter(static_cast<double>(n_lines) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_s300_unfold_level7)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

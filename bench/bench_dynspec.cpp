// dynspec_make end to end on large VecTime files (three components): wall
// time, samples per second and the peak memory of the program's process.
// The input files are written once per run into a temporary directory that
// is removed at the end (the 10^7-sample file takes 730 MB). Two lengths show
// that the memory does not grow with the input: the program holds one
// window, not the series.
//
// With SUITE_BENCH_BASELINE set to a directory that holds another build's
// dynspec_make (for instance one built from an earlier commit), each
// iteration runs that program too on the same input, checks that both write
// the same spectra, and reports speedup = its time / this build's time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/bench_support.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/program_run.hpp"
#include "zsf/zsf.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int n_kern = 1024;
constexpr int n_shift = 512;

// The program runs through the benchmarks' spawning runner rather than the
// test kit's, so that wait4 gives the peak memory of its own process.
fs::path program_path() { return rt::testing::built_program("dynspec_make"); }

std::string index_of(std::int64_t k) {
  // 125 samples per second from 2001-02-03T00:00:00.
  return bench_support::iso_time("2001-02", 3, k * 8000);
}

// Writes a VecTime file of `samples` lines: three tones and a little noise.
void write_input(const fs::path& path, std::int64_t samples) {
  bench_support::set_vectime_records(samples, 0.008, 125.0, index_of);
  std::uint32_t noise = 12345u;
  for (std::int64_t k = 1; k <= samples; ++k) {
    const double t = static_cast<double>(k) * 0.008;
    for (int c = 1; c <= 3; ++c) {
      noise = noise * 1664525u + 1013904223u;
      const double r = static_cast<double>(noise >> 8) / 16777216.0 - 0.5;
      zsf::r_data_vector(c, k) = static_cast<float>(std::sin(6.283185307 * (1.5 * c) * t) + 0.1 * r);
    }
  }
  // The writer's console lines go to /dev/null.
  const bench_support::QuietStdout quiet;
  zsf::zsf_w_file(21, path.string());
}

// Where the inputs, answers and outputs live; removed when the run ends.
const rt::testing::TempDir& work_dir() {
  static const rt::testing::TempDir dir("bench_dynspec");
  return dir;
}

// The input file of `samples` lines, written once. It is written by a child
// process, so that this process stays small: the peak memory reported for
// the program's process includes what its parent held when it started.
fs::path input_file(std::int64_t samples) {
  const fs::path path = work_dir().file("input_" + std::to_string(samples) + ".zsf");
  const fs::path done = path.string() + ".done";
  if (fs::exists(path) && fs::exists(done)) return path;
  bench_support::in_child([&] { write_input(path, samples); }, "cannot write " + path.string());
  std::ofstream(done) << "ok\n";
  return path;
}

// Runs the program with its answers on standard input and its console on
// /dev/null; returns the wall time and the child's peak resident memory.
bench_support::ChildRun run_program(const fs::path& program, const fs::path& input, const fs::path& output) {
  const fs::path answers = work_dir().file("answers.txt");
  std::ofstream(answers) << input.string() << "\n" << output.string() << "\n"
                         << n_kern << "\n" << n_shift << "\n" << "trapezium\n";
  return bench_support::run_program(answers.parent_path(), answers.filename().string(), program.string());
}

// True when two outputs hold the same lines from "START INDEXED_DATA" on
// (the header holds the creation date, which differs from run to run). Read
// line by line: this process stays small, as the next child's peak memory
// counts what its parent held.
bool same_spectra(const fs::path& a, const fs::path& b) {
  std::ifstream in_a(a), in_b(b);
  std::string la, lb;
  auto skip_header = [](std::ifstream& in, std::string& line) {
    while (std::getline(in, line))
      if (line == "START INDEXED_DATA") return true;
    return false;
  };
  if (!skip_header(in_a, la) || !skip_header(in_b, lb)) return false;
  for (;;) {
    const bool ga = static_cast<bool>(std::getline(in_a, la));
    const bool gb = static_cast<bool>(std::getline(in_b, lb));
    if (ga != gb) return false;
    if (!ga) return true;
    if (la != lb) return false;
  }
}

void BM_DynspecMake(benchmark::State& state) {
  const std::int64_t samples = state.range(0);
  const fs::path input = input_file(samples);
  const fs::path output = work_dir().file("out.zsf");
  const fs::path baseline_output = work_dir().file("out_baseline.zsf");
  const char* baseline_dir = std::getenv("SUITE_BENCH_BASELINE");
  const fs::path baseline = baseline_dir ? fs::path(baseline_dir) / "dynspec_make" : fs::path();
  bench_support::ChildRun run, base;
  double seconds = 0.0, baseline_seconds = 0.0;
  bool same = true;
  for (auto _ : state) {
    run = run_program(program_path(), input, output);
    state.SetIterationTime(run.seconds);
    seconds += run.seconds;
    if (!baseline.empty()) {
      base = run_program(baseline, input, baseline_output);
      baseline_seconds += base.seconds;
      same = same && same_spectra(output, baseline_output);
    }
  }
  std::error_code ec;
  fs::remove(output, ec);
  fs::remove(baseline_output, ec);
  if (run.status != 0) state.SkipWithError("dynspec_make did not end normally");
  state.counters["samples_per_s"] =
      benchmark::Counter(static_cast<double>(samples) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = run.peak_rss_mb;
  state.counters["wall_s"] = run.seconds;
  if (!baseline.empty()) {
    if (base.status != 0) state.SkipWithError("the baseline dynspec_make did not end normally");
    if (!same) state.SkipWithError("the baseline wrote other spectra");
    // Goal: 5 or more, with peak_rss_MB under 10.
    state.counters["speedup"] = baseline_seconds / seconds;
    state.counters["baseline_wall_s"] = base.seconds;
  }
}

BENCHMARK(BM_DynspecMake)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

// dynspec_make end to end on large VecTime files (three components): wall
// time, samples per second and the peak memory of the program's process.
// The input files are written once under /tmp with the ZSF writer and kept
// for later runs. Two lengths show that the memory does not grow with the
// input: the program holds one window, not the series.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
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

// The input file of `samples` lines, written once. It is written by a child
// process, so that this process stays small: the peak memory reported for
// the program's process includes what its parent held when it started.
fs::path input_file(std::int64_t samples) {
  const fs::path path = "/tmp/bench_dynspec_" + std::to_string(samples) + ".zsf";
  const fs::path done = path.string() + ".done";
  if (fs::exists(path) && fs::exists(done)) return path;
  bench_support::in_child([&] { write_input(path, samples); }, "cannot write " + path.string());
  std::ofstream(done) << "ok\n";
  return path;
}

// Runs the program with its answers on standard input and its console on
// /dev/null; returns the wall time and the child's peak resident memory.
bench_support::ChildRun run_program(const fs::path& input, const fs::path& output) {
  const fs::path answers = "/tmp/bench_dynspec_answers.txt";
  std::ofstream(answers) << input.string() << "\n" << output.string() << "\n"
                         << n_kern << "\n" << n_shift << "\n" << "trapezium\n";
  return bench_support::run_program(answers.parent_path(), answers.filename().string(), program_path().string());
}

void BM_DynspecMake(benchmark::State& state) {
  const std::int64_t samples = state.range(0);
  const fs::path input = input_file(samples);
  const fs::path output = "/tmp/bench_dynspec_out.zsf";
  bench_support::ChildRun run;
  for (auto _ : state) {
    run = run_program(input, output);
    state.SetIterationTime(run.seconds);
  }
  std::error_code ec;
  fs::remove(output, ec);
  if (run.status != 0) state.SkipWithError("dynspec_make did not end normally");
  state.counters["samples_per_s"] =
      benchmark::Counter(static_cast<double>(samples) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = run.peak_rss_mb;
  state.counters["wall_s"] = run.seconds;
}

BENCHMARK(BM_DynspecMake)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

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

#include "runtime/fixed_text.hpp"
#include "runtime/testing/program_run.hpp"
#include "zsf/zsf.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int n_kern = 1024;
constexpr int n_shift = 512;

// The program runs through posix_spawn here rather than the test kit's
// runner, so that wait4 gives the peak memory of its own process.
fs::path program_path() { return rt::testing::built_program("dynspec_make"); }

std::string index_of(std::int64_t k) {
  // 125 samples per second from 2001-02-03T00:00:00.
  const std::int64_t us = k * 8000;
  const std::int64_t s = us / 1000000;
  char text[40];
  std::snprintf(text, sizeof text, "2001-02-%02lldT%02lld:%02lld:%02lld.%06lldZ",
                static_cast<long long>(3 + s / 86400), static_cast<long long>(s / 3600 % 24),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60),
                static_cast<long long>(us % 1000000));
  return text;
}

// Writes a VecTime file of `samples` lines: three tones and a little noise.
void write_input(const fs::path& path, std::int64_t samples) {
  zsf::zsf_set_default_init();
  auto& m = zsf::manda_param;
  auto text = [](const char* t) { return rt::fit(t, zsf::par_len); };
  m.file_class = text("VecTime");
  m.file_format_version = text("Kestan_Format_File V 2.3");
  m.index_label = text("Time");
  m.index_format = text("(a27)");
  m.index_extension_format = text("none");
  m.data_label = text("Bx ; By ; Bz");
  m.data_type = text("FLT");
  m.data_units = text("nT ; nT ; nT");
  m.data_format = text("(3e15.6)");
  m.data_form = text("Vector");
  m.data_dimension = {3, 1};
  m.block_number = static_cast<std::int32_t>(samples);
  m.block_first_index = rt::fit(index_of(0), zsf::par_len);
  m.block_last_index = rt::fit(index_of(samples - 1), zsf::par_len);
  zsf::optio_param.time_resolution = 0.008;
  zsf::const_data.sample_rate = 125.0;
  zsf::data_index.allocate(samples);
  zsf::r_data_vector.allocate(3, samples);
  std::uint32_t noise = 12345u;
  for (std::int64_t k = 1; k <= samples; ++k) {
    zsf::data_index(k) = rt::fit(index_of(k - 1), zsf::index_len);
    const double t = static_cast<double>(k) * 0.008;
    for (int c = 1; c <= 3; ++c) {
      noise = noise * 1664525u + 1013904223u;
      const double r = static_cast<double>(noise >> 8) / 16777216.0 - 0.5;
      zsf::r_data_vector(c, k) = static_cast<float>(std::sin(6.283185307 * (1.5 * c) * t) + 0.1 * r);
    }
  }
  // The writer's console lines go to /dev/null.
  std::fflush(stdout);
  const int saved = dup(1);
  const int devnull = open("/dev/null", O_WRONLY);
  dup2(devnull, 1);
  zsf::zsf_w_file(21, path.string());
  std::fflush(stdout);
  dup2(saved, 1);
  close(devnull);
  close(saved);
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
  const pid_t pid = fork();
  if (pid == 0) {
    write_input(path, samples);
    std::fflush(nullptr);
    _exit(0);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (!WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) throw std::runtime_error("cannot write " + path.string());
  std::ofstream(done) << "ok\n";
  return path;
}

struct ChildRun {
  double seconds = 0.0;
  long max_rss_kb = 0;
  int status = -1;
};

// Runs the program with its answers on standard input and its console on
// /dev/null; returns the wall time and the child's peak resident memory.
ChildRun run_program(const fs::path& program, const fs::path& input, const fs::path& output) {
  const fs::path answers = work_dir().file("answers.txt");
  std::ofstream(answers) << input.string() << "\n" << output.string() << "\n"
                         << n_kern << "\n" << n_shift << "\n" << "trapezium\n";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, answers.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string prog = program.string();
  char* argv[] = {const_cast<char*>(prog.c_str()), nullptr};
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, prog.c_str(), &actions, nullptr, argv, environ) != 0)
    throw std::runtime_error("cannot start " + prog);
  int wstatus = 0;
  rusage usage{};
  wait4(pid, &wstatus, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  run.max_rss_kb = usage.ru_maxrss;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return run;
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
  ChildRun run, base;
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
  state.counters["peak_rss_MB"] = static_cast<double>(run.max_rss_kb) / 1024.0;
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

// plot_waveforms end to end on a VecTime file of 270,000 blocks (three
// components 0.04 s apart over three hours, the size of synth_waves' ULF
// wave): wall time, samples per second and the peak memory of the program's
// process, beside the time of the whole-file read (zsf_r_file) alone on the
// same file, measured in the same run. The input is written once under /tmp
// with the ZSF writer and kept for later runs.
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

#include "runtime/fixed_text.hpp"
#include "zsf/zsf.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t n_blocks = 270'000;
const fs::path work_dir = "/tmp/bench_plot_waveforms";

fs::path program_path() {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "bin" / "plot_waveforms";
}

// 25 samples per second from 2020-02-05T15:00:00.
std::string index_of(std::int64_t k) {
  const std::int64_t us = k * 40000;
  const std::int64_t s = 15 * 3600 + us / 1000000;
  char text[40];
  std::snprintf(text, sizeof text, "2020-02-05T%02lld:%02lld:%02lld.%06lldZ", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60),
                static_cast<long long>(us % 1000000));
  return text;
}

// Runs `body` in a child process with its standard output on /dev/null;
// returns the child's wall time.
template <class Body>
double in_child(Body body) {
  std::fflush(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    body();
    std::fflush(nullptr);
    _exit(0);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (!WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) throw std::runtime_error("benchmark child failed");
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void write_input(const fs::path& path) {
  zsf::zsf_set_default_init();
  auto& m = zsf::manda_param;
  auto text = [](const std::string& t) { return rt::fit(t, zsf::par_len); };
  m.file_class = text("VecTime");
  m.file_format_version = text("Kestan_Format_File V 2.3");
  m.mission_name = text("IMAGINE");
  m.observatory_number = 1;
  m.experiment_name = text("SIM_ULF");
  m.index_label = text("Time");
  m.index_units = text("ISO_TIME");
  m.index_format = text("(a27)");
  m.index_extension_format = text("none");
  m.data_label = text("Bx ; By ; Bz");
  m.data_type = text("FLT");
  m.data_units = text("nT ; nT ; nT");
  m.data_format = text("(3e15.6)");
  m.data_form = text("Vector");
  m.data_coordinate_system = text("GSE");
  m.data_fill_value = text("-0.1000E+31");
  m.data_dimension = {3, 1};
  m.block_number = static_cast<std::int32_t>(n_blocks);
  m.block_first_index = text(index_of(0));
  m.block_last_index = text(index_of(n_blocks - 1));
  zsf::optio_param.time_resolution = 0.04;
  zsf::const_data.sample_rate = 25.0;
  zsf::data_index.allocate(n_blocks);
  zsf::r_data_vector.allocate(3, n_blocks);
  for (std::int64_t k = 1; k <= n_blocks; ++k) {
    zsf::data_index(k) = rt::fit(index_of(k - 1), zsf::index_len);
    const double t = static_cast<double>(k - 1) * 0.04;
    const double envelope = std::sin(3.14159265 * t / 10800.0);
    for (int c = 1; c <= 3; ++c)
      zsf::r_data_vector(c, k) = static_cast<float>(10.0 * envelope * std::sin(6.283185307 * 0.5 * t + c));
  }
  zsf::zsf_w_file(21, path.string());
}

fs::path input_file() {
  fs::create_directories(work_dir);
  const fs::path path = work_dir / "ulf.zsf";
  const fs::path done = work_dir / "ulf.zsf.done";
  if (fs::exists(path) && fs::exists(done)) return path;
  in_child([&] { write_input(path); });
  std::ofstream(done) << "ok\n";
  return path;
}

struct ChildRun {
  double seconds = 0.0;
  long max_rss_kb = 0;
  int status = -1;
};

// The program in `work_dir` on the answers "ulf.zsf", "0", "0"; it writes ulf.ps there.
ChildRun run_program() {
  const fs::path answers = work_dir / "answers.txt";
  std::ofstream(answers) << "ulf.zsf\n0\n0\n";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, answers.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string prog = program_path().string();
  char* argv[] = {const_cast<char*>(prog.c_str()), nullptr};
  const fs::path here = fs::current_path();
  fs::current_path(work_dir);
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, prog.c_str(), &actions, nullptr, argv, environ);
  fs::current_path(here);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + prog);
  int wstatus = 0;
  rusage usage{};
  wait4(pid, &wstatus, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.max_rss_kb = usage.ru_maxrss;
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return run;
}

void BM_PlotWaveforms(benchmark::State& state) {
  const fs::path input = input_file();
  ChildRun run;
  double read_seconds = 0.0;
  for (auto _ : state) {
    run = run_program();
    state.SetIterationTime(run.seconds);
    read_seconds = in_child([&] { zsf::zsf_r_file(22, input.string()); });
  }
  std::error_code ec;
  fs::remove(work_dir / "ulf.ps", ec);
  fs::remove(work_dir / "answers.txt", ec);
  if (run.status != 0) state.SkipWithError("plot_waveforms did not end normally");
  state.counters["samples_per_s"] = benchmark::Counter(
      static_cast<double>(n_blocks) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = static_cast<double>(run.max_rss_kb) / 1024.0;
  state.counters["wall_s"] = run.seconds;
  state.counters["read_alone_s"] = read_seconds;
  state.counters["ratio_to_read"] = read_seconds > 0.0 ? run.seconds / read_seconds : 0.0;
}

BENCHMARK(BM_PlotWaveforms)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

// plot_quad_dynspec end to end on four Spectrogram files of 2000 spectra by
// 512 bins (six components, the layout dynspec_make writes): wall time,
// spectra per second and the peak memory of the program's process, beside
// the time of the four whole-file reads (zsf_r_file) alone, measured in the
// same run. The inputs are written once per run with the ZSF writer into a
// temporary directory, removed at exit.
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
#include "zsf/testing/zsf_fixture.hpp"
#include "zsf/zsf.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t n_spectra = 2000;
constexpr std::int32_t n_bins = 512;
constexpr std::int32_t n_components = 6;
constexpr int n_files = 4;
// The inputs and outputs live in a temporary directory, removed at exit.
const rt::testing::TempDir& work_tmp() {
  static const rt::testing::TempDir dir("bench_plot_quad_dynspec");
  return dir;
}
const fs::path work_dir = work_tmp().path();

fs::path program_path() {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "bin" / "plot_quad_dynspec";
}

std::string file_name(int k) { return "c" + std::to_string(k) + ".zsf"; }

// One spectrum every 4 s from 2020-02-05T15:00:00.
std::string index_of(std::int64_t k) {
  const std::int64_t s = 15 * 3600 + 4 * k;
  char text[40];
  std::snprintf(text, sizeof text, "2020-02-05T%02lld:%02lld:%02lld.000000Z", static_cast<long long>(s / 3600),
                static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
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

// Spacecraft k: a wave whose frequency drifts over the file, over a
// background falling with frequency; DC field in bin 1.
void write_input(const fs::path& path, int k) {
  zsf_fixture::SpectrogramFile file;
  auto& h = file.header = bench_support::bare_header();
  h.mission = "CLUSTER";
  h.observatory_number = k;
  h.experiment = "EFW";
  h.mode = "NM";
  h.index_units = "ISO_TIME";
  h.data_label = "BxR ; BxI ; ByR ; ByI ; BzR ; BzI";
  h.data_type = "FLT";
  h.data_units = "nT";
  h.data_format = "(5(E11.4,2x),E11.4)";
  h.coordinate_system = "SR2";
  h.fill_value = "-0.1000E+31";
  h.first_index = index_of(0);
  h.last_index = index_of(n_spectra - 1);
  h.time_resolution = 4.0;
  h.frequency_resolution = 0.125;
  file.components = n_components;
  file.bins = n_bins;
  zsf_fixture::fill_spectrogram_header(file, n_spectra);
  for (std::int64_t i = 1; i <= n_spectra; ++i) {
    zsf::data_index(i) = rt::fit(index_of(i - 1), zsf::index_len);
    const double peak = 40.0 + 300.0 * static_cast<double>(i) / static_cast<double>(n_spectra) + 10.0 * k;
    for (std::int32_t j = 1; j <= n_bins; ++j) {
      const double amplitude = 1.0 / j + 5.0 * std::exp(-((j - peak) * (j - peak)) / 50.0);
      for (std::int32_t c = 1; c <= n_components; ++c)
        zsf::r_data_matrix(c, j, i) = static_cast<float>(amplitude * std::cos(0.7 * c + 0.01 * j * static_cast<double>(i)));
    }
    zsf::r_data_matrix(1, 1, i) = 20.0f + static_cast<float>(k);
    zsf::r_data_matrix(3, 1, i) = -35.0f;
  }
  zsf::zsf_w_file(21, path.string());
}

void make_inputs() {
  fs::create_directories(work_dir);
  const fs::path done = work_dir / "inputs.done";
  if (fs::exists(done)) return;
  for (int k = 1; k <= n_files; ++k) in_child([&] { write_input(work_dir / file_name(k), k); });
  std::ofstream(done) << "ok\n";
}

struct ChildRun {
  double seconds = 0.0;
  long max_rss_kb = 0;
  int status = -1;
};

// The program in `work_dir` on the four files, the whole time span and both
// bands automatic; it writes its page there.
ChildRun run_program() {
  const fs::path answers = work_dir / "answers.txt";
  {
    std::ofstream a(answers);
    for (int k = 1; k <= n_files; ++k) a << file_name(k) << "\n";
    a << "0\n0\n0 0\n0 0\n0 0\nn\n";
  }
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

void BM_PlotQuadDynspec(benchmark::State& state) {
  make_inputs();
  ChildRun run;
  double read_seconds = 0.0;
  for (auto _ : state) {
    run = run_program();
    state.SetIterationTime(run.seconds);
    read_seconds = in_child([&] {
      for (int k = 1; k <= n_files; ++k) zsf::zsf_r_file(22, (work_dir / file_name(k)).string());
    });
  }
  std::error_code ec;
  fs::remove(work_dir / "CLU_EFW_NM _SR2_20200205_4Bz.ps", ec);
  fs::remove(work_dir / "answers.txt", ec);
  if (run.status != 0) state.SkipWithError("plot_quad_dynspec did not end normally");
  state.counters["spectra_per_s"] =
      benchmark::Counter(static_cast<double>(n_files * n_spectra) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = static_cast<double>(run.max_rss_kb) / 1024.0;
  state.counters["wall_s"] = run.seconds;
  state.counters["reads_alone_s"] = read_seconds;
  state.counters["ratio_to_reads"] = read_seconds > 0.0 ? run.seconds / read_seconds : 0.0;
}

BENCHMARK(BM_PlotQuadDynspec)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

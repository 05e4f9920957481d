// plot_waveforms end to end on a VecTime file of 270,000 blocks (three
// components 0.04 s apart over three hours, the size of synth_waves' ULF
// wave): wall time, samples per second and the peak memory of the program's
// process, beside the time of the whole-file read (zsf_r_file) alone on the
// same file, measured in the same run. The input is written once per run with
// the ZSF writer into a temporary directory, removed at exit.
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
#include "runtime/testing/program_run.hpp"
#include "runtime/fixed_text.hpp"
#include "zsf/zsf.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t n_blocks = 270'000;
// The inputs and outputs live in a temporary directory, removed at exit.
const rt::testing::TempDir& work_tmp() {
  static const rt::testing::TempDir dir("bench_plot_waveforms");
  return dir;
}
const fs::path work_dir = work_tmp().path();

fs::path program_path() {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "bin" / "plot_waveforms";
}

// 25 samples per second from 2020-02-05T15:00:00.
std::string index_of(std::int64_t k) {
  return bench_support::iso_time("2020-02", 5, 15LL * 3600 * 1000000 + k * 40000);
}

void write_input(const fs::path& path) {
  bench_support::set_vectime_records(n_blocks, 0.04, 25.0, index_of);
  auto& m = zsf::manda_param;
  auto text = [](const std::string& t) { return rt::fit(t, zsf::par_len); };
  m.mission_name = text("IMAGINE");
  m.observatory_number = 1;
  m.experiment_name = text("SIM_ULF");
  m.index_units = text("ISO_TIME");
  m.data_coordinate_system = text("GSE");
  m.data_fill_value = text("-0.1000E+31");
  for (std::int64_t k = 1; k <= n_blocks; ++k) {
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
  bench_support::in_child([&] { write_input(path); });
  std::ofstream(done) << "ok\n";
  return path;
}

// The program in `work_dir` on the answers "ulf.zsf", "0", "0"; it writes ulf.ps there.
bench_support::ChildRun run_program() {
  std::ofstream(work_dir / "answers.txt") << "ulf.zsf\n0\n0\n";
  return bench_support::run_program(work_dir, "answers.txt", program_path().string());
}

void BM_PlotWaveforms(benchmark::State& state) {
  const fs::path input = input_file();
  bench_support::ChildRun run;
  double read_seconds = 0.0;
  for (auto _ : state) {
    run = run_program();
    state.SetIterationTime(run.seconds);
    read_seconds = bench_support::in_child([&] { zsf::zsf_r_file(22, input.string()); });
  }
  std::error_code ec;
  fs::remove(work_dir / "ulf.ps", ec);
  fs::remove(work_dir / "answers.txt", ec);
  if (run.status != 0) state.SkipWithError("plot_waveforms did not end normally");
  state.counters["samples_per_s"] = benchmark::Counter(
      static_cast<double>(n_blocks) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["peak_rss_MB"] = run.peak_rss_mb;
  state.counters["wall_s"] = run.seconds;
  state.counters["read_alone_s"] = read_seconds;
  state.counters["ratio_to_read"] = read_seconds > 0.0 ? run.seconds / read_seconds : 0.0;
}

BENCHMARK(BM_PlotWaveforms)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

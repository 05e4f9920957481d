// Calibration throughput of s300_unfold at level 7 with n_kern 512: the
// built program is run on a synthetic GEOS/S300 file of 4096 lines; the rate
// is given in calibrated (written) samples per second and in input samples
// per second. Arguments: n_shift.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int n_lines = 4096;
constexpr int n_kern = 512;

// The programs are built beside the benchmarks: <build>/bench/.. /bin.
fs::path bin_dir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin"; }

// A scratch directory under /tmp, removed at exit.
struct WorkDir {
  fs::path path;
  WorkDir() : path(fs::temp_directory_path() / ("bench_s300_" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~WorkDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

fs::path work_dir() {
  static const WorkDir dir;
  return dir.path;
}

// Single-quoted for the shell.
std::string quoted(const fs::path& p) {
  std::string q = "'";
  q += p.string();
  q += "'";
  return q;
}

bool make_input() {
  std::string command = quoted(bin_dir() / "make_s300_sample");
  command += ' ';
  command += quoted(work_dir() / "in.zsf");
  command += ' ';
  command += std::to_string(n_lines);
  command += " > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

void BM_s300_unfold_level7(benchmark::State& state) {
  const int n_shift = static_cast<int>(state.range(0));
  if (!fs::exists(work_dir() / "in.zsf") && !make_input()) {
    state.SkipWithError("cannot build the input (make_s300_sample missing?)");
    return;
  }
  {
    std::ofstream answers(work_dir() / "answers.txt");
    answers << "in.zsf\nout.zsf\n0.3\n0.1\n0.2, 0.\n7\n" << n_kern << "\n" << n_shift << "\ntrapezium\n";
  }
  std::string command = "cd ";
  command += quoted(work_dir());
  command += " && ";
  command += quoted(bin_dir() / "s300_unfold");
  command += " < answers.txt > /dev/null 2>&1";
  const int windows = (n_lines - n_kern) / n_shift + 1;
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("s300_unfold failed");
      return;
    }
  }
  const double written = static_cast<double>(windows) * n_shift;
  state.counters["samples_per_second"] =
      benchmark::Counter(written * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["input_samples_per_second"] =
      benchmark::Counter(static_cast<double>(n_lines) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_s300_unfold_level7)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

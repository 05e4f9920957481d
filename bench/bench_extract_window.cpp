// extract_window on VecTime files of 10^5 and 10^6 blocks, with a window of
// half the file, beside zsf_r_file reading the same file. Counters:
//   lines_per_s   data lines extract_window copies per second (whole run)
//   blocks_per_s  blocks zsf_r_file reads per second
//   peak_rss_MB   peak resident memory of the extract_window process
// The copy must keep up with the reader, and its peak memory must not grow
// with the file (10^5 and 10^6 blocks within 10% of each other).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/stop.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"
#include "zsf/zsf.hpp"

namespace {

namespace fs = std::filesystem;

// The time of block k (0-based), one second apart from 2020-01-01T00:00:00:
// 10^6 blocks stay within January.
std::string block_time(long k) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "2020-01-%02ldT%02ld:%02ld:%02ld.000000Z", 1 + k / 86400, k / 3600 % 24, k / 60 % 60,
                k % 60);
  return buf;
}

std::string header(long n) {
  const char* pairs[][2] = {
      {"FILE_NAME", "bench.zsf"}, {"FILE_CLASS", "VecTime"}, {"FILE_FORMAT_VERSION", "Kestan_Format_File V 2.3"},
      {"MISSION_NAME", "IMAGINE"}, {"INDEX_LABEL", "Time"}, {"INDEX_UNITS", "ISO_TIME"}, {"INDEX_FORMAT", "(a27)"},
      {"INDEX_FORM", "Scalar"}, {"INDEX_EXTENSION_FORMAT", "None"}, {"DATA_TYPE", "FLT"}, {"DATA_UNITS", "V"},
      {"DATA_FORMAT", "(3e15.6)"}, {"DATA_FORM", "Vector"}, {"DATA_FILL_VALUE", "1.e30"}};
  std::string h = "START KESTAN_FORMAT_FILE\nSTART METADATA\nSTART MANDATORY_PARAMETERS\n";
  for (const auto& p : pairs) h += "PAR " + std::string(p[0]) + " (STR): " + p[1] + "\n";
  h += "PAR INDEX_DIMENSION (INT): 1\nPAR INDEX_EXTENSION_LENGTH (INT): 0\nPAR DATA_DIMENSION (INT): 3\n";
  h += "PAR BLOCK_NUMBER (INT): " + std::to_string(n) + "\n";
  h += "PAR BLOCK_FIRST_INDEX (STR): " + block_time(0) + "\n";
  h += "PAR BLOCK_LAST_INDEX (STR): " + block_time(n - 1) + "\n";
  h += "END MANDATORY_PARAMETERS\nSTART OPTIONAL_PARAMETERS\nPAR TIME_RESOLUTION (DBL): 1.0\n";
  h += "END OPTIONAL_PARAMETERS\nEND METADATA\nSTART DATA\nSTART CONSTANT_DATA\n";
  h += "VAR SAMPLE_RATE (DBL), u=Hz        :   0.1000000E+01\nEND CONSTANT_DATA\n";
  return h + "#" + std::string(79, '-') + "\nSTART INDEXED_DATA\n";
}

// One directory per block count, holding in.zsf, kept for the whole run.
const rt::testing::TempDir& file_dir(long n) {
  static std::map<long, std::unique_ptr<rt::testing::TempDir>> dirs;
  auto& dir = dirs[n];
  if (dir) return *dir;
  dir = std::make_unique<rt::testing::TempDir>("bench_extract_window");
  std::ofstream out(dir->file("in.zsf"), std::ios::binary);
  out << header(n);
  char values[64];
  for (long k = 0; k < n; ++k) {
    std::snprintf(values, sizeof values, "%15.6E%15.6E%15.6E\n", 0.001 * static_cast<double>(k % 1000), -1.5, 42.0);
    out << block_time(k) << values;
  }
  out << "END INDEXED_DATA\nEND DATA\nEND KESTAN_FORMAT_FILE\n";
  dir->write("answers.txt", "in.zsf\nout.zsf\n" + block_time(n / 4) + "\n" + block_time(n / 4 + n / 2 - 1) + "\n");
  return *dir;
}

struct ChildRun {
  int status = -1;
  double seconds = 0.0;
  double peak_rss_mb = 0.0;
};

// Runs `child` in a forked process with `dir` as working directory, the
// answers on standard input and standard output discarded.
ChildRun run_child(const fs::path& dir, const std::function<void()>& child) {
  std::fflush(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open((dir / "answers.txt").c_str(), O_RDONLY);
    const int null = ::open("/dev/null", O_WRONLY);
    if (in < 0 || null < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    child();
    ::_exit(0);
  }
  ChildRun r;
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.peak_rss_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return r;
}

void BM_ExtractWindow(benchmark::State& state) {
  const long n = state.range(0);
  const rt::testing::TempDir& dir = file_dir(n);
  const std::string program = rt::testing::built_program("extract_window");
  ChildRun last;
  for (auto _ : state) {
    last = run_child(dir.path(), [&] { ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr)); });
    if (last.status != 0) {
      state.SkipWithError("extract_window failed");
      break;
    }
    state.SetIterationTime(last.seconds);
  }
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
  for (auto _ : state) {
    const ChildRun r = run_child(dir.path(), [&] {
      try {
        zsf::zsf_r_file(1, path);
      } catch (const rt::Stop&) {
        ::_exit(1);
      }
      rt::units::flush(6);
    });
    if (r.status != 0) {
      state.SkipWithError("zsf_r_file failed");
      break;
    }
    state.SetIterationTime(r.seconds);
  }
  state.counters["blocks_per_s"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ZsfReadFile)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

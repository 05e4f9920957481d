// What the benchmarks share: ISO time texts, a VecTime file of n blocks one
// second apart written as text, standard output kept out of the report, a
// child process that does a piece of work, and a run of a built program in
// its own process that reports its wall time and its own peak resident
// memory.
#pragma once
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "zsf/testing/zsf_fixture.hpp"
#include "zsf/zsf.hpp"

extern char** environ;

namespace bench_support {

// The 27-character ISO text of the instant `us` microseconds after
// 00:00:00 of day `first_day` of the month `year_month` ("2020-01"); the
// days go on counting past the month's end.
inline std::string iso_time(std::string_view year_month, long long first_day, long long us) {
  const long long s = us / 1000000;
  char buf[80];
  std::snprintf(buf, sizeof buf, "%.7s-%02lldT%02lld:%02lld:%02lld.%06lldZ", std::string(year_month).c_str(),
                first_day + s / 86400, s / 3600 % 24, s / 60 % 60, s % 60, us % 1000000);
  return buf;
}

// The time of block k (0-based) from 2020-01-01T00:00:00: 10^6 blocks stay
// within January.
inline std::string block_time(long k) { return iso_time("2020-01", 1, static_cast<long long>(k) * 1000000); }

// The header of the benchmarks' inputs written through the library: the
// fields they do not name keep the library's unset values.
inline zsf_fixture::Header bare_header() {
  zsf_fixture::Header h;
  h.mission = "undefined";
  h.observatory = "undefined";
  h.observatory_number = 0;
  h.experiment = "undefined";
  h.mode = "undefined";
  h.index_type = "undefined";
  h.index_units = "undefined";
  h.index_form = "undefined";
  h.index_dimension = 0;
  h.coordinate_system = "undefined";
  h.fill_value = "undefined";
  h.frequency_resolution = zsf::unset_double_from_real;
  return h;
}

// The ZSF records reset and set for a VecTime file of `blocks` vectors
// (Bx, By, Bz) in nT, FLT in (3e15.6), for the library's writer: block k
// (from 1) has the index text index_of(k - 1); the arrays are allocated and
// the values left for the caller to fill.
inline void set_vectime_records(std::int64_t blocks, double time_resolution, double sample_rate,
                                const std::function<std::string(std::int64_t)>& index_of) {
  zsf_fixture::VecTimeFile file;
  file.header = bare_header();
  file.header.data_format = "(3e15.6)";
  file.header.time_resolution = time_resolution;
  file.header.first_index = index_of(0);
  file.header.last_index = index_of(blocks - 1);
  file.constants.sample_rate = sample_rate;
  zsf_fixture::fill_vectime_header(file, blocks);
  for (std::int64_t k = 1; k <= blocks; ++k) zsf::data_index(k) = rt::fit(index_of(k - 1), zsf::index_len);
}

// Standard output (the libraries' console reports) goes to /dev/null for
// the life of the object.
class QuietStdout {
 public:
  QuietStdout() {
    std::fflush(stdout);
    saved_ = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  ~QuietStdout() {
    rt::units::flush(6);
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int saved_ = -1;
};

// The peak resident memory of this process so far, in megabytes.
inline double self_peak_rss_mb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

// Runs `body` in a forked process with its standard output on /dev/null and
// waits for it; returns its wall time in seconds. A child that fails throws
// `failure`.
inline double in_child(const std::function<void()>& body, const std::string& failure = "benchmark child failed") {
  std::fflush(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    body();
    std::fflush(nullptr);
    ::_exit(0);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(failure);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline std::string vectime_header(long n) {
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

// Writes a VecTime file of n blocks; `offset` is added to every first component.
inline void write_vectime(const std::filesystem::path& path, long n, double offset) {
  std::ofstream out(path, std::ios::binary);
  out << vectime_header(n);
  char values[64];
  for (long k = 0; k < n; ++k) {
    std::snprintf(values, sizeof values, "%15.6E%15.6E%15.6E\n", offset + 0.001 * static_cast<double>(k % 1000), -1.5,
                  42.0);
    out << block_time(k) << values;
  }
  out << "END INDEXED_DATA\nEND DATA\nEND KESTAN_FORMAT_FILE\n";
}

struct ChildRun {
  int status = -1;
  double seconds = 0.0;
  double peak_rss_mb = 0.0;
};

// Runs `child` in a forked process with `dir` as working directory,
// `answers` (a file in `dir`) on standard input and standard output and
// error discarded.
inline ChildRun run_child(const std::filesystem::path& dir, const std::string& answers,
                          const std::function<void()>& child) {
  std::fflush(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open((dir / answers).c_str(), O_RDONLY);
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

// A program of the suite run in its own process (spawned, so that its peak
// memory is its own, not that of a copy of the benchmark), in `dir` with
// `answers` (a file in `dir`) on standard input and its console discarded.
inline ChildRun run_program(const std::filesystem::path& dir, const std::string& answers, const std::string& program) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, (dir / answers).c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  ChildRun r;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.peak_rss_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return r;
}

// run_child for a library call: a stop of the call ends the child with
// status 1; unit 6 is flushed before the child ends.
inline ChildRun run_library_call(const std::filesystem::path& dir, const std::string& answers,
                                 const std::function<void()>& call) {
  return run_child(dir, answers, [&] {
    try {
      call();
    } catch (const rt::Stop&) {
      ::_exit(1);
    }
    rt::units::flush(6);
  });
}

// Times each iteration of the benchmark by one run (manual time); a run that
// fails skips the benchmark with `failure`. Returns the last run.
inline ChildRun time_runs(benchmark::State& state, const std::function<ChildRun()>& run, const std::string& failure) {
  ChildRun last;
  for (auto _ : state) {
    last = run();
    if (last.status != 0) {
      state.SkipWithError(failure.c_str());
      break;
    }
    state.SetIterationTime(last.seconds);
  }
  return last;
}

}  // namespace bench_support

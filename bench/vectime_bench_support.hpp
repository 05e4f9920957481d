// What the benchmarks of the data tools share: a VecTime file of n blocks
// one second apart, written as text, and a run in a forked process that
// reports its wall time and its own peak resident memory.
#pragma once
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace bench_support {

// The time of block k (0-based) from 2020-01-01T00:00:00: 10^6 blocks stay
// within January.
inline std::string block_time(long k) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "2020-01-%02ldT%02ld:%02ld:%02ld.000000Z", 1 + k / 86400, k / 3600 % 24, k / 60 % 60,
                k % 60);
  return buf;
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

// A program of the suite run in a forked process.
inline ChildRun run_program(const std::filesystem::path& dir, const std::string& answers, const std::string& program) {
  return run_child(dir, answers, [&] { ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr)); });
}

}  // namespace bench_support

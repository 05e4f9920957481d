// sync_quad_series on four VecTime series of 10^6 samples (3 components,
// 0.04 s apart, starts a few samples apart, all within one day), beside the
// reference work it must stay within 1.5 times of: four zsf_r_file reads and
// four zsf_w_file writes of the same data, in one process. Counters: the
// peak resident memory of each process, to be held below 5 times that of
// one zsf_r_file of an input (BM_OneRead). The alignment alone runs in
// process at 10^5 and 10^6 samples per series and must grow linearly.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "programs/sync_quad_series/lib_alitime.hpp"
#include "runtime/stop.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"
#include "zsf/zsf.hpp"

namespace {

constexpr long samples = 1000000;
constexpr long step_ms = 40;
constexpr std::array<long, 4> start_ms = {1000 + 2 * step_ms, 1000, 1000 + 3 * step_ms, 1000 + step_ms};
const std::array<std::string, 4> names = {"c1.zsf", "c2.zsf", "c3.zsf", "c4.zsf"};

// The 27-character text of a millisecond of 2020-01-01 (10^6 samples of
// 40 ms from one second past midnight end before 11:07).
std::string time_text(long ms) { return bench_support::iso_time("2020-01", 1, ms * 1000LL); }

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The shared VecTime header with this series' times and interval.
void write_series(const std::filesystem::path& path, long first_ms, long n, double offset) {
  std::string header = bench_support::vectime_header(n);
  header = replaced(header, bench_support::block_time(0), time_text(first_ms));
  header = replaced(header, bench_support::block_time(n - 1), time_text(first_ms + step_ms * (n - 1)));
  header = replaced(header, "PAR TIME_RESOLUTION (DBL): 1.0", "PAR TIME_RESOLUTION (DBL): 0.04");
  // Every header passes through a temporary file and is read back: it
  // needs the counts that the writer keeps to one digit.
  header = replaced(header, "PAR INDEX_DIMENSION", "PAR OBSERVATORY_NUMBER (INT): 1\nPAR INDEX_DIMENSION");
  std::ofstream out(path, std::ios::binary);
  out << header;
  char values[64];
  for (long k = 0; k < n; ++k) {
    std::snprintf(values, sizeof values, "%15.6E%15.6E%15.6E\n", offset + 0.001 * static_cast<double>(k % 1000), -1.5,
                  42.0);
    out << time_text(first_ms + step_ms * k) << values;
  }
  out << "END INDEXED_DATA\nEND DATA\nEND KESTAN_FORMAT_FILE\n";
}

// The four inputs, kept for the whole run.
const rt::testing::TempDir& file_dir() {
  static std::unique_ptr<rt::testing::TempDir> dir;
  if (dir) return *dir;
  dir = std::make_unique<rt::testing::TempDir>("bench_sync_quad_series");
  for (std::size_t k = 0; k < 4; ++k)
    write_series(dir->file(names[k]), start_ms[k], samples, static_cast<double>(k));
  dir->write("answers.txt", "c1.zsf\nc2.zsf\nc3.zsf\nc4.zsf\n");
  return *dir;
}

void report(benchmark::State& state, const bench_support::ChildRun& last) {
  state.counters["peak_rss_MB"] = last.peak_rss_mb;
}

void BM_SyncQuadSeries(benchmark::State& state) {
  const rt::testing::TempDir& dir = file_dir();
  const std::string program = rt::testing::built_program("sync_quad_series");
  const bench_support::ChildRun last = bench_support::time_runs(
      state, [&] { return bench_support::run_program(dir.path(), "answers.txt", program); }, "sync_quad_series failed");
  report(state, last);
}
BENCHMARK(BM_SyncQuadSeries)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: each input read with zsf_r_file and written back with
// zsf_w_file.
void BM_FourReadsFourWrites(benchmark::State& state) {
  const rt::testing::TempDir& dir = file_dir();
  const bench_support::ChildRun last = bench_support::time_runs(
      state,
      [&] {
        return bench_support::run_library_call(dir.path(), "answers.txt", [&] {
          for (std::size_t k = 0; k < 4; ++k) {
            zsf::zsf_r_file(1, names[k]);
            zsf::zsf_w_file(2, "copy_" + names[k]);
          }
        });
      },
      "reading or writing failed");
  report(state, last);
}
BENCHMARK(BM_FourReadsFourWrites)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OneRead(benchmark::State& state) {
  const rt::testing::TempDir& dir = file_dir();
  const bench_support::ChildRun last = bench_support::time_runs(
      state,
      [&] {
        return bench_support::run_library_call(dir.path(), "answers.txt", [&] {
          zsf::zsf_r_file(1, names[0]);
        });
      },
      "reading failed");
  report(state, last);
}
BENCHMARK(BM_OneRead)->UseManualTime()->Unit(benchmark::kMillisecond);

// The alignment alone on series held in memory; its report goes to
// /dev/null.
void BM_Alignment(benchmark::State& state) {
  const auto n = static_cast<long>(state.range(0));
  std::array<std::vector<std::string>, 4> datiso;
  std::array<std::vector<float>, 4> original;
  for (std::size_t k = 0; k < 4; ++k) {
    for (long j = 0; j < n; ++j) {
      datiso[k].push_back(time_text(start_ms[k] + step_ms * j));
      original[k].insert(original[k].end(), {static_cast<float>(j % 1000), -1.5f, 42.0f});
    }
  }
  std::array<std::vector<float>, 4> vectim = original;
  const auto nbp = static_cast<std::int32_t>(n);
  std::fflush(stdout);
  const int saved = ::dup(1);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  for (auto _ : state) {
    state.PauseTiming();
    vectim = original;
    state.ResumeTiming();
    std::int32_t iref = 0, nbpint = 0;
    lib_alitime::alitime_data_4sat(datiso[0], datiso[1], datiso[2], datiso[3], vectim[0], vectim[1], vectim[2],
                                   vectim[3], nbp, nbp, nbp, nbp, 0.04f, 0.04f, 0.04f, 0.04f, iref, nbpint,
                                   {1.0e30f, 1.0e30f, 1.0e30f, 1.0e30f});
    rt::units::flush(6);
    benchmark::DoNotOptimize(vectim[0].data());
  }
  std::fflush(stdout);
  ::dup2(saved, 1);
  ::close(null);
  ::close(saved);
  state.SetComplexityN(n);
}
BENCHMARK(BM_Alignment)->Arg(100000)->Arg(1000000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

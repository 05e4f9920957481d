// compare_files on two VecTime files of 10^6 blocks, beside the reference
// work it must stay within 1.5 times of: two zsf_r_file reads and one
// zsf_w_file write of the same data, in one process. Counters: the peak
// resident memory of each process (compare_files holds the two vector
// arrays once each and forms the difference in place).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_support.hpp"
#include "runtime/stop.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"
#include "zsf/zsf.hpp"

namespace {

constexpr long blocks = 1000000;

// one.zsf and two.zsf, differing by 1 in every first component, kept for
// the whole run.
const rt::testing::TempDir& file_dir() {
  static std::unique_ptr<rt::testing::TempDir> dir;
  if (dir) return *dir;
  dir = std::make_unique<rt::testing::TempDir>("bench_compare_files");
  bench_support::write_vectime(dir->file("one.zsf"), blocks, 1.0);
  bench_support::write_vectime(dir->file("two.zsf"), blocks, 0.0);
  dir->write("answers.txt", "one.zsf\ntwo.zsf\n");
  return *dir;
}

void BM_CompareFiles(benchmark::State& state) {
  const rt::testing::TempDir& dir = file_dir();
  const std::string program = rt::testing::built_program("compare_files");
  const bench_support::ChildRun last = bench_support::time_runs(
      state, [&] { return bench_support::run_program(dir.path(), "answers.txt", program); }, "compare_files failed");
  state.counters["peak_rss_MB"] = last.peak_rss_mb;
}
BENCHMARK(BM_CompareFiles)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: both files read with zsf_r_file, the second written back
// with zsf_w_file.
void BM_TwoReadsOneWrite(benchmark::State& state) {
  const rt::testing::TempDir& dir = file_dir();
  const bench_support::ChildRun last = bench_support::time_runs(
      state,
      [&] {
        return bench_support::run_library_call(dir.path(), "answers.txt", [&] {
          zsf::zsf_r_file(1, "one.zsf");
          zsf::zsf_r_file(2, "two.zsf");
          zsf::zsf_w_file(3, "copy.zsf");
        });
      },
      "reading or writing failed");
  state.counters["peak_rss_MB"] = last.peak_rss_mb;
}
BENCHMARK(BM_TwoReadsOneWrite)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// CEF headers of many variable blocks: 100,000 minimal blocks (a START and an
// END line each, about 8 MB) beside the three variables of an FGM record,
// read by the library's header readers alone and by field_to_spin_frame end
// to end (which writes each block back). Counters: the wall time and the
// peak resident memory of the process; a run over 10 s or 300 MB is an error.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "cef/cef.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"

namespace {

constexpr int variable_blocks = 100000;
constexpr double max_seconds = 10.0;
constexpr double max_peak_mb = 300.0;

// many.cef and the program's answers, kept for the whole run.
const rt::testing::TempDir& file_dir() {
  static std::unique_ptr<rt::testing::TempDir> dir;
  if (dir) return *dir;
  dir = std::make_unique<rt::testing::TempDir>("bench_cef_headers");
  std::ofstream out(dir->file("many.cef"), std::ios::binary);
  out << "FILE_NAME = \"many.cef\"\nFILE_FORMAT_VERSION = \"CEF-2.0\"\n"
         "START_META = LOGICAL_FILE_ID\n   ENTRY = \"C1_CP_FGM_5VPS__20010201\"\nEND_META = LOGICAL_FILE_ID\n"
         "START_VARIABLE = time_tags__C1_CP_FGM_5VPS\n  SIZES = 1\n  VALUE_TYPE = ISO_TIME\n"
         "END_VARIABLE = time_tags__C1_CP_FGM_5VPS\n"
         "START_VARIABLE = half_interval__C1_CP_FGM_5VPS\n  SIZES = 1\nEND_VARIABLE = half_interval__C1_CP_FGM_5VPS\n"
         "START_VARIABLE = B_vec_xyz_gse__C1_CP_FGM_5VPS\n  SIZES = 3\n  FILLVAL = -1.0E31\n"
         "  DEPEND_0 = time_tags__C1_CP_FGM_5VPS\nEND_VARIABLE = B_vec_xyz_gse__C1_CP_FGM_5VPS\n";
  char name[40];
  for (int i = 0; i < variable_blocks; ++i) {
    std::snprintf(name, sizeof name, "extra_%06d__C1_CP_TEST", i);
    out << "START_VARIABLE = " << name << "\nEND_VARIABLE = " << name << "\n";
  }
  out << "DATA_UNTIL = \"END_OF_FILE\"\n";
  for (int s = 0; s < 3; ++s) out << "2001-02-01T00:00:0" << s << ".000Z, 0.1, 1.5, -2.5, 3.25 $\n";
  out << "END_OF_FILE\n";
  out.close();
  dir->write("answers.txt", "many.cef\n102.49, -63.95\n");
  return *dir;
}

void report(benchmark::State& state, const bench_support::ChildRun& last, const char* what) {
  std::fprintf(stderr, "%s: %.2f s, peak %.1f MB\n", what, last.seconds, last.peak_rss_mb);
  state.counters["seconds"] = last.seconds;
  state.counters["peak_rss_MB"] = last.peak_rss_mb;
  if (last.seconds > max_seconds) state.SkipWithError("over 10 s for 100,000 variable blocks");
  if (last.peak_rss_mb > max_peak_mb) state.SkipWithError("over 300 MB for 100,000 variable blocks");
}

// The counter, the name reader and the block reader on the file.
void BM_ReadVariableBlocks(benchmark::State& state) {
  const rt::testing::TempDir& dir = file_dir();
  const bench_support::ChildRun last = bench_support::time_runs(
      state,
      [&] {
        return bench_support::run_library_call(dir.path(), "answers.txt", [] {
          constexpr int unit = 1;
          if (!rt::units::open_read(unit, "many.cef")) ::_exit(2);
          std::int32_t n = 0;
          cef::cef_find_n_variables(unit, n);
          std::vector<std::string> names(static_cast<std::size_t>(n), std::string(64, ' '));
          cef::cef_r_variables(unit, n, names);
          std::vector<cef::cef_parameter> blocks(static_cast<std::size_t>(n));
          cef::cef_r_parameter(unit, blocks, n, names);
          rt::units::close(unit);
        });
      },
      "reading the variable blocks failed");
  report(state, last, "header readers");
}
BENCHMARK(BM_ReadVariableBlocks)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// field_to_spin_frame on the file: header read, three records converted,
// every block written again.
void BM_FieldToSpinFrameManyVariables(benchmark::State& state) {
  const rt::testing::TempDir& dir = file_dir();
  const std::string program = rt::testing::built_program("field_to_spin_frame");
  const bench_support::ChildRun last = bench_support::time_runs(
      state,
      [&] {
        std::remove(dir.file("many_sr2.cef").c_str());
        return bench_support::run_program(dir.path(), "answers.txt", program);
      },
      "field_to_spin_frame failed");
  report(state, last, "field_to_spin_frame");
}
BENCHMARK(BM_FieldToSpinFrameManyVariables)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// synth_waves: the grid search of Kepler's equation per call (the POS run
// makes 3753 of them), and whole runs of the program for each answer.
#include <benchmark/benchmark.h>

#include <string>

#include "programs/synth_waves/lib_kepler.hpp"
#include "programs/synth_waves/lib_signal.hpp"
#include "runtime/testing/program_run.hpp"

namespace {

void BM_AnomExcen(benchmark::State& state) {
  const float gt = 225190.234375f;
  float time = 0.0f;
  for (auto _ : state) {
    float ae = 0.0f;
    lib_kepler::co_anom_excen(0.7, time, gt, ae);
    benchmark::DoNotOptimize(ae);
    time = time + 60.0f < gt ? time + 60.0f : 0.0f;
  }
}
BENCHMARK(BM_AnomExcen);

void BM_PlaneWaveFv(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<float> bx(n), by(n), bz(n);
  for (auto _ : state) {
    lib_signal::co_plane_wave_fv(0.5f, 0.5f, 1.0f, 10.0f, 9.0f, 3.0f, 8.0f, 3600.0f,
                                 static_cast<std::int32_t>(n), 0.04f, 0.0f, bx, by, bz);
    benchmark::DoNotOptimize(bx.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlaneWaveFv)->Arg(270000)->Unit(benchmark::kMillisecond);

// One run of the program, file written in a temporary directory.
void BM_SynthWavesRun(benchmark::State& state, const char* answer) {
  const std::string program = rt::testing::built_program("synth_waves");
  for (auto _ : state) {
    rt::testing::TempDir dir("bench_synth");
    const auto run = rt::testing::run_program(dir, program, std::string(answer) + "\n");
    if (run.status != 0) state.SkipWithError("synth_waves failed");
  }
}
BENCHMARK_CAPTURE(BM_SynthWavesRun, ULF, "ULF")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthWavesRun, MAG, "MAG")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthWavesRun, POS, "POS")->Unit(benchmark::kMillisecond);

}  // namespace

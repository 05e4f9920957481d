// The orbit plotters end to end (file read to closed plot): plot_orbit on a
// file of 270,000 positions, one a second over 75 hours, and
// plot_quad_orbits on four such files.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "examples/orbit_samples.hpp"
#include "runtime/testing/program_run.hpp"

namespace {

constexpr std::int32_t records = 270000;

// An ellipse around the Earth in km, one turn in 50 hours, shifted per
// spacecraft.
orbit_samples::Position position(int sc, std::int32_t i) {
  const double w = 2.0 * 3.141592653589793 / (50.0 * 3600.0);
  const double t = static_cast<double>(i - 1) + 600.0 * sc;
  return {static_cast<float>(10000.0 + 60000.0 * std::cos(w * t)), static_cast<float>(30000.0 * std::sin(w * t)),
          static_cast<float>(20000.0 * std::sin(w * t + 1.0))};
}

// The four input files, written once through the ZSF writer.
const rt::testing::TempDir& inputs() {
  static const rt::testing::TempDir dir("bench_orbit");
  static const bool written = [] {
    orbit_samples::Spec spec;
    spec.step = 1.0;
    spec.count = records;
    for (int sc = 1; sc <= 4; ++sc) {
      spec.observatory = sc;
      orbit_samples::write(3, dir.file("c" + std::to_string(sc) + ".zsf").string(), spec,
                           [sc](std::int32_t i) { return position(sc, i); });
    }
    return true;
  }();
  (void)written;
  return dir;
}

void BM_PlotOrbit(benchmark::State& state) {
  const std::string program = rt::testing::built_program("plot_orbit");
  const std::string input = inputs().file("c1.zsf").string();
  for (auto _ : state) {
    const auto run = rt::testing::run_program(inputs(), program, input + "\n0\n0\n");
    if (run.status != 0) state.SkipWithError("plot_orbit failed");
  }
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_PlotOrbit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlotQuadOrbits(benchmark::State& state) {
  const std::string program = rt::testing::built_program("plot_quad_orbits");
  std::string answers;
  for (int sc = 1; sc <= 4; ++sc) answers += inputs().file("c" + std::to_string(sc) + ".zsf").string() + "\n";
  answers += "0\n0\n";
  for (auto _ : state) {
    rt::testing::TempDir dir("bench_quad");
    const auto run = rt::testing::run_program(dir, program, answers);
    if (run.status != 0) state.SkipWithError("plot_quad_orbits failed");
  }
  state.SetItemsProcessed(state.iterations() * 4 * records);
}
BENCHMARK(BM_PlotQuadOrbits)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

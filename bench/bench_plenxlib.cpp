// The graphics library's hot path: one page of pen-down segments (one
// pen-up move, then pen-down moves) written through the close of the file.
// Reports segments and megabytes per second and the peak resident memory,
// for two segment counts so that a memory growing with the count shows.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "plenxlib/plenxlib.hpp"
#include "runtime/stop.hpp"

namespace {

namespace fs = std::filesystem;

using bench_support::QuietStdout;

void draw_segments(const std::string& path, std::int64_t segments) {
  plenx::dopegra_(1, path);
  plenx::dpagppo_(1.0f, 1.0f);
  for (std::int64_t k = 0; k < segments; ++k) {
    // A zig-zag over the page: every number changes, widths vary.
    const float x = 1.0f + static_cast<float>(k % 1700) * 0.01f;
    const float y = 1.0f + static_cast<float>((k * 7) % 2500) * 0.01f;
    plenx::ppagpmo_(x, y);
  }
  plenx::dclogra_();
}

void BM_PenDownSegments(benchmark::State& state) {
  const std::int64_t segments = state.range(0);
  const fs::path dir = fs::temp_directory_path() / ("bench_plenxlib_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "segments.ps").string();
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    plenx::reset_state();
    QuietStdout quiet;
    draw_segments(path, segments);
    bytes = fs::file_size(path);
  }
  state.counters["segments/s"] =
      benchmark::Counter(static_cast<double>(segments), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1.0e6,
                                              benchmark::Counter::kIsIterationInvariantRate);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1.0e6;
  state.counters["peak_RSS_MB"] = bench_support::self_peak_rss_mb();
  fs::remove_all(dir);
}
BENCHMARK(BM_PenDownSegments)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A curve of points in figure coordinates (pfigcur_): each point mapped onto
// the page, some outside the frame and pulled onto it, through the close.
void BM_FigureCurve(benchmark::State& state) {
  const std::int64_t points = state.range(0);
  std::vector<float> x(static_cast<std::size_t>(points)), y(x.size());
  for (std::size_t k = 0; k < x.size(); ++k) {
    x[k] = static_cast<float>(k % 1700) * 0.01f;
    y[k] = static_cast<float>((k * 7) % 2500) * 0.01f - 2.0f;
  }
  const fs::path dir = fs::temp_directory_path() / ("bench_plenxlib_curve_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "curve.ps").string();
  for (auto _ : state) {
    plenx::reset_state();
    QuietStdout quiet;
    plenx::dopegra_(1, path);
    plenx::dfiglim_(0.0f, 17.0f, 0.0f, 20.0f);
    plenx::pfigcur_(x, y, static_cast<std::int32_t>(points));
    plenx::dclogra_();
  }
  state.counters["segments/s"] =
      benchmark::Counter(static_cast<double>(points - 1), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_RSS_MB"] = bench_support::self_peak_rss_mb();
  fs::remove_all(dir);
}
BENCHMARK(BM_FigureCurve)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

// The graphics library's image path: one 2048 x 512 image of colour codes
// written through ppagima_ into a plot file, opened and closed each time.
// Reports pixels and megabytes of PostScript per second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "plenxlib/plenxlib.hpp"

namespace {

namespace fs = std::filesystem;

using bench_support::QuietStdout;

void BM_ImageThroughPpagima(benchmark::State& state) {
  const std::int32_t nx = 2048, ny = 512;
  std::vector<std::int32_t> image(static_cast<std::size_t>(nx) * ny);
  for (std::size_t i = 0; i < image.size(); ++i)
    image[i] = static_cast<std::int32_t>((i * 2654435761u) & 0xffffffu);  // every digit varies
  const fs::path dir = fs::temp_directory_path() / ("bench_plenxlib_image_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "image.ps").string();
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    plenx::reset_state();
    QuietStdout quiet;
    plenx::dopegra_(1, path);
    plenx::ppagima_(1.0f, 1.0f, -1, 16.0f, 4.0f, 0.0f, image, nx, ny);
    plenx::dclogra_();
    bytes = fs::file_size(path);
  }
  fs::remove_all(dir);
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(image.size()),
                                                  benchmark::Counter::kIsIterationInvariantRate);
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1.0e6,
                                              benchmark::Counter::kIsIterationInvariantRate);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1.0e6;
}
BENCHMARK(BM_ImageThroughPpagima)->Unit(benchmark::kMillisecond);

}  // namespace

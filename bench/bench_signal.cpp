// Signal library throughput: the FFT from 512 to 8192 points (transforms
// per second) and the three-component deconvolution of a 4096-point window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <vector>

#include "signal/signal_lib.hpp"
#include "signal/testing/fft_reference_tables.hpp"

namespace {

using signal_test::Tables;

void BM_fftpat_xy(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int m = static_cast<int>(std::lround(std::log2(n)));
  const Tables t = signal_test::reference_tables(m);
  std::mt19937 gen(1);
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  std::vector<float> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    x[static_cast<std::size_t>(i)] = dist(gen);
    y[static_cast<std::size_t>(i)] = dist(gen);
  }
  int ind = 1;
  for (auto _ : state) {
    // Forward then inverse alternately keeps the values bounded.
    sig::fftpat_xy(x, y, n, t.dss, t.dcs, m, ind);
    ind = ind == 1 ? -1 : 1;
    benchmark::DoNotOptimize(x.data());
    benchmark::DoNotOptimize(y.data());
  }
  state.counters["transforms/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_fftpat_xy)->RangeMultiplier(2)->Range(512, 8192);

void BM_deconvo_c3(benchmark::State& state) {
  const int n = 4096, m = 12;
  const Tables t = signal_test::reference_tables(m);
  std::mt19937 gen(2);
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  std::vector<std::complex<float>> z0(3 * n), z(3 * n), table(3 * n);
  for (auto& v : z0) v = {dist(gen), dist(gen)};
  // A unit-modulus table scaled by 1/n keeps the output at the input's size.
  for (auto& v : table) v = std::polar(1.0f / n, dist(gen) * 3.14f);
  for (auto _ : state) {
    state.PauseTiming();
    z = z0;
    state.ResumeTiming();
    sig::deconvo_c3(z, table, n, t.dss, t.dcs, m);
    benchmark::DoNotOptimize(z.data());
  }
  state.counters["windows/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_deconvo_c3);

}  // namespace

// The suite's FFT against FFTW single precision (an outside reference, used
// here only): transforms per second of each at 512 to 8192 points, in one
// run, and ratio = FFTW's rate / the suite's (goal: 5 or less). Built only
// when FFTW's single-precision library is installed (Debian libfftw3-dev).
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "signal/signal_lib.hpp"
#include "signal/testing/fft_reference_tables.hpp"

namespace {

// Seconds per transform of the suite's fftpat_xy (forward and inverse in turn).
double suite_seconds(int n, int m, int rounds) {
  const signal_test::Tables t = signal_test::reference_tables(m);
  std::mt19937 gen(1);
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  std::vector<float> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < x.size(); ++i) {
    x[i] = dist(gen);
    y[i] = dist(gen);
  }
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r) {
    sig::fftpat_xy(x, y, n, t.dss, t.dcs, m, r % 2 == 0 ? 1 : -1);
    benchmark::DoNotOptimize(x.data());
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

// Seconds per transform of FFTW's planned in-place complex transform.
double fftw_seconds(int n, int rounds) {
  fftwf_complex* a = fftwf_alloc_complex(static_cast<std::size_t>(n));
  fftwf_plan plan = fftwf_plan_dft_1d(n, a, a, FFTW_FORWARD, FFTW_MEASURE);
  std::mt19937 gen(1);
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  for (int i = 0; i < n; ++i) {
    a[i][0] = dist(gen);
    a[i][1] = dist(gen);
  }
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r) {
    fftwf_execute(plan);
    // Keeps the values bounded, as the suite's scaled forward transform does.
    if (r % 64 == 63)
      for (int i = 0; i < n; ++i) {
        a[i][0] /= static_cast<float>(n);
        a[i][1] /= static_cast<float>(n);
      }
    benchmark::DoNotOptimize(a);
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
  fftwf_destroy_plan(plan);
  fftwf_free(a);
  return s;
}

void BM_fft_against_fftw(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int m = static_cast<int>(std::lround(std::log2(n)));
  const int rounds = static_cast<int>(std::max<std::int64_t>(20'000'000 / (std::int64_t{n} * m), 64));
  double suite = 0.0, fftw = 0.0;
  for (auto _ : state) {
    suite += suite_seconds(n, m, rounds);
    fftw += fftw_seconds(n, rounds);
  }
  state.counters["suite_us"] = suite / static_cast<double>(state.iterations()) * 1e6;
  state.counters["fftw_us"] = fftw / static_cast<double>(state.iterations()) * 1e6;
  state.counters["ratio"] = suite / fftw;
}
BENCHMARK(BM_fft_against_fftw)->Arg(512)->Arg(1024)->Arg(4096)->Arg(8192)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

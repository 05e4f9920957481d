// Data lines of the "(a27,1x,3e14.6)" kind, one million per run: written
// through the format engine, read back free-form and by fixed fields.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/format.hpp"
#include "runtime/format_program.hpp"
#include "runtime/free_input.hpp"

namespace {

constexpr int lines_per_run = 1000000;
// Indexing with n % distinct_lines walks this set 1000 times per run, so the inputs are built once
// and stay small.
constexpr int distinct_lines = 1000;

// One data line's worth of input: time takes the a27 field and x, y, z the three e14.6 fields, in
// that order.
struct Sample {
  std::string time;
  float x, y, z;
};

const std::vector<Sample>& samples() {
  static const std::vector<Sample> list = [] {
    std::vector<Sample> v;
    for (int k = 0; k < distinct_lines; ++k) {
      char time[32];
      // The text is exactly 27 characters, the width of a27. For k = 61 the minute and second are
      // both 01 and the fraction is 61 * 977 = 59597, giving 2020-02-05T15:01:01.059597Z.
      std::snprintf(time, sizeof time, "2020-02-05T15:%02d:%02d.%06dZ", k / 60 % 60, k % 60, k * 977 % 1000000);
      const float t = static_cast<float>(k);
      // The three columns differ in sign and size: k = 0 gives 1.5, negative zero and 1.0e-3,
      // while k = 999 gives about 371.13, -2247.75 and 1.0e-6.
      v.push_back({time, 1.5f + t * 0.37f, -2.25f * t, 1.0e-3f / (1.0f + t)});
    }
    return v;
  }();
  return list;
}

// The written lines, without their newlines.
const std::vector<std::string>& written_lines() {
  // Built on the first call, which the reading benchmarks make before their timed loops, so
  // formatting is not counted as reading time.
  static const std::vector<std::string> lines = [] {
    const auto format = rt::fmt::Format::parse("(a27,1x,3e14.6)");
    std::vector<std::string> v;
    for (const auto& s : samples()) v.push_back(rt::fmt::format_line(format, s.time, s.x, s.y, s.z));
    return v;
  }();
  return lines;
}

void set_rate(benchmark::State& state) {
  // Call this after the timed loop, when the iteration count is final. kIsRate divides the total
  // by the elapsed time, so the counter shows lines per second.
  state.counters["lines"] = benchmark::Counter(static_cast<double>(state.iterations()) * lines_per_run,
                                               benchmark::Counter::kIsRate);
}

void BM_WriteLines(benchmark::State& state) {
  const auto format = rt::fmt::Format::parse("(a27,1x,3e14.6)");
  const auto& list = samples();
  std::string line;
  // A line takes 27 + 1 + 3 * 14 = 70 characters and a newline. Reserving more than that up front,
  // and clearing without giving up the capacity, keeps allocation of this buffer out of the
  // timing.
  line.reserve(256);
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (int n = 0; n < lines_per_run; ++n) {
      const Sample& s = list[static_cast<std::size_t>(n % distinct_lines)];
      // The items are rebuilt for each line, so their cost is part of the measured rate.
      const rt::fmt::Item items[] = {rt::fmt::item(s.time), rt::fmt::item(s.x), rt::fmt::item(s.y),
                                     rt::fmt::item(s.z)};
      line.clear();
      rt::fmt::write(line, format, items);
      bytes += line.size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  set_rate(state);
}
BENCHMARK(BM_WriteLines)->Unit(benchmark::kMillisecond);

void BM_ReadLinesFreeForm(benchmark::State& state) {
  const auto& lines = written_lines();
  std::string time;
  time.reserve(64);
  float x = 0, y = 0, z = 0;
  double sum = 0;
  for (auto _ : state) {
    for (int n = 0; n < lines_per_run; ++n) {
      const auto status = rt::read_free_text(lines[static_cast<std::size_t>(n % distinct_lines)],
                                             rt::TextField{time, 27}, x, y, z);
      if (status != rt::ReadStatus::ok) state.SkipWithError("bad line");
      // Summing a value that was read, and handing the sum to DoNotOptimize below, keeps the
      // results in use so that the compiler cannot drop them.
      sum += x;
    }
    benchmark::DoNotOptimize(sum);
  }
  set_rate(state);
}
BENCHMARK(BM_ReadLinesFreeForm)->Unit(benchmark::kMillisecond);

void BM_ReadLinesFixedFields(benchmark::State& state) {
  const auto format = rt::fmt::Format::parse("(a27,1x,3e14.6)");
  const auto& lines = written_lines();
  std::string time;
  time.reserve(64);
  float x = 0, y = 0, z = 0;
  // The targets are set up once and refer to the variables above, which each read overwrites.
  // Their order must follow the format; 1x skips a column and takes no target.
  const rt::FreeTarget targets[] = {rt::free_target(rt::TextField{time, 27}), rt::free_target(x),
                                    rt::free_target(y), rt::free_target(z)};
  double sum = 0;
  for (auto _ : state) {
    for (int n = 0; n < lines_per_run; ++n) {
      if (rt::fmt::read(lines[static_cast<std::size_t>(n % distinct_lines)], format, targets) != rt::ReadStatus::ok)
        state.SkipWithError("bad line");
      sum += x;
    }
    benchmark::DoNotOptimize(sum);
  }
  set_rate(state);
}
BENCHMARK(BM_ReadLinesFixedFields)->Unit(benchmark::kMillisecond);

// Write a line, then read it back free-form: the round trip of a data file.
void BM_WriteThenReadFreeForm(benchmark::State& state) {
  const auto format = rt::fmt::Format::parse("(a27,1x,3e14.6)");
  const auto& list = samples();
  std::string line;
  line.reserve(256);
  std::string time;
  time.reserve(64);
  float x = 0, y = 0, z = 0;
  double sum = 0;
  for (auto _ : state) {
    for (int n = 0; n < lines_per_run; ++n) {
      const Sample& s = list[static_cast<std::size_t>(n % distinct_lines)];
      const rt::fmt::Item items[] = {rt::fmt::item(s.time), rt::fmt::item(s.x), rt::fmt::item(s.y),
                                     rt::fmt::item(s.z)};
      line.clear();
      rt::fmt::write(line, format, items);
      // The view points into line's own buffer, so it must be used before the next pass clears and
      // rewrites that string.
      const std::string_view text(line.data(), line.size() - 1);  // without the newline
      if (rt::read_free_text(text, rt::TextField{time, 27}, x, y, z) != rt::ReadStatus::ok)
        state.SkipWithError("bad line");
      sum += x;
    }
    benchmark::DoNotOptimize(sum);
  }
  set_rate(state);
}
BENCHMARK(BM_WriteThenReadFreeForm)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The edit forms alone on spectrum-like floats (magnitudes 1e-12 .. 1e3):
// the fast path against the general conversion, in one run, so the ratio
// of the two lines is the speed-up of the fast path.
const std::vector<double>& edit_values() {
  static const std::vector<double> list = [] {
    std::vector<double> v;
    std::uint32_t r = 12345u;
    for (int k = 0; k < 100000; ++k) {
      // Unsigned arithmetic wraps modulo 2^32, and the fixed seed makes the sequence the same in
      // every run. Both edit paths therefore get identical values.
      r = r * 1664525u + 1013904223u;
      const double unit = static_cast<double>(r >> 8) / 16777216.0;
      // The upper 24 bits over 2^24 give a unit in [0, 1), scaled by powers from 10^-12 (k % 16 =
      // 0) to 10^3 (k % 16 = 15). The cast through float leaves the digits a single-precision
      // value would have.
      v.push_back(static_cast<double>(static_cast<float>(unit * std::pow(10.0, k % 16 - 12))));
    }
    return v;
  }();
  return list;
}

// The flag is a template parameter, so the choice of path is fixed at compile time and adds no
// test per value.
template <bool fast>
void BM_EditE11_4(benchmark::State& state) {
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (double x : edit_values()) {
      if (fast) {
        rt::fmt::append_e(out, x, 11, 4, 0);
      } else {
        rt::fmt::append_exponent_form_general(out, x, 11, 4, 0, false);
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  // The factor must equal the number of values edit_values builds.
  state.counters["values"] = benchmark::Counter(static_cast<double>(state.iterations()) * 100000.0,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EditE11_4<true>)->Name("BM_EditE11_4/fast");
BENCHMARK(BM_EditE11_4<false>)->Name("BM_EditE11_4/general");

template <bool fast>
void BM_EditF12_5(benchmark::State& state) {
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (double x : edit_values()) {
      if (fast) {
        // Scaling by 1e6 moves the magnitudes up to 1e-6 .. 1e9. F12.5 leaves 12 - 1 - 5 = 6
        // columns before the point, so the largest values are too wide for the field.
        rt::fmt::append_f(out, x * 1e6, 12, 5);
      } else {
        rt::fmt::append_f_general(out, x * 1e6, 12, 5);
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["values"] = benchmark::Counter(static_cast<double>(state.iterations()) * 100000.0,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EditF12_5<true>)->Name("BM_EditF12_5/fast");
BENCHMARK(BM_EditF12_5<false>)->Name("BM_EditF12_5/general");

}  // namespace

namespace {

// Lines of the spectra dynspec_make writes: six E11.4 values separated by
// ", " and a final ",", from floats of both signs and spectrum-like
// magnitudes (1e-9 .. 1e2). The rate counts values.
const std::vector<float>& spectrum_values() {
  static const std::vector<float> list = [] {
    std::vector<float> v;
    std::uint32_t r = 54321u;
    for (int k = 0; k < 6 * 20000; ++k) {
      r = r * 1664525u + 1013904223u;
      const double unit = static_cast<double>(r >> 9) / 8388608.0;
      // Bit 8 is the highest bit that the shift by 9 discards, so the sign does not reuse a bit of
      // the magnitude.
      const double sign = (r & 0x100u) != 0 ? -1.0 : 1.0;
      // The top four bits choose the power: 13 % 12 - 9 = -8, for example. Values 12 to 15 wrap
      // round, so -9 to -6 come up more often. The cast to int is needed because an unsigned
      // difference below zero would wrap to a huge exponent.
      v.push_back(static_cast<float>(sign * unit * std::pow(10.0, static_cast<int>(r >> 28) % 12 - 9)));
    }
    return v;
  }();
  return list;
}

// One append per value and per separator, as the lines were written before.
void append_line_per_value(std::string& out, const float* v, bool last) {
  for (int n = 0; n < 6; ++n) {
    if (n > 0) out += ", ";
    rt::fmt::append_edit_e(out, v[n], 11, 4);
  }
  if (!last) out += ',';
}

// As dynspec_make writes them: the lines of a block, all of one length,
// written in place into text sized once.
char* put_line_in_place(char* p, const float* v, bool last) {
  // Nothing here checks the space left: the caller must have sized the text for 6 * 11 + 5 * 2 =
  // 76 characters plus the line ending. The returned pointer is where the next line starts.
  p = rt::fmt::put_edit_e_list(p, std::span<const float>(v, 6), 11, 4, ", ");
  if (!last) *p++ = ',';
  *p++ = '\n';
  return p;
}

template <bool in_place>
void BM_SpectralLine(benchmark::State& state) {
  const auto& values = spectrum_values();
  const std::size_t lines = values.size() / 6;
  std::string out;
  for (auto _ : state) {
    out.clear();
    if (in_place) {
      // Each line holds six 11-character values, five 2-character separators, a comma and a
      // newline, 78 in all. The last line has no comma, hence the - 1: 20000 lines need 1,559,999
      // characters. A change to the width or separator must be made here too.
      out.resize(lines * (6 * 11 + 5 * 2 + 2) - 1);
      char* p = out.data();
      // Each call continues where the one before stopped, so the lines must be written in order.
      for (std::size_t k = 0; k < lines; ++k) p = put_line_in_place(p, values.data() + 6 * k, k + 1 == lines);
    } else {
      for (std::size_t k = 0; k < lines; ++k) {
        append_line_per_value(out, values.data() + 6 * k, k + 1 == lines);
        out += '\n';
      }
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["values"] = benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(values.size()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpectralLine<false>)->Name("BM_SpectralLine/per_value");
BENCHMARK(BM_SpectralLine<true>)->Name("BM_SpectralLine/in_place");

}  // namespace

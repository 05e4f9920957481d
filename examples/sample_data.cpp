/*
 * Builds three kinds of synthetic magnetic field sample in memory and writes them as ZSF files.
 * Each builder starts from regular_vectime, which sets the shared header fields and the time
 * index, then adds its own header texts and computes one row of three components per index line.
 * The fill functions hand a finished sample to the library, and the write functions call them
 * before zsf_w_file, which takes no data argument. The values come from fixed formulas without
 * random numbers, so a sample can be rebuilt and compared.
 */
#include "examples/sample_data.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

#include "runtime/format.hpp"
#include "zsf/testing/zsf_fixture.hpp"
#include "zsf/zsf.hpp"

namespace samples {
namespace {

// The regular index of `blocks` blocks `step_us` microseconds apart from
// 15:00:00.
std::vector<std::string> regular_index(int blocks, long long step_us) {
  // Both ends follow from the count: 400 blocks of 4 s run from 15:00:00 to 15:26:36, as the last
  // block starts at 399 steps.
  std::vector<std::string> index;
  for (long long i = 0; i < blocks; ++i) index.push_back(iso_index(step_us * i));
  return index;
}

// A spin-resolution FGM file of spacecraft `sc` (GSE), with `blocks` index
// lines from 15:00:00 every 4 s.
zsf_fixture::VecTimeFile fgm_file(int sc, const std::string& sub_title, int blocks) {
  // The step of 4000000 microseconds, the time resolution, the sample rate and the spin period
  // below all state the same 4 s. The rows are left to the caller, which has to add one for each
  // of the blocks.
  zsf_fixture::VecTimeFile f = regular_vectime(regular_index(blocks, 4000000));
  auto& h = f.header;
  h.mission = "CLUSTER";
  h.observatory_number = sc;
  h.experiment = "FGM";
  h.mode = "NORMAL";
  h.instrument_type = "Fluxgate magnetometer";
  h.measurement_type = "Magnetic field";
  h.data_label = "B";
  h.data_type = "FLT";
  h.data_units = "nT";
  h.data_format = "(3e15.6)";
  h.coordinate_system = "GSE";
  h.fill_value = "1.e30";
  h.time_resolution = 4.0;
  h.title = "CLUSTER-" + std::to_string(sc) + " FGM spin resolution magnetic field";
  h.sub_title = sub_title;
  h.discipline = "Space Physics>Magnetospheric Science";
  h.mission_description = "CLUSTER: four spacecraft in polar orbit, 2000-";
  h.experiment_description = "FGM: fluxgate magnetometer, spin resolution data";
  f.constants.sample_rate = 0.25;
  f.constants.spin_period = 4.0;
  return f;
}

}  // namespace

zsf_fixture::VecTimeFile regular_vectime(std::vector<std::string> index) {
  zsf_fixture::VecTimeFile f;
  auto& h = f.header;
  h.index_properties = "Regularly Spaced";
  h.extension_label = "No";
  h.extension_type = "STR";
  h.extension_units = "None";
  h.data_representation = "xyz Cartesian";
  h.frequency_resolution = zsf::unset_double_from_real;
  h.library_descriptions = true;
  // The span is read from the index here, before the move below empties the parameter. An empty
  // index leaves the span at its defaults.
  if (!index.empty()) {
    h.time_span_from = index.front();
    h.time_span_to = index.back();
  }
  f.index = std::move(index);
  return f;
}

std::string iso_index(long long us) {
  using rt::fmt::edit_i;
  // The date is fixed and the hour is not wrapped, so the offset must be non-negative and below
  // nine hours to stay within the day. For example, 1400000 gives second 54001 and a remainder of
  // 400000, hence 15:00:01.400000.
  const long long start = 15LL * 3600;  // 15:00:00
  const long long sec = start + us / 1000000;
  return "2020-02-05T" + edit_i(sec / 3600, 2, 2) + ":" + edit_i(sec / 60 % 60, 2, 2) + ":" +
         edit_i(sec % 60, 2, 2) + "." + edit_i(us % 1000000, 6, 6) + "Z";
}

zsf_fixture::VecTimeFile vectime_real() {
  zsf_fixture::VecTimeFile f = fgm_file(3, "sample file of the ZEV suite", real_blocks);

  // A steady field of about 30 nT with a slow ULF oscillation and a rotation.
  for (int i = 1; i <= real_blocks; ++i) {
    // Time restarts from the loop counter and must use the same 4 s step as the index. The wave
    // has a period of 300 s on X and Y and 600 s on Z, and the drift on Y reaches about 16 nT at
    // the last block.
    const float t = 4.0f * static_cast<float>(i - 1);
    const float w = 2.0f * 3.14159265f / 300.0f;
    f.values.push_back({12.5f + 3.0f * std::sin(w * t), -21.75f + 2.0f * std::cos(w * t) + 0.01f * t,
                        18.0f + 1.5f * std::sin(0.5f * w * t + 0.3f)});
  }
  // One sample flagged with the fill value.
  f.values[122][0] = zsf::unset_real;
  return f;
}

zsf_fixture::VecTimeFile vectime_int() {
  // A step of 200000 microseconds is the 0.2 s of time_resolution and of t below, and the inverse
  // of the 5 Hz sample rate.
  zsf_fixture::VecTimeFile f = regular_vectime(regular_index(int_blocks, 200000));
  auto& h = f.header;
  h.mission = "GEOS";
  h.observatory_number = 2;
  h.experiment = "S300";
  h.mode = "ULF";
  h.instrument_type = "Search coil magnetometer";
  h.measurement_type = "Magnetic waveform";
  h.data_label = "Bsc";
  h.data_type = "INT";
  h.data_units = "TM_counts";
  h.data_format = "(3i6)";
  h.coordinate_system = "SRV";
  h.fill_value = "-32768";
  h.time_resolution = 0.2;
  h.title = "GEOS-2 S300 ULF waveform, telemetry counts";
  h.mission_description = "GEOS: geostationary magnetospheric spacecraft, 1978-1985";
  h.experiment_description = "S300: ULF wave experiment";
  auto& c = f.constants;
  c.sample_rate = 5.0;
  c.spin_period = 5.88;
  c.volt_range_min = -5.0f;
  c.volt_range_max = 5.0f;
  c.tm_range_min = 0;
  c.tm_range_max = 4095;

  // Telemetry counts around mid-range: a spin tone on two axes and a wave.
  for (int i = 1; i <= int_blocks; ++i) {
    const double t = 0.2 * (i - 1);
    const double spin = 2.0 * 3.141592653589793 / 5.88;
    // X and Y are a quarter turn apart and span 1148 to 2948, well inside the telemetry range of 0
    // to 4095. Rounding gives whole counts, as the INT data type needs, although the rows hold
    // doubles.
    f.values.push_back({static_cast<double>(std::lround(2048 + 900 * std::cos(spin * t))),
                        static_cast<double>(std::lround(2048 + 900 * std::sin(spin * t))),
                        static_cast<double>(std::lround(2048 + 150 * std::sin(2.0 * t)))});
  }
  return f;
}

zsf_fixture::VecTimeFile vectime_sc(int sc) {
  zsf_fixture::VecTimeFile f = fgm_file(sc, "Magnetic field of the four spacecraft (GSE)", sc_blocks);

  // A ULF wave on a steady field, reaching each spacecraft 20 s after the
  // one before, each with a small offset of its own.
  const float delay = 20.0f * static_cast<float>(sc - 1);
  // Spacecraft 1 has neither delay nor offset; spacecraft 4 has 60 s and 2.4 nT.
  const float offset = 0.8f * static_cast<float>(sc - 1);
  for (int i = 1; i <= sc_blocks; ++i) {
    // The delay shifts only the wave, not the index, so all spacecraft share their time tags.
    // Spacecraft 2 reaches t = 0 at its sixth block, five blocks after spacecraft 1, and t is
    // negative before that.
    const float t = 4.0f * static_cast<float>(i - 1) - delay;
    const float w = 2.0f * 3.14159265f / 240.0f;
    // The offset raises X and lowers Z by the same amount and leaves Y alone.
    f.values.push_back({12.5f + offset + 4.0f * std::sin(w * t), -21.75f + 3.0f * std::cos(w * t),
                        18.0f - offset + 1.5f * std::sin(0.5f * w * t + 0.3f)});
  }
  return f;
}

void fill_vectime_real() { zsf_fixture::fill_vectime(vectime_real()); }
void fill_vectime_int() { zsf_fixture::fill_vectime(vectime_int()); }
void fill_vectime_sc(int sc) { zsf_fixture::fill_vectime(vectime_sc(sc)); }

std::string sc_sample_name(int sc) { return "sample_fgm_sc" + std::to_string(sc) + ".zsf"; }

void write_vectime_sc(int unit, int sc, const std::string& path) {
  // Filling comes first because zsf_w_file is given only the unit and the path.
  fill_vectime_sc(sc);
  zsf::zsf_w_file(unit, path);
}

void write_vectime_real(int unit, const std::string& path) {
  fill_vectime_real();
  zsf::zsf_w_file(unit, path);
}

void write_vectime_int(int unit, const std::string& path) {
  fill_vectime_int();
  zsf::zsf_w_file(unit, path);
}

}  // namespace samples

#include "examples/sample_data.hpp"

#include <cmath>
#include <cstdint>

#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "zsf/zsf.hpp"

namespace samples {
namespace {

using rt::fit;
using zsf::par_len;


void fill_index(int blocks, long long step_us) {
  zsf::data_index.allocate(blocks);
  for (int i = 1; i <= blocks; ++i) zsf::data_index(i) = iso_index(step_us * (i - 1));
  zsf::manda_param.block_number = blocks;
  zsf::manda_param.block_first_index = fit(zsf::data_index(1), par_len);
  zsf::manda_param.block_last_index = fit(zsf::data_index(blocks), par_len);
  zsf::optio_param.time_span_from = fit(zsf::data_index(1), zsf::span_len);
  zsf::optio_param.time_span_to = fit(zsf::data_index(blocks), zsf::span_len);
}

void set_descriptions(const char* mission, const char* experiment) {
  zsf::zsf_set_default_data_description();
  zsf::zsf_set_default_block_description();
  zsf::zsf_set_default_index_description();
  zsf::zsf_set_default_index_extension_descrip();
  zsf::optio_param.mission_description[0] = fit(mission, zsf::txt_len);
  zsf::optio_param.experiment_description[0] = fit(experiment, zsf::txt_len);
}

}  // namespace

void common_index_fields() {
  zsf::mandatory_param& m = zsf::manda_param;
  m.file_class = fit("VecTime", par_len);
  m.file_format_version = fit("Kestan_Format_File V 2.3", par_len);
  m.index_label = fit("Time", par_len);
  m.index_type = fit("STR", par_len);
  m.index_units = fit("ISO_TIME", par_len);
  m.index_format = fit("(a27)", par_len);
  m.index_form = fit("Scalar", par_len);
  m.index_dimension = 1;
  m.index_properties = fit("Regularly Spaced", par_len);
  m.index_extension_label = fit("No", par_len);
  m.index_extension_type = fit("STR", par_len);
  m.index_extension_units = fit("None", par_len);
  m.index_extension_format = fit("none", par_len);
  m.index_extension_length = 0;
  m.data_form = fit("Vector", par_len);
  m.data_dimension = {3, 1};
  m.data_representation = fit("xyz Cartesian", par_len);
}

std::string iso_index(long long us) {
  using rt::fmt::edit_i;
  const long long start = 15LL * 3600;  // 15:00:00
  const long long sec = start + us / 1000000;
  return "2020-02-05T" + edit_i(sec / 3600, 2, 2) + ":" + edit_i(sec / 60 % 60, 2, 2) + ":" +
         edit_i(sec % 60, 2, 2) + "." + edit_i(us % 1000000, 6, 6) + "Z";
}

// The header of a spin-resolution FGM file of spacecraft `sc` (GSE), with
// `blocks` index lines from 15:00:00 every 4 s.
void fgm_header(int sc, const std::string& sub_title, int blocks) {
  zsf::zsf_set_default_init();
  zsf::mandatory_param& m = zsf::manda_param;
  common_index_fields();
  const std::string observatory = "CLUSTER-" + std::to_string(sc);
  m.mission_name = fit("CLUSTER", par_len);
  m.observatory_name = fit(observatory, par_len);
  m.observatory_number = sc;
  m.experiment_name = fit("FGM", par_len);
  m.experiment_mode = fit("NORMAL", par_len);
  m.instrument_type = fit("Fluxgate magnetometer", par_len);
  m.measurement_type = fit("Magnetic field", par_len);
  m.data_label = fit("B", par_len);
  m.data_type = fit("FLT", par_len);
  m.data_units = fit("nT", par_len);
  m.data_format = fit("(3e15.6)", par_len);
  m.data_coordinate_system = fit("GSE", par_len);
  m.data_fill_value = fit("1.e30", par_len);
  zsf::optio_param.time_resolution = 4.0;
  zsf::optio_param.title = fit(observatory + " FGM spin resolution magnetic field", par_len);
  zsf::optio_param.sub_title = fit(sub_title, par_len);
  zsf::optio_param.discipline_name = fit("Space Physics>Magnetospheric Science", par_len);
  zsf::const_data.sample_rate = 0.25;
  zsf::const_data.spin_period = 4.0;
  fill_index(blocks, 4000000);
  set_descriptions("CLUSTER: four spacecraft in polar orbit, 2000-", "FGM: fluxgate magnetometer, spin resolution data");
}

void fill_vectime_real() {
  fgm_header(3, "sample file of the ZEV suite", real_blocks);

  // A steady field of about 30 nT with a slow ULF oscillation and a rotation.
  zsf::r_data_vector.allocate(3, real_blocks);
  for (int i = 1; i <= real_blocks; ++i) {
    const float t = 4.0f * static_cast<float>(i - 1);
    const float w = 2.0f * 3.14159265f / 300.0f;
    zsf::r_data_vector(1, i) = 12.5f + 3.0f * std::sin(w * t);
    zsf::r_data_vector(2, i) = -21.75f + 2.0f * std::cos(w * t) + 0.01f * t;
    zsf::r_data_vector(3, i) = 18.0f + 1.5f * std::sin(0.5f * w * t + 0.3f);
  }
  // One sample flagged with the fill value.
  zsf::r_data_vector(1, 123) = zsf::unset_real;
}

void fill_vectime_int() {
  zsf::zsf_set_default_init();
  zsf::mandatory_param& m = zsf::manda_param;
  common_index_fields();
  m.mission_name = fit("GEOS", par_len);
  m.observatory_name = fit("GEOS-2", par_len);
  m.observatory_number = 2;
  m.experiment_name = fit("S300", par_len);
  m.experiment_mode = fit("ULF", par_len);
  m.instrument_type = fit("Search coil magnetometer", par_len);
  m.measurement_type = fit("Magnetic waveform", par_len);
  m.data_label = fit("Bsc", par_len);
  m.data_type = fit("INT", par_len);
  m.data_units = fit("TM_counts", par_len);
  m.data_format = fit("(3i6)", par_len);
  m.data_coordinate_system = fit("SRV", par_len);
  m.data_fill_value = fit("-32768", par_len);
  zsf::optio_param.time_resolution = 0.2;
  zsf::optio_param.title = fit("GEOS-2 S300 ULF waveform, telemetry counts", par_len);
  zsf::const_data.sample_rate = 5.0;
  zsf::const_data.spin_period = 5.88;
  zsf::const_data.volt_range_min = -5.0f;
  zsf::const_data.volt_range_max = 5.0f;
  zsf::const_data.tm_range_min = 0;
  zsf::const_data.tm_range_max = 4095;
  fill_index(int_blocks, 200000);
  set_descriptions("GEOS: geostationary magnetospheric spacecraft, 1978-1985", "S300: ULF wave experiment");

  // Telemetry counts around mid-range: a spin tone on two axes and a wave.
  zsf::i_data_vector.allocate(3, int_blocks);
  for (int i = 1; i <= int_blocks; ++i) {
    const double t = 0.2 * (i - 1);
    const double spin = 2.0 * 3.141592653589793 / 5.88;
    zsf::i_data_vector(1, i) = static_cast<std::int32_t>(std::lround(2048 + 900 * std::cos(spin * t)));
    zsf::i_data_vector(2, i) = static_cast<std::int32_t>(std::lround(2048 + 900 * std::sin(spin * t)));
    zsf::i_data_vector(3, i) = static_cast<std::int32_t>(std::lround(2048 + 150 * std::sin(2.0 * t)));
  }
}

void fill_vectime_sc(int sc) {
  fgm_header(sc, "Magnetic field of the four spacecraft (GSE)", sc_blocks);

  // A ULF wave on a steady field, reaching each spacecraft 20 s after the
  // one before, each with a small offset of its own.
  zsf::r_data_vector.allocate(3, sc_blocks);
  const float delay = 20.0f * static_cast<float>(sc - 1);
  const float offset = 0.8f * static_cast<float>(sc - 1);
  for (int i = 1; i <= sc_blocks; ++i) {
    const float t = 4.0f * static_cast<float>(i - 1) - delay;
    const float w = 2.0f * 3.14159265f / 240.0f;
    zsf::r_data_vector(1, i) = 12.5f + offset + 4.0f * std::sin(w * t);
    zsf::r_data_vector(2, i) = -21.75f + 3.0f * std::cos(w * t);
    zsf::r_data_vector(3, i) = 18.0f - offset + 1.5f * std::sin(0.5f * w * t + 0.3f);
  }
}

std::string sc_sample_name(int sc) { return "sample_fgm_sc" + std::to_string(sc) + ".zsf"; }

void write_vectime_sc(int unit, int sc, const std::string& path) {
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

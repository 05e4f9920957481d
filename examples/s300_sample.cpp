// Synthetic GEOS/ULF S300 waveform files written with the ZSF library.
#include "examples/s300_sample.hpp"

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "signal/geos_ulf.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace s300_sample {

namespace {

constexpr float vo_min = -5.0f, vo_max = 5.0f;
constexpr std::int32_t tm_min = -2048, tm_max = 2047;
constexpr double pi = 3.141592653589793;

void set(std::string& field, std::string_view value) { field = rt::fit(value, zsf::par_len); }

void fill_header(const Spec& spec, std::int32_t n) {
  zsf::zsf_set_default_init();
  auto& m = zsf::manda_param;
  set(m.file_class, "VecTime");
  set(m.file_format_version, "Kestan_Format_File V 2.3");
  set(m.mission_name, "GEOS");
  set(m.observatory_name, "GEOS-2");
  m.observatory_number = 2;
  set(m.experiment_name, "S300");
  set(m.experiment_mode, "WAVEFORM");
  set(m.instrument_type, "Search coil magnetometer");
  set(m.measurement_type, "ULF magnetic waveform");
  set(m.index_label, "Time");
  set(m.index_type, "STR");
  set(m.index_units, "ISO_TIME");
  set(m.index_format, "(a27)");
  set(m.index_form, "Scalar");
  m.index_dimension = 1;
  set(m.index_properties, "Regularly Spaced");
  set(m.index_extension_label, "Status ; Spin Phase");
  set(m.index_extension_type, "STR");
  set(m.index_extension_units, "None ; degree");
  set(m.index_extension_format, "(a46,1x,f7.2)");
  m.index_extension_length = 54;
  set(m.data_label, "X ; Y ; Z ; Div X ; Div Y ; Div Z ; DX ; DY");
  set(m.data_type, "INT");
  set(m.data_units, "TM counts");
  set(m.data_format, "(8i6)");
  set(m.data_form, "Vector");
  m.data_dimension = {8, 1};
  set(m.data_representation, "xyz Cartesian");
  set(m.data_coordinate_system, "SENSOR");
  set(m.data_fill_value, "-999999");
  m.block_number = n;
  auto& o = zsf::optio_param;
  o.time_resolution = 1.0 / spec.sample_rate;
  set(o.title, "GEOS-2 S300 ULF search coil waveforms (synthetic sample)");
  set(o.sub_title, "Level 1: telemetry counts");
  set(o.discipline_name, "Space Physics>Magnetospheric Science");
  set(o.experiment_pi_name, "S300 team");
  set(o.experiment_pi_mail, "s300-team@example.org");
  o.mission_description[0] = rt::fit("GEOS-2 geostationary magnetospheric mission", zsf::txt_len);
  o.mi_de = 1;
  o.experiment_description[0] = rt::fit("S300 search coil magnetometer, three sensors", zsf::txt_len);
  o.ex_de = 1;
  auto& c = zsf::const_data;
  c.sample_rate = spec.sample_rate;
  c.spin_period = spec.spin_period;
  c.volt_range_min = vo_min;
  c.volt_range_max = vo_max;
  c.tm_range_min = tm_min;
  c.tm_range_max = tm_max;
}

// Counts of a voltage: the inverse of volts = -(counts * dyna - offset) / divisor.
std::int32_t counts_of(float volts, float divisor) {
  const float dyna = (vo_max - vo_min) / static_cast<float>(tm_max - tm_min);
  const float offset = (vo_max + vo_min) / 2.0f;
  return static_cast<std::int32_t>(std::lround((offset - volts * divisor) / dyna));
}

// Volts of a sinusoid Re(a * exp(i*angle)) of frequency f seen through the sensor.
float volts(std::complex<float> a, float f, double angle) {
  const std::complex<double> g(sig::gaingeos(f));
  const std::complex<double> v = g * std::complex<double>(a) * std::exp(std::complex<double>(0.0, angle));
  return static_cast<float>(v.real());
}

std::string status_text(std::int32_t counter, double spin_deg, const Spec& spec) {
  return rt::fmt::format_line("(i1,1x,i9,f10.7,3f7.2,1x,a1,i2)", std::int32_t{1}, counter,
                              static_cast<float>(spin_deg / 360.0), static_cast<float>(spin_deg),
                              spec.eul2, spec.eul3, "A", std::int32_t{1});
}

// Time index of a line: the first index plus line / sample_rate, to the millisecond.
std::string index_text(const Spec& spec, std::int32_t line) {
  std::int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0, us = 0;
  timelib::decode_datiso(spec.first_index, y, mo, d, h, mi, s, ms, us);
  const std::int64_t day_ms = ((std::int64_t{h} * 60 + mi) * 60 + s) * 1000 + ms +
                              std::llround(line * 1000.0 / spec.sample_rate);
  std::string index(27, ' ');
  timelib::encode_datiso(y, mo, d, static_cast<std::int32_t>(day_ms / 3600000 % 24),
                         static_cast<std::int32_t>(day_ms / 60000 % 60), static_cast<std::int32_t>(day_ms / 1000 % 60),
                         static_cast<std::int32_t>(day_ms % 1000), 0, index);
  return index;
}

}  // namespace

std::int32_t write_sample(const std::string& path, const Spec& spec) {
  const std::int32_t n = spec.gap_after > 0 ? spec.n_lines - 1 : spec.n_lines;
  fill_header(spec, n);
  zsf::data_index.allocate(n);
  zsf::status.allocate(n);
  zsf::phase.allocate(n);
  zsf::i_data_vector.allocate(8, n);
  const float fspin = static_cast<float>(1.0 / spec.spin_period);
  // Sensor angle = rotdeg + first Euler angle; rotdeg from the other two.
  const double a = spec.eul2 * pi / 180.0, b = spec.eul3 * pi / 180.0;
  const double rotdeg = std::atan2(std::cos(a) * std::sin(b), std::cos(b)) * 180.0 / pi;
  const float div = static_cast<float>(spec.divisor);
  std::int32_t k = 0;
  for (std::int32_t line = 0; line < spec.n_lines; ++line) {
    if (spec.gap_after > 0 && line == spec.gap_after) continue;
    ++k;
    const double t = line / spec.sample_rate;
    const double spin_deg = std::fmod(360.0 * t / spec.spin_period, 360.0);
    const double psi = (rotdeg + spin_deg) * pi / 180.0;
    // Field fixed in the despun frame, seen by the rotating sensors.
    const float vx = volts({spec.bx0, -spec.by0}, fspin, psi);
    const float vy = volts({spec.by0, spec.bx0}, fspin, psi);
    const float vz = volts({0.0f, -spec.sine_amplitude}, spec.sine_frequency,
                           2.0 * pi * spec.sine_frequency * t);
    zsf::data_index(k) = index_text(spec, line);
    zsf::status(k) = rt::fit(status_text(line, spin_deg, spec), zsf::status_len);
    zsf::phase(k) = static_cast<float>(spin_deg);
    const std::int32_t values[8] = {counts_of(vx, div), counts_of(vy, div), counts_of(vz, div),
                                    spec.divisor,       spec.divisor,       spec.divisor,
                                    counts_of(vx * 10.0f, 1.0f), counts_of(vy * 10.0f, 1.0f)};
    for (int c = 0; c < 8; ++c) zsf::i_data_vector(c + 1, k) = values[c];
  }
  zsf::manda_param.block_first_index = rt::fit(zsf::data_index(1), zsf::par_len);
  zsf::manda_param.block_last_index = rt::fit(zsf::data_index(n), zsf::par_len);
  zsf::optio_param.time_span_from = rt::fit(zsf::data_index(1), zsf::span_len);
  zsf::optio_param.time_span_to = rt::fit(zsf::data_index(n), zsf::span_len);
  zsf::zsf_w_file(7, path);
  return n;
}

}  // namespace s300_sample

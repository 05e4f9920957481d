// Synthetic GEOS/ULF S300 waveform files written with the ZSF library.
#include "examples/s300_sample.hpp"

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "runtime/format.hpp"
#include "signal/geos_ulf.hpp"
#include "time/timelib.hpp"
#include "zsf/testing/zsf_fixture.hpp"
#include "zsf/zsf.hpp"

namespace s300_sample {

namespace {

// These ranges both scale volts into counts and go into the file's constants, so the scale written
// to the file matches the one used for the data. One count is 10 / 4095, about 0.00244 volts.
constexpr float vo_min = -5.0f, vo_max = 5.0f;
constexpr std::int32_t tm_min = -2048, tm_max = 2047;
constexpr double pi = 3.141592653589793;

zsf_fixture::VecTimeFile sample_file(const Spec& spec) {
  zsf_fixture::VecTimeFile f;
  // Eight values a line: three counts, three divisors, two more counts. This number, data_label,
  // data_format and the row built in write_sample have to change together.
  f.dimension = 8;
  auto& h = f.header;
  h.mission = "GEOS";
  h.observatory_number = 2;
  h.experiment = "S300";
  h.mode = "WAVEFORM";
  h.instrument_type = "Search coil magnetometer";
  h.measurement_type = "ULF magnetic waveform";
  h.index_properties = "Regularly Spaced";
  h.extension_label = "Status ; Spin Phase";
  h.extension_type = "STR";
  h.extension_units = "None ; degree";
  h.extension_format = "(a46,1x,f7.2)";
  // 46 characters of status text, one blank and seven for the spin phase make 54, so a change to
  // the status format has to reach extension_format and this length too.
  h.extension_length = 54;
  h.data_label = "X ; Y ; Z ; Div X ; Div Y ; Div Z ; DX ; DY";
  h.data_type = "INT";
  h.data_units = "TM counts";
  h.data_format = "(8i6)";
  h.data_representation = "xyz Cartesian";
  h.coordinate_system = "SENSOR";
  h.fill_value = "-999999";
  h.time_resolution = 1.0 / spec.sample_rate;
  h.frequency_resolution = zsf::unset_double_from_real;
  h.title = "GEOS-2 S300 ULF search coil waveforms (synthetic sample)";
  h.sub_title = "Level 1: telemetry counts";
  h.discipline = "Space Physics>Magnetospheric Science";
  h.pi_name = "S300 team";
  h.pi_mail = "s300-team@example.org";
  h.mission_description = "GEOS-2 geostationary magnetospheric mission";
  h.experiment_description = "S300 search coil magnetometer, three sensors";
  auto& c = f.constants;
  c.sample_rate = spec.sample_rate;
  c.spin_period = spec.spin_period;
  c.volt_range_min = vo_min;
  c.volt_range_max = vo_max;
  c.tm_range_min = tm_min;
  c.tm_range_max = tm_max;
  return f;
}

// Counts of a voltage: the inverse of volts = -(counts * dyna - offset) / divisor.
std::int32_t counts_of(float volts, float divisor) {
  const float dyna = (vo_max - vo_min) / static_cast<float>(tm_max - tm_min);
  const float offset = (vo_max + vo_min) / 2.0f;
  // With offset 0 and divisor 1, 2 volts become -2 / (10 / 4095) = -819 counts. Rounding to the
  // nearest count keeps the error within half a count, where a plain cast would pull values toward
  // zero.
  return static_cast<std::int32_t>(std::lround((offset - volts * divisor) / dyna));
}

// Volts of a sinusoid Re(a * exp(i*angle)) of frequency f seen through the sensor.
float volts(std::complex<float> a, float f, double angle) {
  // The gain is complex, so it shifts the phase as well as scaling the amplitude. It depends on f
  // alone; the time dependence comes in through angle, in radians.
  const std::complex<double> g(sig::gaingeos(f));
  const std::complex<double> v = g * std::complex<double>(a) * std::exp(std::complex<double>(0.0, angle));
  return static_cast<float>(v.real());
}

std::string status_text(std::int32_t counter, double spin_deg, const Spec& spec) {
  // The widths add up to 1+1+9+10+21+1+1+2 = 46, the a46 of extension_format. The spin phase goes
  // in twice, as a fraction of a turn and in degrees.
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
  // The date is taken unchanged from the first index while the hour wraps at 24, which is why the
  // data must stay within one day.
  timelib::encode_datiso(y, mo, d, static_cast<std::int32_t>(day_ms / 3600000 % 24),
                         static_cast<std::int32_t>(day_ms / 60000 % 60), static_cast<std::int32_t>(day_ms / 1000 % 60),
                         static_cast<std::int32_t>(day_ms % 1000), 0, index);
  return index;
}

}  // namespace

std::int32_t write_sample(const std::string& path, const Spec& spec) {
  zsf_fixture::VecTimeFile f = sample_file(spec);
  const float fspin = static_cast<float>(1.0 / spec.spin_period);
  // Sensor angle = rotdeg + first Euler angle; rotdeg from the other two.
  const double a = spec.eul2 * pi / 180.0, b = spec.eul3 * pi / 180.0;
  // The default angles of 0 and 30 degrees give atan2(sin 30, cos 30), so 30 degrees.
  const double rotdeg = std::atan2(std::cos(a) * std::sin(b), std::cos(b)) * 180.0 / pi;
  const float div = static_cast<float>(spec.divisor);
  for (std::int32_t line = 0; line < spec.n_lines; ++line) {
    if (spec.gap_after > 0 && line == spec.gap_after) continue;
    const double t = line / spec.sample_rate;
    const double spin_deg = std::fmod(360.0 * t / spec.spin_period, 360.0);
    const double psi = (rotdeg + spin_deg) * pi / 180.0;
    // Field fixed in the despun frame, seen by the rotating sensors.
    const float vx = volts({spec.bx0, -spec.by0}, fspin, psi);
    // Leaving the gain aside, X sees bx0 cos(psi) + by0 sin(psi) and Y sees by0 cos(psi) - bx0
    // sin(psi), the fixed field turned by psi.
    const float vy = volts({spec.by0, spec.bx0}, fspin, psi);
    // The factor -i makes a sine of the real part: Re(-iA exp(i angle)) = A sin(angle).
    const float vz = volts({0.0f, -spec.sine_amplitude}, spec.sine_frequency,
                           2.0 * pi * spec.sine_frequency * t);
    f.index.push_back(index_text(spec, line));
    f.status.push_back(status_text(line, spin_deg, spec));
    f.phase.push_back(static_cast<float>(spin_deg));
    // The last two values are X and Y at ten times the volts, with divisor 1 whatever spec.divisor
    // is.
    f.values.push_back({static_cast<double>(counts_of(vx, div)), static_cast<double>(counts_of(vy, div)),
                        static_cast<double>(counts_of(vz, div)), static_cast<double>(spec.divisor),
                        static_cast<double>(spec.divisor), static_cast<double>(spec.divisor),
                        static_cast<double>(counts_of(vx * 10.0f, 1.0f)),
                        static_cast<double>(counts_of(vy * 10.0f, 1.0f))});
  }
  // Without lines there is no first or last index to read, so the time span keeps its defaults.
  if (!f.index.empty()) {
    f.header.time_span_from = f.index.front();
    f.header.time_span_to = f.index.back();
  }
  zsf_fixture::fill_vectime(f);
  // The writer receives only a unit and a path, so the sample must have been filled in just
  // before.
  zsf::zsf_w_file(7, path);
  return static_cast<std::int32_t>(f.index.size());
}

}  // namespace s300_sample

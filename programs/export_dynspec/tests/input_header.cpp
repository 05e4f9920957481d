#include "programs/export_dynspec/tests/input_header.hpp"

#include <gtest/gtest.h>

#include "runtime/testing/program_run.hpp"
#include "zsf/testing/zsf_fixture.hpp"
#include "zsf/zsf.hpp"

namespace export_dynspec_test {
namespace {

// The writer gives the number one digit ("*" when it has more); a header of
// another origin may hold more digits.
void write_observatory_number(const std::string& path, std::int32_t number) {
  std::string text = rt::testing::read_file(path);
  const std::size_t key = text.find("OBSERVATORY_NUMBER");
  const std::size_t star = text.find("): *", key);
  ASSERT_NE(std::string::npos, star);
  text.replace(star + 3, 1, std::to_string(number));
  rt::testing::write_file(path, text);
}

}  // namespace

void write_zsf_header(const std::string& path, const Header& h) {
  zsf_fixture::SpectrogramFile f;
  auto& z = f.header;
  z.mission = h.mission;
  z.observatory = "C" + std::to_string(h.observatory);
  z.observatory_number = h.observatory;
  z.experiment = h.experiment;
  z.mode = h.mode;
  z.measurement_type = "B-AC Magnetic field";
  z.data_label = "Spectra";
  z.data_units = h.data_units;
  z.data_format = "(6e14.6)";
  z.coordinate_system = h.system;
  z.fill_value = "undefined";
  z.block_number = 1;
  z.first_index = h.first_index;
  z.last_index = h.last_index;
  z.time_span_from = h.span_from;
  z.time_span_to = h.span_to;
  z.time_resolution = zsf::unset_double;
  z.frequency_resolution = zsf::unset_double_from_real;
  f.components = 6;
  f.bins = 4;
  auto& c = f.constants;
  c.sample_rate = 25.0;
  c.ted_version = h.ted;
  c.tcor_option = h.tcor;
  c.calib_kernel_size = h.kernel;
  c.calib_shift_size = h.shift;
  c.frequency_cut_off = h.cut_off;
  c.frequency_filter_min = 0.1f;
  c.frequency_filter_max = 10.0f;
  c.frequency_detrend = 0.05f;
  // No blocks of its own: the one data line below stands for the data.
  f.data_lines = {h.first_index + " 1.0 2.0 3.0 4.0 5.0 6.0"};
  zsf_fixture::write_spectrogram(path, f);
  if (h.observatory > 9) write_observatory_number(path, h.observatory);
}

}  // namespace export_dynspec_test

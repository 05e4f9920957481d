/*
 * Writes a small ZSF file for a test. The values of a Header and a set of fixed texts go into the
 * shared zsf parameter records, and the zsf writers then print those records to unit 11 in file
 * order: metadata, constant data, one data line, tail. Because the records are global, they are
 * set back to defaults first and keep this file's values after the call. A number of two or more
 * digits is put into the finished file afterwards.
 */
#include "zsf_fixture.hpp"

#include <gtest/gtest.h>

#include "runtime/fixed_text.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"
#include "zsf/zsf.hpp"

namespace export_dynspec_test {
namespace {

// The writer gives the number one digit ("*" when it has more); a header of
// another origin may hold more digits.
void write_observatory_number(const std::string& path, std::int32_t number) {
  std::string text = rt::testing::read_file(path);
  const std::size_t key = text.find("OBSERVATORY_NUMBER");
  // A missing key makes this search start at npos and fail too, so the one assertion below covers
  // both cases.
  const std::size_t star = text.find("): *", key);
  ASSERT_NE(std::string::npos, star);
  // The star is the fourth character of the match, hence + 3; for 12 the text "): *" becomes "):
  // 12".
  text.replace(star + 3, 1, std::to_string(number));
  rt::testing::write_file(path, text);
}

}  // namespace

void write_zsf_header(const std::string& path, const Header& h) {
  constexpr int unit = 11;
  zsf::zsf_set_default_init();
  auto& m = zsf::manda_param;
  const auto text = [](const std::string& t) { return rt::fit(t, zsf::par_len); };
  m.file_class = text("Spectrogram");
  m.file_format_version = text("Kestan_Format_File V 2.3");
  m.mission_name = text(h.mission);
  m.observatory_name = text("C" + std::to_string(h.observatory));
  m.observatory_number = h.observatory;
  m.experiment_name = text(h.experiment);
  m.experiment_mode = text(h.mode);
  m.measurement_type = text("B-AC Magnetic field");
  m.index_label = text("Time");
  m.index_type = text("STR");
  m.index_units = text("ISO_TIME");
  m.index_format = text("(a27)");
  m.index_form = text("Scalar");
  m.index_dimension = 1;
  m.index_extension_format = text("none");
  m.index_extension_length = 0;
  m.data_label = text("Spectra");
  m.data_type = text("FLT");
  m.data_units = text(h.data_units);
  m.data_format = text("(6e14.6)");
  m.data_form = text("Matrix");
  m.data_dimension = {6, 4};
  m.data_coordinate_system = text(h.system);
  m.block_number = 1;
  m.block_first_index = text(h.first_index);
  m.block_last_index = text(h.last_index);
  zsf::optio_param.time_span_from = rt::fit(h.span_from, zsf::span_len);
  zsf::optio_param.time_span_to = rt::fit(h.span_to, zsf::span_len);
  auto& c = zsf::const_data;
  c.sample_rate = 25.0;
  c.ted_version = text(h.ted);
  c.tcor_option = text(h.tcor);
  c.calib_kernel_size = h.kernel;
  c.calib_shift_size = h.shift;
  c.frequency_cut_off = h.cut_off;
  c.frequency_filter_min = 0.1f;
  c.frequency_filter_max = 10.0f;
  c.frequency_detrend = 0.05f;

  // The capture swallows what the writers print; unit 6 is flushed before it ends so that no
  // buffered line appears later.
  testing::internal::CaptureStdout();
  zsf::zsf_w_metadata(unit, path);
  zsf::zsf_w_const_data(unit);
  rt::units::write_line(unit, "START INDEXED_DATA");
  rt::units::write_line(unit, h.first_index + " 1.0 2.0 3.0 4.0 5.0 6.0");
  zsf::zsf_w_tail(unit);
  rt::units::flush(6);
  testing::internal::GetCapturedStdout();
  if (h.observatory > 9) write_observatory_number(path, h.observatory);
}

}  // namespace export_dynspec_test

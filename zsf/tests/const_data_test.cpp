// The constant data section: edit forms of the writer and the groups the
// reader selects from the mandatory parameters of the file.
#include <gtest/gtest.h>

#include "runtime/fixed_text.hpp"
#include "runtime/units.hpp"
#include "test_support.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::fit;
using namespace zsf;
using namespace zsf_test;

// Compares whole output lines, blanks included, because column positions are part of the format.
TEST(ZsfConstantEditForms, DoubleTextAndWholeFieldLines) {
  struct edit_case {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing and set the global
    // const_data.
    void (*set)();
    std::string line;
  };
  // Reals are written with a leading zero and seven digits: 4.123456789 becomes 0.4123457E+01. A
  // three-digit exponent pushes out the letter E, so 1.5e-120, which is 0.15 x 10^-119, appears as
  // 0.1500000-119.
  const edit_case cases[] = {
      {"negative_double", [] { const_data.sample_rate = -25.0; },
       "VAR SAMPLE_RATE               (DBL), u=Hz        :  -0.2500000E+02"},
      {"rounded_to_seven_digits", [] { const_data.spin_period = 4.123456789; },
       "VAR SPIN_PERIOD               (DBL), u=second    :   0.4123457E+01"},
      {"three_digit_exponent", [] { const_data.spin_period = 1.5e-120; },
       "VAR SPIN_PERIOD               (DBL), u=second    :   0.1500000-119"},
      {"time_text_left_adjusted",
       [] { const_data.constant_time_measurement = fit("  2020-02-05T15:00:00Z", span_len); },
       "VAR CONSTANT_TIME_MEASUREMENT (STR), u=ISO_TIME  : 2020-02-05T15:00:00Z"},
      {"weighting_whole_field",
       [] {
         const_data.spectra_shift_size = 128;
         const_data.spectra_weighting = fit("Hanning", span_len);
       },
       "VAR SPECTRA_WEIGHTING         (STR), u=None      : Hanning" + std::string(25, ' ')},
      {"euler_angle", [] { const_data.euler_angle_second = 359.999f; },
       "VAR EULER_ANGLE_SECOND        (FLT), u=degree    : 360.00"},
  };
  for (const edit_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the defaults again, so a constant set by one case does not reach the next.
    zsf_set_default_init();
    c.set();
    // The first 29 characters are "VAR " and the 25-character key, enough to find the line
    // whatever its value looks like.
    const std::string line = line_of(section_lines(zsf_w_const_data), c.line.substr(0, 29));
    EXPECT_EQ(c.line, line);
  }
  // The value starts after 51 characters, and "Hanning" with 25 blanks fills 32 more: 51 + 32 =
  // 83. The trailing blanks are therefore part of the line.
  EXPECT_EQ(83u, ("VAR SPECTRA_WEIGHTING         (STR), u=None      : Hanning" + std::string(25, ' ')).size());
}

// A file with every constant set, written under the header of the case and
// read back: only the selected groups are read.
struct selection_case {
  const char* name;
  const char* mission;
  const char* experiment;
  const char* units;
  const char* file_class;
  // The groups of constants the reader should pick up under this header. Sample rate and spin
  // period belong to none of them and are expected in each case.
  bool cluster, ranges, calibration, spectra;
};

// The values compared later are checked for exact equality after a trip through text, so each must
// survive the digits its format writes.
void set_every_constant() {
  constant_data& c = const_data;
  c.ted_version = fit("TED 4.2", par_len);
  c.tcor_option = fit("TCOR on", par_len);
  c.sample_rate = 25.0;
  c.volt_range_min = -5.0f;
  c.volt_range_max = 5.0f;
  c.tm_range_min = 0;
  c.tm_range_max = 4095;
  // Only some matrix elements are set. L1_C2 stays unset so that the test can look for the note
  // about an absent element.
  c.misalignment_matrix_l1_c1 = 1.0f;
  c.misalignment_matrix_l2_c3 = 0.25f;
  c.misalignment_matrix_l3_c3 = -1.0f;
  c.constant_time_measurement = fit("2020-02-05T15:00:00.000000Z", span_len);
  c.spin_period = 4.0;
  c.spin_gei_right_ascension = 12.5f;
  c.spin_gei_declination = -63.25f;
  c.mass_center_x = 1.5f;
  c.mass_center_y = 2.5f;
  c.mass_center_z = -3.5f;
  c.euler_angle_first = 10.0f;
  c.euler_angle_second = 20.0f;
  c.frequency_filter_min = 0.1f;
  c.frequency_filter_max = 12.5f;
  c.frequency_cut_off = 0.35f;
  c.frequency_detrend = 0.01f;
  c.calib_kernel_size = 512;
  c.calib_shift_size = 256;
  c.spectra_kernel_size = 256;
  c.spectra_shift_size = 128;
  c.spectra_weighting = fit("Hanning", span_len);
}

TEST(ZsfConstantReader, GroupsSelectedByMissionUnitsAndClass) {
  // The names are matched with case: "Cluster" does not select the mission's group, "tm" not the
  // ranges and "NT" not the calibration. Units of nT select the calibration for any class shown
  // here, while the spectra group needs the class Spectrogram.
  const selection_case cases[] = {
      {"cluster_nT", "CLUSTER", "ZORVA-SC", "nT", "VecTime", true, false, true, false},
      {"geos_tm", "GEOS", "S300", "TM_counts", "VecTime", false, true, false, false},
      {"units_in_other_case", "CLUSTER", "ZORVA-SC", "tm", "VecTime", true, false, false, false},
      {"nt_lower_case", "GEOS", "S300", "NT", "VecTime", false, false, false, false},
      {"mission_in_other_case", "Cluster", "ZORVA-SC", "nT", "VecTime", false, false, true, false},
      {"spectrogram", "GEOS", "S300", "nT", "Spectrogram", false, false, true, true},
      {"waveform_with_spectra_lines", "GEOS", "S300", "V", "WaveForm", false, false, false, false},
  };
  const rt::testing::FixedClockScope clock(stamp_time);
  for (const selection_case& s : cases) {
    SCOPED_TRACE(s.name);
    zsf_set_default_init();
    manda_param.mission_name = fit(s.mission, par_len);
    manda_param.experiment_name = fit(s.experiment, par_len);
    manda_param.data_units = fit(s.units, par_len);
    manda_param.file_class = fit(s.file_class, par_len);
    set_every_constant();
    const constant_data all = const_data;
    const std::string path = temp_path(std::string("select_") + s.name + ".zsf");
    rt::testing::printed_by([&] {
      // The sections are written one by one, without data arrays; the start marker is added by
      // hand because the constants are read up to it.
      zsf_w_metadata(1, path);
      zsf_w_const_data(1);
      rt::units::write_line(1, "START INDEXED_DATA");
      zsf_w_tail(1);
    });
    // Clears the constants after writing, so that a value found later was read from the file. The
    // copy taken next is what a group left unread must still equal.
    zsf_set_default_const_data();
    const constant_data unset = const_data;
    const std::string log = rt::testing::printed_by([&] {
      // The metadata must be read first: it fills the mandatory parameters by which the next call
      // selects its groups.
      zsf_r_metadata(1, path);
      zsf_r_const_data(1);
      rt::units::close(1);
    });
    const constant_data& r = const_data;
    // A selected group must hold the value written, any other the unset one; the generic
    // parameters let one check serve numbers and fixed texts.
    auto expect_group = [](bool selected, auto a, auto u, auto got) { EXPECT_EQ(selected ? a : u, got); };
    expect_group(s.cluster, all.ted_version, unset.ted_version, r.ted_version);
    expect_group(s.cluster, all.tcor_option, unset.tcor_option, r.tcor_option);
    expect_group(s.cluster, all.misalignment_matrix_l2_c3, unset.misalignment_matrix_l2_c3, r.misalignment_matrix_l2_c3);
    expect_group(s.cluster, all.mass_center_z, unset.mass_center_z, r.mass_center_z);
    expect_group(s.cluster, all.constant_time_measurement, unset.constant_time_measurement,
                 r.constant_time_measurement);
    expect_group(s.cluster, all.euler_angle_second, unset.euler_angle_second, r.euler_angle_second);
    expect_group(s.ranges, all.volt_range_min, unset.volt_range_min, r.volt_range_min);
    expect_group(s.ranges, all.tm_range_max, unset.tm_range_max, r.tm_range_max);
    expect_group(s.calibration, all.frequency_detrend, unset.frequency_detrend, r.frequency_detrend);
    expect_group(s.calibration, all.calib_shift_size, unset.calib_shift_size, r.calib_shift_size);
    expect_group(s.spectra, all.spectra_kernel_size, unset.spectra_kernel_size, r.spectra_kernel_size);
    expect_group(s.spectra, all.spectra_weighting, unset.spectra_weighting, r.spectra_weighting);
    EXPECT_EQ(25.0, r.sample_rate);
    EXPECT_EQ(4.0, r.spin_period);
    // Misalignment elements that were not written are absent: noted, not fatal.
    EXPECT_EQ(s.cluster, log.find("Keyword MISALIGNMENT_MATRIX_L1_C2 not found") != std::string::npos) << log;
  }
}

// The notes for absent constants come in the reader's order.
TEST(ZsfConstantReader, AbsentConstantsNotedInReadingOrder) {
  const rt::testing::FixedClockScope clock(stamp_time);
  zsf_set_default_init();
  // This mission, unit and class together select the cluster, calibration and spectra groups, but
  // not the ranges. No constant is set after the defaults, so the reader misses the keywords of
  // these groups.
  manda_param.mission_name = fit("CLUSTER", par_len);
  manda_param.experiment_name = fit("ZORVA-SC", par_len);
  manda_param.data_units = fit("nT", par_len);
  manda_param.file_class = fit("Spectrogram", par_len);
  const std::string path = temp_path("absent_constants.zsf");
  rt::testing::printed_by([&] {
    zsf_w_metadata(1, path);
    zsf_w_const_data(1);
    rt::units::write_line(1, "START INDEXED_DATA");
    zsf_w_tail(1);
  });
  const std::string log = rt::testing::printed_by([&] {
    zsf_r_metadata(1, path);
    zsf_r_const_data(1);
    rt::units::close(1);
  });
  // A selection of the keywords in reading order; for the matrix only its first and last element
  // are named.
  const char* order[] = {"TED_VERSION", "TCOR_OPTION", "MISALIGNMENT_MATRIX_L1_C1", "MISALIGNMENT_MATRIX_L3_C3",
                         "SPIN_GEI_RIGHT_ASCENSION", "SPIN_GEI_DECLINATION", "MASS_CENTER_X", "EULER_ANGLE_SECOND",
                         "CONSTANT_TIME_MEASUREMENT", "FREQUENCY_FILTER_MIN", "CALIB_SHIFT_SIZE", "SAMPLE_RATE",
                         "SPIN_PERIOD", "SPECTRA_KERNEL_SIZE", "SPECTRA_SHIFT_SIZE", "SPECTRA_WEIGHTING"};
  // Starts at the optional parameters to pass over notes about the header. If this line were
  // absent, the search from npos would fail at the first key.
  std::size_t at = log.find("reading optional parameters...");
  for (const char* key : order) {
    const std::size_t p = log.find(" *   Keyword " + std::string(key) + " not found\n", at);
    ASSERT_NE(std::string::npos, p) << key << "\n" << log;
    // Each search begins at the previous hit, so a note that came too early is not found and the
    // test fails.
    at = p;
  }
  // With nT the ranges are not looked for at all, so even their absence goes unmentioned.
  EXPECT_EQ(std::string::npos, log.find("VOLT_RANGE_MIN"));
  EXPECT_EQ(unset_double, const_data.spin_period);
  EXPECT_EQ(fit("undefined", span_len), const_data.spectra_weighting);
}

}  // namespace

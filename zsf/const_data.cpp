// The CONSTANT_DATA section: values that hold for the whole file.
#include <string>
#include <string_view>

#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"
#include "zsf/internal.hpp"
#include "zsf/lib_rw_zsf.hpp"

namespace zsf {
namespace {

using detail::trimmed;

// Each overload compares with its own unset mark: texts with "undefined", numbers with an upper
// bound that real values must stay below. A NaN fails the < test, so it counts as unset and is
// skipped like a missing value.
bool is_set(const std::string& t) { return !detail::is(t, "undefined"); }
bool is_set(float r) { return r < unset_real; }
bool is_set(double d) { return d < unset_double; }
bool is_set(std::int32_t i) { return i < unset_int; }

// Leading blanks moved to the end, trailing blanks removed.
std::string left_adjusted(std::string_view t) {
  const std::size_t lead = t.find_first_not_of(' ');
  // A blank text has to leave here, because substr with npos as its start would throw. "  2.1 "
  // has lead = 2 and gives "2.1".
  if (lead == std::string_view::npos) return std::string();
  return std::string(rt::trim_right(t.substr(lead)));
}

// Formats the lines of the section and sends them to one unit. The typed methods differ only in
// the tag and number format they pass to put, so the column layout is decided in one place.
class var_writer {
 public:
  explicit var_writer(int ifc) : ifc_(ifc) {}

  void text(std::string_view keyword, std::string_view unit, std::string_view value) {
    put(keyword, "STR", unit, value);
  }
  void dbl(std::string_view keyword, std::string_view unit, double v) {
    put(keyword, "DBL", unit, rt::fmt::edit_e(v, 15, 7));
  }
  void f62(std::string_view keyword, std::string_view unit, float v) {
    put(keyword, "FLT", unit, rt::fmt::edit_f(v, 6, 2));
  }
  void f74(std::string_view keyword, std::string_view unit, float v) {
    put(keyword, "FLT", unit, rt::fmt::edit_f(v, 7, 4));
  }
  void i5(std::string_view keyword, std::string_view unit, std::int32_t v) {
    put(keyword, "INT", unit, rt::fmt::edit_i(v, 5));
  }
  void empty() { rt::units::write_line(ifc_, ""); }
  void line(std::string_view l) { rt::units::write_line(ifc_, l); }

 private:
  void put(std::string_view keyword, std::string_view tag, std::string_view unit, std::string_view value) {
    // assign restarts the buffer while keeping its storage, so one writer can build many lines. A
    // sample rate in "Hz" gives "VAR ", the keyword field, " (DBL), u=", the unit fitted to 10
    // characters, ": " and the number.
    line_.assign("VAR ");
    line_ += detail::keyword_field(keyword);
    line_ += " (";
    line_ += tag;
    line_ += "), u=";
    line_ += rt::fit(unit, 10);
    line_ += ": ";
    line_ += value;
    rt::units::write_line(ifc_, line_);
  }
  int ifc_;
  std::string line_;
};

// Pairs a keyword with a pointer to the member that holds its value, so the writer and the reader
// walk the same table and cannot disagree on which keyword fills which field.
struct matrix_entry {
  std::string_view keyword;
  float constant_data::*field;
};

// The order here is the order of the lines in the file, row by row. The writer's blank lines
// around the group test the first and last of these fields.
constexpr matrix_entry matrix_entries[] = {
    {"MISALIGNMENT_MATRIX_L1_C1", &constant_data::misalignment_matrix_l1_c1},
    {"MISALIGNMENT_MATRIX_L1_C2", &constant_data::misalignment_matrix_l1_c2},
    {"MISALIGNMENT_MATRIX_L1_C3", &constant_data::misalignment_matrix_l1_c3},
    {"MISALIGNMENT_MATRIX_L2_C1", &constant_data::misalignment_matrix_l2_c1},
    {"MISALIGNMENT_MATRIX_L2_C2", &constant_data::misalignment_matrix_l2_c2},
    {"MISALIGNMENT_MATRIX_L2_C3", &constant_data::misalignment_matrix_l2_c3},
    {"MISALIGNMENT_MATRIX_L3_C1", &constant_data::misalignment_matrix_l3_c1},
    {"MISALIGNMENT_MATRIX_L3_C2", &constant_data::misalignment_matrix_l3_c2},
    {"MISALIGNMENT_MATRIX_L3_C3", &constant_data::misalignment_matrix_l3_c3},
};

}  // namespace

// Must run once the metadata lines are out, since it begins by closing that section. It then opens
// the data part and writes const_data group by group; single values are left out when unset, while
// the calibration and spectra groups are written whole.
void zsf_w_const_data(int ifc) {
  const constant_data& c = const_data;
  var_writer w(ifc);
  w.line("END METADATA");
  w.line(detail::dash_separator());
  w.empty();
  w.line("START DATA");
  w.empty();
  w.line(detail::dash_separator());
  w.line("START CONSTANT_DATA");
  w.empty();

  if (is_set(c.ted_version)) w.text("TED_VERSION", "None", left_adjusted(c.ted_version));
  if (is_set(c.tcor_option)) w.text("TCOR_OPTION", "None", left_adjusted(c.tcor_option));
  if (is_set(c.sample_rate)) w.dbl("SAMPLE_RATE", "Hz", c.sample_rate);
  if (is_set(c.volt_range_min)) w.f62("VOLT_RANGE_MIN", "Volts", c.volt_range_min);
  if (is_set(c.volt_range_max)) w.f62("VOLT_RANGE_MAX", "Volts", c.volt_range_max);
  if (is_set(c.tm_range_min)) w.i5("TM_RANGE_MIN", "TM_counts", c.tm_range_min);
  if (is_set(c.tm_range_max)) w.i5("TM_RANGE_MAX", "TM_counts", c.tm_range_max);

  // The blank line before the matrix depends on its first element alone, and the one after it on
  // its last element. The entries between are tested one by one.
  if (is_set(c.misalignment_matrix_l1_c1)) w.empty();
  for (const matrix_entry& e : matrix_entries)
    if (is_set(c.*e.field)) w.f74(e.keyword, "None", c.*e.field);
  if (is_set(c.misalignment_matrix_l3_c3)) w.empty();

  if (is_set(c.constant_time_measurement))
    w.text("CONSTANT_TIME_MEASUREMENT", "ISO_TIME", left_adjusted(c.constant_time_measurement));
  if (is_set(c.spin_period)) w.dbl("SPIN_PERIOD", "second", c.spin_period);
  if (is_set(c.spin_gei_right_ascension)) w.f62("SPIN_GEI_RIGHT_ASCENSION", "degree", c.spin_gei_right_ascension);
  if (is_set(c.spin_gei_declination)) w.f62("SPIN_GEI_DECLINATION", "degree", c.spin_gei_declination);
  if (is_set(c.mass_center_x)) w.f74("MASS_CENTER_X", "mm", c.mass_center_x);
  if (is_set(c.mass_center_y)) w.f74("MASS_CENTER_Y", "mm", c.mass_center_y);
  if (is_set(c.mass_center_z)) w.f74("MASS_CENTER_Z", "mm", c.mass_center_z);
  if (is_set(c.euler_angle_first)) w.f62("EULER_ANGLE_FIRST", "degree", c.euler_angle_first);
  if (is_set(c.euler_angle_second)) w.f62("EULER_ANGLE_SECOND", "degree", c.euler_angle_second);

  // One set value among the six is enough to write the whole group; members still unset are then
  // printed with the number they hold.
  const bool calibration = is_set(c.frequency_filter_min) || is_set(c.frequency_filter_max) ||
                           is_set(c.frequency_cut_off) || is_set(c.frequency_detrend) ||
                           is_set(c.calib_kernel_size) || is_set(c.calib_shift_size);
  if (calibration) {
    w.empty();
    w.f62("FREQUENCY_FILTER_MIN", "Hz", c.frequency_filter_min);
    w.f62("FREQUENCY_FILTER_MAX", "Hz", c.frequency_filter_max);
    w.f62("FREQUENCY_CUT_OFF", "Hz", c.frequency_cut_off);
    w.f62("FREQUENCY_DETREND", "Hz", c.frequency_detrend);
    w.i5("CALIB_KERNEL_SIZE", "None", c.calib_kernel_size);
    w.i5("CALIB_SHIFT_SIZE", "None", c.calib_shift_size);
  }
  // Only the two sizes decide whether this group appears. The weighting text is written at its
  // full span_len width, without the left adjustment the other texts get.
  if (is_set(c.spectra_kernel_size) || is_set(c.spectra_shift_size)) {
    w.empty();
    w.i5("SPECTRA_KERNEL_SIZE", "None", c.spectra_kernel_size);
    w.i5("SPECTRA_SHIFT_SIZE", "None", c.spectra_shift_size);
    w.text("SPECTRA_WEIGHTING", "None", rt::fit(c.spectra_weighting, span_len));
  }
  w.empty();
  w.line("END CONSTANT_DATA");
}

// Needs manda_param filled beforehand: mission, experiment, data units and file class select which
// keywords are asked for. The reset comes first because groups not selected are never assigned
// below, and would otherwise keep the values of a file read earlier.
void zsf_r_const_data(int ifc) {
  zsf_set_default_const_data();
  constant_data& c = const_data;
  const mandatory_param& m = manda_param;
  if (detail::is(m.mission_name, "CLUSTER") && detail::is(m.experiment_name, "ZORVA-SC")) {
    // Texts are trimmed and then fitted to the fixed length of their field, so the record holds
    // the same width whatever was in the file.
    c.ted_version = rt::fit(trimmed(get_paramc("TED_VERSION", ifc)), par_len);
    c.tcor_option = rt::fit(trimmed(get_paramc("TCOR_OPTION", ifc)), par_len);
    // Fills the nine matrix fields through the member pointers, using the same keywords as the
    // writer.
    for (const matrix_entry& e : matrix_entries) c.*e.field = get_paramr(e.keyword, ifc);
    c.spin_gei_right_ascension = get_paramr("SPIN_GEI_RIGHT_ASCENSION", ifc);
    c.spin_gei_declination = get_paramr("SPIN_GEI_DECLINATION", ifc);
    c.mass_center_x = get_paramr("MASS_CENTER_X", ifc);
    c.mass_center_y = get_paramr("MASS_CENTER_Y", ifc);
    c.mass_center_z = get_paramr("MASS_CENTER_Z", ifc);
    c.euler_angle_first = get_paramr("EULER_ANGLE_FIRST", ifc);
    c.euler_angle_second = get_paramr("EULER_ANGLE_SECOND", ifc);
    c.constant_time_measurement = rt::fit(trimmed(get_paramc("CONSTANT_TIME_MEASUREMENT", ifc)), span_len);
  }
  // Only the first two characters count, so "TM_counts" selects the range values and "nT/s" would
  // select the calibration values just as "nT" does. A unit shorter than two characters matches
  // neither, and at most one of the two branches runs.
  const std::string_view units2 = std::string_view(m.data_units).substr(0, 2);
  if (units2 == "TM") {
    c.volt_range_min = get_paramr("VOLT_RANGE_MIN", ifc);
    c.volt_range_max = get_paramr("VOLT_RANGE_MAX", ifc);
    c.tm_range_min = get_parami("TM_RANGE_MIN", ifc);
    c.tm_range_max = get_parami("TM_RANGE_MAX", ifc);
  }
  if (units2 == "nT") {
    c.frequency_filter_min = get_paramr("FREQUENCY_FILTER_MIN", ifc);
    c.frequency_filter_max = get_paramr("FREQUENCY_FILTER_MAX", ifc);
    c.frequency_cut_off = get_paramr("FREQUENCY_CUT_OFF", ifc);
    c.frequency_detrend = get_paramr("FREQUENCY_DETREND", ifc);
    c.calib_kernel_size = get_parami("CALIB_KERNEL_SIZE", ifc);
    c.calib_shift_size = get_parami("CALIB_SHIFT_SIZE", ifc);
  }
  // These two are read whatever the mission, units or class.
  c.sample_rate = get_paramd("SAMPLE_RATE", ifc);
  c.spin_period = get_paramd("SPIN_PERIOD", ifc);
  // The spectra values are requested for this class alone; for other classes they stay as the
  // reset left them.
  if (detail::is(m.file_class, "Spectrogram")) {
    c.spectra_kernel_size = get_parami("SPECTRA_KERNEL_SIZE", ifc);
    c.spectra_shift_size = get_parami("SPECTRA_SHIFT_SIZE", ifc);
    c.spectra_weighting = rt::fit(trimmed(get_paramc("SPECTRA_WEIGHTING", ifc)), span_len);
  }
}

}  // namespace zsf

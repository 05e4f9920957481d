// The header difference report: 87 fields of the two saved headers (36
// mandatory, 17 optional, 34 constant) compared one by one, each reported
// with both values when the two differ. The fields are one table per
// record: keyword, label width and the member compared.
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "programs/compare_files/compare_files.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace compare_files {
namespace {

// One value of the DATA_DIMENSION pair (0 or 1).
struct DimensionValue {
  // Counts from 0 while the keyword counts from 1: DATA_DIMENSION(2) is held as which = 1.
  std::size_t which;
};

// The alternative held decides which Reporter::compare overload runs, so a new kind of member
// needs an entry here and an overload there, or the visit does not compile. DimensionValue stands
// in for a member pointer because C++ has none to a single array element.
template <class R>
using Member = std::variant<std::string R::*, std::int32_t R::*, float R::*, double R::*, zsf::text_block R::*,
                            DimensionValue>;

// One row of a report table. R is the header record, so a member of another record cannot get into
// the wrong table.
template <class R>
struct Field {
  std::string_view keyword;
  std::size_t width;  // the keyword padded to this width in the label
  Member<R> member;
  // Affects the printing only: the comparison takes in trailing blanks either way.
  bool whole = false;  // a text printed with its trailing blanks
};

using M = zsf::mandatory_param;
using O = zsf::optional_param;
using C = zsf::constant_data;

// Rows are reported in table order. The count is part of the type: a row too many does not
// compile, but a row too few does, and leaves a last entry with an empty keyword and a null member
// pointer that the reporter would follow. Change the count together with the rows.
const std::array<Field<M>, 36> mandatory_fields = {{
    {"FILE_NAME", 25, &M::file_name},
    {"FILE_CLASS", 25, &M::file_class},
    {"FILE_FORMAT_VERSION", 25, &M::file_format_version},
    {"FILE_CREATION_DATE", 25, &M::file_creation_date},
    {"MISSION_NAME", 25, &M::mission_name},
    {"OBSERVATORY_NAME", 25, &M::observatory_name},
    {"OBSERVATORY_NUMBER", 25, &M::observatory_number},
    {"EXPERIMENT_NAME", 25, &M::experiment_name},
    {"EXPERIMENT_MODE", 25, &M::experiment_mode},
    {"INSTRUMENT_TYPE", 25, &M::instrument_type},
    {"MEASUREMENT_TYPE", 25, &M::measurement_type},
    {"INDEX_LABEL", 25, &M::index_label},
    {"INDEX_TYPE", 25, &M::index_type},
    {"INDEX_UNITS", 25, &M::index_units},
    {"INDEX_FORMAT", 25, &M::index_format},
    {"INDEX_FORM", 25, &M::index_form},
    {"INDEX_DIMENSION", 25, &M::index_dimension},
    {"INDEX_PROPERTIES", 25, &M::index_properties},
    {"INDEX_EXTENSION_LABEL", 25, &M::index_extension_label},
    {"INDEX_EXTENSION_TYPE", 25, &M::index_extension_type},
    {"INDEX_EXTENSION_UNITS", 25, &M::index_extension_units},
    {"INDEX_EXTENSION_FORMAT", 25, &M::index_extension_format},
    {"INDEX_EXTENSION_LENGTH", 25, &M::index_extension_length},
    {"DATA_LABEL", 25, &M::data_label},
    {"DATA_TYPE", 25, &M::data_type},
    {"DATA_UNITS", 25, &M::data_units},
    {"DATA_FORMAT", 25, &M::data_format},
    {"DATA_FORM", 25, &M::data_form},
    {"DATA_DIMENSION(1)", 25, DimensionValue{0}},
    {"DATA_DIMENSION(2)", 25, DimensionValue{1}},
    {"DATA_REPRESENTATION", 25, &M::data_representation},
    {"DATA_COORDINATE_SYSTEM", 25, &M::data_coordinate_system},
    {"DATA_FILL_VALUE", 25, &M::data_fill_value, true},
    {"BLOCK_NUMBER", 25, &M::block_number},
    {"BLOCK_FIRST_INDEX", 25, &M::block_first_index},
    {"BLOCK_LAST_INDEX", 25, &M::block_last_index},
}};

// The widths align the equals signs within a group: 22 for the plain keywords, 28 for the longer
// ones ending in (1). As above, the count must match the rows.
const std::array<Field<O>, 17> optional_fields = {{
    {"TIME_RESOLUTION", 22, &O::time_resolution},
    {"FREQUENCY_RESOLUTION", 22, &O::frequency_resolution},
    {"TIME_SPAN_FROM", 22, &O::time_span_from},
    {"TIME_SPAN_TO", 22, &O::time_span_to},
    {"TITLE", 22, &O::title},
    {"SUB_TITLE", 22, &O::sub_title},
    {"DISCIPLINE_NAME", 22, &O::discipline_name},
    {"EXPERIMENT_PI_NAME", 22, &O::experiment_pi_name},
    {"EXPERIMENT_PI_MAIL", 22, &O::experiment_pi_mail},
    {"MISSION_DESCRIPTION(1)", 28, &O::mission_description},
    {"EXPERIMENT_DESCRIPTION(1)", 28, &O::experiment_description},
    {"INDEX_DESCRIPTION(1)", 28, &O::index_description},
    {"INDEX_EXTENSION_DESCRIP(1)", 28, &O::index_extension_descrip},
    {"DATA_DESCRIPTION(1)", 28, &O::data_description},
    {"BLOCK_DESCRIPTION(1)", 28, &O::block_description},
    {"FILE_ANOMALIES(1)", 28, &O::file_anomalies},
    {"HISTORY(1)", 28, &O::history},
}};

// Four label widths, 13, 16, 27 and 22, follow one another by group, so a keyword added to a group
// takes that group's width. The count must match the rows here too.
const std::array<Field<C>, 34> constant_fields = {{
    {"TED_VERSION", 13, &C::ted_version},
    {"TCOR_OPTION", 13, &C::tcor_option},
    {"SAMPLE_RATE", 16, &C::sample_rate},
    {"VOLT_RANGE_MIN", 16, &C::volt_range_min},
    {"VOLT_RANGE_MAX", 16, &C::volt_range_max},
    {"TM_RANGE_MIN", 16, &C::tm_range_min},
    {"TM_RANGE_MAX", 16, &C::tm_range_max},
    {"MISALIGNMENT_MATRIX_L1_C1", 27, &C::misalignment_matrix_l1_c1},
    {"MISALIGNMENT_MATRIX_L1_C2", 27, &C::misalignment_matrix_l1_c2},
    {"MISALIGNMENT_MATRIX_L1_C3", 27, &C::misalignment_matrix_l1_c3},
    {"MISALIGNMENT_MATRIX_L2_C1", 27, &C::misalignment_matrix_l2_c1},
    {"MISALIGNMENT_MATRIX_L2_C2", 27, &C::misalignment_matrix_l2_c2},
    {"MISALIGNMENT_MATRIX_L2_C3", 27, &C::misalignment_matrix_l2_c3},
    {"MISALIGNMENT_MATRIX_L3_C1", 27, &C::misalignment_matrix_l3_c1},
    {"MISALIGNMENT_MATRIX_L3_C2", 27, &C::misalignment_matrix_l3_c2},
    {"MISALIGNMENT_MATRIX_L3_C3", 27, &C::misalignment_matrix_l3_c3},
    {"CONSTANT_TIME_MEASUREMENT", 27, &C::constant_time_measurement},
    {"SPIN_PERIOD", 27, &C::spin_period},
    {"SPIN_GEI_RIGHT_ASCENSION", 27, &C::spin_gei_right_ascension},
    {"SPIN_GEI_DECLINATION", 27, &C::spin_gei_declination},
    {"MASS_CENTER_X", 27, &C::mass_center_x},
    {"MASS_CENTER_Y", 27, &C::mass_center_y},
    {"MASS_CENTER_Z", 27, &C::mass_center_z},
    {"EULER_ANGLE_FIRST", 27, &C::euler_angle_first},
    {"EULER_ANGLE_SECOND", 27, &C::euler_angle_second},
    {"FREQUENCY_FILTER_MIN", 22, &C::frequency_filter_min},
    {"FREQUENCY_FILTER_MAX", 22, &C::frequency_filter_max},
    {"FREQUENCY_CUT_OFF", 22, &C::frequency_cut_off},
    {"FREQUENCY_DETREND", 22, &C::frequency_detrend},
    {"CALIB_KERNEL_SIZE", 22, &C::calib_kernel_size},
    {"CALIB_SHIFT_SIZE", 22, &C::calib_shift_size},
    {"SPECTRA_KERNEL_SIZE", 22, &C::spectra_kernel_size},
    {"SPECTRA_SHIFT_SIZE", 22, &C::spectra_shift_size},
    {"SPECTRA_WEIGHTING", 22, &C::spectra_weighting, true},
}};

// An absolute threshold, not a relative one. Around 1.0 two neighbouring floats are about 1.2e-7
// apart, far above it, so there any change at all is reported; only differences between values
// themselves close to zero can fall below it.
constexpr float epsi = 1.0e-30f;

// Two reals differ when their difference, formed in their own precision,
// exceeds epsi; a difference that is not a number does not count.
template <class T>
bool reals_differ(T a, T b) {
  // Two equal infinities also give not-a-number here and so count as equal, while an infinity
  // against a finite value gives an infinity and is reported. A not-a-number on one side only goes
  // unreported.
  const T d = a - b;
  return std::fabs(static_cast<double>(d)) > static_cast<double>(epsi);
}

// Compares one field at a time and prints two lines when the values differ, nothing when they
// agree. It keeps references to both records and views of both names, so all of them must outlive
// it; report_section uses it only within its own call.
template <class R>
class Reporter {
 public:
  Reporter(const R& one, const R& two, std::string_view name1, std::string_view name2)
      : one_(one), two_(two), name1_(name1), name2_(name2) {}

  // The visit turns the alternative stored in the row into a typed argument, and overload
  // resolution then picks the matching compare.
  void operator()(const Field<R>& f) const {
    std::visit([&](const auto& member) { compare(f, member); }, f.member);
  }

 private:
  // For FILE_NAME at width 25 this gives "manda_param1%FILE_NAME", 16 blanks, then "=".
  std::string label(std::string_view name, const Field<R>& f) const {
    return std::string(name) + "%" + rt::fit(f.keyword, f.width) + "=";
  }
  // The first file's value always comes first, so the reader can pair the lines by position as
  // well as by name.
  template <class V>
  void both(const Field<R>& f, const V& v1, const V& v2) const {
    rt::print(label(name1_, f), v1);
    rt::print(label(name2_, f), v2);
  }
  // The texts are compared at full length. Two that differ in trailing blanks alone are therefore
  // reported, and unless the row is marked whole their printed values look the same.
  void compare(const Field<R>& f, std::string R::*m) const {
    const std::string& a = one_.*m;
    const std::string& b = two_.*m;
    if (a == b) return;
    if (f.whole) {
      both(f, a, b);
    } else {
      both(f, rt::trim_right(a), rt::trim_right(b));
    }
  }
  // Only the first element of the block is compared and printed, which is what the (1) in the
  // keyword says; later elements are not looked at.
  void compare(const Field<R>& f, zsf::text_block R::*m) const {
    const std::string& a = (one_.*m)[0];
    const std::string& b = (two_.*m)[0];
    if (a != b) both(f, rt::trim_right(a), rt::trim_right(b));
  }
  // Integers are compared exactly, without the threshold used for reals.
  void compare(const Field<R>& f, std::int32_t R::*m) const {
    if (one_.*m != two_.*m) both(f, one_.*m, two_.*m);
  }
  void compare(const Field<R>& f, float R::*m) const {
    if (reals_differ(one_.*m, two_.*m)) both(f, one_.*m, two_.*m);
  }
  void compare(const Field<R>& f, double R::*m) const {
    if (reals_differ(one_.*m, two_.*m)) both(f, one_.*m, two_.*m);
  }
  // The variant offers DimensionValue for each record type, so this overload must compile for all
  // three, yet only the mandatory table uses it.
  void compare(const Field<R>& f, DimensionValue d) const {
    // Discards the body for the other two records at compile time, so they need no data_dimension
    // member.
    if constexpr (std::is_same_v<R, M>) {
      const std::int32_t a = one_.data_dimension[d.which], b = two_.data_dimension[d.which];
      if (a != b) both(f, a, b);
    }
  }

  const R& one_;
  const R& two_;
  std::string_view name1_, name2_;
};

// R is deduced from the table and from both records, so a table passed with another header's
// records does not compile. The title is printed before any comparison: a title with no field
// lines under it means that no difference was found in that section.
template <class R, std::size_t N>
void report_section(std::string_view title, const std::array<Field<R>, N>& fields, const R& one, const R& two,
                    std::string_view name1, std::string_view name2) {
  rt::print(std::string(72, '-'));
  rt::print(title);
  rt::put("");
  const Reporter<R> reporter(one, two, name1, name2);
  for (const Field<R>& f : fields) reporter(f);
}

}  // namespace

// Works on the saved copies because both files are read into the same zsf header variables, where
// the second read replaces the first header. Both headers must have been saved before this call;
// nothing is changed here.
void diff_meta_data(const SavedHeaders& saved) {
  report_section("Mandatory parameters difference:", mandatory_fields, saved.manda_param1, saved.manda_param2,
                 "manda_param1", "manda_param2");
  report_section("Optional parameters difference:", optional_fields, saved.optio_param1, saved.optio_param2,
                 "optio_param1", "optio_param2");
  report_section("Constant data difference:", constant_fields, saved.const_data1, saved.const_data2, "const_data1",
                 "const_data2");
}

}  // namespace compare_files

// The header difference report: each of the 87 fields changed alone gives
// exactly its two lines in its section, with the label widths and value
// forms of its group; equal headers give the nine section-head lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "programs/compare_files/compare_files.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/zsf.hpp"

namespace {

using compare_files::SavedHeaders;
using M = zsf::mandatory_param;
using O = zsf::optional_param;
using C = zsf::constant_data;

// Decides both the record name in the label and the part of the report in which the two lines must
// appear.
enum class Section { mandatory, optional, constant };

// How a field is changed and how its two values print.
enum class Kind { text, whole_text, first_line, integer, single, dbl, dim1, dim2 };

// One row of the field table: what the label must look like and which member to alter. The two
// DATA_DIMENSION rows set no member pointer, because a pointer to member cannot name an array
// element; `change` finds them by their kind.
struct Case {
  Section section;
  const char* keyword;  // as the label shows it
  int width;            // of the keyword in the label
  Kind kind;
  // The member, by kind (one of them is set).
  std::string M::*mt = nullptr;
  // The pointers default to null so that `change` can tell from them which record a field belongs
  // to.
  std::int32_t M::*mi = nullptr;
  std::string O::*ot = nullptr;
  double O::*od = nullptr;
  zsf::text_block O::*ob = nullptr;
  std::string C::*ct = nullptr;
  std::int32_t C::*ci = nullptr;
  float C::*cf = nullptr;
  double C::*cd = nullptr;
};

// Fills the struct by position, so `mt` must remain the member right after `kind`. The width 25 is
// shared by the mandatory fields.
Case mt(const char* k, std::string M::*m, Kind kind = Kind::text) { return {Section::mandatory, k, 25, kind, m}; }
Case mi(const char* k, std::int32_t M::*m) {
  Case c{Section::mandatory, k, 25, Kind::integer};
  c.mi = m;
  return c;
}
// Leaves the member pointers null; the kind alone selects the array element.
Case md(const char* k, Kind kind) { return {Section::mandatory, k, 25, kind}; }
Case ot(const char* k, std::string O::*m) {
  Case c{Section::optional, k, 22, Kind::text};
  c.ot = m;
  return c;
}
Case od(const char* k, double O::*m) {
  Case c{Section::optional, k, 22, Kind::dbl};
  c.od = m;
  return c;
}
// Description texts have a wider label than the other optional fields, 28 against 22, which leaves
// room for INDEX_EXTENSION_DESCRIP(1) with its 26 characters.
Case ob(const char* k, zsf::text_block O::*m) {
  Case c{Section::optional, k, 28, Kind::first_line};
  c.ob = m;
  return c;
}
// In the constant data the label width changes from group to group, so it is an argument here and
// in the three helpers that follow.
Case ct(const char* k, int w, std::string C::*m, Kind kind = Kind::text) {
  Case c{Section::constant, k, w, kind};
  c.ct = m;
  return c;
}
Case ci(const char* k, int w, std::int32_t C::*m) {
  Case c{Section::constant, k, w, Kind::integer};
  c.ci = m;
  return c;
}
Case cf(const char* k, int w, float C::*m) {
  Case c{Section::constant, k, w, Kind::single};
  c.cf = m;
  return c;
}
Case cd(const char* k, int w, double C::*m) {
  Case c{Section::constant, k, w, Kind::dbl};
  c.cd = m;
  return c;
}

// The order of the rows has no effect, since each field is tested alone on fresh headers. The
// width must not be less than the keyword's length, or `label` would cut the keyword.
const std::vector<Case> fields = {
    mt("FILE_NAME", &M::file_name), mt("FILE_CLASS", &M::file_class),
    mt("FILE_FORMAT_VERSION", &M::file_format_version), mt("FILE_CREATION_DATE", &M::file_creation_date),
    mt("MISSION_NAME", &M::mission_name), mt("OBSERVATORY_NAME", &M::observatory_name),
    mi("OBSERVATORY_NUMBER", &M::observatory_number), mt("EXPERIMENT_NAME", &M::experiment_name),
    mt("EXPERIMENT_MODE", &M::experiment_mode), mt("INSTRUMENT_TYPE", &M::instrument_type),
    mt("MEASUREMENT_TYPE", &M::measurement_type), mt("INDEX_LABEL", &M::index_label),
    mt("INDEX_TYPE", &M::index_type), mt("INDEX_UNITS", &M::index_units), mt("INDEX_FORMAT", &M::index_format),
    mt("INDEX_FORM", &M::index_form), mi("INDEX_DIMENSION", &M::index_dimension),
    mt("INDEX_PROPERTIES", &M::index_properties), mt("INDEX_EXTENSION_LABEL", &M::index_extension_label),
    mt("INDEX_EXTENSION_TYPE", &M::index_extension_type), mt("INDEX_EXTENSION_UNITS", &M::index_extension_units),
    mt("INDEX_EXTENSION_FORMAT", &M::index_extension_format),
    mi("INDEX_EXTENSION_LENGTH", &M::index_extension_length), mt("DATA_LABEL", &M::data_label),
    mt("DATA_TYPE", &M::data_type), mt("DATA_UNITS", &M::data_units), mt("DATA_FORMAT", &M::data_format),
    mt("DATA_FORM", &M::data_form), md("DATA_DIMENSION(1)", Kind::dim1), md("DATA_DIMENSION(2)", Kind::dim2),
    mt("DATA_REPRESENTATION", &M::data_representation),
    mt("DATA_COORDINATE_SYSTEM", &M::data_coordinate_system),
    mt("DATA_FILL_VALUE", &M::data_fill_value, Kind::whole_text), mi("BLOCK_NUMBER", &M::block_number),
    mt("BLOCK_FIRST_INDEX", &M::block_first_index), mt("BLOCK_LAST_INDEX", &M::block_last_index),

    od("TIME_RESOLUTION", &O::time_resolution), od("FREQUENCY_RESOLUTION", &O::frequency_resolution),
    ot("TIME_SPAN_FROM", &O::time_span_from), ot("TIME_SPAN_TO", &O::time_span_to), ot("TITLE", &O::title),
    ot("SUB_TITLE", &O::sub_title), ot("DISCIPLINE_NAME", &O::discipline_name),
    ot("EXPERIMENT_PI_NAME", &O::experiment_pi_name), ot("EXPERIMENT_PI_MAIL", &O::experiment_pi_mail),
    ob("MISSION_DESCRIPTION(1)", &O::mission_description),
    ob("EXPERIMENT_DESCRIPTION(1)", &O::experiment_description),
    ob("INDEX_DESCRIPTION(1)", &O::index_description),
    ob("INDEX_EXTENSION_DESCRIP(1)", &O::index_extension_descrip), ob("DATA_DESCRIPTION(1)", &O::data_description),
    ob("BLOCK_DESCRIPTION(1)", &O::block_description), ob("FILE_ANOMALIES(1)", &O::file_anomalies),
    ob("HISTORY(1)", &O::history),

    ct("TED_VERSION", 13, &C::ted_version), ct("TCOR_OPTION", 13, &C::tcor_option),
    cd("SAMPLE_RATE", 16, &C::sample_rate), cf("VOLT_RANGE_MIN", 16, &C::volt_range_min),
    cf("VOLT_RANGE_MAX", 16, &C::volt_range_max), ci("TM_RANGE_MIN", 16, &C::tm_range_min),
    ci("TM_RANGE_MAX", 16, &C::tm_range_max),
    cf("MISALIGNMENT_MATRIX_L1_C1", 27, &C::misalignment_matrix_l1_c1),
    cf("MISALIGNMENT_MATRIX_L1_C2", 27, &C::misalignment_matrix_l1_c2),
    cf("MISALIGNMENT_MATRIX_L1_C3", 27, &C::misalignment_matrix_l1_c3),
    cf("MISALIGNMENT_MATRIX_L2_C1", 27, &C::misalignment_matrix_l2_c1),
    cf("MISALIGNMENT_MATRIX_L2_C2", 27, &C::misalignment_matrix_l2_c2),
    cf("MISALIGNMENT_MATRIX_L2_C3", 27, &C::misalignment_matrix_l2_c3),
    cf("MISALIGNMENT_MATRIX_L3_C1", 27, &C::misalignment_matrix_l3_c1),
    cf("MISALIGNMENT_MATRIX_L3_C2", 27, &C::misalignment_matrix_l3_c2),
    cf("MISALIGNMENT_MATRIX_L3_C3", 27, &C::misalignment_matrix_l3_c3),
    ct("CONSTANT_TIME_MEASUREMENT", 27, &C::constant_time_measurement), cd("SPIN_PERIOD", 27, &C::spin_period),
    cf("SPIN_GEI_RIGHT_ASCENSION", 27, &C::spin_gei_right_ascension),
    cf("SPIN_GEI_DECLINATION", 27, &C::spin_gei_declination), cf("MASS_CENTER_X", 27, &C::mass_center_x),
    cf("MASS_CENTER_Y", 27, &C::mass_center_y), cf("MASS_CENTER_Z", 27, &C::mass_center_z),
    cf("EULER_ANGLE_FIRST", 27, &C::euler_angle_first), cf("EULER_ANGLE_SECOND", 27, &C::euler_angle_second),
    cf("FREQUENCY_FILTER_MIN", 22, &C::frequency_filter_min),
    cf("FREQUENCY_FILTER_MAX", 22, &C::frequency_filter_max), cf("FREQUENCY_CUT_OFF", 22, &C::frequency_cut_off),
    cf("FREQUENCY_DETREND", 22, &C::frequency_detrend), ci("CALIB_KERNEL_SIZE", 22, &C::calib_kernel_size),
    ci("CALIB_SHIFT_SIZE", 22, &C::calib_shift_size), ci("SPECTRA_KERNEL_SIZE", 22, &C::spectra_kernel_size),
    ci("SPECTRA_SHIFT_SIZE", 22, &C::spectra_shift_size),
    ct("SPECTRA_WEIGHTING", 22, &C::spectra_weighting, Kind::whole_text),
};

// Both headers as the library's reset leaves them.
SavedHeaders equal_headers() {
  // The reset runs on each call, so the copies do not depend on what an earlier test left in the
  // globals. The six values go in pairs, file 1 then file 2, in the member order of SavedHeaders.
  zsf::zsf_set_default_init();
  return {zsf::manda_param, zsf::manda_param, zsf::optio_param, zsf::optio_param, zsf::const_data, zsf::const_data};
}

std::string rule72() { return " " + std::string(72, '-'); }

// The report: the three section heads, each followed by its lines.
std::string report(const std::vector<std::string>& manda, const std::vector<std::string>& optio,
                   const std::vector<std::string>& cons) {
  // Builds the complete output, not an extract: EXPECT_PRINTS compares against all of it, so an
  // unexpected line in any section fails. With three empty lists it gives nine lines: a rule, a
  // title and an empty line for each section.
  std::string out;
  auto section = [&](const char* title, const std::vector<std::string>& lines) {
    out += rule72() + "\n " + title + "\n\n";
    for (const std::string& l : lines) out += l + "\n";
  };
  section("Mandatory parameters difference:", manda);
  section("Optional parameters difference:", optio);
  section("Constant data difference:", cons);
  return out;
}

// Any file number other than 1 gives the name of the second record.
const char* record_name(Section s, int file) {
  if (s == Section::mandatory) return file == 1 ? "manda_param1" : "manda_param2";
  if (s == Section::optional) return file == 1 ? "optio_param1" : "optio_param2";
  return file == 1 ? "const_data1" : "const_data2";
}

// Width 13 turns TED_VERSION into " const_data1%TED_VERSION  =", with two blanks of padding ahead
// of the equals sign.
std::string label(const Case& c, int file) {
  std::string k = c.keyword;
  k.resize(static_cast<std::size_t>(c.width), ' ');
  return std::string(" ") + record_name(c.section, file) + "%" + k + "=";
}

// s must not be longer than n: the subtraction is unsigned and would wrap to a huge count, at
// which the string constructor throws.
std::string padded(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

// Changes the field in both headers and returns the two printed values.
std::pair<std::string, std::string> change(const Case& c, SavedHeaders& h) {
  // Alters the chosen member in both records of `h`, to two different values, and returns the
  // texts the report should show for them. These are written out by hand and not formatted here,
  // so they check the program's formatting independently.
  switch (c.kind) {
    case Kind::text:
    case Kind::whole_text: {
      // Tries the mandatory pointer, then the optional one, and otherwise takes the constant-data
      // pointer without testing it, so a text row must have one of the three set.
      std::string* one = c.mt ? &(h.manda_param1.*c.mt) : c.ot ? &(h.optio_param1.*c.ot) : &(h.const_data1.*c.ct);
      std::string* two = c.mt ? &(h.manda_param2.*c.mt) : c.ot ? &(h.optio_param2.*c.ot) : &(h.const_data2.*c.ct);
      // The fixed length of the field is kept, since the new values are padded to the size the
      // reset gave it.
      const std::size_t n = one->size();
      *one = padded(c.kind == Kind::text ? "alpha" : "1.e30", n);
      *two = padded(c.kind == Kind::text ? "Alpha" : "-1.e30", n);
      // The two values differ in one capital letter, so a comparison that ignored case would miss
      // them. This kind prints without its trailing blanks, whereas the whole-text kind below
      // prints the full field.
      if (c.kind == Kind::text) return {"alpha", "Alpha"};
      return {padded("1.e30", n), padded("-1.e30", n)};
    }
    // Alters the first line of the block alone, which is the one the report compares and prints,
    // without trailing blanks.
    case Kind::first_line:
      (h.optio_param1.*c.ob)[0] = padded("first line", 80);
      (h.optio_param2.*c.ob)[0] = padded("First line", 80);
      return {"first line", "First line"};
    // Integers print right-aligned in 12 columns, with the sign inside that width.
    case Kind::integer:
      (c.mi ? h.manda_param1.*c.mi : h.const_data1.*c.ci) = 7;
      (c.mi ? h.manda_param2.*c.mi : h.const_data2.*c.ci) = -8;
      return {"           7", "          -8"};
    case Kind::dim1:
    case Kind::dim2: {
      // DATA_DIMENSION(1) in the label is element 0 of the array.
      const std::size_t k = c.kind == Kind::dim1 ? 0 : 1;
      h.manda_param1.data_dimension[k] = 3;
      h.manda_param2.data_dimension[k] = 12;
      return {"           3", "          12"};
    }
    case Kind::single:
      // 1.5 and -0.25 are exact in binary, so no rounding blurs the digits. Both texts are 17
      // characters wide, and the value below 1 shows one more decimal.
      h.const_data1.*c.cf = 1.5f;
      h.const_data2.*c.cf = -0.25f;
      return {"   1.50000000    ", " -0.250000000    "};
    case Kind::dbl:
      (c.od ? h.optio_param1.*c.od : h.const_data1.*c.cd) = 0.5;
      (c.od ? h.optio_param2.*c.od : h.const_data2.*c.cd) = 2.0;
      // A double fills 26 characters. As with single reals, the value below 1 carries one more
      // decimal: 17 for 0.5 against 16 for 2.0.
      return {"  0.50000000000000000     ", "   2.0000000000000000     "};
  }
  // Each enumerator returns above; this line is for a value outside the enumeration.
  return {};
}

TEST(DiffMetaData, EachFieldChangedAloneGivesItsTwoLines) {
  // Notices a row lost from or added to the table, which the loop alone would pass over in
  // silence.
  ASSERT_EQ(fields.size(), 87u);
  for (const Case& c : fields) {
    SCOPED_TRACE(c.keyword);
    // Made anew for each field, since changes left from earlier rows would add their lines to the
    // report.
    SavedHeaders h = equal_headers();
    const auto [v1, v2] = change(c, h);
    const std::vector<std::string> lines = {label(c, 1) + v1, label(c, 2) + v2};
    const std::vector<std::string> none;
    // The two lines go into the field's own section and the other two stay empty, so a field
    // reported under the wrong head fails.
    const std::string expected = report(c.section == Section::mandatory ? lines : none,
                                        c.section == Section::optional ? lines : none,
                                        c.section == Section::constant ? lines : none);
    EXPECT_PRINTS(compare_files::diff_meta_data(h), expected);
  }
}

TEST(DiffMetaData, EqualHeadersGiveTheSectionHeadsAlone) {
  SavedHeaders h = equal_headers();
  EXPECT_PRINTS(compare_files::diff_meta_data(h), report({}, {}, {}));
}

// Reals unset on one side, reals within 1e-30 or whose difference is not a
// number, and description texts that differ after their first line.
TEST(DiffMetaData, RealsAndDescriptionTexts) {
  SavedHeaders h = equal_headers();
  // 1.0e30 on one side and an ordinary number on the other count as a difference and are printed,
  // here for a double and below for a single real.
  h.const_data1.sample_rate = 1.0e30;
  h.const_data2.sample_rate = 2.0;
  h.const_data1.volt_range_min = 1.0e30f;
  h.const_data2.volt_range_min = 0.5f;
  // The two sides differ by 1e-31, which is below 1e-30, so no lines are expected.
  h.const_data1.volt_range_max = 1.0e-31f;
  h.const_data2.volt_range_max = 0.0f;
  // The difference is NaN, and an ordered comparison with NaN is false, so this field stays out of
  // the report although its values are not the same.
  h.const_data1.spin_period = std::numeric_limits<double>::quiet_NaN();
  h.const_data2.spin_period = 1.0;
  h.optio_param1.time_resolution = 0.25;
  h.optio_param2.time_resolution = 0.25 + 1.0e-31;
  // Both the second history line and the count of lines now differ between the files. Neither may
  // show, as the report looks at the first line alone.
  h.optio_param1.history[1] = padded("a second line", 80);
  h.optio_param1.bl_hi = 2;
  // Of the fields altered above, two are reported. The single real prints as 1.00000002E+30
  // because the float nearest to 1e30 is about 1.000000015e30, rounded here to nine digits.
  EXPECT_PRINTS(compare_files::diff_meta_data(h),
                report({}, {},
                       {" const_data1%SAMPLE_RATE     =   1.0000000000000000E+030",
                        " const_data2%SAMPLE_RATE     =   2.0000000000000000     ",
                        " const_data1%VOLT_RANGE_MIN  =   1.00000002E+30",
                        " const_data2%VOLT_RANGE_MIN  =  0.500000000    "}));
}

}  // namespace

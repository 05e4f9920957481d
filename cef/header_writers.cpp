/*
 * Turns a metadata record or a variable description into the text lines of one header block and
 * writes them to a unit the caller has already opened. Both writers work alike: they build the
 * whole block in memory, skip absent components, then hand the lines to write_block, which checks
 * every write and ends the run on failure. For variables, a table fixes the order of the
 * attributes and the way each value is written, so one loop serves them all. The unit stays open
 * after a successful block, so further blocks can follow it. A separate function gives the present
 * UTC time as fixed-length text.
 */
#include "cef/header_writers.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "cef/internal.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/clock.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace cef {
namespace {

// How a value goes into its line: between double quotes, unchanged, or with the dataset suffix
// that block names carry.
enum class Quoting { quoted, as_is, depend };

struct attribute_line {
  std::string_view keyword;
  // Pointer to member, so the same row reads its field from whichever cef_parameter is being
  // written.
  field_text cef_parameter::*member;
  Quoting quoting;
};

// The attribute lines of a variable block, in the order they are written.
constexpr std::array<attribute_line, 38> attribute_lines = {{
    {"CATDESC", &cef_parameter::catdesc, Quoting::quoted},
    {"COMPOUND", &cef_parameter::compound, Quoting::quoted},
    {"COMPOUND_DEF", &cef_parameter::compound_def, Quoting::quoted},
    {"COORDINATE_SYSTEM", &cef_parameter::coordinate_system, Quoting::quoted},
    {"DATA", &cef_parameter::data, Quoting::as_is},
    {"DELTA_MINUS", &cef_parameter::delta_minus, Quoting::as_is},
    {"DELTA_PLUS", &cef_parameter::delta_plus, Quoting::as_is},
    {"DEPEND_0", &cef_parameter::depend_0, Quoting::depend},
    {"DISPLAYTYPE", &cef_parameter::displaytype, Quoting::quoted},
    {"TARGET_SYSTEM", &cef_parameter::target_system, Quoting::quoted},
    {"ENTITY", &cef_parameter::entity, Quoting::quoted},
    {"ERROR_MINUS", &cef_parameter::error_minus, Quoting::quoted},
    {"ERROR_PLUS", &cef_parameter::error_plus, Quoting::quoted},
    {"FIELDNAM", &cef_parameter::fieldnam, Quoting::quoted},
    {"FILLVAL", &cef_parameter::fillval, Quoting::as_is},
    {"FLUCTUATIONS", &cef_parameter::fluctuations, Quoting::quoted},
    {"FRAME", &cef_parameter::frame, Quoting::quoted},
    {"FRAME_ORIGIN", &cef_parameter::frame_origin, Quoting::quoted},
    {"FRAME_VELOCITY", &cef_parameter::frame_velocity, Quoting::quoted},
    {"LABEL_1", &cef_parameter::label_1, Quoting::as_is},
    {"LABLAXIS", &cef_parameter::lablaxis, Quoting::quoted},
    {"PARAMETER_CAVEATS", &cef_parameter::parameter_caveats, Quoting::as_is},
    {"PARAMETER_TYPE", &cef_parameter::parameter_type, Quoting::quoted},
    {"PARENT_DATASET_ID", &cef_parameter::parent_dataset_id, Quoting::quoted},
    {"PROPERTY", &cef_parameter::property, Quoting::quoted},
    {"QUALITY", &cef_parameter::quality, Quoting::as_is},
    {"REPRESENTATION_1", &cef_parameter::representation_1, Quoting::as_is},
    {"REPRESENTATION_2", &cef_parameter::representation_2, Quoting::as_is},
    {"SCALEMAX", &cef_parameter::scalemax, Quoting::quoted},
    {"SCALEMIN", &cef_parameter::scalemin, Quoting::quoted},
    {"SCALETYP", &cef_parameter::scaletyp, Quoting::quoted},
    {"SI_CONVERSION", &cef_parameter::si_conversion, Quoting::quoted},
    {"SIGNIFICANT_DIGITS", &cef_parameter::significant_digits, Quoting::as_is},
    {"SIZES", &cef_parameter::sizes, Quoting::as_is},
    {"TENSOR_FRAME", &cef_parameter::tensor_frame, Quoting::quoted},
    {"TENSOR_ORDER", &cef_parameter::tensor_order, Quoting::as_is},
    {"UNITS", &cef_parameter::units, Quoting::quoted},
    {"VALUE_TYPE", &cef_parameter::value_type, Quoting::as_is},
}};

// Only the first character decides: " km" counts as absent although text follows the blank.
bool present(std::string_view field) { return !field.empty() && field[0] != ' '; }

std::string quoted(std::string_view value) { return "\"" + std::string(rt::trim_right(value)) + "\""; }

// A failed write: two empty lines, the unit closed (a partly written output
// removed with it, as the stop would), the message and the stop.
[[noreturn]] void write_failure(int unit, std::string_view message, std::string_view stop_text) {
  rt::print();
  rt::print();
  rt::units::discard_open_outputs();
  rt::units::close(unit);
  rt::print(message);
  rt::stop_error(stop_text);
}

// Writes the lines of one block and checks that they reached the file.
void write_block(int unit, const std::vector<std::string>& lines, std::string_view message,
                 std::string_view stop_text) {
  for (const std::string& line : lines) {
    rt::units::write_line(unit, line);
    if (rt::units::write_failed(unit)) write_failure(unit, message, stop_text);
  }
  // Lines may still be buffered after the loop, so a failure such as a full disk can first show
  // here.
  rt::units::flush(unit);
  if (rt::units::write_failed(unit)) write_failure(unit, message, stop_text);
}

// Expects an entry that passed present(): the trimmed value is then not empty and value[0] exists.
std::string entry_line(std::string_view entry, bool time_span_block) {
  const std::string_view value = rt::trim_right(entry);
  // A leading "@" asks for no quotes and is itself dropped: "@12" gives ENTRY = 12, while "12"
  // gives ENTRY = "12". Tested first, so it is dropped in a time span block too.
  if (value[0] == '@') return "   ENTRY = " + std::string(value.substr(1));
  if (time_span_block) return "   ENTRY = " + std::string(value);
  return "   ENTRY = " + quoted(value);
}

std::string attribute_value(const attribute_line& a, const cef_parameter& var) {
  const std::string_view value = rt::trim_right(var.*a.member);
  switch (a.quoting) {
    case Quoting::quoted: return quoted(value);
    // Refers to another variable by its block name, built as w_cef_parameter builds it: "time"
    // with dataset "D1" gives time__D1. The two forms must stay the same.
    case Quoting::depend: return std::string(value) + "__" + std::string(rt::trim_right(var.dataset_id));
    case Quoting::as_is: break;
  }
  return std::string(value);
}

}  // namespace

void w_cef_meta(int output_file_unit, const cef_meta& dummy_cef_meta) {
  const std::string name(rt::trim_right(dummy_cef_meta.name));
  // Entries of this block are written without quotes; the name must match exactly, apart from
  // trailing blanks.
  const bool time_span_block = name == "FILE_TIME_SPAN";
  std::vector<std::string> lines;
  lines.push_back("START_META = " + name);
  if (present(dummy_cef_meta.value_type))
    lines.push_back("   VALUE_TYPE = " + std::string(rt::trim_right(dummy_cef_meta.value_type)));
  // A blank entry is skipped without ending the loop, so entries after a gap are still written, in
  // order.
  for (const std::string& entry : dummy_cef_meta.entry)
    if (present(entry)) lines.push_back(entry_line(entry, time_span_block));
  lines.push_back("END_META = " + name);
  lines.push_back("!");
  write_block(output_file_unit, lines, " *** ERROR  W_CEF_META / CAN'T WRITE INTO CEF OUTPUT FILE. /***",
              detail::stop_w_cef_meta);
}

void w_cef_parameter(int output_file_unit, const cef_parameter& dummy_var) {
  // These two fields have no row in the table; they reach the output through the block name.
  const std::string name = std::string(rt::trim_right(dummy_var.parameter_id)) + "__" +
                           std::string(rt::trim_right(dummy_var.dataset_id));
  std::vector<std::string> lines;
  lines.push_back("START_VARIABLE = " + name);
  // The keyword column is 18 wide, the length of SIGNIFICANT_DIGITS, the longest in the table, so
  // the equals signs line up. A longer keyword needs a wider column.
  for (const attribute_line& a : attribute_lines)
    if (present(dummy_var.*a.member))
      lines.push_back("   " + rt::fit(a.keyword, 18) + " = " + attribute_value(a, dummy_var));
  lines.push_back("END_VARIABLE = " + name);
  lines.push_back("!");
  write_block(output_file_unit, lines, "*** ERROR / W_CEF_PARAMETER / CAN'T WRITE INTO CEF OUTPUT FILE. /***",
              detail::stop_w_cef_parameter);
}

std::string u_present_iso_time() {
  // Whole seconds: the milliseconds are written as "000".
  rt::CalendarTime utc = rt::utc_time_now();
  // Cleared before formatting, so the time is cut, not rounded: 59.987 seconds become 59.000.
  utc.millisecond = 0;
  // The ISO text has 24 characters; three blanks fill it to 27.
  return rt::fit(rt::iso_utc_text(utc), 27);
}

}  // namespace cef

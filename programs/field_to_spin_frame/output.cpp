// The output file: its name, the metadata and variable blocks rebuilt from
// the header read, and one record per input record with the SR2 field.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "programs/field_to_spin_frame/field_to_spin_frame.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/units.hpp"

namespace field_to_spin_frame {
namespace {

const std::string bang_row(80, '!');
// The 23 characters kept of field 1 and the four of "000Z".
constexpr std::size_t time_width = 27;
// Records are written in chunks of this size: most of a chunk then goes
// straight to the file rather than through the unit's buffer.
constexpr std::size_t record_chunk = 1 << 20;

bool is_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Cuts or pads a value to the fixed width of the CEF fields.
std::string field(std::string_view value) { return rt::fit(value, cef::field_len); }

// "!", blanks and a title ending in "!", 80 characters in all.
std::string banner_title(std::string_view title) {
  // The title may have 79 characters at most, because the subtraction is unsigned. "File Metadata
  // !" has 15 and gets 64 blanks before it.
  return "!" + std::string(79 - title.size(), ' ') + std::string(title);
}

// Checks the unit after each line, so a full disk ends the run at the line where the failure shows
// rather than at the end of the file.
void put_line(const Run& run, std::string_view line) {
  rt::units::write_line(output_unit, line);
  if (rt::units::write_failed(output_unit))
    rt::io_failure("field_to_spin_frame: writing the CEF file " + run.output_path + " failed");
}

void put_banner(const Run& run, std::string_view title) {
  put_line(run, bang_row);
  put_line(run, banner_title(title));
  put_line(run, bang_row);
  put_line(run, "!");
}

// The variable name split at its first "__".
void split_name(std::string_view name, cef::field_text& parameter_id, cef::field_text& dataset_id) {
  // "B_vec_xyz_gse__C1_CP_FGM_5VPS" gives "B_vec_xyz_gse" and "C1_CP_FGM_5VPS". The name must hold
  // "__", the condition check_variable_names tests: without it pair is npos and pair + 2 wraps
  // round to 1.
  name = rt::trim_right(name);
  const std::size_t pair = name.find("__");
  parameter_id = field(name.substr(0, pair));
  dataset_id = field(name.substr(pair + 2));
}

// DEPEND_0 as the writer wants it: the name before its first "__" (the
// writer appends the block's dataset id).
std::string depend_0_of(std::string_view value) {
  // The quotes go first, so that none is left at the front of the name. A value without "__" is
  // kept whole, as substr takes npos for the rest of the text.
  const std::string name = remove_quotes(value);
  return field(std::string_view(name).substr(0, name.find("__")));
}

// Appends the record's time text right-justified in 27 characters: field 1
// of the record cut or padded to 23 characters, "000Z" after it, without its
// leading and trailing blanks. `scratch` is a text the caller reuses.
void append_time(std::string& out, std::string_view field1, std::string& scratch) {
  constexpr std::size_t cut = time_width - 4;
  // The common record: 23 characters that neither begin nor end with a blank.
  if (field1.size() >= cut && field1[0] != ' ' && field1[cut - 1] != ' ') {
    // 23 and 4 characters fill the 27 exactly, so nothing has to be trimmed, padded or put through
    // scratch.
    out.append(field1.data(), cut);
    out.append("000Z", 4);
    return;
  }
  // The other records are trimmed at both ends and padded on the left: a text that begins with two
  // blanks shrinks to 25 characters and gets two blanks back, which keeps the columns aligned.
  set_time_text(scratch, field1);
  std::string_view time = scratch;
  const std::size_t first = time.find_first_not_of(' ');
  time = first == std::string_view::npos ? std::string_view() : rt::trim_right(time.substr(first));
  if (time.size() < time_width) out.append(time_width - time.size(), ' ');
  out += time;
}

// Appends "2001-02-01T00:00:00.118000Z,  0.123457E+02, -0.456000E+01,  0.789000E+00"
// and a newline.
void append_record(std::string& out, std::string_view field1, const std::array<float, 3>& b, std::string& scratch) {
  append_time(out, field1, scratch);
  // Each component takes a comma and 14 characters, six of them decimals, so a record is 27 + 3 *
  // 15 + 1 = 73 bytes with its newline.
  for (float v : b) {
    out += ',';
    rt::fmt::append_edit_e(out, static_cast<double>(v), 14, 6);
  }
  out += '\n';
}

}  // namespace

// Trailing blanks are dropped first, so that the last character is the closing quote: "nT" in
// quotes and followed by blanks gives nT. A lone quote gives an empty text, and a value that does
// not begin with a quote keeps its characters.
std::string remove_quotes(std::string_view value) {
  const std::string_view t = rt::trim_right(value);
  if (t.empty() || t[0] != '"') return std::string(t);
  if (t.size() < 2) return std::string();
  return std::string(rt::trim_right(t.substr(1, t.size() - 2)));
}

// A list such as "x","y","z" holds six quotes; taking off the outer two would leave x","y","z,
// with its first and last items broken.
std::string remove_quotes_as_is(std::string_view value) {
  if (std::count(value.begin(), value.end(), '"') > 2) return std::string(rt::trim_right(value));
  return remove_quotes(value);
}

// The names read may carry trailing blanks, which would defeat the comparison with the table; the
// rest must match in full.
bool is_dropped(std::string_view variable_name) {
  const std::string_view name = rt::trim_right(variable_name);
  return std::find(dropped_variables.begin(), dropped_variables.end(), name) != dropped_variables.end();
}

// Dropped variables are passed over because their names are not split for the output. The first
// name at fault stops the run.
void check_variable_names(const Run& run) {
  for (const std::string& name : run.variable_names) {
    if (is_dropped(name) || name.find("__") != std::string::npos) continue;
    rt::abort_with({" *** variable " + std::string(rt::trim_right(name)) +
                    ": no \"__\" between its parameter id and its dataset id"},
                   aborted_text);
  }
}

// The first "." counts, not the last: "a/b.c.cef" gives "a/b_sr2.cef". A path without a "." gives
// just "_sr2.cef".
std::string output_name(std::string_view path) {
  path = rt::trim_right(path);
  const std::size_t dot = path.find('.');
  return std::string(dot == std::string_view::npos ? std::string_view() : path.substr(0, dot)) +
         std::string(output_suffix);
}

// Compares the output with the answer, the path read and the include files. An input named
// "_sr2.cef", for instance, yields its own name as output. Without a concatenated copy the first
// two may be the same path, which only repeats a test.
void check_output_is_not_input(const Run& run) {
  std::vector<std::string> inputs = {run.input_path, std::string(rt::trim_right(run.cef_file_name))};
  inputs.insert(inputs.end(), run.include_paths.begin(), run.include_paths.end());
  for (const std::string& input : inputs)
    if (rt::output_is_input(input, run.output_path))
      rt::abort_with({" *** the output file " + run.output_path + " would replace its input " + input}, aborted_text);
}

cef::cef_meta output_meta(const Run& run, std::size_t i) {
  const cef::cef_meta& in = run.cef_entry[i];
  cef::cef_meta m;
  cef::u_cef_clear_meta(m);
  m.name = field(run.metadata_names[i]);
  if (!is_blank(in.value_type)) m.value_type = field(remove_quotes_as_is(in.value_type));
  // Copies entries up to the first blank slot, so one that follows a gap is not carried over. The
  // bound is tested before the slot is read.
  for (std::size_t k = 0; k < cef::entry_slots && !is_blank(in.entry[k]); ++k)
    m.entry[k] = field(remove_quotes(in.entry[k]));
  return m;
}

// Builds the block from a cleared parameter: a member that is not copied or set below stays as
// u_cef_clear_var left it, so a new member of cef_parameter has to be added here to reach the
// output.
cef::cef_parameter output_parameter(const Run& run, std::size_t i) {
  const cef::cef_parameter& in = run.cef_param[i];
  cef::cef_parameter p;
  cef::u_cef_clear_var(p);
  split_name(run.variable_names[i], p.parameter_id, p.dataset_id);
  p.representation_1 = in.representation_1;
  p.label_1 = in.label_1;
  // Values the writer puts between quotes: their quotes removed.
  for (cef::field_text cef::cef_parameter::*m : {&cef::cef_parameter::parent_dataset_id,
                                             &cef::cef_parameter::parameter_type,
                                             &cef::cef_parameter::catdesc,
                                             &cef::cef_parameter::entity,
                                             &cef::cef_parameter::property,
                                             &cef::cef_parameter::fluctuations,
                                             &cef::cef_parameter::error_plus,
                                             &cef::cef_parameter::error_minus,
                                             &cef::cef_parameter::compound,
                                             &cef::cef_parameter::compound_def,
                                             &cef::cef_parameter::units,
                                             &cef::cef_parameter::si_conversion,
                                             &cef::cef_parameter::coordinate_system,
                                             &cef::cef_parameter::frame_origin,
                                             &cef::cef_parameter::frame_velocity,
                                             &cef::cef_parameter::frame,
                                             &cef::cef_parameter::tensor_frame,
                                             &cef::cef_parameter::fieldnam,
                                             &cef::cef_parameter::lablaxis,
                                             &cef::cef_parameter::scalemin,
                                             &cef::cef_parameter::scalemax,
                                             &cef::cef_parameter::scaletyp,
                                             &cef::cef_parameter::displaytype,
                                             &cef::cef_parameter::target_system})
    p.*m = field(remove_quotes(in.*m));
  // Values the writer puts as they stand: a list of quoted texts keeps its quotes.
  for (cef::field_text cef::cef_parameter::*m :
       {&cef::cef_parameter::tensor_order, &cef::cef_parameter::representation_2, &cef::cef_parameter::sizes,
        &cef::cef_parameter::data, &cef::cef_parameter::delta_plus, &cef::cef_parameter::delta_minus,
        &cef::cef_parameter::value_type, &cef::cef_parameter::fillval, &cef::cef_parameter::quality,
        &cef::cef_parameter::parameter_caveats})
    p.*m = field(remove_quotes_as_is(in.*m));
  p.depend_0 = depend_0_of(in.depend_0);
  // Replaces whatever the input gave, for each variable written.
  p.significant_digits = field(significant_digits);
  // Has to follow the loops above, which copy the input's coordinate system into the same member.
  // Other variables keep theirs.
  if (rt::trim_right(run.variable_names[i]) == field_variable) p.coordinate_system = field(sr2_coordinate_system);
  return p;
}

void write_output(Run& run) {
  run.output_path = output_name(run.cef_file_name);
  rt::print("New FGM sr2 file = ", rt::fit(run.output_path, path_length));
  // Has to come before the open for writing, which would already destroy an input of that name.
  check_output_is_not_input(run);
  if (!rt::units::open_write(output_unit, run.output_path))
    rt::abort_with({rt::list_line("*** unable to open file : ", run.output_path)}, aborted_text);
  put_banner(run, "File Metadata !");
  put_line(run, "FILE_NAME = \"" + run.output_path + "\"");
  put_line(run, "FILE_FORMAT_VERSION = \"CEF-2.0\"");
  put_line(run, "!");
  for (std::size_t i = 0; i < run.cef_entry.size(); ++i) cef::w_cef_meta(output_unit, output_meta(run, i));
  // variable_names and cef_param run in parallel, so the same index must mean the same variable in
  // both.
  for (std::size_t i = 0; i < run.cef_param.size(); ++i)
    if (!is_dropped(run.variable_names[i])) cef::w_cef_parameter(output_unit, output_parameter(run, i));
  put_banner(run, "Data     !");
  put_line(run, "DATA_UNTIL = EOF");
  std::string chunk, scratch;
  // The room beyond record_chunk takes the record that crosses the limit, so the text does not
  // grow. At 73 bytes each, 14365 records make 1048645 bytes, 69 past the limit, and are then
  // written.
  chunk.reserve(record_chunk + 4 * field_length);
  for (std::size_t j = 0; j < run.b_sr2.size(); ++j) {
    // b_sr2[j] must belong to record j of indexed_data, whose field 0 is the time.
    append_record(chunk, run.indexed_data.field(j, 0), run.b_sr2[j], scratch);
    if (chunk.size() >= record_chunk) {
      rt::units::write_text(output_unit, chunk);
      chunk.clear();
    }
  }
  // Writes the records left after the last full chunk; a short file goes out here as a whole.
  rt::units::write_text(output_unit, chunk);
  // Text still in the buffer can fail only when it goes out, so the flush has to precede the last
  // check.
  rt::units::flush(output_unit);
  if (rt::units::write_failed(output_unit))
    rt::io_failure("field_to_spin_frame: writing the CEF file " + run.output_path + " failed");
  rt::units::close(output_unit);
  // The records and header blocks are given up once the file is closed, so write_output can serve
  // a run only once.
  run.indexed_data.release();
  run.b_sr2 = {};
  run.cef_entry = {};
  run.cef_param = {};
}

}  // namespace field_to_spin_frame

// The dialogue, the concatenation, the header reading and the conversion as
// a whole.
#include <cstdio>
#include <filesystem>
#include <string>

#include "programs/field_to_spin_frame/field_to_spin_frame.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/units.hpp"

namespace field_to_spin_frame {
namespace {

constexpr std::size_t banner_rule = 61;
constexpr std::size_t index_length = 27;

// The spin axis, echoed (the console refuses an answer that is not a
// finite number as an unreadable one).
void ask_spin_axis(Run& run) {
  rt::ask("right ascension and declination", run.rasn, run.dec);
  rt::print(run.rasn, run.dec);
}

// All the names on one free-form line.
void print_names(const std::vector<std::string>& names) {
  rt::ListLine line;
  for (const std::string& name : names) line << name;
  rt::write_list_line(rt::units::stdout_unit, line);
}

// The file read, opened on the input unit; one that cannot be opened stops
// the run.
void open_input(const std::string& path) {
  if (rt::units::open_read(input_unit, path)) return;
  const std::int32_t err = std::filesystem::exists(path) ? 13 : 2;
  rt::abort_with({rt::list_line("*** unable to open file : ", path),
                  rt::list_line("    in cef_to_zsf, on unit ", input_unit), rt::list_line("    err= ", err),
                  rt::list_line("    program aborted !!!")},
                 aborted_text);
}

std::string path_read(const Run& run) { return std::string(rt::trim_right(run.cef_file_name)); }

// Everything after the concatenation; a run that stops on an error there
// removes the copy it made, so that no half-used copy stays behind.
void convert_and_write(Run& run) {
  if (run.copy_made) run.include_paths = include_files(run.input_path);
  read_header(run);
  run.n_of_vec_in_file = record_layout(run.cef_param, run.n_variables);
  check_layout(run);
  check_variable_names(run);
  read_records(run);
  convert_records(run);
  write_output(run);
}

void remove_copy(const Run& run) {
  rt::units::close(input_unit);
  std::remove(path_read(run).c_str());
}

}  // namespace

void ask_questions(Run& run) {
  rt::print_banner(banner_rule, {"field_to_spin_frame: convert a gse fgm.cef file into a sr2 one"});
  rt::put("");
  rt::print("CEF file to read ? (ex: .../data/toto.zsf)");
  run.cef_file_name = rt::ask_echoed_line(path_length, "CEF file name");
  run.input_path = path_read(run);
  rt::print("Right ascension and declination in GEI system ? (ex: 102.49,  -63.95)");
  ask_spin_axis(run);
}

void concatenate(Run& run) {
  run.n_block = 0;
  run.block_first_index.assign(index_length, ' ');
  run.block_last_index.assign(index_length, ' ');
  cef::concatenate_include_files(input_unit, std::string(path_length, ' '), run.cef_file_name, run.n_block,
                                 run.block_first_index, run.block_last_index);
  run.copy_made = path_read(run) != run.input_path;
  rt::print("n_block =", run.n_block);
  rt::put("");
  rt::print("Opening file :", path_read(run));
}

void read_header(Run& run) {
  const std::string path = path_read(run);
  open_input(path);
  rt::put("");
  rt::print("reading metadata...");
  run.n_metadata = 0;
  cef::cef_find_n_metadata(input_unit, run.n_metadata);
  rt::print("n_meta=", run.n_metadata);
  rt::put("");
  rt::print("reading metadata...");
  const std::size_t n_meta = static_cast<std::size_t>(std::max(run.n_metadata, 0));
  run.metadata_names.assign(n_meta, std::string(name_length, ' '));
  cef::cef_r_metadata(input_unit, run.n_metadata, run.metadata_names);
  run.cef_entry.assign(n_meta, cef::cef_meta{});
  cef::cef_r_entry(input_unit, run.cef_entry, run.n_metadata, run.metadata_names);
  print_names(run.metadata_names);
  rt::put("");
  rt::print("reading variables...");
  run.n_variables = 0;
  cef::cef_find_n_variables(input_unit, run.n_variables);
  const std::size_t n_var = static_cast<std::size_t>(std::max(run.n_variables, 0));
  run.variable_names.assign(n_var, std::string(name_length, ' '));
  cef::cef_r_variables(input_unit, run.n_variables, run.variable_names);
  print_names(run.variable_names);
  rt::put("");
  rt::print("reading parameters...");
  run.cef_param.assign(n_var, cef::cef_parameter{});
  cef::cef_r_parameter(input_unit, run.cef_param, run.n_variables, run.variable_names);
}

void convert_file(Run& run) {
  concatenate(run);
  try {
    convert_and_write(run);
  } catch (const rt::Stop& stop) {
    if (stop.kind != rt::StopKind::normal && run.copy_made) remove_copy(run);
    throw;
  } catch (...) {
    if (run.copy_made) remove_copy(run);
    throw;
  }
}

}  // namespace field_to_spin_frame

// The dialogue, the ZSF header, the check of the output name, the closing
// lines, and export_header: the run after the dialogue, the one sequence
// that the program, its tests and its fuzz target run.
#include <string>

#include "programs/export_dynspec/export_dynspec.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/program_kit.hpp"
#include "zsf/zsf.hpp"

namespace export_dynspec {

void ask_zsf_file(Run& run) {
  rt::print("ZSF vectime file to read ? (ex: ./toto_VT.zsf)");
  run.zsf_file_name = rt::ask_echoed_line(name_length, "ZSF file name");
}

void read_zsf_header(Run& run) {
  zsf::zsf_r_metadata(zsf_unit, run.zsf_file_name);
  zsf::zsf_r_const_data(zsf_unit);
  rt::print("Coordinate system: ", zsf::manda_param.data_coordinate_system);
  run.coordinate_system = std::string(rt::trim_right(zsf::manda_param.data_coordinate_system));
}

void check_output_is_not_input(const Run& run) {
  const std::string input(rt::trim_right(run.zsf_file_name));
  if (rt::output_is_input(input, run.output_path))
    rt::abort_with(
        {" *** the CEF file " + run.output_path + " would replace the ZSF input " + input, program_aborted_line},
        aborted_text);
}

void export_header(Run& run) {
  read_zsf_header(run);
  check_coordinate_system(run);
  take_time_span(run);
  build_names(run);
  check_output_is_not_input(run);
  write_cef_header(run);
}

void print_closing_lines(const Run& run) {
  rt::print("CEF header written.");
  rt::print("cef name for calling shell :");
  rt::put(run.cef_file_name);
}

}  // namespace export_dynspec

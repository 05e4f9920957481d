// The dialogue, the ZSF header, the refusals and the closing lines.
#include <string>

#include "programs/export_dynspec/export_dynspec.hpp"
#include "runtime/console.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "zsf/zsf.hpp"

namespace export_dynspec {
namespace {

const std::string program_field = rt::fit("export_dynspec.exe", 33);
const std::string termination_text = program_field + ": NORMAL TERMINATION";
const std::string abort_text = program_field + ": *** ERROR !! Program aborted !";

}  // namespace

void refuse(const std::string& message) {
  rt::put(message);
  rt::print("    Program aborted !!!");
  rt::stop_error(abort_text);
}

void ask_zsf_file(Run& run) {
  rt::print("ZSF vectime file to read ? (ex: ./toto_VT.zsf)");
  run.zsf_file_name = rt::ask_line(name_length, "ZSF file name");
  rt::print(rt::trim_right(run.zsf_file_name));
}

void read_zsf_header(Run& run) {
  zsf::zsf_r_metadata(zsf_unit, run.zsf_file_name);
  zsf::zsf_r_const_data(zsf_unit);
  rt::print("Coordinate system: ", zsf::manda_param.data_coordinate_system);
  run.coordinate_system = std::string(rt::trim_right(zsf::manda_param.data_coordinate_system));
}

void check_output_is_not_input(const Run& run) {
  const std::string input(rt::trim_right(run.zsf_file_name));
  if (rt::units::same_file(input, run.output_path))
    refuse(" *** the CEF file " + run.output_path + " would replace the ZSF input " + input);
}

void print_closing_lines(const Run& run) {
  rt::print("CEF header written.");
  rt::print("cef name for calling shell :");
  rt::put(run.cef_file_name);
}

void export_dynspec_run() {
  Run run;
  ask_zsf_file(run);
  read_zsf_header(run);
  check_coordinate_system(run);
  take_time_span(run);
  build_names(run);
  check_output_is_not_input(run);
  write_cef_header(run);
  print_closing_lines(run);
  rt::print(termination_text);
  rt::stop(termination_text);
}

}  // namespace export_dynspec

// s300_unfold: calibration of GEOS/ULF waveform files by processing level.
// The run is one pass in six stages, each closed by a stage banner.
#include <string>

#include "programs/s300_unfold/s300_unfold.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace s300 {

std::string trimmed(std::string_view s) { return std::string(rt::trim_right(s)); }

void empty_line() { rt::put(""); }

void dash_line(int count) { rt::print_rule(static_cast<std::size_t>(count)); }

namespace {

void opening_banner() {
  rt::print_banner(72, {"Begin s300_unfold", "Calibration of GEOS/ULF waveform data"});
  empty_line();
}

void stage_parameters(Run& run) {
  timelib::print_date_time("Start of program");
  read_input(run.in_file_name, run.ou_file_name, run.fdet, run.fc, run.f1, run.f2, run.cal_step,
             run.n_kern, run.n_shift, run.apod);
  empty_line();
  rt::print("Input  file : ", rt::trim_right(run.in_file_name));
  rt::print("Output file : ", rt::trim_right(run.ou_file_name));
  rt::print("Weighting function : ", rt::trim_right(run.apod));
  timelib::print_date_time("Check input parameters...");
  check_input_parameters(run);
  timelib::print_date_time("End of part I");
}

void stage_header(Run& run) {
  read_input_header(run);
  take_constants(run);
  modify_metadata(run);
  timelib::print_date_time("End of part II");
}

// Skips the blank lines between "START INDEXED_DATA" and the first data line.
void position_on_data() {
  zsf::get_pos("START INDEXED_DATA", in_unit);
  rt::print("Positionning at begin of data done");
  std::string line;
  for (;;) {
    if (!rt::units::read_line(in_unit, line, 255))
      rt::io_failure("s300_unfold: end of file on unit 1 while looking for the first data line");
    if (rt::len_trim(line) != 0) break;
  }
  rt::units::backspace(in_unit);
}

void stage_windows(Run& run) {
  empty_line();
  rt::print("READING / MODIFY / WRITING DATA...");
  dash_line(31);
  open_scratch();
  if (zsf::manda_param.block_number == 0) {
    empty_line();
    rt::put("*** WARNING LINE725 s300_unfold: BLOCK NUMBER =0, NO DATA ***");
    rt::put("     NEW FILE CLOSED WITH NO DATA");
    run.o_block = 0;
    run.first_index = rt::fit("None", 27);
    run.last_index = rt::fit("None", 27);
    return;
  }
  empty_line();
  rt::print("Reading and processing all blocks, supposed equal to ", zsf::manda_param.block_number);
  dash_line(39);
  empty_line();
  position_on_data();
  rt::print("Input file positionned on START INDEXED_DATA line");
  empty_line();
  rt::print("processing of ", run.n_win, " calibration windows ");
  dash_line(47);
  empty_line();
  process_all_windows(run);
}

// The normal end: the closing lines, then the termination line. A run that
// wrote no data ends normally under its own text, without that line.
[[noreturn]] void end_run(const Run& run) {
  const bool no_data = zsf::manda_param.block_number == 0;
  rt::print_run_end("s300_unfold", run.ou_file_name, no_data);
  if (no_data) rt::stop(no_data_termination_text);
  rt::terminate(termination_text);
}

void body(Run& run) {
  opening_banner();
  stage_parameters(run);
  stage_header(run);
  make_tables(run);
  stage_windows(run);
  rt::units::close(in_unit);
  report_counts(run);
  write_output_file(run);
  end_run(run);
}

}  // namespace

}  // namespace s300

int main() {
  s300::Run run;
  return rt::run_program([&] { s300::body(run); });
}

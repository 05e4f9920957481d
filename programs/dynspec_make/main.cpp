// dynspec_make: turns a ZSF waveform file (VecTime, real values) into a ZSF
// spectrogram file, one block of complex spectra per window of n_kern
// samples, the windows advancing by n_shift samples.
#include "programs/dynspec_make/dynspec.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/stop.hpp"
#include "zsf/zsf.hpp"

namespace {

// The normal end: the closing lines, then the termination line. A run that
// wrote no data stops as a failure under its own text, without that line.
[[noreturn]] void end_run(const dynspec::Run& run) {
  const bool no_data = zsf::manda_param.block_number == 0;
  rt::print_run_end("dynspec_make", run.ou_file_name, no_data);
  if (no_data) rt::abort_with({}, dynspec::abnormal_termination_text);
  rt::terminate(dynspec::termination_text);
}

void body(dynspec::Run& run) {
  using namespace dynspec;
  print_banner();
  read_input(run.in_file_name, run.ou_file_name, run.n_kern, run.n_shift, run.apod);
  echo_parameters(run);
  check_weighting(run);
  check_shift(run);
  check_output_is_not_input(run);

  read_input_header(run);
  check_input_class(run);
  read_input_constants(run);
  modify_metadata(run);
  list_new_header();

  allocate_arrays(run);
  make_weighting(run);
  make_transform_tables(run);
  open_scratch_file(run);
  const bool has_data = position_input(run) && window_loop(run) == LoopEnd::done;
  if (!has_data) set_no_data(run);

  report_reading(run);
  write_output_file(run);
  end_run(run);
}

}  // namespace

int main() {
  dynspec::Run run;
  return rt::run_program([&] { body(run); });
}

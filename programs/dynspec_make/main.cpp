// dynspec_make: turns a ZSF waveform file (VecTime, real values) into a ZSF
// spectrogram file, one block of complex spectra per window of n_kern
// samples, the windows advancing by n_shift samples.
#include "programs/dynspec_make/dynspec.hpp"
#include "runtime/stop.hpp"

namespace {

void body() {
  using namespace dynspec;
  print_banner();
  read_input(in_file_name, ou_file_name, n_kern, n_shift, apod);
  echo_parameters();
  check_weighting();
  check_shift();
  check_output_is_not_input();

  read_input_header();
  check_input_class();
  read_input_constants();
  modify_metadata();
  list_new_header();

  allocate_arrays();
  make_weighting();
  make_transform_tables();
  open_scratch_file();
  const bool has_data = position_input() && window_loop() == LoopEnd::done;
  if (!has_data) set_no_data();

  report_reading();
  write_output_file();
  terminate_run();
}

}  // namespace

int main() { return rt::run_program(body); }

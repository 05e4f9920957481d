// The run after the dialogue, step by step: the one sequence that the
// program, its fuzz target and its benchmark run.
#include "programs/extract_window/extract_window.hpp"

namespace extract_window {

void cut_window(Run& run) {
  refuse_colliding_files(run);
  check_order(run);
  read_input_header(run);
  correct_window(run);
  compute_reduction(run);
  copy_window(run);
  update_header(run);
  write_header(run);
}

}  // namespace extract_window

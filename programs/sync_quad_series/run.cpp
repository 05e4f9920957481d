// The run after the dialogue, step by step: the one sequence that the
// program, its fuzz target and its benchmark run.
#include "programs/sync_quad_series/sync_quad_series.hpp"

namespace sync_quad_series {

void align_files(Run& run) {
  make_output_names(run);
  refuse_colliding_names(run);
  read_inputs(run);
  check_coordinate_systems(run);
  check_reference_interval(run);
  align(run);
  write_outputs(run);
}

}  // namespace sync_quad_series

// The run after the dialogue, step by step: the one sequence that the
// program, its fuzz target and its benchmark run.
#include "programs/compare_files/compare_files.hpp"

namespace compare_files {

void compare(Run& run) {
  check_answers(run);
  read_metadata(run);
  diff_meta_data(run.saved);
  read_second_data(run);
  check_second_class();
  copy_second_vectors(run);
  read_first_data(run);
  check_compatibility(run);
  compute_difference(run);
  convert_formats();
  write_result();
  print_statistics(run);
}

}  // namespace compare_files

// The dialogue, and import_file: the run after the dialogue, step by step,
// the one sequence that the program and its fuzz target run.
#include "programs/import_table/import_table.hpp"
#include "runtime/runtime.hpp"

namespace import_table {

void ask_table_name(Run& run) {
  rt::print("name of data file ? (ex: FGM-2004-06-28.flat)");
  rt::ask("the name of the table", rt::TextField{run.flat_name, name_length});
  rt::print(run.flat_name);
}

void import_file(Run& run) {
  set_common_param();
  run.out_path = output_path(run.flat_name);
  read_table(run);
  rt::print("CREATE ZSF FILE ");
  fill_data_arrays(run);
  complete_header(run);
  write_file(run);
}

}  // namespace import_table

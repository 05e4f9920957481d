// import_table: a flat text table into a ZSF VecTime file.
#include "programs/import_table/import_table.hpp"
#include "runtime/runtime.hpp"

namespace {

// The normal end: "END", a blank line and the termination line.
[[noreturn]] void end_run(const import_table::Run&) {
  rt::print("END");
  rt::put("");
  rt::terminate(import_table::termination_text);
}

void body(import_table::Run& run) {
  using namespace import_table;
  rt::print("name of data file ? (ex: FGM-2004-06-28.flat)");
  rt::ask("the name of the table", rt::TextField{run.flat_name, name_length});
  rt::print(run.flat_name);
  set_common_param();
  run.out_path = output_path(run.flat_name);
  read_table(run);
  rt::print("CREATE ZSF FILE ");
  fill_data_arrays(run);
  complete_header(run);
  write_file(run);
  end_run(run);
}

}  // namespace

int main() {
  import_table::Run run;
  return rt::run_program([&] { body(run); });
}

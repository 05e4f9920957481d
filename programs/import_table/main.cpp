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
  ask_table_name(run);
  import_file(run);
  end_run(run);
}

}  // namespace

int main() {
  import_table::Run run;
  return rt::run_program([&] { body(run); });
}

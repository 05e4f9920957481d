// compare_files: header and data differences of two ZSF VecTime files.
#include "programs/compare_files/compare_files.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"

namespace {

// The normal end: the closing time line and the termination line.
[[noreturn]] void end_run(const compare_files::Run&) {
  timelib::print_date_time("compare_files.exe : done !");
  rt::terminate(compare_files::termination_text);
}

void body(compare_files::Run& run) {
  using namespace compare_files;
  print_banner();
  ask_files(run);
  compare(run);
  end_run(run);
}

}  // namespace

int main() {
  compare_files::Run run;
  return rt::run_program([&] { body(run); });
}

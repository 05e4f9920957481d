// sync_quad_series: four VecTime series on one time base.
#include "programs/sync_quad_series/sync_quad_series.hpp"
#include "runtime/runtime.hpp"

namespace {

// The normal end: the termination line.
[[noreturn]] void end_run(const sync_quad_series::Run&) { rt::terminate(sync_quad_series::termination_text); }

void body(sync_quad_series::Run& run) {
  using namespace sync_quad_series;
  print_banner();
  ask_files(run);
  align_files(run);
  end_run(run);
}

}  // namespace

int main() {
  sync_quad_series::Run run;
  return rt::run_program([&] { body(run); });
}

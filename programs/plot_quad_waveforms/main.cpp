// plot_quad_waveforms: four VecTime files overlaid on six panels.
#include "programs/plot_quad_waveforms/plot_quad_waveforms.hpp"
#include "runtime/runtime.hpp"

namespace {

// The normal end, once finish_page has closed the page: the termination line.
[[noreturn]] void end_run(const plot_quad_waveforms::Run&) { rt::terminate(plot_quad_waveforms::termination_text); }

void body(plot_quad_waveforms::Run& run) {
  using namespace plot_quad_waveforms;
  ask_questions(run);
  check_suffixes(run);
  read_first_file(run);
  begin_page(run);
  read_other_files(run);
  finish_page(run);
  end_run(run);
}

}  // namespace

int main() {
  plot_quad_waveforms::Run run;
  return rt::run_program([&] { body(run); });
}

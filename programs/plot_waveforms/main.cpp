// plot_waveforms: a VecTime file as six stacked panels on one hour axis.
#include "programs/plot_waveforms/plot_waveforms.hpp"
#include "runtime/runtime.hpp"

namespace {

// The normal end, once draw_page has closed the page: the termination line.
[[noreturn]] void end_run(const plot_waveforms::Run&) { rt::terminate(plot_waveforms::termination_text); }

void body(plot_waveforms::Run& run) {
  using namespace plot_waveforms;
  ask_questions(run);
  check_name(run);
  read_file(run);
  report_extent(run);
  settle_window(run);
  load(run);
  draw_page(run);
  end_run(run);
}

}  // namespace

int main() {
  plot_waveforms::Run run;
  return rt::run_program([&] { body(run); });
}

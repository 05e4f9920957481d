// plot_pair_waveforms: two VecTime files overlaid on six panels.
#include "programs/plot_pair_waveforms/plot_pair_waveforms.hpp"
#include "runtime/runtime.hpp"

namespace {

// The normal end, once draw_page has closed the page: the termination line.
[[noreturn]] void end_run(const plot_pair_waveforms::Run&) { rt::terminate(plot_pair_waveforms::termination_text); }

void body(plot_pair_waveforms::Run& run) {
  using namespace plot_pair_waveforms;
  ask_questions(run);
  check_suffixes(run);
  scan_headers(run);
  report_first_file(run);
  settle_window(run);
  read_first_file(run);
  read_second_file(run);
  draw_page(run);
  end_run(run);
}

}  // namespace

int main() {
  plot_pair_waveforms::Run run;
  return rt::run_program([&] { body(run); });
}

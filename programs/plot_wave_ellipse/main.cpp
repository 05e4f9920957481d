// plot_wave_ellipse: a polarisation result file as six colour panels.
#include "programs/plot_wave_ellipse/plot_wave_ellipse.hpp"
#include "runtime/runtime.hpp"

namespace {

// The normal end: the termination line once the page is closed.
[[noreturn]] void end_run(const plot_wave_ellipse::Run&) { rt::terminate(plot_wave_ellipse::termination_text); }

void body(plot_wave_ellipse::Run& run) {
  using namespace plot_wave_ellipse;
  ask_questions(run);
  read_result_file(run);
  set_up_page(run);
  compute_time_limits(run);
  compute_graduations(run);
  select_window(run);
  compute_record_times(run);
  compute_colour_limits(run);
  adjust_band(run);
  apply_threshold(run);
  draw_panels(run);
  close_page();
  end_run(run);
}

}  // namespace

int main() {
  plot_wave_ellipse::Run run;
  return rt::run_program([&] { body(run); });
}

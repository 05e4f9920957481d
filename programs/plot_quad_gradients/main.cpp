// plot_quad_gradients: four-spacecraft field gradients on two pages.
#include "programs/plot_quad_gradients/plot_quad_gradients.hpp"
#include "runtime/runtime.hpp"

namespace {

// The normal end: the termination line once both pages are closed.
[[noreturn]] void end_run(const quadgrad::Run&) { rt::terminate(quadgrad::termination_text); }

void body(quadgrad::Run& run) {
  using namespace quadgrad;
  ask_questions(run);
  lect_quadgrad(run.q);
  cut_titles(run);
  select_window(run);
  compute_time_axis(run);
  build_titles(run);
  draw_field_page(run);
  draw_gradient_page(run);
  end_run(run);
}

}  // namespace

int main() {
  quadgrad::Run run;
  return rt::run_program([&] { body(run); });
}

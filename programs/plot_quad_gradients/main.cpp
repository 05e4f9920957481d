// plot_quad_gradients: four-spacecraft field gradients on two pages.
#include "programs/plot_quad_gradients/plot_quad_gradients.hpp"
#include "runtime/runtime.hpp"

namespace {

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
  rt::terminate(rt::termination_text(exe_name, 33));
}

}  // namespace

int main() {
  quadgrad::Run run;
  return rt::run_program([&] { body(run); });
}

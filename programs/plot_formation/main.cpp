// plot_formation: the geometry of a four-spacecraft formation on one page.
#include "programs/plot_formation/plot_formation.hpp"
#include "runtime/runtime.hpp"

namespace {

// The normal end: the termination line once the page is closed.
[[noreturn]] void end_run(const formexa::Run&) { rt::terminate(formexa::termination_text); }

void body(formexa::Run& run) {
  rt::print(std::string(72, '-') + " ");
  formexa::read_file(run);
  formexa::draw_page(run);
  end_run(run);
}

}  // namespace

int main() {
  formexa::Run run;
  return rt::run_program([&] { body(run); });
}

// plot_mean_psd: the spectra of a Spectrogram file summed over a time window.
#include "programs/plot_mean_psd/plot_mean_psd.hpp"
#include "runtime/runtime.hpp"

namespace {

// The normal end: the termination line once the page is closed.
[[noreturn]] void end_run(const plot_mean_psd::Run&) { rt::terminate(plot_mean_psd::termination_text); }

void body(plot_mean_psd::Run& run) {
  using namespace plot_mean_psd;
  ask_questions(run);
  check_name(run);
  read_file(run);
  report_extent(run);
  settle_window(run);
  co_ind(run);
  create_arrays(run);
  load(run);
  draw_page(run);
  end_run(run);
}

}  // namespace

int main() {
  plot_mean_psd::Run run;
  return rt::run_program([&] { body(run); });
}

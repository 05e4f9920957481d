// plot_quad_dynspec: four Bz spectrograms on one page.
#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/runtime.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using namespace plot_quad_dynspec;

// File 1 settles the window, the bins and the reference day.
void first_file(Run& run) {
  read_spectrogram(run, 1);
  check_minimum_count(run);
  co_ind(run);
  report_bins(run);
  run.nbspes1 = run.file.window.nbloc2;
  run.dt1 = run.file.dt;
  run.df1 = run.file.df;
  create_working_arrays(run);
  announce_loading();
  compute_date_title(run);
  load_data(run);
  keep_series(run, 1);
}

// The normal end: the termination line once the page is closed.
[[noreturn]] void end_run(const Run&) { rt::terminate(termination_text); }

void body(Run& run) {
  ask_questions(run);
  check_names(run);
  first_file(run);
  read_positions_and_fields(run);
  open_page(run);
  for (int k = 2; k <= n_spacecraft; ++k) {
    read_spectrogram(run, k);
    create_working_arrays(run);
    load_data(run);
    keep_series(run, k);
  }
  finish_loading(run);
  draw_panels(run);
  end_run(run);
}

}  // namespace

int main() {
#if defined(__GLIBC__)
  // The four files' matrices are read one after the other while the series
  // of the earlier files stay. Large blocks are kept out of the heap, so a
  // released matrix goes back to the system at once instead of staying
  // resident as a hole beside the next one (the C library would otherwise
  // raise this threshold after the first release).
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  Run run;
  return rt::run_program([&] { body(run); });
}

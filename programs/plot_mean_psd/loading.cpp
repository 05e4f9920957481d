// The date title, the loading of the window and the count test that ends it.
#include "plenxlib/plenxlib.hpp"
#include "programs/plot_mean_psd/plot_mean_psd.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace plot_mean_psd {

// The date comes from the file's data_index(1), not from the window start the user typed.
void compute_date_title(Run& run) {
  rt::print("calcul du titre droit et de la date");
  std::int32_t iyear = 0, imon = 0, iday = 0, ih = 0, im = 0, is = 0, ims = 0, imc = 0;
  timelib::decode_datiso(zsf::data_index(1), iyear, imon, iday, ih, im, is, ims, imc);
  std::int32_t idoty1 = 0;
  timelib::codoty(imon, iday, iyear, idoty1);
  // The string gets its full length before the call, as cdattit_ is given no separate length.
  run.titright.assign(plot_common::title_length, ' ');
  plenx::cdattit_(iyear, imon, iday, run.titright);
  rt::print("titright=", run.titright);
}

// Needs the band and arrays from co_ind and create_arrays.
void load(Run& run) {
  const std::string equals_rule(34, '=');
  rt::put("");
  rt::print(equals_rule);
  rt::print("2) Load data ");
  rt::print(equals_rule);
  compute_date_title(run);
  rt::print("chargement du temps et des vecteurs, avec reduction eventuelle des donnees");
  load_data(run);
  check_meta();
  // The sums are meant to cover every block of the window; a different count ends the run before
  // draw_page opens the output.
  if (run.nbvec != nbspe2(run))
    rt::abort_with({rt::list_line("nbvec =", run.nbvec), rt::list_line("nbspe2=", nbspe2(run)),
                    rt::list_line("nbvec not egal to nbspe2")},
                   count_aborted_text);
}

}  // namespace plot_mean_psd

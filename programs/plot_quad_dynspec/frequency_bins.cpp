// The steps that file 1 alone goes through: the minimum count of its window,
// the frequency bins (co_ind), the working arrays and the date title.
#include <cstdint>

#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace plot_quad_dynspec {
namespace {

// The bin of a frequency, or a stop when it is not a number. Beyond the
// 32-bit range the bin saturates: every use compares it with the bin count,
// so the outcome is that of the exact value.
std::int32_t bin_of(float f, float df, std::string_view name) {
  const plot_common::FrequencyBin bin = plot_common::frequency_bin(f, df);
  if (bin.fit == plot_common::BinFit::not_a_number)
    rt::abort_with({rt::list_line("*** the frequency " + std::string(name) + " cannot be turned into a bin index")},
                   aborted_text);
  return bin.index;
}

}  // namespace

void check_minimum_count(const Run& run) {
  if (run.file.window.nbloc2 < 2)
    rt::abort_with({rt::list_line("nbspe in asked time period <2, program aborted")}, aborted_text);
}

void co_ind(Run& run) {
  const float df = run.file.df;
  const std::int32_t nbfre = run.file.nbfre;
  Bins& b = run.bins;
  rt::print("calcul des indices pour les frequences et les puiss integrees");
  if (!(df > 0.0f)) {
    const std::string path(rt::trim_right(run.sp[0]));
    rt::abort_with({rt::list_line("*** FREQUENCY_RESOLUTION of file " + path + " must be above 0, df=", df)},
                   aborted_text);
  }
  if (run.f1 < 0.0f) run.f1 = 0.0f;
  if (run.f2 < 1.0e-10f) run.f2 = static_cast<float>(nbfre) * df;
  b.if1 = bin_of(run.f1, df, "f1");
  b.if2 = bin_of(run.f2, df, "f2");
  if (b.if1 < 1) b.if1 = 1;
  if (b.if2 > nbfre) b.if2 = nbfre;
  if (run.fi1 < run.f1) run.fi1 = run.f1;
  if (run.fi2 > run.f2) run.fi2 = run.f2;
  if (run.fi1 < 1.0e-10f) run.fi1 = 0.01f;
  if (run.fi2 < 1.0e-10f) run.fi2 = run.f2;
  b.ip1 = bin_of(run.fi1, df, "fi1");
  b.ip2 = bin_of(run.fi2, df, "fi2");
  if (b.ip1 < b.if1) b.ip1 = b.if1;
  if (b.ip2 > b.if2) b.ip2 = b.if2;
  if (b.ip1 < 3) b.ip1 = 3;
  if (b.ip2 > nbfre) b.ip2 = nbfre;
}

void report_bins(Run& run) {
  Bins& b = run.bins;
  rt::print("f1, f2, if1,if2=", run.f1, run.f2, b.if1, b.if2);
  rt::print("fi1,fi2,ip1,ip2=", run.fi1, run.fi2, b.ip1, b.ip2);
  b.nbfre2 = b.if2 - b.if1 + 1;
  // An empty or reversed band has no image row and no frequency axis.
  if (b.nbfre2 < 1 || !(run.f2 > run.f1))
    rt::abort_with({rt::list_line("*** no frequency bin to draw in the band f1, f2 =", run.f1, run.f2)}, aborted_text);
}

void create_working_arrays(Run& run) {
  const auto rows = static_cast<std::size_t>(run.file.window.nbloc2);
  const auto cols = static_cast<std::size_t>(run.bins.nbfre2);
  Series& w = run.working;
  w.nbvec = 0;
  w.spebz.assign(rows * cols, 0.0f);
  w.time.assign(rows, 0.0f);
  w.puiz.assign(rows, 0.0f);
  w.bper.assign(rows, 0.0f);
}

void announce_loading() {
  const std::string equals34(34, '=');
  rt::put("");
  rt::print(equals34);
  rt::print("2) Load data SP1");
  rt::print(equals34);
}

void compute_date_title(Run& run) {
  rt::print("calcul du titre droit et de la date");
  const std::string first = zsf::data_index(1);
  run.reference_day = plot_common::index_day(first);
  run.titright = plot_common::date_title(first);
  rt::print("titright=", run.titright);
  std::int32_t iyear = 0, imon = 0, iday = 0, ih = 0, im = 0, is = 0, ims = 0, imc = 0;
  timelib::decode_datiso(first, iyear, imon, iday, ih, im, is, ims, imc);
  run.work = rt::fit(rt::fmt::edit_i(iyear, 4, 4) + rt::fmt::edit_i(imon, 2, 2) + rt::fmt::edit_i(iday, 2, 2),
                     plot_common::long_text);
  rt::print("chargement du temps et des vecteurs, avec reduction eventuelle des donnees");
}

}  // namespace plot_quad_dynspec

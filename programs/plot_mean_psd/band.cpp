// The frequency band (co_ind), the program's arrays and the frequencies of
// the bins.
#include <cfloat>
#include <cmath>
#include <limits>

#include "programs/plot_mean_psd/plot_mean_psd.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace plot_mean_psd {
namespace {

constexpr double unset_real = 1.0e30;

// The bin of a band edge, or a stop when it has none in 32 bits (a
// not-a-number, or a band far beyond the bins).
std::int32_t bin_of(float f, float df, std::string_view which) {
  const plot_common::FrequencyBin bin = plot_common::frequency_bin(f, df);
  if (bin.fit != plot_common::BinFit::within)
    rt::abort_with(
        {rt::list_line("*** " + std::string(which) + " gives no frequency bin with this frequency resolution")},
        aborted_text);
  return bin.index;
}

}  // namespace

float to_single(double value) {
  if (value > static_cast<double>(FLT_MAX)) return std::numeric_limits<float>::infinity();
  if (value < -static_cast<double>(FLT_MAX)) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

std::string resolution_problem(double frequency_resolution) {
  if (frequency_resolution >= unset_real) return "*** FREQUENCY_RESOLUTION is not set in the file: no frequency band";
  if (!(to_single(frequency_resolution) > 0.0f))
    return "*** FREQUENCY_RESOLUTION must be above 0 Hz: no frequency band";
  return "";
}

void co_ind(Run& run) {
  const std::string problem = resolution_problem(zsf::optio_param.frequency_resolution);
  if (!problem.empty()) rt::abort_with({rt::list_line(problem)}, aborted_text);
  rt::print("calcul des indices pour les frequences ");
  if (run.f1 < 0.0f) run.f1 = 0.0f;
  if (run.f2 < 1.0e-10f) run.f2 = static_cast<float>(run.nbfre) * run.df;
  // In 64 bits, so that if2 + 1 and the count stay exact whatever the band.
  std::int64_t if1 = bin_of(run.f1, run.df, "f1");
  std::int64_t if2 = std::int64_t{bin_of(run.f2, run.df, "f2")} + 1;
  if (if1 <= 0) if1 = 1;
  if (if2 > run.nbfre) if2 = run.nbfre;
  const std::int64_t nbfre2 = if2 - if1 + 1;
  run.if1 = static_cast<std::int32_t>(if1);
  run.if2 = static_cast<std::int32_t>(if2);
  run.nbfre2 = static_cast<std::int32_t>(nbfre2);
  rt::print("co_ind: nbspe2,nbfre2=", nbspe2(run), run.nbfre2);
  rt::print("co_ind: f1, f2, if1,if2=", run.f1, run.f2, run.if1, run.if2);
}

void create_arrays(Run& run) {
  rt::print("alloc dynamique avec nbspe2,nbfre=", nbspe2(run), run.nbfre);
  rt::print("depuis co_ind: if1,if2=", run.if1, run.if2);
  const auto nbfre = static_cast<std::size_t>(run.nbfre);
  const std::size_t cells = static_cast<std::size_t>(nbspe2(run)) * nbfre;
  run.freq.assign(nbfre, 0.0f);
  run.puix.assign(nbfre, 0.0f);
  run.puiy.assign(nbfre, 0.0f);
  run.puiz.assign(nbfre, 0.0f);
  run.spe.spebx.assign(cells, 0.0f);
  run.spe.speby.assign(cells, 0.0f);
  run.spe.spebz.assign(cells, 0.0f);
  for (std::size_t j = 0; j < nbfre; ++j) run.freq[j] = static_cast<float>(j) * run.df;
}

}  // namespace plot_mean_psd

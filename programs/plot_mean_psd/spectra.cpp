// load_data: the window's blocks, optionally in circular components, their
// power spectral densities and the sums over the blocks.
#include <algorithm>
#include <span>

#include "programs/plot_mean_psd/plot_mean_psd.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace plot_mean_psd {
namespace {

// The density arrays have nbspe2 rows: a block counted beyond them (a window
// without a block, or index texts out of time order) is neither stored nor
// summed; the count test ends the run then.
void store_densities(Run& run, std::span<const float> matrix, std::size_t rows) {
  if (run.nbvec > nbspe2(run)) return;
  const auto nbfre = static_cast<std::size_t>(run.nbfre);
  const std::size_t first = static_cast<std::size_t>(run.nbvec - 1) * nbfre;
  for (std::size_t j = 0; j < nbfre; ++j) {
    const float* r = &matrix[j * rows];
    run.spe.spebx[first + j] = (r[0] * r[0] + r[1] * r[1]) / run.df;
    run.spe.speby[first + j] = (r[2] * r[2] + r[3] * r[3]) / run.df;
    run.spe.spebz[first + j] = (r[4] * r[4] + r[5] * r[5]) / run.df;
  }
}

void sum_densities(Run& run) {
  const auto nbfre = static_cast<std::size_t>(run.nbfre);
  std::fill(run.puix.begin(), run.puix.end(), 0.0f);
  std::fill(run.puiy.begin(), run.puiy.end(), 0.0f);
  std::fill(run.puiz.begin(), run.puiz.end(), 0.0f);
  const std::int32_t rows = std::min(run.nbvec, nbspe2(run));
  for (std::int32_t n = 0; n < rows; ++n) {
    const std::size_t first = static_cast<std::size_t>(n) * nbfre;
    for (std::size_t j = 0; j < nbfre; ++j) {
      run.puix[j] = run.puix[j] + run.spe.spebx[first + j] * run.df;
      run.puiy[j] = run.puiy[j] + run.spe.speby[first + j] * run.df;
      run.puiz[j] = run.puiz[j] + run.spe.spebz[first + j] * run.df;
    }
  }
}

}  // namespace

void to_circular(float& x1, float& x2, float& x3, float& x4) {
  const float a = x1, b = x2, c = x3, d = x4;
  x1 = (a + d) / 2.0f;
  x2 = (c - b) / 2.0f;
  x3 = (a - d) / 2.0f;
  x4 = (b + c) / 2.0f;
}

void load_data(Run& run) {
  const auto& m = zsf::manda_param;
  // Read for its check only: no bin or block is dropped for the fill value.
  (void)plot_common::read_fill_value(m.data_fill_value);
  run.nbvec = 0;
  const auto& w = run.window;
  rt::put("");
  rt::print("load_data: it1,it2,nbspe2  =", w.it1, w.it2, nbspe2(run));
  rt::print("load_data: t1=", zsf::data_index(w.it1), "  t2=", zsf::data_index(w.it2));
  rt::print("load_data: if1,if2,f1, f2  =", run.if1, run.if2, run.f1, run.f2, "  nbfre2=", run.nbfre2);
  const auto rows = static_cast<std::size_t>(zsf::r_data_matrix.extent(1));
  const bool lr = circular(run);
  for (std::int32_t b = w.it1; b <= w.it2; ++b) {
    ++run.nbvec;
    const std::span<float> matrix = zsf::r_data_matrix.block(b);
    if (lr) {
      for (std::size_t j = 0; j < static_cast<std::size_t>(run.nbfre); ++j) {
        float* r = &matrix[j * rows];
        to_circular(r[0], r[1], r[2], r[3]);
      }
    }
    store_densities(run, matrix, rows);
  }
  sum_densities(run);
  zsf::data_index.release();
  zsf::r_data_matrix.release();
}

}  // namespace plot_mean_psd

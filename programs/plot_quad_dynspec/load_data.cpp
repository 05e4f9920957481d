// load_data: the window's blocks of the file just read as Bz power spectral
// density, integrated power, DC perpendicular field and hours; then the
// count test and the series of the spacecraft.
#include <cmath>

#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace plot_quad_dynspec {
namespace {

// Element (c, j) of a block's matrix, 1-based, ncomp rows per bin.
float element(std::span<const float> block, std::int64_t ncomp, std::int32_t c, std::int32_t j) {
  return block[static_cast<std::size_t>((c - 1) + ncomp * (j - 1))];
}

// Row n (1-based) of the working arrays from block i of the matrix.
void load_block(Run& run, std::int32_t n, std::int32_t i) {
  Series& w = run.working;
  const Bins& b = run.bins;
  const float df = run.file.df;
  const auto rows = static_cast<std::size_t>(run.file.window.nbloc2);
  const auto row = static_cast<std::size_t>(n - 1);
  const auto& matrix = zsf::r_data_matrix;
  const std::int64_t ncomp = matrix.extent(1);
  const std::span<const float> block = matrix.block(i);
  w.time[row] = plot_common::record_hours(zsf::data_index(i), run.reference_day);
  for (std::int32_t j = b.if1; j <= b.if2; ++j) {
    const float re = element(block, ncomp, 5, j);
    const float im = element(block, ncomp, 6, j);
    w.spebz[row + rows * static_cast<std::size_t>(j - b.if1)] = (re * re + im * im) / df;
  }
  float sum = 0.0f;
  for (std::int32_t c = b.ip1 - b.if1 + 1; c <= b.ip2 - b.if1 + 1; ++c)
    sum += w.spebz[row + rows * static_cast<std::size_t>(c - 1)];
  w.puiz[row] = df * sum;
  const float bx = element(block, ncomp, 1, 1);
  const float by = element(block, ncomp, 3, 1);
  w.bper[row] = std::sqrt(bx * bx + by * by);
}

}  // namespace

void load_data(Run& run) {
  plot_common::read_fill_value(zsf::manda_param.data_fill_value);  // read, then not used
  const Bins& b = run.bins;
  const plot_common::Window& window = run.file.window;
  rt::put("");
  rt::print("load_data: it1,it2,nbspe2  =", window.it1, window.it2, 0);
  rt::print("load_data: if1,if2,f1, f2  =", b.if1, b.if2, run.f1, run.f2);
  rt::print("load_data: ip1,ip2,fi1,fi2 =", b.ip1, b.ip2, run.fi1, run.fi2);
  rt::put("");
  rt::print("load_data: ip1c,ip2c=", b.ip1 - b.if1 + 1, b.ip2 - b.if1 + 1);
  // Blocks between it1 and it2 outside the window (index texts out of time
  // order) are counted but never stored beyond the window's rows: the count
  // test then stops the run.
  std::int32_t nbvec = 0;
  for (std::int32_t i = window.it1; i <= window.it2; ++i) {
    ++nbvec;
    if (nbvec <= window.nbloc2) load_block(run, nbvec, i);
  }
  run.working.nbvec = nbvec;
  zsf::data_index.release();
  zsf::r_data_matrix.release();
}

void keep_series(Run& run, int k) {
  check_meta();
  const std::int32_t nbvec = run.working.nbvec;
  const std::int32_t nbspes = run.file.window.nbloc2;
  if (nbvec != nbspes)
    rt::abort_with(
        {rt::list_line("nbvec =", nbvec), rt::list_line("nbspes=", nbspes), rt::list_line("nbvec not egal to nbspes")},
        aborted_text);
  // The working arrays hold exactly nbvec rows: they become the series.
  run.series[static_cast<std::size_t>(k - 1)] = std::move(run.working);
  run.working = Series{};
}

void finish_loading(Run& run) {
  rt::print_rule(26);
  rt::print("All spectrograms are read");
  rt::print_rule(26);
  run.working = Series{};
}

}  // namespace plot_quad_dynspec

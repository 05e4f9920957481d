// From the whole-file read to the window: header test, the file's shape,
// extent report, answer rules and window selection.
#include "programs/plot_common/spectrogram_header.hpp"
#include "programs/plot_mean_psd/plot_mean_psd.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace plot_mean_psd {
namespace {

const std::string equals_rule(34, '=');

// Rows 1 to 6 of each matrix are the real and imaginary parts of X, Y, Z.
constexpr std::int32_t rows_used = 6;
// The extent report shows row 1 of this bin.
constexpr std::int32_t shown_bin = 10;

// Needs the header that zsf_r_file has filled in. More than six rows pass, since load_data steps
// from bin to bin by the matrix's real row count and uses only the first six.
void check_shape() {
  const auto& m = zsf::manda_param;
  if (m.data_dimension[0] < rows_used)
    rt::abort_with({rt::list_line("*** DATA_DIMENSION(1) is " + std::to_string(m.data_dimension[0]) +
                                  ": six rows (X, Y, Z, real and imaginary parts) are needed")},
                   aborted_text);
  // report_extent reads the index texts of block 1 and of the last block, so at least one block
  // must exist before it runs.
  if (m.block_number < 1)
    rt::abort_with({rt::list_line("*** the file holds no block (BLOCK_NUMBER " + std::to_string(m.block_number) + ")")},
                   aborted_text);
}

void print_matrix_value(std::string_view label, std::int32_t block, std::int32_t nbfre) {
  // Bins count from 1: a file of 10 bins shows its last one, while a file of 8 prints "none"
  // instead of reading past the matrix.
  if (nbfre >= shown_bin) {
    rt::print(label, zsf::r_data_matrix(1, shown_bin, block));
  } else {
    rt::print(label, " none");
  }
}

}  // namespace

void read_file(const Run& run) {
  rt::put("");
  rt::print(equals_rule);
  rt::print("1) read  spectro file ");
  rt::print(equals_rule);
  zsf::zsf_r_file(sp_unit, run.sp_file);
  check_meta();
  check_shape();
}

void check_meta() {
  rt::print("check metadata");
  if (const std::string_view problem = plot_common::spectrogram_meta_problem(); !problem.empty())
    rt::abort_with({rt::list_line(problem)}, aborted_text);
  rt::print("OK");
}

// Fills the sizes and steps in run that settle_window and load_data rely on, so it comes after
// read_file and before both.
void report_extent(Run& run) {
  const auto& m = zsf::manda_param;
  run.nbspe = m.block_number;
  run.nbfre = m.data_dimension[1];
  run.dt = to_single(zsf::optio_param.time_resolution);
  run.df = to_single(zsf::optio_param.frequency_resolution);
  rt::put("");
  rt::print("SP_file: number of blocks =", run.nbspe);
  rt::print("SP_file: number of freq.  =", run.nbfre);
  rt::print("SP_file: data_index(    1)=", zsf::data_index(1));
  rt::print("SP_file: data_index(nbspe)=", zsf::data_index(run.nbspe));
  rt::print("SP_file: dt,  df          =", run.dt, run.df);
  rt::put("");
  rt::put("");
  print_matrix_value("R_DATA_MATRIX(1,10,1)    =", 1, run.nbfre);
  print_matrix_value("R_DATA_MATRIX(1,10,nbspe)=", run.nbspe, run.nbfre);
}

// The count nbloc2 can be smaller than the span it1 to it2. With 3 blocks and dates that match
// none, the window is it1=1, it2=3, nbloc2=0.
void settle_window(Run& run) {
  plot_common::settle_answers(run.datiso1, run.datiso2, run.nbspe);
  run.window = plot_common::select_window(run.datiso1, run.datiso2, run.nbspe);
  const auto& w = run.window;
  rt::print("nbspe, it1,it2,nbspe2=", run.nbspe, w.it1, w.it2, w.nbloc2);
  // The index texts must still be held here; load_data releases them once the sums are made.
  rt::print("t1=", zsf::data_index(w.it1), "  t2=", zsf::data_index(w.it2));
  rt::put("");
}

}  // namespace plot_mean_psd

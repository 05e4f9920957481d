// The reading of one spectrogram file: heading, whole-file read, header
// test, report, shape test and time window.
#include "programs/plot_common/spectrogram_header.hpp"
#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace plot_quad_dynspec {
namespace {

const std::string equals34(34, '=');

// Components 1, 3, 5 and 6 are read.
constexpr std::int32_t components_needed = 6;

// File 1 prints its own banner. File 2 opens the banner shared by the remaining three and names
// itself under it, so files 3 and 4 print only their number.
void heading(int k) {
  if (k == 1) {
    rt::put("");
    rt::print(equals34);
    rt::print("1) read  spectro1 file");
    rt::print(equals34);
  } else if (k == 2) {
    rt::print(equals34);
    rt::print("read 3 others files");
    rt::print(equals34);
    rt::put("");
    rt::print("file 2");
  } else {
    rt::put("");
    rt::print("file " + std::to_string(k));
  }
}

// Copies what the last read left in the library's globals, so it must run after zsf_r_file and
// before another file is read. The first data dimension is the component count, the second the bin
// count.
void take_file_values(FileValues& f) {
  const auto& m = zsf::manda_param;
  f.nbspe = m.block_number;
  f.ncomp = m.data_dimension[0];
  f.nbfre = m.data_dimension[1];
  f.dt = static_cast<float>(zsf::optio_param.time_resolution);
  f.df = static_cast<float>(zsf::optio_param.frequency_resolution);
}

// A file without blocks has no index to report or window to select.
void check_blocks(const Run& run, int k) {
  if (run.file.nbspe < 1)
    rt::abort_with({rt::list_line("*** file " + std::string(rt::trim_right(run.sp[static_cast<std::size_t>(k - 1)])) +
                                  " holds no block: nothing to plot")},
                   aborted_text);
}

// Block indexes count from 1, so nbspe is itself the last block. Both lookups need at least one
// block, hence check_blocks runs first.
void report(const FileValues& f) {
  rt::put("");
  rt::print("SP_file: number of blocks =", f.nbspe);
  rt::print("SP_file: number of freq.  =", f.nbfre);
  rt::print("SP_file: data_index(    1)=", zsf::data_index(1));
  rt::print("SP_file: data_index(nbspe)=", zsf::data_index(f.nbspe));
  rt::print("SP_file: dt,  df          =", f.dt, f.df);
  rt::put("");
  rt::put("");
  rt::print(" select time period to extract");
}

// Every file is read with components 1, 3, 5 and 6 and, from file 2 on,
// with the bins that file 1 fixed. The matrix read is measured itself.
void check_shape(const Run& run, int k) {
  const std::string path(rt::trim_right(run.sp[static_cast<std::size_t>(k - 1)]));
  const FileValues& f = run.file;
  const std::int64_t ncomp = zsf::r_data_matrix.extent(1);
  const std::int64_t nbfre = zsf::r_data_matrix.extent(2);
  if (ncomp < components_needed)
    rt::abort_with({rt::list_line("*** file " + path + " has " + std::to_string(ncomp) +
                                  " components per frequency bin: 6 are needed (BzR and BzI are components 5 and 6)")},
                   aborted_text);
  if (nbfre < 1) rt::abort_with({rt::list_line("*** file " + path + " has no frequency bin")}, aborted_text);
  // Only a matrix smaller than the header claims is refused: 32 bins against a DATA_DIMENSION of
  // 64 stops the run, 64 against 32 passes.
  if (nbfre < f.nbfre)
    rt::abort_with({rt::list_line("*** file " + path + ": its matrices hold " + std::to_string(nbfre) +
                                  " bins, DATA_DIMENSION says " + std::to_string(f.nbfre))},
                   aborted_text);
  // Files 2 to 4 divide by their own resolution (file 1's is tested with its bins).
  if (k > 1 && !(f.df > 0.0f))
    rt::abort_with({rt::list_line("*** FREQUENCY_RESOLUTION of file " + path + " must be above 0, df=", f.df)},
                   aborted_text);
  // The bins must have been fixed from file 1 before file 2 is read. With if2 = 24, a file of 20
  // bins stops the run and one of 64 passes.
  if (k > 1 && nbfre < run.bins.if2)
    rt::abort_with({rt::list_line("*** file " + path + " has " + std::to_string(nbfre) + " frequency bins: " +
                                  std::to_string(run.bins.if2) + " are needed (the bins of file 1)")},
                   aborted_text);
}

// The limits live in run, not in the values of one file, so each file starts from what the file
// before it left there. The answer rules come before the two checks, so the dates checked are the
// ones the window is selected with.
void select_window(Run& run) {
  FileValues& f = run.file;
  const std::string first = zsf::data_index(1);
  const std::string last = zsf::data_index(f.nbspe);
  plot_common::apply_answer_rules(run.datiso1, run.datiso2, first, last);
  timelib::check_datiso(run.datiso1);
  timelib::check_datiso(run.datiso2);
  rt::put("");
  rt::print("datiso1 in the file:", first);
  rt::print("datiso1 in the file:", last);
  rt::put("");
  rt::print("datiso1 asked:", run.datiso1);
  rt::print("datiso2 asked:", run.datiso2);
  f.window = plot_common::select_window(run.datiso1, run.datiso2, f.nbspe);
  // The printed nbspes is window.nbloc2, the number of blocks selected, while nbspe counts the
  // whole file.
  rt::print("nbspe, it1,it2,nbspes=", f.nbspe, f.window.it1, f.window.it2, f.window.nbloc2);
  rt::put("");
}

}  // namespace

// Judges the metadata held in the library's globals, hence no argument: a file must have been read
// first. An empty problem text means acceptance.
void check_meta() {
  rt::print("check metadata");
  if (const std::string_view problem = plot_common::spectrogram_meta_problem(); !problem.empty())
    rt::abort_with({rt::list_line(problem)}, metadata_aborted_text);
  rt::print("OK");
}

// Takes k from 1 to 4. The order matters: the header values are copied only once the metadata
// passes, and the report is printed before the shape test, so its figures are on the console when
// a shape is refused.
void read_spectrogram(Run& run, int k) {
  heading(k);
  zsf::zsf_r_file(k, run.sp[static_cast<std::size_t>(k - 1)]);
  check_meta();
  take_file_values(run.file);
  check_blocks(run, k);
  report(run.file);
  check_shape(run, k);
  select_window(run);
}

}  // namespace plot_quad_dynspec

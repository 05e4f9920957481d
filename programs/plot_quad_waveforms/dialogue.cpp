// The banner, the six answers, the suffix tests and the window settled on
// file 1.
#include "programs/plot_quad_waveforms/plot_quad_waveforms.hpp"
#include "runtime/runtime.hpp"

namespace plot_quad_waveforms {

// Stores the answers in the order they are typed: four paths, then the start and end of the
// window. body() tests the suffixes once all six are in.
void ask_questions(Run& run) {
  rt::print_banner(60, {"plot_quad_waveforms  : Visualize 4 vectime.zsf files"});
  rt::put("");
  rt::print("ZSF VT files to read ? (ex: toto1_GSE.zsf... toto4_GSE.zsf)");
  for (std::size_t n = 0; n < run.vt.size(); ++n)
    run.vt[n] = rt::ask_echoed_line(rt::path_length, "the ZSF file name " + std::to_string(n + 1));
  rt::print("datiso1 ? ex:2020-02-05T15:00:00.000000Z");
  run.datiso1 = rt::ask_echoed_line(rt::iso_time_length, "datiso1");
  rt::print("datiso2 ? ex:2020-02-08T05:32:00.000000Z");
  run.datiso2 = rt::ask_echoed_line(rt::iso_time_length, "datiso2");
}

// Stops at the first bad path in typing order, before a file is opened.
void check_suffixes(const Run& run) {
  for (const std::string& path : run.vt) {
    if (plot_common::has_zsf_suffix(path)) continue;
    rt::abort_with({rt::list_line(" ***file " + std::string(rt::trim_right(path)) + ",has not .zsf suffix" +
                                  plot_common::path_suffix(path))},
                   suffix_aborted_text);
  }
}

// Needs run.nbloc from file 1, so read_first_file calls it after read_file and before select.
void settle_window(Run& run) {
  plot_common::settle_answers(run.datiso1, run.datiso2, run.nbloc);
}

}  // namespace plot_quad_waveforms

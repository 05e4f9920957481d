// The banner, the three questions and the test of the file name.
#include "programs/plot_waveforms/plot_waveforms.hpp"
#include "runtime/runtime.hpp"

namespace plot_waveforms {

// Asks for the file name and then the two window limits, storing the answers in Run unjudged;
// check_name afterwards ends the run unless the name carries the suffix.
void ask_questions(Run& run) {
  rt::print_banner(60, {"plot_waveforms  : Visualize a vectime.zsf"});
  rt::put("");
  rt::print("ZSF VT file to read ? (ex: toto_GSE.zsf)");
  run.vt_file = rt::ask_echoed_line(rt::path_length, "the ZSF file name");
  rt::print("datiso1 ? ex:2020-02-05T15:00:00.000000Z");
  run.datiso1 = rt::ask_echoed_line(rt::iso_time_length, "datiso1");
  rt::print("datiso2 ? ex:2020-02-08T05:32:00.000000Z");
  run.datiso2 = rt::ask_echoed_line(rt::iso_time_length, "datiso2");
}

// Runs before read_file, so a wrong suffix stops the program before any reading starts.
void check_name(const Run& run) {
  if (!plot_common::has_zsf_suffix(run.vt_file))
    rt::abort_with({rt::list_line(" ***file has not .zsf suffix" + plot_common::path_suffix(run.vt_file))},
                   aborted_text);
}

}  // namespace plot_waveforms

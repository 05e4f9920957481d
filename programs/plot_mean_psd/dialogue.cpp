// The banner, the six questions and the test of the file name.
#include "programs/plot_mean_psd/plot_mean_psd.hpp"
#include "runtime/runtime.hpp"

namespace plot_mean_psd {

// Trailing blanks are dropped but case counts: "LR" alone selects circular components, and any
// other answer, "lr" included, keeps X and Y.
bool circular(const Run& run) { return rt::trim_right(run.xy) == "LR"; }

std::int32_t nbspe2(const Run& run) { return run.window.nbloc2; }

// The answers are read in this order, so a prepared input must follow it. They are stored without
// a range test here; co_ind later corrects f1 and f2.
void ask_questions(Run& run) {
  rt::print_banner(60, {"plot_mean_psd  : Visualize average spectrum"});
  rt::put("");
  rt::print("ZSF SP file to read ? (ex: toto_GSE.zsf)");
  run.sp_file = rt::ask_echoed_line(rt::path_length, "the ZSF file name");
  rt::print("datiso1 ? ex:2020-02-05T15:00:00.000000Z");
  run.datiso1 = rt::ask_echoed_line(rt::iso_time_length, "datiso1");
  rt::print("datiso2 ? ex:2020-02-08T05:32:00.000000Z");
  run.datiso2 = rt::ask_echoed_line(rt::iso_time_length, "datiso2");
  rt::print("f1,f2?  (ex: 1. 12.)");
  rt::ask_echoed("f1,f2", run.f1, run.f2);
  rt::print("logP1, logP2 ?  (ex: -6. -1., 0.=auto)");
  rt::ask_echoed("logP1, logP2", run.p1imp, run.p2imp);
  rt::print("XY ? (ex: XY or LR)");
  run.xy = rt::ask_line(3, "XY or LR");
}

// Runs before the file is read, because output_name later drops the suffix by length.
void check_name(const Run& run) {
  if (!plot_common::has_zsf_suffix(run.sp_file))
    rt::abort_with({rt::list_line(" ***file has not .zsf suffix" + plot_common::path_suffix(run.sp_file))},
                   suffix_aborted_text);
}

}  // namespace plot_mean_psd

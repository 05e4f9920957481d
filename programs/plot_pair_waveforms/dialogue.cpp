// The banner, the four questions, the suffix checks, the header scans of
// both files, the report on the first and the window.
#include "programs/plot_pair_waveforms/plot_pair_waveforms.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"

namespace plot_pair_waveforms {
namespace {

constexpr std::size_t scan_text = 120;

// Returns quietly when the suffix is there; otherwise the run ends with a line naming the trimmed
// path and with a stop text kept for this case.
void check_suffix(std::string_view path) {
  if (plot_common::has_zsf_suffix(path)) return;
  rt::abort_with({rt::list_line(" ***file " + std::string(rt::trim_right(path)) + ",has not .zsf suffix" +
                                plot_common::path_suffix(path))},
                 suffix_aborted_text);
}

}  // namespace

// The texts handed to read_vt_header start at their full width as unfilled_text. The two paths and
// the window bounds are left out because ask_questions assigns them.
Run::Run()
    : mission1(plot_common::unfilled_text(scan_text)),
      experi1(plot_common::unfilled_text(scan_text)),
      mode1(plot_common::unfilled_text(scan_text)),
      rep1(plot_common::unfilled_text(scan_text)),
      mission2(plot_common::unfilled_text(scan_text)),
      experi2(plot_common::unfilled_text(scan_text)),
      mode2(plot_common::unfilled_text(scan_text)),
      rep2(plot_common::unfilled_text(scan_text)),
      datiso11(plot_common::unfilled_text(rt::iso_time_length)),
      datiso12(plot_common::unfilled_text(rt::iso_time_length)),
      datiso21(plot_common::unfilled_text(rt::iso_time_length)),
      datiso22(plot_common::unfilled_text(rt::iso_time_length)) {}

// Each answer is one input line, so scripted input must keep this order: first file, second file,
// window start, window end.
void ask_questions(Run& run) {
  rt::print_banner(60, {"plot_pair_waveforms    : Visualize 2 vectime.zsf files"});
  rt::put("");
  rt::print("ZSF VT1 files to read ? (ex: toto1_GSE.zsf)");
  run.vt1 = rt::ask_echoed_line(rt::path_length, "the first ZSF file name");
  rt::print("ZSF VT2 files to read ? (ex: toto2_GSE.zsf)");
  run.vt2 = rt::ask_echoed_line(rt::path_length, "the second ZSF file name");
  rt::print("datiso1 ? ex:2020-02-05T15:00:00.000000Z");
  run.datiso1 = rt::ask_echoed_line(rt::iso_time_length, "datiso1");
  rt::print("datiso2 ? ex:2020-02-08T05:32:00.000000Z");
  run.datiso2 = rt::ask_echoed_line(rt::iso_time_length, "datiso2");
}

// The first path is checked first, so when both are wrong only that one is reported.
void check_suffixes(const Run& run) {
  check_suffix(run.vt1);
  check_suffix(run.vt2);
}

// Needs the paths from ask_questions. The block counts found here are compared at loading with
// those the ZSF library read, and a difference aborts the run.
void scan_headers(Run& run) {
  plot_common::read_vt_header(scan_unit1, run.vt1, run.nbloc1, run.mission1, run.experi1, run.mode1, run.rep1,
                              run.dt1, run.datiso11, run.datiso12);
  plot_common::read_vt_header(scan_unit2, run.vt2, run.nbloc2, run.mission2, run.experi2, run.mode2, run.rep2,
                              run.dt2, run.datiso21, run.datiso22);
}

void report_first_file(const Run& run) {
  rt::put("");
  rt::print("VT1: number of blocks =", run.nbloc1);
  rt::print("VT1: data_index(    1)=", run.datiso11);
  rt::print("VT1: data_index(nbloc)=", run.datiso12);
  rt::put("");
  rt::print(" select time period to extract");
}

// Call after scan_headers: the answer rules work on the bounds in place and take the first file's
// first and last times, never the second's. The results are printed before they are checked, so
// the console shows the values under check. Both files are later selected with this one window.
void settle_window(Run& run) {
  plot_common::apply_answer_rules(run.datiso1, run.datiso2, run.datiso11, run.datiso12);
  rt::print("datiso1=", run.datiso1);
  rt::print("datiso2=", run.datiso2);
  timelib::check_datiso(run.datiso1);
  timelib::check_datiso(run.datiso2);
  plot_common::print_window_times(run.datiso11, run.datiso12, run.datiso1, run.datiso2);
}

}  // namespace plot_pair_waveforms

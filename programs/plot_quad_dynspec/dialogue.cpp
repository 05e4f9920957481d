// The banner, the ten questions (and the five unprompted paths of the
// position and field files) and the test of the four file names.
#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/runtime.hpp"

namespace plot_quad_dynspec {
namespace {

// Every echoed path of the dialogue goes through here, so prompt, width and echo stay the same for
// the four spectrogram files; what names the answer for the runtime.
std::string ask_path(std::string_view prompt, std::string_view what) {
  rt::print(prompt);
  return rt::ask_echoed_line(rt::path_length, what);
}

}  // namespace

void ask_questions(Run& run) {
  rt::print_banner(60, {"plot_quad_dynspec  : Visualize Bz of 4 spectro.zsf"});
  rt::put("");
  // k counts from 0 and the question from 1, so sp[0] is the answer to SP1, the file that later
  // settles bins and window.
  for (std::size_t k = 0; k < run.sp.size(); ++k) {
    const std::string n = std::to_string(k + 1);
    run.sp[k] = ask_path("ZSF SP" + n + " file to read ? (ex: toto1_GSE.zsf)", "the ZSF SP" + n + " file name");
  }
  rt::print("datiso1 ? ex:2020-02-05T15:00:00.000000Z");
  run.datiso1 = rt::ask_echoed_line(rt::iso_time_length, "datiso1");
  rt::print("datiso2 ? ex:2020-02-08T05:32:00.000000Z");
  run.datiso2 = rt::ask_echoed_line(rt::iso_time_length, "datiso2");
  rt::print("f1,f2?  (ex: 1. 12.)");
  rt::ask_echoed("f1,f2", run.f1, run.f2);
  rt::print("logP1, logP2 ?  (ex: -6. -1., 0.=auto)");
  // colour_scale uses the pair only when the second exceeds the first by more than 0.001: -6 and
  // -1 are taken, 0 and 0 select the automatic limits.
  rt::ask_echoed("logP1, logP2", run.p1imp, run.p2imp);
  rt::print("fi1,fi2?  (ex: 1. 12.)");
  rt::ask_echoed("fi1,fi2", run.fi1, run.fi2);
  rt::print("posmag ? (y/n)");
  // The two blanks make the answer "y" into "y  ", the exact text tested just below and again in
  // check_page_name.
  run.posmag = rt::ask_line(1, "posmag") + "  ";
  rt::print(run.posmag);
  if (run.posmag != "y  ") return;
  // Read without prompt and without echo.
  run.pos_ind = rt::ask_line(rt::path_length, "the position file name");
  for (std::size_t k = 0; k < run.mag_ind.size(); ++k)
    run.mag_ind[k] = rt::ask_line(rt::path_length, "the field file name of spacecraft " + std::to_string(k + 1));
}

// Runs before the first spectrogram is read, so a wrong suffix in the fourth path stops the run
// before the long loading.
void check_names(const Run& run) {
  for (const std::string& path : run.sp)
    if (!plot_common::has_zsf_suffix(path))
      rt::abort_with({rt::list_line(" ***file has not .zsf suffix" + plot_common::path_suffix(path))},
                     suffix_aborted_text);
}

}  // namespace plot_quad_dynspec

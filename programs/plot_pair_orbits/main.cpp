// plot_pair_orbits: the position series of two spacecraft, from two ZSF
// VecTime files, overlaid on the orbit page (first file black, second red).
// The first file rules the time axis and the page head, the second the
// shading of the Earth; both set the spatial ranges.
#include <string>
#include <string_view>

#include "programs/plot_orbit/orbit.hpp"
#include "programs/plot_pair_orbits/header_scan.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace {

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
constexpr std::string_view termination_text = "plot_pair_orbits.exe             : NORMAL TERMINATION";
constexpr std::string_view aborted_text = "plot_pair_orbits.exe            : *** ERROR !! Program aborted !";
// The stop of a file name without the .zsf suffix.
constexpr std::string_view suffix_aborted_text = "plot_pair_orbits.exe               : *** ERROR !! Program aborted !";

const orbit::Program program = {
    .suffix_aborted_text = suffix_aborted_text,
    .aborted_text = aborted_text,
    .several_files = true,
    .read_title = "1) read 1st vectime file ",
    .block_label = "VT1",
    .window_label = "nbloc, it1,it2,nbloc_s=",
    .load_title = "2) Load data 1st file",
    .open_title = "Ouverture du fichier PS ; the first file set the scales",
};

struct Run {
  std::string vt1, vt2;
  orbit::Load ld;
  orbit::Series s1, s2;
  orbit::Page page;
  pair::Names first, second;
};

void ask_answers(Run& run) {
  orbit::print_banner("plot_pair_orbits  : Visualize on 3D planes 2 vectime.zsf files");
  rt::print("ZSF VT files to read ? (ex: toto1_GSE.zsf... toto4_GSE.zsf)");
  run.vt1 = orbit::ask_answer(orbit::path_length, "the first ZSF file name");
  run.vt2 = orbit::ask_answer(orbit::path_length, "the second ZSF file name");
  rt::print("datiso1 ? ex:2020-02-05T15:00:00.000000Z");
  run.ld.datiso1 = orbit::ask_answer(orbit::datiso_length, "the start of the time window");
  rt::print("datiso2 ? ex:2020-02-08T05:32:00.000000Z");
  run.ld.datiso2 = orbit::ask_answer(orbit::datiso_length, "the end of the time window");
}

// The normal end, once the page is closed: the termination line.
[[noreturn]] void end_run(const Run&) { rt::terminate(termination_text); }

void body(Run& run) {
  using namespace orbit;
  ask_answers(run);
  check_suffix(program, run.vt1);
  check_suffix(program, run.vt2);
  run.ld.vt_file = run.vt1;
  read_first_file(program, run.ld);
  run.s1 = take_series(run.ld, "n");

  rt::print(program.open_title);
  run.first = pair::header_names();
  run.second = pair::scan_header(run.vt2);
  const std::string name = pair::plot_name(run.first, run.second, run.ld.first_date);
  open_plot(program, name, {run.vt1, run.vt2});
  draw_page_head(pair::left_title(run.first, run.second), run.ld, name);
  time_graduation(run.page, run.s1, true, false);
  set_plot_parameters(run.page);

  orbit::print_equal_rule();
  rt::print("read 2nd file");
  orbit::print_equal_rule();
  run.ld.vt_file = run.vt2;
  read_other_file(program, run.ld, 2, 2);
  run.s2 = take_series(run.ld, "r");

  const std::vector<Series*> all = {&run.s1, &run.s2};
  draw_overlay_page(run.page, all, run.ld.rep);
  end_run(run);
}

}  // namespace

int main() {
  Run run;
  return rt::run_program([&] { body(run); });
}

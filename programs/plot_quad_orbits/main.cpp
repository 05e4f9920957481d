// plot_quad_orbits: the position series of four spacecraft, from four ZSF
// VecTime files, overlaid on the orbit page in black, red, green and blue.
// The first file rules the plot name, the page head and the time axis, the
// fourth the shading of the Earth; all four set the spatial ranges.
#include <array>
#include <string>
#include <string_view>

#include "programs/plot_common/page_texts.hpp"
#include "programs/plot_orbit/orbit.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace {

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
constexpr std::string_view termination_text = "plot_quad_orbits.exe             : NORMAL TERMINATION";
constexpr std::string_view aborted_text = "plot_quad_orbits.exe            : *** ERROR !! Program aborted !";
// The stop of a file name without the .zsf suffix.
constexpr std::string_view suffix_aborted_text = "plot_quad_orbits.exe               : *** ERROR !! Program aborted !";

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

constexpr std::array<std::string_view, 4> colours = {"n", "r", "g", "b"};

struct Run {
  std::array<std::string, 4> vt;
  orbit::Load ld;
  std::array<orbit::Series, 4> series;
  orbit::Page page;
};

void ask_answers(Run& run) {
  orbit::print_banner("plot_quad_orbits  : Visualize on 3D planes 4 vectime.zsf files");
  rt::print("ZSF VT files to read ? (ex: toto1_GSE.zsf... toto4_GSE.zsf)");
  for (std::size_t k = 0; k < run.vt.size(); ++k)
    run.vt[k] = orbit::ask_answer(orbit::path_length, "ZSF file name " + std::to_string(k + 1));
  rt::print("datiso1 ? ex:2020-02-05T15:00:00.000000Z");
  run.ld.datiso1 = orbit::ask_answer(orbit::datiso_length, "the start of the time window");
  rt::print("datiso2 ? ex:2020-02-08T05:32:00.000000Z");
  run.ld.datiso2 = orbit::ask_answer(orbit::datiso_length, "the end of the time window");
}

// Named from the first file's header, in the working directory.
std::string plot_name(const std::string& date) {
  using plot_common::name_piece;
  const zsf::mandatory_param& m = zsf::manda_param;
  return name_piece(m.mission_name, 3) + "_" + name_piece(m.experiment_name, 3) + "_" +
         name_piece(m.experiment_mode, 3) + "_" + name_piece(m.data_coordinate_system, 3) + "_" + date + "_3D_4sat.ps";
}

// The normal end, once the page is closed: the termination line.
[[noreturn]] void end_run(const Run&) { rt::terminate(termination_text); }

void body(Run& run) {
  using namespace orbit;
  ask_answers(run);
  for (const std::string& path : run.vt) check_suffix(program, path);
  run.ld.vt_file = run.vt[0];
  read_first_file(program, run.ld);
  run.series[0] = take_series(run.ld, colours[0]);

  rt::print(program.open_title);
  const std::string name = plot_name(run.ld.first_date);
  open_plot(program, name, {run.vt.begin(), run.vt.end()});
  draw_page_head(single_left_title(), run.ld, name);
  time_graduation(run.page, run.series[0], true, false);
  set_plot_parameters(run.page);

  orbit::print_equal_rule();
  rt::print("read 3 others files");
  orbit::print_equal_rule();
  for (std::size_t k = 1; k < run.vt.size(); ++k) {
    const int n = static_cast<int>(k) + 1;
    run.ld.vt_file = run.vt[k];
    read_other_file(program, run.ld, n, n);
    run.series[k] = take_series(run.ld, colours[k]);
  }

  std::vector<Series*> all;
  for (Series& s : run.series) all.push_back(&s);
  draw_overlay_page(run.page, all, run.ld.rep);
  end_run(run);
}

}  // namespace

int main() {
  Run run;
  return rt::run_program([&] { body(run); });
}

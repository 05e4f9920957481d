// plot_orbit: one spacecraft position series of a ZSF VecTime file drawn on
// one page: three projections with the Earth, an axes glyph, an oblique view
// and the geocentric distance against time.
#include <string>
#include <string_view>

#include "programs/plot_orbit/orbit.hpp"
#include "runtime/runtime.hpp"

namespace {

// ---- How a run ends: the termination and stop texts, whole, as the log shows them.
constexpr std::string_view termination_text = "plot_orbit.exe                   : NORMAL TERMINATION";
constexpr std::string_view aborted_text = "plot_orbit.exe                  : *** ERROR !! Program aborted !";
// The stop of a file name without the .zsf suffix.
constexpr std::string_view suffix_aborted_text = "plot_orbit.exe                     : *** ERROR !! Program aborted !";

const orbit::Program program = {
    .suffix_aborted_text = suffix_aborted_text,
    .aborted_text = aborted_text,
    .several_files = false,
    .read_title = "1) read  vectime file ",
    .block_label = "VT_file",
    .window_label = "nbloc, it1,it2,nbloc2=",
    .load_title = "2) Load data ",
    .open_title = "Ouverture du fichier PS",
};

struct Run {
  orbit::Load ld;
  orbit::Series series;
  orbit::Page page;
};

void ask_answers(Run& run) {
  orbit::print_banner("plot_orbit  : Visualize a vectime.zsf");
  rt::print("ZSF VT file to read ? (ex: toto_GSE.zsf)");
  run.ld.vt_file = orbit::ask_answer(orbit::path_length, "the ZSF file name");
  rt::print("datiso1 ? ex:2020-02-05T15:00:00.000000Z");
  run.ld.datiso1 = orbit::ask_answer(orbit::datiso_length, "the start of the time window");
  rt::print("datiso2 ? ex:2020-02-08T05:32:00.000000Z");
  run.ld.datiso2 = orbit::ask_answer(orbit::datiso_length, "the end of the time window");
}

void print_dot_indices(const orbit::Series& s) {
  rt::ListLine line;
  line << "time stick indices:";
  for (std::int32_t k : s.indpo) line << k;
  rt::write_list_line(rt::units::stdout_unit, line);
}

// The normal end, once the page is closed: the termination line.
[[noreturn]] void end_run(const Run&) { rt::terminate(termination_text); }

void body(Run& run) {
  using namespace orbit;
  ask_answers(run);
  check_suffix(program, run.ld.vt_file);
  read_first_file(program, run.ld);
  run.series = take_series(run.ld, "n");

  const std::string name = plot_name_beside(run.ld.vt_file);
  rt::print(program.open_title);
  open_plot(program, name, {run.ld.vt_file});
  draw_page_head(single_left_title(), run.ld, name);
  time_graduation(run.page, run.series, false, true);
  dot_indices(run.page, run.series);
  print_dot_indices(run.series);
  set_plot_parameters(run.page);
  const std::vector<Series*> all = {&run.series};
  common_ranges(run.page, all);
  draw_projections(run.page, all, run.ld.rep, false);
  draw_axes_glyph();
  draw_cube_view(run.page, all, run.ld.rep);
  draw_distance_panel(run.page, all, true);
  close_page();
  end_run(run);
}

}  // namespace

int main() {
  Run run;
  return rt::run_program([&] { body(run); });
}

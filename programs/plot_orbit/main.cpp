// plot_orbit: one spacecraft position series of a ZSF VecTime file drawn on
// one page: three projections with the Earth, an axes glyph, an oblique view
// and the geocentric distance against time.
#include <string>

#include "programs/plot_orbit/orbit.hpp"
#include "runtime/runtime.hpp"

namespace {

const orbit::Program program = {"plot_orbit.exe",
                                 false,
                                 "1) read  vectime file ",
                                 "VT_file",
                                 "nbloc, it1,it2,nbloc2=",
                                 "2) Load data ",
                                 "Ouverture du fichier PS"};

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
  close_page(program);
}

}  // namespace

int main() {
  Run run;
  return rt::run_program([&] { body(run); });
}

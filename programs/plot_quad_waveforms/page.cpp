// The page: begun from file 1 alone (name, frame, titles, time axis) and
// finished once the four files are loaded (limits, panels, the page closed).
#include "plenxlib/plenxlib.hpp"
#include "programs/plot_quad_waveforms/plot_quad_waveforms.hpp"
#include "runtime/runtime.hpp"

namespace plot_quad_waveforms {
namespace {

constexpr float page_title_height = 0.4f;
constexpr std::array<std::string_view, file_count> colours = {"n", "r", "g", "b"};

// The first three characters of file 1's mission, experiment, mode and
// frame and its first day: CLU_FGM_NOR_GSE_20200205_4sat.ps.
std::string page_name(const Run& run) {
  using plot_common::name_piece;
  const FirstHeader& h = run.first;
  return name_piece(h.mission, 3) + "_" + name_piece(h.experi, 3) + "_" + name_piece(h.mode, 3) + "_" +
         name_piece(h.rep, 3) + "_" + run.work + "_4sat.ps";
}

void draw_frame(const Run& run, const std::string& psfile) {
  const FirstHeader& h = run.first;
  const std::string titleft = plot_common::joined_title({h.mission, "/", h.experi, "/", h.mode});
  const std::string signat = plot_common::signature(psfile);
  rt::print("plot du cadre avec titre gauche et droit, signature et date");
  float tcl = 0.4f;
  plenx::plotframe(titleft, tcl, run.titright, 0.35f, signat);
}

}  // namespace

void begin_page(Run& run) {
  rt::print("Ouverture du fichier PS");
  const std::string psfile = rt::fit(page_name(run), plot_common::long_text);
  // Files 2 to 4 are read after the page is opened: all four are checked now.
  if (const auto input = plot_common::input_under_page(psfile, {run.vt.begin(), run.vt.end()}))
    rt::abort_with({rt::list_line(plot_common::page_replaces_input_text(psfile, *input))}, aborted_text);
  plenx::dopegra_(ps_unit, psfile);
  plenx::dlinwid_(1.5f);
  plenx::dfontyp_("h");
  rt::print("Trace les variables du plot");
  draw_frame(run, psfile);
  rt::print("plot du titre");
  plot_common::write_page_title(run.first.sub_title, page_title_height);
  rt::print("plot du commentaire haut gauche");
  plot_common::Records& first = run.sets[0].records;
  plot_common::write_comment(first.nbvec, run.first.time_resolution);
  rt::print("calcul des graduations horaire");
  float t1 = 0.0f;
  float t2 = 0.0f;
  plenx::cminmax_(first.time, first.nbvec, t1, t2);
  run.axis = plot_common::report_time_axis(t1, t2);
}

void finish_page(Run& run) {
  std::vector<plot_common::PanelCurve> curves;
  for (std::size_t n = 0; n < run.sets.size(); ++n)
    if (run.sets[n].records.nbvec > 0) curves.push_back({&run.sets[n].records, colours[n]});
  plot_common::draw_overlay_panels(run.axis, curves);
  plenx::dclogra_();
}

}  // namespace plot_quad_waveforms

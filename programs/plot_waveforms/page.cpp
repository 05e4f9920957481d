// The page: six stacked panels on one hour axis.
#include <array>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_waveforms/plot_waveforms.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace plot_waveforms {
namespace {

using plot_common::characters;

// Draws the whole page from the loaded records. draw_page opens the PostScript file first, then
// draws the frame, sets the figure's size and fonts, extends the records, writes the titles,
// derives the hour axis and draws the panels, closing the page last. Titles and labels come from
// the global zsf metadata, while curves and axis limits come from run.records, so loading must be
// complete before the call.
constexpr float comment_height = 0.25f;

std::string open_page(const Run& run) {
  const std::string psfile = rt::fit(plot_common::path_less_suffix(run.vt_file) + ".ps", plot_common::long_text);
  rt::print("Ouverture du fichier PS");
  // Tested before dopegra_ opens the page, since opening it on a path that is also the input would
  // replace the data file.
  if (const auto input = plot_common::input_under_page(psfile, {run.vt_file}))
    rt::abort_with({rt::list_line(plot_common::page_replaces_input_text(psfile, *input))}, aborted_text);
  plenx::dopegra_(ps_unit, psfile);
  rt::print("Trace les variables du plot");
  return psfile;
}

void draw_frame(const Run& run, const std::string& psfile) {
  const auto& m = zsf::manda_param;
  const std::string titleft =
      plot_common::joined_title({m.mission_name, "-", plot_common::observatory_digit(m.observatory_number), "/",
                                 m.experiment_name});
  // The signature is built from the output name, which is why open_page returns it.
  const std::string signat = plot_common::signature(psfile);
  rt::print("plot du cadre avec titre gauche et droit, signature et date");
  float tcl = 0.4f;
  plenx::plotframe(titleft, tcl, run.titright, 0.35f, signat);
}

void set_figure() {
  plenx::dfigsiz_(plot_common::panel_width, plot_common::panel_height);
  plenx::dfigori_(plot_common::panel_x, plot_common::first_panel_y);
  plenx::dlinwid_(2.5f);
  plenx::dfontyp_("h");
  plenx::dtitsiz_(0.35f);
  plenx::dgrasiz_(0.0f, 0.3f);
  plenx::dstipos_("ii", "ii");
}

// The label is read as fixed columns counted from 1, with three component names starting at 1, 6
// and 11. "Bx   By   Bz" gives "Bx", "By", "Bz" and then "|B|" from its first character; the two
// angles have fixed names.
std::array<std::string, 6> panel_labels() {
  const std::string& label = zsf::manda_param.data_label;
  return {characters(label, 1, 2), characters(label, 6, 7), characters(label, 11, 12),
          "|" + characters(label, 1, 1) + "|", "Theta", "Phi"};
}

void write_titles(const Run& run) {
  rt::print("plot du titre");
  const auto& o = zsf::optio_param;
  const std::string title = plot_common::joined_title({o.title, "  -  ", o.sub_title}, plot_common::long_text);
  plenx::pfigtit_(rt::trim_right(title));
  rt::print("plot du commentaire haut gauche");
  // Turns seconds into hours, the unit of the axis: 1800 gives 0.5.
  const float dt = static_cast<float>(o.time_resolution) / 3600.0f;
  const std::string comment = plot_common::comment_line(run.records.nbvec, dt);
  // One unit above the top edge of the first panel, computed from the same constants as set_figure
  // so that the comment follows the panel if they change.
  const float y = plot_common::first_panel_y + plot_common::panel_height + 1.0f;
  plenx::ppagcha_(0.5f, y, -1, comment_height, comment_height, 0.0f, rt::trim_right(comment));
}

plot_common::TimeAxis compute_time_axis(Run& run) {
  rt::print("calcul des graduations horaire");
  float t1 = 0.0f;
  float t2 = 0.0f;
  // The limits come from the loaded records, not from the typed window, so the axis fits the data
  // actually present.
  plenx::cminmax_(run.records.time, run.records.nbvec, t1, t2);
  rt::print("t1,t2=", t1, t2);
  plot_common::TimeAxis axis = plot_common::time_axis(t1, t2);
  rt::print("nb G. marques=", axis.nbgma);
  rt::print("nb P. marques=", axis.nbpma);
  rt::ListLine values;
  values << "val. gard.=";
  // nbgma says how many entries of valgra are in use, so the loop stops there and not at the
  // container's size.
  for (std::int32_t i = 0; i < axis.nbgma; ++i) values << axis.valgra[static_cast<std::size_t>(i)];
  rt::write_list_line(6, values);
  rt::print("plot des 6 pannels");
  return axis;
}

}  // namespace

void draw_page(Run& run) {
  const std::string psfile = open_page(run);
  draw_frame(run, psfile);
  set_figure();
  rt::print("Calcul des composantes spheriques");
  // Must precede draw_six_panels, whose last three panels show the modulus and the two angles
  // beside the components that were loaded.
  plot_common::extend(run.records);
  const auto labels = panel_labels();
  write_titles(run);
  const plot_common::TimeAxis axis = compute_time_axis(run);
  const plot_common::PanelStyle style;  // the single plotter's sizes are the defaults
  // A single curve with an empty name; it holds a pointer to run.records, which must stay in place
  // until the panels are drawn.
  const plot_common::PanelCurve curves[] = {{&run.records, ""}};
  plot_common::draw_six_panels(style, axis, curves, labels, nullptr);
  plenx::dclogra_();
}

}  // namespace plot_waveforms

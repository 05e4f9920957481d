// The page: both files on six panels over the first file's hour axis.
#include "plenxlib/plenxlib.hpp"
#include "programs/plot_pair_waveforms/plot_pair_waveforms.hpp"
#include "runtime/runtime.hpp"

namespace plot_pair_waveforms {
namespace {

using plot_common::characters;

constexpr std::size_t title_text = 128;
constexpr float page_title_height = 0.3f;

// The first three characters of both missions and experiments and the
// first file's first day: CLU_ZOR_CLU_ZOR_20200205.ps.
std::string page_name(const Run& run, const std::string& work) {
  using plot_common::name_piece;
  // A slash or a zero byte in a header text comes out of name_piece as "_", so the page stays in
  // the working directory: mission "/tmp" gives "_tm".
  return name_piece(run.mission1, 3) + "_" + name_piece(run.experi1, 3) + "_" + name_piece(run.mission2, 3) + "_" +
         name_piece(run.experi2, 3) + "_" + work + ".ps";
}

std::string left_title(const Run& run) {
  return rt::fit(characters(run.mission1, 1, 3) + "/" + characters(run.experi1, 1, 3) + "/" +
                     characters(run.mode1, 1, 4) + "-" + characters(run.mission2, 1, 3) + "/" +
                     characters(run.experi2, 1, 3) + "/" + characters(run.mode2, 1, 4),
                 title_text);
}

void draw_frame(const Run& run, const std::string& psfile, const std::string& titright) {
  const std::string signat = plot_common::signature(psfile);
  rt::print("plot du cadre avec titre gauche et droit, signature et date");
  float tcl = 0.4f;
  plenx::plotframe(left_title(run), tcl, titright, 0.35f, signat);
}

}  // namespace

// The first file must have at least one record left, since its first and last times are read below
// without a check.
void draw_page(Run& run) {
  rt::print("Ouverture du fichier PS");
  rt::print("calcul du titre droit et de la date");
  // The date comes from the first file's header, not from the window: a window opening on
  // 2020-02-06 over a file that starts on 2020-02-05 still gives 20200205 in the page name.
  const std::string titright = plot_common::date_title(run.datiso11, title_text);
  rt::print("titright=", titright);
  const std::string work = plot_common::date_digits(run.datiso11);
  const std::string psfile = rt::fit(page_name(run, work), plot_common::long_text);
  // Must come before dopegra_: the page name may be a link to either input, and opening it would
  // overwrite that data.
  if (const auto input = plot_common::input_under_page(psfile, {run.vt1, run.vt2}))
    rt::abort_with({rt::list_line(plot_common::page_replaces_input_text(psfile, *input))}, aborted_text);
  plenx::dopegra_(ps_unit, psfile);
  plenx::dlinwid_(1.5f);
  plenx::dfontyp_("h");
  rt::print("Trace les variables du plot");
  draw_frame(run, psfile, titright);
  rt::print("plot du titre");
  plot_common::write_page_title(run.com, page_title_height);
  rt::print("plot du commentaire haut gauche");
  const plot_common::Records& first = run.set1.records;
  plot_common::write_comment(first.nbvec, run.dt1);
  rt::print("calcul des graduations horaire");
  // Only the first file sets the hour axis; 25 hourly records from midnight give 0 to 24, read at
  // indices 0 and nbvec - 1.
  const plot_common::TimeAxis axis =
      plot_common::report_time_axis(first.time.front(), first.time[static_cast<std::size_t>(first.nbvec - 1)]);
  std::vector<plot_common::PanelCurve> curves = {{&first, "n"}};
  // A second file with no record inside the window adds no curve, and the page is still drawn.
  if (run.set2.records.nbvec > 0) curves.push_back({&run.set2.records, "r"});
  plot_common::draw_overlay_panels(axis, curves);
  plenx::dclogra_();
}

}  // namespace plot_pair_waveforms

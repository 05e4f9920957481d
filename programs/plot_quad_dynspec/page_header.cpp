// The page header, drawn while the ZSF library still holds file 1: the
// PostScript file, the page frame, the panel title, subtitle, parameter line
// and spin parameters (plot_tit_spectro_).
#include "plenxlib/plenxlib.hpp"
#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace plot_quad_dynspec {
namespace {

// Needs run.work from compute_date_title, whose first eight characters are the YYYYMMDD part of
// the name. The other four pieces come from the metadata the ZSF library holds at the time of the
// call.
std::string page_name(const Run& run) {
  const auto& m = zsf::manda_param;
  using plot_common::name_piece;
  return rt::fit(name_piece(m.mission_name, 3) + "_" + name_piece(m.experiment_name, 3) + "_" +
                     name_piece(m.experiment_mode, 3) + "_" + name_piece(m.data_coordinate_system, 3) + "_" +
                     run.work.substr(0, 8) + "_4Bz.ps",
                 plot_common::long_text);
}

// The page never replaces one of the run's input files.
void check_page_name(const Run& run, const std::string& psfile) {
  // The position and field paths are asked only after the answer "y  "; otherwise they are still
  // empty and must not enter the comparison.
  std::vector<std::string> inputs(run.sp.begin(), run.sp.end());
  if (run.posmag == "y  ") {
    inputs.push_back(run.pos_ind);
    inputs.insert(inputs.end(), run.mag_ind.begin(), run.mag_ind.end());
  }
  if (const auto input = plot_common::input_under_page(psfile, inputs))
    rt::abort_with({rt::list_line(plot_common::page_replaces_input_text(psfile, *input))}, aborted_text);
}

// The mode is brought to exactly four characters, which is why the slash after it has no blank of
// its own.
std::string left_title() {
  const auto& m = zsf::manda_param;
  return rt::fit(std::string(rt::trim_right(m.mission_name)) + " / " + std::string(rt::trim_right(m.experiment_name)) +
                     " / " + rt::fit(m.experiment_mode, 4) + "/ Bz",
                 plot_common::title_length);
}

}  // namespace

// Must follow first_file, which sets the date title, the day text, the bands and the resolutions
// used here, and must precede the reading of file 2. What the panels need later from the metadata
// of file 1 is copied into run.page on the way.
void open_page(Run& run) {
  Page& page = run.page;
  const auto& m = zsf::manda_param;
  rt::print("Ouverture du fichier PS");
  // Kept because draw_positions tests the mission after the other files have been read; page.units
  // and page.rep are kept for the panels in the same way.
  page.mission = m.mission_name;
  page.psfile = page_name(run);
  // Tested before dopegra_ opens the page, so that a clash of names stops the run while the input
  // file is still intact.
  check_page_name(run, page.psfile);
  plenx::dopegra_(ps_unit, page.psfile);
  // The page height stored here also places the colour bar in draw_panels.
  plenx::gpagsiz_(page.pagsx, page.pagsy);
  plenx::dcolmap_("spectro256");
  const std::string titleft = left_title();
  const std::string signat = plot_common::signature(page.psfile);
  float tcl = 0.45f;
  const float tcr = 0.35f;
  rt::print("plot du cadre avec titre gauche et droit, signature et date");
  plenx::plotframe(titleft, tcl, run.titright, tcr, signat);
  rt::print(m.data_label);
  // The inner fit cuts the text to two characters and the outer one pads it to the full parameter
  // length. Users therefore trim it before building a title: "nT" gives "(nT^2/Hz )" just below.
  page.units = rt::fit(rt::fit(m.data_units, 2), zsf::par_len);
  page.rep = m.data_coordinate_system;
  const std::string titspe = rt::fit(rt::trim_right(zsf::optio_param.sub_title), 128);
  rt::print("plot des titres  et label specifiques de la page");
  const std::string titpan =
      rt::fit("Log Power Spectral Density (" + std::string(rt::trim_right(page.units)) + "^2/Hz )", zsf::par_len);
  const auto& c = zsf::const_data;
  const auto fs = static_cast<float>(c.spin_period);
  plot_tit_spectro_(run.nbspes1, run.f1, run.f2, c.frequency_cut_off, fs, run.dt1, run.df1, c.spin_gei_declination,
                    c.spin_gei_right_ascension, titpan, titspe, page.tctit, page.tccom);
}

// Draws the header from the top of the page downwards: panel title, subtitle, parameter line, then
// the spin values if they are plausible. All values come in as arguments, so the routine does not
// depend on the run state, but the page must already be open.
void plot_tit_spectro_(std::int32_t nbp, float f1, float f2, float fc, float fs, float dtspe, float dfspe,
                       float sdec, float srasc, std::string_view titpan, std::string_view titspe, float tctit,
                       float tccom) {
  using rt::fmt::edit_f;
  float pagsx = 0.0f;
  float pagsy = 0.0f;
  // Every height below is taken from the page height, so the header keeps its distance from the
  // upper edge whatever the page size.
  plenx::gpagsiz_(pagsx, pagsy);
  rt::print("plot des titres et parametres...");
  plenx::dfontyp_("h");
  plenx::ppagcha_(4.8f, pagsy - 2.8f, -1, tctit, tctit, 0.0f, rt::trim_right(titpan));
  plenx::ppagcha_(4.0f, pagsy - 3.5f, -1, tccom, tccom, 0.0f, rt::trim_right(titspe));
  std::string fornbp(8, ' ');
  // cbesfori writes the edit format for nbp into this eight-character text, and format_line then
  // applies it, trimmed, to the same number.
  plenx::cbesfori(nbp, fornbp);
  std::string work = "N=" + rt::fmt::format_line(rt::trim_right(fornbp), nbp) + "  dt=" + edit_f(dtspe, 8, 4) +
                     " s df=" + edit_f(dfspe, 7, 4) + " Hz  Fc=" + edit_f(fc, 6, 4) + " F1=" + edit_f(f1, 6, 2) +
                     " F2=" + edit_f(f2, 8, 2);
  // The line is limited to 140 characters, then trimmed so that the padding is neither drawn nor
  // logged.
  work = std::string(rt::trim_right(rt::fit(work, 140)));
  plenx::ppagcha_(4.0f, pagsy - 3.9f, -1, tccom, tccom, 0.0f, work);
  rt::print(work);
  // Implausible spin values suppress only the two spin lines; the titles and the parameter line
  // are already on the page.
  if (!plot_common::plausible_spin(sdec, srasc, fs)) return;
  const std::string heads = "S_dec    S_rasc     S_freq";
  plenx::ppagcha_(0.3f, pagsy - 2.3f, -1, tccom, tccom, 0.0f, heads);
  rt::print(heads);
  // The field widths and the blanks between them set the three numbers roughly under the words of
  // the heading, which is drawn 0.4 higher.
  const std::string values = edit_f(sdec, 7, 2) + "  " + edit_f(srasc, 7, 2) + "   " + edit_f(fs, 8, 6);
  plenx::ppagcha_(0.2f, pagsy - 2.7f, -1, tccom, tccom, 0.0f, values);
  rt::print(values);
}

}  // namespace plot_quad_dynspec

// The page "FORMEXA.ps": ten panels on one hour axis.
#include <array>
#include <cmath>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_common/plot_common.hpp"
#include "programs/plot_formation/plot_formation.hpp"
#include "programs/stacked_panels/stacked_panels.hpp"
#include "runtime/runtime.hpp"

namespace formexa {
namespace {

using stacked_panels::Curve;

constexpr float sizfy = 2.0f;
constexpr float decay = 0.2f;
constexpr float ttit = 0.3f;
constexpr float tlab = 0.35f;
constexpr float tgrax = 0.25f;
constexpr float tgray = 0.25f;
constexpr std::size_t panel_count = 10;
// One entry per curve of a panel, in row order. The six distances use them all, so a panel with
// more curves needs more entries here.
constexpr std::array<std::string_view, 6> colours = {"n", "r", "g", "b", "c", "m"};

stacked_panels::PageLayout layout() {
  stacked_panels::PageLayout page;
  page.title_size = ttit;
  // Scaled from the title size, 1.2 x 0.3 = 0.36, so the two change together.
  page.title_rise = 1.2f * ttit;
  page.label_x = 0.9f;
  return page;
}

// One panel's curves and how its y range is found.
struct PanelData {
  std::vector<Curve> curves;
  bool fixed = false;
  float y1 = 0.0f, y2 = 0.0f;  // the fixed range
};

// Colour follows position in the list: the first row takes "n", the second "r". The order of the
// rows in panel_data therefore fixes which curve has which colour.
std::vector<Curve> coloured(std::initializer_list<std::span<const float>> rows) {
  std::vector<Curve> curves;
  std::size_t k = 0;
  for (auto row : rows) curves.push_back({row, colours[k++]});
  return curves;
}

// Gathers one component of all four spacecraft, so a spacecraft keeps its colour across the three
// position panels and the distance panel.
std::vector<Curve> component(const Positions& p, std::size_t c) {
  return coloured({p[0][c], p[1][c], p[2][c], p[3][c]});
}

// run is a reference, so the unit change draw_page makes on run.f after building the Page is seen
// through it. The panel titles are views of titpan, so the Page must outlive the drawing loop.
struct Page {
  Run& run;
  stacked_panels::TimeAxis axis;
  std::array<std::vector<float>, 4> curve;  // curve1 to curve4: distances from the centre of mass
  std::array<std::string, 3> titpan;
};

// Takes the length of each posgra vector, in whatever unit posgra has at the time: (3, 4, 0) gives
// 5. It must follow to_mega_units for the curves to be in Mm like the panels above.
void distances_from_centre(Page& pg) {
  const Positions& p = pg.run.f.posgra;
  for (std::size_t k = 0; k < 4; ++k) {
    auto& out = pg.curve[k];
    out.resize(pg.run.f.time.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      const float x = p[k][0][i], y = p[k][1][i], z = p[k][2][i];
      out[i] = std::sqrt(x * x + y * y + z * z);
    }
  }
}

PanelData panel_data(const Page& pg, std::size_t p) {
  const Formexa& f = pg.run.f;
  switch (p) {
    // The panel number doubles as the component index: 0, 1, 2 are X, Y, Z.
    case 0: case 1: case 2: return {component(f.posgra, p)};
    case 3: return {coloured({pg.curve[0], pg.curve[1], pg.curve[2], pg.curve[3]})};
    case 4: return {coloured({f.dist[0], f.dist[1], f.dist[2], f.dist[3], f.dist[4], f.dist[5]})};
    case 5: return {coloured({f.surf[0], f.surf[1], f.surf[2], f.surf[3]})};
    case 6: return {coloured({f.abc[0], f.abc[1], f.abc[2]})};
    // The last three panels pair element 0, 1 or 2 of elon with the same element of apla. Their
    // ranges are fixed, so these scales do not depend on the file.
    case 7: return {coloured({f.elon[0], f.apla[0]}), true, 0.0f, 1.0f};
    case 8: return {coloured({f.elon[1], f.apla[1]}), true, 0.0f, 180.0f};
    default: return {coloured({f.elon[2], f.apla[2]}), true, -180.0f, 180.0f};
  }
}

stacked_panels::Range range_of(const Page& pg, const PanelData& d, std::string_view label) {
  if (d.fixed) return {d.y1, d.y2, true};
  // Records are counted from 1 here, so the pair covers the whole file.
  stacked_panels::Range r = stacked_panels::data_range(d.curves, {1, pg.run.nrec});
  // Without a single number among the curves there is no range to scale by. The panel is still
  // drawn, on 0 to 1, and the log names it.
  if (!r.found) {
    rt::print("*** no value of", label, "is a number: range set to 0 to 1");
    r = {0.0f, 1.0f, true};
  }
  return r;
}

void draw_panel(Page& pg, const stacked_panels::PageLayout& page, const stacked_panels::Panel& panel, std::size_t p) {
  // True for panel 0 and panels 4 to 9. Panels 1 to 3 skip the size call below, which panel 0 has
  // already made with 0 and tgray.
  const bool own_size = p == 0 || p >= 4;
  stacked_panels::place_origin_first(page, panel, own_size);
  // Only the last panel, p = 9, passes tgrax as the first size; the others pass 0.
  if (own_size) plenx::dgrasiz_(p == panel_count - 1 ? tgrax : 0.0f, tgray);
  plenx::pfigfra_();
  stacked_panels::write_group_title(page, panel);
  const PanelData d = panel_data(pg, p);
  const stacked_panels::Range r = range_of(pg, d, panel.label);
  // The y scale has to be set before the graduations and the curves, which are both drawn against
  // it.
  const stacked_panels::PanelScale scale = stacked_panels::set_y_range(r.y1, r.y2);
  stacked_panels::draw_graduations(pg.axis, scale, 2.0f);
  stacked_panels::write_label(page, panel);
  stacked_panels::draw_curves(pg.run.f.time, d.curves, {1, pg.run.nrec});
}

void open_and_frame(const Run& run) {
  const std::string_view psfile = "FORMEXA.ps";
  // Tested before the page is opened for writing, because opening it over the result file would
  // destroy the input.
  if (const auto input = plot_common::input_under_page(psfile, {std::string(result_file)}))
    rt::abort_with({rt::list_line(plot_common::page_replaces_input_text(psfile, *input))}, aborted_text);
  plenx::dopegra_(ps_unit, psfile);
  const std::string signat = plot_common::signature(psfile);
  std::string titright(plot_common::title_length, ' ');
  plenx::cdattit_(run.f.iyear1, run.f.imon1, run.f.iday1, titright);
  rt::print("plot du cadre avec titre gauche et droit, signature et date");
  float tcl = 0.4f;
  plenx::plotframe(rt::fit("CLUSTER Tetrahedron geometry", plot_common::title_length), tcl, titright, 0.35f,
                   signat);
}

stacked_panels::TimeAxis time_axis(const Run& run) {
  rt::print("bornes en temps");
  rt::print("t1,t2 (s.)=", run.f.t1, run.f.t2);
  rt::print("calcul des graduations horaire");
  plenx::dlinwid_(2.0f);
  stacked_panels::TimeAxis axis = plot_common::time_axis(run.f.t1, run.f.t2);
  stacked_panels::print_graduation_summary(axis);
  return axis;
}

}  // namespace

void read_file(Run& run) {
  open_formexa();
  read_header_formexa(run.rep, run.nrec);
  // read_data_formexa would run no loop turn on a negative count and return without stopping, so
  // the count is refused between the two readers.
  if (run.nrec < 0) {
    rt::units::close(result_unit);
    const std::string why = "in " + std::string(result_file) + ": a record count cannot be negative";
    rt::abort_with({rt::list_line("*** Nrec=", run.nrec, why)}, aborted_text);
  }
  read_data_formexa(run.f, run.nrec);
}

void draw_page(Run& run) {
  // The page is opened first because time_axis, called while the Page is built, already sends a
  // line width to the plot library.
  open_and_frame(run);
  Page pg{run, time_axis(run), {}, {}};
  // Must stay ahead of distances_from_centre and the panels, whose titles announce Mm. The header
  // bounds t1 and t2 are hours and are not touched.
  to_mega_units(run.f);
  // The name is padded to 8 characters, so its trailing blanks are trimmed: "GSE     " gives
  // "Positions in GSE centre of mass".
  pg.titpan = {rt::fit("Positions in " + std::string(rt::trim_right(run.rep)) + " centre of mass (Mm = km x1000)", 120),
               rt::fit("Inter-distances and Areas (Mm & [Mm]2 )", 120),
               rt::fit("Elongation and Planarity vectors", 120)};
  distances_from_centre(pg);
  const stacked_panels::PageLayout page = layout();
  const std::array<float, panel_count> heights = {sizfy, sizfy, sizfy, sizfy, sizfy, sizfy, sizfy, sizfy, sizfy, sizfy};
  // Panels 0, 4 and 6 open a group. The number of true entries must equal the size of titpan,
  // since the loop takes the next title at each one.
  const std::array<bool, panel_count> opens_group = {true, false, false, false, true, false, true, false, false, false};
  // The edges depend on where the groups open as well as on the heights, so the same opens_group
  // table must serve here and for the titles below.
  const std::vector<float> y0 = stacked_panels::stacked_edges(22.4f, heights, decay, 2.0f * ttit, opens_group);
  const std::array<std::string_view, panel_count> labels = {"Px",  "Py",    "Pz",  "R",   "Dij",
                                                            "Areas", "a,b,c", "E,P", "Theta a,b", "Phi a,b"};
  const std::array<std::string_view, panel_count> console = {"GSE, mass center", "", "", "", "Inter-distances",
                                                             "", "Elon-Plana", "", "", ""};
  std::size_t group = 0;
  for (std::size_t p = 0; p < panel_count; ++p) {
    if (!console[p].empty()) {
      rt::print(std::string(39, '-'));
      rt::print(console[p]);
    }
    stacked_panels::Panel panel;
    panel.y0 = y0[p];
    panel.height = sizfy;
    panel.title = opens_group[p] ? std::string_view(pg.titpan[group++]) : std::string_view();
    panel.label = labels[p];
    // The labels of the last two panels are reduced to 0.8 x 0.35 = 0.28, and that of panel 5 is
    // shifted by one label size.
    panel.label_size = p >= 8 ? 0.8f * tlab : tlab;
    panel.label_dx = p == 5 ? tlab : 0.0f;
    draw_panel(pg, page, panel, p);
  }
  // Placed relative to the lower edge of the last panel, so it follows if the stack moves. It must
  // precede dclogra_, which closes the page.
  plenx::ppagcha_(0.8f, y0[panel_count - 1] - 0.6f, -1, 0.3f, 0.3f, 0.0f, "UT");
  plenx::dclogra_();
}

}  // namespace formexa

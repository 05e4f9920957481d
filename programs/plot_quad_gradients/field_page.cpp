// The first page, "quad_field_orbits.ps": positions (Px, Py, Pz, R) and
// fields (Bx, By, Bz, |B|) of the four spacecraft.
#include <array>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_quad_gradients/panels.hpp"
#include "runtime/runtime.hpp"

namespace quadgrad {
namespace {

using stacked_panels::Curve;

// Draws eight stacked panels in one loop, the first four from the position rows and the last four
// from the field rows. Within each four, three panels show one component of all four spacecraft
// and the last shows the magnitudes. The magnitudes go through the shared arrays work1 to work4,
// refilled just before they are drawn. The records, the window and the time axis must be set
// beforehand.
constexpr std::array<float, 8> heights = {2.8f, 2.8f, 2.8f, 1.7f, 2.8f, 2.8f, 2.8f, 1.7f};
constexpr std::array<bool, 8> titled = {true, false, false, false, true, false, false, false};
constexpr std::array<std::string_view, 4> colours = {"n", "r", "g", "b"};
constexpr float decay = 0.25f;
constexpr float title_gap = 0.8f;
constexpr float step_factor = 2.0f;

stacked_panels::PageLayout layout() {
  stacked_panels::PageLayout page;
  page.title_size = 0.35f;
  page.title_rise = page.title_size + 0.1f;
  page.echo_title = true;
  page.label_x = 0.5f;
  page.label_angle = 0.0f;
  return page;
}

// Component c (0 to 2) of the four spacecraft.
std::array<Curve, 4> component(const Rows& rows, std::size_t c) {
  // Rows come in threes, one three per spacecraft: c = 1 takes rows 1, 4, 7 and 10.
  std::array<Curve, 4> curves;
  for (std::size_t k = 0; k < 4; ++k) curves[k] = {rows[3 * k + c], colours[k]};
  return curves;
}

std::array<Curve, 4> work_curves(const Run& run) {
  return {Curve{run.work1, colours[0]}, Curve{run.work2, colours[1]}, Curve{run.work3, colours[2]},
          Curve{run.work4, colours[3]}};
}

// The first rows 0, 3, 6 and 9 are where each spacecraft's three rows start. A second call
// overwrites the first, so the position magnitudes are gone once the field panel is reached.
void fill_magnitudes(Run& run, const Rows& rows) {
  magnitudes(run, rows, 0, run.work1);
  magnitudes(run, rows, 3, run.work2);
  magnitudes(run, rows, 6, run.work3);
  magnitudes(run, rows, 9, run.work4);
}

void draw_panel(const Run& run, const stacked_panels::PageLayout& page, const stacked_panels::Panel& panel,
                std::span<const Curve> curves, bool bottom) {
  begin_panel(run, page, panel, bottom);
  const stacked_panels::Range r = panel_range(curves, run.drawn(), panel.label);
  const stacked_panels::PanelScale scale = stacked_panels::set_y_range(r.y1, r.y2);
  stacked_panels::draw_frame_and_graduations(run.axis, scale, step_factor);
  stacked_panels::draw_curves(run.q.time, curves, run.drawn());
}

}  // namespace

void draw_field_page(Run& run) {
  check_page_names();
  open_page(run, field_page_file);
  const stacked_panels::PageLayout page = layout();
  const std::vector<float> y0 = stacked_panels::stacked_edges(21.6f, heights, decay, title_gap, titled);
  const std::string rep(rt::trim_right(run.q.rep));
  const std::string positions = rt::fit("Positions, " + rep + " system", text_length);
  const std::string fields = rt::fit("B mag field, time aligned, " + rep + " system", text_length);
  const std::array<std::string_view, 8> labels = {"Px", "Py", "Pz", "R", "Bx", "By", "Bz", "|B|"};
  for (std::size_t p = 0; p < 8; ++p) {
    stacked_panels::Panel panel;
    panel.y0 = y0[p];
    panel.height = heights[p];
    // The titles sit on panels 0 and 4, the same ones flagged in `titled`, which sets the gaps in
    // the stack; change both together.
    panel.title = p == 0 ? std::string_view(positions) : p == 4 ? std::string_view(fields) : std::string_view();
    panel.label = labels[p];
    panel.label_size = 0.3f;
    const Rows& rows = p < 4 ? run.q.datapos : run.q.datamag;
    // Panels 3 and 7. Panel 7 is also the bottom one, so the component panels can pass false for
    // `bottom`.
    if (p % 4 == 3) {
      fill_magnitudes(run, rows);
      draw_panel(run, page, panel, work_curves(run), p == 7);
    } else {
      draw_panel(run, page, panel, component(rows, p % 4), false);
    }
  }
  close_page(y0[7]);
}

}  // namespace quadgrad

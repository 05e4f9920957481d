// The second page, "plot_quad_gradients.ps": current density, angle J,B,
// divergence and curl (filled), their ratio, elongation and planarity, and
// the distances between spacecraft.
#include <array>
#include <cmath>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_quad_gradients/panels.hpp"
#include "runtime/runtime.hpp"

namespace quadgrad {
namespace {

using stacked_panels::Curve;
using stacked_panels::PanelScale;

// Draws seven stacked panels on one page, one function per panel, with a shared Page carrying the
// run, the layout and the panel edges. Each function sets up its panel, finds or fixes a y range,
// then draws curves or a filled area. The order matters beyond the look of the page: work1 is
// scratch space, filled with the current density magnitude, then with the curl magnitude, which
// the ratio panel divides into in place. So `curl` must run before `ratio`, with nothing else
// writing work1 between them.
constexpr std::array<float, 7> heights = {6.0f, 3.0f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f};
constexpr float decay = 0.35f;
constexpr float ratio_cap = 2.5f;
constexpr float plain = 1.0f;
constexpr float doubled = 2.0f;

stacked_panels::PageLayout layout() {
  stacked_panels::PageLayout page;
  page.label_x = 0.5f;
  page.label_angle = 90.0f;
  return page;
}

// Holds a reference to the run, so the panel functions change the caller's work arrays. `y0` and
// `heights` are indexed by the same panel number, 0 to 6.
struct Page {
  Run& run;
  stacked_panels::PageLayout layout;
  std::vector<float> y0;

  stacked_panels::Panel panel(std::size_t p, std::string_view label, float label_size) const {
    stacked_panels::Panel panel;
    panel.y0 = y0[p];
    panel.height = heights[p];
    panel.label = label;
    panel.label_size = label_size;
    return panel;
  }
};

// cfiggra_, dfiglimy, frame, graduations and the curves of the records drawn.
void draw_ranged(const Run& run, const stacked_panels::Range& r, std::span<const Curve> curves, float factor) {
  const PanelScale scale = stacked_panels::set_y_range(r.y1, r.y2);
  stacked_panels::draw_frame_and_graduations(run.axis, scale, factor);
  stacked_panels::draw_curves(run.q.time, curves, run.drawn());
}

// The pale-yellow area between the curve and the bottom of the frame, the
// curve again in black over it, then the frame and graduations.
void draw_filled(const Run& run, const stacked_panels::Range& r, std::span<const float> v) {
  const PanelScale scale = stacked_panels::set_y_range(r.y1, r.y2);
  // Record numbers start at 1 and array indices at 0, so records 5 to 9 are indices 4 to 8.
  const auto first = static_cast<std::size_t>(run.i1 - 1);
  const auto last = static_cast<std::size_t>(run.i2 - 1);
  plenx::dlinrgb_(1.0f, 1.0f, 0.8f);
  plenx::dfilzon_();
  // The outline goes up the left edge from the bottom to the first value, along the curve, and
  // down the right edge at t2. The three calls must stay in this order between dfilzon_ and
  // pfilzon_ to bound the area.
  plenx::pfiglin_(run.t1, scale.ymin, run.t1, v[first]);
  plenx::pfigcur_(std::span<const float>(run.q.time).subspan(first), v.subspan(first), run.nbp_r);
  plenx::pfiglin_(run.t2, v[last], run.t2, scale.ymin);
  plenx::pfilzon_();
  plenx::dlincol_("n");
  plenx::pfigcur_(std::span<const float>(run.q.time).subspan(first), v.subspan(first), run.nbp_r);
  stacked_panels::draw_frame_and_graduations(run.axis, scale, plain);
}

void current_density(Page& pg) {
  Run& run = pg.run;
  begin_panel(run, pg.layout, pg.panel(0, run.q.titpar[9], 0.3f), false);
  magnitudes(run, run.q.dataden, 0, run.work1);
  const Curve curves[] = {{run.q.dataden[0], "r"}, {run.q.dataden[1], "g"}, {run.q.dataden[2], "b"},
                          {run.work1, "n"}};
  rt::print("dataden");
  draw_ranged(run, panel_range(curves, run.drawn(), "dataden"), curves, plain);
}

void angle_current_field(Page& pg) {
  Run& run = pg.run;
  begin_panel(run, pg.layout, pg.panel(1, run.q.titpar[17], 0.3f), false);
  const Curve curves[] = {{run.q.dataajb, ""}};
  rt::print("dataajb");
  // The range covers the whole file, not just the window, so it stays the same whichever window is
  // chosen.
  stacked_panels::Range r = panel_range(curves, run.all(), "dataajb");
  // Equal ends would give a y range of no height, so 0 to 1 replaces them. The "y1,y2=" line has
  // already been written by then and shows the range before this change.
  if (std::fabs(r.y2 - r.y1) < 1.0e-30f) {
    r.y1 = 0.0f;
    r.y2 = 1.0f;
  }
  draw_ranged(run, r, curves, plain);
}

void divergence(Page& pg) {
  Run& run = pg.run;
  begin_panel(run, pg.layout, pg.panel(2, run.q.titpar[11], 0.25f), false);
  const Curve curves[] = {{run.q.datadiv, ""}};
  rt::print("datadiv");
  draw_filled(run, panel_range(curves, run.drawn(), "datadiv"), run.q.datadiv);
}

// A range from 0 to the largest value (lowered to `cap` when above it).
stacked_panels::Range from_zero(const Run& run, const Curve& curve, std::string_view what, float cap) {
  stacked_panels::Range r = stacked_panels::data_range(std::span<const Curve>(&curve, 1), run.drawn());
  if (!r.found) {
    rt::print("*** no value of " + std::string(what) + " over the records drawn is a number: range set to 0 to 1");
    r.y2 = 1.0f;
  }
  // The lower end is forced to 0, which suits the callers: magnitudes and ratios of magnitudes are
  // not negative. With a cap of 2.5, a largest value of 7 gives 0 to 2.5 and one of 1.2 gives 0 to
  // 1.2.
  r.y1 = 0.0f;
  if (r.y2 > cap) r.y2 = cap;
  rt::print("y1,y2=", r.y1, r.y2);
  return r;
}

void curl(Page& pg) {
  Run& run = pg.run;
  begin_panel(run, pg.layout, pg.panel(3, run.q.titpar[10], 0.25f), false);
  magnitudes(run, run.q.datacur, 0, run.work1);
  rt::print("datacur");
  const Curve curve{run.work1, ""};
  // An infinite cap leaves the upper end as found.
  draw_filled(run, from_zero(run, curve, "datacur", HUGE_VALF), run.work1);
}

void ratio(Page& pg) {
  Run& run = pg.run;
  begin_panel(run, pg.layout, pg.panel(4, "|DivB|/|CurlB|", 0.25f), false);
  for (std::int32_t i = run.i1; i <= run.i2; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    // work1 still holds the curl magnitude for these same records and receives the ratio. The
    // 1.0e-30 keeps a zero curl from dividing by zero: 0 over 0 gives 0, and 0.002 over 0 gives
    // 2e27, which the cap then keeps from stretching the range.
    run.work1[at] = std::fabs(run.q.datadiv[at]) / (run.work1[at] + 1.0e-30f);
  }
  rt::print("datadiv/curl");
  const Curve curve{run.work1, ""};
  draw_ranged(run, from_zero(run, curve, "datadiv/curl", ratio_cap), std::span<const Curve>(&curve, 1), plain);
}

void elongation_planarity(Page& pg) {
  Run& run = pg.run;
  begin_panel(run, pg.layout, pg.panel(5, "E,P", 0.3f), false);
  // A fixed range of 0 to 1, graduated by hand, so no data range is searched and no "y1,y2=" line
  // is written.
  plenx::dfiglimy(0.0f, 1.0f);
  plenx::pfigfra_();
  plot_common::draw_time_ticks(run.axis);
  plenx::pfiggray(0.0f, 0.5f, 0.1f, "(f3.1)");
  const Curve curves[] = {{run.q.dataepl[0], "r"}, {run.q.dataepl[1], "g"}};
  stacked_panels::draw_curves(run.q.time, curves, run.drawn());
}

void distances(Page& pg) {
  Run& run = pg.run;
  begin_panel(run, pg.layout, pg.panel(6, "Dij", 0.3f), true);
  const Rows& d = run.q.datadis;
  const Curve curves[] = {{d[0], "r"}, {d[1], "g"}, {d[2], "b"}, {d[3], "c"}, {d[4], "m"}, {d[5], "y"}};
  rt::print("datadis");
  // Range over all records, curves over the window, as for the angle panel.
  draw_ranged(run, panel_range(curves, run.all(), "datadis"), curves, doubled);
}

}  // namespace

void draw_gradient_page(Run& run) {
  open_page(run, gradient_page_file);
  const std::array<bool, 7> untitled{};
  Page pg{run, layout(), stacked_panels::stacked_edges(18.8f, heights, decay, 0.0f, untitled)};
  current_density(pg);
  angle_current_field(pg);
  divergence(pg);
  curl(pg);
  ratio(pg);
  elongation_planarity(pg);
  distances(pg);
  close_page(pg.y0[6]);
}

}  // namespace quadgrad

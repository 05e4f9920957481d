/*
 * Places, scales and draws panels one above another through the plenx library. stacked_edges
 * yields the lower edges a page puts in its panels, data_range the limits for set_y_range, and the
 * scale from there feeds the graduations. Nothing is stored here: the current figure, its limits
 * and the line colour live in the library, so a panel is placed and given its limits before its
 * frame, graduations and curves are drawn.
 */
#include "programs/stacked_panels/stacked_panels.hpp"

#include <cmath>

#include "plenxlib/plenxlib.hpp"
#include "runtime/runtime.hpp"

namespace stacked_panels {

// The first height and title flag have no effect, and a short `titled` means no title. From 20, a
// titled second panel of height 4 with gap 1 and title gap 0.5 sits at 14.5.
std::vector<float> stacked_edges(float first_y, std::span<const float> heights, float gap, float title_gap,
                                 std::span<const bool> titled) {
  std::vector<float> edges;
  float y0 = first_y;
  for (std::size_t k = 0; k < heights.size(); ++k) {
    if (k > 0) {
      y0 = y0 - heights[k] - gap;
      if (k < titled.size() && titled[k]) y0 = y0 - title_gap;
    }
    edges.push_back(y0);
  }
  return edges;
}

void place(const PageLayout& page, const Panel& panel, bool set_size) {
  if (set_size) plenx::dfigsiz_(page.width, panel.height);
  plenx::dfigori_(page.x0, panel.y0);
}

void place_origin_first(const PageLayout& page, const Panel& panel, bool set_size) {
  plenx::dfigori_(page.x0, panel.y0);
  if (set_size) plenx::dfigsiz_(page.width, panel.height);
}

void write_group_title(const PageLayout& page, const Panel& panel) {
  if (panel.title.empty()) return;
  plenx::ppagcha_(page.width / 2.0f + page.x0, panel.height + panel.y0 + page.title_rise, 0, page.title_size,
                  page.title_size, 0.0f, panel.title);
  if (page.echo_title) rt::print(rt::trim_right(panel.title));
}

void write_label(const PageLayout& page, const Panel& panel) {
  plenx::ppagcha_(page.label_x + panel.label_dx, panel.y0 + panel.height / 2.0f, 0, panel.label_size,
                  panel.label_size, page.label_angle, panel.label);
}

Range data_range(std::span<const Curve> curves, Records records) {
  Range r;
  for (const Curve& c : curves) {
    for (std::int32_t i = records.first; i <= records.last; ++i) {
      const auto at = static_cast<std::size_t>(i - 1);
      // Ends this curve only; the next one is still scanned.
      if (at >= c.values.size()) break;
      const float v = c.values[at];
      // A NaN taken as the first value would stay in both limits, since every later comparison
      // with it is false.
      if (std::isnan(v)) continue;
      if (!r.found) {
        r.y1 = v;
        r.y2 = v;
        r.found = true;
      } else {
        if (v < r.y1) r.y1 = v;
        if (v > r.y2) r.y2 = v;
      }
    }
  }
  return r;
}

PanelScale set_y_range(float y1, float y2) {
  PanelScale s;
  // The rounded limits, not y1 and y2, go on to dfiglimy, so the axis matches the steps computed
  // with them.
  plenx::cfiggra_(y1, y2, s.ymin, s.ymax, s.bgy, s.sgy, s.forgy);
  plenx::dfiglimy(s.ymin, s.ymax);
  return s;
}

void draw_graduations(const TimeAxis& axis, const PanelScale& scale, float step_factor) {
  plot_common::draw_time_ticks(axis);
  plenx::pfiggray(0.0f, step_factor * scale.bgy, step_factor * scale.sgy, scale.forgy);
}

void draw_frame_and_graduations(const TimeAxis& axis, const PanelScale& scale, float step_factor) {
  plenx::pfigfra_();
  draw_graduations(axis, scale, step_factor);
}

void draw_curves(std::span<const float> time, std::span<const Curve> curves, Records records) {
  const std::int32_t n = records.count();
  std::string_view last_colour;
  for (const Curve& c : curves) {
    if (!c.colour.empty()) {
      plenx::dlincol_(c.colour);
      last_colour = c.colour;
    }
    // The colour is set even when there is nothing to draw, so it still counts for the reset at
    // the end.
    if (n <= 0) continue;
    // Records 3 to 10 give offset 2 and n = 8. subspan requires first to be at least 1 and the
    // offset to lie within both spans.
    const auto from = static_cast<std::size_t>(records.first - 1);
    plenx::pfigcur_(time.subspan(from), c.values.subspan(from), n);
  }
  if (!last_colour.empty() && last_colour != "n") plenx::dlincol_("n");
}

// The limits may be rounded by cfiggrah, so callers should go on with axis.t1 and axis.t2.
TimeAxis compute_time_axis(float t1, float t2) {
  TimeAxis axis;
  axis.t1 = t1;
  axis.t2 = t2;
  axis.nbgma = 24;
  axis.nbpma = 24;
  plenx::cfiggrah(axis.t1, axis.t2, axis.valgra, axis.titgra, axis.valdt, axis.nbgma, axis.nbpma);
  return axis;
}

void print_graduation_summary(const TimeAxis& axis) {
  rt::print("nb G. marques=", axis.nbgma);
  rt::print("nb P. marques=", axis.nbpma);
  rt::ListLine values;
  values << "val. grad.=";
  // Bounded by the array as well, in case nbgma exceeds the stored values.
  for (std::int32_t i = 0; i < axis.nbgma && static_cast<std::size_t>(i) < axis.valgra.size(); ++i)
    values << axis.valgra[static_cast<std::size_t>(i)];
  rt::write_list_line(6, values);
}

}  // namespace stacked_panels

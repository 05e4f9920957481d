/*
 * Lays out and draws the page of six stacked panels: three components, then magnitude, Theta and
 * Phi below a wider gap. The graphics library keeps origin, size, limits and colour as state
 * between calls, so the order of steps matters. time_axis must run first, since it sets the
 * horizontal limits that draw_six_panels relies on without setting them. For each panel the origin
 * and scale are fixed before the frame, ticks and curves are drawn.
 */
#include "programs/plot_common/six_panels.hpp"

#include <cfloat>
#include <cmath>

#include "plenxlib/plenxlib.hpp"

namespace plot_common {
namespace {

constexpr float spherical_rise = 0.4f;  // "Spherical components" above panel 4

PanelScale scale_of(float lo, float hi) {
  PanelScale s;
  plenx::cfiggra_(lo, hi, s.ymin, s.ymax, s.bgy, s.sgy, s.forgy);
  return s;
}

void spherical_title(const PanelStyle& style, float posfy) {
  if (style.spherical_as_figure_title) {
    plenx::pfigtit_("Spherical components");
  } else {
    plenx::ppagcha_(panel_x + panel_width / 2.0f, posfy + panel_height + spherical_rise, 0, style.spherical_height,
                    style.spherical_height, 0.0f, "Spherical components");
  }
}

}  // namespace

float panel_y(int k) {
  float posfy = first_panel_y;
  for (int j = 2; j <= k; ++j) {
    posfy = posfy - panel_height - panel_gap;
    // Taken once on the way down, so panels 4, 5 and 6 all sit lower by it: panel 5 is four steps
    // of height plus gap below the first, and one spherical_gap more.
    if (j == 4) posfy = posfy - spherical_gap;
  }
  return posfy;
}

TimeAxis time_axis(float t1, float t2) {
  TimeAxis axis;
  axis.t1 = t1;
  axis.t2 = t2;
  plenx::cfiggrah(axis.t1, axis.t2, axis.valgra, axis.titgra, axis.valdt, axis.nbgma, axis.nbpma);
  plenx::dfiglimx(axis.t1, axis.t2);
  return axis;
}

void draw_time_ticks(const TimeAxis& axis) {
  plenx::pfiggrah(axis.valgra, axis.titgra, axis.valdt, axis.nbgma, axis.nbpma);
}

RowLimits row_limits(std::span<const Records* const> sets) {
  RowLimits lim;
  // Starting from reversed extremes lets the first number set both limits. A row with no numbers
  // in any set keeps them, so its y1 stays above its y2.
  lim.y1.fill(FLT_MAX);
  lim.y2.fill(-FLT_MAX);
  for (const Records* set : sets) {
    for (std::size_t r = 0; r < 6; ++r) {
      for (float v : set->rows[r]) {
        if (std::isnan(v)) continue;
        if (v < lim.y1[r]) lim.y1[r] = v;
        if (v > lim.y2[r]) lim.y2[r] = v;
      }
    }
  }
  return lim;
}

void draw_six_panels(const PanelStyle& style, const TimeAxis& axis, std::span<const PanelCurve> curves,
                     const std::array<std::string, 6>& labels, const RowLimits* limits, const PanelHooks& hooks) {
  std::vector<float> curve;
  for (int k = 1; k <= 6; ++k) {
    const auto row = static_cast<std::size_t>(k - 1);
    if (hooks.before_panel) hooks.before_panel(k);
    const float posfy = panel_y(k);
    plenx::dfigori_(panel_x, posfy);
    PanelScale scale;
    if (style.size_each_panel) plenx::dfigsiz_(panel_width, panel_height);
    if (limits != nullptr) {
      scale = scale_of(limits->y1[row], limits->y2[row]);
    } else {
      // Without given limits the scale comes from the first curve alone, so `curves` must not be
      // empty here. The copied row is also what is plotted below.
      const Records& one = *curves.front().records;
      curve.assign(one.rows[row].begin(), one.rows[row].end());
      float y1min = 0.0f;
      float y1max = 0.0f;
      plenx::cminmax_(curve, one.nbvec, y1min, y1max);
      scale = scale_of(y1min, y1max);
    }
    // A zero size for the time labels keeps them off the individual panels; they are written once,
    // after the loop.
    if (style.size_each_panel) plenx::dgrasiz_(0.0f, 0.3f);
    plenx::dfiglimy(scale.ymin, scale.ymax);
    if (hooks.after_range) hooks.after_range(k, scale);
    // Set before the frame and ticks of the last panel, which are drawn with it.
    if (k == 6 && style.inward_ticks) plenx::dstipos_("oi", "ii");
    if (k == 4) spherical_title(style, posfy);
    plenx::pfigfra_();
    draw_time_ticks(axis);
    plenx::pfiggray(0.0f, scale.bgy, scale.sgy, scale.forgy);
    for (const PanelCurve& c : curves) {
      if (!c.colour.empty()) plenx::dlincol_(c.colour);
      if (limits != nullptr) {
        plenx::pfigcur_(c.records->time, c.records->rows[row], c.records->nbvec);
      } else {
        plenx::pfigcur_(c.records->time, curve, c.records->nbvec);
      }
    }
    // Keeps the last curve's colour from carrying over into the next panel's frame. Only the first
    // curve is tested, so a caller that uses colours has to give one to the first curve too.
    if (!curves.empty() && !curves.front().colour.empty()) plenx::dlincol_("n");
    plenx::ppagcha_(label_x, posfy + panel_height / 2.0f, -1, style.label_height, style.label_height, 0.0f,
                    labels[row]);
  }
  // The origin and limits are still those of panel 6, so this second pass puts the time labels
  // under the bottom panel.
  plenx::dgrasiz_(style.time_label_size, 0.3f);
  draw_time_ticks(axis);
}

}  // namespace plot_common

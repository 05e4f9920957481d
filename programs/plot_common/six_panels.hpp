// The six-panel page of the waveform plotters: three components, magnitude,
// Theta and Phi stacked on one hour axis, 15 by 3.3 cm panels at x = 3 cm
// whose lower edges stand at 20.6, 17.0, 13.4, 9.1, 5.5 and 1.9 cm.
//
// One time graduation is computed once (TimeAxis) and drawn on every panel;
// the x range is set on the current figure before the first panel and kept
// by all of them. What the plotters vary is in PanelStyle; the sets of
// records drawn in PanelCurve; console lines stay with the programs, through
// the two hooks.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "programs/plot_common/records.hpp"

namespace plot_common {

constexpr float panel_x = 3.0f;
constexpr float panel_width = 15.0f;
constexpr float panel_height = 3.3f;
constexpr float panel_gap = 0.3f;
constexpr float spherical_gap = 0.7f;  // further gap above panel 4
constexpr float first_panel_y = 20.6f;
constexpr float label_x = 0.5f;

// Lower edge of panel k (1 to 6), lowered panel by panel as the page does it.
float panel_y(int k);

// The time graduation of cfiggrah and the range it set.
struct TimeAxis {
  float t1 = 0.0f;
  float t2 = 0.0f;
  std::vector<float> valgra;
  std::vector<std::string> titgra;
  float valdt = 0.0f;
  std::int32_t nbgma = 0;
  std::int32_t nbpma = 0;
};

// cfiggrah on t1..t2 (which it may round; it stops the run on a span under
// 2 s), then dfiglimx on the current figure. The arrays take the count
// cfiggrah chooses, so long spans draw too.
TimeAxis time_axis(float t1, float t2);
// pfiggrah with the axis.
void draw_time_ticks(const TimeAxis& axis);

// The y graduation of a panel.
struct PanelScale {
  float ymin = 0.0f;
  float ymax = 0.0f;
  float bgy = 0.0f;
  float sgy = 0.0f;
  std::string forgy = std::string(8, ' ');
};

// Smallest and largest value of each row over several sets of records
// (values that are not numbers passed over; a set without records adds
// nothing; with none at all the largest real and its negative).
struct RowLimits {
  std::array<float, 6> y1;
  std::array<float, 6> y2;
};
RowLimits row_limits(std::span<const Records* const> sets);

struct PanelStyle {
  float label_height = 0.35f;      // panel labels
  float spherical_height = 0.35f;  // "Spherical components"
  // "Spherical components" as the figure title of panel 4 (pfigtit_), or
  // centred 0.4 cm above it at the panels' middle.
  bool spherical_as_figure_title = true;
  // Each panel sized (dfigsiz_, which restores the figure defaults) and its
  // x value size set to 0 after its origin; else the figure keeps one size.
  bool size_each_panel = false;
  // Tick marks all inward, those of panel 6's bottom edge outward.
  bool inward_ticks = true;
  float time_label_size = 0.4f;    // time labels under panel 6
};

// One set of records on the page and its colour ("n", "r", "g", "b"; empty:
// the colour is left as it is).
struct PanelCurve {
  const Records* records = nullptr;
  std::string_view colour;
};

struct PanelHooks {
  std::function<void(int k)> before_panel;                      // before panel k is placed
  std::function<void(int k, const PanelScale&)> after_range;    // after its y range is set
};

// The six panels and the time labels. With `limits` each panel's range comes
// from it; without, from the panel's own curve (cminmax_ of the one set's
// row, copied, as drawn). `labels` are the six panel labels.
void draw_six_panels(const PanelStyle& style, const TimeAxis& axis, std::span<const PanelCurve> curves,
                     const std::array<std::string, 6>& labels, const RowLimits* limits,
                     const PanelHooks& hooks = {});

}  // namespace plot_common

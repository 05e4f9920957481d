// The panel recipe that plot_quad_gradients and plot_formation share: panels
// stacked on one hour axis, each placed, titled, labelled, ranged, framed,
// graduated and drawn with coloured curves. The steps are separate so that
// each page calls them in its own order; what differs between the pages
// (sizes, positions, angle, step factor, console echo) is in PageLayout and
// Panel.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "programs/plot_common/six_panels.hpp"

namespace stacked_panels {

using plot_common::PanelScale;
using plot_common::TimeAxis;

// What stays the same for every panel of one page.
struct PageLayout {
  float x0 = 3.0f;           // left edge of every panel (posfx)
  float width = 15.0f;       // width of every panel (sizfx)
  float title_size = 0.35f;  // group titles
  float title_rise = 0.45f;  // centre of a group title above the panel's top edge
  bool echo_title = false;   // group titles also written on standard output
  float label_x = 0.5f;      // centre of the panel labels
  float label_angle = 0.0f;  // 0, or 90 for labels turned upward
};

// One panel: its place, its texts and where its label stands.
struct Panel {
  float y0 = 0.0f;      // lower edge
  float height = 0.0f;
  std::string_view title;  // group title above it ("" none)
  std::string_view label;
  float label_size = 0.3f;
  float label_dx = 0.0f;   // label moved right of the page's label x
};

// One curve: values indexed like the time array, and a colour letter for
// dlincol_ ("" keeps the colour in force).
struct Curve {
  std::span<const float> values;
  std::string_view colour;
};

// Records first to last, counted from 1 (none when last < first).
struct Records {
  std::int32_t first = 1;
  std::int32_t last = 0;
  std::int32_t count() const { return last >= first ? last - first + 1 : 0; }
};

// The y position of each panel: the first at `first_y`, every other one the
// previous lower edge less its own height less `gap`, less `title_gap` more
// where `titled` says so. Single precision, in that order.
std::vector<float> stacked_edges(float first_y, std::span<const float> heights, float gap, float title_gap,
                                 std::span<const bool> titled);

// dfigsiz_ (which restores the figure defaults) when `set_size`, then dfigori_.
void place(const PageLayout& page, const Panel& panel, bool set_size);
// dfigori_ then dfigsiz_ when `set_size`.
void place_origin_first(const PageLayout& page, const Panel& panel, bool set_size);

// The group title centred above the panel at the page's rise (nothing when
// the panel has none); echoed without trailing blanks when the page says so.
void write_group_title(const PageLayout& page, const Panel& panel);

// The label centred on the panel's height at the page's label x (plus the
// panel's shift), at the page's angle.
void write_label(const PageLayout& page, const Panel& panel);

// Smallest and largest value of the curves over the records; values that are
// not numbers are passed over. `found` is false when no value is a number.
struct Range {
  float y1 = 0.0f;
  float y2 = 0.0f;
  bool found = false;
};
Range data_range(std::span<const Curve> curves, Records records);

// cfiggra_ on y1..y2, then dfiglimy with the rounded limits.
PanelScale set_y_range(float y1, float y2);

// pfiggrah with the time axis, then pfiggray from 0 with the steps of the
// scale multiplied by `step_factor`.
void draw_graduations(const TimeAxis& axis, const PanelScale& scale, float step_factor);

// pfigfra_ then draw_graduations.
void draw_frame_and_graduations(const TimeAxis& axis, const PanelScale& scale, float step_factor);

// Each curve through (time(i), value(i)) for the records, after its colour;
// then black again when a colour other than black was set last.
void draw_curves(std::span<const float> time, std::span<const Curve> curves, Records records);

// cfiggrah alone: the graduation of t1..t2 (which it may round, and which
// it stops on when under 2 s) without touching any figure.
TimeAxis compute_time_axis(float t1, float t2);

// The console lines of a time graduation: "nb G. marques=", "nb P.
// marques=" and "val. grad.=" followed by its nbgma values.
void print_graduation_summary(const TimeAxis& axis);

}  // namespace stacked_panels

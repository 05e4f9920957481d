// What the overlay plotters share (two or four VecTime files on one page of
// six panels, first file black, then red, green, blue): the metadata check,
// the loading lines of a file over the window, the count lines, the page
// title and comment, the time axis report and the panels with their range
// lines. Each program keeps its own order of steps and its own stop texts.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "programs/plot_common/records.hpp"
#include "programs/plot_common/six_panels.hpp"
#include "programs/plot_common/window.hpp"

namespace plot_common {

// The loaded records of one file and the header texts its loading took.
struct LoadedSet {
  Records records;
  std::string label, units, rep;  // DATA_LABEL, DATA_UNITS, DATA_COORDINATE_SYSTEM as read
};

// "check metadata", then FILE_CLASS "VecTime", DATA_TYPE "FLT", INDEX_UNITS
// "ISO_TIME" and DATA_FORM "Vector" in this order: the first that fails
// prints its line and stops with `stop_text`; else "OK".
void check_overlay_meta(std::string_view stop_text);

// "load_data: it1,it2=", the loading of the window's records, the label and
// units lines and, for positions, their conversion into Earth radii (the
// header then says "Px ; Py ; Pz").
LoadedSet load_window(const Window& window, const LoadRules& rules, float filval, std::int64_t& reference);

// "<label>" followed by nbloc, it1, it2 and nbloc_s.
void print_selection(std::string_view label, std::int32_t nbloc, const Window& window);
// The same with "  nbvec=" and nbvec, then "There is removed fill values"
// when records were dropped.
void print_load_counts(std::string_view label, std::int32_t nbloc, const Window& window, std::int32_t nbvec);

// The page title centred above the panels and the comment line at the top
// left ("Nb. Pts=", the record count, "<dt> =", the time resolution, " s").
void write_page_title(std::string_view title, float height);
void write_comment(std::int32_t nbvec, float dt);

// "t1,t2=", the graduation of t1..t2 and its report lines.
TimeAxis report_time_axis(float t1, float t2);

// The sizes of the overlay page.
PanelStyle overlay_style();

// The range lines over the records of every curve (a set without records
// adds nothing), then the six panels with the curves in their colours, each
// panel announced by "component" and its range.
void draw_overlay_panels(const TimeAxis& axis, std::span<const PanelCurve> curves);

// "X", "Y", "Z", "R", "Theta", "Phi".
std::array<std::string, 6> overlay_labels();

}  // namespace plot_common

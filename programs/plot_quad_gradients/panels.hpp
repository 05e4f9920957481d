// The steps of the panel recipe both pages of plot_quad_gradients take
// (figure, texts, attributes, x range; the "y1,y2=" line and the y range).
#pragma once
#include <span>
#include <string_view>

#include "programs/plot_quad_gradients/plot_quad_gradients.hpp"

namespace quadgrad {

// Size, origin, group title, label, then line width 2, font "h", x value
// size (`tgra` on the bottom panel, else 0), tick sides and the x range.
void begin_panel(const Run& run, const stacked_panels::PageLayout& page, const stacked_panels::Panel& panel,
                 bool bottom);

// The data range of the curves over the records, "y1,y2=" written; a set
// with no number gets 0 to 1 and a warning line naming `what`.
stacked_panels::Range panel_range(std::span<const stacked_panels::Curve> curves, stacked_panels::Records records,
                                  std::string_view what);

// Magnitudes of three rows into `out`, for the records drawn only.
void magnitudes(const Run& run, const Rows& rows, std::size_t first_row, std::vector<float>& out);

// "UT" under the bottom panel whose lower edge is `y0`; dclogra_.
void close_page(float y0);

}  // namespace quadgrad

// The pages of the graphics demo, one function each, drawn in this order on
// consecutive pages of one PostScript file. A page adds its declaration and
// its entry in demo_pages.
#pragma once

namespace plenx_demo {

void draw_basics_page();  // lines, shapes, texts, fonts, colours, dashes
void draw_decoration_page();  // framed page, figure graduations, labels, titles, time axis
void draw_figures_page();  // figure with curve, histogram, legend, page axes; markers, arrows, arcs, sun
void draw_raster_page();  // colour maps as bars, clipped image, stroke characters

inline constexpr void (*demo_pages[])() = {
    draw_basics_page,
    draw_decoration_page,
    draw_figures_page,
    draw_raster_page,
};

}  // namespace plenx_demo

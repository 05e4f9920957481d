// Data drawn in a figure: polylines in figure coordinates (whole arrays,
// strided stretches, generated abscissas, with markers), straight lines,
// lines across the figure, histograms, a bar, a legend entry, a rotation
// arrow; and page helpers: centimetre grid, line grids, corner marks.
// Arrays are indexed from 1 in the routine arguments (n1, n2 ...).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace plenx {

// Polyline through the first n points; nothing for n of 0 or below.
void pfigcur_(std::span<const float> ax, std::span<const float> ay, int32_t n);
// Point n1, then n1+1, n1+1+nstep ... not beyond n2.
void pfigcurl(std::span<const float> ax, std::span<const float> ay, int32_t n1, int32_t n2,
              int32_t nstep);
// Ordinates taken as pfigcurl takes them, abscissas x1, x1+dx, ...
void pfigculd(float x1, float dx, std::span<const float> ay, int32_t n1, int32_t n2, int32_t nstep);
// Polyline through (x1 + (i-1) dx, ay(i)), i = 1..n.
void pfigcurd(float x1, float dx, std::span<const float> ay, int32_t n);
// pfigcur_ with a marker at every point, filled with col.
void pfigcurs(std::span<const float> ax, std::span<const float> ay, int32_t n, int32_t ipos,
              float sizx, float sizy, std::string_view symb, std::string_view col);
void pfiglin_(float orix, float oriy, float endx, float endy);
void pfighli_(float y);
void pfigvli_(float x);
// n adjacent bars of width dx centred at x1 + (i-1) dx, filled with col
// unless its first character is a blank.
void pfighis_(float x1, float dx, std::span<const float> ay, int32_t n, std::string_view col);
void pfigsta_(float y, float x1, float x2, float width, std::string_view col);
void pfigleg_(float orix, float oriy, int32_t ipos, float ssx, float ssy, std::string_view symb,
              std::string_view col, float slx, float sly, std::string_view leg);
void pfigros_(float xc, float yc, float r, float angle);

void ppaggri_();
void ppaggrix(float x1, float x2, float dx, float y1, float y2);
void ppaggriy(float y1, float y2, float dy, float x1, float x2);
void ppagrco_(float orix, float oriy, float sizx, float sizy, float sizcor);
void ppagcor_();
void pfigcor_();

}  // namespace plenx

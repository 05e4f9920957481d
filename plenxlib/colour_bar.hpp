// Colour bars of the current colour map, and the recommended thresholds of
// colour scales of log10 values by project and instrument.
#pragma once
#include <cstdint>
#include <string_view>

namespace plenx {

// Horizontal bar of the map's levels filling the rectangle with lower left
// corner (orix, oriy), sizx by sizy cm: level 1 at the left when isens < 1,
// the last level at the left otherwise.
void ppagcmah(float orix, float oriy, float sizx, float sizy, std::int32_t isens);
// Vertical bar: the same image turned a quarter turn anticlockwise about
// (orix - sizx, oriy); its cells run upwards over sizx cm from oriy.
void ppagcmav(float orix, float oriy, float sizx, float sizy, std::int32_t isens);

// Horizontal bar (last level at the left) with its frame and a value axis
// from xmin to xmax under it, values tgra cm high; the bar stays the
// current figure.
void plotpalhsbx(float ox, float oy, float sx, float sy, float xmin, float xmax, float tgra);

// Recommended lower and upper limits and the percentage by which to lower
// the upper one, printed on standard output.
void calseuil(std::string_view projet, std::string_view experi, std::string_view br, float& semin,
              float& semax, std::int32_t& ired);
// Brings computed limits smi, sma within the recommended ones and lowers the
// maximum by ired percent of the span; prints the result.
void corrseuils(float semin, float semax, std::int32_t ired, float& smi, float& sma);

}  // namespace plenx

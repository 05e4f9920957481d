// Decoration of the current figure, drawn from the frame outwards: the frame,
// linear, logarithmic graduations on its four edges, grids, the axis labels
// and the title. Each graduation records the gap its values take (dgxax,
// dgyay of record grasiz), the labels read it and record their own distance
// (dlxax, dlyay), the title reads that: graduations first, then labels, then
// the title.
#pragma once
#include <cstdint>
#include <string_view>

namespace plenx {

// The frame of the current figure.
void pfigfra_();

// Linear graduations of the bottom and top edges (pfiggrax) or of the left and
// right edges (pfiggray): long ticks every bgx through xref, short ticks every
// sgx, values written with the format forx on the value side (a blank format
// writes none; an fW.0 format writes integers).
void pfiggrax(float xref, float bgx, float sgx, std::string_view forx);
void pfiggray(float yref, float bgy, float sgy, std::string_view fory);

// Logarithmic graduations; powers of ten labelled when igra is not 0.
void pfiggrlx(std::int32_t igra);
void pfiggrly(std::int32_t igra);

// Grid lines in figure units: vertical lines x1, x1 + dx, ... up to x2 from
// y1 to y2 (pfiggrix), horizontal ones (pfiggriy), both over the figure's
// limits (pfiggri_). A step of 0, of the wrong sign or not a number draws
// nothing.
void pfiggri_(float dx, float dy);
void pfiggrix(float x1, float x2, float dx, float y1, float y2);
void pfiggriy(float y1, float y2, float dy, float x1, float x2);

// Axis labels beyond the graduation values; a label wider than its edge is
// shrunk, and the reduced size stays for the next labels. A blank label
// draws nothing.
void pfiglab_(std::string_view labelx, std::string_view labely);
void pfiglabx(std::string_view labelx);
void pfiglaby(std::string_view labely);

// The figure title, centred above (or below) the figure beyond the labels on
// the same side, no wider than the figure.
void pfigtit_(std::string_view title);

}  // namespace plenx

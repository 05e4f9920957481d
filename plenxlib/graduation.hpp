// Graduation choice: limits, long and short steps and a value format for a
// linear axis from the data range; logarithmic limits; a graduation
// symmetric about zero; minimum and maximum of an array.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace plenx {

// x rounded up / down to one significant digit.
void cxtouim_(float& x);
void cxtolim_(float& x);
// x truncated to |nosd| significant digits (at least one).
void cxtogpr_(float& x, int32_t nosd);
// Long and short step for an interval of length dx.
void ucgraste(float dx, float& ggx, float& pgx);
// The graduation of the range x1..x2: steps and axis limits.
void cgraste_(float x1, float x2, float& bgx, float& sgx, float& x1a, float& x2a);
// Linear graduation of a data range, with the format of its values.
void cfiggra_(float xmin, float xmax, float& x1, float& x2, float& bgx, float& sgx,
              std::string& fx);
// Minimum and maximum of ax; an array without usable extremes is zeroed.
void cminmax_(std::span<float> ax, int32_t n, float& axmin, float& axmax);
// cminmax_ then cfiggra_.
void cfiggraa(std::span<float> x, int32_t n, float& x1, float& x2, float& bgx, float& sgx,
              std::string& fx);
// Limits of a logarithmic axis: powers of ten around xmin..xmax.
void cfiggral(float xmin, float xmax, float& x1, float& x2);
// Graduation symmetric about zero: ticks at -m, 0, m.
void cgrasts_(float x1, float x2, float& bgx, float& sgx, float& x1a, float& x2a);

}  // namespace plenx

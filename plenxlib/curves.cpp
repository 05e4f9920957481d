// Polylines in figure coordinates.
#include "plenxlib/curves.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "plenxlib/figure.hpp"
#include "plenxlib/line_attributes.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/pen.hpp"
#include "plenxlib/symbols.hpp"

namespace plenx {
namespace {

// Element i (from 1) of an array; an index outside it stops the run.
float element(std::span<const float> a, int64_t i, const char* routine) {
  // The index is signed and tested against 1 first, so zero and negative values are caught before
  // the unsigned comparison.
  if (i < 1 || static_cast<uint64_t>(i) > a.size()) {
    uperror_(std::string(routine) + ": index outside the array");
  }
  return a[static_cast<std::size_t>(i - 1)];
}

// Callers return on n <= 0 beforehand; a negative n would turn into a huge unsigned count here and
// stop the run.
void need_points(std::span<const float> a, int32_t n, const char* routine) {
  if (static_cast<std::size_t>(n) > a.size()) {
    uperror_(std::string(routine) + ": n larger than the array");
  }
}

// The indexes n1+1, n1+1+nstep, ... not beyond n2 (not below it for a
// negative step), each handed to `draw`.
template <class Draw>
void strided(int32_t n1, int32_t n2, int32_t nstep, Draw draw) {
  // The 64-bit counter cannot overflow when n2 is near the 32-bit limit. n1 = 1, n2 = 10, nstep =
  // 3 visits 2, 5 and 8, not 10. A step of 0 might never end, so callers return on it first.
  for (int64_t i = int64_t{n1} + 1; nstep > 0 ? i <= n2 : i >= n2; i += nstep) draw(i);
}

}  // namespace

// The first point only places the pen and each later one draws to it, so n = 1 draws no segment.
void pfigcur_(std::span<const float> ax, std::span<const float> ay, int32_t n) {
  if (n <= 0) return;
  need_points(ax, n, "pfigcur_");
  need_points(ay, n, "pfigcur_");
  const std::size_t count = static_cast<std::size_t>(n);
  float px = 0.0f;
  float py = 0.0f;
  cfigpag_(ax[0], ay[0], px, py);
  dpagppo_(px, py);
  for (std::size_t i = 1; i < count; ++i) {
    cfigpag_(ax[i], ay[i], px, py);
    ppagpmo_(px, py);
  }
}

void pfigcurl(std::span<const float> ax, std::span<const float> ay, int32_t n1, int32_t n2,
              int32_t nstep) {
  if (n1 >= n2) uperror_("pfigcurl_: n1.ge.n2");
  if (nstep == 0) return;  // no step: nothing to draw
  // Point n1 is the start of the line; strided supplies the points after it.
  dfigppo_(element(ax, n1, "pfigcurl"), element(ay, n1, "pfigcurl"));
  strided(n1, n2, nstep, [&](int64_t i) {
    pfigpmo_(element(ax, i, "pfigcurl"), element(ay, i, "pfigcurl"));
  });
}

void pfigculd(float x1, float dx, std::span<const float> ay, int32_t n1, int32_t n2, int32_t nstep) {
  if (nstep == 0) return;  // no step: nothing to draw
  float x = x1;
  dfigppo_(x, element(ay, n1, "pfigculd"));
  strided(n1, n2, nstep, [&](int64_t i) {
    // x advances by dx per point drawn, not per index: with nstep = 3 from n1 = 1, points 2 and 5
    // lie at x1 + dx and x1 + 2 dx.
    x += dx;
    pfigpmo_(x, element(ay, i, "pfigculd"));
  });
}

void pfigcurd(float x1, float dx, std::span<const float> ay, int32_t n) {
  if (n <= 0) return;
  need_points(ay, n, "pfigcurd");
  float x = x1;
  dfigppo_(x, ay[0]);
  for (std::size_t i = 1; i < static_cast<std::size_t>(n); ++i) {
    x += dx;  // repeated addition, as the abscissas are generated
    pfigpmo_(x, ay[i]);
  }
}

// The curve is drawn before any colour change, so it keeps the colour in force at the call.
// pfigcur_ also checks both arrays against n, which the unchecked indexing in the loop relies on.
void pfigcurs(std::span<const float> ax, std::span<const float> ay, int32_t n, int32_t ipos,
              float sizx, float sizy, std::string_view symb, std::string_view col) {
  pfigcur_(ax, ay, n);
  std::string saved(1, ' ');
  // Must read the colour before dlincol_ replaces it.
  glincol_(saved);
  dlincol_(col);
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(n, 0)); ++i) {
    dlincol_(col);
    pfigsym_(ax[i], ay[i], ipos, sizx, sizy, symb);
    pfilzon_();
    // The symbol is drawn again in the saved colour after pfilzon_, so this second outline lies
    // over the one in col.
    dlincol_(saved);
    pfigsym_(ax[i], ay[i], ipos, sizx, sizy, symb);
  }
}

}  // namespace plenx

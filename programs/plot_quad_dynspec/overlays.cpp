// What the position and field files add to the page: the gyrofrequency and
// lower-hybrid curves over a spectrogram, and the positions written under
// the time axis at the long ticks.
#include "plenxlib/plenxlib.hpp"
#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/runtime.hpp"

namespace plot_quad_dynspec {

void draw_overlay(const FieldSeries& field) {
  // Without records the pen is left as it was.
  if (field.nmag <= 0) return;
  // The line width is saved here and put back at the end, but the colour is not: it stays "w", so
  // the caller must set its own colour afterwards.
  float width = 0.0f;
  plenx::glinwid_(width);
  plenx::dlinwid_(6.0f);
  plenx::dlincol_("r");
  plenx::pfigcur_(field.timmag, field.flh, field.nmag);
  plenx::dlincol_("w");
  plenx::pfigcur_(field.timmag, field.fci, field.nmag);
  plenx::dlinwid_(width);
}

std::vector<std::array<float, 3>> position_labels(const Positions& pos, std::span<const float> valgra,
                                                  std::int32_t nbgma, bool cluster) {
  // A negative count is turned into 0 before the unsigned conversion, which would otherwise give a
  // huge size.
  const auto ticks = static_cast<std::size_t>(nbgma < 0 ? 0 : nbgma);
  std::vector<std::array<float, 3>> valpopo(ticks, {0.0f, 0.0f, 0.0f});
  // Beyond six ticks only every second one gets a position: 7 ticks fill entries 0, 2, 4 and 6.
  // draw_positions must use the same step, or it would print the zeros of skipped entries.
  const std::size_t kgma = nbgma > 6 ? 2 : 1;
  const auto npos = static_cast<std::size_t>(pos.npos);
  std::size_t i1 = 0;  // search start, 0-based
  for (std::size_t k = 0; k < ticks && k < valgra.size(); k += kgma) {
    const float t = valgra[k];
    // The search resumes at the last match, which relies on ticks and record times both ascending.
    // Writing i + 1 < npos also keeps an empty or single-record file out of the loop. With records
    // at 1, 2 and 4 h, a tick at 2 h takes the first record, as both bounds are inclusive.
    for (std::size_t i = i1; i + 1 < npos; ++i) {
      if (pos.timpos[i] <= t && t <= pos.timpos[i + 1]) {
        valpopo[k] = pos.valpos[i];
        i1 = i;
        break;
      }
    }
  }
  if (cluster)
    for (auto& v : valpopo)
      for (float& x : v) x = x / plot_common::earth_radius_km;
  return valpopo;
}

void draw_positions(const Run& run, const plot_common::TimeAxis& axis, float ymin, float posfy) {
  if (run.positions.npos <= 0) return;
  rt::print("plot of positions");
  const bool cluster = rt::same_text(run.page.mission, "CLUSTER");
  const auto valpopo = position_labels(run.positions, axis.valgra, axis.nbgma, cluster);
  const float tcgra = run.page.tcgra;
  const std::size_t kgma = axis.nbgma > 6 ? 2 : 1;
  // The last entry is left out: with 7 ticks, labels appear at 0, 2 and 4. The sum on the left
  // avoids an unsigned wrap when there are no ticks.
  for (std::size_t k = 0; k + 1 < valpopo.size(); k += kgma) {
    float xx = 0.0f;
    float yy = 0.0f;
    plenx::cfigpag_(axis.valgra[k], ymin, xx, yy);
    // Three lines going down from the axis; with tcgra = 0.3 they lie 1.2, 1.65 and 2.1 below yy.
    const std::array<float, 3> heights = {yy - 1.2f, yy - 1.2f - 1.5f * tcgra, yy - 1.2f - 3.0f * tcgra};
    for (std::size_t m = 0; m < 3; ++m)
      plenx::ppagcha_(xx, heights[m], 0, tcgra, tcgra, 0.0f, rt::fmt::edit_f(valpopo[k][m], 8, 2));
  }
  plenx::ppagcha_(0.5f, posfy - 1.7f, -1, run.page.tctit, run.page.tctit, 0.0f, "Pos C3");
}

}  // namespace plot_quad_dynspec

/*
 * Holds the steps both pages share: setting up a panel, finding its y range with a fallback when
 * no value is a number, computing magnitudes and closing the page. begin_panel sets the x range
 * only, so the caller must set the y range before drawing.
 */
#include "programs/plot_quad_gradients/panels.hpp"

#include <cmath>

#include "plenxlib/plenxlib.hpp"
#include "runtime/runtime.hpp"

namespace quadgrad {

namespace {
constexpr float tgra = 0.35f;
}

void begin_panel(const Run& run, const stacked_panels::PageLayout& page, const stacked_panels::Panel& panel,
                 bool bottom) {
  stacked_panels::place(page, panel, true);
  stacked_panels::write_group_title(page, panel);
  stacked_panels::write_label(page, panel);
  plenx::dlinwid_(2.0f);
  plenx::dfontyp_("h");
  plenx::dgrasiz_(bottom ? tgra : 0.0f, 0.3f);
  plenx::dstipos_("oi", "ii");
  plenx::dfiglimx(run.t1, run.t2);
}

stacked_panels::Range panel_range(std::span<const stacked_panels::Curve> curves, stacked_panels::Records records,
                                  std::string_view what) {
  stacked_panels::Range r = stacked_panels::data_range(curves, records);
  if (!r.found) {
    rt::print("*** no value of " + std::string(what) + " over the records drawn is a number: range set to 0 to 1");
    r.y1 = 0.0f;
    r.y2 = 1.0f;
  }
  rt::print("y1,y2=", r.y1, r.y2);
  return r;
}

// Entries of `out` outside records i1 to i2 keep their old contents, and `out` must already reach
// index i2 - 1, since nothing is resized here. A row triple of 3, 4, 12 gives 13.
void magnitudes(const Run& run, const Rows& rows, std::size_t first_row, std::vector<float>& out) {
  for (std::int32_t i = run.i1; i <= run.i2; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    const float x = rows[first_row][at];
    const float y = rows[first_row + 1][at];
    const float z = rows[first_row + 2][at];
    out[at] = std::sqrt(x * x + y * y + z * z);
  }
}

void close_page(float y0) {
  plenx::ppagcha_(0.8f, y0 - 0.8f, -1, 0.4f, 0.4f, 0.0f, "UT");
  plenx::dclogra_();
}

}  // namespace quadgrad

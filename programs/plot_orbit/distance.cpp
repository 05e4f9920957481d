// The panel of the geocentric distance against time, and the end of the page.
#include <string>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_orbit/orbit.hpp"
#include "runtime/runtime.hpp"

namespace orbit {

namespace {

// Draws the distance panel and runs the steps of an overlay page in order. The panel takes its
// curves from the tra values and its vertical range from page.rmin and page.rmax, all filled by
// draw_cube_view, and its time axis from page.grad. Those must be ready before draw_distance_panel
// is called.
constexpr float sx = 6.7f, decax = 1.2f;

// The results of cfiggra_ for the vertical axis, kept together because the limits and the
// graduation must come from the same call.
struct Ordinate {
  float y1 = 0.0f, y2 = 0.0f, bgy = 0.0f, sgy = 0.0f;
  std::string fory = std::string(8, ' ');
};

Ordinate distance_graduation(const Page& page) {
  Ordinate o;
  plenx::cfiggra_(page.rmin, page.rmax, o.y1, o.y2, o.bgy, o.sgy, o.fory);
  return o;
}

void draw_series(const Page& page, const std::vector<Series*>& all) {
  const bool coloured = all.size() > 1;
  for (const Series* s : all) {
    if (coloured) plenx::dlincol_(s->colour);
    plenx::pfigcur_(s->time, s->tra, s->nbvec);
  }
  for (std::size_t j = 0; j < static_cast<std::size_t>(page.traj.nbgma); ++j) {
    for (const Series* s : all) {
      if (coloured) plenx::dlincol_(s->colour);
      // indpo counts records from 1. A graduation that falls in no interval has index 1, so its
      // dot lands on the first record.
      const auto k = static_cast<std::size_t>(s->indpo[j] - 1);
      plenx::pfigrond(s->time[k], s->tra[k], page.traj.sizrond);
    }
  }
  if (coloured) plenx::dlincol_("n");
}

}  // namespace

void draw_distance_panel(Page& page, const std::vector<Series*>& all, bool with_grad_lines) {
  rt::print("bottom panel");
  if (with_grad_lines) print_graduation_lines(page, true);
  const Graduation& g = page.grad;
  plenx::dlincol_("n");
  plenx::dfigori_(1.9f, 2.0f);
  // The panel spans two projection widths and the gap between them: 6.7 + 1.2 + 6.7 = 14.6.
  plenx::dfigsiz_(sx + decax + sx, 3.2f);
  Ordinate o;
  if (all.size() > 1) {
    // Several series: frame first, then the limits.
    plenx::pfigfra_();
    o = distance_graduation(page);
    plenx::dfiglimx(g.t1, g.t2);
    plenx::dfiglimy(o.y1, o.y2);
  } else {
    plenx::dfiglimx(g.t1, g.t2);
    o = distance_graduation(page);
    plenx::dfiglimy(o.y1, o.y2);
    plenx::pfigfra_();
  }
  plenx::pfiggray(0.0f, o.bgy, o.sgy, o.fory);
  plenx::pfiggrah(g.valgra, g.titgra, g.valdt, page.traj.nbgma, g.nbpma);
  plenx::ppagcha_(1.0f, 2.0f, -1, 0.27f, 0.27f, 90.0f, "Geocentric distance (Re)");
  plenx::ppagcha_(0.9f, 1.35f, -1, 0.35f, 0.35f, 0.0f, "UT");
  draw_series(page, all);
}

void close_page() {
  plenx::dlincol_("n");
  plenx::dclogra_();
}

// The page must already hold its time graduation and plot parameters. The ranges and projections
// use the original positions, so they precede draw_cube_view, which rotates them in place.
void draw_overlay_page(Page& page, const std::vector<Series*>& all, const std::string& rep) {
  common_ranges(page, all);
  for (Series* s : all) dot_indices(page, *s);
  draw_projections(page, all, rep, true);
  draw_axes_glyph();
  draw_cube_view(page, all, rep);
  draw_distance_panel(page, all, false);
  close_page();
}

}  // namespace orbit

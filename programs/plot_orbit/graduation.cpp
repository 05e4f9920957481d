// The time graduation of the page, the hour dots of each series, the layout
// settings and the common ranges of the three coordinates.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_orbit/orbit.hpp"
#include "runtime/runtime.hpp"

namespace orbit {

namespace {

// Prepares what the drawing steps share: the time graduation, each series' dot records, the
// default trajectory settings and the common coordinate ranges. time_graduation sets the number of
// long graduations in page.traj, and dot_indices then finds one record for each of them.
// common_ranges needs the arrow sizes in page.traj and the positions before they are rotated for
// the oblique view.
constexpr float sx = 6.7f, sy = 6.7f;

struct Extremes {
  std::array<float, 3> lo{};
  std::array<float, 3> hi{};
};

// One range over all the series together; without a record every bound stays 0.
Extremes extremes_of(const std::vector<Series*>& all) {
  Extremes e;
  bool first = true;
  for (const Series* s : all) {
    for (int32_t k = 0; k < s->nbvec; ++k) {
      for (std::size_t c = 0; c < 3; ++c) {
        const float v = s->vectime[3 * static_cast<std::size_t>(k) + c];
        if (first || v < e.lo[c]) e.lo[c] = v;
        if (first || v > e.hi[c]) e.hi[c] = v;
      }
      first = false;
    }
  }
  return e;
}

}  // namespace

// The series must hold at least one record. The time limits are the first and last records, or
// with with_minmax the smallest and largest hours, which does not rely on the records being in
// time order.
void time_graduation(Page& page, const Series& s, bool with_minmax, bool with_labels) {
  Graduation& g = page.grad;
  rt::print("calcul des graduations horaire");
  g.t1 = s.time.front();
  g.t2 = s.time[static_cast<std::size_t>(s.nbvec) - 1];
  if (with_minmax) {
    std::vector<float> hours = s.time;
    plenx::cminmax_(hours, s.nbvec, g.t1, g.t2);
  }
  rt::print("t1,t2=", g.t1, g.t2);
  plenx::cfiggrah(g.t1, g.t2, g.valgra, g.titgra, g.valdt, page.traj.nbgma, g.nbpma);
  print_graduation_lines(page, with_labels);
}

void print_graduation_lines(const Page& page, bool with_labels) {
  const Graduation& g = page.grad;
  const auto n = static_cast<std::size_t>(page.traj.nbgma);
  rt::print("nb G. marques=", page.traj.nbgma);
  rt::print("nb P. marques=", g.nbpma);
  rt::ListLine values;
  values << "val. grad.=";
  for (std::size_t k = 0; k < n; ++k) values << g.valgra[k];
  rt::write_list_line(rt::units::stdout_unit, values);
  if (with_labels) {
    rt::ListLine labels;
    labels << "tit grad  =";
    for (std::size_t k = 0; k < n; ++k) labels << g.titgra[k];
    rt::write_list_line(rt::units::stdout_unit, labels);
  }
  rt::print("valdt     =", g.valdt);
}

// For each long graduation the last record i with time(i) <= value <=
// time(i+1); record 1 when there is none.
void dot_indices(const Page& page, Series& s) {
  const auto n = static_cast<std::size_t>(page.traj.nbgma);
  s.indpo.assign(n, 1);
  for (std::size_t k = 0; k < n; ++k) {
    const float v = page.grad.valgra[k];
    for (int32_t i = 1; i <= s.nbvec - 1; ++i) {
      const auto j = static_cast<std::size_t>(i);
      // The search does not stop at a match, so a value equal to a record's time takes the later
      // interval. With times 0, 1, 2 and value 1, i = 1 matches first and i = 2 replaces it. The
      // largest possible index is nbvec - 1.
      if (s.time[j - 1] <= v && v <= s.time[j]) s.indpo[k] = i;
    }
  }
}

void set_plot_parameters(Page& page) {
  rt::print("set 3D plot parameters");
  const int32_t nbgma = page.traj.nbgma;
  // The dot count survives the reset, so this can run after time_graduation without losing it.
  page.traj = Traj{};
  page.traj.nbgma = nbgma;
  page.xe.assign(73, 0.0f);
  page.ye.assign(73, 0.0f);
  // Steps of 5 degrees from 0 to 360; the 73rd point repeats the first and closes the circle.
  // draw_cube_earth picks arcs by these positions.
  for (std::size_t i = 0; i < 73; ++i) {
    const float a = static_cast<float>(i) * 5.0f * 3.14159f / 180.0f;
    page.xe[i] = std::cos(a);
    page.ye[i] = std::sin(a);
  }
  plenx::gpagsiz_(page.spx, page.spy);
}

// Equal widths for the three coordinates, with room for the end arrows, so
// that every projection keeps one scale on both axes.
void common_ranges(Page& page, const std::vector<Series*>& all) {
  Ranges& r = page.ranges;
  const Extremes e = extremes_of(all);
  rt::print("xmi,ymi,zmi=", e.lo[0], e.lo[1], e.lo[2]);
  rt::print("xma,yma,zma=", e.hi[0], e.hi[1], e.hi[2]);
  const float dx = e.hi[0] - e.lo[0], dy = e.hi[1] - e.lo[1], dz = e.hi[2] - e.lo[2];
  const float dma = std::max(dx, std::max(dy, dz));
  rt::print("dma=", dma);
  const Traj& t = page.traj;
  // Turns the arrow's length on the page into data units, at the scale where dma fills the width
  // of one projection.
  const float arrlenx = dma * (t.headl + t.bodyl) / sx;
  const float arrleny = dma * (t.headl + t.bodyl) / sy;
  const float arrlen = std::sqrt(arrlenx * arrlenx + arrleny * arrleny);
  rt::print("with arrow lenhth, arrlen=", arrlen);
  const std::array<float*, 3> lo = {&r.xmi, &r.ymi, &r.zmi};
  const std::array<float*, 3> hi = {&r.xma, &r.yma, &r.zma};
  // Each range is centred on its own data and widened to dma, then by arrlen at both ends.
  // Extremes 2 and 4 with dma = 10 give -2 - arrlen and 8 + arrlen.
  for (std::size_t c = 0; c < 3; ++c) {
    *lo[c] = (e.lo[c] + e.hi[c] - dma) / 2.0f - arrlen;
    *hi[c] = (e.lo[c] + e.hi[c] + dma) / 2.0f + arrlen;
  }
  rt::put("");
  rt::print("after normalization:");
  rt::print("xmi,ymi,zmi=", r.xmi, r.ymi, r.zmi);
  rt::print("xma,yma,zma=", r.xma, r.yma, r.zma);
  rt::print("xma-xmi=", r.xma - r.xmi);
  rt::print("yma-ymi=", r.yma - r.ymi);
  rt::print("zma-zmi=", r.zma - r.zmi);
}

}  // namespace orbit

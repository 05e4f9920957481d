// The three projections of the trajectories on the coordinate planes, each
// with its background, frame, four graduated edges and the Earth; and
// plot_traj, which draws one trajectory with its end arrow and hour dots.
#include <array>
#include <cmath>
#include <string>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_orbit/orbit.hpp"
#include "runtime/runtime.hpp"

namespace orbit {

namespace {

constexpr float side = 6.7f;  // size of a projection

// One graduated edge: horizontal (ppagaxex) or vertical (ppagaxey), its
// offset from the figure origin, the coordinate (0 X, 1 Y, 2 Z) and whether
// its values run from the maximum down, then ticks, value size and distance.
struct Edge {
  bool horizontal;
  float offx, offy;
  std::size_t coord;
  bool reversed;
  float tgm, tpm, tg, dga;
};

// One projection: its console title, origin, graduation sizes, the
// components and signs of its axes and its four edges.
struct Projection {
  std::string_view title;
  float ox, oy;
  float grasix;
  int i1, i2;
  float sig1, sig2;
  std::array<Edge, 4> edges;
};

const std::array<Projection, 3> projections = {{
    {"plot of pannel 1 in (-X,Z)", 1.9f, 15.0f, 0.4f, 1, 3, -1.0f, 1.0f,
     {{{true, 0, 0, 0, true, -0.3f, -0.15f, 0.0f, 0.5f},
       {true, 0, side, 0, true, -0.3f, -0.15f, 0.3f, -0.5f},
       {false, 0, 0, 2, false, -0.3f, -0.15f, 0.3f, 0.5f},
       {false, side, 0, 2, false, -0.3f, -0.15f, 0.0f, 0.5f}}}},
    {"plot of pannel 2 in (Y,Z)", 9.8f, 15.0f, 0.3f, 2, 3, 1.0f, 1.0f,
     {{{true, 0, 0, 1, false, -0.3f, -0.15f, 0.0f, 0.5f},
       {true, 0, side, 1, false, -0.3f, -0.15f, 0.3f, -0.5f},
       {false, 0, 0, 2, false, 0.3f, 0.15f, 0.0f, 0.5f},
       {false, side, 0, 2, false, 0.3f, 0.15f, 0.3f, -0.5f}}}},
    {"plot of pannel 3 in (-X,-Y)", 1.9f, 7.1f, 0.3f, 1, 2, -1.0f, -1.0f,
     {{{true, 0, 0, 0, true, 0.3f, 0.15f, 0.3f, 0.5f},
       {true, 0, side, 0, true, 0.3f, 0.15f, 0.0f, -0.5f},
       {false, 0, 0, 1, true, -0.3f, -0.15f, 0.3f, 0.5f},
       {false, side, 0, 1, true, 0.3f, 0.15f, 0.0f, 0.5f}}}},
}};

struct CoordAxis {
  float lo, hi, bg, sg;
  const std::string* format;
};

CoordAxis coord_axis(const Ranges& r, std::size_t c) {
  if (c == 0) return {r.xmi, r.xma, r.bgx, r.sgx, &r.forgx};
  if (c == 1) return {r.ymi, r.yma, r.bgy, r.sgy, &r.forgy};
  return {r.zmi, r.zma, r.bgz, r.sgz, &r.forgz};
}

void draw_edge(const Projection& p, const Edge& e, const Ranges& r) {
  const CoordAxis a = coord_axis(r, e.coord);
  const float first = e.reversed ? a.hi : a.lo;
  const float last = e.reversed ? a.lo : a.hi;
  const float bg = e.reversed ? -a.bg : a.bg;
  const float sg = e.reversed ? -a.sg : a.sg;
  const float x = p.ox + e.offx, y = p.oy + e.offy;
  if (e.horizontal) {
    plenx::ppagaxex(x, y, side, first, last, 0.0f, bg, sg, e.tgm, e.tpm, e.tg, e.dga, *a.format);
  } else {
    plenx::ppagaxey(x, y, side, first, last, 0.0f, bg, sg, e.tgm, e.tpm, e.tg, e.dga, *a.format);
  }
}

void choose_coordinate_graduations(Ranges& r) {
  float x1 = 0.0f, x2 = 0.0f;
  plenx::cfiggra_(r.xmi, r.xma, x1, x2, r.bgx, r.sgx, r.forgx);
  plenx::cfiggra_(r.ymi, r.yma, x1, x2, r.bgy, r.sgy, r.forgy);
  plenx::cfiggra_(r.zmi, r.zma, x1, x2, r.bgz, r.sgz, r.forgz);
}

void draw_background_and_frame() {
  plenx::dlinrgb_(0.98f, 0.98f, 1.0f);
  plenx::dfilzon_();
  plenx::pfigfra_();
  plenx::pfilzon_();
  plenx::dlincol_("n");
  plenx::pfigfra_();
  plenx::dfigout_("n");
}

void set_limits(std::size_t index, const Ranges& r) {
  if (index == 0) {
    plenx::dfiglimx(-r.xma, -r.xmi);
    plenx::dfiglimy(r.zmi, r.zma);
  } else if (index == 1) {
    plenx::dfiglimx(r.ymi, r.yma);
    plenx::dfiglimy(r.zmi, r.zma);
  } else {
    plenx::dfiglimx(-r.xma, -r.xmi);
    plenx::dfiglimy(-r.yma, -r.ymi);
  }
}

void fill_circle(const Page& page, std::string_view colour) {
  plenx::dlincol_(colour);
  plenx::dfilzon_();
  plenx::pfigcur_(page.xe, page.ye, 73);
  plenx::pfilzon_();
}

// The Earth disk; in GSE the day side (towards +X) yellow and the night side
// cyan in the projections that show X, all yellow in the (Y,Z) plane.
void draw_earth(const Page& page, std::size_t index, bool gse) {
  if (!gse) {
    fill_circle(page, "c");
  } else if (index == 1) {
    fill_circle(page, "y");
  } else {
    plenx::dlincol_("y");
    plenx::dfilzon_();
    plenx::pfigcurl(page.xe, page.ye, 18, 55, 1);
    plenx::pfilzon_();
    plenx::dlincol_("c");
    plenx::dfilzon_();
    plenx::pfigcurl(page.xe, page.ye, 1, 19, 1);
    plenx::pfigcurl(page.xe, page.ye, 55, 73, 1);
    plenx::pfilzon_();
  }
  plenx::dlincol_("n");
  plenx::pfigcur_(page.xe, page.ye, 73);
}

}  // namespace

bool is_gse(std::string_view rep) { return rt::same_text(rep, "GSE") || rt::same_text(rep, "gse"); }

void plot_traj(const Traj& traj, const std::vector<float>& vectime, int32_t nbvec, int i1, int i2, float sig1,
               float sig2, const std::vector<int32_t>& indpo) {
  const auto n = static_cast<std::size_t>(nbvec);
  std::vector<float> u(n), w(n);
  const auto c1 = static_cast<std::size_t>(i1 - 1), c2 = static_cast<std::size_t>(i2 - 1);
  for (std::size_t k = 0; k < n; ++k) {
    u[k] = sig1 * vectime[3 * k + c1];
    w[k] = sig2 * vectime[3 * k + c2];
  }
  const float angle = -(std::atan2(w[n - 3] - w[n - 1], u[n - 1] - u[n - 3]) * 180.0f / 3.14159f);
  float px = 0.0f, py = 0.0f;
  plenx::cfigpag_(u[n - 1], w[n - 1], px, py);
  plenx::ppagarrf(px, py, -1, traj.bodyl, traj.bodyw, traj.headl, traj.headw, angle);
  plenx::pfigcur_(u, w, nbvec);
  for (std::size_t k = 0; k < static_cast<std::size_t>(traj.nbgma); ++k) {
    const auto j = static_cast<std::size_t>(indpo[k] - 1);
    plenx::pfigrond(u[j], w[j], traj.sizrond);
  }
}

void draw_projections(Page& page, const std::vector<Series*>& all, const std::string& rep, bool with_rep) {
  const bool gse = is_gse(rep);
  for (std::size_t index = 0; index < projections.size(); ++index) {
    const Projection& p = projections[index];
    rt::print(p.title);
    rt::print_rule(26);
    plenx::dfigori_(p.ox, p.oy);
    plenx::dfigsiz_(side, side);
    plenx::dgrasiz_(p.grasix, 0.3f);
    plenx::dstipos_("oi", "ii");
    if (index == 0) choose_coordinate_graduations(page.ranges);
    draw_background_and_frame();
    set_limits(index, page.ranges);
    for (const Edge& e : p.edges) draw_edge(p, e, page.ranges);
    if (with_rep && index == 0) rt::print("rep=", rep);
    draw_earth(page, index, gse);
    for (const Series* s : all) {
      if (all.size() > 1) plenx::dlincol_(s->colour);
      plot_traj(page.traj, s->vectime, s->nbvec, p.i1, p.i2, p.sig1, p.sig2, s->indpo);
    }
    if (all.size() > 1) plenx::dlincol_("n");
  }
}

}  // namespace orbit

// The axes glyph between the projections and the oblique view of the
// trajectories seen from 45 degrees of azimuth and of elevation.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_orbit/orbit.hpp"
#include "runtime/runtime.hpp"

namespace orbit {

namespace {

// Draws the axes glyph and the oblique view of the trajectories. draw_cube_view first stores each
// record's distance from the origin in its series and the overall range in the page, then
// project_all replaces the positions by rotated ones and gives the window size. The axis arrows,
// curves and Earth follow in that window. The positions stay rotated afterwards, so whatever needs
// the original coordinates has to run before; the stored distances serve the distance panel later.
constexpr float side = 6.7f;

// One arrow of the glyph; the angle is in degrees from the rightward direction, so 90 points up
// and 180 left.
struct Arm {
  std::string_view colour;
  float angle;
  float extra;  // added to rlon
};

// Fills three quarters of a disc: the arc runs from 0 to 270 degrees, then the outline goes to the
// centre and back to the arc's start, which leaves the lower right quarter open.
void draw_centre_mark(float cx, float cy) {
  plenx::dfilzon_();
  plenx::ppagcir_(cx, cy, 0.4f, 0.0f, 270.0f, 5.0f);
  plenx::ppagpmo_(cx, cy);
  plenx::ppagpmo_(cx + 0.4f, cy);
  plenx::pfilzon_();
}

// The flag is shared by the series, so the very first record replaces whatever range the page held
// and the later ones only widen it. Without a record the range stays as it was.
void compute_distances(Page& page, const std::vector<Series*>& all) {
  bool first = true;
  for (Series* s : all) {
    s->tra.assign(static_cast<std::size_t>(s->nbvec), 0.0f);
    for (std::size_t k = 0; k < s->tra.size(); ++k) {
      const float x = s->vectime[3 * k], y = s->vectime[3 * k + 1], z = s->vectime[3 * k + 2];
      s->tra[k] = std::sqrt(x * x + y * y + z * z);
      if (first || s->tra[k] < page.rmin) page.rmin = s->tra[k];
      if (first || s->tra[k] > page.rmax) page.rmax = s->tra[k];
      first = false;
    }
  }
}

// Replaces every position by its projection; returns the half-width of the
// square window that puts the farthest point at 90 % of it.
float project_all(const std::vector<Series*>& all) {
  std::array<float, 3> lo{}, hi{};
  bool first = true;
  for (Series* s : all) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(s->nbvec); ++k) {
      float* v = &s->vectime[3 * k];
      float xc = 0.0f, yc = 0.0f, zc = 0.0f;
      txyz_to_xycube(v[0], v[1], v[2], xc, yc, zc);
      v[0] = xc;
      v[1] = yc;
      v[2] = zc;
      for (std::size_t c = 0; c < 3; ++c) {
        if (first || v[c] < lo[c]) lo[c] = v[c];
        if (first || v[c] > hi[c]) hi[c] = v[c];
      }
      first = false;
    }
  }
  rt::print("xmi,xma=", lo[0], hi[0]);
  rt::print("ymi,yma=", lo[1], hi[1]);
  rt::print("zmi,zma=", lo[2], hi[2]);
  const float xmac = std::max(std::fabs(lo[0]), std::fabs(hi[0])), xmic = -xmac;
  const float ymac = std::max(std::fabs(lo[1]), std::fabs(hi[1])), ymic = -ymac;
  rt::put("");
  rt::print("xmic,xmac=", xmic, xmac);
  rt::print("ymic,ymac=", ymic, ymac);
  rt::put("");
  // The window is symmetric, so its full width is compared: a farthest coordinate of 9 gives 18 /
  // 1.8 = 10, and 9 is 90 % of 10. The depth, component 2, is printed but has no part in the size.
  const float dd = std::max(xmac - xmic, ymac - ymic) / 1.8f;
  rt::print("xmip,xmap=", -dd, dd);
  rt::print("ymip,ymap=", -dd, dd);
  return dd;
}

// The projection serves only for the direction of each arrow; all three are drawn with length dd,
// without foreshortening. X comes out at about -145 degrees, Y at about -35 and Z at 90.
void draw_axis_arrows(float dd) {
  const float bodyl = dd, bodyw = dd / 40.0f, headl = dd / 10.0f, headw = dd / 10.0f;
  struct Axis {
    std::string_view colour;
    float x, y, z;
  };
  const std::array<Axis, 3> axes = {{{"r", dd, 0.0f, 0.0f}, {"g", 0.0f, dd, 0.0f}, {"b", 0.0f, 0.0f, dd}}};
  for (const Axis& a : axes) {
    float xc = 0.0f, yc = 0.0f, zc = 0.0f;
    txyz_to_xycube(a.x, a.y, a.z, xc, yc, zc);
    const float angle = std::atan2(yc, xc) * 180.0f / 3.1415927f;
    plenx::dlincol_(a.colour);
    plenx::pfigarrf(0.0f, 0.0f, -1, bodyl, bodyw, headl, headw, angle);
  }
}

// The Earth over the trajectories; in GSE its night side, as seen from the
// viewing direction, in cyan.
void draw_cube_earth(const Page& page, bool gse) {
  plenx::dlincol_(gse ? "y" : "c");
  plenx::dfilzon_();
  plenx::pfigcur_(page.xe, page.ye, 73);
  plenx::pfilzon_();
  if (gse) {
    plenx::dlincol_("c");
    plenx::dfilzon_();
    // The indices count the 5-degree points of the circle from 1: 1 to 28 is the arc from 0 to 135
    // degrees, 64 to 73 the arc from 315 to 360. The three segments between them form the inner
    // edge, so the order of these calls shapes the filled zone, and the indices depend on the 73
    // points made by set_plot_parameters.
    plenx::pfigcurl(page.xe, page.ye, 1, 28, 1);
    plenx::pfiglin_(-0.2f, 0.6f, 0.3f, 0.3f);
    plenx::pfiglin_(0.3f, 0.3f, 0.4f, 0.1f);
    plenx::pfiglin_(0.4f, 0.1f, 0.5f, 0.0f);
    plenx::pfigcurl(page.xe, page.ye, 64, 73, 1);
    plenx::pfilzon_();
  }
  // The outline comes last so that the fills do not cover it.
  plenx::dlincol_("n");
  plenx::pfigcur_(page.xe, page.ye, 73);
}

}  // namespace

// A pure rotation, which keeps lengths: xc points right, yc up and zc towards the viewer. The
// point (1, 0, 0) goes to about (-0.707, -0.5, 0.5).
void txyz_to_xycube(float x, float y, float z, float& xc, float& yc, float& zc) {
  const float pi = 3.1415927f;
  const float c = std::cos(pi / 4.0f), s = std::sin(pi / 4.0f);
  xc = -s * x + c * y;
  yc = -c * s * x - s * s * y + c * z;
  zc = c * c * x + s * c * y + s * z;
}

void draw_axes_glyph() {
  const float cx = 9.2f, cy = 14.4f;
  const float rlon = side + 1.7f, wid = 0.11f, tclab = 0.6f;
  // Red, green and blue stand for X, Y and Z as in draw_axis_arrows. Y has two arms, to the right
  // and downwards, because the projections around the glyph share its axes.
  const std::array<Arm, 4> arms = {{{"g", 0.0f, 0.0f}, {"b", 90.0f, 0.4f}, {"r", 180.0f, 0.0f}, {"g", 270.0f, 0.4f}}};
  for (const Arm& a : arms) {
    plenx::dlincol_(a.colour);
    plenx::ppagarrf(cx, cy, -1, rlon + a.extra, wid, 0.6f, 0.5f, a.angle);
  }
  plenx::dlincol_("n");
  plenx::ppagcha_(cx - rlon - 0.3f, cy, 0, tclab, tclab, 0.0f, "X");
  plenx::ppagcha_(cx + rlon + 0.3f, cy, 0, tclab, tclab, 0.0f, "Y");
  plenx::ppagcha_(cx + 0.6f, cy + rlon + 0.4f, 0, tclab, tclab, 0.0f, "Z");
  plenx::ppagcha_(cx + 0.7f, cy - rlon - 0.3f, 0, tclab, tclab, 0.0f, "Y");
  draw_centre_mark(cx, cy);
}

void draw_cube_view(Page& page, const std::vector<Series*>& all, const std::string& rep) {
  compute_distances(page, all);
  rt::print("3D cube");
  const float dd = project_all(all);
  plenx::dfigori_(9.8f, 6.1f);
  plenx::dfigsiz_(side, side);
  plenx::dfiglimx(-dd, dd);
  plenx::dfiglimy(-dd, dd);
  draw_axis_arrows(dd);

  plenx::dlincol_("n");
  const int32_t nbgma = page.traj.nbgma;
  // Everything in the trajectory settings returns to its default except the number of hour dots,
  // which must keep matching the length of indpo in each series.
  page.traj = Traj{};
  page.traj.nbgma = nbgma;
  for (const Series* s : all) {
    if (all.size() > 1) plenx::dlincol_(s->colour);
    plot_traj(page.traj, s->vectime, s->nbvec, 1, 2, 1.0f, 1.0f, s->indpo);
  }
  if (all.size() > 1) plenx::dlincol_("n");
  draw_cube_earth(page, is_gse(rep));
}

}  // namespace orbit

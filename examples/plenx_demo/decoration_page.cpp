// The decoration demo page, dressed as the plotters dress theirs: the framed
// page with titles, date title and signature; a linear figure with its
// graduations, labels and title; a log-log figure; a figure on a time axis
// of a few hours.
#include <cmath>
#include <string>
#include <vector>

#include "examples/plenx_demo/pages.hpp"
#include "plenxlib/plenxlib.hpp"

namespace plenx_demo {
namespace {

using namespace plenx;

constexpr int n_points = 200;

void draw_page_frame() {
  std::string dattit(64, ' ');
  cdattit_(2020, 2, 5, dattit);
  float tcl = 0.5f;
  plotframe("Decoration of figures", tcl, dattit, 0.35f, "plenx_demo: framed page, graduations and time axis");
}

// A damped wave on linear axes over a dashed grid, graduated by cfiggra_.
void draw_linear_figure() {
  std::vector<float> x(n_points), y(n_points);
  for (int i = 0; i < n_points; ++i) {
    const float t = 0.1f * static_cast<float>(i);
    x[static_cast<std::size_t>(i)] = t;
    y[static_cast<std::size_t>(i)] = 3.0f * std::exp(-0.15f * t) * std::sin(2.0f * t);
  }
  dfigsiz_(14.0f, 5.5f);
  dfigori_(2.8f, 17.6f);
  float x1 = 0.0f, x2 = 0.0f, bgx = 0.0f, sgx = 0.0f;
  float y1 = 0.0f, y2 = 0.0f, bgy = 0.0f, sgy = 0.0f;
  std::string fx(16, ' '), fy(16, ' ');
  cfiggra_(0.0f, 19.9f, x1, x2, bgx, sgx, fx);
  cfiggra_(-3.0f, 3.0f, y1, y2, bgy, sgy, fy);
  dfiglim_(x1, x2, y1, y2);
  dlincol_("p");
  dlindas_(0.05f, 0.1f, 0.05f, 0.1f);
  pfiggri_(bgx, bgy);
  dlincon_();
  dlincol_("n");
  pfigfra_();
  pfiggrax(x1, bgx, sgx, fx);
  pfiggray(y1, bgy, sgy, fy);
  pfiglab_("Time (s)", "Amplitude (nT)");
  pfigtit_("Linear figure: frame, graduations, labels and title");
  dlincol_("b");
  pfigcur_(x, y, n_points);
  dlincol_("n");
}

// A power law on logarithmic axes, limits by cfiggral.
void draw_log_figure() {
  std::vector<float> f(n_points), p(n_points);
  for (int i = 0; i < n_points; ++i) {
    const float fi = 0.02f * std::pow(10.0f, 4.0f * static_cast<float>(i) / n_points);
    f[static_cast<std::size_t>(i)] = fi;
    p[static_cast<std::size_t>(i)] = 50.0f / (1.0f + fi * fi);
  }
  dfigsiz_(8.0f, 5.4f);
  dfigori_(2.8f, 9.3f);
  dgrasty_(1, 1);
  dgrasiz_(0.4f, 0.4f);
  dlabsiz_(0.3f, 0.3f);
  dtitsiz_(0.4f);
  float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
  cfiggral(0.02f, 200.0f, x1, x2);
  cfiggral(0.001f, 50.0f, y1, y2);
  dfiglim_(x1, x2, y1, y2);
  pfigfra_();
  pfiggrlx(1);
  pfiggrly(1);
  pfiglab_("Frequency (Hz)", "PSD");
  pfigtit_("Log-log figure");
  dlincol_("r");
  pfigcur_(f, p, n_points);
  dlincol_("n");
  dgrasty_(0, 0);
}

// A field magnitude over about three hours, on a time axis in hours.
void draw_time_figure() {
  float t1 = 10.2f, t2 = 13.3f, valdt = 0.0f;
  std::vector<float> values;
  std::vector<std::string> labels;
  std::int32_t nbgma = 0, nbpma = 0;
  cfiggrah(t1, t2, values, labels, valdt, nbgma, nbpma);

  std::vector<float> t(n_points), b(n_points);
  for (int i = 0; i < n_points; ++i) {
    const float ti = t1 + (t2 - t1) * static_cast<float>(i) / (n_points - 1);
    t[static_cast<std::size_t>(i)] = ti;
    b[static_cast<std::size_t>(i)] = 40.0f + 8.0f * std::sin(3.0f * ti) + 3.0f * std::cos(11.0f * ti);
  }
  dfigsiz_(14.0f, 4.5f);
  dfigori_(2.8f, 1.8f);
  float y1 = 0.0f, y2 = 0.0f, bgy = 0.0f, sgy = 0.0f;
  std::string fy(16, ' ');
  cfiggra_(29.0f, 51.0f, y1, y2, bgy, sgy, fy);
  dfiglim_(t1, t2, y1, y2);
  pfigfra_();
  pfiggrah(values, labels, valdt, nbgma, nbpma);
  pfiggray(y1, bgy, sgy, fy);
  pfiglab_("Time (hours of 2020-02-05)", "|B| (nT)");
  pfigtit_("Time axis");
  dlincol_("g");
  pfigcur_(t, b, n_points);
  dlincol_("n");
}

}  // namespace

void draw_decoration_page() {
  draw_page_frame();
  dfontyp_("h");
  draw_linear_figure();
  draw_log_figure();
  draw_time_figure();
}

}  // namespace plenx_demo

// plot_ave_spe: one figure of the three summed spectra on a logarithmic
// power axis, its frequency axis linear (linlog 0) or logarithmic (1).
#include <algorithm>
#include <cmath>
#include <span>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_mean_psd/plot_mean_psd.hpp"
#include "runtime/runtime.hpp"

namespace plot_mean_psd {
namespace {

// The limits start reversed, so the first positive value replaces both. Zero, negative and
// not-a-number values fail the test, as they have no place on a logarithmic axis; with no positive
// value at all, lo stays above hi.
struct Extremes {
  float lo = 1.0e20f;
  float hi = -1.0e20f;
  void add(float v) {
    if (v > 0.0f) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  }
};

void set_figure(const Run& run) {
  plenx::dfigsiz_(sizfx, sizfy);
  plenx::dfigori_(posfx, run.posfy);
  plenx::dlinwid_(2.5f);
  plenx::dfontyp_("h");
  plenx::dtitsiz_(tctit);
  plenx::dgrasiz_(0.35f, 0.35f);
  plenx::dstipos_("oi", "ii");
}

void frequency_axis(const Run& run) {
  float xmin = 0.0f;
  float xmax = 0.0f;
  if (run.linlog == 0) {
    float bgx = 0.0f;
    float sgx = 0.0f;
    std::string forgx(8, ' ');
    plenx::cfiggra_(run.f1, run.f2, xmin, xmax, bgx, sgx, forgx);
    plenx::dfiglimx(xmin, xmax);
    plenx::pfiggrax(0.0f, bgx, sgx, forgx);
  } else {
    plenx::dgrastyx(1);
    // The axis starts at df and not at f1, which may be 0 and has no logarithm; df is the
    // frequency of bin 2, the first that can be drawn.
    plenx::cfiggral(run.df, run.f2, xmin, xmax);
    plenx::dfiglimx(xmin, xmax);
    plenx::pfiggrlx(1);
  }
  rt::print("xmin,xmax=", xmin, xmax);
}

// The power range of the band's positive values, smallest and largest of
// the three curves.
Extremes computed_range(const Run& run) {
  Extremes x, y, z;
  // Bins are numbered from 1, so bin i is element i - 1. An empty band leaves the starting limits
  // untouched.
  for (std::int32_t i = run.if1; run.nbfre2 > 0 && i <= run.if2; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    x.add(run.puix[k]);
    y.add(run.puiy[k]);
    z.add(run.puiz[k]);
  }
  return {std::min({x.lo, y.lo, z.lo}), std::max({x.hi, y.hi, z.hi})};
}

// Values <= 0 become ymin and values above ymax become ymax, over every bin;
// the second figure starts from the arrays as the first left them.
void clip(Run& run, float ymin, float ymax) {
  // Positive values below ymin are left alone; only those without a logarithm are raised.
  for (auto* pui : {&run.puix, &run.puiy, &run.puiz})
    for (float& v : *pui)
      if (v <= 0.0f) v = ymin;
  rt::print("pui <= 0 set to ymin");
  for (auto* pui : {&run.puix, &run.puiy, &run.puiz})
    for (float& v : *pui)
      if (v > ymax) v = ymax;
  rt::print("pui > ymax set to ymax");
}

// On the logarithmic axis bin 1, at 0 Hz, is left out and the count falls with it: bins 1 to 100
// become 2 to 100, 99 values. The change stays in run, so the linear figure has to be drawn first.
void curves(Run& run) {
  if (run.linlog == 1 && run.if1 == 1) {
    run.if1 = 2;
    run.nbfre2 = run.nbfre2 - 1;
  }
  // A band without a bin of the file draws no curve.
  const bool drawn = run.nbfre2 > 0 && run.if1 >= 1 && run.if1 <= run.nbfre;
  const auto first = static_cast<std::size_t>(run.if1 - 1);
  const std::pair<const char*, const std::vector<float>*> sets[] = {
      {"r", &run.puix}, {"g", &run.puiy}, {"b", &run.puiz}};
  // The colours must agree with those in labels. The subspans are taken only when drawn is true,
  // since a start beyond the arrays would be undefined.
  for (const auto& [colour, pui] : sets) {
    plenx::dlincol_(colour);
    if (drawn)
      plenx::pfigcur_(std::span<const float>(run.freq).subspan(first), std::span<const float>(*pui).subspan(first),
                      run.nbfre2);
  }
}

void labels(Run& run) {
  plenx::dlincol_("n");
  rt::print("Plot des labels");
  plenx::ppagcha_(0.6f, run.posfy + sizfy / 2.0f, 0, tclab, tclab, 90.0f, "Log Power, (nT)^2/Hz");
  plenx::ppagcha_(posfx + sizfx / 2.0f, run.posfy - 1.4f, 0, tclab, tclab, 0.0f, run.labx);
  const float xx = posfx + sizfx + 0.5f;
  const float yy = run.posfy + sizfy / 4.0f;
  const char* colours[] = {"r", "g", "b"};
  // The component names go up the right side of the figure, 2 cm apart from a quarter of its
  // height.
  for (std::size_t k = 0; k < 3; ++k) {
    plenx::dlincol_(colours[k]);
    plenx::ppagcha_(xx, yy + 2.0f * static_cast<float>(k), 0, tclab, tclab, 90.0f, rt::trim_right(run.laby[k]));
  }
  plenx::dlincol_("n");
}

}  // namespace

// The caller sets posfy, labx and linlog first. The call changes run: clip alters the spectra, and
// curves may shift the band.
void plot_ave_spe(Run& run) {
  rt::put("");
  rt::print("Plot des spectres moyens, linlog=", run.linlog);
  set_figure(run);
  rt::put("");
  rt::print("calcul des graduations X");
  plenx::pfigfra_();
  rt::print("f1,f2=", run.f1, run.f2);
  rt::print("df,2*df=", run.df, 2.0f * run.df);
  frequency_axis(run);
  rt::put("");
  rt::print("calcul des graduations Y");
  rt::print("pui  voulues:");
  rt::print("p1imp,p2imp,=", run.p1imp, run.p2imp);

  // Has to come before clip, which needs the axis limits derived from this range.
  const Extremes computed = computed_range(run);
  const float y1c = computed.lo;
  const float y2c = computed.hi;
  rt::put("");
  rt::print("pui computed:");
  rt::print("y1c,y2c=", y1c, y2c, " soit ", std::log10(y1c + 1.0e-30f), std::log10(y2c + 1.0e-30f));
  // Limits less than one decade apart count as automatic, so 0 and 0 take the computed range, and
  // so do -2 and -1.5. The answers -6 and -1 give 1e-6 to 0.1.
  const bool automatic = std::fabs(run.p1imp - run.p2imp) < 1.0f;
  const float y1 = automatic ? y1c : std::pow(10.0f, run.p1imp);
  const float y2 = automatic ? y2c : std::pow(10.0f, run.p2imp);
  rt::print("taken: ");
  rt::print("y1,y2  =", y1, y2, " soit ", std::log10(y1 + 1.0e-30f), std::log10(y2 + 1.0e-30f));
  rt::put("");

  plenx::dgrastyy(1);
  float ymin = 0.0f;
  float ymax = 0.0f;
  plenx::cfiggral(y1, y2, ymin, ymax);
  plenx::dfiglimy(ymin, ymax);
  plenx::pfiggrly(1);
  rt::print("pour les axes:", ymin, ymax);
  rt::print("plot, if1,if2,nbfre2=", run.if1, run.if2, run.nbfre2);
  clip(run, ymin, ymax);
  curves(run);
  labels(run);
}

}  // namespace plot_mean_psd

// The panels, drawn once the four files are loaded: frequency and time
// graduations, the common colour scale, the four spectrogram images with
// their overlays, the integrated power, the DC perpendicular field for spin
// frames, the positions and the colour bar.
#include <cmath>
#include <limits>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/runtime.hpp"

namespace plot_quad_dynspec {
namespace {

constexpr float valzer = -8.0f;  // log value of a zero density
constexpr float valneg = -10.0f; // log value of a negative density
constexpr float pcmin = 10.0f;
constexpr float pcmax = 1.0f;
constexpr float decay = 0.4f;    // gap between panels
constexpr float sizfx = 15.0f;
constexpr float posfx = 3.0f;
constexpr float top_of_panels = 22.9f;

// The smaller and the larger of two values, a NaN passed over.
float lesser(float a, float b) { return std::isnan(a) || b < a ? b : a; }
// A NaN in a is replaced by b, and a NaN in b fails the comparison and leaves a. Limits can thus
// start as NaN: after NaN, 3, NaN, 5 the result is 5, and it stays NaN only if no number was met.
float greater(float a, float b) { return std::isnan(a) || b > a ? b : a; }

// The colour limits in force.
struct ColourScale {
  // The automatic pair is kept beside the used one because the integrated-power panel receives it
  // even when the images follow typed limits.
  float smin = 0.0f;  // automatic
  float smax = 0.0f;
  float smi = 0.0f;   // used
  float sma = 0.0f;
};

// Only the graduation comes from here: fy.ymin, fy.bgy and fy.sgy place the ticks, while the axis
// itself keeps the limits f1 and f2.
void frequency_graduation(const Run& run, plot_common::PanelScale& fy) {
  rt::print("calcul des graduations en fr\xC3\xA9quence");
  plenx::cfiggra_(run.f1, run.f2, fy.ymin, fy.ymax, fy.bgy, fy.sgy, fy.forgy);
  rt::print("f1,f2,f1aron,bgy,sgy=", run.f1, run.f2, fy.ymin, fy.bgy, fy.sgy);
  rt::print("fi1,fi2   =", run.fi1, run.fi2);
}

// One time axis serves every panel, so its ends are the earliest and the latest time over the four
// series, in hours of the reference day.
plot_common::TimeAxis time_graduation(const Run& run) {
  rt::print("bornes en temps et en frequence");
  plot_common::TimeAxis axis;
  axis.t1 = std::numeric_limits<float>::quiet_NaN();
  axis.t2 = std::numeric_limits<float>::quiet_NaN();
  for (const Series& s : run.series)
    for (float t : s.time) {
      axis.t1 = lesser(axis.t1, t);
      axis.t2 = greater(axis.t2, t);
    }
  rt::print("t1,t2 (s.)=", axis.t1, axis.t2);
  rt::print("f1,f2 (Hz)=", run.f1, run.f2);
  rt::print("calcul des graduations horaire");
  plenx::cfiggrah(axis.t1, axis.t2, axis.valgra, axis.titgra, axis.valdt, axis.nbgma, axis.nbpma);
  rt::print("nb G. marques=", axis.nbgma);
  rt::print("nb P. marques=", axis.nbpma);
  rt::ListLine values;
  values << "val. grad.=";
  for (std::int32_t i = 0; i < axis.nbgma; ++i) values << axis.valgra[static_cast<std::size_t>(i)];
  rt::write_list_line(rt::units::stdout_unit, values);
  return axis;
}

// Changes the series: each spebz is replaced by its logarithm in place. It must therefore run once
// only, after the loading and before the first image, because a second call would take logarithms
// of logarithms.
ColourScale colour_scale(Run& run) {
  const std::int32_t nbfre2 = run.bins.nbfre2;
  for (Series& s : run.series) plenx::cscalog_(s.spebz, s.nbvec, nbfre2, valzer, valneg);
  ColourScale c;
  c.smin = std::numeric_limits<float>::quiet_NaN();
  c.smax = std::numeric_limits<float>::quiet_NaN();
  rt::print("toto");
  for (const Series& s : run.series) {
    float sminz = 0.0f;
    float smaxz = 0.0f;
    // Each file gives its own pair of limits; the lowest minimum and the highest maximum are kept,
    // so that the four images can be compared under one scale.
    plenx::cscasli_(s.spebz, s.nbvec, nbfre2, sminz, smaxz, pcmin, pcmax);
    c.smin = lesser(c.smin, sminz);
    c.smax = greater(c.smax, smaxz);
  }
  rt::print("toto");
  // Raises the automatic maximum by one decade, since the values are now log10. Typed limits are
  // not shifted.
  c.smax = c.smax + 1.0f;
  rt::put("");
  rt::print("smin, smax =", c.smin, c.smax);
  rt::print("p1imp,p2imp=", run.p1imp, run.p2imp);
  // Typed limits count only in ascending order: -6 and -1 differ by 5 and are used, while 0 and 0,
  // or a reversed pair such as -1 and -6, fall back to the automatic ones.
  if (run.p2imp - run.p1imp > 0.001f) {
    c.smi = run.p1imp;
    c.sma = run.p2imp;
  } else {
    c.smi = c.smin;
    c.sma = c.smax;
  }
  rt::put("");
  rt::print("Seuils min, max pris en compte   =", c.smi, c.sma);
  return c;
}

// Decides whether the DC perpendicular panel exists, and through it the heights of all the panels.
bool spin_frame(std::string_view rep) {
  for (std::string_view name : {"ISR2", "SR2", "SRV", "isr2", "sr2", "srv"})
    if (rt::same_text(rep, name)) return true;
  return false;
}

// Settings shared by the four images; draw_spectrogram then moves only the origin. The time and
// frequency limits must be set before any tick or overlay curve is drawn.
void set_spectrogram_figure(const Run& run, const plot_common::TimeAxis& axis, float sizfy) {
  plenx::dfigsiz_(sizfx, sizfy);
  plenx::dlinwid_(2.5f);
  plenx::dfontyp_("h");
  plenx::dtitsiz_(run.page.tctit);
  plenx::dgrasiz_(0.0f, run.page.tcgra);
  plenx::dstisiz_(0.25f, 0.13f);
  plenx::dstipos_("oi", "oo");
  plenx::dlabseny("h");
  plenx::dfiglim_(axis.t1, axis.t2, run.f1, run.f2);
}

// Spectrogram k (1 to 4) with its lower edge at posfy.
void draw_spectrogram(const Run& run, int k, const plot_common::TimeAxis& axis, const plot_common::PanelScale& fy,
                      const ColourScale& c, float posfy, float sizfy, std::vector<std::int32_t>& image) {
  const Series& s = run.series[static_cast<std::size_t>(k - 1)];
  const std::int32_t nbfre2 = run.bins.nbfre2;
  plenx::dfigori_(posfx, posfy);
  // The buffer belongs to the caller and is reused; it is resized for each file because the number
  // of blocks may differ, while the number of bins is the same for all.
  image.assign(static_cast<std::size_t>(s.nbvec) * static_cast<std::size_t>(nbfre2), 0);
  plenx::cscaima_(s.spebz, s.nbvec, nbfre2, c.smi, c.sma, image, c.smi - 1.0f, c.sma + 10.0f);
  // The image goes down first, so that frame, ticks and overlay curves lie on top of it.
  plenx::ppagima_(posfx, posfy, -1, sizfx, sizfy, 0.0f, image, s.nbvec, nbfre2);
  plenx::pfigfra_();
  plot_common::draw_time_ticks(axis);
  // The first long tick lies one step above the rounded lower limit: with ymin = 0 and bgy = 2 it
  // is at 2.
  plenx::pfiggray(fy.ymin + fy.bgy, fy.bgy, fy.sgy, fy.forgy);
  plenx::ppagcha_(0.4f, posfy + sizfy / 2.0f, -1, 0.4f, 0.4f, 0.0f, "C" + std::to_string(k));
  draw_overlay(run.fields[static_cast<std::size_t>(k - 1)]);
  // draw_overlay leaves its own colour behind; without this reset the axis title and the next
  // panel's frame would be drawn in it.
  plenx::dlincol_("n");
  if (k == 1) plenx::ppagcha_(1.6f, posfy + sizfy / 2.0f, 0, 0.28f, 0.28f, 90.0f, "Frequency (Hz)");
}

// The DC perpendicular field panel below the integrated power; returns the
// lower limit of its axis.
float draw_dc_perp(Run& run, const plot_common::TimeAxis& axis, float posfy, float sizfy) {
  rt::print("Bperp ...");
  plenx::dfigori_(posfx, posfy);
  float y1min = 0.0f;
  float y1max = 0.0f;
  plenx::cminmax_(run.series[0].bper, run.series[0].nbvec, y1min, y1max);
  plot_common::PanelScale y;
  plenx::cfiggra_(y1min, y1max, y.ymin, y.ymax, y.bgy, y.sgy, y.forgy);
  plenx::dfiglimy(y.ymin, y.ymax);
  // This is the lowest panel, so the time labels, given size 0 in the panel above, get their size
  // back.
  plenx::dgrasiz_(run.page.tcgra, 0.25f);
  plenx::pfigfra_();
  plot_common::draw_time_ticks(axis);
  plenx::pfiggray(0.0f, y.bgy, y.sgy, y.forgy);
  // One colour per spacecraft, in the order C1 to C4.
  const std::array<std::string_view, n_spacecraft> colours = {"n", "r", "g", "b"};
  for (std::size_t k = 0; k < colours.size(); ++k) {
    plenx::dlincol_(colours[k]);
    plenx::pfigcur_(run.series[k].time, run.series[k].bper, run.series[k].nbvec);
  }
  // The colour stays blue: this label and every text after it are blue.
  const std::string titper = "DC perp (" + std::string(rt::trim_right(run.page.units)) + ")";
  plenx::ppagcha_(0.6f, posfy + sizfy / 2.0f, 0, 0.24f, 0.24f, 90.0f, titper);
  // draw_positions needs this value to find the page position of the axis from which its labels
  // hang.
  return y.ymin;
}

}  // namespace

// The page must be open and the four series kept. The graduations and the colour scale are worked
// out first, as every image needs them; posfy then moves down from panel to panel, and the closing
// of the page comes last because nothing can be drawn after it.
void draw_panels(Run& run) {
  plot_common::PanelScale fy;
  frequency_graduation(run, fy);
  const plot_common::TimeAxis axis = time_graduation(run);
  const ColourScale c = colour_scale(run);

  const bool ibpe = spin_frame(run.page.rep);
  float sizfy = 4.0f;
  // Room for a fifth and sixth panel, or for the position lines, is taken from the image height:
  // 4.0 becomes 3.3 for spin frames, 3.6 with positions, and 2.97 with both.
  if (ibpe) sizfy = sizfy * 0.825f;
  if (run.positions.ipos == 1) sizfy = sizfy * 0.9f;
  // posfy is a lower edge. With a height of 4.0 and the gap of 0.4, the images start at 18.9,
  // 14.5, 10.1 and 5.7.
  float posfy = top_of_panels - sizfy;
  set_spectrogram_figure(run, axis, sizfy);
  std::vector<std::int32_t> image;
  for (int k = 1; k <= n_spacecraft; ++k) {
    rt::print("Spectrogramme C" + std::to_string(k) + " ...");
    if (k > 1) posfy = posfy - sizfy - decay;
    draw_spectrogram(run, k, axis, fy, c, posfy, sizfy, image);
  }
  image = {};

  rt::print("Puissances integrees ...");
  sizfy = ibpe ? 2.5f : 3.5f;
  // With the DC panel below, size 0 suppresses the time labels here, leaving them to the lowest
  // panel.
  const float grax = ibpe ? 0.0f : run.page.tcgra;
  plenx::dfigsiz_(sizfx, sizfy);
  plenx::dgrasiz_(grax, 0.25f);
  plenx::dstipos_("oi", "oo");
  // Continuing the plain case, 5.7 - 3.5 - 0.4 puts this panel at 1.8.
  posfy = posfy - sizfy - decay;
  plenx::dfigori_(posfx, posfy);
  rt::print("posfx,posfy", posfx, posfy);
  const std::string titpui = "Int. power (" + std::string(rt::trim_right(run.page.units)) + "^2)";
  auto& s = run.series;
  plotpuiint(s[0].time, s[0].puiz, s[1].time, s[1].puiz, s[2].time, s[2].puiz, s[3].time, s[3].puiz, s[0].nbvec,
             s[1].nbvec, s[2].nbvec, s[3].nbvec, titpui, run.fi1, run.fi2, c.smin, c.smax, axis.t1, axis.t2);
  plot_common::draw_time_ticks(axis);

  float ymin = 0.0f;
  if (ibpe) {
    posfy = posfy - sizfy - decay;
    ymin = draw_dc_perp(run, axis, posfy, sizfy);
  }
  // posfy now belongs to the lowest panel, whichever that is, so the positions and the "UT" mark
  // follow it.
  draw_positions(run, axis, ymin, posfy);
  const Page& page = run.page;
  plenx::ppagcha_(0.5f, posfy - 0.35f - page.tctit, -1, page.tctit, page.tctit, 0.0f, "UT");
  // The bar takes the limits used for the images, typed or automatic, so its colours match them.
  plenx::plotpalhsbx(13.5f, page.pagsy - 2.7f, 4.5f, 0.5f, c.smi, c.sma, 0.2f);
  rt::print("termine pour ce plot, psfile=" + std::string(rt::trim_right(page.psfile)));
  rt::put("");
  plenx::dclogra_();
}

}  // namespace plot_quad_dynspec

// The page: output file, frame, titles, information lines, colour bar, the
// graduations, the six panels of image columns and the end of the run.
#include <array>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_common/page_name.hpp"
#include "programs/plot_common/page_texts.hpp"
#include "programs/plot_wave_ellipse/plot_wave_ellipse.hpp"
#include "runtime/runtime.hpp"

namespace plot_wave_ellipse {
namespace {

constexpr float ttit = 0.55f;
constexpr float tcom = 0.3f;
constexpr float tpar = 0.23f;
constexpr float tlab = 0.35f;
constexpr float tgra = 0.23f;
constexpr float tgrx = 0.35f;
constexpr float tcl = 0.4f;
constexpr float tcr = 0.35f;
constexpr float xlab = 0.5f;
constexpr float xpar = 1.2f;
constexpr float posfx = 3.0f;
// Lower edge of the top panel. Each further panel lies sizfy + decay = 3.4 lower, so the sixth
// stands at 18.8 - 5 x 3.4 = 1.8 and the UT text at 1.0. A change to the height, the gap or this
// value has to keep the last panel and its time labels on the page.
constexpr float first_posfy = 18.8f;
constexpr float sizfx = 15.0f;
constexpr float sizfy = 3.1f;
constexpr float decay = 0.3f;
// Room for the big time marks; compute_graduations sizes both lists with it and passes it on as
// the count.
constexpr std::size_t time_marks = 24;

// The labels of one panel: at xlab (empty: none), standing at its middle or
// at its lower edge, and at xpar.
struct PanelLabels {
  std::string_view left;
  bool left_at_lower_edge;
  std::string_view right;
};
// In drawing order, with the same index as the blocks in EllipsoData. The left text of a theta
// panel stands at its lower edge, next to the phi panel drawn below it, whose own left text is
// empty, so that one text serves the pair.
constexpr std::array<PanelLabels, nblocks> panel_labels = {{
    {"Total Power", false, "Frequency(Hz)"},
    {"Exentricity", false, "[0-1]"},
    {"K direction", true, "Theta [0 -180]"},
    {"", false, "Phi [0 -360]"},
    {"Major axis direction", true, "Theta [0 -180]"},
    {"", false, "Phi [0 -360]"},
}};

// Shows the band as typed, not the adjusted one, with the steps of the first block, which stay 0
// when the file holds no block.
std::string information_line(const Run& run) {
  return rt::fit("N=" + rt::fmt::edit_i(run.h.nbseq, 7) + "  dt=" + rt::fmt::edit_f(run.d.dt[0], 8, 4) +
                     " s df=" + rt::fmt::edit_f(run.d.df[0], 7, 4) + " Hz  F1=" + rt::fmt::edit_f(run.f1_typed, 6, 2) +
                     " F2=" + rt::fmt::edit_f(run.f2_typed, 8, 2),
                 plot_common::title_length);
}

void text_at(float x, float y, float height, std::string_view text) {
  plenx::ppagcha_(x, y, -1, height, height, 0.0f, text);
}

void draw_frame(const Run& run) {
  const EllipsoHeader& h = run.h;
  const std::string titleft =
      plot_common::joined_title({h.projet, "-", plot_common::observatory_digit(h.isat), " / ", h.experi});
  const std::string signat = plot_common::signature(run.psfile);
  std::string titright(plot_common::title_length, ' ');
  plenx::cdattit_(h.iand, h.imoid, h.ijoud, titright);
  rt::print("plot du cadre avec titre gauche et droit, signature et date");
  float left_height = tcl;
  plenx::plotframe(titleft, left_height, titright, tcr, signat);
}

// Called for the first panel only: the settings stay in force in the plotting library, and
// draw_panels afterwards moves just the origin and, for the last panel, the character size.
void set_first_figure(const Run& run, float posfy) {
  plenx::dfigsiz_(sizfx, sizfy);
  plenx::dfigori_(posfx, posfy);
  plenx::dlinwid_(2.5f);
  plenx::dfontyp_("h");
  plenx::dgrasiz_(0.0f, tgra);
  plenx::dstisiz_(0.25f, 0.13f);
  plenx::dstipos_("oi", "oo");
  plenx::dlabseny("h");
  plenx::dfiglim_(run.t1, run.t2, run.f1, run.f2);
}

// The width of one image column: the sampling period over the window, in cm.
float column_width(const Run& run) {
  const double ddt = static_cast<double>(1.0f / run.h.fe);
  const float pixsiz = static_cast<float>(static_cast<double>(sizfx) * ddt / static_cast<double>(run.t2 - run.t1));
  rt::print("t1,t2,sizfx,ddt,pixsiz=", run.t1, run.t2, sizfx, ddt, pixsiz);
  return pixsiz;
}

void draw_labels(std::size_t n, float posfy) {
  const PanelLabels& l = panel_labels[n];
  const float middle = posfy + sizfy / 2.0f;
  if (!l.left.empty()) plenx::ppagcha_(xlab, l.left_at_lower_edge ? posfy : middle, 0, tlab, tlab, 90.0f, l.left);
  plenx::ppagcha_(xpar, middle, 0, tpar, tpar, 90.0f, l.right);
}

// One image column per record it1..it2: frequency indices if1 + 1 to if2 of
// the record's colour codes, index if1 + 1 at the bottom.
void draw_columns(Run& run, std::size_t n, float posfy, float pixsiz, float sbla, float swhi,
                  std::vector<std::int32_t>& image) {
  Matrix& m = run.d.speb[n];
  const std::int32_t cells = run.nbfre2 - 1;
  for (std::int32_t i = run.it1; i <= run.it2; ++i) {
    // The whole row is turned into colour codes between the panel's limits; the band is cut out of
    // `image` afterwards. The buffer is reused for each record, so its codes must be drawn before
    // the next turn.
    plenx::cscaima_(m.row(i), 1, run.nbfre, run.smi[n], run.sma[n], image, sbla, swhi);
    // Scaling by sizfx - pixsiz leaves room for the width of the last column: with pixsiz = 0.1,
    // px runs from 3.0 at t1 to 17.9 at t2, and the image stays within the 15 wide frame.
    const float px = posfx + (run.time[static_cast<std::size_t>(i - 1)] - run.t1) * (sizfx - pixsiz) / (run.t2 - run.t1);
    if (cells < 1) continue;
    // Offset if1 counted from 0 is index if1 + 1 counted from 1. With if1 = 1 and nbfre2 = 4,
    // three codes are taken, indices 2 to 4.
    const auto codes = std::span<const std::int32_t>(image).subspan(static_cast<std::size_t>(run.if1),
                                                                     static_cast<std::size_t>(cells));
    plenx::ppagima_(px, posfy, -1, pixsiz, sizfy, 0.0f, codes, 1, cells);
  }
}

}  // namespace

// The dot is searched from the last component on, so dots in directory names do not count:
// "data.d/ellipso.resu" gives "data.d/ellipso.ps", "run/a.b.resu" gives "run/a.ps" and
// "run/ellipso" gives "run/ps".
std::string output_name(std::string_view datafile) {
  const std::string path(rt::trim_right(datafile));
  const std::size_t slash = path.rfind('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find('.', base);
  return dot == std::string::npos ? path.substr(0, base) + "ps" : path.substr(0, dot + 1) + "ps";
}

void set_up_page(Run& run) {
  run.psfile = rt::fit(output_name(run.datafile), plot_common::long_text);
  // Has to come before the page is opened: an input already named "x.ps" gives the same output
  // name, and opening the page would overwrite it.
  if (plot_common::input_under_page(run.psfile, {run.datafile}))
    rt::abort_with({rt::list_line("*** the PostScript file " + plot_common::written_page_name(run.psfile) +
                                  " would replace the result file: rename the result file")},
                   aborted_text);
  plenx::dopegra_(ps_unit, run.psfile);
  float pagsx = 0.0f, pagsy = 0.0f;
  plenx::gpagsiz_(pagsx, pagsy);
  plenx::dcolmap_("spectro256");
  draw_frame(run);
  text_at(0.9f, pagsy - 2.9f, ttit, "Waves Polarization");
  text_at(xlab, pagsy - 3.6f, tcom, run.h.titpan);
  text_at(xlab, pagsy - 4.1f, tpar, information_line(run));
  plenx::ppagtav_(xlab, pagsy - 4.6f, -1, tpar, tpar, 0.0f, "Threshold=", run.seuil_visu, "(f5.1)");
  plotpalpol(11.5f, pagsy - 3.2f, 6.5f, 0.8f, run.puimin, run.puimax, 0.2f);
}

void compute_graduations(Run& run) {
  rt::print("calcul des graduations horaire");
  run.valgra.assign(time_marks, 0.0f);
  run.titgra.assign(time_marks, std::string(plenx::time_label_length, ' '));
  // Goes in as the room in the two lists and is read back after cfiggrah as the number of marks to
  // print and draw.
  run.nbgma = static_cast<std::int32_t>(time_marks);
  plenx::cfiggrah(run.t1, run.t2, run.valgra, run.titgra, run.valdt, run.nbgma, run.nbpma);
  rt::print("nb G. marques=", run.nbgma);
  rt::print("nb P. marques=", run.nbpma);
  rt::ListLine values, labels;
  values << "val. grad.=";
  labels << "titgra    =";
  for (std::int32_t i = 0; i < run.nbgma; ++i) {
    values << run.valgra[static_cast<std::size_t>(i)];
    labels << run.titgra[static_cast<std::size_t>(i)];
  }
  rt::write_list_line(rt::units::stdout_unit, values);
  rt::write_list_line(rt::units::stdout_unit, labels);
  rt::print("valdt     =", run.valdt);
  rt::print("calcul des graduations en frequence");
  // The band as the frequency step will correct it: an f2 of 0 reaches the
  // highest frequency (a range of 0 to 0 has no graduation).
  const float fmax = static_cast<float>(run.nbfre) * run.d.df[0];
  // Local copies are corrected here and run.f1 and run.f2 stay untouched, since body calls
  // adjust_band only later. With 512 frequencies and a step of 0.025 Hz, a typed f2 of 0 becomes
  // 12.8 Hz.
  const float f1 = run.f1 < 0.0f ? 0.0f : run.f1;
  const float f2 = run.f2 < 1e-10f ? fmax : run.f2;
  plenx::cfiggra_(f1, f2, run.f1aron, run.f2aron, run.bgy, run.sgy, run.forgy);
  rt::print("f1,f2,f1aron,bgy,sgy=", f1, f2, run.f1aron, run.bgy, run.sgy);
}

void draw_panels(Run& run) {
  float posfy = first_posfy;
  // These carry over from panel to panel: the first is drawn with -20 and 20, the second raises
  // swhi to 500, and the remaining four keep -20 and 500.
  float sbla = -20.0f, swhi = 20.0f, pixsiz = 0.0f;
  std::vector<std::int32_t> image(static_cast<std::size_t>(run.nbfre));
  for (std::size_t n = 0; n < nblocks; ++n) {
    if (n > 0) rt::put("");
    rt::print("plot spectro " + std::to_string(n + 1));
    if (n == 0) {
      swhi = 20.0f;
      sbla = -20.0f;
    } else if (n == 1) {
      swhi = 500.0f;
    }
    draw_labels(n, posfy);
    // The figure must be set before the first columns, frame and graduations are drawn. The column
    // width depends only on the window and the sampling frequency, so it is worked out once and
    // kept for all panels.
    if (n == 0) {
      set_first_figure(run, posfy);
      pixsiz = column_width(run);
    }
    draw_columns(run, n, posfy, pixsiz, sbla, swhi, image);
    // set_first_figure gave the characters a first size of 0; only the bottom panel gets tgrx, so
    // the time labels shared by the six panels appear once, under the last.
    if (n == nblocks - 1) plenx::dgrasiz_(tgrx, tgra);
    // Frame and graduations come after the columns, so that the image does not cover them.
    plenx::pfigfra_();
    plenx::pfiggrah(run.valgra, run.titgra, run.valdt, run.nbgma, run.nbpma);
    // The start is one big step above f1aron: with f1aron = 0 and bgy = 2 it is 2, not the lower
    // edge.
    plenx::pfiggray(run.f1aron + run.bgy, run.bgy, run.sgy, run.forgy);
    // posfy is not moved after the last panel, since the UT text below is placed from that panel's
    // lower edge.
    if (n < nblocks - 1) {
      posfy = posfy - sizfy - decay;
      plenx::dfigori_(posfx, posfy);
    }
  }
  text_at(0.8f, posfy - 0.8f, 0.4f, "UT");
}

// body calls this just before end_run, which does not return, so nothing can be drawn or closed
// after it.
void close_page() { plenx::dclogra_(); }

}  // namespace plot_wave_ellipse

// The page: output name, frame, title block, window lines and the two
// figures.
#include "plenxlib/plenxlib.hpp"
#include "programs/plot_mean_psd/plot_mean_psd.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace plot_mean_psd {
namespace {

using plot_common::characters;

// Common length of the parameter and spin lines; trailing blanks are trimmed again before a line
// goes on the page.
constexpr std::size_t work_length = 140;

// Writes a line of the title block on the page and as a free-form line.
void title_line(float x, float y, const std::string& work) {
  plenx::ppagcha_(x, y, -1, tccom, tccom, 0.0f, rt::trim_right(work));
  rt::print(work);
}

// The title line at (2.0, pagsy - 3.5): a line that would come nearer the
// page's right edge than `margin` is written smaller, so that it ends that far
// before the edge, as the waveform plotters' figure titles do (15 cm figures
// from x = 3 cm on the 18.6 cm page: 0.6 cm).
void title_line_on_page(float pagsx, float pagsy, std::string_view titspe, float tccom_) {
  constexpr float x = 2.0f;
  constexpr float margin = 0.6f;
  const std::string_view line = rt::trim_right(titspe);
  std::int32_t font = 0;
  // The width of a text depends on the font, so the current one is asked for; the caller must have
  // chosen it already.
  plenx::gfonnum_(font);
  // On the 18.6 cm page the line may take 18.6 - 0.6 - 2.0 = 16 cm.
  const float height = plenx::fitting_height(line, font, tccom_, pagsx - margin - x);
  plenx::ppagcha_(x, pagsy - 3.5f, -1, height, height, 0.0f, line);
}

void draw_frame(const Run& run, const std::string& psfile) {
  const auto& m = zsf::manda_param;
  const std::string titleft = plot_common::joined_title(
      {m.mission_name, "-", plot_common::observatory_digit(m.observatory_number), "/", m.experiment_name});
  // The path's length plus 7 characters: the whole name but its trailing
  // blanks whenever the path holds four characters or more.
  const std::size_t isp = rt::len_trim(run.sp_file);
  // The ending "_ave_spe.ps" has 11 characters and replaces 4, hence the 7: a path of 12
  // characters gives a page name of 19.
  const std::string signat = plot_common::signature(std::string_view(psfile).substr(0, isp + 7));
  rt::print("plot du cadre avec titre gauche et droit, signature et date");
  float tcl = 0.4f;
  plenx::plotframe(titleft, tcl, run.titright, 0.35f, signat);
}

// Placed from posfy, so it must run before draw_page moves that to the lower figure. The first
// line stands at 13.2 + 8.6 + 1.1 = 22.9 cm, the second 1.6 x 0.27 = 0.432 cm below it.
void window_lines(const Run& run) {
  float yy = run.posfy + sizfy + 1.1f;
  plenx::ppagcha_(2.0f, yy, -1, tccom, tccom, 0.0f, "Starting time: " + run.datiso1);
  yy = yy - 1.6f * tccom;
  plenx::ppagcha_(2.0f, yy, -1, tccom, tccom, 0.0f, "Ending  time: " + run.datiso2);
}

void page_texts(Run& run) {
  const auto& m = zsf::manda_param;
  const auto& o = zsf::optio_param;
  const auto& c = zsf::const_data;
  const std::string units = characters(m.data_units, 1, 2);
  // The label text is cut at steps of 12 characters, two from each. Fitting to 8 makes sure that
  // index 1 exists for the change to L and R below.
  run.laby = {rt::fit(characters(m.data_label, 1, 2), 8), rt::fit(characters(m.data_label, 13, 14), 8),
              rt::fit(characters(m.data_label, 25, 26), 8)};
  const std::string titspe = plot_common::joined_title({o.title, "  -  ", o.sub_title}, 128);
  if (circular(run)) {
    // Only the second character changes, so "Bx" and "By" would become "BL" and "BR"; the third
    // component keeps its name.
    run.laby[0][1] = 'L';
    run.laby[1][1] = 'R';
  }
  rt::print("plot des titres  et label specifiques de la page");
  const float fs = to_single(c.spin_period);
  const float srasc = c.spin_gei_right_ascension;
  const float sdec = c.spin_gei_declination;
  const float fc = c.frequency_cut_off;
  // The units are added to the title already in run, so a second call would add them twice. With
  // "nT" the result is "Log Power Spectral Density (nT^2/Hz )".
  run.titpan = rt::fit(std::string(rt::trim_right(run.titpan)) + " (" + std::string(rt::trim_right(units)) + "^2/Hz )",
                       120);
  plot_tit_spectro_(nbspe2(run), run.f1, run.f2, fc, fs, run.dt, run.df, sdec, srasc, run.titpan, titspe, tctit,
                    tccom);
}

}  // namespace

// For example, "toto_GSE.zsf" gives "toto_GSE_ave_spe.ps", in the same directory as the input.
std::string output_name(std::string_view sp_file) {
  return rt::fit(plot_common::path_less_suffix(sp_file) + "_ave_spe.ps", plot_common::long_text);
}

void plot_tit_spectro_(std::int32_t nbp, float f1, float f2, float fc, float fs, float dt, float df, float sdec,
                       float srasc, std::string_view titpan, std::string_view titspe, float tctit_, float tccom_) {
  float pagsx = 0.0f;
  float pagsy = 0.0f;
  plenx::gpagsiz_(pagsx, pagsy);
  rt::print("plot des titres et parametres...");
  rt::print("nbp,f1,f2,fc,fs,dt,df=", nbp, f1, f2, fc, fs, dt, df);
  plenx::dfontyp_("h");
  plenx::ppagcha_(4.8f, pagsy - 2.8f, -1, tctit_, tctit_, 0.0f, rt::trim_right(titpan));
  title_line_on_page(pagsx, pagsy, titspe, tccom_);

  std::string fornbp(12, ' ');
  // The format for nbp is made at run time. Its outer parentheses are cut off so that it can stand
  // inside the longer format: "(i4)" becomes i4 between 'N=' and '  dt='.
  plenx::cbesfori(nbp, fornbp);
  const std::string_view descriptor = rt::trim_right(fornbp);  // "(iN)"
  const std::string form = "('N='," + std::string(descriptor.substr(1, descriptor.size() - 2)) +
                           ",'  dt=',f12.6,' s df=',f8.5,' Hz  Fc=',f10.6,' F1=',f10.6,' F2=',f10.4)";
  // The values must keep the order of the fields in form: count, dt, df, Fc, F1, F2.
  const std::string work = rt::fit(rt::fmt::format_line(form, nbp, dt, df, fc, f1, f2), work_length);
  plenx::ppagcha_(2.0f, pagsy - 3.9f, -1, tccom_, tccom_, 0.0f, rt::trim_right(work));
  rt::print(work);

  // The heading and its values are written together or not at all, depending on whether the spin
  // values are plausible.
  if (plot_common::plausible_spin(sdec, srasc, fs)) {
    title_line(0.3f, pagsy - 2.3f, rt::fit("S_dec    S_rasc     S_freq", work_length));
    title_line(0.2f, pagsy - 2.7f,
               rt::fit(rt::fmt::format_line("(f7.2,2x,f7.2,3x,f8.6)", sdec, srasc, fs), work_length));
  }
}

void draw_page(Run& run) {
  rt::put("");
  const std::string equals_rule(53, '=');
  rt::print(equals_rule);
  rt::print("ouverture du fichier graphique, cadre et mise en page");
  rt::print(equals_rule);
  const std::string psfile = output_name(run.sp_file);
  // Tested before dopegra_, because opening the page would already overwrite an input of the same
  // name.
  if (plot_common::input_under_page(psfile, {run.sp_file}))
    rt::abort_with({rt::list_line("*** the PostScript file " + plot_common::written_page_name(psfile) +
                                  " would replace the input file")},
                   aborted_text);
  plenx::dopegra_(ps_unit, psfile);
  float pagsx = 0.0f;
  float pagsy = 0.0f;
  plenx::gpagsiz_(pagsx, pagsy);
  draw_frame(run, psfile);
  rt::print(zsf::manda_param.data_label);
  page_texts(run);
  window_lines(run);

  // The upper figure has no frequency label; the text is set only for the lower one.
  run.labx = "";
  run.linlog = 0;
  rt::print("nbfre2=", run.nbfre2);
  plot_ave_spe(run);

  // The lower figure starts at 13.2 - 8.6 - 1.4 = 3.2 cm, which leaves 1.4 cm between the two.
  run.posfy = run.posfy - sizfy - 1.4f;
  run.labx = "Frequency (Hz)";
  run.linlog = 1;
  plot_ave_spe(run);

  // Closes the page only after both figures; the termination line follows in end_run.
  plenx::dclogra_();
}

}  // namespace plot_mean_psd

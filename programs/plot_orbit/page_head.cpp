// The plot file and the head of the page: frame with titles and signature,
// title line, count line and period line.
#include <string>

#include "plenxlib/plenxlib.hpp"
#include "programs/plot_common/answers.hpp"
#include "programs/plot_common/page_name.hpp"
#include "programs/plot_orbit/orbit.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace orbit {

namespace {

// The copy into a std::string lets the result be joined with + to literals and other strings.
std::string trimmed(std::string_view s) { return std::string(rt::trim_right(s)); }

constexpr float tcl = 0.4f;     // left title
constexpr float tcr = 0.35f;    // right title
constexpr float tctit = 0.35f;  // title line
constexpr float tccom = 0.25f;  // count and period lines

}  // namespace

// A path of fewer than four characters leaves nothing before ".ps".
std::string plot_name_beside(std::string_view vt_file) { return plot_common::path_less_suffix(vt_file) + ".ps"; }

// The name check comes before dopegra_ so that a refused run ends with the inputs untouched. It
// also catches a plot name that is a hard or symbolic link to an input. The pen width, font and
// title size are set on the opened plot, ahead of the page head.
void open_plot(const Program& p, const std::string& name, const std::vector<std::string>& inputs) {
  if (const auto input = plot_common::input_under_page(name, inputs))
    rt::abort_with({rt::list_line(plot_common::page_replaces_input_text(name, *input))}, p.aborted_text);
  plenx::dopegra_(first_unit, name);
  plenx::dlinwid_(1.5f);
  plenx::dfontyp_("h");
  plenx::dtitsiz_(0.35f);
  rt::print("Trace les variables du plot");
}

std::string single_left_title() {
  const zsf::mandatory_param& m = zsf::manda_param;
  // The number is edited in a field one character wide: 3 gives "CLUSTER-3/AUX/POSITIONS", while
  // 12 does not fit and shows as "CLUSTER-*".
  return rt::fit(trimmed(m.mission_name) + "-" + rt::fmt::edit_i(m.observatory_number, 1) + "/" +
                     trimmed(m.experiment_name) + "/" + trimmed(m.experiment_mode),
                 title_length);
}

// Needs the plot open, since it draws at once and asks the library for the page size.
void draw_page_head(const std::string& titleft, const Load& first, const std::string& name) {
  const std::string signat = "PlenxLib plot - " + trimmed(name) + " - " + zsf::give_zev_version().substr(0, 8);
  rt::print("plot du cadre avec titre gauche et droit, signature et date");
  float left_size = tcl;
  plenx::plotframe(titleft, left_size, first.titright, tcr, signat);

  float spx = 0.0f, spy = 0.0f;
  // Heights are measured down from the top of the drawable page. With spy = 27.3 cm the title sits
  // at 24.7, the period at 24.0 and the count at 23.1.
  plenx::gpagsiz_(spx, spy);
  rt::print("plot du titre");
  std::string title = trimmed(zsf::optio_param.title) + "  -  " + trimmed(zsf::optio_param.sub_title);
  if (title.size() > path_length) title.resize(path_length);
  plenx::ppagcha_(spx / 2.0f, spy - 2.6f, 0, tctit, tctit, 0.0f, title);

  rt::print("plot du commentaire haut gauche");
  const float dt = static_cast<float>(zsf::optio_param.time_resolution);
  // The count is nbvec, the records kept after fill values are dropped, so 121 blocks with one
  // fill value show 120. A resolution of 60 s is edited as 0.600E+02.
  const std::string count =
      rt::fmt::format_line("(a,i9,a,e12.3,a)", std::string("Nb. Pts= "), first.nbvec, std::string("    <dt> ="), dt,
                           std::string(" s"));
  plenx::ppagcha_(0.5f, spy - 4.2f, -1, tccom, tccom, 0.0f, trimmed(count));

  rt::print("plot de la duree");
  const std::string period = "Period: " + first.datiso1 + "  to  " + first.datiso2;
  plenx::ppagcha_(spx / 2.0f, spy - 3.3f, 0, tccom, tccom, 0.0f, trimmed(period));
}

}  // namespace orbit

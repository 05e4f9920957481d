/*
 * Opens the PostScript output, changes its pages and closes it, while a log of times, page extents
 * and vector counts goes to standard output. The open starts page 1 through the same page change
 * as later pages, so counters and extents are reset before that call. The figures of the current
 * page sit in shared records; they are reported and added to the run totals at the next page
 * change, or at the close for the last page. The page change and the close both need an open
 * output.
 */
#include "plenxlib/output_file.hpp"

#include <string>

#include "plenxlib/clock.hpp"
#include "plenxlib/driver.hpp"
#include "plenxlib/fonts.hpp"
#include "plenxlib/open_defaults.hpp"
#include "plenxlib/page_setup.hpp"
#include "plenxlib/ps_output.hpp"
#include "plenxlib/state.hpp"
#include "runtime/clock.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/units.hpp"

namespace plenx {
namespace {

using detail::fixed;
using detail::integer;

// An empty extent is stored inside out, minimum above maximum, so that a min and max with the
// first page coordinate yields that coordinate for both.
constexpr float empty_min_cm = 1.0e36f;
constexpr float empty_max_cm = -1.0e36f;
const std::string ten_blanks(10, ' ');

void say(const std::string& line) { rt::units::write_line(rt::units::stdout_unit, line); }

std::string clock_time() {
  std::string t(8, ' ');
  gditime_(t);
  return t;
}

void empty_extent() {
  boupag.xminb = empty_min_cm;
  boupag.xmaxb = empty_max_cm;
  boupag.yminb = empty_min_cm;
  boupag.ymaxb = empty_max_cm;
}

std::string vector_counts(std::int32_t up, std::int32_t down) {
  // The sum is widened to 64 bits because two 32-bit counts can overflow when added; 120 up and 30
  // down print 150.
  return ten_blanks + "/ nb vectors    :" + integer(std::int64_t{up} + down, 8) + integer(up, 8) + " up," +
         integer(down, 8) + " down";
}

void report_page_counts() {
  say(vector_counts(numvec.nbppo, numvec.nbpmo));
  say(ten_blanks + "/ XY min-max    :   " + fixed(boupag.xminb, 8, 2) + fixed(boupag.xmaxb, 8, 2) + "    " +
      fixed(boupag.yminb, 8, 2) + fixed(boupag.ymaxb, 8, 2));
}

// Elapsed seconds of the run: the difference of the two seconds-of-year
// counts within one year, the true difference across a year end.
std::int32_t run_seconds(std::int32_t end_month, std::int32_t end_day, std::int32_t end_year, std::int32_t end_h,
                         std::int32_t end_m, std::int32_t end_s, std::int64_t end_seconds) {
  std::int64_t d = 0;
  if (end_year == statim.ian1) {
    std::int32_t start = 0;
    std::int32_t end = 0;
    cdatsoy_(statim.mm1, statim.jj1, statim.ian1, statim.ih1, statim.im1, statim.is1, start);
    cdatsoy_(end_month, end_day, end_year, end_h, end_m, end_s, end);
    d = std::int64_t{end} - start;
  } else {
    // Seconds of the year restart in January, so a run that crosses a year end uses the absolute
    // clock saved at the open.
    d = end_seconds - sdrmem.start_seconds;
  }
  // A clock set back during the run would give a negative time, reported as 0; the upper clamp
  // keeps the narrowing cast in range.
  if (d < 0) d = 0;
  if (d > 2147483647) d = 2147483647;
  return static_cast<std::int32_t>(d);
}

std::string duration_line(std::int32_t seconds) {
  std::int32_t month = 0, day = 0, years = 0, h = 0, m = 0, s = 0;
  csoydat_(seconds, month, day, years, h, m, s);
  std::string line = ten_blanks + "/ Duration      :";
  if (seconds >= 86400) line += integer(day, 3) + " j " + integer(years, 1) + " an     ";
  return line + integer(h, 2) + "h " + integer(m, 2) + " m " + integer(s, 2) + " s";
}

}  // namespace

void dopegra_(std::int32_t ifc, std::string_view psfile) {
  std::int32_t nc = 0;
  cchalen_(psfile, nc);
  statim.nc = nc;
  // At most 255 characters are kept for the closing message, which cuts them again to nc; the
  // driver gets the name already cut to nc.
  npsfil.psfil = std::string(psfile.substr(0, 255));
  const std::string name(psfile.substr(0, static_cast<std::size_t>(nc)));

  // The start is kept both as calendar fields and as absolute seconds, since run_seconds needs one
  // or the other depending on the year of the close.
  sys_gdattim(statim.mm1, statim.jj1, statim.ian1, statim.ih1, statim.im1, statim.is1);
  sdrmem.start_seconds = rt::unix_seconds_now();
  std::string date(18, ' ');
  gusdate_(date);
  statim1.datim1.assign(29, ' ');
  gusdati_(statim1.datim1);
  const std::string time = clock_time();

  say(" " + std::string(79, '='));
  say(" PLENXLIB / time " + time + " : Running PLENXLIB V " + std::string(version_text) + " " + date);
  say(std::string(25, ' ') + " : Opening PostScript file " + name + " (unit " + integer(ifc, 2) + ")");
  say(" " + std::string(79, '-'));

  // With the page count at 0, the dpagnew_ call below counts page 1 and skips the end-of-page
  // report.
  pagnum.npage = 0;
  numvec = numvec_record{};
  empty_extent();
  grasty.logstx = 0;
  grasty.logsty = 0;

  sdr_dopegra(ifc, name);
  pagsiz.tpx = 18.6f;
  pagsiz.tpy = 27.3f;
  dpagnew_();
  dpagdef_();
  detail::open_figure_defaults();
  sdr_wfilcom("end   dopegra");
}

void dpagnew_() {
  detail::require_open("dpagnew_");
  sdr_wfilcom("begin dpagnew_");
  std::int32_t nupa = 0;
  sdr_dpagnew(nupa);
  sdr_dfonnab(fonnum.nufon, 0.0f);
  const std::string time = clock_time();
  pagnum.npage += 1;
  if (pagnum.npage > 1) {
    // The extent of the ended page must reach the driver before empty_extent wipes it.
    sdr_updbbox();
    say(" PLENXLIB / time " + time + "    : End of page " + integer(pagnum.npage - 1, 4));
    report_page_counts();
    // Page counts go into the totals before they are zeroed, otherwise the final report would lose
    // this page.
    numvec.nbtpo += numvec.nbppo;
    numvec.nbtmo += numvec.nbpmo;
    numvec.nbppo = 0;
    numvec.nbpmo = 0;
    empty_extent();
    sdr_updbbox();  // the new page's box starts empty
    say("");
  }
  say(" PLENXLIB / time " + time + " : Begin  page  " + integer(pagnum.npage, 4) + " Please wait...");
  sdr_wfilcom("end   dpagnew_");
}

void dclogra_() {
  detail::require_open("dclogra_");
  // The last extent is handed over while the output is still open.
  sdr_updbbox();
  sdr_dclogra();

  std::int32_t month = 0, day = 0, year = 0, h = 0, m = 0, s = 0;
  sys_gdattim(month, day, year, h, m, s);
  const std::int64_t end_seconds = rt::unix_seconds_now();
  std::string end_text(29, ' ');
  gusdati_(end_text);
  const std::string time = clock_time();

  say(" PLENXLIB / time " + time + " : End of page " + integer(pagnum.npage, 5));
  report_page_counts();
  say(" " + std::string(79, '-'));
  say(" PLENXLIB / Starting plot : " + std::string(rt::trim_right(statim1.datim1)) + " U.T.");
  say(ten_blanks + "/ Ending   plot : " + std::string(rt::trim_right(end_text)) + " U.T.");
  say(duration_line(run_seconds(month, day, year, h, m, s, end_seconds)));
  say(ten_blanks + "/ nb pages      :" + integer(pagnum.npage, 8));
  // The last page never meets another page change, so its counts join the totals here, after its
  // own report has printed them.
  numvec.nbtpo += numvec.nbppo;
  numvec.nbtmo += numvec.nbpmo;
  say(vector_counts(numvec.nbtpo, numvec.nbtmo));
  say(" PLENXLIB / time " + clock_time() + " : Close PostScript file " +
      npsfil.psfil.substr(0, static_cast<std::size_t>(statim.nc)));
  say(std::string(28, ' ') + "---> Ready to print");
  say(" " + std::string(79, '='));
}

}  // namespace plenx

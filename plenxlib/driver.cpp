/*
 * Writes the PostScript plot file from header to trailers and keeps the bounding boxes that go
 * into it. Opening resets the page counter and both boxes, then writes header, margins and setup;
 * each new page ends the one before it and starts with a cleared page box; closing ends the last
 * page and writes the document totals. The state lives in shared structures, so a file must be
 * open before a page is started, a comment written or the file closed. Boxes arrive in centimetres
 * and are kept in points.
 */
#include "plenxlib/driver.hpp"

#include <algorithm>
#include <cmath>

#include "plenxlib/clock.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/prolog.hpp"
#include "plenxlib/ps_output.hpp"
#include "plenxlib/state.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace plenx {
namespace {

using detail::integer;
using detail::ps_line;

// An empty box has its minimum above its maximum, so the first std::min or std::max replaces both,
// and box_text can recognise a box that holds nothing.
constexpr float empty_min_points = 1.0e9f;
constexpr float empty_max_points = 0.0f;
// Box values stay within the eight columns they are written in.
constexpr double box_limit = 9999998.0;

void empty_page_box() {
  sdrbbo.xmip = empty_min_points;
  sdrbbo.xmap = empty_max_points;
  sdrbbo.ymip = empty_min_points;
  sdrbbo.ymap = empty_max_points;
}

// Called only at opening: the document box gathers all pages, while the page box starts afresh on
// each one.
void empty_document_box() {
  sdrbbo.xmimip = empty_min_points;
  sdrbbo.xmamap = empty_max_points;
  sdrbbo.ymimip = empty_min_points;
  sdrbbo.ymamap = empty_max_points;
}

// The limit leaves room for the sign and for the 1 added in box_max: -9999998 fills eight columns
// and the largest maximum, 9999999, takes seven.
std::int64_t box_min(float v) {
  return detail::to_int_checked(std::clamp(static_cast<double>(v), -box_limit, box_limit));
}
// One point is added so that the box still covers the fraction lost in the conversion to a whole
// number.
std::int64_t box_max(float v) { return box_min(v) + 1; }

// The box as x minimum, y minimum, x maximum, y maximum in eight columns
// each; a box that holds nothing is 0 0 0 0.
std::string box_text(float xmin, float xmax, float ymin, float ymax) {
  // The negated comparisons make a NaN count as an empty box too.
  if (!(xmin <= xmax) || !(ymin <= ymax)) {
    return integer(0, 8) + integer(0, 8) + integer(0, 8) + integer(0, 8);
  }
  return integer(box_min(xmin), 8) + integer(box_min(ymin), 8) + integer(box_max(xmax), 8) +
         integer(box_max(ymax), 8);
}

std::string page_box_text() { return box_text(sdrbbo.xmip, sdrbbo.xmap, sdrbbo.ymip, sdrbbo.ymap); }

bool ends_with_ps(std::string_view name) {
  return name.size() >= 3 && name.substr(name.size() - 3) == ".ps";
}

void write_document_media() {
  // A4 first, then A3 to A0 as continuation lines.
  for (int sheet = 4; sheet >= 0; --sheet) {
    const auto k = static_cast<std::size_t>(sheet);
    // Both prefixes are 18 characters long, which keeps the sheet numbers and sizes in the same
    // columns. The sheet number is also the index: A4 reads element 4, 595 by 842 points.
    std::string line = sheet == 4 ? "%%DocumentMedia: A" : "%%+              A";
    line += integer(sheet, 1) + integer(sdrpag.supsx[k], 5) + integer(sdrpag.supsy[k], 5) + " 0 () ()";
    ps_line(line);
  }
}

}  // namespace

void sdr_dopegra(std::int32_t ifcps, std::string_view psfile) {
  std::string name(psfile);
  if (!ends_with_ps(name)) {
    upwarni_("name of graphical file must be a .ps file, suffix .ps added");
    name += ".ps";
  }
  // A file still open from an earlier open keeps what was written to it; it
  // gets no trailer (closed below when it sits on the same unit).
  if (sdrmem.file_open) detail::ps_flush();
  sdrpag.supsx = {2384, 1684, 1191, 842, 595};
  sdrpag.supsy = {3370, 2384, 1684, 1191, 842};
  empty_page_box();
  empty_document_box();
  sdrcom.ifc = ifcps;
  sdrcom.numpag = 0;
  sdrcom.lc = 0;
  sdrcom.is = 0;

  // The unit is released before it is opened again, since an earlier plot may still be using it.
  rt::units::close(ifcps);
  if (!rt::units::open_write(ifcps, name)) {
    rt::io_failure("I/O failure: cannot open the PostScript file " + name + " for writing (unit " +
                   std::to_string(ifcps) + ")");
  }
  detail::ps_discard();
  // Must be set before sdr_dpagsiz below, whose comment records go through sdr_wfilcom and need an
  // open file.
  sdrmem.file_open = true;

  std::string date(29, ' ');
  gusdati_(date);
  detail::write_header(date, write_document_media);
  sdr_dpagsiz(18.6f, 27.3f, 1.2f, 1.2f);
  detail::write_setup_end();
}

void sdr_dpagnew(std::int32_t& nupa) {
  detail::require_open("dpagnew_");
  // Any unfinished path is stroked first, so that it lands on the old page, before its restore and
  // showpage.
  detail::ps_stroke_pending();
  sdrcom.numpag += 1;
  nupa = sdrcom.numpag;
  if (sdrcom.numpag > 1) {
    // Written before empty_page_box further down, while the box still describes the page being
    // ended. The first page has no predecessor and skips this block.
    ps_line("%%PageBoundingBox: " + page_box_text());
    ps_line("restore");
    ps_line("showpage");
    ps_line("%%PageTrailer");
    ps_line("");
  }
  ps_line("");
  ps_line("%%Page: " + integer(sdrcom.numpag, 4) + " " + integer(sdrcom.numpag, 4));
  ps_line("%%PageOrientation: Portrait");
  ps_line("%%PageBoundingBox: (atend)");
  ps_line("save");
  ps_line("");
  ps_line("0 setlinejoin");
  ps_line("0 setlinecap");
  empty_page_box();
  sdrcom.lc = 0;
  sdrcom.is = 0;
  // The restore that ended the old page also undid its font selection, so the remembered font and
  // size no longer hold and are cleared.
  sdrmem.last_font = 0;
  sdrmem.last_size = 0.0f;
  sdrmem.path_open = false;
}

void sdr_dpagsiz(float spax, float spay, float smax, float smay) {
  // Written as a negated comparison so that a NaN is refused too; exactly 1 is refused as well.
  if (!(spax > 1.0f)) uperror_("sdr_dpagsiz: spax <1cm");
  if (!(spay > 1.0f)) uperror_("sdr_dpagsiz: spay <1cm");
  sdr_wfilcom("begin dpagsiz_");
  // Margins come in centimetres and are kept in points: 1.2 becomes about 34.02. sdr_tcmiups adds
  // them to every position it converts.
  sdrpag.smarx = smax * 72.0f / 2.54f;
  sdrpag.smary = smay * 72.0f / 2.54f;
  sdr_wfilcom("end   dpagsiz_");
}

void sdr_dclogra() {
  detail::require_open("dclogra_");
  if (sdrcom.lc == 1) ps_line("stroke");
  sdrcom.lc = 0;
  ps_line("");
  ps_line("% PLENXLIB / sps_dclogra : system_postscript_close_graphical_file");
  ps_line("restore");
  ps_line("showpage");
  ps_line("%%PageTrailer");
  ps_line("%%PageBoundingBox: " + page_box_text());
  ps_line("");
  ps_line("%%Trailer");
  ps_line("%%BoundingBox: " + box_text(sdrbbo.xmimip, sdrbbo.xmamap, sdrbbo.ymimip, sdrbbo.ymamap));
  ps_line("%%Pages: " + integer(sdrcom.numpag, 8));
  ps_line("%%EOF");
  detail::ps_flush();
  sdrmem.file_open = false;
  // Flushing first brings out errors of writes still held back, so write_failed sees them. The
  // path is read before the unit is closed because the failure message needs it.
  rt::units::flush(sdrcom.ifc);
  const bool failed = rt::units::write_failed(sdrcom.ifc);
  const std::string path = rt::units::path_of(sdrcom.ifc);
  if (!failed) {
    rt::units::close(sdrcom.ifc);
    return;
  }
  // A page cut by a failed write lacks its trailer: it is removed, not left
  // beside the failure report.
  rt::units::close_delete(sdrcom.ifc);
  rt::io_failure("I/O failure: writing the PostScript file " + path + " failed");
}

void sdr_wfilcom(std::string_view com) {
  detail::require_open("sdr_wfilcom");
  if (com.substr(0, 5) == "begin") ps_line("");
  std::string line = "%PLENXLIB: ";
  line += com;
  ps_line(line);
}

void sdr_updbbox() {
  if (boupag.xminb <= boupag.xmaxb && boupag.yminb <= boupag.ymaxb) {
    // The page box is replaced by the converted corners, whereas the document box below only
    // grows. An empty boupag clears the page box and returns early, leaving the document box as it
    // was.
    sdr_tcmiups(boupag.xminb, boupag.yminb, sdrbbo.xmip, sdrbbo.ymip);
    sdr_tcmiups(boupag.xmaxb, boupag.ymaxb, sdrbbo.xmap, sdrbbo.ymap);
  } else {
    empty_page_box();
    return;
  }
  sdrbbo.xmimip = std::min(sdrbbo.xmimip, sdrbbo.xmip);
  sdrbbo.ymimip = std::min(sdrbbo.ymimip, sdrbbo.ymip);
  sdrbbo.xmamap = std::max(sdrbbo.xmamap, sdrbbo.xmap);
  sdrbbo.ymamap = std::max(sdrbbo.ymamap, sdrbbo.ymap);
}

void sdr_tcmiups(float pox, float poy, float& opsx, float& opsy) {
  // With a margin of 34.02 points, 10 cm becomes 283.46 + 34.02 = 317.48 points.
  opsx = pox * points_per_cm + sdrpag.smarx;
  opsy = poy * points_per_cm + sdrpag.smary;
}

void ucomfor_(float& xups, float& yups, std::string& fx, std::string& fy) {
  // Limiting comes first because the field widths are taken from the limited values, which also go
  // back to the caller.
  xups = detail::coord_limit(xups);
  yups = detail::coord_limit(yups);
  fx = "F" + std::to_string(detail::coord_width(xups)) + ".2";
  fy = "F" + std::to_string(detail::coord_width(yups)) + ".2";
}

}  // namespace plenx

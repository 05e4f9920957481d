/*
 * Turns pen moves in page centimetres into PostScript path operators. The page routines map a
 * point onto the upright sheet, pass it to the sdr_ routines that write the moveto or lineto, then
 * count the move and widen the page bounds. sdrcom.is separates lines from fills (0 no shape, 1
 * shape announced, 2 or more inside it), and sdrcom.lc at 1 marks a stroke still owed.
 */
#include "plenxlib/pen.hpp"

#include <string>

#include "plenxlib/driver.hpp"
#include "plenxlib/ps_output.hpp"
#include "plenxlib/state.hpp"

namespace plenx {
namespace {

struct SheetPoint {
  float x, y;
};

// The origin offset comes off first, then a landscape page is turned a quarter: with tpy 18.6 and
// no offset, (2, 3) lands at (15.6, 2).
SheetPoint sheet_point(float x, float y) {
  const float px = x - pagori.popagx;
  const float py = y - pagori.popagy;
  if (pagfor.iorpag == 1) return {pagsiz.tpy - py, px};
  return {px, py};
}

// Works on sheet coordinates, after offset and turn. Pen-up moves widen the bounds too.
void record_move(SheetPoint p) {
  penpos.pepox = p.x;
  penpos.pepoy = p.y;
  if (p.x < boupag.xminb) boupag.xminb = p.x;
  if (p.x > boupag.xmaxb) boupag.xmaxb = p.x;
  if (p.y < boupag.yminb) boupag.yminb = p.y;
  if (p.y > boupag.ymaxb) boupag.ymaxb = p.y;
  sdr_updbbox();
}

void write_point(float pox, float poy, const char* op) {
  float x = 0.0f;
  float y = 0.0f;
  sdr_tcmiups(pox, poy, x, y);
  std::string& out = detail::ps_buffer();
  detail::append_coord(out, x);
  out += ' ';
  detail::append_coord(out, y);
  out += op;
  detail::ps_line_done();
}

}  // namespace

// Inside a shape a pen-up move becomes a lineto, so the outline stays one path to fill. The first
// move after dfilzon_ is a moveto and raises the state from 1 to 2.
void sdr_dpagppo(float pox, float poy) {
  detail::require_open("dpagppo_");
  detail::ps_stroke_pending();
  if (sdrcom.is >= 2) {
    write_point(pox, poy, " STP lineto\n");
    sdrcom.is += 1;
  } else {
    write_point(pox, poy, " STP moveto\n");
    if (sdrcom.is == 1) sdrcom.is = 2;
  }
  sdrmem.path_open = true;
  sdrcom.lc = 0;
}

void sdr_ppagpmo(float pox, float poy) {
  detail::require_open("ppagpmo_");
  // A pen-down move that continues no path (first point of a shape, or
  // right after a flush or a text) starts one.
  if (sdrcom.is == 1) {
    detail::ps_stroke_pending();
    write_point(pox, poy, " STP moveto\n");
    sdrcom.is = 2;
  } else if (!sdrmem.path_open) {
    write_point(pox, poy, " STP moveto\n");
  } else {
    write_point(pox, poy, " STP lineto\n");
  }
  sdrmem.path_open = true;
  // The stroke is postponed, so a run of pen-down moves shares one; inside a shape none is owed,
  // as pfilzon_ fills the path.
  sdrcom.lc = sdrcom.is == 0 ? 1 : 0;
}

void dpagppo_(float pox, float poy) {
  const SheetPoint p = sheet_point(pox, poy);
  sdr_dpagppo(p.x, p.y);
  numvec.nbppo += 1;
  record_move(p);
}

void ppagpmo_(float tox, float toy) {
  const SheetPoint p = sheet_point(tox, toy);
  sdr_ppagpmo(p.x, p.y);
  numvec.nbpmo += 1;
  record_move(p);
}

void ppaglin_(float orix, float oriy, float endx, float endy) {
  dpagppo_(orix, oriy);
  ppagpmo_(endx, endy);
}

void ppaghli_(float y) {
  dpagppo_(0.0f, y);
  ppagpmo_(pagsiz.tpx, y);
}

void ppagvli_(float x) {
  dpagppo_(x, 0.0f);
  ppagpmo_(x, pagsiz.tpy);
}

void ppagrec_(float orix, float oriy, float sizx, float sizy) {
  dpagppo_(orix, oriy);
  ppagpmo_(orix + sizx, oriy);
  ppagpmo_(orix + sizx, oriy + sizy);
  ppagpmo_(orix, oriy + sizy);
  ppagpmo_(orix, oriy);
}

void ppagfra_() {
  sdr_wfilcom("begin ppagfra_");
  dpagppo_(0.0f, 0.0f);
  ppagpmo_(pagsiz.tpx, 0.0f);
  ppagpmo_(pagsiz.tpx, pagsiz.tpy);
  ppagpmo_(0.0f, pagsiz.tpy);
  ppagpmo_(0.0f, 0.0f);
  sdr_wfilcom("end   ppagfra_");
}

void dfilzon_() { sdr_dfilzon(); }

void pfilzon_() { sdr_pfilzon(); }

// Writes nothing itself; the next move sees state 1 and first strokes any line still pending.
void sdr_dfilzon() { sdrcom.is = 1; }

void sdr_pfilzon() {
  detail::require_open("pfilzon_");
  detail::ps_line("closepath");
  detail::ps_line("fill");
  detail::ps_line("");
  sdrcom.lc = 0;
  sdrcom.is = 0;
  // fill uses up the current path, so the next pen-down move must begin with a moveto.
  sdrmem.path_open = false;
}

}  // namespace plenx

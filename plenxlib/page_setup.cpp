/*
 * Keeps the page settings in the library's shared state records: the setters write them there and
 * the getters copy them out. dpagdef_ runs the setters one after another to give the default page.
 * The size also goes to the driver, whereas the orientation reorders the stored width and height
 * and sets a flag that the pen routines read to turn each point.
 */
#include "plenxlib/page_setup.hpp"

#include <algorithm>

#include "plenxlib/clock.hpp"
#include "plenxlib/colour_maps.hpp"
#include "plenxlib/driver.hpp"
#include "plenxlib/fonts.hpp"
#include "plenxlib/line_attributes.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/state.hpp"
#include "runtime/fixed_text.hpp"

namespace plenx {

void dpagdef_() {
  dfontyp_("h");
  dlinwid_(3.0f);
  dpagsca_(1.0f, 1.0f);
  dpagfor_("p");
  dheafon_("tital", 0.25f);
  // dpagsiz_ stores the sizes as given and does not sort them by orientation; 18.6 by 27.3 is
  // already upright and so agrees with the "p" set above.
  dpagsiz_(18.6f, 27.3f, 1.2f, 1.2f);
  dheapos_(1, 0.45f);  // header height plus 0.2 cm
  dfoofon_("tital", 0.25f);
  dcolmap_("classic022");
}

void dpagsiz_(float pagsix, float pagsiy, float rmargex, float rmargey) {
  pagsiz.tpx = pagsix;
  pagsiz.tpy = pagsiy;
  sdr_dpagsiz(pagsix, pagsiy, rmargex, rmargey);
}

void dpagfor_(std::string_view pl) {
  const float shorter = std::min(pagsiz.tpx, pagsiz.tpy);
  const float longer = std::max(pagsiz.tpx, pagsiz.tpy);
  const char first = pl.empty() ? ' ' : pl.front();
  if (first == 'p') {
    pagfor.iorpag = 0;
    pagsiz.tpx = shorter;
    pagsiz.tpy = longer;
  } else if (first == 'l') {
    pagfor.iorpag = 1;
    pagsiz.tpx = longer;
    pagsiz.tpy = shorter;
  } else {
    uperror_("dpagfor_: only \"p\" or \"l\"");
  }
}

void dpagsca_(float scax, float scay) {
  pagsca.zomx = scax;
  pagsca.zomy = scay;
}

void dpagori_(float pagorx, float pagory) {
  pagori.popagx = pagorx;
  pagori.popagy = pagory;
}

void dheafon_(std::string_view fontyp, float fonsiz) {
  cfonnum_(fontyp, heafon.ifonh);
  heafon.hfonh = fonsiz;
}

void dfoofon_(std::string_view fontyp, float fonsiz) {
  cfonnum_(fontyp, foofon.ifonf);
  foofon.hfonf = fonsiz;
}

void dheapos_(std::int32_t iposhe, float disthe) {
  heapos.ipohea = iposhe;
  heapos.dishea = disthe;
}

void gpagnum_(std::int32_t& nupag) { nupag = pagnum.npage; }

void gpagsca_(float& scax, float& scay) {
  scax = pagsca.zomx;
  scay = pagsca.zomy;
}

void gpagori_(float& pagorx, float& pagory) {
  pagorx = pagori.popagx;
  pagory = pagori.popagy;
}

void gpagfor_(std::string& pl) {
  if (pagfor.iorpag == 0) {
    rt::fit_into(pl, "p", pl.size());
  } else if (pagfor.iorpag == 1) {
    rt::fit_into(pl, "l", pl.size());
  } else {
    uperror_("gpagfor_: error iorpag only 0 or 1");
  }
}

void gpagsiz_(float& pagsix, float& pagsiy) {
  pagsix = pagsiz.tpx;
  pagsiy = pagsiz.tpy;
}

void gvernum_(float& ver) { ver = library_version; }

void gboubox_(float& x1ups, float& x2ups, float& y1ups, float& y2ups, float& upstocm) {
  x1ups = sdrbbo.xmip;
  x2ups = sdrbbo.xmap;
  y1ups = sdrbbo.ymip;
  y2ups = sdrbbo.ymap;
  // A point is 1/72 inch, so this factor is about 0.0353 and turns the four limits into
  // centimetres.
  upstocm = 2.54f / 72.0f;
}

void gclopar_(std::int32_t& imonth, std::int32_t& iday, std::int32_t& iyear, std::int32_t& ih, std::int32_t& im,
              std::int32_t& is) {
  sys_gdattim(imonth, iday, iyear, ih, im, is);
}

void gpagppo_(float& pox, float& poy) {
  pox = penpos.pepox;
  poy = penpos.pepoy;
}

}  // namespace plenx

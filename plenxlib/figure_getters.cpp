// Figure getters: each copies settings out and changes nothing.
#include <cmath>
#include <string>

#include "plenxlib/figure.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/state.hpp"
#include "runtime/fixed_text.hpp"

namespace plenx {
namespace {

// Two position letters into the start of a text, the rest blank.
void give(std::string& text, std::string_view letters) { text = rt::fit(letters, text.size()); }

}  // namespace

// The origin is the lower left corner of the frame in page centimetres, the point from which
// cfigpag_ measures.
void gfigori_(float& figorx, float& figory) {
  figorx = figori.xz;
  figory = figori.yz;
}

void gfigsiz_(float& figsix, float& figsiy) {
  figsix = figsiz.rx;
  figsiy = figsiz.ry;
}

void gfiglimx(float& xmin, float& xmax) {
  xmin = figlim.x1;
  xmax = figlim.x2;
}

void gfiglimy(float& ymin, float& ymax) {
  ymin = figlim.y1;
  ymax = figlim.y2;
}

bool scale_defined(float scale) { return std::isfinite(scale) && scale != 0.0f; }

void gfigsca_(float& figscx, float& figscy) {
  // The scales are user units per centimetre, or decades per centimetre on a logarithmic axis.
  // They are copied out before the checks, which report an axis whose limits were never given or
  // gave no usable scale.
  figscx = figsca.ex;
  figscy = figsca.ey;
  if (!scale_defined(figsca.ex)) uperror_("gfigsca_: scale x undefined");
  if (!scale_defined(figsca.ey)) uperror_("gfigsca_: scale y undefined");
}

void gfigzat_(float& zoatt) {
  // Guards the division: the diagonal is set by dfigzat_ and is 0 for a figure without size. The
  // ratio gives back the zoom that dfigzat_ was called with.
  if (biggra.diafig < 1.0e-35f) uperror_("gfigzat_: taille de la figure non definie");
  zoatt = biggra.unifig / biggra.diafig;
}

void gtitsiz_(float& titsi) { titsi = titsiz.ttit; }

void gstisiz_(float& stisil, float& stisis) {
  stisil = stisiz.tgm;
  stisis = stisiz.tpm;
}

void glabsiz_(float& rlasix, float& rlasiy) {
  rlasix = labsiz.tlax;
  rlasiy = labsiz.tlay;
}

void ggrasiz_(float& grasix, float& grasiy) {
  grasix = grasiz.tgrax;
  grasiy = grasiz.tgray;
}

void gtitpos_(std::string& titpo) {
  if (titpo.empty()) return;
  give(titpo, titpos.ipotit == 0 ? "b" : "t");
}

void gstipos_(std::string& stipox, std::string& stipoy) {
  // A side of 1 comes back as i; -1 and 0 both come back as o.
  const auto letter = [](int32_t side) { return side == 1 ? 'i' : 'o'; };
  // The letters keep the order in which dstipos_ reads them, and give cuts or pads them to the
  // caller's text size.
  give(stipox, std::string{letter(stipos.ipmabx), letter(stipos.ipmahx)});
  give(stipoy, std::string{letter(stipos.ipmagy), letter(stipos.ipmady)});
}

void glabpos_(std::string& labpox, std::string& labpoy) {
  const auto pick = [](int32_t v, std::string_view three) {
    // Stored codes run from -1 to 1, so adding 1 gives the index into the three letters: 0 picks
    // the c of "lcr". Any other code gives a question mark instead of reading outside the text.
    return v >= -1 && v <= 1 ? std::string(1, three[static_cast<std::size_t>(v + 1)]) : std::string("?");
  };
  give(labpox, pick(labpos.iplabx, "lcr"));
  give(labpoy, pick(labpos.iplaby, "bct"));
}

void ggrapos_(std::string& grapox, std::string& grapoy) {
  give(grapox, grapos.ipgrax == 1 ? "t" : "b");
  give(grapoy, grapos.ipgray == 1 ? "r" : "l");
}

}  // namespace plenx

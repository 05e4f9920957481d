// Linear and logarithmic graduations on the four edges of the current figure.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "plenxlib/driver.hpp"
#include "plenxlib/frame.hpp"
#include "plenxlib/messages.hpp"
#include "plenxlib/number_format.hpp"
#include "plenxlib/page_axes.hpp"
#include "plenxlib/state.hpp"
#include "runtime/fixed_text.hpp"

namespace plenx {
namespace {

// Smallest step accepted for a graduation, and the bound under which a reference counts as 0.
constexpr float epsilon = 1.0e-35f;

// The format of the values and their size: none for a blank format; an fW.0
// format becomes the integer format one position narrower, so that the values
// print without a decimal point.
struct ValueFormat {
  bool given = false;
  std::string text = "*";
  float size = 0.0f;
  std::int32_t width = 0;          // width of the format as given
  std::int32_t printed_width = 0;  // width of the values as printed
};

// Checks the format, splits it into letter, width and decimals, and settles what the axis routines
// receive. A blank format keeps size 0 and text "*", the same pair that is passed for the edge
// without values.
ValueFormat value_format(std::string_view format, float size, std::string_view routine) {
  ValueFormat v;
  if (rt::len_trim(format) == 0) return v;
  uverfor_(format, routine);
  std::string letter(1, ' ');
  std::int32_t n = 0, nd = 0;
  udecfor_(format, letter, n, nd);
  v.given = true;
  v.size = size;
  v.width = n;
  v.printed_width = n;
  // With f6.0 the values print as i5: width stays 6 and printed_width becomes 5, the position of
  // the decimal point being dropped.
  if ((letter == "f" || letter == "F") && nd == 0) {
    v.text = std::string(8, ' ');
    uencfor_(v.text, "i", n - 1, 0);
    v.printed_width = n - 1;
  } else {
    v.text = rt::fit(format, 8);
  }
  return v;
}

// A step below the smallest length, or not a number, cannot graduate.
bool too_small(float step) { return !(step >= epsilon); }

// A reference of 0 outside the limits moves to the lower limit.
float reference(float ref, float lower, float upper) {
  // Only a reference of 0 is moved: with limits 2 to 10 it becomes 2, while a reference of 1 is
  // kept although it lies outside.
  if (std::fabs(ref) < epsilon && (0.0f < lower || 0.0f > upper)) return lower;
  return ref;
}

// Gap of the values from the frame: beyond outward ticks, else half a tick.
float value_gap(std::int32_t ticks_of_value_edge, float outward_factor) {
  // A position of -1 stands for outward ticks. With tgm 0.2 and a factor of 1.5 the gap is 0.3 for
  // outward ticks and 0.1 otherwise.
  return (ticks_of_value_edge == -1 ? outward_factor : 0.5f) * stisiz.tgm;
}

float as_real(std::int32_t i) { return static_cast<float>(i); }

}  // namespace

// Draws the edge without values first, then the edge with them, and records the gap in dgxax for
// pfiglabx. The style must be linear (logstx 0) and both steps at least epsilon.
void pfiggrax(float xref, float bgx, float sgx, std::string_view forx) {
  if (grasty.logstx != 0) uperror_("pfiggrax: grad. style not defines as lin");
  const ValueFormat v = value_format(forx, grasiz.tgrax, "pfiggrax");
  // The width as given is recorded here, whereas pfiggray records the printed width. A blank
  // format leaves the earlier count in place.
  if (v.given) grasiz.ncgrax = v.width;
  if (too_small(bgx)) uperror_("pfiggrax: big graduation <epsi");
  if (too_small(sgx)) uperror_("pfiggrax: small graduation <epsi");
  sdr_wfilcom("begin pfiggrax");
  const float ref = reference(xref, figlim.x1, figlim.x2);
  const float tgm = stisiz.tgm, tpm = stisiz.tpm;
  // These positions multiply the tick lengths. The bottom edge takes the opposite sign to the top
  // one, so that -1 means outward on both, as value_gap expects.
  const float bottom = as_real(stipos.ipmabx), top = as_real(stipos.ipmahx);
  const float xz = figori.xz, yz = figori.yz, rx = figsiz.rx, ry = figsiz.ry;
  const float x1 = figlim.x1, x2 = figlim.x2;
  // ipgrax 0 puts the values on the bottom edge, any other value on the top edge; pfiglabx makes
  // the same test to place its label.
  if (grapos.ipgrax == 0) {
    const float dg = value_gap(stipos.ipmabx, 1.5f);
    ppagaxex(xz, yz + ry, rx, x1, x2, ref, bgx, sgx, top * tgm, top * tpm, 0.0f, 0.0f, "*");
    ppagaxex(xz, yz, rx, x1, x2, ref, bgx, sgx, -bottom * tgm, -bottom * tpm, v.size, dg, v.text);
    grasiz.dgxax = dg;
  } else {
    const float dg = value_gap(stipos.ipmahx, 1.5f);
    ppagaxex(xz, yz, rx, x1, x2, ref, bgx, sgx, -bottom * tgm, -bottom * tpm, 0.0f, 0.0f, "*");
    // The gap is passed negative because the values lie on the other side of the axis here, but
    // dgxax is recorded positive: the label code adds it as a distance on either side.
    ppagaxex(xz, yz + ry, rx, x1, x2, ref, bgx, sgx, top * tgm, top * tpm, v.size, -dg, v.text);
    grasiz.dgxax = dg;
  }
  sdr_wfilcom("end   pfiggrax");
}

// The counterpart of pfiggrax for the left and right edges, with the gap recorded in dgyay for
// pfiglaby.
void pfiggray(float yref, float bgy, float sgy, std::string_view fory) {
  if (grasty.logsty != 0) uperror_("pfiggray: grad. style not defines as lin");
  const ValueFormat v = value_format(fory, grasiz.tgray, "pfiggray");
  // pfiglaby moves its label out by this count plus one, in widths of the digit 1, so the count
  // must match what is printed: f6.0 gives 5, hence six digit widths.
  if (v.given) grasiz.ncgray = v.printed_width;
  if (too_small(bgy)) uperror_("pfiggray: big graduation <epsi");
  if (too_small(sgy)) uperror_("pfiggray: small graduations <epsi");
  sdr_wfilcom("begin pfiggray");
  const float ref = reference(yref, figlim.y1, figlim.y2);
  const float tgm = stisiz.tgm, tpm = stisiz.tpm;
  // Here the right edge takes the opposite sign, again so that -1 means outward on both edges.
  const float left = as_real(stipos.ipmagy), right = as_real(stipos.ipmady);
  const float xz = figori.xz, yz = figori.yz, rx = figsiz.rx, ry = figsiz.ry;
  const float y1 = figlim.y1, y2 = figlim.y2;
  if (grapos.ipgray == 0) {
    const float dg = value_gap(stipos.ipmagy, 1.5f);
    ppagaxey(xz + rx, yz, ry, y1, y2, ref, bgy, sgy, -right * tgm, -right * tpm, 0.0f, 0.0f, "*");
    ppagaxey(xz, yz, ry, y1, y2, ref, bgy, sgy, left * tgm, left * tpm, v.size, dg, v.text);
    grasiz.dgyay = dg;
  } else {
    const float dg = value_gap(stipos.ipmady, 1.5f);
    ppagaxey(xz, yz, ry, y1, y2, ref, bgy, sgy, left * tgm, left * tpm, 0.0f, 0.0f, "*");
    ppagaxey(xz + rx, yz, ry, y1, y2, ref, bgy, sgy, -right * tgm, -right * tpm, v.size, -dg,
             v.text);
    grasiz.dgyay = dg;
  }
  sdr_wfilcom("end   pfiggray");
}

// Logarithmic form of pfiggrax: the lower limit must be above 0 and logstx must be 1. It takes no
// steps or reference, since the decades fix the ticks.
void pfiggrlx(std::int32_t igra) {
  if (figlim.x1 <= 0.0f) uperror_("pfiggrlx: lower bound x1<0. Not with log. plot.");
  if (grasty.logstx != 1) uperror_("pfiggrlx: grad. style not defines as log");
  sdr_wfilcom("begin pfiggrlx");
  // Size 0 leaves the powers of ten unwritten; the ticks, the gap and the character count are
  // handled the same way.
  const float size = igra == 0 ? 0.0f : grasiz.tgrax;
  const float tgm = stisiz.tgm, tpm = stisiz.tpm;
  const float bottom = as_real(stipos.ipmabx), top = as_real(stipos.ipmahx);
  const float xz = figori.xz, yz = figori.yz, rx = figsiz.rx, ry = figsiz.ry;
  const float x1 = figlim.x1, x2 = figlim.x2;
  if (grapos.ipgrax == 0) {
    // The outward factor is 1.4 here against 1.5 on linear axes: with tgm 0.2 the gap is 0.28.
    const float dg = value_gap(stipos.ipmabx, 1.4f);
    ppagaxlx(xz, yz + ry, rx, x1, x2, top * tgm, top * tpm, 0.0f, 0.0f);
    ppagaxlx(xz, yz, rx, x1, x2, -bottom * tgm, -bottom * tpm, size, dg);
    grasiz.dgxax = dg;
  } else {
    const float dg = value_gap(stipos.ipmahx, 1.4f);
    ppagaxlx(xz, yz, rx, x1, x2, -bottom * tgm, -bottom * tpm, 0.0f, 0.0f);
    ppagaxlx(xz, yz + ry, rx, x1, x2, top * tgm, top * tpm, size, -dg);
    grasiz.dgxax = dg;
  }
  grasiz.ncgrax = 2;
  sdr_wfilcom("end   pfiggrlx");
}

// Same scheme as pfiggrlx on the left and right edges, with y1 above 0 and logsty 1 required.
void pfiggrly(std::int32_t igra) {
  if (figlim.y1 <= 0.0f) uperror_("pfiggrly: lower bound y1<0. Not with log plot.");
  if (grasty.logsty != 1) uperror_("pfiggrly: grad. style not defines as log");
  sdr_wfilcom("begin pfiggrly");
  const float size = igra == 0 ? 0.0f : grasiz.tgray;
  const float tgm = stisiz.tgm, tpm = stisiz.tpm;
  const float left = as_real(stipos.ipmagy), right = as_real(stipos.ipmady);
  const float xz = figori.xz, yz = figori.yz, rx = figsiz.rx, ry = figsiz.ry;
  const float y1 = figlim.y1, y2 = figlim.y2;
  if (grapos.ipgray == 0) {
    const float dg = value_gap(stipos.ipmagy, 1.4f);
    ppagaxly(xz + rx, yz, ry, y1, y2, -right * tgm, -right * tpm, 0.0f, 0.0f);
    ppagaxly(xz, yz, ry, y1, y2, left * tgm, left * tpm, size, dg);
    grasiz.dgyay = dg;
  } else {
    const float dg = value_gap(stipos.ipmady, 1.4f);
    ppagaxly(xz, yz, ry, y1, y2, left * tgm, left * tpm, 0.0f, 0.0f);
    ppagaxly(xz + rx, yz, ry, y1, y2, -right * tgm, -right * tpm, size, -dg);
    grasiz.dgyay = dg;
  }
  // A fixed count replaces the format width, so pfiglaby allows four digit widths beyond the gap,
  // even when igra is 0.
  grasiz.ncgray = 3;
  sdr_wfilcom("end   pfiggrly");
}

}  // namespace plenx

// Axis labels and title of the current figure, placed beyond the distances
// that the graduations and labels before them recorded.
#include <cstdint>
#include <string_view>

#include "plenxlib/driver.hpp"
#include "plenxlib/fonts.hpp"
#include "plenxlib/frame.hpp"
#include "plenxlib/state.hpp"
#include "plenxlib/text.hpp"
#include "runtime/fixed_text.hpp"

namespace plenx {
namespace {

constexpr float epsilon = 1.0e-35f;

float width_in_current_font(std::string_view text, float height) {
  float width = 0.0f;
  cchawid_(text, fonnum.nufon, height, width);
  return width;
}

// Start of a text of width `wid` along an edge from `origin` of length
// `length`: -1 at the start, +1 ending at the end, otherwise centred.
float along(std::int32_t placement, float origin, float length, float wid) {
  if (placement == -1) return origin;
  if (placement == 1) return origin + length - wid;
  return origin + length / 2.0f - wid / 2.0f;
}

}  // namespace

void pfiglab_(std::string_view labelx, std::string_view labely) {
  pfiglabx(labelx);
  pfiglaby(labely);
}

void pfiglabx(std::string_view labelx) {
  if (rt::len_trim(labelx) == 0) return;
  sdr_wfilcom("begin pfiglabx");
  float wid = width_in_current_font(labelx, labsiz.tlax);
  if (wid > figsiz.rx) {
    labsiz.tlax = labsiz.tlax * figsiz.rx / wid;
    wid = figsiz.rx;
  }
  const float x = along(labpos.iplabx, figori.xz, figsiz.rx, wid);
  labsiz.dlxax = grasiz.dgxax + 1.5f * grasiz.tgrax;
  const float y = grapos.ipgrax == 0 ? figori.yz - labsiz.dlxax - labsiz.tlax
                                     : figori.yz + figsiz.ry + labsiz.dlxax;
  ppagcha_(x, y, -1, labsiz.tlax, labsiz.tlax, 0.0f, labelx);
  sdr_wfilcom("end   pfiglabx");
}

void pfiglaby(std::string_view labely) {
  if (rt::len_trim(labely) == 0) return;
  sdr_wfilcom("begin pfiglaby");
  float wid = width_in_current_font(labely, labsiz.tlay);
  if (wid > figsiz.ry) {
    labsiz.tlay = labsiz.tlay * figsiz.ry / wid;
    wid = figsiz.ry;
  }
  const float wid1 = width_in_current_font("1", grasiz.tgray);
  labsiz.dlyay = grasiz.dgyay + static_cast<float>(grasiz.ncgray + 1) * wid1;
  const bool left = grapos.ipgray == 0;
  float x = left ? figori.xz - labsiz.dlyay
                 : figori.xz + figsiz.rx + labsiz.dlyay + labsiz.tlay;
  float angle = 90.0f;
  if (labsen.islaby == 1) {
    angle = 0.0f;
    if (left) x -= wid;
  }
  const float y = along(labpos.iplaby, figori.yz, figsiz.ry, wid);
  ppagcha_(x, y, -1, labsiz.tlay, labsiz.tlay, angle, labely);
  sdr_wfilcom("end   pfiglaby");
}

void pfigtit_(std::string_view title) {
  if (!(titsiz.ttit >= epsilon) || rt::len_trim(title) == 0) return;
  sdr_wfilcom("begin pfigtit_");
  // A title wider than the figure is written smaller; the record keeps its size.
  const float tc = fitting_height(title, fonnum.nufon, titsiz.ttit, figsiz.rx);
  titsiz.dtax = grapos.ipgrax == titpos.ipotit ? labsiz.dlxax + labsiz.tlax + 1.5f * tc : 1.5f * tc;
  const float x = figori.xz + figsiz.rx / 2.0f;
  const float y = titpos.ipotit == 1 ? figori.yz + figsiz.ry + titsiz.dtax
                                     : figori.yz - titsiz.dtax - tc;
  ppagcha_(x, y, 0, tc, tc, 0.0f, title);
  sdr_wfilcom("end   pfigtit_");
}

}  // namespace plenx

#include "plenxlib/open_defaults.hpp"

#include <cmath>

#include "plenxlib/state.hpp"

namespace plenx::detail {

void open_figure_defaults() {
  figori.xz = 4.0f;
  figori.yz = 8.0f;
  figsiz.rx = 15.0f;
  figsiz.ry = 10.0f;
  // Size unit: the figure diagonal times the size factor 1.
  biggra.diafig = std::sqrt(figsiz.rx * figsiz.rx + figsiz.ry * figsiz.ry);
  biggra.zofiat = 1.0f;
  biggra.unifig = biggra.zofiat * biggra.diafig;
  const float u = biggra.unifig;
  grasiz.tgrax = u / 60.0f;
  grasiz.tgray = u / 60.0f;
  stisiz.tgm = u / 60.0f;
  stisiz.tpm = u / 120.0f;
  labsiz.tlax = u / 40.0f;
  labsiz.tlay = u / 40.0f;
  titsiz.ttit = u / 30.0f;
  titpos.ipotit = 1;
  labpos.iplabx = 0;
  labpos.iplaby = 0;
  labsen.islaby = 0;
  stipos.ipmabx = -1;
  stipos.ipmahx = 1;
  stipos.ipmagy = 1;
  stipos.ipmady = 1;
  grapos.ipgrax = 0;
  grapos.ipgray = 0;
  figout.ifigout = 0;
  n_marques.n_tick_min = 4;
  n_marques.n_tick_max = 9;
}

}  // namespace plenx::detail

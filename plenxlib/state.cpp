// The instances of the drawing-state records.
#include "plenxlib/state.hpp"

namespace plenx {

// Defines the objects that state.hpp declares extern. No initializers are needed, because each
// number, flag and numeric array has a default in its struct and the strings start empty.
pagsiz_record pagsiz;
pagfor_record pagfor;
pagori_record pagori;
pagsca_record pagsca;
heafon_record heafon;
foofon_record foofon;
heapos_record heapos;
pagnum_record pagnum;
penpos_record penpos;
boupag_record boupag;
numvec_record numvec;
npsfil_record npsfil;
statim_record statim;
statim1_record statim1;
sdrcom_record sdrcom;
sdrbbo_record sdrbbo;
sdrpag_record sdrpag;
fonnum_record fonnum;
lincol_record lincol;
linwid_record linwid;
figori_record figori;
figsiz_record figsiz;
figlim_record figlim;
figsca_record figsca;
grasty_record grasty;
figout_record figout;
biggra_record biggra;
grasiz_record grasiz;
grapos_record grapos;
stisiz_record stisiz;
stipos_record stipos;
n_marques_record n_marques;
labsiz_record labsiz;
labpos_record labpos;
labsen_record labsen;
titsiz_record titsiz;
titpos_record titpos;
colmap_record colmap;
colmac_record colmac;
allmapc_record allmapc;
allmapn_record allmapn;
ibmp_comp_record ibmp_comp;
// Not one of the drawing records: it holds what the driver remembers between calls, and it is
// reset along with them.
driver_memory sdrmem;

// Assigns a fresh default value to each object in place, so references to them stay valid. A
// record added to the header needs a line here as well as its definition, or its old value would
// survive the reset.
void reset_state() {
  pagsiz = pagsiz_record{};
  pagfor = pagfor_record{};
  pagori = pagori_record{};
  pagsca = pagsca_record{};
  heafon = heafon_record{};
  foofon = foofon_record{};
  heapos = heapos_record{};
  pagnum = pagnum_record{};
  penpos = penpos_record{};
  boupag = boupag_record{};
  numvec = numvec_record{};
  npsfil = npsfil_record{};
  statim = statim_record{};
  statim1 = statim1_record{};
  sdrcom = sdrcom_record{};
  sdrbbo = sdrbbo_record{};
  sdrpag = sdrpag_record{};
  fonnum = fonnum_record{};
  lincol = lincol_record{};
  linwid = linwid_record{};
  figori = figori_record{};
  figsiz = figsiz_record{};
  figlim = figlim_record{};
  figsca = figsca_record{};
  grasty = grasty_record{};
  figout = figout_record{};
  biggra = biggra_record{};
  grasiz = grasiz_record{};
  grapos = grapos_record{};
  stisiz = stisiz_record{};
  stipos = stipos_record{};
  n_marques = n_marques_record{};
  labsiz = labsiz_record{};
  labpos = labpos_record{};
  labsen = labsen_record{};
  titsiz = titsiz_record{};
  titpos = titpos_record{};
  colmap = colmap_record{};
  colmac = colmac_record{};
  allmapc = allmapc_record{};
  allmapn = allmapn_record{};
  ibmp_comp = ibmp_comp_record{};
  // Sets file_open to false without touching any file, and sdrcom.ifc is already back to 0, so a
  // file still being written has to be closed before this call.
  sdrmem = driver_memory{};
}

}  // namespace plenx

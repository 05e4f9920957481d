// Transformations between GEI, GEO, MAG, SM, GSM, GSE and GSEQ with the
// axes and angles of the current epoch.
#include "kavumlib/kavumlib.hpp"
#include "kavumlib/time_state.hpp"

namespace kavum {
namespace {

// Converts a vector between geophysical frames by three routes that read the shared epoch timp.
// Frames whose axes are stored in GEI or GEO coordinates go through project one way and expand
// back with the same three axes. Frames that share an axis are linked by a plane rotation with a
// stored cosine and sine, and the remaining pairs chain two such rotations. The epoch must be set
// with cp_time_param or one of its variants before a call, and both directions of a round trip
// need the same epoch.
void put(const V3& v, float& xo, float& yo, float& zo) {
  xo = v[0];
  yo = v[1];
  zo = v[2];
}

// Projections of v on three axes.
void project(float x, float y, float z, const V3& ax, const V3& ay, const V3& az, float& xo,
             float& yo, float& zo) {
  // The dot products are the components in the new frame only if the axes are unit length and
  // mutually perpendicular, and are given in the same source frame as v.
  const V3 v = {x, y, z};
  put({dot(ax, v), dot(ay, v), dot(az, v)}, xo, yo, zo);
}

// The vector whose components on three axes are (x, y, z).
void expand(float x, float y, float z, const V3& ax, const V3& ay, const V3& az, float& xo,
            float& yo, float& zo) {
  // Applies the transpose of the matrix that project uses, which undoes it while the axes are
  // orthonormal. For instance, (1, 0, 0) comes back as ax itself.
  put(combine(x, ax, y, ay, z, az), xo, yo, zo);
}

}  // namespace

void t_gei_to_geo(float x, float y, float z, float& xo, float& yo, float& zo) {
  // GEI and GEO share their Z axis, so z passes through. With cgst 0 and sgst 1, (1, 0, 0) becomes
  // (0, -1, 0), and t_geo_to_gei returns it by reversing the sine's sign. In the zeroed state
  // before an epoch is set, x and y come out 0 and no error is raised.
  put({timp.cgst * x + timp.sgst * y, timp.cgst * y - timp.sgst * x, z}, xo, yo, zo);
}
void t_geo_to_gei(float x, float y, float z, float& xo, float& yo, float& zo) {
  put({timp.cgst * x - timp.sgst * y, timp.cgst * y + timp.sgst * x, z}, xo, yo, zo);
}

// These five projections take axes expressed in GEI. MAG and SM share gm as their third axis,
// while GSM, GSE and GSEQ share gs as their first, which is why one-angle rotations can link them
// further down.
void t_gei_to_mag(float x, float y, float z, float& xo, float& yo, float& zo) { project(x, y, z, timp.xeima, timp.yeima, timp.gm, xo, yo, zo); }
void t_gei_to_sm(float x, float y, float z, float& xo, float& yo, float& zo) { project(x, y, z, timp.xeism, timp.yeism, timp.gm, xo, yo, zo); }
void t_gei_to_gsm(float x, float y, float z, float& xo, float& yo, float& zo) { project(x, y, z, timp.gs, timp.yeigm, timp.zeigm, xo, yo, zo); }
void t_gei_to_gse(float x, float y, float z, float& xo, float& yo, float& zo) { project(x, y, z, timp.gs, timp.gegs, timp.ge, xo, yo, zo); }
void t_gei_to_gseq(float x, float y, float z, float& xo, float& yo, float& zo) { project(x, y, z, timp.gs, timp.yeigq, timp.zeigq, xo, yo, zo); }
// The same frames with their axes expressed in GEO: gd takes the place of gm, ps of gs and pe of
// ge. An axis from the GEI set used here would give a dot product between vectors of different
// frames.
void t_geo_to_mag(float x, float y, float z, float& xo, float& yo, float& zo) { project(x, y, z, timp.xeoma, timp.yeoma, timp.gd, xo, yo, zo); }
void t_geo_to_sm(float x, float y, float z, float& xo, float& yo, float& zo) { project(x, y, z, timp.xeosm, timp.yeosm, timp.gd, xo, yo, zo); }
void t_geo_to_gsm(float x, float y, float z, float& xo, float& yo, float& zo) { project(x, y, z, timp.ps, timp.yeogm, timp.zeogm, xo, yo, zo); }
void t_geo_to_gse(float x, float y, float z, float& xo, float& yo, float& zo) { project(x, y, z, timp.ps, timp.peps, timp.pe, xo, yo, zo); }
void t_geo_to_gseq(float x, float y, float z, float& xo, float& yo, float& zo) { project(x, y, z, timp.ps, timp.yeogq, timp.zeogq, xo, yo, zo); }

// The axis triple must match, in content and order, the one in the opposite t_gei_to_ or t_geo_to_
// routine, or a round trip no longer returns its input.
void t_mag_to_gei(float x, float y, float z, float& xo, float& yo, float& zo) { expand(x, y, z, timp.xeima, timp.yeima, timp.gm, xo, yo, zo); }
void t_sm_to_gei(float x, float y, float z, float& xo, float& yo, float& zo) { expand(x, y, z, timp.xeism, timp.yeism, timp.gm, xo, yo, zo); }
void t_gsm_to_gei(float x, float y, float z, float& xo, float& yo, float& zo) { expand(x, y, z, timp.gs, timp.yeigm, timp.zeigm, xo, yo, zo); }
void t_gse_to_gei(float x, float y, float z, float& xo, float& yo, float& zo) { expand(x, y, z, timp.gs, timp.gegs, timp.ge, xo, yo, zo); }
void t_gseq_to_gei(float x, float y, float z, float& xo, float& yo, float& zo) { expand(x, y, z, timp.gs, timp.yeigq, timp.zeigq, xo, yo, zo); }
void t_mag_to_geo(float x, float y, float z, float& xo, float& yo, float& zo) { expand(x, y, z, timp.xeoma, timp.yeoma, timp.gd, xo, yo, zo); }
void t_sm_to_geo(float x, float y, float z, float& xo, float& yo, float& zo) { expand(x, y, z, timp.xeosm, timp.yeosm, timp.gd, xo, yo, zo); }
void t_gsm_to_geo(float x, float y, float z, float& xo, float& yo, float& zo) { expand(x, y, z, timp.ps, timp.yeogm, timp.zeogm, xo, yo, zo); }
void t_gse_to_geo(float x, float y, float z, float& xo, float& yo, float& zo) { expand(x, y, z, timp.ps, timp.peps, timp.pe, xo, yo, zo); }
void t_gseq_to_geo(float x, float y, float z, float& xo, float& yo, float& zo) { expand(x, y, z, timp.ps, timp.yeogq, timp.zeogq, xo, yo, zo); }

// Rotations by one angle of the epoch about one axis.
void t_mag_to_sm(float x, float y, float z, float& xo, float& yo, float& zo) {
  // The shared axis is Z, so the turn is in x and y: (1, 0, 0) in MAG becomes (cphi, sphi, 0) in
  // SM.
  put({timp.cphi * x - timp.sphi * y, timp.cphi * y + timp.sphi * x, z}, xo, yo, zo);
}
void t_sm_to_mag(float x, float y, float z, float& xo, float& yo, float& zo) {
  put({timp.cphi * x + timp.sphi * y, timp.cphi * y - timp.sphi * x, z}, xo, yo, zo);
}
void t_gsm_to_sm(float x, float y, float z, float& xo, float& yo, float& zo) {
  // The turn is about the common Y axis. With cmu 0.8 and smu 0.6, (0, 0, 1) in GSM becomes (-0.6,
  // 0, 0.8), and t_sm_to_gsm brings it back: x = -0.48 + 0.48 = 0 and z = 0.64 + 0.36 = 1.
  put({timp.cmu * x - timp.smu * z, y, timp.cmu * z + timp.smu * x}, xo, yo, zo);
}
void t_sm_to_gsm(float x, float y, float z, float& xo, float& yo, float& zo) {
  put({timp.cmu * x + timp.smu * z, y, timp.cmu * z - timp.smu * x}, xo, yo, zo);
}
void t_gse_to_gsm(float x, float y, float z, float& xo, float& yo, float& zo) {
  // X is common to GSE and GSM, so y and z turn: (0, 0, 1) in GSE becomes (0, sdze, cdze) in GSM.
  put({x, timp.cdze * y + timp.sdze * z, timp.cdze * z - timp.sdze * y}, xo, yo, zo);
}
void t_gsm_to_gse(float x, float y, float z, float& xo, float& yo, float& zo) {
  put({x, timp.cdze * y - timp.sdze * z, timp.cdze * z + timp.sdze * y}, xo, yo, zo);
}
void t_gse_to_gseq(float x, float y, float z, float& xo, float& yo, float& zo) {
  // The sine terms carry the opposite signs to those in t_gse_to_gsm: here (0, 0, 1) in GSE
  // becomes (0, -stetq, ctetq). Signs copied from one routine to the other would turn the vector
  // the wrong way.
  put({x, timp.ctetq * y - timp.stetq * z, timp.ctetq * z + timp.stetq * y}, xo, yo, zo);
}
void t_gseq_to_gse(float x, float y, float z, float& xo, float& yo, float& zo) {
  put({x, timp.ctetq * y + timp.stetq * z, timp.ctetq * z - timp.stetq * y}, xo, yo, zo);
}

// Chains of two rotations.
void t_mag_to_gsm(float x, float y, float z, float& xo, float& yo, float& zo) {
  float a = 0, b = 0, c = 0;
  // SM is the middle frame because it shares Z with MAG and Y with GSM. The rotations are about
  // different axes, so their order cannot be swapped.
  t_mag_to_sm(x, y, z, a, b, c);
  t_sm_to_gsm(a, b, c, xo, yo, zo);
}
void t_gsm_to_mag(float x, float y, float z, float& xo, float& yo, float& zo) {
  float a = 0, b = 0, c = 0;
  t_gsm_to_sm(x, y, z, a, b, c);
  t_sm_to_mag(a, b, c, xo, yo, zo);
}
void t_gsm_to_gseq(float x, float y, float z, float& xo, float& yo, float& zo) {
  float a = 0, b = 0, c = 0;
  // GSM, GSE and GSEQ have the same X axis, so the two steps amount to one turn about X by the sum
  // of both angles, and x is unchanged.
  t_gsm_to_gse(x, y, z, a, b, c);
  t_gse_to_gseq(a, b, c, xo, yo, zo);
}
void t_gseq_to_gsm(float x, float y, float z, float& xo, float& yo, float& zo) {
  float a = 0, b = 0, c = 0;
  t_gseq_to_gse(x, y, z, a, b, c);
  t_gse_to_gsm(a, b, c, xo, yo, zo);
}

// The short names give three letters to each frame, with sma for SM and gsq for GSEQ. The vector
// is passed by value, so a caller may use the same variables for input and output.
void tgeigeo(float x, float y, float z, float& xo, float& yo, float& zo) { t_gei_to_geo(x, y, z, xo, yo, zo); }
void tgeimag(float x, float y, float z, float& xo, float& yo, float& zo) { t_gei_to_mag(x, y, z, xo, yo, zo); }
void tgeisma(float x, float y, float z, float& xo, float& yo, float& zo) { t_gei_to_sm(x, y, z, xo, yo, zo); }
void tgeigsm(float x, float y, float z, float& xo, float& yo, float& zo) { t_gei_to_gsm(x, y, z, xo, yo, zo); }
void tgeigse(float x, float y, float z, float& xo, float& yo, float& zo) { t_gei_to_gse(x, y, z, xo, yo, zo); }
void tgeigsq(float x, float y, float z, float& xo, float& yo, float& zo) { t_gei_to_gseq(x, y, z, xo, yo, zo); }
void tgeogei(float x, float y, float z, float& xo, float& yo, float& zo) { t_geo_to_gei(x, y, z, xo, yo, zo); }
void tgeomag(float x, float y, float z, float& xo, float& yo, float& zo) { t_geo_to_mag(x, y, z, xo, yo, zo); }
void tgeosma(float x, float y, float z, float& xo, float& yo, float& zo) { t_geo_to_sm(x, y, z, xo, yo, zo); }
void tgeogsm(float x, float y, float z, float& xo, float& yo, float& zo) { t_geo_to_gsm(x, y, z, xo, yo, zo); }
void tgeogse(float x, float y, float z, float& xo, float& yo, float& zo) { t_geo_to_gse(x, y, z, xo, yo, zo); }
void tgeogsq(float x, float y, float z, float& xo, float& yo, float& zo) { t_geo_to_gseq(x, y, z, xo, yo, zo); }
void tmaggei(float x, float y, float z, float& xo, float& yo, float& zo) { t_mag_to_gei(x, y, z, xo, yo, zo); }
void tsmagei(float x, float y, float z, float& xo, float& yo, float& zo) { t_sm_to_gei(x, y, z, xo, yo, zo); }
void tgsmgei(float x, float y, float z, float& xo, float& yo, float& zo) { t_gsm_to_gei(x, y, z, xo, yo, zo); }
void tgsegei(float x, float y, float z, float& xo, float& yo, float& zo) { t_gse_to_gei(x, y, z, xo, yo, zo); }
void tgsqgei(float x, float y, float z, float& xo, float& yo, float& zo) { t_gseq_to_gei(x, y, z, xo, yo, zo); }
void tmaggeo(float x, float y, float z, float& xo, float& yo, float& zo) { t_mag_to_geo(x, y, z, xo, yo, zo); }
void tsmageo(float x, float y, float z, float& xo, float& yo, float& zo) { t_sm_to_geo(x, y, z, xo, yo, zo); }
void tgsmgeo(float x, float y, float z, float& xo, float& yo, float& zo) { t_gsm_to_geo(x, y, z, xo, yo, zo); }
void tgsegeo(float x, float y, float z, float& xo, float& yo, float& zo) { t_gse_to_geo(x, y, z, xo, yo, zo); }
void tgsqgeo(float x, float y, float z, float& xo, float& yo, float& zo) { t_gseq_to_geo(x, y, z, xo, yo, zo); }
void tmagsma(float x, float y, float z, float& xo, float& yo, float& zo) { t_mag_to_sm(x, y, z, xo, yo, zo); }
void tsmamag(float x, float y, float z, float& xo, float& yo, float& zo) { t_sm_to_mag(x, y, z, xo, yo, zo); }
void tgsmsma(float x, float y, float z, float& xo, float& yo, float& zo) { t_gsm_to_sm(x, y, z, xo, yo, zo); }
void tsmagsm(float x, float y, float z, float& xo, float& yo, float& zo) { t_sm_to_gsm(x, y, z, xo, yo, zo); }
void tgsegsm(float x, float y, float z, float& xo, float& yo, float& zo) { t_gse_to_gsm(x, y, z, xo, yo, zo); }
void tgsmgse(float x, float y, float z, float& xo, float& yo, float& zo) { t_gsm_to_gse(x, y, z, xo, yo, zo); }
void tgsegsq(float x, float y, float z, float& xo, float& yo, float& zo) { t_gse_to_gseq(x, y, z, xo, yo, zo); }
void tgsqgse(float x, float y, float z, float& xo, float& yo, float& zo) { t_gseq_to_gse(x, y, z, xo, yo, zo); }
void tmaggsm(float x, float y, float z, float& xo, float& yo, float& zo) { t_mag_to_gsm(x, y, z, xo, yo, zo); }
void tgsmmag(float x, float y, float z, float& xo, float& yo, float& zo) { t_gsm_to_mag(x, y, z, xo, yo, zo); }
void tgsmgsq(float x, float y, float z, float& xo, float& yo, float& zo) { t_gsm_to_gseq(x, y, z, xo, yo, zo); }
void tgsqgsm(float x, float y, float z, float& xo, float& yo, float& zo) { t_gseq_to_gsm(x, y, z, xo, yo, zo); }

}  // namespace kavum

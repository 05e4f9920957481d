// Shapes made of straight pen moves: twelve marker symbols, block arrows,
// arcs of circles and ellipses by chords, the sheet icon and the sun, on the
// page (cm) and at figure points; and the geometry helpers they use. Angles
// are degrees counter-clockwise.
#pragma once
#include <complex>
#include <cstdint>
#include <string_view>

namespace plenx {

// ---- Markers ("tria", "carr", "plus", "croi", "octo", "dode", "diam",
// "star", "pota", "circ", "hmar", "vmar"); ipos 0: the point is the centre,
// otherwise the lower left corner. A size of 0 or below is 5 % of the figure unit.
void ppagsym_(float orix, float oriy, int32_t ipos, float sizx, float sizy, std::string_view symb);
void pfigsym_(float orix, float oriy, int32_t ipos, float sizx, float sizy, std::string_view symb);
void pfigrond(float pox, float poy, float siz);

// ---- Block arrows; ipos -1: the point is the tail, 1 the tip, else the middle.
void ppagarr_(float orix, float oriy, int32_t ipos, float bodyl, float bodyw, float headl,
              float headw, float angle);
void pfigarr_(float orix, float oriy, int32_t ipos, float bodyl, float bodyw, float headl,
              float headw, float angle);
void ppagarrf(float xx, float yy, int32_t ipos, float bodyl, float bodyw, float headl, float headw,
              float angle);
void pfigarrf(float orix, float oriy, int32_t ipos, float bodyl, float bodyw, float headl,
              float headw, float angle);

// ---- Arcs by chords.
void ppagcir_(float xc, float yc, float r, float teta1, float teta2, float dteta);
void pfigcir_(float xc, float yc, float r, float teta1, float teta2, float dteta);
void ppagell_(float xc, float yc, float a, float b, float rincli, float teta1, float teta2,
              float dteta);
void pfigell_(float xc, float yc, float a, float b, float rincli, float teta1, float teta2,
              float dteta);

// ---- Sheet icon and sun.
void ppaglea_(float x0, float y0, float sx, float sy, int32_t ipos);
void pfiglea_(float x0, float y0, float sx, float sy, int32_t ipos);
void ppagsun_(float ox, float oy, float rsun, float rray, int32_t nray, float hues, float sats,
              float huer, float satr);

// ---- Geometry helpers.
// The circle (ellipse) through two points, counter-clockwise from the first
// to the second on the minor arc: its centre and the angles of both points.
void ccirarc_(float x1, float y1, float x2, float y2, float r, float& xc, float& yc, float& tet1,
              float& tet2);
void cellarc_(float x1, float y1, float x2, float y2, float a, float b, float& xc, float& yc,
              float& tet1, float& tet2);
void cplarot_(float xc, float yc, float angle, float x1, float y1, float& x2, float& y2);
void cpolcar_(float r, float teta, float& x, float& y);
void ccarpol_(float x, float y, float& r, float& teta);
void ccarsph_(float x, float y, float z, float& r, float& teta, float& phi);
void csphcar_(float r, float teta, float phi, float& x, float& y, float& z);
void cvecmod_(float x, float y, float z, float& rmod);
void cmodpha_(std::complex<float> cbx, float& rmx, float& rpx);

// The degree-to-radian factor of the library.
constexpr float deg_to_rad = 0.017453292f;

}  // namespace plenx

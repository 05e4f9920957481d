// Pen moves on the page (page centimetres), lines, rectangles, the page
// frame and filled shapes.
#pragma once

namespace plenx {

void dpagppo_(float pox, float poy);  // pen-up move
void ppagpmo_(float tox, float toy);  // pen-down move
void sdr_dpagppo(float pox, float poy);
void sdr_ppagpmo(float pox, float poy);
void ppaglin_(float orix, float oriy, float endx, float endy);
void ppaghli_(float y);
void ppagvli_(float x);
void ppagrec_(float orix, float oriy, float sizx, float sizy);
void ppagfra_();
void dfilzon_();
void pfilzon_();
void sdr_dfilzon();
void sdr_pfilzon();

}  // namespace plenx

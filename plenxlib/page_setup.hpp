// Page format and set-up: the defaults of the open, size, orientation, scale,
// origin offset, header and footer fonts and position, and the page getters.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plenx {

void dpagdef_();
void dpagsiz_(float pagsix, float pagsiy, float rmargex, float rmargey);
void dpagfor_(std::string_view pl);
void dpagsca_(float scax, float scay);
void dpagori_(float pagorx, float pagory);
void dheafon_(std::string_view fontyp, float fonsiz);
void dfoofon_(std::string_view fontyp, float fonsiz);
void dheapos_(std::int32_t iposhe, float disthe);

void gpagnum_(std::int32_t& nupag);
void gpagsca_(float& scax, float& scay);
void gpagori_(float& pagorx, float& pagory);
// "p" or "l", blank-padded to the size of `pl`.
void gpagfor_(std::string& pl);
void gpagsiz_(float& pagsix, float& pagsiy);
void gvernum_(float& ver);
void gboubox_(float& x1ups, float& x2ups, float& y1ups, float& y2ups, float& upstocm);
void gclopar_(std::int32_t& imonth, std::int32_t& iday, std::int32_t& iyear, std::int32_t& ih, std::int32_t& im,
              std::int32_t& is);
void gpagppo_(float& pox, float& poy);

}  // namespace plenx

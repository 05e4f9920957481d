// The current figure: its place and size on the page, user limits and
// scales, axis styles, the settings that graduations, labels and titles read,
// the mapping between figure and page coordinates, and the settings listing.
// Texts in are read by their first character(s), compared exactly; texts out
// go into `std::string&` whose size is the declared length.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plenx {

// ---- Setters ----
void dfigsiz_(float figsix, float figsiy);
void dfigori_(float figorx, float figory);
void dfigorix(float figorx);
void dfigoriy(float figory);
void dfiglimx(float xmin, float xmax);
void dfiglimy(float ymin, float ymax);
void dfiglim_(float xmin, float xmax, float ymin, float ymax);
void dgrastyx(int32_t ilogx);
void dgrastyy(int32_t ilogy);
void dgrasty_(int32_t ilogx, int32_t ilogy);
void dfigout_(std::string_view yeno);
void dfigdef_();
void dfigzat_(float zoatt);
void dtitpos_(std::string_view titpo);
void dlabpos_(std::string_view labpox, std::string_view labpoy);
void dlabseny(std::string_view labsey);
void dstipos_(std::string_view stipox, std::string_view stipoy);
void dgrapos_(std::string_view grapox, std::string_view grapoy);
void dtitsiz_(float titsi);
void dlabsiz_(float rlasix, float rlasiy);
void dgrasiz_(float grasix, float grasiy);
void dgrasizx(float grasix);
void dgrasizy(float grasiy);
void dstisiz_(float stisil, float stisis);
void dstinum_(int32_t nmin, int32_t nmax);
void dlabdisy(float disy);

// ---- Getters ----
void gfigori_(float& figorx, float& figory);
void gfigsiz_(float& figsix, float& figsiy);
void gfiglimx(float& xmin, float& xmax);
void gfiglimy(float& ymin, float& ymax);
void gfigsca_(float& figscx, float& figscy);
// A figure scale is defined once limits were given: a finite, non-zero value.
// The range cfiggra_ gives an array of zeros (+-1e-31) makes a scale far
// below 1e-20 that maps as well as any other, so magnitude alone is no test.
bool scale_defined(float scale);
void gfigzat_(float& zoatt);
void gtitsiz_(float& titsi);
void gstisiz_(float& stisil, float& stisis);
void glabsiz_(float& rlasix, float& rlasiy);
void ggrasiz_(float& grasix, float& grasiy);
void gtitpos_(std::string& titpo);
void gstipos_(std::string& stipox, std::string& stipoy);
void glabpos_(std::string& labpox, std::string& labpoy);
void ggrapos_(std::string& grapox, std::string& grapoy);

// ---- Mapping and pen moves ----
// Figure to page; points outside the frame are pulled onto it unless
// drawing outside was allowed. Stops when a scale is still undefined. A
// not-a-number, or a value of 0 or below on a logarithmic axis, lands on the
// lower (left or bottom) edge; the result is always finite.
void cfigpag_(float fx, float fy, float& px, float& py);
// Page to figure, without clamping.
void cpagfig_(float px, float py, float& fx, float& fy);
void dfigppo_(float pox, float poy);
void pfigpmo_(float tox, float toy);
void ufigbou_(float& xcm, float& ycm);
void gleadim_(float x0, float y0, float sx, float sy, int32_t ipos, float& sxe, float& sye,
              float& x1, float& x2, float& y1, float& y2, float& yt);
// Prints the page and figure settings.
void gpripar_();

}  // namespace plenx

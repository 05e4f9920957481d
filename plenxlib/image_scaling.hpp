// Matrices of measured values turned into colour codes of the current map,
// and the small rearrangements of images. A matrix is nx by ny, element
// (ix, iy) at index (ix - 1) + nx * (iy - 1): ix runs left to right and
// fastest, iy bottom to top. Arrays shorter than the sizes ask for stop the
// run through uperror_.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace plenx {

// Common logarithm of every value above 1e-20; a negative value becomes
// valneg, a value from 0 to 1e-20 valzer.
void cscalog_(std::span<float> sca, std::int32_t nx, std::int32_t ny, float valzer, float valneg);
// Multiplies every value by rmul.
void cscamul_(std::span<float> sca, std::int32_t nx, std::int32_t ny, float rmul);

// Smallest and largest value (warnings for equal extremes or none at all).
void cmatlim_(std::span<const float> rma, std::int32_t nx, std::int32_t ny, float& rmamin,
              float& rmamax);
// The same with the positions of the extremes (the first met, ix outermost).
void cmatlimp(std::span<const float> rma, std::int32_t nx, std::int32_t ny, float& rmamin,
              float& rmamax, std::int32_t& ixmi, std::int32_t& iymi, std::int32_t& ixma,
              std::int32_t& iyma);

// Histogram of the values in n classes between scamin and scamax.
void cscahis_(std::span<const float> sca, std::int32_t nx, std::int32_t ny, float scamin,
              float scamax, std::span<std::int32_t> isto, std::int32_t n);
// Colour-scale limits with the sparse tails (pcmin and pcmax percent) cut off.
void cscasli_(std::span<const float> sca, std::int32_t nx, std::int32_t ny, float& scamin,
              float& scamax, float pcmin, float pcmax);

// Colour codes of the current map: scamin and below take the map's last
// level, scamax and above its first; below sbla black, above swhi white.
void cscaima_(std::span<const float> sca, std::int32_t nx, std::int32_t ny, float scamin,
              float scamax, std::span<std::int32_t> ima, float sbla, float swhi);
// The same with below swhi white and above sbla black.
void cscaima2(std::span<const float> sca, std::int32_t nx, std::int32_t ny, float scamin,
              float scamax, std::span<std::int32_t> ima, float swhi, float sbla);

// Mirrors the image left to right.
void cimahsy_(std::span<std::int32_t> ima, std::int32_t nx, std::int32_t ny);
// Packs an nx by ny image kept with leading dimension nxmax into consecutive
// elements, in place.
void cimasizr(std::span<float> rima, std::int32_t nxmax, std::int32_t nx, std::int32_t ny);
void cimasizi(std::span<std::int32_t> iima, std::int32_t nxmax, std::int32_t nx, std::int32_t ny);
void cimasizc(std::span<std::string> cima, std::int32_t nxmax, std::int32_t nx, std::int32_t ny);

}  // namespace plenx

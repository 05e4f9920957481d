// Raster images: a matrix of packed colour codes (red * 65536 + green * 256
// + blue) written as one inline hexadecimal colour image that fills a
// rectangle of the page at any angle, optionally clipped by a shape drawn
// just before. Element (ix, iy) is image[(ix - 1) + nx * (iy - 1)]: column 1
// at the left, row 1 at the bottom.
#pragma once
#include <cstdint>
#include <span>

namespace plenx {

// The widest image the driver writes.
constexpr std::int32_t max_image_columns = 300000;

// Draws the image in a sizx by sizy cm rectangle turned by `angle` degrees
// about the point (orix, oriy), page cm: ipos -1 puts the rectangle's lower
// left corner there, 0 its centre, +1 its lower right corner.
void ppagima_(float orix, float oriy, std::int32_t ipos, float sizx, float sizy, float angle,
              std::span<const std::int32_t> image, std::int32_t nx, std::int32_t ny);

// The same with the point and the sizes in the current figure's units.
void pfigima_(float orix, float oriy, std::int32_t ipos, float sizx, float sizy, float angle,
              std::span<const std::int32_t> image, std::int32_t nx, std::int32_t ny);

// Driver: writes the image with its anchor corner at the sheet point
// (pox, poy), cm.
void sdr_ppagima(float pox, float poy, float sizx, float sizy, float angle,
                 std::span<const std::int32_t> imag, std::int32_t nx, std::int32_t ny);

// Starts a clipping shape: the pen moves that follow build its outline and
// the next image is cut to it.
void dimasha_();
void sdr_dimasha();

}  // namespace plenx

// Reader of uncompressed 24-bit BMP pictures (40-byte information header,
// rows stored bottom row first, each padded to a multiple of 4 bytes) into
// images of packed colour codes. The file is read byte by byte on a file
// unit, which is closed again before each routine returns.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace plenx {

// Width and height of the picture in file `fichbmp` (trailing blanks
// dropped), read on unit `ifc`. A picture that is not stored bottom row
// first, or that the file is too short to hold, stops the run.
void rdimbmp_(std::int32_t ifc, std::string_view fichbmp, std::int32_t& nx, std::int32_t& ny);

// The pixels as colour codes, imaico[(ix - 1) + nx * (iy - 1)], iy = 1 the
// bottom row. nx and ny must be those rdimbmp_ returned.
void rimabmp_(std::int32_t ifc, std::string_view fichbmp, std::span<std::int32_t> imaico,
              std::int32_t nx, std::int32_t ny);

// The next byte (0..255) of the file open on unit `ifc`; 999 at its end.
void roctfil_(std::int32_t ifc, std::int32_t& io);

}  // namespace plenx

// The terminal bell.
#pragma once

namespace plenx {

// Writes a line holding a blank and the bell character on standard output.
void urinbel_();

}  // namespace plenx

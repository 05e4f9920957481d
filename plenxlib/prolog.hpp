// The fixed text of a PostScript file: header comments, the prolog with the
// re-encoding table and the procedures, and the setup.
#pragma once
#include <string_view>

namespace plenx::detail {

// Header, prolog and setup up to the sheet-size comments; `date` is written
// whole, `write_media` writes the document media lines in their place.
void write_header(std::string_view date, void (*write_media)());
// The end of the setup, after the sheet-size comments.
void write_setup_end();

}  // namespace plenx::detail

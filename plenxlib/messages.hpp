// The library's warning and its single fatal-error path.
#pragma once
#include <string_view>

namespace plenx {

// Warning on standard output; the run goes on.
void upwarni_(std::string_view com);

// Fatal error: framed message on standard output, the PostScript file (when
// one is open) closed with a complete trailer, then the stop
// "error PLENXLIB - see outpout" with exit status 1.
[[noreturn]] void uperror_(std::string_view com);

// The stop text of the library's fatal errors.
constexpr std::string_view stop_text = "error PLENXLIB - see outpout";

}  // namespace plenx

// Lines of ZSF files for test fixtures, in the layout the library writes:
// keyword padded to 25, type tag, value. Pure text: a fixture can build a file
// the library itself would refuse.
#pragma once
#include <string>
#include <string_view>

namespace rt::testing {

// "PAR <key padded to 25> (<tag>): <value>"
std::string zsf_par(std::string_view key, std::string_view tag, std::string_view value);
// "VAR <key padded to 25> (<tag>), u=<unit padded to 10>: <value>"
std::string zsf_var(std::string_view key, std::string_view tag, std::string_view unit, std::string_view value);
// "#" and 79 times `c`: the separator lines ("=" and "-").
std::string zsf_separator(char c);

}  // namespace rt::testing

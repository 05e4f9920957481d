// Lines of ZSF files for test fixtures, in the layout the library writes:
// keyword padded to 25, type tag, value. Pure text: a fixture can build a file
// the library itself would refuse.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rt::testing {

// "PAR <key padded to 25> (<tag>): <value>"
std::string zsf_par(std::string_view key, std::string_view tag, std::string_view value);
// "VAR <key padded to 25> (<tag>), u=<unit padded to 10>: <value>"
std::string zsf_var(std::string_view key, std::string_view tag, std::string_view unit, std::string_view value);
// "#" and 79 times `c`: the separator lines ("=" and "-").
std::string zsf_separator(char c);

// Reading ZSF text back in tests:
// the value of the header line "PAR <key> ..." or "VAR <key> ..." (what
// follows its first ": "), "<absent>" when the text has no such line;
std::string zsf_header_value(std::string_view file_text, std::string_view key);
// the data lines between "START INDEXED_DATA" and "END INDEXED_DATA".
std::vector<std::string> zsf_data_lines(std::string_view file_text);

}  // namespace rt::testing

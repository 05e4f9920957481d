// The page file against the run's inputs: a page is never written over a
// file the run reads, whether under the same path or through a hard or
// symbolic link standing at the page's name.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plot_common {

// The name the graphics library writes the page under: the name without its
// trailing blanks, with ".ps" added when it does not end so.
std::string written_page_name(std::string_view psfile);

// The first input (trailing blanks left out) that the page `psfile` would
// replace, or nothing when the page names none of them.
std::optional<std::string> input_under_page(std::string_view psfile, const std::vector<std::string>& inputs);

// "*** the PostScript file <page> would replace the input file <input>"
std::string page_replaces_input_text(std::string_view psfile, std::string_view input);

}  // namespace plot_common

/*
 * Works out the file name a page will really be written under and compares that name, not the one
 * typed, with each input of the run.
 */
#include "programs/plot_common/page_name.hpp"

#include "runtime/fixed_text.hpp"
#include "runtime/program_kit.hpp"

namespace plot_common {

std::string written_page_name(std::string_view psfile) {
  std::string name(rt::trim_right(psfile));
  // The test is case-sensitive: "plot" becomes "plot.ps" and "plot.PS" becomes "plot.PS.ps". The
  // size test comes first because size() - 3 would wrap round on a shorter name.
  if (name.size() < 3 || name.compare(name.size() - 3, 3, ".ps") != 0) name += ".ps";
  return name;
}

std::optional<std::string> input_under_page(std::string_view psfile, const std::vector<std::string>& inputs) {
  const std::string page = written_page_name(psfile);
  for (const std::string& input : inputs) {
    const std::string path(rt::trim_right(input));
    if (rt::output_is_input(path, page)) return path;
  }
  return std::nullopt;
}

std::string page_replaces_input_text(std::string_view psfile, std::string_view input) {
  return "*** the PostScript file " + written_page_name(psfile) + " would replace the input file " +
         std::string(rt::trim_right(input));
}

}  // namespace plot_common

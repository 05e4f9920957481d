// Banner, answers and the suffix check of the plotters.
#include <string>

#include "programs/plot_orbit/orbit.hpp"
#include "runtime/runtime.hpp"

namespace orbit {

void print_banner(std::string_view title) {
  rt::print_banner(60, {title});
  rt::put("");
}

void print_equal_rule() { rt::print(std::string(34, '=')); }

std::string ask_answer(std::size_t len, std::string_view what) { return rt::ask_echoed_line(len, what); }

std::string path_suffix(std::string_view path) {
  const std::string_view trimmed = rt::trim_right(path);
  const std::size_t n = trimmed.size() < 3 ? trimmed.size() : 3;
  return std::string(trimmed.substr(trimmed.size() - n));
}

// A path shorter than three characters cannot end in "zsf" and fails.
void check_suffix(const Program& p, std::string_view path) {
  const std::string suff = path_suffix(path);
  if (suff == "zsf") return;
  const std::string message = p.several_files
                                  ? " ***file " + std::string(rt::trim_right(path)) + ",has not .zsf suffix" + suff
                                  : " ***file has not .zsf suffix" + suff;
  rt::abort_with({rt::list_line(message)}, p.suffix_aborted_text);
}

}  // namespace orbit

// Banner, answers, the suffix check and the stop texts of the plotters.
#include <string>

#include "programs/plot_orbit/orbit.hpp"
#include "runtime/runtime.hpp"

namespace orbit {

namespace {

std::string padded(std::string_view text, std::size_t column) {
  std::string s(text);
  if (s.size() < column) s.append(column - s.size(), ' ');
  return s;
}

}  // namespace

std::string suffix_stop_text(std::string_view exe) {
  return padded(exe, 35) + ": *** ERROR !! Program aborted !";
}

std::string meta_stop_text(std::string_view exe) { return padded(exe, 32) + ": *** ERROR !! Program aborted !"; }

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
  rt::print(message);
  rt::stop_error(suffix_stop_text(p.exe));
}

void refuse_file(const Program& p, const std::string& message) {
  rt::print(message);
  rt::stop_error(meta_stop_text(p.exe));
}

}  // namespace orbit

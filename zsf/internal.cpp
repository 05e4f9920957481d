#include "zsf/internal.hpp"

#include "runtime/list_output.hpp"

namespace zsf::detail {

std::string_view dash_separator() {
  static const std::string line = "#" + std::string(79, '-');
  return line;
}

std::string_view equal_separator() {
  static const std::string line = "#" + std::string(79, '=');
  return line;
}

void print_rule72() {
  static const std::string rule(72, '-');
  rt::print(rule);
}

std::string keyword_field(std::string_view keyword) { return rt::fit(keyword, 25); }

std::string par_line(std::string_view keyword, std::string_view tag) {
  return "PAR " + keyword_field(keyword) + " (" + std::string(tag) + "): ";
}

}  // namespace zsf::detail

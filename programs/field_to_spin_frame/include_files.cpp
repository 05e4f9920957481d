// The header include files named inside the input: the output must not be
// one of them (a name linked to a .ceh file would rewrite it).
#include <cstdint>
#include <string>
#include <vector>

#include "programs/field_to_spin_frame/field_to_spin_frame.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace field_to_spin_frame {
namespace {

// An INCLUDE value as the header reader gives it, without its double quotes.
std::string unquoted(const std::string& value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::vector<std::string> include_files(const std::string& input_path) {
  if (!rt::units::open_read(input_unit, input_path))
    rt::io_failure("field_to_spin_frame: reading the INCLUDE lines of " + input_path + " failed");
  std::int32_t n_include = 0;
  cef::cef_find_n_include(input_unit, n_include);
  std::vector<std::string> names(static_cast<std::size_t>(n_include));
  cef::cef_r_include(input_unit, n_include, names, "");
  rt::units::close(input_unit);
  const std::size_t slash = input_path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : input_path.substr(0, slash + 1);
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(dir + unquoted(name));
  return paths;
}

}  // namespace field_to_spin_frame

#include "runtime/console.hpp"

#include <cstdio>

#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace rt {

std::string ask_line(std::size_t len, std::string_view what) {
  units::flush(units::stdout_unit);
  std::string line;
  if (!units::read_raw_line(units::stdin_unit, line))
    io_failure("input failure: end of standard input while reading " + std::string(what));
  return fit(line, len);
}

void ask_values(std::string_view what, std::span<const FreeTarget> targets) {
  units::flush(units::stdout_unit);
  std::string detail;
  ReadStatus st = read_free_unit(units::stdin_unit, targets, &detail);
  if (st == ReadStatus::end)
    io_failure("input failure: end of standard input while reading " + std::string(what));
  if (st == ReadStatus::error)
    io_failure("input failure: " + detail + " while reading " + std::string(what));
}

}  // namespace rt

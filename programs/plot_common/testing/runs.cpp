/*
 * Reduces a run's console to the program's own lines and checks its standard error. program_lines
 * walks the output once with a state that names the library block being skipped; each state has
 * its own end line, and a block that never ends drops the rest of the output.
 */
#include "programs/plot_common/testing/runs.hpp"

#include "runtime/testing/test_kit.hpp"

namespace plot_testing {

std::string program_lines(const std::string& out) {
  enum class Skip { none, reader, open, close } skip = Skip::none;
  const std::string equals79 = " " + std::string(79, '=');
  std::vector<std::string> kept;
  for (const auto& l : rt::testing::lines_of(out)) {
    if (skip == Skip::none && l.rfind(" Opening file ", 0) == 0) {
      // One empty line directly before the reader's block belongs to it and goes too.
      if (!kept.empty() && kept.back().empty()) kept.pop_back();
      skip = Skip::reader;
    } else if (skip == Skip::none && l == equals79) {
      skip = Skip::open;
    } else if (skip == Skip::none && l.rfind(" PLENXLIB / time", 0) == 0 &&
               l.find("End of page") != std::string::npos) {
      skip = Skip::close;
    }
    // A block's first line has already set the state here and its last line resets it only below,
    // so both are dropped. The row of equals signs that ends a closing report therefore cannot
    // start a new opening block.
    if (skip == Skip::none) {
      kept.push_back(l);
    } else if ((skip == Skip::reader && l.rfind(" Done ! closing unit file", 0) == 0) ||
               (skip == Skip::open && l.rfind(" PLENXLIB / Color map set", 0) == 0) ||
               (skip == Skip::close && l == equals79)) {
      skip = Skip::none;
    }
  }
  return rt::testing::text_of(kept);
}

bool stopped_normally(const std::string& err, const std::string& stop_line) {
  if (err.rfind(stop_line, 0) != 0) return false;
  const std::string rest = err.substr(stop_line.size());
  // The note must be the single remaining line and end in a newline. Since it must follow
  // stop_line directly, stop_line has to carry its own newline.
  return rest.empty() || (rest.rfind("Note: floating-point exceptions raised: ", 0) == 0 &&
                          rest.find('\n') == rest.size() - 1);
}

}  // namespace plot_testing

// What the plotters' end-to-end tests read from a run: the console without
// the blocks the libraries print, single lines, the files left behind.
#pragma once
#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/testing/test_kit.hpp"

namespace plot_testing {

// The console without the ZSF reader's blocks ("Opening file" to "Done !
// closing unit file") and the PostScript file's opening and closing reports.
std::string program_lines(const std::string& out);

using rt::testing::has_line;

// Standard error of a normal stop: the stop line, and at most the runtime's
// note of raised floating-point flags (an all-zero panel's tiny graduation
// steps underflow).
bool stopped_normally(const std::string& err, const std::string& stop_line);

using rt::testing::files_in;

using rt::testing::expect_page;

using rt::testing::expect_lines;

}  // namespace plot_testing

// What the end-to-end tests of extract_window share: the input fixture (15
// blocks half a second apart, 09:00:38.0 to 09:00:45.0), a run with its four
// answers, and the stop texts.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "runtime/testing/program_run.hpp"

namespace extract_window_test {

// Inline, so that they are set before the tables of cases made from them.
inline const std::string input_name = "window_input.zsf";
inline const std::string normal_stop = "STOP extract_window.exe               : NORMAL TERMINATION\n";
// The name padded to 32 characters; to 33 for the window longer than the file.
inline const std::string error_stop = "STOP extract_window.exe              : *** ERROR !! Program aborted !\n";
inline const std::string longer_stop = "STOP extract_window.exe               : *** ERROR !! Program aborted !\n";

using Edits = std::vector<std::pair<std::string, std::string>>;

// A time of the fixture's minute: t("39.500000Z").
std::string t(const std::string& seconds);

// The input fixture in `dir`, each edit replacing the first occurrence of
// its text (which must be there).
void put_input(const rt::testing::TempDir& dir, const Edits& edits = {});

rt::testing::RunResult run_window(const rt::testing::TempDir& dir, const std::string& in, const std::string& out,
                                  const std::string& t1, const std::string& t2, int limit_blocks = 0);

}  // namespace extract_window_test

// Ghostscript checks of the PostScript files that tests write: the file
// renders without a message and with exit status 0, and the pages rendered
// are as many as its "%%Page:" lines and its "%%Pages:" count say.
// Without gs the checks are skipped with a visible note, except under CI
// (environment variable CI set), where a missing gs is a failure.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/testing/program_run.hpp"

namespace rt::testing {

struct GhostscriptRun {
  int status = -1;     // exit status of gs, -1 when it could not be run
  std::string output;  // standard output and standard error together
};

// True when `gs` can be run.
bool ghostscript_available();

// Runs gs -q -dSAFER -dBATCH -dNOPAUSE with the given further arguments
// (each passed as one word).
GhostscriptRun run_ghostscript(const std::vector<std::string>& args);

// "" when the file passes (or gs is missing outside CI, after a note on
// standard error), else what failed.
std::string postscript_check(const std::filesystem::path& file);

// Where Ghostscript's pen stands, in points from the sheet's left edge,
// once the page has shown `text` (its first showing): the right end of the
// text as rendered. std::nullopt when the page does not show it, or when gs
// cannot be run.
std::optional<double> shown_text_end(const std::filesystem::path& file, const std::string& text);

// The page `ps` exists in `dir` and passes the check (a failure names the
// page).
void expect_page(const TempDir& dir, const std::string& ps);

}  // namespace rt::testing

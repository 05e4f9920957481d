// Test support for the drawing routines: a clean library state with a fixed
// clock, a temporary directory for the PostScript file, and the Ghostscript
// check of every file written. Calls are run through the kit's capture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/testing/program_run.hpp"
#include "runtime/testing/test_kit.hpp"

namespace plenx::test {

using rt::testing::capture;
using rt::testing::Outcome;

// 5 February 2020, 15:07:33 UTC.
constexpr std::int64_t fixed_unix_seconds = 1580915253;

void fix_clock(std::int64_t seconds = fixed_unix_seconds);

// One plot file in a fresh directory: the state is reset and the clock fixed
// at construction; the file is removed with the directory.
class PlotSession {
 public:
  explicit PlotSession(std::string name = "plot.ps");
  // Every file the session wrote goes through the Ghostscript check.
  ~PlotSession();
  PlotSession(const PlotSession&) = delete;
  PlotSession& operator=(const PlotSession&) = delete;

  std::string path() const { return dir_.file(name_).string(); }
  std::string path_of(const std::string& file) const { return dir_.file(file).string(); }

  // Opens the plot on unit 7; returns what the open printed.
  Outcome open(std::int32_t unit = 7);
  Outcome close();
  std::string text(const std::string& file = "") const;
  // The Ghostscript check of the file ("" when it passes).
  std::string check(const std::string& file = "");

 private:
  rt::testing::TempDir dir_{"plenxlib_test"};
  std::string name_;
  bool checked_ = false;
};

// The lines of a file's text after the first line equal to `marker`
// (exclusive) up to and excluding the first line equal to `end`.
std::vector<std::string> lines_after(const std::string& text, const std::string& marker,
                                     const std::string& end = "");

}  // namespace plenx::test

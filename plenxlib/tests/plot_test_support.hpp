// Test support for the drawing routines: a clean library state with a fixed
// clock, a temporary directory for the PostScript file, standard output
// captured, and the Ghostscript check of every file written.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "plenxlib/output_file.hpp"
#include "plenxlib/state.hpp"
#include "runtime/clock.hpp"
#include "runtime/stop.hpp"
#include "runtime/testing/postscript_check.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"

namespace plenx::test {

// 5 February 2020, 15:07:33 UTC.
constexpr std::int64_t fixed_unix_seconds = 1580915253;

inline void fix_clock(std::int64_t seconds = fixed_unix_seconds) {
  rt::FixedClock clock;
  clock.unix_seconds = seconds;
  rt::set_fixed_clock(clock);
}

struct Outcome {
  bool stopped = false;
  int status = 0;
  std::string stop_text;
  std::string out;
};

// Runs `call` with standard output captured; a stop is caught and reported.
inline Outcome run_captured(const std::function<void()>& call) {
  Outcome r;
  testing::internal::CaptureStdout();
  try {
    call();
  } catch (const rt::Stop& s) {
    r.stopped = true;
    r.status = s.status();
    r.stop_text = s.text;
  }
  rt::units::flush(rt::units::stdout_unit);
  r.out = testing::internal::GetCapturedStdout();
  return r;
}

inline std::vector<std::string> split_lines(const std::string& text) { return rt::testing::lines_of(text); }

// One plot file in a fresh directory: the state is reset and the clock fixed
// at construction; the file is removed with the directory.
class PlotSession {
 public:
  explicit PlotSession(std::string name = "plot.ps") : name_(std::move(name)) {
    reset_state();
    fix_clock();
  }
  // Every file the session wrote goes through the Ghostscript check.
  ~PlotSession() {
    rt::units::close_all();
    if (!checked_ && std::filesystem::exists(path())) {
      const std::string failure = check();
      if (!failure.empty()) ADD_FAILURE() << failure;
    }
    rt::set_fixed_clock(std::nullopt);
    reset_state();
  }
  PlotSession(const PlotSession&) = delete;
  PlotSession& operator=(const PlotSession&) = delete;

  std::string path() const { return dir_.file(name_).string(); }
  std::string path_of(const std::string& file) const { return dir_.file(file).string(); }

  // Opens the plot on unit 7; returns what the open printed.
  Outcome open(std::int32_t unit = 7) {
    return run_captured([&] { dopegra_(unit, path()); });
  }
  Outcome close() {
    return run_captured([] { dclogra_(); });
  }
  std::string text(const std::string& file = "") const {
    return rt::testing::read_file(file.empty() ? path() : path_of(file));
  }
  // The Ghostscript check of the file ("" when it passes).
  std::string check(const std::string& file = "") {
    if (file.empty()) checked_ = true;
    return rt::testing::postscript_check(file.empty() ? path() : path_of(file));
  }

 private:
  rt::testing::TempDir dir_{"plenxlib_test"};
  std::string name_;
  bool checked_ = false;
};

// The lines of a file's text after the first line equal to `marker`
// (exclusive) up to and excluding the first line equal to `end`.
inline std::vector<std::string> lines_after(const std::string& text, const std::string& marker,
                                            const std::string& end = "") {
  const auto all = split_lines(text);
  std::vector<std::string> out;
  bool in = false;
  for (const auto& l : all) {
    if (in && !end.empty() && l == end) break;
    if (in) out.push_back(l);
    if (!in && l == marker) in = true;
  }
  return out;
}

}  // namespace plenx::test

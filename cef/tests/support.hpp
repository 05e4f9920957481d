// Small helpers for the library tests: a file in a temporary directory open
// on a unit, and a call run with its console output and stop captured.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/stop.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"

namespace cef_test {

constexpr int unit = 10;

struct Outcome {
  std::vector<std::string> lines;  // standard output, one entry a line
  std::optional<rt::Stop> stop;

  std::string stop_text() const { return stop ? stop->text : std::string("(no stop)"); }
  bool error_stop() const { return stop && stop->kind == rt::StopKind::error; }
};

inline Outcome run_captured(const std::function<void()>& call) {
  Outcome out;
  testing::internal::CaptureStdout();
  try {
    call();
  } catch (const rt::Stop& s) {
    out.stop = s;
  }
  rt::units::flush(rt::units::stdout_unit);
  std::fflush(stdout);
  out.lines = rt::testing::lines_of(testing::internal::GetCapturedStdout());
  return out;
}

// A text file written into a temporary directory and open for reading on
// `unit` for the life of the object.
class OpenFile {
 public:
  explicit OpenFile(const std::string& text, const std::string& name = "test.cef") : dir_("cef_tests") {
    dir_.write(name, text);
    path_ = dir_.file(name).string();
    EXPECT_TRUE(rt::units::open_read(unit, path_));
  }
  ~OpenFile() { rt::units::close(unit); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  const std::string& path() const { return path_; }
  const rt::testing::TempDir& dir() const { return dir_; }

 private:
  rt::testing::TempDir dir_;
  std::string path_;
};

// The next line of the unit, trailing blanks removed ("<eof>" at the end).
inline std::string next_line(int u = unit) {
  std::string line;
  if (!rt::units::read_raw_line(u, line)) return "<eof>";
  return line;
}

inline std::string blank255() { return std::string(255, ' '); }
inline std::string padded(const std::string& s) {
  std::string out = s;
  out.resize(255, ' ');
  return out;
}

}  // namespace cef_test

// Runs a library call with standard output captured and its stop caught.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/stop.hpp"

namespace timelib_test {

struct Outcome {
  std::vector<std::string> lines;  // standard output, one entry a line
  std::optional<rt::Stop> stop;    // the stop the call made, if any

  std::string stop_text() const { return stop ? stop->text : std::string("(no stop)"); }
};

inline std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline Outcome run_captured(const std::function<void()>& call) {
  Outcome out;
  testing::internal::CaptureStdout();
  try {
    call();
  } catch (const rt::Stop& s) {
    out.stop = s;
  }
  std::fflush(stdout);
  out.lines = split_lines(testing::internal::GetCapturedStdout());
  return out;
}

}  // namespace timelib_test

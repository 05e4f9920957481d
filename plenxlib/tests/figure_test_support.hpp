// Test helper of the figure, format, graduation, axis, curve and symbol
// tests: runs a call with standard output captured and reports whether it
// stopped the run, with which text, and what it printed.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace plenx::test {

struct Outcome {
  bool stopped = false;
  int status = 0;
  std::string stop_text;
  std::string out;
};

template <class F>
Outcome run_captured(F&& call) {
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

// The framed message line of a library fatal error: " " + message.
inline bool names_error(const Outcome& r, const std::string& message) {
  return r.stopped && r.status == 1 && r.out.find("\n " + message + "\n") != std::string::npos;
}

}  // namespace plenx::test

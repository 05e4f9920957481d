// Test helper: runs a call with standard output captured and reports
// whether it stopped the run, with which text, and what it printed.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace kavum::test {

struct Outcome {
  bool stopped = false;
  rt::StopKind kind = rt::StopKind::normal;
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
    r.kind = s.kind;
    r.stop_text = s.text;
  }
  rt::units::flush(rt::units::stdout_unit);
  r.out = testing::internal::GetCapturedStdout();
  return r;
}

}  // namespace kavum::test

// Test helpers of the raster tests (images, scaling, BMP pictures, colour
// bars, stroke characters): a call run with standard output captured, and
// whether it stopped the run.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace plenx::raster_test {

struct Captured {
  bool stopped = false;
  int status = 0;
  std::string stop_text;
  std::string out;
};

template <class F>
Captured capture(F&& call) {
  Captured r;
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

// A library fatal error: stop status 1 and the framed line " " + message.
inline bool fatal_with(const Captured& r, const std::string& message) {
  return r.stopped && r.status == 1 && r.stop_text == "error PLENXLIB - see outpout" &&
         r.out.find("\n " + message + "\n") != std::string::npos;
}

}  // namespace plenx::raster_test

// Test helpers of the raster tests (images, scaling, BMP pictures, colour
// bars, stroke characters): a call run with standard output captured, and
// whether it stopped the run.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "plenxlib/tests/plot_test_support.hpp"

namespace plenx::raster_test {

using Captured = plenx::test::Outcome;

// Runs `call` with standard output captured; a stop is caught and reported.
template <class F>
Captured capture(F&& call) {
  return plenx::test::run_captured(std::forward<F>(call));
}

// A library fatal error: stop status 1 and the framed line " " + message.
inline bool fatal_with(const Captured& r, const std::string& message) {
  return r.stopped && r.status == 1 && r.stop_text == "error PLENXLIB - see outpout" &&
         r.out.find("\n " + message + "\n") != std::string::npos;
}

}  // namespace plenx::raster_test

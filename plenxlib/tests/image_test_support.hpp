// Test helpers of the raster tests (images, scaling, BMP pictures, colour
// bars, stroke characters): whether a captured call stopped the run with a
// library fatal error.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "plenxlib/testing/plot_session.hpp"

namespace plenx::raster_test {

// A library fatal error: stop status 1 and the framed line " " + message.
inline bool fatal_with(const rt::testing::Outcome& r, const std::string& message) {
  return r.stopped() && r.status() == 1 && r.stop_text() == "error PLENXLIB - see outpout" &&
         r.out.find("\n " + message + "\n") != std::string::npos;
}

}  // namespace plenx::raster_test

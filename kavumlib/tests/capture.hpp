// The outcome shape that sun_events_test.cpp and matrix_test.cpp use, on top
// of the test kit. Those two files are being reworked on another branch;
// once that work is in, they move to rt::testing::capture and this header
// goes.
#pragma once
#include <string>
#include <utility>

#include "runtime/testing/test_kit.hpp"

namespace kavum::test {

struct Outcome {
  bool stopped = false;
  rt::StopKind kind = rt::StopKind::normal;
  std::string stop_text;
  std::string out;
};

template <class F>
Outcome run_captured(F&& call) {
  const rt::testing::Outcome r = rt::testing::capture(std::forward<F>(call));
  return {r.stopped(), r.stop ? r.stop->kind : rt::StopKind::normal, r.stop ? r.stop->text : "", r.out};
}

}  // namespace kavum::test

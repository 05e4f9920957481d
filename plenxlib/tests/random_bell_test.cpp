/*
 * Checks the generator behind cranval_ in two ways, by exact values after a reset and by range and
 * mean over a long run, and checks the text that urinbel_ writes. The generator keeps its state
 * between calls, so the sequence tests begin with reset_cranval.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "plenxlib/bell.hpp"
#include "plenxlib/random.hpp"
#include "image_test_support.hpp"

namespace {

using rt::testing::capture;

// First values of the sequence, worked out apart from the library with the
// generator's constants, in single precision.
TEST(Cranval, FirstValuesAreTheSameInEveryRun) {
  const float expected[] = {0x1.8f674cp-2f, 0x1.5e830ep-3f, 0x1.48e68ap-1f, 0x1.bcda34p-1f,
                            0x1.5d524p-3f};
  for (int run = 0; run < 2; ++run) {
    plenx::reset_cranval();
    for (float want : expected) {
      // Starts outside 0 to 1, so a call that leaves v untouched fails.
      float v = -1.0f;
      plenx::cranval_(v);
      EXPECT_EQ(v, want) << "run " << run;
    }
  }
}

TEST(Cranval, ValuesLieBetweenZeroAndOne) {
  plenx::reset_cranval();
  float lo = 2.0f, hi = -1.0f, sum = 0.0f;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    float v = 0.0f;
    plenx::cranval_(v);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    sum += v;
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_NEAR(sum / static_cast<float>(n), 0.5f, 0.01f);
}

TEST(Urinbel, WritesABlankAndTheBell) {
  auto r = capture([] { plenx::urinbel_(); });
  EXPECT_EQ(r.out, " \a\n");
}

}  // namespace

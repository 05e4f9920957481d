/*
 * Puts a nonzero, nonempty or true value into one field of six global records, then checks that a
 * single reset_state call clears numbers, strings and the flag alike.
 */
#include "plenxlib/state.hpp"

#include <gtest/gtest.h>

namespace {

TEST(State, ResetBringsEveryRecordBackToZero) {
  plenx::pagsiz.tpx = 18.6f;
  plenx::colmap.hueu[255] = 0.5f;
  plenx::colmac.comapu = "classic022";
  plenx::allmapc.comaps[24] = "x";
  plenx::sdrpag.supsx[4] = 595;
  plenx::sdrmem.file_open = true;
  plenx::reset_state();
  EXPECT_EQ(plenx::pagsiz.tpx, 0.0f);
  EXPECT_EQ(plenx::colmap.hueu[255], 0.0f);
  EXPECT_TRUE(plenx::colmac.comapu.empty());
  EXPECT_TRUE(plenx::allmapc.comaps[24].empty());
  EXPECT_EQ(plenx::sdrpag.supsx[4], 0);
  EXPECT_FALSE(plenx::sdrmem.file_open);
}

}  // namespace

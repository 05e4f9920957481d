// The ZSF fixture lines that tests write and read back.
#include "zsf/testing/zsf_text.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ZsfText, HeaderLines) {
  EXPECT_EQ(rt::testing::zsf_par("FILE_CLASS", "STR", "VecTime"), "PAR FILE_CLASS                (STR): VecTime");
  EXPECT_EQ(rt::testing::zsf_var("SAMPLE_RATE", "DBL", "Hz", "  0.8E+01"),
            "VAR SAMPLE_RATE               (DBL), u=Hz        :   0.8E+01");
  EXPECT_EQ(rt::testing::zsf_separator('=').size(), 80u);
}

}  // namespace

// The common routines on their own: the oblique projection, the plot names
// and the suffix of a path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "programs/plot_orbit/orbit.hpp"

namespace {

// +X points down to the left, +Y down to the right, +Z straight up; the
// depth grows towards the viewer.
TEST(TxyzToXycube, AxesOnThePage) {
  struct Case {
    float x, y, z, xc, yc, zc;
  };
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {1, 0, 0, -h, -0.5f, 0.5f},
      {0, 1, 0, h, -0.5f, 0.5f},
      {0, 0, 1, 0, h, h},
      {1, 1, 1, 0, -1.0f + h, 1.0f + h},
  };
  for (const Case& c : cases) {
    float xc = 0, yc = 0, zc = 0;
    orbit::txyz_to_xycube(c.x, c.y, c.z, xc, yc, zc);
    EXPECT_NEAR(c.xc, xc, 1e-6f);
    EXPECT_NEAR(c.yc, yc, 1e-6f);
    EXPECT_NEAR(c.zc, zc, 1e-6f);
  }
}

TEST(PlotNames, BesideTheInput) {
  EXPECT_EQ("toto_GSE.ps", orbit::plot_name_beside("toto_GSE.zsf   "));
  EXPECT_EQ("data/toto.ps", orbit::plot_name_beside("data/toto.zsf"));
  EXPECT_EQ(".ps", orbit::plot_name_beside("zsf"));
}

TEST(PathSuffix, LastThreeCharactersOfTheTrimmedPath) {
  EXPECT_EQ("zsf", orbit::path_suffix("toto.zsf  "));
  EXPECT_EQ("zsf", orbit::path_suffix("totozsf"));
  EXPECT_EQ("ZSF", orbit::path_suffix("toto.ZSF"));
  EXPECT_EQ("zs", orbit::path_suffix("zs"));
  EXPECT_EQ("", orbit::path_suffix("   "));
}

}  // namespace

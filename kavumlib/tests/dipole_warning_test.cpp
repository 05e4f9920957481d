// The range warning of the dipole table is printed once per process, so
// these checks live in an executable of their own.
#include <gtest/gtest.h>

#include <cmath>

#include "kavumlib/kavumlib.hpp"
#include "runtime/testing/test_kit.hpp"

namespace kavum {
namespace {


TEST(DipoleWarning, PrintedOnceAndYearsClamped) {
  float d1, d2, d3;
  auto r = rt::testing::capture([&] { cdipdir(2030, 100, d1, d2, d3); });
  EXPECT_EQ(r.out,
            " * KAVUMLIB/cp_geo_dipole_dir: Warning! year=2030   dipole direction can be "
            "computed between 1900-2020.   It will be computed for year 2020\n");
  // Any date from 2020 on gives the 2020 pole.
  EXPECT_NEAR(std::acos(d3) * 180 / M_PI, 90 - 80.65, 1e-4);
  EXPECT_NEAR(std::atan2(d2, d1) * 180 / M_PI, -73.17, 1e-4);
  r = rt::testing::capture([&] { cdipdir(2031, 5, d1, d2, d3); });
  EXPECT_EQ(r.out, "");
  r = rt::testing::capture([&] { cdipdir(1890, 183, d1, d2, d3); });
  EXPECT_EQ(r.out, "");
  // Before 1900: interpolated at 1900 plus the day's fraction of a year.
  const double lon = -68.79 + (183 / 365.25) * (0.04 / 5);
  EXPECT_NEAR(std::atan2(d2, d1) * 180 / M_PI, lon, 1e-4);
  r = rt::testing::capture([&] { cdipdir(2020, 200, d1, d2, d3); });
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace kavum

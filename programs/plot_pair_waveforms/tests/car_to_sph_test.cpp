// car_to_sph against its special points and, on random vectors, against the
// same rules computed here in double precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "programs/plot_pair_waveforms/plot_pair_waveforms.hpp"

namespace {

using plot_pair_waveforms::car_to_sph;

constexpr double pi = 3.14159265358979323846;
constexpr float pi_single = 3.1415927f;

struct Case {
  float x, y, z;
  float r, teta, phi;
};

TEST(CarToSph, SpecialPoints) {
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, 0},                              // below the smallest radius: both angles 0
      {0, 0, -5, 5, pi_single, 0},                     // on -Z
      {0.001f, 0, 5, 5, 0, 0},                         // s/r = 2e-7: taken as the +Z axis
      {-1, -1e-6f, 0, 1, pi_single / 2, pi_single},    // just above -180 degrees: +180
      {-1, 0, 0, 1, pi_single / 2, pi_single},         // on -X
      {1, 1e-7f, 0, 1, pi_single / 2, 0},              // within 1e-4 degree of 0
      {0, 3, 0, 3, pi_single / 2, pi_single / 2},      // on +Y
      {1, 1, 0, 1.41421354f, pi_single / 2, pi_single / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
    float r = -1, teta = -1, phi = -1;
    car_to_sph(c.x, c.y, c.z, r, teta, phi);
    EXPECT_FLOAT_EQ(r, c.r);
    EXPECT_FLOAT_EQ(teta, c.teta);
    EXPECT_FLOAT_EQ(phi, c.phi);
  }
}

// The rules of car_to_sph in double precision.
void reference(double x, double y, double z, double& r, double& teta, double& phi) {
  const double k = pi / 180.0;
  teta = 0;
  phi = 0;
  const double s = x * x + y * y;
  r = std::sqrt(z * z + s);
  if (r < 1e-10) return;
  if (s / r > 1.7e-6) {
    phi = std::atan2(y, x);
    if (phi < -179.999 * k) phi = pi;
    if (std::fabs(phi) < 1e-4 * k) phi = 0;
    teta = std::acos(z / r);
  } else {
    teta = z < 0 ? pi : 0;
  }
}

TEST(CarToSph, RandomVectorsAgainstTheDoubleFormula) {
  std::mt19937 gen(6203);
  std::uniform_real_distribution<float> u(-500.0f, 500.0f);
  std::uniform_real_distribution<float> exponent(-6.0f, 4.0f);
  for (int i = 0; i < 2000; ++i) {
    // Components over ten decades, so that points near the axes come too.
    const float x = u(gen) * std::pow(10.0f, exponent(gen));
    const float y = u(gen) * std::pow(10.0f, exponent(gen));
    const float z = u(gen) * std::pow(10.0f, exponent(gen));
    double r = 0, teta = 0, phi = 0;
    reference(x, y, z, r, teta, phi);
    const double s = double(x) * x + double(y) * y;
    // Skip the few points that lie on a threshold within rounding.
    if (std::fabs(s / r - 1.7e-6) < 1e-10 || std::fabs(std::fabs(phi) - pi) < 1e-4) continue;
    float rf = 0, tf = 0, pf = 0;
    car_to_sph(x, y, z, rf, tf, pf);
    SCOPED_TRACE(testing::Message() << x << " " << y << " " << z);
    EXPECT_NEAR(rf, r, 4e-7 * r);
    // The arc cosine of a single-precision ratio near 1 loses digits.
    EXPECT_NEAR(tf, teta, 1e-5 + std::min(4e-4, 5e-7 / std::sin(teta)));
    EXPECT_NEAR(pf, phi, 1e-5);
    EXPECT_GE(tf, 0.0f);
    EXPECT_LE(tf, pi_single);
    EXPECT_GE(pf, -pi_single);
    EXPECT_LE(pf, pi_single);
  }
}

TEST(CarToSph, NotANumberGoesToTheAxisRule) {
  float r = 0, teta = -1, phi = -1;
  car_to_sph(std::nanf(""), 1, 1, r, teta, phi);
  EXPECT_TRUE(std::isnan(r));
  EXPECT_EQ(teta, 0.0f);
  EXPECT_EQ(phi, 0.0f);
}

}  // namespace

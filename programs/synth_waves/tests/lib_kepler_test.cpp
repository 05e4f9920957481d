#include "programs/synth_waves/lib_kepler.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lib_kepler {
namespace {

constexpr double pi = 3.141592653589793;
constexpr double fine_step = pi / 180.0 * 1e-4;  // 1e-4 degree
const float gt_sim = 225190.234375f;             // period of the simulator's orbit

TEST(KeplerOrbit, AxesPeriodApexAndCrossProduct) {
  double a = 0, b = 0, c = 0, e = 0;
  co_axes(136000.0, 24000.0, a, b, c, e);
  EXPECT_EQ(a, 80000.0);
  EXPECT_EQ(c, 56000.0);
  EXPECT_DOUBLE_EQ(e, 0.7);
  EXPECT_DOUBLE_EQ(b, std::sqrt(80000.0 * 80000.0 - 56000.0 * 56000.0));

  float gt = 0;
  co_period(80000.0, 5.9736e24f, gt);
  EXPECT_EQ(gt, 225190.234375f);

  float tapex = 0;
  co_apex_time(gt, 0.0, tapex);
  EXPECT_FLOAT_EQ(tapex, gt / 4);
  // At the apex time the mean anomaly is pi/2 - e.
  co_apex_time(gt, 0.7, tapex);
  EXPECT_NEAR(2 * pi * tapex / gt, pi / 2 - 0.7, 1e-6);

  struct Cross {
    double u[3], v[3];
    float w[3], sina, cosa;
  };
  const std::vector<Cross> crosses = {
      {{1, 0, 0}, {0, 2, 0}, {0, 0, 1}, 1, 0},
      {{0, 0, 3}, {1, 0, 1}, {0, 1, 0}, 0.70710678f, 0.70710678f},
      {{1, 1, 0}, {-2, 0, 0}, {0, 0, 1}, 0.70710678f, -0.70710678f},
  };
  for (const Cross& t : crosses) {
    float w[3], sina, cosa;
    u_cross_v(t.u[0], t.u[1], t.u[2], t.v[0], t.v[1], t.v[2], w[0], w[1], w[2], sina, cosa);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(w[i], t.w[i]);
    EXPECT_FLOAT_EQ(sina, t.sina);
    EXPECT_NEAR(cosa, t.cosa, 1e-7);
  }
}

// Special points of the orbit a = 80000 km, e = 0.7, and of a circle: the
// eccentric anomaly, the radius and the size of the true anomaly.
TEST(KeplerOrbit, SpecialPointsOfTheOrbit) {
  struct Point {
    double e;
    float time;
    double anomaly, radius, true_size;  // true_size < 0: not checked
  };
  const double circle = 80000.0;
  const std::vector<Point> points = {
      {0.7, 0.0f, 0.0, 24000.0, 0.0},                // perigee
      {0.7, gt_sim / 2, pi, 136000.0, pi},           // apogee
      {0.0, 0.1f * gt_sim, 0.2 * pi, circle, 0.2 * pi},
      {0.0, 0.37f * gt_sim, 0.74 * pi, circle, 0.74 * pi},
      {0.0, 0.81f * gt_sim, 1.62 * pi, circle, 0.38 * pi},
      {0.0, 0.99f * gt_sim, 1.98 * pi, circle, 0.02 * pi},
  };
  for (const Point& p : points) {
    float ae = -1, av = -1;
    double r = 0;
    co_anom_excen(p.e, p.time, gt_sim, ae);
    co_anom_vraie(ae, p.e, 80000.0, av, r);
    // Half a fine step, plus the rounding of the mean anomaly and of ae.
    EXPECT_NEAR(ae, p.anomaly, fine_step / 2 + 1e-6) << p.e << " " << p.time;
    EXPECT_NEAR(r, p.radius, 1e-3) << p.e << " " << p.time;
    EXPECT_NEAR(std::fabs(av), p.true_size, 1e-5) << p.e << " " << p.time;
  }
  // At perigee everything is exactly zero.
  float ae = -1, av = -1;
  double r = 0;
  co_anom_excen(0.7, 0.0f, gt_sim, ae);
  co_anom_vraie(ae, 0.7, 80000.0, av, r);
  EXPECT_EQ(ae, 0.0f);
  EXPECT_EQ(av, 0.0f);

  // Just before and just after half the period the true anomaly goes from
  // near pi to near -pi.
  co_anom_excen(0.7, gt_sim / 2 - 60, gt_sim, ae);
  co_anom_vraie(ae, 0.7, 80000.0, av, r);
  EXPECT_GT(av, 3.1f);
  co_anom_excen(0.7, gt_sim / 2 + 60, gt_sim, ae);
  co_anom_vraie(ae, 0.7, 80000.0, av, r);
  EXPECT_LT(av, -3.1f);
}

// Kepler's equation E - e sin E = M solved by Newton's method in long double.
long double newton_anomaly(long double e, long double m) {
  long double x = e < 0.8L ? m : 3.14159265358979323846L;
  for (int k = 0; k < 100; ++k) {
    const long double dx = (x - e * std::sin(x) - m) / (1 - e * std::cos(x));
    x -= dx;
    if (std::fabs(dx) < 1e-18L) break;
  }
  return x;
}

TEST(KeplerOrbit, EccentricAnomalyAgreesWithNewton) {
  const float pi_s = 3.1415927f;
  for (double e : {0.0, 0.3, 0.7, 0.95}) {
    for (int k = 0; k < 400; ++k) {
      const float time = static_cast<float>(k) / 400.0f * gt_sim;
      float ae = 0;
      co_anom_excen(e, time, gt_sim, ae);
      // The mean anomaly as the routine forms it, in single precision.
      const float m = ((pi_s + pi_s) * time) / gt_sim;
      const long double exact = newton_anomaly(e, m);
      const double tolerance = fine_step / 2 + std::nextafter(7.0f, 8.0f) - 7.0f;
      EXPECT_NEAR(ae, static_cast<double>(exact), tolerance) << "e " << e << " time " << time;
    }
  }
}

TEST(KeplerOrbit, RadiusAndTrueAnomalyOnTheEllipse) {
  const double a = 80000.0;
  for (double e : {0.0, 0.3, 0.7, 0.95}) {
    for (int k = -179; k < 180; k += 7) {
      const float ae = static_cast<float>(k * pi / 180.0);
      float av = 0;
      double r = 0;
      co_anom_vraie(ae, e, a, av, r);
      EXPECT_NEAR(r, a * (1 - e * std::cos(static_cast<double>(ae))), 1e-9 * a) << e << " " << k;
      // The focal equation of the ellipse, and the anomalies on the same side.
      EXPECT_NEAR(r, a * (1 - e * e) / (1 + e * std::cos(static_cast<double>(av))), 1e-5 * a);
      EXPECT_GE(av * ae, 0.0f);
    }
  }
}

TEST(KeplerOrbit, PositionInThePlaneOfTwoVectors) {
  float x, y, z;
  posgei(24000.0, 0.0f, 1, 0, 0, 0, 1, 0, 1.0f, x, y, z);
  EXPECT_EQ(x, 24000.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.0f);
  posgei(100.0, 3.1415927f / 2, 0, 0, 1, 0, 1, 0, 2.0f, x, y, z);  // 90 degrees ahead, doubled
  EXPECT_NEAR(x, 0.0f, 1e-5);
  EXPECT_NEAR(y, 200.0f, 1e-4);
  EXPECT_NEAR(z, 0.0f, 1e-4);
}

}  // namespace
}  // namespace lib_kepler

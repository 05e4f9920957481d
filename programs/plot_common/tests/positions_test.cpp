// Spherical components and the position conversion against formulas
// computed here in double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "programs/plot_common/positions.hpp"
#include "programs/plot_common/six_panels.hpp"
#include "runtime/fixed_text.hpp"
#include "zsf/zsf.hpp"

namespace {

constexpr double pi = 3.14159265358979323846;

// Row r takes component r of every vector, and all times are 0 because these tests look at the
// rows alone. Nothing is pushed to rows 3 to 5, so they hold values only after extend has run.
plot_common::Records records_of(const std::vector<std::array<float, 3>>& v) {
  plot_common::Records rec;
  rec.nbvec = static_cast<std::int32_t>(v.size());
  for (const auto& x : v) {
    rec.time.push_back(0.0f);
    for (std::size_t r = 0; r < 3; ++r) rec.rows[r].push_back(x[r]);
  }
  return rec;
}

// Single-precision rounding of a value of magnitude `scale`, a few ulps.
double tol(double scale) { return 8.0 * std::max(std::fabs(scale), 1.0) * 1.2e-7; }

// Rows 3, 4 and 5 are compared with distance, polar angle from the z axis and azimuth, both angles
// in degrees. For {1, 1, 0} that is sqrt(2), acos(0) = 90 and atan2(1, 1) = 45. The null vector
// has no direction and is expected as 0, 90, 0.
TEST(PlotSpherical, KnownVectors) {
  auto rec = records_of({{0, 5, 0}, {1, 1, 0}, {0, 0, 0}, {0, 0, -5}});
  plot_common::extend(rec);
  // A vector on the y axis has the azimuth atan2(5, 0) = 90 degrees: the
  // graphics library sets Phi to 0 only when both x and y vanish.
  const std::vector<std::array<float, 3>> expected = {{5, 90, 90}, {1.4142135f, 90, 45}, {0, 90, 0}, {5, 180, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    // The tolerance follows the expected value: about 1.7e-4 for 180, and never less than 9.6e-7,
    // so an expected 0 still has some room.
    for (std::size_t r = 0; r < 3; ++r) EXPECT_NEAR(rec.rows[3 + r][i], expected[i][r], tol(expected[i][r]));
  }
}

// The fixed seed gives the same 200 vectors in every run. The angles get a fixed tolerance of 1e-3
// degrees, because acos magnifies a rounding error of z / r when the vector lies close to the z
// axis.
TEST(PlotSpherical, RandomVectorsAgainstTheDoubleFormula) {
  std::mt19937 gen(20201);
  std::uniform_real_distribution<float> u(-1000.0f, 1000.0f);
  std::vector<std::array<float, 3>> v(200);
  for (auto& x : v) x = {u(gen), u(gen), u(gen)};
  auto rec = records_of(v);
  plot_common::extend(rec);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double x = v[i][0], y = v[i][1], z = v[i][2];
    const double r = std::sqrt(x * x + y * y + z * z);
    EXPECT_NEAR(rec.rows[3][i], r, tol(r)) << i;
    EXPECT_NEAR(rec.rows[4][i], std::acos(z / r) * 180.0 / pi, 1e-3) << i;
    EXPECT_NEAR(rec.rows[5][i], std::atan2(y, x) * 180.0 / pi, 1e-3) << i;
  }
}

// The conversion replaces rows 0 to 2 in place. Latitude 90 at 12756 km gives z = 12756 / 6378 =
// 2, while latitude 0 and longitude 90 at the same distance give y = 2.
TEST(PlotPositions, LatitudeLongitudeDistanceToEarthRadii) {
  auto rec = records_of({{0, 0, 6378}, {0, 90, 6378}, {90, 0, 12756}, {0, 90, 12756}});
  plot_common::convert_positions(rec);
  const std::vector<std::array<float, 3>> expected = {{1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {0, 2, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i)
    for (std::size_t r = 0; r < 3; ++r) EXPECT_NEAR(rec.rows[r][i], expected[i][r], 1e-6) << i << " " << r;

  std::mt19937 gen(7);
  std::uniform_real_distribution<float> lat(-90, 90), lon(-180, 180), dist(6000, 130000);
  std::vector<std::array<float, 3>> v(100);
  for (auto& p : v) p = {lat(gen), lon(gen), dist(gen)};
  auto many = records_of(v);
  plot_common::convert_positions(many);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const double a = v[i][0] * pi / 180, b = v[i][1] * pi / 180, d = v[i][2];
    // p is the length of the projection on the equatorial plane, which longitude then splits into
    // x and y.
    const double p = d * std::cos(a);
    const double want[3] = {p * std::cos(b) / 6378, p * std::sin(b) / 6378, d * std::sin(a) / 6378};
    // The allowed error grows with the distance in radii: at 63780 km, ten radii, it is 2e-4.
    for (std::size_t r = 0; r < 3; ++r) EXPECT_NEAR(many.rows[r][i], want[r], 2e-5 * d / 6378) << i;
  }
}

// The blank-padded texts in km are recognised, while the same labels in Re are not, so the units
// count as well as the labels. The new header goes into the global zsf parameters.
TEST(PlotPositions, HeaderOfConvertedPositions) {
  EXPECT_TRUE(plot_common::is_position_file(rt::fit("Latitude ; Longitude ; Distance", 120),
                                            rt::fit("degree ; degree ; km", 120)));
  EXPECT_FALSE(plot_common::is_position_file("Latitude ; Longitude ; Distance", "degree ; degree ; Re"));
  plot_common::set_position_header(rt::fit("GSE", 120));
  EXPECT_EQ(zsf::manda_param.data_label, rt::fit("Px ; Py ; Pz", 120));
  EXPECT_EQ(zsf::manda_param.data_units, rt::fit("Re ; Re ; Re", 120));
  EXPECT_EQ(zsf::optio_param.sub_title, rt::fit("Px, Py, Pz (Re) in GSE  system", 120));
}

// Panels are numbered from 1 with falling origins. The step is 3.6 within each group of three and
// 4.3 between panels 3 and 4 (13.4 to 9.1).
TEST(PlotPanels, OriginsAndRowLimits) {
  const float want[] = {20.6f, 17.0f, 13.4f, 9.1f, 5.5f, 1.9f};
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(plot_common::panel_y(k), want[k - 1], 1e-5) << k;

  // The NaN must be passed over: row 0 then has the single value 1 as both its lower and upper
  // limit. The set without records adds nothing.
  auto a = records_of({{1, -2, 3}, {std::nanf(""), 5, -3}});
  plot_common::Records none;
  const plot_common::Records* sets[] = {&a, &none};
  const auto lim = plot_common::row_limits(sets);
  EXPECT_EQ(lim.y1[0], 1.0f);
  EXPECT_EQ(lim.y2[0], 1.0f);
  EXPECT_EQ(lim.y1[1], -2.0f);
  EXPECT_EQ(lim.y2[2], 3.0f);
  EXPECT_EQ(lim.y1[3], FLT_MAX);  // rows without values
  EXPECT_EQ(lim.y2[3], -FLT_MAX);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kavumlib/kavumlib.hpp"
#include "runtime/testing/test_kit.hpp"

namespace kavum {
namespace {

constexpr double deg = 180.0 / M_PI;

struct SunAngles {
  float gst, slong, sras, sdec, obliq;
};

SunAngles sun_angles() {
  SunAngles a{};
  gsunpar(a.gst, a.slong, a.sras, a.sdec, a.obliq);
  return a;
}

// Difference of two angles in degrees, brought into (-180, 180].
double angle_diff(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

TEST(TimeParam, StartsWithAllZeroState) {
  // Runs before any epoch is set in this process (first test of the file).
  float x = 1, y = 1, z = 1;
  tgeigse(1.0f, 2.0f, 3.0f, x, y, z);
  EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({0, 0, 0}));
  tgeigeo(1.0f, 2.0f, 3.0f, x, y, z);
  EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({0, 0, 3}));
  tgsegsm(1.0f, 2.0f, 3.0f, x, y, z);
  EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({1, 0, 0}));
}

TEST(TimeParam, WorkedExampleJ2000Noon) {
  ctimpar(2000, 1, 1, 12, 0, 0);
  const SunAngles a = sun_angles();
  EXPECT_NEAR(a.gst * deg, 280.46, 0.005);
  EXPECT_NEAR(a.slong * deg, 280.38, 0.005);
  EXPECT_NEAR(a.obliq * deg, 23.4393, 0.0005);
  EXPECT_NEAR(a.sdec * deg, -23.03, 0.005);
  EXPECT_NEAR(a.sras * deg, 281.29, 0.005);
}

TEST(TimeParam, EphemerisYearRange) {
  float gst, slong, sra, sdec, obliq;
  for (int32_t year : {1901, 2099}) {
    auto r = rt::testing::capture([&] { csundir(year, 1, 0, 0, 0, gst, slong, sra, sdec, obliq); });
    EXPECT_FALSE(r.stopped()) << year;
  }
  auto r = rt::testing::capture([&] { ctimpar(2100, 1, 1, 0, 0, 0); });
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/cp_gei_sun_dir: year must be >1901 and <3000");
  EXPECT_NE(r.out.find(" *** Kavumlib/cp_gei_sun_dir: year =         2100\n"
                       " *** Kavumlib/cp_gei_sun_dir: year must be >1900 and <2099\n"),
            std::string::npos);
  // 1900 passes the calendar and the dipole table, then the ephemeris refuses it.
  r = rt::testing::capture([&] { ctimpar(1900, 6, 1, 0, 0, 0); });
  EXPECT_EQ(r.out, " *** Kavumlib/cp_gei_sun_dir: year =         1900\n"
                   " *** Kavumlib/cp_gei_sun_dir: year must be >1900 and <2099\n");
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/cp_gei_sun_dir: year must be >1901 and <3000");
  r = rt::testing::capture([&] { ctimpar(2001, 2, 29, 0, 0, 0); });
  EXPECT_EQ(r.stop_text(), "*** Kavumlib: error iday in cv_date_to_doty");
}

// Published instants of equinoxes and solstices (U.S. Naval Observatory,
// "Earth's Seasons: Equinoxes, Solstices, Perihelion, and Aphelion", UT to
// the minute) and the Sun's apparent right ascension and declination then:
// RA 0, 90, 180, 270 degrees; declination 0 or +-23.44 degrees.
TEST(TimeParam, SunDirectionAtEquinoxesAndSolstices) {
  struct Event { int32_t y, m, d, h, mi; double ra, dec; };
  const std::vector<Event> events = {
      {2000, 3, 20, 7, 35, 0, 0},     {2000, 6, 21, 1, 48, 90, 23.44},
      {2000, 9, 22, 17, 27, 180, 0},  {2000, 12, 21, 13, 37, 270, -23.44},
      {2010, 3, 20, 17, 32, 0, 0},    {2010, 6, 21, 11, 28, 90, 23.44},
      {2010, 9, 23, 3, 9, 180, 0},    {2010, 12, 21, 23, 38, 270, -23.44},
      {2020, 3, 20, 3, 50, 0, 0},     {2020, 6, 20, 21, 43, 90, 23.44},
      {2020, 9, 22, 13, 31, 180, 0},  {2020, 12, 21, 10, 2, 270, -23.44},
  };
  for (const Event& e : events) {
    ctimpar(e.y, e.m, e.d, e.h, e.mi, 0);
    const SunAngles a = sun_angles();
    EXPECT_NEAR(angle_diff(a.sras * deg, e.ra), 0.0, 0.1) << e.y << "-" << e.m;
    EXPECT_NEAR(a.sdec * deg, e.dec, 0.1) << e.y << "-" << e.m;
    // The stored GEI direction agrees with the angles.
    float sx, sy, sz, px, py, pz;
    gsundir(sx, sy, sz, px, py, pz);
    EXPECT_NEAR(std::asin(sz) * deg, e.dec, 0.1);
    EXPECT_NEAR(angle_diff(std::atan2(sy, sx) * deg, e.ra), 0.0, 0.1);
  }
}

TEST(TimeParam, SiderealTimeStaysInRange) {
  for (int32_t h = 0; h < 24; h += 5) {
    ctimpar(2024, 12, 31, h, 59, 59);
    const SunAngles a = sun_angles();
    EXPECT_GE(a.gst, 0.0f);
    EXPECT_LT(a.gst, 2.0f * 3.1415927f);
  }
}

// The dipole tilt reaches about +-34 degrees (ecliptic obliquity 23.4 plus
// the geomagnetic pole's colatitude of about 10-11 degrees), positive when
// the northern end leans sunward (June, near 17 UT), negative in December.
TEST(TimeParam, DipoleTiltWithinItsKnownYearlyRange) {
  for (int32_t year : {1965, 2000, 2015}) {
    float max_tilt = -100, min_tilt = 100;
    for (int32_t doy = 1; doy <= 365; doy += 4) {
      int32_t m = 0, d = 0;
      cdatdoy(doy, year, m, d);
      for (int32_t h = 0; h < 24; ++h) {
        ctimpar(year, m, d, h, 0, 0);
        float tilt = 0;
        gdiptan(tilt);
        ASSERT_GE(tilt, -M_PI / 2);
        ASSERT_LE(tilt, M_PI / 2);
        max_tilt = std::max(max_tilt, float(tilt * deg));
        min_tilt = std::min(min_tilt, float(tilt * deg));
      }
    }
    EXPECT_GT(max_tilt, 32.5f) << year;
    EXPECT_LT(max_tilt, 35.5f) << year;
    EXPECT_LT(min_tilt, -32.5f) << year;
    EXPECT_GT(min_tilt, -35.5f) << year;
  }
  float tilt = 0;
  ctimpar(2000, 6, 21, 17, 0, 0);
  gdiptan(tilt);
  EXPECT_GT(tilt * deg, 30.0);
  ctimpar(2000, 12, 21, 5, 0, 0);
  gdiptan(tilt);
  EXPECT_LT(tilt * deg, -30.0);
}

// The GSEQ Z axis (the Sun's rotation axis seen across the Sun line) stays
// within the 7.25-degree inclination of the solar equator from the
// ecliptic pole, and reaches it twice a year.
TEST(TimeParam, GseqWithinSolarEquatorInclinationOfGse) {
  double largest = 0;
  for (int32_t doy = 1; doy <= 365; ++doy) {
    int32_t m = 0, d = 0;
    cdatdoy(doy, 2005, m, d);
    ctimpar(2005, m, d, 0, 0, 0);
    float x, y, z;
    tgsegsq(0.0f, 0.0f, 1.0f, x, y, z);  // GSE Z in GSEQ
    const double angle = std::acos(std::min(1.0f, z)) * deg;
    EXPECT_LE(angle, 7.26) << doy;
    largest = std::max(largest, angle);
  }
  EXPECT_GT(largest, 7.1);
}

TEST(TimeParam, GseAndGsmShareTheSunLine) {
  for (int32_t h : {0, 7, 13, 22}) {
    ctimpar(1987, 4, 11, h, 30, 0);
    float x1, y1, z1, x2, y2, z2;
    tgeigse(0.3f, -0.5f, 0.8f, x1, y1, z1);
    tgeigsm(0.3f, -0.5f, 0.8f, x2, y2, z2);
    EXPECT_FLOAT_EQ(x1, x2);
    tgsegsm(1.0f, 0.0f, 0.0f, x2, y2, z2);
    EXPECT_EQ(std::vector<float>({x2, y2, z2}), std::vector<float>({1, 0, 0}));
  }
}

TEST(TimeParam, DayNumberVariantsSetTheSameEpoch) {
  // 2003-07-14 18:30:15 as a 1950 day number, a 2000 day number and a date.
  int32_t jd50 = 0, jd00 = 0;
  cjd1950(2003, 7, 14, jd50);
  cjd2000(2003, 7, 14, jd00);
  const float hour = 18.0f + 30.0f / 60.0f + 15.0f / 3600.0f;
  std::vector<SunAngles> seen;
  ctimpar(2003, 7, 14, 18, 30, 15);
  seen.push_back(sun_angles());
  ctimpa2(jd50, hour);
  seen.push_back(sun_angles());
  ctimpa3(jd00, hour);
  seen.push_back(sun_angles());
  for (const SunAngles& a : seen) {
    EXPECT_EQ(a.gst, seen[0].gst);
    EXPECT_EQ(a.slong, seen[0].slong);
    EXPECT_EQ(a.sdec, seen[0].sdec);
  }
}

TEST(TimeParam, GettersAgreeWithTheFrames) {
  ctimpar(2011, 11, 5, 3, 4, 5);
  float gx, gy, gz, px, py, pz;
  gecldir(gx, gy, gz, px, py, pz);
  float x, y, z;
  tgsegei(0.0f, 0.0f, 1.0f, x, y, z);  // GSE Z is the ecliptic pole
  EXPECT_NEAR(x, gx, 1e-6);
  EXPECT_NEAR(y, gy, 1e-6);
  EXPECT_NEAR(z, gz, 1e-6);
  gdipdir(gx, gy, gz, px, py, pz);
  tmaggeo(0.0f, 0.0f, 1.0f, x, y, z);  // MAG Z is the dipole axis
  EXPECT_NEAR(x, px, 1e-6);
  EXPECT_NEAR(z, pz, 1e-6);
  gsrodir(gx, gy, gz, px, py, pz);
  EXPECT_NEAR(std::atan2(gy, gx) * deg, -74.0, 1e-4);
  EXPECT_NEAR(std::asin(gz) * deg, 63.8, 1e-3);
}

TEST(Version, NumberAndDate) {
  float v = 0;
  std::string date = "x";
  gvernum(v, date);
  EXPECT_FLOAT_EQ(v, 3.2f);
  EXPECT_EQ(date, "Fev 2020      ");
}

TEST(DipoleAxis, TableInterpolation) {
  constexpr double rad = M_PI / 180.0;
  struct Case { int32_t year, doy; double lat, lon; };
  const std::vector<Case> cases = {
      {2020, 1, 80.65, -73.17},  // the last row, exactly
      {2019, 365, 80.37 + (2019 + 365 / 365.25 - 2015) * 0.28 / 5,
       -72.63 + (2019 + 365 / 365.25 - 2015) * -0.54 / 5},
      {1902, 183, 78.68, -68.79 + (2 + 183 / 365.25) * 0.04 / 5},
      {2000, 0, 79.61, -71.57},
      // Same year, another day: recomputed, not the remembered direction.
      {2012, 1, 80.09 + (2 + 1 / 365.25) * 0.28 / 5, -72.21 + (2 + 1 / 365.25) * -0.42 / 5},
      {2012, 300, 80.09 + (2 + 300 / 365.25) * 0.28 / 5, -72.21 + (2 + 300 / 365.25) * -0.42 / 5},
  };
  for (const Case& c : cases) {
    float d1, d2, d3;
    cdipdir(c.year, c.doy, d1, d2, d3);
    EXPECT_NEAR(std::acos(d3) / rad, 90.0 - c.lat, 2e-4) << c.year;
    EXPECT_NEAR(std::atan2(d2, d1) / rad, c.lon, 2e-4) << c.year;
    float e1, e2, e3;
    cdipdir(c.year, c.doy, e1, e2, e3);  // remembered
    EXPECT_EQ(std::vector<float>({d1, d2, d3}), std::vector<float>({e1, e2, e3}));
  }
}

}  // namespace
}  // namespace kavum

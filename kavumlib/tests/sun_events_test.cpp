#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kavumlib/kavumlib.hpp"
#include "runtime/testing/test_kit.hpp"

namespace kavum {
namespace {

using rt::testing::capture;
constexpr float rad = 0.017453292f;

struct SunDay {
  std::string tmer = std::string(8, ' '), tris = std::string(8, ' '), tset = std::string(8, ' '),
              durd = std::string(8, ' ');
  float elemer = 0, azimer = 0, eleris = 0, aziris = 0, eleset = 0, aziset = 0;
};

SunDay sun_day(int32_t y, int32_t m, int32_t d, float lat_deg, float lon_deg, int32_t icor) {
  SunDay s;
  csunset(y, m, d, lat_deg * rad, lon_deg * rad, s.tmer, s.tris, s.tset, s.durd, s.elemer,
          s.azimer, s.eleris, s.aziris, s.eleset, s.aziset, icor);
  return s;
}

// Minutes after midnight of an "hh:mm:ss" text.
double minutes(const std::string& t) {
  return std::atoi(t.substr(0, 2).c_str()) * 60 + std::atoi(t.substr(3, 2).c_str()) +
         std::atoi(t.substr(6, 2).c_str()) / 60.0;
}

double minutes_apart(double a, double b) {
  double d = std::fabs(a - b);
  return std::min(d, 1440 - d);
}

// Day length text of a sunrise and a sunset time, as the routine writes it.
std::string day_length(const std::string& rise, const std::string& set) {
  int d = static_cast<int>(std::lround((minutes(set) - minutes(rise)) * 60));
  if (d < 0) d += 86400;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2d:%02d:%02d", d / 3600, d / 60 % 60, d % 60);
  return buf;
}

// Published sunrise and sunset times, converted to UT, for the standard
// definition (upper limb on the horizon, 34' of refraction: icor = 2).
// Source: U.S. Naval Observatory, Astronomical Applications Department,
// "Sun and Moon Data for One Day", and timeanddate.com's sunrise/sunset
// tables for the same places and dates (local times less the zone offset:
// BST +1, EDT -4, AEDT +11, Iceland +0). Each time was checked against an
// independent solar-position calculation (Meeus, Astronomical Algorithms,
// chapter 25, with the Sun's centre at -0.8333 degree); New York's sunset
// there is 00:30:28 UT, which the almanac prints as 20:30 EDT.
TEST(SunriseSunset, AgreesWithAlmanacTimes) {
  struct Case {
    const char* place;
    float lat, lon;
    int32_t y, m, d;
    const char* rise;
    const char* set;
  };
  const std::vector<Case> cases = {
      {"London", 51.5074f, -0.1278f, 2023, 6, 21, "03:43", "20:21"},     // 04:43 / 21:21 BST
      {"Reykjavik", 64.1466f, -21.9426f, 2023, 12, 21, "11:22", "15:29"},
      {"New York", 40.7128f, -74.0060f, 2023, 6, 21, "09:25", "00:30"},  // 05:25 EDT; 20:30 EDT on the 20th
      {"Sydney", -33.8688f, 151.2093f, 2023, 12, 21, "18:41", "09:05"},  // 05:41 AEDT on the 22nd; 20:05 AEDT
  };
  for (const Case& c : cases) {
    const SunDay s = sun_day(c.y, c.m, c.d, c.lat, c.lon, 2);
    EXPECT_LE(minutes_apart(minutes(s.tris), minutes(std::string(c.rise) + ":00")), 2.0) << c.place << " " << s.tris;
    EXPECT_LE(minutes_apart(minutes(s.tset), minutes(std::string(c.set) + ":00")), 2.0) << c.place << " " << s.tset;
    // At the found times the raised Sun is on the horizon.
    EXPECT_NEAR(s.eleris, -0.83, 0.1) << c.place;
    EXPECT_NEAR(s.eleset, -0.83, 0.1) << c.place;
  }
}

TEST(SunriseSunset, TransitAndDayLength) {
  const SunDay s = sun_day(2023, 6, 21, 51.5074f, -0.1278f, 2);
  // Transit near 12:02 UT, at 90 - 51.51 + 23.44 degrees, due south.
  EXPECT_LE(minutes_apart(minutes(s.tmer), 12 * 60 + 2), 1.5) << s.tmer;
  EXPECT_NEAR(s.elemer, 61.93f, 0.05f);
  EXPECT_NEAR(s.azimer, 180.0f, 0.5f);
  EXPECT_EQ(s.durd.substr(0, 5), "16:38");
  // A short day has one digit of hours after a blank.
  const SunDay r = sun_day(2023, 12, 21, 64.1466f, -21.9426f, 2);
  EXPECT_EQ(r.durd.substr(0, 3), " 4:");
  EXPECT_EQ(r.durd[5], ':');
}

// Polar night and midnight sun: at 80 N, and at Tromso (69.65 N, 18.96 E),
// whose published polar night runs from late November to mid-January and
// midnight sun from about 20 May to 22 July.
TEST(SunriseSunset, PolarNightAndPolarDay) {
  for (float lat : {80.0f, 69.65f}) {
    const SunDay night = sun_day(2023, 12, 21, lat, 18.96f, 2);
    EXPECT_EQ(night.tmer, "night   ");
    EXPECT_EQ(night.tris, "no SR   ");
    EXPECT_EQ(night.tset, "no SS   ");
    EXPECT_EQ(night.durd, "00:00:00");
    for (float a : {night.elemer, night.azimer, night.eleris, night.aziris, night.eleset, night.aziset}) {
      EXPECT_EQ(a, 999.0f);
    }
    const SunDay day = sun_day(2023, 6, 21, lat, 18.96f, 2);
    EXPECT_EQ(day.durd, "24:00:00");
    EXPECT_GT(day.elemer, 0.0f);
    EXPECT_EQ(day.tris, day.tset);
    EXPECT_EQ(day.eleris, day.eleset);
    EXPECT_GT(day.eleris, 0.0f);  // the Sun's lowest, still above the horizon
  }
}

// At 80 N on 21 June 2019 near longitude 0.4 E the lower culmination falls
// just after 00:00:00 on both ends of the scan: three crossings. The
// transit stays the upper culmination, near 12:00:10 at 90 - 80 + 23.44.
TEST(SunriseSunset, ThirdMeridianCrossingKeepsTheUpperCulmination) {
  SunDay s;
  auto r = capture([&] { s = sun_day(2019, 6, 21, 80.0f, 0.4f, 2); });
  EXPECT_EQ(r.out,
            " **Kavumlib more than 2 meridian crossing!\n"
            "            last is taken into account\n");
  EXPECT_LE(minutes_apart(minutes(s.tmer), 12 * 60 + 10 / 60.0), 0.5) << s.tmer;
  EXPECT_NEAR(s.elemer, 33.44f, 0.05f);
  EXPECT_NEAR(s.azimer, 180.0f, 0.5f);
  EXPECT_EQ(s.durd, "24:00:00");
}

// Days on which a sunrise or a sunset falls just outside the scan window
// (23:59:30 of the day before to 00:00:30 of the next day): ordinary days,
// whose missing event is the nearest one beyond either end of the window.
// Expected times from the NOAA solar equations with the Sun raised by 0.61
// degree (icor = 1), 14 September 2041:
// - 61.29 S, 95.51 W: rise 12:35:30; the sunsets around it are at 23:58:20
//   of the 13th (70 s before the window) and 00:00:50 of the 15th (20 s
//   after it), which the scan of the 15th finds inside its own window;
// - 61.29 N, 81.7 E: set 12:56:50; the sunrises around it are at 23:59:20
//   of the 13th (10 s before the window), which the scan of the 13th finds
//   inside its own window, and 00:01:50 of the 15th (80 s after it).
TEST(SunriseSunset, EventJustOutsideTheScanWindow) {
  struct Case {
    float lat, lon;
    const char* rise;
    const char* set;
    const char* durd;
    int32_t neighbour_day;  // whose own scan finds the outside event
  };
  const std::vector<Case> cases = {
      {-61.291988f, -95.510082f, "12:35:30", "00:00:50", "11:25:20", 15},
      {61.29f, 81.7f, "23:59:20", "12:56:50", "12:57:30", 13},
  };
  for (const Case& c : cases) {
    SunDay s;
    capture([&] { s = sun_day(2041, 9, 14, c.lat, c.lon, 1); });
    EXPECT_LE(minutes_apart(minutes(s.tris), minutes(c.rise)), 0.2) << c.lat << " " << s.tris;
    EXPECT_LE(minutes_apart(minutes(s.tset), minutes(c.set)), 0.2) << c.lat << " " << s.tset;
    EXPECT_LE(minutes_apart(minutes(s.durd), minutes(c.durd)), 0.4) << c.lat << " " << s.durd;
    EXPECT_EQ(s.durd, day_length(s.tris, s.tset)) << c.lat;
    // The raised Sun is on the horizon: the geometric one 0.61 degree below,
    // evaluated at the event's own instant.
    EXPECT_NEAR(s.eleris, -0.61, 0.05) << c.lat;
    EXPECT_NEAR(s.eleset, -0.61, 0.05) << c.lat;
    SunDay other;
    capture([&] { other = sun_day(2041, 9, c.neighbour_day, c.lat, c.lon, 1); });
    const bool set_outside = c.neighbour_day == 15;
    EXPECT_EQ(set_outside ? other.tset : other.tris, set_outside ? s.tset : s.tris) << c.lat;
  }
}

// At 20.77 N, 68.06 E on 23 May 2018 the Sun passes 0.19 degree from the
// zenith, at 07:24:28 UT (NOAA solar equations). The corrections raise the
// Sun for the horizon only: the transit is the same for every icor.
TEST(SunriseSunset, TransitNearTheZenithIgnoresTheCorrection) {
  const SunDay plain = sun_day(2018, 5, 23, 20.772105f, 68.062206f, 0);
  EXPECT_LE(minutes_apart(minutes(plain.tmer), 7 * 60 + 24 + 28 / 60.0), 0.2) << plain.tmer;
  EXPECT_NEAR(plain.elemer, 89.81f, 0.02f);
  for (int32_t icor : {1, 2, 3}) {
    SunDay s;
    auto r = capture([&] { s = sun_day(2018, 5, 23, 20.772105f, 68.062206f, icor); });
    EXPECT_EQ(r.out, "") << icor;  // no extra meridian crossing
    EXPECT_EQ(s.tmer, plain.tmer) << icor;
    EXPECT_NEAR(s.elemer, plain.elemer, 0.01f) << icor;
    EXPECT_EQ(s.azimer, plain.azimer) << icor;
    // Rise and set keep their corrections.
    EXPECT_LT(minutes(s.tris), minutes(plain.tris)) << icor;
    EXPECT_GT(minutes(s.tset), minutes(plain.tset)) << icor;
  }
}

TEST(SunriseSunset, RefractionMakesTheDayLonger) {
  const SunDay plain = sun_day(2010, 3, 1, 45.0f, 5.0f, 0);
  const SunDay raised = sun_day(2010, 3, 1, 45.0f, 5.0f, 2);
  EXPECT_GT(minutes(plain.tris), minutes(raised.tris));
  EXPECT_LT(minutes(plain.tset), minutes(raised.tset));
  const SunDay bennett = sun_day(2010, 3, 1, 45.0f, 5.0f, 3);
  for (std::size_t k = 0; k < sunvdh.sunele.size(); ++k) {
    ASSERT_TRUE(std::isfinite(sunvdh.sunele[k])) << k;
  }
  EXPECT_EQ(bennett.tris, raised.tris);
}

TEST(SunriseSunset, PerMinuteTable) {
  const SunDay s = sun_day(2015, 9, 1, 48.85f, 2.35f, 1);
  for (std::size_t k = 0; k < 1441; ++k) ASSERT_EQ(sunvdh.suntim[k], float(k));
  // The table's highest elevation is the transit's, raised by 0.61 degree.
  float top = -100;
  for (float e : sunvdh.sunele) top = std::max(top, e);
  EXPECT_NEAR(top, s.elemer + 0.61f, 0.02f);
  EXPECT_GE(sunvdh.sunazi[720], -90.0f);
  EXPECT_LT(sunvdh.sunazi[720], 270.0f);
}

TEST(SunriseSunset, Refusals) {
  SunDay s;
  s.tris = std::string(7, ' ');
  auto r = capture([&] {
    csunset(2000, 1, 1, 0.5f, 0.5f, s.tmer, s.tris, s.tset, s.durd, s.elemer, s.azimer, s.eleris,
            s.aziris, s.eleset, s.aziset, 2);
  });
  EXPECT_EQ(r.out,
            " *** Kavumlib/cp_sunrise_sunset: tris must be char*8\n"
            "     len=           7\n");
  EXPECT_EQ(r.stop_text(), "cp_sunrise_sunset: tris must be char*8 variable");
  r = capture([&] { sun_day(2099, 12, 31, 10.0f, 10.0f, 0); });
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/cp_gei_sun_dir: year must be >1901 and <3000");
  r = capture([&] { sun_day(1950, 1, 1, 10.0f, 10.0f, 0); });
  // The day before 1950-01-01 has no day number.
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/cv_doty_to_date: idoy must be > 0");
}

// Published instants (U.S. Naval Observatory, "Earth's Seasons", UT) of
// 2000: March equinox 20 March 07:35, June solstice 21 June 01:48,
// September equinox 22 September 17:27, December solstice 21 December 13:37.
TEST(Seasons, Year2000) {
  int32_t sso, wso, seq, feq;
  std::string ct_sso, ct_wso, ct_seq, ct_feq;
  cp_seasons(2000, sso, wso, seq, feq, ct_sso, ct_wso, ct_seq, ct_feq);
  for (const std::string* t : {&ct_sso, &ct_wso, &ct_seq, &ct_feq}) {
    ASSERT_EQ(t->size(), 5u);
    EXPECT_EQ((*t)[2], ':');
  }
  EXPECT_EQ(seq, 20);
  EXPECT_LE(minutes_apart(minutes(ct_seq + ":00"), 7 * 60 + 35), 30) << ct_seq;
  EXPECT_EQ(feq, 22);
  EXPECT_LE(minutes_apart(minutes(ct_feq + ":00"), 17 * 60 + 27), 30) << ct_feq;
  // The declination is flat near a solstice: the day may differ by one.
  EXPECT_NEAR(sso, 21, 1);
  EXPECT_NEAR(wso, 21, 1);
  // The epoch is left at the last sample of the December scan.
  float gst, slon, sras, sdec, obli;
  gsunpar(gst, slon, sras, sdec, obli);
  ctimpar(2000, 12, 31, 23, 50, 0);
  float gst2;
  gsunpar(gst2, slon, sras, sdec, obli);
  EXPECT_EQ(gst, gst2);
}

}  // namespace
}  // namespace kavum

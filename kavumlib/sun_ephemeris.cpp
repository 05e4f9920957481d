// Low-precision solar ephemeris (years 1901 to 2099): Greenwich mean
// sidereal time, the Sun's ecliptic longitude, right ascension and
// declination, and the obliquity of the ecliptic.
#include <cmath>
#include <cstdint>

#include "kavumlib/failure.hpp"
#include "kavumlib/kavumlib.hpp"

namespace kavum {

// Computes the Sun's direction and sidereal time from a year, day of year and time of day,
// returning all angles in radians. The date becomes a day count dj, from which mean angles are
// formed in degrees, corrected, and turned into equatorial angles.
void cp_gei_sun_dir(int32_t iyear, int32_t idoy, int32_t ih, int32_t im, int32_t is,
                    float& gst, float& slong, float& sra, float& sdec, float& obliq) {
  constexpr float pi = 3.1415927f;
  constexpr float pisd = pi / 180.0f;
  if (iyear < 1901 || iyear > 2099) {
    rt::print("*** Kavumlib/cp_gei_sun_dir: year = ", iyear);
    rt::print("*** Kavumlib/cp_gei_sun_dir: year must be >1900 and <2099");
    rt::stop_error("*** Kavumlib/cp_gei_sun_dir: year must be >1901 and <3000");
  }
  // Days (and fraction) from 1900-01-00 12:00.
  const double fday = static_cast<double>(int64_t{ih} * 3600 + int64_t{im} * 60 + is) / 86400.0;
  // The integer division counts leap days of earlier years; the current year's is already in idoy.
  // Day 1 of 2000 at 0h gives 1 + 36500 + 24 - 0.5 = 36524.5.
  const double dj = idoy + 365.0 * (iyear - 1900) + (iyear - 1901) / 4 - 0.5 + fday;

  // Reduced in double before narrowing, since a float near 36000 degrees resolves only about
  // 0.004.
  gst = static_cast<float>(std::fmod(fday * 360.0 + dj * 0.9856473354 + 279.690983 + 180.0, 360.0)) *
        pisd;
  const float vl = static_cast<float>(std::fmod(dj * 0.9856473354 + 279.696678, 360.0));
  const float t = static_cast<float>(dj / 36525.0);
  const float g = static_cast<float>(std::fmod(dj * 0.985600267 + 358.475845, 360.0)) * pisd;
  slong = ((1.91946f - 0.004789f * t) * std::sin(g) + vl + 0.020094f * std::sin(2.0f * g)) * pisd;
  obliq = (23.45229f - 0.0130125f * t) * pisd;
  const float sob = std::sin(obliq);
  const float cob = std::cos(obliq);
  // The shift enters sra and sdec only; slong is returned without it.
  const float slp = slong - (0.0055686f - 0.0000025f * t) * pisd;
  const float sind = sob * std::sin(slp);
  const float cosd = std::sqrt(1.0f - sind * sind);
  const float sc = sind / cosd;
  sdec = std::atan(sc);
  // Subtracting from pi brings the result into 0 to 2 pi: slp = 0 gives pi - pi = 0.
  sra = pi - std::atan2((cob / sob) * sc, -std::cos(slp) / cosd);
}

void csundir(int32_t iyear, int32_t idoy, int32_t ih, int32_t im, int32_t is,
             float& gst, float& slong, float& sra, float& sdec, float& obliq) { cp_gei_sun_dir(iyear, idoy, ih, im, is, gst, slong, sra, sdec, obliq); }

}  // namespace kavum

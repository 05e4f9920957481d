/*
 * Turns a Spec and a function giving the position of record i into a ZSF VecTime file. Times and
 * header texts come first, then the function is called for each record from 1 to count, and the
 * result is put into the ZSF writer's shared records, from which the file is written. The demo
 * samples plug in one Kepler orbit, shifted in time for each spacecraft, in km or as latitude,
 * longitude and distance.
 */
#include "examples/orbit_samples.hpp"
#include "examples/sample_data.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "programs/synth_waves/lib_kepler.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/testing/zsf_fixture.hpp"
#include "zsf/zsf.hpp"

namespace orbit_samples {

namespace {

constexpr double earth_radius = 6378.0;  // km
constexpr float earth_mass = 5.9736e24f;  // kg
constexpr double perigee = 4.0 * earth_radius;
constexpr double apogee = 19.6 * earth_radius;
constexpr double lag = 1800.0;            // s between two spacecraft
// Negative because perigee is still ahead at the start; with the lag, spacecraft 4 reaches it at
// 28800 + 3 * 1800 = 34200 s.
constexpr double phase = -8.0 * 3600.0;   // perigee 8 hours after the start
constexpr double rad_to_deg = 57.29577951308232;

std::vector<std::string> index_of(const Spec& s) {
  std::vector<std::string> index;
  std::string text(27, ' ');
  for (std::int32_t i = 1; i <= s.count; ++i) {
    // Counted from the start each time, so rounding does not build up; by default record 289 falls
    // at 288 * 300 = 86400 s, the next midnight.
    timelib::addsecdbl_datiso(s.start, s.step * static_cast<double>(i - 1), text);
    index.push_back(text);
  }
  return index;
}

zsf_fixture::VecTimeFile file_of(const Spec& s, const PositionOf& position) {
  zsf_fixture::VecTimeFile f = samples::regular_vectime(index_of(s));
  auto& h = f.header;
  h.mission = s.mission;
  h.observatory_number = s.observatory;
  h.experiment = s.experiment;
  h.mode = s.mode;
  h.instrument_type = "Orbit";
  h.measurement_type = "Spacecraft position";
  h.data_label = s.label;
  h.data_type = "FLT";
  h.data_units = s.units;
  h.data_format = "(3e15.6)";
  h.coordinate_system = s.coordinate_system;
  h.fill_value = s.fill_value;
  h.time_resolution = s.unset_time_resolution ? zsf::unset_double : s.step;
  h.title = s.title;
  h.sub_title = s.sub_title;
  for (std::int32_t i = 1; i <= s.count; ++i) {
    const Position p = position(i);
    f.values.push_back({p[0], p[1], p[2]});
  }
  return f;
}

struct Orbit {
  double a = 0, b = 0, c = 0, e = 0;
  float period = 0.0f;
};

Orbit the_orbit() {
  Orbit o;
  lib_kepler::co_axes(apogee, perigee, o.a, o.b, o.c, o.e);
  lib_kepler::co_period(o.a, earth_mass, o.period);
  return o;
}

}  // namespace

void fill(const Spec& spec, const PositionOf& position) { zsf_fixture::fill_vectime(file_of(spec, position)); }

void write(int unit, const std::string& path, const Spec& spec, const PositionOf& position) {
  // The writer call below takes only a unit and a path, so the records must be filled before it.
  fill(spec, position);
  zsf::zsf_w_file(unit, path);
}

// A polar orbit: perigee over the northern hemisphere on the night side,
// apogee on the day side south of the ecliptic.
Position cluster_position(int sc, double seconds) {
  static const Orbit o = the_orbit();
  const double gt = static_cast<double>(o.period);
  // fmod keeps the sign of its first operand: at the start that is -28800 s for spacecraft 1, and
  // ten whole periods make it positive without changing the place on the orbit.
  const double t = std::fmod(phase + seconds - lag * (sc - 1) + 10.0 * gt, gt);
  float ae = 0.0f, av = 0.0f;
  double r = 0.0;
  lib_kepler::co_anom_excen(o.e, static_cast<float>(t), o.period, ae);
  lib_kepler::co_anom_vraie(ae, o.e, o.a, av, r);
  // Unit vectors towards perigee and 90 degrees ahead of it in the plane.
  const float a1 = -0.6f, a2 = 0.0f, a3 = 0.8f;
  // Of unit length and perpendicular to the first vector (0.384 + 0 - 0.384 = 0); a change to
  // either must keep both properties.
  const float b1 = -0.64f, b2 = 0.6f, b3 = -0.48f;
  Position p{};
  lib_kepler::posgei(r, av, a1, a2, a3, b1, b2, b3, 1.0f, p[0], p[1], p[2]);
  return p;
}

Position cluster_spherical(int sc, double seconds) {
  const Position p = cluster_position(sc, seconds);
  const double x = p[0], y = p[1], z = p[2];
  const double r = std::sqrt(x * x + y * y + z * z);
  // Latitude lies in -90 to 90 and longitude in -180 to 180, so longitude jumps where the track
  // crosses the -x side.
  return {static_cast<float>(std::asin(z / r) * rad_to_deg), static_cast<float>(std::atan2(y, x) * rad_to_deg),
          static_cast<float>(r)};
}

std::string sample_name(int sc, bool spherical) {
  return "orbit_c" + std::to_string(sc) + (spherical ? "_GSE_latlon.zsf" : "_GSE.zsf");
}

void write_sample(int unit, const std::string& path, int sc, bool spherical) {
  Spec s;
  s.observatory = sc;
  s.title = "CLUSTER-" + std::to_string(sc) + " position, simulated Kepler orbit";
  if (spherical) {
    s.label = "Latitude ; Longitude ; Distance";
    s.units = "degree ; degree ; km";
    s.sub_title = "Lat, Lon (degree), R (km) in GSE";
  }
  const double step = s.step;
  // Capturing by reference is enough: the positions are all computed before write returns.
  write(unit, path, s, [&](std::int32_t i) {
    const double t = step * static_cast<double>(i - 1);
    return spherical ? cluster_spherical(sc, t) : cluster_position(sc, t);
  });
}

}  // namespace orbit_samples

// Position files of the orbit plotters: a ZSF VecTime file of one
// spacecraft's positions written through the ZSF writer, for the samples of
// the demo (four Cluster-like spacecraft over one day), the test fixtures
// and the benchmark input.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace orbit_samples {

// The header texts and the time base of one position file.
struct Spec {
  std::string mission = "CLUSTER";
  std::int32_t observatory = 1;
  std::string experiment = "AUX";
  std::string mode = "POSITIONS";
  std::string coordinate_system = "GSE";
  std::string label = "Px ; Py ; Pz";
  std::string units = "km ; km ; km";
  std::string fill_value = "1.e30";
  std::string title = "CLUSTER spacecraft position";
  std::string sub_title = "Px, Py, Pz (km) in GSE";
  std::string start = "2020-02-05T00:00:00.000000Z";  // first index
  double step = 300.0;                                // seconds between records
  std::int32_t count = 289;
  bool unset_time_resolution = false;  // TIME_RESOLUTION left unset
};

using Position = std::array<float, 3>;
using PositionOf = std::function<Position(std::int32_t i)>;  // record i from 1

// Fills the header records and the arrays; index i is start + (i - 1) step.
void fill(const Spec& spec, const PositionOf& position);
// fill, then the whole file written on `unit` (the unit is closed).
void write(int unit, const std::string& path, const Spec& spec, const PositionOf& position);

// GSE position in km of spacecraft sc (1 to 4) `seconds` after the samples'
// start: one Kepler orbit of perigee 4 and apogee 19.6 Earth radii, the
// spacecraft following each other 30 minutes apart.
Position cluster_position(int sc, double seconds);

// The same in latitude (degrees), longitude (degrees) and distance (km).
Position cluster_spherical(int sc, double seconds);

// The demo's sample files: spacecraft 1 to 4 in km ("orbit_c<sc>_GSE.zsf")
// and spacecraft 1 in degrees and km ("orbit_c1_GSE_latlon.zsf").
std::string sample_name(int sc, bool spherical);
void write_sample(int unit, const std::string& path, int sc, bool spherical);

}  // namespace orbit_samples

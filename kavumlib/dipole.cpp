// Direction of the geomagnetic dipole axis in GEO, interpolated in a table
// of geomagnetic north pole positions from 1900 to 2020 (five-year steps).
#include <array>
#include <cstdint>
#include <string>

#include "kavumlib/kavumlib.hpp"
#include "kavumlib/time_state.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"

namespace kavum {
namespace {

// Turns a year and day of year into a unit vector along the dipole axis, by interpolating the pole
// table and converting the position to Cartesian components. The last answer and its date stay in
// one process-wide memory, so a repeated date returns without new work. Years outside the table
// are first moved to its nearest end, with a warning printed once until the memory is reset.
// Callers share that memory without a lock, so calls from several threads must be kept apart.
struct PoleRow {
  float year, latitude, longitude;  // degrees north, degrees east
};

// Rows must stay in rising order exactly five years apart, since pole_at searches upward and
// divides by 5. A new row also needs the array size, the 2020 limit and the warning text changed.
constexpr std::array<PoleRow, 25> pole_table = {{
    {1900, 78.68f, -68.79f}, {1905, 78.68f, -68.75f}, {1910, 78.66f, -68.72f},
    {1915, 78.64f, -68.57f}, {1920, 78.63f, -68.38f}, {1925, 78.62f, -68.27f},
    {1930, 78.60f, -68.26f}, {1935, 78.57f, -68.36f}, {1940, 78.55f, -68.51f},
    {1945, 78.55f, -68.53f}, {1950, 78.55f, -68.85f}, {1955, 78.54f, -69.16f},
    {1960, 78.58f, -69.47f}, {1965, 78.60f, -69.85f}, {1970, 78.66f, -70.18f},
    {1975, 78.76f, -70.47f}, {1980, 78.88f, -70.76f}, {1985, 79.04f, -70.90f},
    {1990, 79.21f, -71.13f}, {1995, 79.39f, -71.42f}, {2000, 79.61f, -71.57f},
    {2005, 79.82f, -71.81f}, {2010, 80.09f, -72.21f}, {2015, 80.37f, -72.63f},
    {2020, 80.65f, -73.17f},
}};

// What the routine remembers from one call to the next.
struct DipoleMemory {
  int32_t iy = -1, id = -1;
  float d1p = 0, d2p = 0, d3p = 0;
  int32_t ipr = -1;  // 1 once the range warning has been printed
};
DipoleMemory memory;

void warn_out_of_table(int32_t iyear, int32_t used_year) {
  if (memory.ipr == 1) return;
  memory.ipr = 1;
  rt::put(" * KAVUMLIB/cp_geo_dipole_dir: Warning! year=" + rt::fmt::edit_i(iyear, 4, 4) +
          "   dipole direction can be computed between 1900-2020." +
          "   It will be computed for year " + rt::fmt::edit_i(used_year, 4, 4));
}

// The pole (latitude, longitude) at a decimal year, linear between rows.
PoleRow pole_at(float dyear) {
  if (dyear >= pole_table.back().year) return pole_table.back();
  if (dyear <= pole_table.front().year) return pole_table.front();
  // Stops at the first row later than dyear, so a date equal to a row's year uses that row as a,
  // with dy 0. For 2012.5, i lands on 2015 and the latitude is 80.09 + 2.5 * 0.28 / 5 = 80.23.
  std::size_t i = 1;
  while (i + 1 < pole_table.size() && !(dyear < pole_table[i].year)) ++i;
  const PoleRow& a = pole_table[i - 1];
  const PoleRow& b = pole_table[i];
  const float dy = dyear - a.year;
  return {dyear, a.latitude + dy * (b.latitude - a.latitude) / 5.0f,
          a.longitude + dy * (b.longitude - a.longitude) / 5.0f};
}

}  // namespace

void cp_geo_dipole_dir(int32_t iyear, int32_t idoy, float& d1, float& d2, float& d3) {
  if (iyear == memory.iy && idoy == memory.id) {
    d1 = memory.d1p;
    d2 = memory.d2p;
    d3 = memory.d3p;
    return;
  }
  memory.iy = iyear;
  memory.id = idoy;
  int32_t iy = iyear;
  if (iy < 1900) {
    iy = 1900;
    // The clamped year is what is remembered, so the stored date matches the stored vector: after
    // a request for 1890, the same day of 1900 is answered from memory.
    memory.iy = iy;
    warn_out_of_table(iyear, iy);
  }
  if (iy > 2020) {
    iy = 2020;
    memory.iy = iy;
    warn_out_of_table(iyear, iy);
  }
  const float dyear = static_cast<float>(iy) + static_cast<float>(idoy) / 365.25f;
  const PoleRow pole = pole_at(dyear);
  // Colatitude counts from the north pole: latitude 80.65 gives 9.35 degrees, about 0.163 rad.
  const float clat = 3.141593f * (90.0f - pole.latitude) / 180.0f;
  const float clon = 3.141593f * pole.longitude / 180.0f;
  t_sph_to_car(1.0f, clat, clon, d1, d2, d3);
  memory.d1p = d1;
  memory.d2p = d2;
  memory.d3p = d3;
}

void cdipdir(int32_t iyear, int32_t idoy, float& d1, float& d2, float& d3) { cp_geo_dipole_dir(iyear, idoy, d1, d2, d3); }

void reset_dipole_memory() { memory = DipoleMemory{}; }

}  // namespace kavum

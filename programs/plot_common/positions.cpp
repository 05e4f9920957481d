/*
 * Recognises files that hold positions, rewrites their records in place as Cartesian coordinates
 * and adapts the shared header to match. extend then derives the spherical rows from whatever the
 * first three rows hold, so for positions it has to follow the conversion.
 */
#include "programs/plot_common/positions.hpp"

#include <cmath>

#include "plenxlib/symbols.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace plot_common {
namespace {
constexpr auto par_len = static_cast<std::size_t>(zsf::par_len);
}  // namespace

bool is_position_file(std::string_view label, std::string_view units) {
  return rt::same_text(label, "Latitude ; Longitude ; Distance") && rt::same_text(units, "degree ; degree ; km");
}

void convert_positions(Records& rec, float pisd) {
  auto& x = rec.rows[0];
  auto& y = rec.rows[1];
  auto& z = rec.rows[2];
  for (std::size_t i = 0; i < static_cast<std::size_t>(rec.nbvec); ++i) {
    // The three inputs are copied first because the results overwrite the same rows. Latitude 0,
    // longitude 90 and 6378 km give about (0, 1, 0). A second call on the same records would take
    // these coordinates for angles.
    const float bx = x[i];
    const float by = y[i];
    const float bz = z[i];
    const float pp = std::cos(bx * pisd) * bz;
    x[i] = pp * std::cos(by * pisd) / earth_radius_km;
    y[i] = pp * std::sin(by * pisd) / earth_radius_km;
    z[i] = bz * std::sin(bx * pisd) / earth_radius_km;
  }
}

void set_position_header(std::string_view rep) {
  zsf::manda_param.data_label = rt::fit("Px ; Py ; Pz", par_len);
  zsf::manda_param.data_units = rt::fit("Re ; Re ; Re", par_len);
  zsf::optio_param.sub_title = rt::fit("Px, Py, Pz (Re) in " + rt::fit(rep, 4) + " system", par_len);
}

void extend(Records& rec, Spherical to_spherical) {
  if (to_spherical == nullptr) to_spherical = plenx::ccarsph_;
  const auto n = static_cast<std::size_t>(rec.nbvec);
  // The spherical rows are sized here, so calling again replaces them rather than appending.
  for (std::size_t r = 3; r < 6; ++r) rec.rows[r].assign(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i)
    to_spherical(rec.rows[0][i], rec.rows[1][i], rec.rows[2][i], rec.rows[3][i], rec.rows[4][i], rec.rows[5][i]);
}

void convert_reported(Records& rec, std::string_view rep) {
  const auto& rows = rec.rows;
  rt::put("");
  rt::print("conversion spherical position to cartesian one");
  // Printed before the conversion, while the rows still hold the values as read; without records
  // there is no element 0 to read.
  if (rec.nbvec > 0) {
    rt::print("first point r,lat,lon=", rows[0][0], rows[1][0], rows[2][0]);
  } else {
    rt::print("first point r,lat,lon=");
  }
  convert_positions(rec);
  set_position_header(rep);
}

}  // namespace plot_common

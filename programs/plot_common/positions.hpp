// Spacecraft positions stored as latitude, longitude and distance, turned
// into Cartesian coordinates in Earth radii, and the spherical components
// (magnitude, Theta, Phi) of the loaded vectors.
#pragma once
#include <string_view>

#include "programs/plot_common/records.hpp"

namespace plot_common {

constexpr float earth_radius_km = 6378.0f;
// Degrees to radians as the waveform plotters write it.
constexpr float waveform_pisd = 0.017453292f;

// DATA_LABEL "Latitude ; Longitude ; Distance" with DATA_UNITS
// "degree ; degree ; km" (trailing blanks ignored).
bool is_position_file(std::string_view label, std::string_view units);

// Each record (latitude, longitude in degrees, distance in km) becomes X, Y,
// Z in Earth radii, in single precision: p = d cos(lat), X = p cos(lon)/6378,
// Y = p sin(lon)/6378, Z = d sin(lat)/6378.
void convert_positions(Records& rec, float pisd = waveform_pisd);

// DATA_LABEL "Px ; Py ; Pz", DATA_UNITS "Re ; Re ; Re" and SUB_TITLE
// "Px, Py, Pz (Re) in " + the first four characters of `rep` + " system".
void set_position_header(std::string_view rep);

// A position file's records converted as the plotters report it: the
// conversion title, the first record as read (or the bare label when there
// is none), then convert_positions and set_position_header.
void convert_reported(Records& rec, std::string_view rep);

// A conversion of x, y, z into magnitude, Theta and Phi.
using Spherical = void (*)(float x, float y, float z, float& r, float& teta, float& phi);

// Rows 4 to 6 of every record from rows 1 to 3 (by default through the
// graphics library's ccarsph_, angles in degrees).
void extend(Records& rec, Spherical to_spherical = nullptr);

}  // namespace plot_common

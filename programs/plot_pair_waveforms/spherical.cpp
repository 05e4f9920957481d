// Spherical components in radians: the program's own conversion.
#include <cmath>

#include "programs/plot_pair_waveforms/plot_pair_waveforms.hpp"
#include "runtime/runtime.hpp"

namespace plot_pair_waveforms {
namespace {

constexpr float pi = 3.1415927f;
constexpr float k = pi / 180.0f;
constexpr float r_min = 1.0e-10f;
// Below this ratio of x² + y² to r the point is taken to lie on the Z axis.
constexpr float axis_ratio = 1.7e-6f;

}  // namespace

void car_to_sph(float x, float y, float z, float& r, float& teta, float& phi) {
  teta = 0.0f;
  phi = 0.0f;
  const float s = x * x + y * y;
  r = std::sqrt(z * z + s);
  if (r < r_min) return;
  if (s / r > axis_ratio) {
    phi = std::atan2(y, x);
    // An azimuth less than 0.001 degree above -180 degrees is given as +180.
    if (-180.0f * k < phi && phi < -179.999f * k) phi = pi;
    if (-1.0e-4f * k < phi && phi < 1.0e-4f * k) phi = 0.0f;
    teta = std::acos(z / r);
  } else {
    teta = z < 0.0f ? pi : 0.0f;
  }
}

void extend(plot_common::Records& vect) {
  rt::print("Calcul des composantes spheriques sur N=", vect.nbvec);
  plot_common::extend(vect, car_to_sph);
  rt::print("done!");
}

}  // namespace plot_pair_waveforms

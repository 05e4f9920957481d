// POS: positions of a spacecraft on a Kepler orbit around the Earth (e = 0.7,
// a = 80000 km, in the GEI equatorial plane with perigee on the x axis at the
// start time), one sample a minute over one revolution, in GSE and Earth radii.
#include <string>

#include "kavumlib/kavumlib.hpp"
#include "programs/synth_waves/lib_kepler.hpp"
#include "programs/synth_waves/synth_waves.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace synth {
namespace {

constexpr float earth_mass = 5.9736e24f;  // kg
constexpr double eccentricity = 0.7;
constexpr double semi_major_axis = 80000.0;  // km
constexpr float earth_radius = 6378.0f;      // km

// GSE position (Earth radii) of the spacecraft at `time` seconds after
// perigee; the epoch is that of the sample's time tag.
void position_at(float time, float gt, const std::string& tag, float& x, float& y, float& z) {
  float ae = 0.0f, av = 0.0f;
  double r = 0.0;
  lib_kepler::co_anom_excen(eccentricity, time, gt, ae);
  lib_kepler::co_anom_vraie(ae, eccentricity, semi_major_axis, av, r);
  float xgei = 0.0f, ygei = 0.0f, zgei = 0.0f;
  lib_kepler::posgei(r, av, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, xgei, ygei, zgei);
  std::int32_t iyear, imon, iday, ih, im, is, ims, imc;
  timelib::decode_datiso(tag, iyear, imon, iday, ih, im, is, ims, imc);
  kavum::cp_time_param(iyear, imon, iday, ih, im, is);
  float xgse = 0.0f, ygse = 0.0f, zgse = 0.0f;
  kavum::t_gei_to_gse(xgei, ygei, zgei, xgse, ygse, zgse);
  x = xgse / earth_radius;
  y = ygse / earth_radius;
  z = zgse / earth_radius;
}

}  // namespace

void make_pos_data(Run& run) {
  rt::print("CREATE ZSF FILE OF SIMULATED POS DATA");
  rt::print("define mandatory parameters, optional parameter and constant data");
  rt::print("define POS simulated data");
  float gt = 0.0f;
  lib_kepler::co_period(semi_major_axis, earth_mass, gt);
  rt::print("revolution time in sec. : ", gt);
  rt::print("revolution time in hours: ", gt / 3600.0f);
  run.deltat = 60.0f;
  run.nbp = sample_count(gt / run.deltat + 0.5f, "the number of POS samples");
  rt::print("nbp=", run.nbp);
  allocate_data_arrays(run.nbp);
  for (std::int32_t i = 1; i <= run.nbp; ++i) {
    const float time = static_cast<float>(i - 1) * run.deltat;
    set_time_tag(i, run.deltat);
    position_at(time, gt, zsf::data_index(i), zsf::r_data_vector(1, i), zsf::r_data_vector(2, i),
                zsf::r_data_vector(3, i));
  }
}

}  // namespace synth

// MAG: a DC field ramping over three hours, with one uniform random number
// per sample.
#include "programs/synth_waves/synth_waves.hpp"
#include "runtime/runtime.hpp"
#include "signal/utility.hpp"
#include "zsf/zsf.hpp"

namespace synth {

// Fills the shared ZSF arrays with time-tagged samples, each a linear ramp plus noise. The sample
// count must be known before the arrays are allocated, and they must be allocated before the loop
// writes to them.
void make_mag_data(Run& run) {
  rt::print("CREATE ZSF FILE OF SIMULATED MAG DATA");
  rt::print("define MAG simulated data");
  run.deltat = 1.0f;
  run.nbp = sample_count(10800.0f / run.deltat + 0.5f, "the number of MAG samples");
  rt::print("nbp=", run.nbp);
  allocate_data_arrays(run.nbp);
  const auto n = static_cast<float>(run.nbp);
  for (std::int32_t i = 1; i <= run.nbp; ++i) {
    set_time_tag(i, run.deltat);
    const auto elapsed = static_cast<float>(i - 1);
    // With n = 10800 the last x is 50 * 10799 / 10800, about 49.995, so the ramp stops just short
    // of 50.
    const float x = (elapsed * 50.0f) / n;
    const float y = (elapsed * 50.0f) / n;
    const float z = (elapsed * 100.0f) / n;
    float r = 0.0f;
    util::crandom01(r, 1.0f);
    // The three components share one r, so their noise is correlated.
    zsf::r_data_vector(1, i) = r + x;
    zsf::r_data_vector(2, i) = y - r;
    zsf::r_data_vector(3, i) = r / 2.0f + z;
  }
}

}  // namespace synth

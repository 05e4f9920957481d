// Writes the position samples of the orbit plotters into the current
// directory: orbit_c1_GSE.zsf to orbit_c4_GSE.zsf and orbit_c1_GSE_latlon.zsf.
#include "examples/orbit_samples.hpp"
#include "runtime/stop.hpp"

namespace {
void body() {
  for (int sc = 1; sc <= 4; ++sc) orbit_samples::write_sample(1, orbit_samples::sample_name(sc, false), sc, false);
  orbit_samples::write_sample(1, orbit_samples::sample_name(1, true), 1, true);
}
}  // namespace

int main() { return rt::run_program(body); }

// Writes the sample files sample_vectime_real.zsf, sample_vectime_int.zsf and
// the field samples of spacecraft 1 to 4, sample_fgm_sc1.zsf to
// sample_fgm_sc4.zsf, into the current directory.
#include "runtime/stop.hpp"
#include "examples/sample_data.hpp"

namespace {
void body() {
  samples::write_vectime_real(1, "sample_vectime_real.zsf");
  samples::write_vectime_int(1, "sample_vectime_int.zsf");
  for (int sc = 1; sc <= 4; ++sc) samples::write_vectime_sc(1, sc, samples::sc_sample_name(sc));
}
}  // namespace

int main() { return rt::run_program(body); }

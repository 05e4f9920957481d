// Writing of the simulated file.
#include "programs/synth_waves/synth_waves.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace synth {

void write_file(const Run& run) {
  const int unit = run.gen->unit;
  zsf::zsf_w_metadata(unit, rt::fit(run.gen->path, 70));
  zsf::zsf_w_const_data(unit);
  zsf::zsf_w_indexed_data(unit);
  zsf::zsf_w_tail(unit);
}

}  // namespace synth

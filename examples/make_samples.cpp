// Writes the sample files sample_vectime_real.zsf and sample_vectime_int.zsf
// into the current directory.
#include "runtime/stop.hpp"
#include "examples/sample_data.hpp"

namespace {
void body() {
  samples::write_vectime_real(1, "sample_vectime_real.zsf");
  samples::write_vectime_int(1, "sample_vectime_int.zsf");
}
}  // namespace

int main() { return rt::run_program(body); }

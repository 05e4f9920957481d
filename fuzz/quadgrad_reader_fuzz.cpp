// The gradient result-file reader on any bytes: the input becomes
// "solve_quad_gradients.resu" in the scratch directory (the reader takes a
// fixed name in the working directory) and lect_quadgrad reads it whole. A
// stop (a refused file, an input failure) is a normal outcome; a crash, a
// sanitizer report, a hang or a huge allocation is not.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.hpp"
#include "programs/plot_quad_gradients/quadgrad_reader.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up_in_scratch_dir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_input(std::string(quadgrad::result_file), data, size);
  try {
    quadgrad::QuadGrad q;
    quadgrad::lect_quadgrad(q);
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
  return 0;
}

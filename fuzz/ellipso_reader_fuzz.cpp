// The polarisation result-file readers of plot_wave_ellipse on any bytes:
// the input is written to a result file and read as the program reads it
// (rheaellipso, the header checks, rdatellipso), then the power turned into
// logarithms and colour limits and the threshold applied, as the program does
// with what it reads. A stop (the file refused, an input failure) is a normal
// outcome; a crash, a sanitizer report, a hang or a huge allocation is not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "programs/plot_wave_ellipse/plot_wave_ellipse.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plot_wave_ellipse;
  const std::string path = fuzz::write_input("ellipso.resu", data, size);
  Run run;
  run.datafile = path;
  try {
    read_result_file(run);
    run.puimin = -7.0f;
    run.puimax = -7.0f;  // automatic limits
    compute_colour_limits(run);
    run.seuil_visu = -4.0f;
    apply_threshold(run);
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
  return 0;
}

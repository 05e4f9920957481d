// The polarisation result-file readers of plot_wave_ellipse on any bytes:
// the input is written to a result file, its header read with rheaellipso,
// checked, its blocks read with rdatellipso, then the power turned into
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
  try {
    if (rt::units::open_read(result_unit, path)) {
      rheaellipso(run.h);
      if (header_problem(run.h, size).empty()) {
        run.nbfre = run.h.nbp / 2;
        allocate_data(run.d, run.h.nbseq, run.nbfre);
        rdatellipso(run.d, run.h.nbseq, run.nbfre);
        run.puimin = -7.0f;
        run.puimax = -7.0f;  // automatic limits
        compute_colour_limits(run);
        run.seuil_visu = -4.0f;
        apply_threshold(run);
      }
    }
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
  return 0;
}

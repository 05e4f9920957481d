// The formation result-file readers on any bytes: the input becomes
// "get_data_FORMEXA.resu" in the scratch directory, whose header and records
// are read as plot_formation reads them (a negative count refused as there),
// then the unit change. A stop is a normal outcome; a crash, a sanitizer
// report, a hang or a huge allocation is not.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "programs/plot_formation/formexa_reader.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up_in_scratch_dir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_input(std::string(formexa::result_file), data, size);
  try {
    formexa::open_formexa();
    std::string rep(8, ' ');
    std::int32_t nrec = 0;
    formexa::read_header_formexa(rep, nrec);
    if (nrec >= 0) {
      formexa::Formexa f;
      formexa::read_data_formexa(f, nrec);
      formexa::to_mega_units(f);
    }
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
  return 0;
}

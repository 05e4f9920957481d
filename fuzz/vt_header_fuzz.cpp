// The header scan of the overlay plotters on any bytes: the input is written
// to a file and scanned with read_vt_header, as plot_pair_waveforms scans
// its two files. A stop (an input failure: the file ends early, a count or
// a resolution that is not a number) is a normal outcome; a crash, a
// sanitizer report, a hang or a huge allocation is not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "programs/plot_common/vt_header.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::write_input("input.zsf", data, size);
  // The texts start as the program's do: zero bytes, 120 and 27 characters.
  std::string mission = plot_common::unfilled_text(120), experi = plot_common::unfilled_text(120),
              mode = plot_common::unfilled_text(120), rep = plot_common::unfilled_text(120),
              first = plot_common::unfilled_text(27), last = plot_common::unfilled_text(27);
  std::int32_t nbloc = 0;
  float dt = 0.0f;
  try {
    plot_common::read_vt_header(1, path, nbloc, mission, experi, mode, rep, dt, first, last);
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
  return 0;
}

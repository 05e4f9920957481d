// The position and field file readers of plot_quad_dynspec on any bytes:
// the input is written to a file and read as the program reads it, once as
// the position file and once as a field file (records, hours of the day,
// gyrofrequencies). A stop (a record with a bad date, an input failure) is a
// normal outcome; a crash, a sanitizer report, a hang or a huge allocation
// is not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::write_input("records.txt", data, size);
  plot_quad_dynspec::Run run;
  run.pos_ind = rt::fit(path, 255);
  run.mag_ind[0] = rt::fit(path, 255);
  try {
    plot_quad_dynspec::read_position_file(run);
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
  try {
    plot_quad_dynspec::read_field_file(run, 1);
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
  return 0;
}

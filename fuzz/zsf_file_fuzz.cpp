// The ZSF whole-file reader on any bytes: the input is written to a file and
// read with zsf_r_file. A stop (the reader refusing the file) is a normal
// outcome; a crash, a sanitizer report, a hang or a huge allocation is not.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "zsf/lib_rw_zsf.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::write_input("input.zsf", data, size);
  try {
    zsf::zsf_r_file(1, path);
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
  return 0;
}

// The BMP picture reader on any bytes: the input is written to a file, its
// size read with rdimbmp_ and its pixels with rimabmp_. A stop (the reader
// refusing the picture) is a normal outcome; a crash, a sanitizer report, a
// hang or a huge allocation is not.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "plenxlib/bmp_reader.hpp"
#include "plenxlib/state.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::write_input("input.bmp", data, size);
  constexpr std::int32_t unit = 3;
  try {
    std::int32_t nx = 0, ny = 0;
    plenx::rdimbmp_(unit, path, nx, ny);
    // rdimbmp_ refuses a size the file cannot hold, so this stays small.
    std::vector<std::int32_t> image(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
    plenx::rimabmp_(unit, path, image, nx, ny);
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
  plenx::reset_state();
  return 0;
}

// Writes a sample GEOS/ULF S300 waveform file:
//   make_s300_sample <path> [number of lines]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "examples/s300_sample.hpp"
#include "runtime/stop.hpp"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::atoi(argv[2]) < 1)) {
    std::fprintf(stderr, "usage: make_s300_sample <output.zsf> [number of lines]\n");
    return 1;
  }
  const std::string out_path = argv[1];
  s300_sample::Spec spec;
  if (argc == 3) spec.n_lines = std::atoi(argv[2]);
  return rt::run_program([&] { s300_sample::write_sample(out_path, spec); });
}

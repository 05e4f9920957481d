// inspect_file: reads one ZSF file whole with the library's reader, which
// reports what it finds and stops on a file it cannot read.
#include <string>

#include "runtime/console.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "zsf/zsf.hpp"

namespace {

void body() {
  const std::string rule60(60, '-');
  rt::print(rule60);
  rt::print("inspect_file : read a ZSF waveform or vectime file");
  rt::print("and print metadata an data number");
  rt::print(rule60);
  rt::print();
  rt::print("ZSF waveform file to read ? (ex: .../data/toto.zsf)");
  const std::string file = rt::ask_line(rt::path_length, "the ZSF file to read");
  rt::print(rt::trim_right(file));

  zsf::zsf_r_file(1, file);

  rt::print(std::string(72, '-'));
  const std::string termination = rt::fit("inspect_file.exe", 33) + ": NORMAL TERMINATION";
  rt::print(termination);
  rt::stop(termination);
}

}  // namespace

int main() { return rt::run_program(body); }

// inspect_file: reads one ZSF file whole with the library's reader, which
// reports what it finds and stops on a file it cannot read.
#include <string>
#include <string_view>

#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace {

// How a run ends: the termination text, whole, as the log shows it.
constexpr std::string_view termination_text = "inspect_file.exe                 : NORMAL TERMINATION";

[[noreturn]] void end_run() { rt::terminate(termination_text); }

void body() {
  rt::print_banner(60, {"inspect_file : read a ZSF waveform or vectime file", "and print metadata an data number"});
  rt::put("");
  rt::print("ZSF waveform file to read ? (ex: .../data/toto.zsf)");
  const std::string file = rt::ask_echoed_line(rt::path_length, "the ZSF file to read");

  zsf::zsf_r_file(1, file);

  rt::print_rule(72);
  end_run();
}

}  // namespace

int main() { return rt::run_program(body); }

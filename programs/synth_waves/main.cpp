// synth_waves: simulated ULF, MAG or POS data in a ZSF file.
#include "programs/synth_waves/synth_waves.hpp"
#include "runtime/runtime.hpp"

namespace {

// The normal end: a zero, a blank line and the termination line.
[[noreturn]] void end_run(const synth::Run&) {
  rt::print(0.0f);
  rt::put("");
  rt::terminate(synth::termination_text);
}

void body(synth::Run& run) {
  using namespace synth;
  const Generator& gen = ask_kind(run);
  set_common_param(run);
  if (gen.name == "ULF") make_ulf_data(run);
  if (gen.name == "MAG") make_mag_data(run);
  if (gen.name == "POS") make_pos_data(run);
  rt::print("complete meta-data");
  complete_header(run);
  rt::print("create " + std::string(gen.name) + " ZSF file");
  write_file(run);
  end_run(run);
}

}  // namespace

int main() {
  synth::Run run;
  return rt::run_program([&] { body(run); });
}

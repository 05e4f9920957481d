// export_wave_meta: the CEF header include files of the ZORVA-SC waveform
// dataset of the four Cluster spacecraft. The program keeps no state of its
// own besides the settings in its header.
#include "programs/export_wave_meta/export_wave_meta.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"

namespace {

// The normal end: "Done" and the termination line.
[[noreturn]] void end_run() {
  rt::print("Done");
  rt::terminate(export_wave_meta::termination_text);
}

void body() {
  using namespace export_wave_meta;
  for (int sat = 1; sat <= 4; ++sat) write_wave_header(cef_output_file_dir, header_choice, sat);
  end_run();
}

}  // namespace

int main() { return rt::run_program(body); }

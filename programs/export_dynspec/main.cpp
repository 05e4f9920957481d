// export_dynspec: the CEF header part for the data of a ZSF spectrogram file.
#include "programs/export_dynspec/export_dynspec.hpp"
#include "runtime/program_kit.hpp"

namespace {

// The normal end: the name of the CEF file for the calling shell script, then
// the termination line.
[[noreturn]] void end_run(const export_dynspec::Run& run) {
  export_dynspec::print_closing_lines(run);
  rt::terminate(export_dynspec::termination_text);
}

void body(export_dynspec::Run& run) {
  using namespace export_dynspec;
  ask_zsf_file(run);
  export_header(run);
  end_run(run);
}

}  // namespace

int main() {
  export_dynspec::Run run;
  return rt::run_program([&] { body(run); });
}

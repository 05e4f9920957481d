// export_dynspec: the CEF header part for the data of a ZSF spectrogram file.
#include "programs/export_dynspec/export_dynspec.hpp"
#include "runtime/program_kit.hpp"

int main() {
  export_dynspec::Run run;
  return rt::run_program([&] { export_dynspec::body(run); });
}

// export_dynspec: the CEF header part for the data of a ZSF spectrogram file.
#include "programs/export_dynspec/export_dynspec.hpp"
#include "runtime/stop.hpp"

int main() { return rt::run_program(export_dynspec::export_dynspec_run); }

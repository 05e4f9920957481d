// export_wave_meta: the CEF header include files of the ZORVA-SC waveform
// dataset of the four Cluster spacecraft.
#include "programs/export_wave_meta/export_wave_meta.hpp"
#include "runtime/program_kit.hpp"

int main() { return rt::run_program(export_wave_meta::body); }

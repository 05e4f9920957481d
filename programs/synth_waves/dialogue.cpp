// The one question of the program: which kind of data to make.
#include <array>
#include <string>

#include "programs/synth_waves/synth_waves.hpp"
#include "runtime/runtime.hpp"

namespace synth {
namespace {

// Matches the typed answer against a table of generators and records the outcome in the run: sdata
// keeps the text, gen points at the chosen row. The table has static storage, so that pointer and
// the returned reference stay valid until the program ends.
constexpr std::array<Generator, 3> generators = {{
    {"ULF", 1, "VIV2_simulated_ULF_data.zsf", "SIM_ULF", "alternative_magnetometer", "ULF B field",
     "Bx ; By ; Bz", "nT ; nT ; nT", "", "nT in GSE system", "Imaginary AC magnetometer"},
    {"MAG", 2, "VIV2_simulated_MAG_data.zsf", "SIM_MAG", "magnetometer", "DC B field",
     "Bx ; By ; Bz", "nT ; nT ; nT", "Simulated MAG field", "nT in GSE system",
     "Imaginary DC magnetometer"},
    {"POS", 3, "VIV2_simulated_POS_data.zsf", "SIM_POS", "Aux", "Positions", "Px ; Py ; Pz",
     "Re ; Re ; Re", "Simulated S/C position", "Re in GSE system", "Imaginary Position recorder"},
}};

}  // namespace

const Generator& ask_kind(Run& run) {
  rt::print("kinf od data ? ULF,MAG or POS");
  // One free-form item, cut to 3 characters ("POSITION" gives "POS").
  run.sdata = std::string(3, ' ');
  rt::ask("the kind of data", rt::TextField{run.sdata, 3});
  rt::print(run.sdata);
  for (const Generator& gen : generators) {
    // The match is exact: lower-case letters left in run.sdata fit no row, and control reaches the
    // abort below.
    if (run.sdata == gen.name) {
      run.gen = &gen;
      return gen;
    }
  }
  rt::abort_with({rt::list_line("Only ULF, MAG or POS")}, only_ulg_mag_pos_text);
}

}  // namespace synth

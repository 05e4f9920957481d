// field_to_spin_frame: the FGM field of a CEF file rotated from GSE into SR2.
#include "programs/field_to_spin_frame/field_to_spin_frame.hpp"
#include "runtime/program_kit.hpp"

int main() {
  field_to_spin_frame::Run run;
  return rt::run_program([&] { field_to_spin_frame::body(run); });
}

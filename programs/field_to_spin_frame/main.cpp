// field_to_spin_frame: the FGM field of a CEF file rotated from GSE into SR2.
#include "programs/field_to_spin_frame/field_to_spin_frame.hpp"
#include "runtime/program_kit.hpp"

namespace {

// The normal end: the termination line.
[[noreturn]] void end_run(const field_to_spin_frame::Run&) { rt::terminate(field_to_spin_frame::termination_text); }

void body(field_to_spin_frame::Run& run) {
  using namespace field_to_spin_frame;
  ask_questions(run);
  convert_file(run);
  end_run(run);
}

}  // namespace

int main() {
  field_to_spin_frame::Run run;
  return rt::run_program([&] { body(run); });
}

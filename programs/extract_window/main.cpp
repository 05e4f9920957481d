// extract_window: cuts a time window out of a ZSF VecTime file.
#include <string>

#include "programs/extract_window/extract_window.hpp"
#include "runtime/runtime.hpp"

namespace {

// The normal end: a rule of dashes and the termination line.
[[noreturn]] void end_run(const extract_window::Run&) {
  rt::print(std::string(72, '-'));
  rt::terminate(extract_window::termination_text);
}

void body(extract_window::Run& run) {
  using namespace extract_window;
  print_banner();
  ask_answers(run);
  cut_window(run);
  end_run(run);
}

}  // namespace

int main() {
  extract_window::Run run;
  return rt::run_program([&] { body(run); });
}

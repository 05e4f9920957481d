// How a run ends. Every program body runs inside run_program(); a stop anywhere
// below unwinds to it, which flushes standard output, writes "STOP <text>" on
// standard error (with a note on raised floating-point flags) and returns the
// exit status: 0 for a normal termination, 1 for a stop that reports an error,
// 2 for an unhandled input or output failure, 1 for a failed memory request.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace rt {

enum class StopKind { normal, error, io_failure };

// Thrown by the stop routines; only run_program() catches it.
struct Stop {
  StopKind kind;
  std::string text;
  int status() const;
};

// Normal termination: "STOP <text>", status 0.
[[noreturn]] void stop(std::string_view text);
// A stop that reports a failure: "STOP <text>", status 1.
[[noreturn]] void stop_error(std::string_view text);
// An unhandled input or output failure: the report alone on standard error, status 2.
[[noreturn]] void io_failure(std::string_view report);

// Runs a program body (any callable, typically a lambda over the program's
// `struct Run`) and turns its stop into the process exit status. Output files
// still open on a unit when a failure stops the run are removed, so that no
// partly written file is left behind as if complete.
int run_program(const std::function<void()>& body);

// Names of the floating-point exception flags now raised, "" when none.
std::string raised_fp_flags();

}  // namespace rt

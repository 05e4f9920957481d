#include "runtime/stop.hpp"

#include <cfenv>
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "runtime/units.hpp"

namespace rt {

int Stop::status() const {
  switch (kind) {
    case StopKind::normal: return 0;
    case StopKind::error: return 1;
    case StopKind::io_failure: return 2;
  }
  return 1;
}

void stop(std::string_view text) { throw Stop{StopKind::normal, std::string(text)}; }
void stop_error(std::string_view text) { throw Stop{StopKind::error, std::string(text)}; }
void io_failure(std::string_view report) { throw Stop{StopKind::io_failure, std::string(report)}; }

std::string raised_fp_flags() {
  std::string names;
  auto add = [&](int flag, const char* name) {
    if (std::fetestexcept(flag)) {
      if (!names.empty()) names += ", ";
      names += name;
    }
  };
  add(FE_INVALID, "invalid operation");
  add(FE_DIVBYZERO, "division by zero");
  add(FE_OVERFLOW, "overflow");
  add(FE_UNDERFLOW, "underflow");
  return names;
}

static void report_stop(const Stop& s) {
  std::fflush(stdout);
  if (s.kind == StopKind::io_failure) {
    std::fprintf(stderr, "%s\n", s.text.c_str());
  } else {
    std::fprintf(stderr, "STOP %s\n", s.text.c_str());
  }
  std::string flags = raised_fp_flags();
  if (!flags.empty()) std::fprintf(stderr, "Note: floating-point exceptions raised: %s\n", flags.c_str());
  std::fflush(stderr);
}

namespace {

// A run that ended normally but closed an output whose writes failed (an
// output closed without a check, or closed at the end of the run) ends as an
// I/O failure; close() has removed it when it is a regular file.
void report_failed_outputs(Stop& outcome, bool& stopped) {
  const std::vector<std::string> failed = units::failed_outputs();
  if (outcome.status() != 0 || failed.empty()) return;
  outcome = Stop{StopKind::io_failure, "I/O failure: writing the file " + failed.front() + " failed"};
  stopped = true;
}

// The log is an output too: a run that would end well but whose standard
// output could not be written whole (a full disk, a closed pipe) ends as an
// I/O failure, so that a calling script never takes a lost log, or a lost
// line it reads from it, for success.
void check_standard_output(Stop& outcome, bool& stopped) {
  const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  if (!failed || outcome.status() != 0) return;
  outcome = Stop{StopKind::io_failure, "I/O failure: writing standard output failed"};
  stopped = true;
}

}  // namespace

int run_program(const std::function<void()>& body) {
  // A write past a file-size limit then fails with EFBIG, which the run
  // reports like any failed write, instead of killing the process with its
  // partial outputs left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  // A run ended by a signal leaves no work file of its own behind.
  units::remove_work_files_on_signals();
  units::failed_outputs();
  units::forget_files_read();
  Stop outcome{StopKind::normal, ""};
  bool stopped = false;
  try {
    body();
  } catch (const Stop& s) {
    outcome = s;
    stopped = true;
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fprintf(stderr, "memory request failed: out of memory\n");
    units::discard_open_outputs();
    return 1;
  }
  if (outcome.status() != 0) units::discard_open_outputs();
  units::close_all();
  report_failed_outputs(outcome, stopped);
  check_standard_output(outcome, stopped);
  if (stopped) report_stop(outcome);
  return outcome.status();
}

}  // namespace rt

// Test support for end-to-end runs: a temporary working directory, a run of
// a built program with its answers on standard input, and small file helpers.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::testing {

namespace fs = std::filesystem;

// A fresh working directory, removed with everything in it at destruction.
// The run's own files (answers, captured output) are kept beside it, so the
// directory holds only what the program and the test put there.
class TempDir {
 public:
  explicit TempDir(const std::string& tag = "suite_test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return work_; }
  fs::path file(const std::string& name) const { return work_ / name; }
  void write(const std::string& name, const std::string& text) const;
  bool exists(const std::string& name) const;
  // Where the run helpers keep their own files.
  const fs::path& private_dir() const { return root_; }

 private:
  fs::path root_;
  fs::path work_;
};

struct RunResult {
  int status = -1;   // exit status, -1 when the program did not exit normally
  std::string out;   // standard output
  std::string err;   // standard error
  int signal = 0;    // the signal that ended the program, 0 when it exited
  bool timed_out = false;  // killed by the watchdog of run_limited
  bool signal_sent = false;  // run_limited sent RunLimits::signal_to_send
};

// What run_limited puts around the program.
struct RunLimits {
  long file_bytes = 0;        // the largest file it may write (RLIMIT_FSIZE), 0 for no limit
  int watchdog_seconds = 60;  // it is killed after this long, so that a run that blocks ends
  // When set, asked about every millisecond while the program runs (with its
  // process id); the first time it answers true, the program is sent
  // `signal_to_send`: a run interrupted at a chosen point.
  std::function<bool(int)> send_signal_when;
  int signal_to_send = 15;  // SIGTERM
};

// No file-size limit, and the watchdog after `seconds`.
RunLimits watchdog(int seconds);

// Path of the built program `name` of the suite (the build's bin directory).
std::string built_program(std::string_view name);

// Runs `program` in `dir` with `input` on standard input. With
// `limit_blocks` above 0 the files the program writes are limited to that
// many blocks of 512 bytes (its standard output stays outside the limit).
RunResult run_program(const TempDir& dir, const std::string& program, const std::string& input,
                      int limit_blocks = 0);

// Runs `program` like run_program, started directly (no shell) with every
// signal at its default action, SIGXFSZ included, under `limits`. Its
// standard output and error go through pipes, outside any file-size limit.
RunResult run_limited(const TempDir& dir, const std::string& program, const std::string& input,
                      const RunLimits& limits);

// Runs `call` in a child process under the same conditions as run_limited
// (default signal actions, `limits`); its exit status is what `call`
// returns. Standard output and error are those of the caller.
RunResult run_in_child(const std::function<int()>& call, const RunLimits& limits);

// Special files in the test's own directory, by name: a character device of
// major number 1 (minor 3 a null device, 5 one of endless zeros, 7 one that
// is always full) and a FIFO. Empty when it cannot be made (making a device
// needs root); the caller then skips.
std::string make_char_device(const TempDir& dir, const std::string& name, unsigned minor);
std::string make_fifo(const TempDir& dir, const std::string& name);
// True when process `pid` holds a file of `dir` that has no name (an output
// being written, before it is put in place).
bool holds_unnamed_file(int pid, const TempDir& dir);

// A writer at the FIFO `path`: a process that writes `text` into it and
// closes its end as soon as a reader has taken every byte, so that the
// reader then meets the end of the file, as the reader of a shell's
// process substitution does. A FIFO that no reader opens keeps the bytes;
// the process ends with the object in any case.
class FifoFeeder {
 public:
  FifoFeeder(const std::string& path, const std::string& text);
  ~FifoFeeder();
  FifoFeeder(const FifoFeeder&) = delete;
  FifoFeeder& operator=(const FifoFeeder&) = delete;
  // False when the FIFO could not be opened or the process not started.
  bool started() const { return pid_ > 0; }

 private:
  int pid_ = -1;
};

std::string read_file(const fs::path& path);
void write_file(const fs::path& path, const std::string& text);
std::vector<std::string> lines_of(const std::string& text);
// Number of occurrences of `what` in `text`.
int count_of(const std::string& text, const std::string& what);
// True when the text holds this whole line, exactly.
bool has_line(const std::string& text, const std::string& line);
// The regular files below the directory, as sorted relative paths.
std::vector<std::string> files_in(const TempDir& dir);

}  // namespace rt::testing

/*
 * Starts programs or callables in child processes, captures how they end and, for programs, what
 * they print, and adds small helpers for files and text. One path hands a command line to the
 * shell and collects the results from files beside the working directory. The other forks, reads
 * both output pipes to their ends and then reaps the child, with one deadline over both steps. A
 * result keeps its status of -1 unless an exit status was obtained.
 */
#include "runtime/testing/program_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rt::testing {

TempDir::TempDir(const std::string& tag) {
  std::string pattern = (fs::temp_directory_path() / (tag + "_XXXXXX")).string();
  // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards holds the
  // real path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
  root_ = pattern;
  work_ = root_ / "work";
  fs::create_directory(work_);
}

TempDir::~TempDir() {
  // The overload with an error code reports failure without throwing; an exception leaving a
  // destructor would end the test process.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void TempDir::write(const std::string& name, const std::string& text) const { write_file(work_ / name, text); }

bool TempDir::exists(const std::string& name) const { return fs::exists(work_ / name); }

namespace {
// Inside single quotes the shell takes every character literally but the quote itself. That one
// closes the string, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string shell_quoted(const fs::path& p) {
  std::string out = "'";
  for (char c : p.string()) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}
}  // namespace

std::string built_program(std::string_view name) { return (fs::path(SUITE_BIN_DIR) / name).string(); }

RunResult run_program(const TempDir& dir, const std::string& program, const std::string& input, int limit_blocks) {
  const fs::path in = dir.private_dir() / "stdin.txt";
  const fs::path out = dir.private_dir() / "stdout.txt";
  const fs::path err = dir.private_dir() / "stderr.txt";
  const fs::path status = dir.private_dir() / "status.txt";
  write_file(in, input);
  std::string limit;
  // An ignored signal stays ignored across exec, so a write past the limit fails with EFBIG
  // instead of killing the program.
  if (limit_blocks > 0) limit = "trap '' XFSZ; ulimit -f " + std::to_string(limit_blocks) + "; ";
  // Standard output goes through a pipe so that a file size limit does not cut it.
  const std::string command = "(cd " + shell_quoted(dir.path()) + " && " + limit + shell_quoted(program) + " < " + shell_quoted(in) +
                              " 2> " + shell_quoted(err) + "; echo $? > " + shell_quoted(status) + ") | cat > " + shell_quoted(out);
  RunResult r;
  // The status of a pipeline is that of its last command, here cat. A failing program therefore
  // does not end up here; its own status travels through the status file.
  if (std::system(command.c_str()) != 0) return r;
  const std::string code = read_file(status);
  r.status = code.empty() ? -1 : std::atoi(code.c_str());
  // The shell reports death by signal n as 128 + n: SIGKILL, 9, gives 137 and becomes -1.
  if (r.status > 128) r.status = -1;  // ended by a signal
  r.out = read_file(out);
  r.err = read_file(err);
  return r;
}

namespace {

// In a child: every signal at its default action, unblocked, and the file
// size limit. Only async-signal-safe calls.
void default_signals_and_limits(long file_bytes) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  // Exec keeps ignored signals ignored and leaves the mask as it is, so both are reset beforehand.
  // The call fails for SIGKILL and SIGSTOP, which cannot be changed, and the loop just goes on.
  for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (file_bytes > 0) {
    const rlimit limit{static_cast<rlim_t>(file_bytes), static_cast<rlim_t>(file_bytes)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
  }
}

// In the child: standard streams, working directory, defaults and limits,
// then the program.
[[noreturn]] void start_child(const char* dir, const char* program, int in_fd, int out_fd, int err_fd,
                              long file_bytes) {
  // The copies made by dup2 do not carry close-on-exec, so streams 0 to 2 reach the program while
  // the original descriptors vanish at exec.
  if (dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0 || chdir(dir) != 0) _exit(127);
  default_signals_and_limits(file_bytes);
  execl(program, program, static_cast<char*>(nullptr));
  _exit(127);
}

// Waits for the child until the deadline, then kills it.
void wait_child(pid_t pid, std::chrono::steady_clock::time_point deadline, RunResult& r) {
  int status = 0;
  for (;;) {
    // Until the deadline this only looks, every 2 ms. Once the kill is sent, here or by the caller
    // that set `timed_out`, it blocks until the child is reaped.
    const pid_t got = waitpid(pid, &status, r.timed_out ? 0 : WNOHANG);
    if (got == pid) break;
    if (got < 0 && errno != EINTR) return;
    if (got == 0 && std::chrono::steady_clock::now() >= deadline) {
      r.timed_out = true;
      kill(pid, SIGKILL);
    } else if (got == 0) {
      usleep(2000);
    }
  }
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
}

// Reads both pipes to their ends, and closes them; false when the deadline
// came first.
bool drain(std::array<int, 2> fds, std::array<std::string*, 2> into, std::chrono::steady_clock::time_point deadline,
           const std::function<void()>& tick) {
  std::array<char, 65536> buffer{};
  int open_count = 2;
  // Both pipes are served in the same loop: a child blocked on one full pipe would never finish if
  // the parent waited on the other alone.
  while (open_count > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      for (int fd : fds)
        if (fd >= 0) close(fd);
      return false;
    }
    std::array<pollfd, 2> polled{};
    // A pipe already closed has descriptor -1, which poll skips, leaving its `revents` at 0.
    for (std::size_t k = 0; k < 2; ++k) polled[k] = {fds[k], POLLIN, 0};
    // With a tick to run, poll wakes at least every millisecond; without one it may sleep until
    // the deadline.
    const int wait_ms = tick ? 1 : static_cast<int>(left.count());
    if (poll(polled.data(), 2, wait_ms) < 0 && errno != EINTR) return false;
    if (tick) tick();
    for (std::size_t k = 0; k < 2; ++k) {
      if (fds[k] < 0 || polled[k].revents == 0) continue;
      // A hang-up sets `revents` too, so the read then returns 0 and the pipe is closed below.
      const ssize_t n = read(fds[k], buffer.data(), buffer.size());
      if (n > 0) {
        into[k]->append(buffer.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[k]);
        fds[k] = -1;
        --open_count;
      }
    }
  }
  return true;
}

}  // namespace

RunResult run_limited(const TempDir& dir, const std::string& program, const std::string& input,
                      const RunLimits& limits) {
  const fs::path in = dir.private_dir() / "stdin.txt";
  write_file(in, input);
  RunResult r;
  const int in_fd = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
  std::array<int, 2> out_pipe{-1, -1}, err_pipe{-1, -1};
  if (in_fd < 0 || pipe2(out_pipe.data(), O_CLOEXEC) != 0 || pipe2(err_pipe.data(), O_CLOEXEC) != 0)
    throw std::runtime_error("cannot prepare the run of " + program);
  const std::string work = dir.path().string();
  const pid_t pid = fork();
  // The parent drops its write ends right after the fork; if it kept one, the pipe would never
  // report its end.
  if (pid == 0) start_child(work.c_str(), program.c_str(), in_fd, out_pipe[1], err_pipe[1], limits.file_bytes);
  ::close(in_fd);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  if (pid < 0) throw std::runtime_error("cannot start " + program);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.watchdog_seconds);
  std::function<void()> tick;
  if (limits.send_signal_when)
    tick = [&] {
      // A failed kill leaves `signal_sent` false, so the next tick asks again. The child is not
      // reaped before `wait_child`, so `pid` cannot have passed to another process.
      if (!r.signal_sent && limits.send_signal_when(pid)) r.signal_sent = kill(pid, limits.signal_to_send) == 0;
    };
  if (!drain({out_pipe[0], err_pipe[0]}, {&r.out, &r.err}, deadline, tick)) {
    r.timed_out = true;
    kill(pid, SIGKILL);
  }
  // A program may close its output and keep running, so the wait continues under the same
  // deadline.
  wait_child(pid, deadline, r);
  return r;
}

RunLimits watchdog(int seconds) {
  RunLimits limits;
  limits.watchdog_seconds = seconds;
  return limits;
}

RunResult run_in_child(const std::function<int()>& call, const RunLimits& limits) {
  // Text still buffered at the fork would exist in both processes and be written twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start a child process");
  if (pid == 0) {
    default_signals_and_limits(limits.file_bytes);
    // Kept when `call` throws, so an escaped exception shows as exit status 126.
    int status = 126;
    try {
      status = call();
    } catch (...) {
    }
    // _exit runs no exit handlers and flushes no stdio buffers, so what `call` printed is flushed
    // here.
    std::fflush(nullptr);
    _exit(status);
  }
  RunResult r;
  wait_child(pid, std::chrono::steady_clock::now() + std::chrono::seconds(limits.watchdog_seconds), r);
  return r;
}

std::string make_char_device(const TempDir& dir, const std::string& name, unsigned minor) {
  const std::string path = dir.file(name).string();
  return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, minor)) == 0 ? path : std::string();
}

std::string make_fifo(const TempDir& dir, const std::string& name) {
  const std::string path = dir.file(name).string();
  return mkfifo(path.c_str(), 0600) == 0 ? path : std::string();
}

bool holds_unnamed_file(int pid, const TempDir& dir) {
  std::error_code ec;
  // The links under /proc show resolved paths, so a temporary directory reached through a symbolic
  // link must be resolved before comparing.
  const std::string prefix = fs::canonical(dir.path(), ec).string() + "/";
  // If the process is already gone, the iterator starts at its end and the answer is false.
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const std::string target = fs::read_symlink(entry.path(), ec).string();
    // An unnamed file shows as "<dir>/#<inode> (deleted)".
    if (!ec && target.rfind(prefix + "#", 0) == 0 && target.ends_with(" (deleted)")) return true;
  }
  return false;
}

FifoFeeder::FifoFeeder(const std::string& path, const std::string& text) {
  // Opened for reading too, the FIFO opens at once and keeps the bytes
  // while no other reader has come.
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto late = [&] { return std::chrono::steady_clock::now() > deadline; };
    // The descriptor does not block: a full FIFO gives EAGAIN, and the write is retried every 2 ms
    // until the 60 seconds are over.
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n > 0) done += static_cast<std::size_t>(n);
      else if ((n < 0 && errno != EAGAIN) || late()) _exit(1);
      else ::usleep(2000);
    }
    // FIONREAD gives the bytes not yet read. The child holds the FIFO open until that is 0,
    // because the kernel discards unread bytes when the last descriptor closes.
    for (int unread = 1; unread > 0;) {
      if (::ioctl(fd, FIONREAD, &unread) != 0 || late()) _exit(1);
      if (unread > 0) ::usleep(2000);
    }
    _exit(0);
  }
  ::close(fd);
  pid_ = pid;
}

FifoFeeder::~FifoFeeder() {
  // kill with -1 would signal every process it may reach, and with 0 the caller's own group.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

// A file that cannot be opened reads as an empty string, which `run_program` turns into status -1
// for a missing status file.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A final newline adds no empty line: "a\nb\n" gives two lines, "a\n\n" gives "a" and "".
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int count_of(const std::string& text, const std::string& what) {
  if (what.empty()) return 0;
  int n = 0;
  // The search resumes one character after each match, so overlapping ones count: "aa" occurs
  // twice in "aaa".
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

bool has_line(const std::string& text, const std::string& line) {
  const std::vector<std::string> lines = lines_of(text);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> files_in(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    if (e.is_regular_file()) names.push_back(e.path().lexically_relative(dir.path()).string());
  // Directory iteration has no specified order; sorting lets tests compare the list directly.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace rt::testing

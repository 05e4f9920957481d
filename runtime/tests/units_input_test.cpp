// Inputs as users give them: the regular-file opens and the read-once open
// against FIFOs, pipes, devices, sockets and directories. Every open that
// could wait runs in a child process under a watchdog, so that a wait fails
// the test instead of hanging it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"

namespace {

using rt::testing::RunLimits;
using rt::testing::RunResult;
using rt::testing::TempDir;

constexpr int unit = 12;

RunLimits watchdog() {
  RunLimits limits;
  limits.watchdog_seconds = 10;
  return limits;
}

// Runs `call` in a child under the watchdog; it must end with status 0.
void expect_in_child(const std::function<int()>& call) {
  const RunResult r = rt::testing::run_in_child(call, watchdog());
  EXPECT_FALSE(r.timed_out) << "the open or a read waited";
  EXPECT_EQ(0, r.status);
}

// Every line of the unit, each followed by a newline, up to its end.
std::string all_lines(int u) {
  std::string text, line;
  while (rt::units::read_raw_line(u, line)) text += line + "\n";
  return text;
}

// A bound Unix socket at `path`; its descriptor, -1 on failure.
int bound_socket(const std::string& path) {
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (sock < 0 || path.size() >= sizeof(address.sun_path)) return -1;
  path.copy(address.sun_path, path.size());
  if (bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(sock);
    return -1;
  }
  return sock;
}

TEST(UnitsInput, ReasonTextsNameTheRefusedKind) {
  EXPECT_EQ("a FIFO or a pipe, which cannot be read twice", rt::units::refusal_reason(ESPIPE));
  EXPECT_EQ("a device, not a regular file", rt::units::refusal_reason(ENODEV));
  EXPECT_EQ("a socket, not a regular file", rt::units::refusal_reason(ENXIO));
  EXPECT_EQ("not a regular file", rt::units::refusal_reason(EINVAL));
  // A missing or unreadable file, a directory, a file open on another unit:
  // the caller's own words.
  for (const int other : {0, ENOENT, EACCES, EISDIR, EBUSY, ENOTDIR}) EXPECT_EQ("", rt::units::refusal_reason(other));
}

// What stands at an input name, and what each open makes of it: the errno
// of a refusal, 0 when the open takes it.
struct Kind {
  const char* what;
  std::string path;
  int regular_open;  // open_read and open_regular_file
  int once_open;     // open_read_once
};

TEST(UnitsInput, EachKindOfPathIsTakenOrRefusedWithItsOwnErrno) {
  const TempDir dir("units_input_kinds");
  dir.write("regular.txt", "one line\n");
  ASSERT_FALSE(rt::testing::make_fifo(dir, "fifo").empty());
  const int sock = bound_socket(dir.file("socket").string());
  ASSERT_LE(0, sock);
  std::vector<Kind> kinds = {
      {"a regular file", dir.file("regular.txt").string(), 0, 0},
      {"a FIFO without a writer", dir.file("fifo").string(), ESPIPE, 0},
      {"the machine's null device", "/dev/null", ENODEV, ENODEV},
      {"a socket", dir.file("socket").string(), ENXIO, ENXIO},
      {"a directory", dir.path().string(), EISDIR, EISDIR},
      {"a missing file", dir.file("absent.txt").string(), ENOENT, ENOENT},
  };
  // A device of endless zeros in the test's own directory: making it needs root.
  const std::string zero = rt::testing::make_char_device(dir, "zero", 5);
  if (!zero.empty()) kinds.push_back({"a private device of zeros", zero, ENODEV, ENODEV});
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.what);
    expect_in_child([&] {
      errno = 0;
      const bool read = rt::units::open_read(unit, k.path);
      if (read != (k.regular_open == 0) || (!read && (errno != k.regular_open || rt::units::is_open(unit)))) return 1;
      rt::units::close(unit);
      errno = 0;
      std::FILE* stream = rt::units::open_regular_file(k.path);
      if ((stream != nullptr) != (k.regular_open == 0) || (!stream && errno != k.regular_open)) return 2;
      if (stream) std::fclose(stream);
      errno = 0;
      const bool once = rt::units::open_read_once(unit, k.path);
      if (once != (k.once_open == 0) || (!once && (errno != k.once_open || rt::units::is_open(unit)))) return 3;
      // What a taken path reads: the regular file's line, nothing from the
      // FIFO that no writer holds.
      const std::string expected = k.path == dir.file("regular.txt").string() ? "one line\n" : "";
      if (once && all_lines(unit) != expected) return 4;
      rt::units::close(unit);
      return 0;
    });
  }
  ::close(sock);
}

// A FIFO with a writer: its bytes are read once from front to back, up to
// the end the writer's close makes.
TEST(UnitsInput, AFifoWithAWriterIsReadOnce) {
  const TempDir dir("units_input_fed");
  const std::string fifo = rt::testing::make_fifo(dir, "fed");
  ASSERT_FALSE(fifo.empty());
  expect_in_child([&] {
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    const std::string text = "first line\nsecond line\nlast line without its newline";
    if (writer < 0 || ::write(writer, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return 1;
    if (!rt::units::open_read_once(unit, fifo)) return 2;
    ::close(writer);  // the bytes stay for the reader that holds the FIFO
    if (all_lines(unit) != text + "\n") return 3;
    rt::units::close(unit);
    return 0;
  });
}

// A pipe named as a process substitution names it (/dev/fd/N) or as the
// standard input (/dev/stdin), its writer already gone.
TEST(UnitsInput, APipeIsReadThroughItsNames) {
  for (const bool as_stdin : {false, true}) {
    SCOPED_TRACE(as_stdin ? "/dev/stdin" : "/dev/fd/N");
    expect_in_child([&] {
      int ends[2];
      if (pipe(ends) != 0) return 1;
      const std::string text = "zcat output\nline 2\n";
      if (::write(ends[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) return 2;
      ::close(ends[1]);
      if (as_stdin && dup2(ends[0], STDIN_FILENO) < 0) return 3;
      const std::string name = as_stdin ? "/dev/stdin" : "/dev/fd/" + std::to_string(ends[0]);
      errno = 0;
      if (rt::units::open_read(unit, name) || errno != ESPIPE) return 4;  // a rewinding reader says why
      if (!rt::units::open_read_once(unit, name)) return 5;
      if (all_lines(unit) != text) return 6;
      rt::units::close(unit);
      return 0;
    });
  }
}

// A FIFO whose writer comes after the open and writes slowly: the reader
// waits for the bytes, and ends when the writer closes.
TEST(UnitsInput, AReadWaitsForAWriterThatHoldsTheFifo) {
  const TempDir dir("units_input_slow");
  const std::string fifo = rt::testing::make_fifo(dir, "slow");
  ASSERT_FALSE(fifo.empty());
  expect_in_child([&] {
    const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    if (writer < 0 || !rt::units::open_read_once(unit, fifo)) return 1;
    const pid_t pid = fork();
    if (pid == 0) {
      for (const char* piece : {"slow ", "line\n", "and more\n"}) {
        usleep(50000);
        if (::write(writer, piece, std::char_traits<char>::length(piece)) < 0) _exit(1);
      }
      _exit(0);
    }
    ::close(writer);  // only the forked writer holds the write end now
    if (pid < 0 || all_lines(unit) != "slow line\nand more\n") return 2;
    rt::units::close(unit);
    return 0;
  });
}

}  // namespace

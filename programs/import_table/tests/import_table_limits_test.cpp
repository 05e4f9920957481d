// import_table against what a script's surroundings can do to it: a
// file-size limit under which the output cannot be written whole, and a
// table name that stands for a FIFO, a device or a socket instead of a file.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::RunLimits;
using rt::testing::RunResult;
using rt::testing::TempDir;

// A table of `records` vectors one second apart from 2020-02-05T15:00:00.
std::string table(int records) {
  const std::vector<std::string> values = {"CLUSTER", "C3", "3", "FGM", "NORMAL", "fluxgate", "B field", "GSE", "B",
                                           "nT", "3", std::to_string(records), "1.0", "2020-02-05T15:00:00.000000Z"};
  std::string text;
  for (const std::string& v : values) text += v + "   ! header value\n";
  text += "   time     bx     by     bz\n";
  for (int k = 0; k < records; ++k) text += std::to_string(k) + ".0  1.25  -2.5  " + std::to_string(k) + ".75\n";
  return text;
}

// With SIGXFSZ at its default action (as a shell's "ulimit -f" leaves it) the
// write past the limit fails instead of killing the run: an I/O failure,
// exit 2, no partial ZSF file, the table untouched.
TEST(ImportTableLimits, AFileSizeLimitEndsTheRunAsAnIoFailure) {
  const TempDir dir("import_table_fsize");
  const std::string text = table(2000);
  dir.write("big.flat", text);
  RunLimits limits;
  limits.file_bytes = 16384;
  const RunResult r = rt::testing::run_limited(dir, PROGRAM, "big.flat\n", limits);
  EXPECT_EQ(0, r.signal);
  EXPECT_EQ(2, r.status);
  EXPECT_NE(std::string::npos, r.err.find("I/O failure: writing the ZSF file big.zsf failed")) << r.err;
  EXPECT_FALSE(dir.exists("big.zsf"));
  EXPECT_EQ(text, rt::testing::read_file(dir.file("big.flat")));
}

// The table read from a FIFO, as from a shell's process substitution: fed by
// a writer it gives what the same table gives as a regular file; without a
// writer it is an empty table, never a wait. A device or a socket is refused
// naming what it is. Only a complete run writes a file.
TEST(ImportTableLimits, ATableFromAFifoIsReadAndADeviceIsRefused) {
  const std::string text = "# made by a script\n" + table(3);
  const TempDir regular("import_table_regular");
  regular.write("t.flat", text);
  const RunResult expected = rt::testing::run_program(regular, PROGRAM, "t.flat\n");
  ASSERT_EQ(0, expected.status) << expected.err;

  const TempDir dir("import_table_special");
  ASSERT_FALSE(rt::testing::make_fifo(dir, "t.flat").empty());
  ASSERT_FALSE(rt::testing::make_fifo(dir, "lonely.flat").empty());
  const bool with_device = !rt::testing::make_char_device(dir, "null.flat", 3).empty();  // needs root
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_LE(0, sock);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = dir.file("socket.flat").string();
  ASSERT_LT(socket_path.size(), sizeof(address.sun_path));
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(0, bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)));
  const rt::testing::FifoFeeder writer(dir.file("t.flat").string(), text);
  ASSERT_TRUE(writer.started());
  RunLimits limits;
  limits.watchdog_seconds = 10;

  const RunResult fed = rt::testing::run_limited(dir, PROGRAM, "t.flat\n", limits);
  rt::testing::expect_same_run(expected, regular, fed, dir, {"t.zsf"});

  const struct {
    std::string name;
    bool made;
    std::string err;
  } refused[] = {
      {"lonely", true, "input failure: end of the table lonely.flat while reading its comment lines\n"},
      {"null", with_device, "input failure: the table null.flat cannot be opened (a device, not a regular file)\n"},
      {"socket", true, "input failure: the table socket.flat cannot be opened (a socket, not a regular file)\n"},
  };
  for (const auto& c : refused) {
    if (!c.made) continue;
    SCOPED_TRACE(c.name);
    const RunResult r = rt::testing::run_limited(dir, PROGRAM, c.name + ".flat\n", limits);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(2, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_FALSE(dir.exists(c.name + ".zsf"));
  }
  ::close(sock);
}

}  // namespace

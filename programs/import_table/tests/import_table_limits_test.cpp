// import_table against what a script's surroundings can do to it: a
// file-size limit under which the output cannot be written whole, and a
// table name that stands for a device or a FIFO instead of a file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "runtime/testing/program_run.hpp"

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

// A device or a FIFO (with or without a writer) given as the table is refused
// at once through the table's read failure, naming it; nothing is written.
TEST(ImportTableLimits, ATableThatIsNotARegularFileIsRefused) {
  const TempDir dir("import_table_special");
  std::vector<std::string> names = {"lonely", "fed"};
  if (!rt::testing::make_char_device(dir, "null.flat", 3).empty()) names.push_back("null");  // needs root
  ASSERT_FALSE(rt::testing::make_fifo(dir, "lonely.flat").empty());
  const std::string fed = rt::testing::make_fifo(dir, "fed.flat");
  ASSERT_FALSE(fed.empty());
  const int writer = ::open(fed.c_str(), O_RDWR | O_CLOEXEC);  // a writer that keeps it open
  ASSERT_LE(0, writer);
  ASSERT_EQ(ssize_t{8}, ::write(writer, "CLUSTER\n", 8));
  RunLimits limits;
  limits.watchdog_seconds = 10;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const RunResult r = rt::testing::run_limited(dir, PROGRAM, name + ".flat\n", limits);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(2, r.status);
    EXPECT_EQ("input failure: the table " + name + ".flat cannot be opened (missing or unreadable)\n", r.err);
    EXPECT_FALSE(dir.exists(name + ".zsf"));
  }
  ::close(writer);
}

}  // namespace

// inspect_file given a device or a FIFO instead of a ZSF file: the reader
// refuses it before opening it in a way that waits, and says why (it reads
// the file twice, which a FIFO does not allow).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/testing/program_run.hpp"

namespace {

using rt::testing::RunLimits;
using rt::testing::RunResult;
using rt::testing::TempDir;

TEST(InspectFileNotRegular, DevicesAndFifosAreRefusedWithTheReason) {
  const TempDir dir("inspect_file_special");
  const std::string fifo_reason = "\n a FIFO or a pipe, which cannot be read twice\n";
  std::vector<std::pair<std::string, std::string>> names = {{"lonely.zsf", fifo_reason}, {"fed.zsf", fifo_reason}};
  if (!rt::testing::make_char_device(dir, "null.zsf", 3).empty())  // needs root
    names.emplace_back("null.zsf", "\n a device, not a regular file\n");
  ASSERT_FALSE(rt::testing::make_fifo(dir, "lonely.zsf").empty());
  const std::string fed = rt::testing::make_fifo(dir, "fed.zsf");
  ASSERT_FALSE(fed.empty());
  const int writer = ::open(fed.c_str(), O_RDWR | O_CLOEXEC);  // a writer that keeps it open
  ASSERT_LE(0, writer);
  RunLimits limits;
  limits.watchdog_seconds = 10;
  for (const auto& [name, reason] : names) {
    SCOPED_TRACE(name);
    const RunResult r = rt::testing::run_limited(dir, PROGRAM, name + "\n", limits);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.out.find("\n *** unable to open file : " + name + "\n")) << r.out;
    EXPECT_NE(std::string::npos, r.out.find(reason)) << r.out;
    EXPECT_EQ("STOP lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !\n", r.err);
  }
  ::close(writer);
}

}  // namespace

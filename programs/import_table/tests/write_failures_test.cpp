// import_table on an output that cannot be written whole: a full device at
// the output name, or a file-size limit that cuts the file. The run ends as
// an output failure (exit 2) without its normal termination, and no partial
// file is left (a device named as output stays, being no file of the run).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>
#include <vector>

#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::files_in;
using rt::testing::RunResult;
using rt::testing::TempDir;

// Fourteen header values, the heading and 40 records of one second.
std::string long_table() {
  const std::vector<std::string> values = {"CLUSTER", "C3", "3", "FGM", "NORMAL", "fluxgate", "B field", "GSE",
                                           "B", "nT", "3", "40", "1.0", "2020-02-05T15:00:00.000000Z"};
  std::string text;
  for (const std::string& v : values) text += v + "   ! header value\n";
  text += "   time     bx     by     bz\n";
  for (int k = 0; k < 40; ++k) text += std::to_string(k) + ".0   12.5   -3.25   40.0\n";
  return text;
}

TEST(ImportTableWrites, AFailedWriteIsAnOutputFailureAndLeavesNoPartialFile) {
  struct WriteCase {
    const char* name;
    bool full_device;  // a full device stands at the output name
    int limit_blocks;  // file-size limit in blocks of 512 bytes, 0 for none
    std::string report;
  };
  const std::vector<WriteCase> cases = {
      {"the output a full device", true, 0, "I/O failure: writing the ZSF file x.zsf failed\n"},
      // The header alone is some 5 KB.
      {"the output cut by a file-size limit", false, 4, "I/O failure: writing the ZSF file x.zsf failed\n"},
  };
  bool without_devices = false;
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("import_table");
    dir.write("x.flat", long_table());
    if (c.full_device && mknod(dir.file("x.zsf").c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
      without_devices = true;
      continue;
    }
    const RunResult run = rt::testing::run_program(dir, PROGRAM, "x.flat\n", c.limit_blocks);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.report);
    EXPECT_EQ(run.out.find("NORMAL TERMINATION"), std::string::npos);
    EXPECT_EQ(files_in(dir), std::vector<std::string>{"x.flat"});
  }
  if (without_devices) GTEST_SKIP() << "no permission to make a device node: the full-device case was left out";
}

}  // namespace

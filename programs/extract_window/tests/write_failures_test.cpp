// extract_window on outputs that cannot be written whole: a full device, or
// a file-size limit that cuts data.tmp or the header. The run ends as an
// output failure (exit 2) and no partial output is left behind (a device
// named as output stays, being no file of the run).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>
#include <vector>

#include "programs/extract_window/tests/window_fixture.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using namespace extract_window_test;
using rt::testing::files_in;
using rt::testing::in_order;
using rt::testing::RunResult;
using rt::testing::TempDir;

// A character device in `dir` that refuses every write as full (major 1,
// minor 7); false when this process may not make device nodes.
bool make_full_device(const TempDir& dir, const std::string& name) {
  return mknod(dir.file(name).c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
}

struct WriteCase {
  const char* name;
  std::string out;
  std::string device;    // name of the full device made first, if any
  int limit_blocks;      // file-size limit in blocks of 512 bytes, 0 for none
  std::string t2;        // the window runs from 09:00:40
  std::string report;    // on standard error
  std::vector<std::string> lines;  // on standard output, in this order
};

const std::string data_report = "extract_window: writing data.tmp failed\n";

const std::vector<WriteCase> write_cases = {
    {"the output a full device", "full", "full", 0, t("42.000000Z"),
     "extract_window: writing the output file full failed\n",
     {" Opening file full", " Writing ZSF file header"}},
    {"data.tmp a full device", "out.zsf", "data.tmp", 0, t("42.000000Z"), data_report,
     {" nb blocks=          15"}},
    // Eleven lines of 75 characters pass the limit of 512 bytes mid-way.
    {"data.tmp cut by a file-size limit", "out.zsf", "", 1, t("45.000000Z"), data_report,
     {" nb blocks=          15"}},
    // Two lines fit; the header of some 4 KB does not.
    {"the header cut by a file-size limit", "out.zsf", "", 1, t("40.500000Z"),
     "extract_window: writing the output file out.zsf failed\n",
     {" new block number=           2", " Writing ZSF file header"}},
};

TEST(ExtractWindowWrites, AFailedWriteIsAnOutputFailureAndLeavesNoPartialFile) {
  bool without_devices = false;
  for (const WriteCase& c : write_cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("extract_window");
    put_input(dir);
    if (!c.device.empty() && !make_full_device(dir, c.device)) {
      without_devices = true;
      continue;
    }
    const RunResult run = run_window(dir, input_name, c.out, t("40.000000Z"), c.t2, c.limit_blocks);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.report);
    EXPECT_TRUE(in_order(run.out, c.lines)) << run.out;
    EXPECT_EQ(run.out.find("NORMAL TERMINATION"), std::string::npos);
    EXPECT_EQ(files_in(dir), std::vector<std::string>{input_name});
  }
  if (without_devices) GTEST_SKIP() << "no permission to make a device node: the full-device cases were left out";
}

}  // namespace

// synth_waves on outputs that cannot be written whole: a full device at the
// file's name, or a file-size limit that cuts it, for each kind of file. The
// run ends as an output failure (exit 2) without its normal termination, and
// no partial file is left (a device named as output stays, being no file of
// the run).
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

TEST(SynthWavesWrites, AFailedWriteIsAnOutputFailureAndLeavesNoPartialFile) {
  bool without_devices = false;
  for (const std::string kind : {"ULF", "MAG", "POS"}) {
    const std::string name = "VIV2_simulated_" + kind + "_data.zsf";
    const std::string report = "I/O failure: writing the ZSF file " + name + " failed";
    for (const bool full_device : {true, false}) {
      SCOPED_TRACE(kind + (full_device ? " on a full device" : " under a file-size limit"));
      TempDir dir("synth_waves");
      if (full_device && mknod(dir.file(name).c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
        without_devices = true;
        continue;
      }
      // Four blocks of 512 bytes hold the header, not the data.
      const RunResult run = rt::testing::run_program(dir, PROGRAM, kind + "\n", full_device ? 0 : 4);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, report + "\n");
      EXPECT_EQ(run.out.find("NORMAL TERMINATION"), std::string::npos);
      EXPECT_TRUE(files_in(dir).empty());
    }
  }
  if (without_devices) GTEST_SKIP() << "no permission to make a device node: the full-device cases were left out";
}

}  // namespace

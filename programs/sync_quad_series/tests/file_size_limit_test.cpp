// sync_quad_series under a file-size limit that its first output or its
// first temporary header exceeds, with SIGXFSZ at its default action (as a shell's "ulimit -f" leaves it):
// the run ends as an I/O failure and leaves neither a partial output nor its
// temporary headers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/testing/test_kit.hpp"

namespace {

TEST(SyncQuadSeriesLimits, AFileSizeLimitLeavesNothingPartial) {
  struct Case {
    long file_bytes;
    std::string report;
  };
  const Case cases[] = {
      // The headers fit, a_ali.zsf (6432 bytes) does not.
      {6000, "I/O failure: writing the ZSF file a_ali.zsf failed"},
      // The first temporary header does not fit.
      {1000, "I/O failure: writing the temporary header toto1.tmp failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_bytes);
    const rt::testing::TempDir dir("sync_quad_fsize");
    for (const char* name : {"a.zsf", "b.zsf", "c.zsf", "d.zsf"}) dir.write(name, rt::testing::golden(name));
    rt::testing::RunLimits limits;
    limits.file_bytes = c.file_bytes;
    const rt::testing::RunResult r =
        rt::testing::run_limited(dir, PROGRAM, "a.zsf\nb.zsf\nc.zsf\nd.zsf\n", limits);
    EXPECT_EQ(0, r.signal);
    EXPECT_EQ(2, r.status);
    EXPECT_EQ(0u, r.err.rfind(c.report, 0)) << r.err;
    EXPECT_EQ((std::vector<std::string>{"a.zsf", "b.zsf", "c.zsf", "d.zsf"}), rt::testing::files_in(dir));
  }
}

}  // namespace

// extract_window ended by a signal in the middle of a long copy: the output
// and data.tmp of an earlier run stay as they were, so that a later `cat`
// joins the earlier window whole, and nothing of the stopped run is left.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "programs/extract_window/tests/window_fixture.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_fixture.hpp"

namespace {

using rt::testing::RunResult;
using rt::testing::TempDir;

TEST(ExtractWindowInterrupted, ASignalDuringTheCopyLeavesTheEarlierFiles) {
  for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sig);
    TempDir dir("extract_window");
    zsf_fixture::VecTimeFile f;
    f.index = zsf_fixture::index_series("2020-02-05T00:00:00.000000Z", 0.01, 400000);
    f.values.assign(400000, {1.0, 2.0, 3.0});
    zsf_fixture::write_vectime(dir.file("long.zsf").string(), f);
    dir.write("out.zsf", "earlier header\n");
    dir.write("data.tmp", "earlier data section\n");
    rt::testing::RunLimits limits;
    limits.signal_to_send = sig;
    limits.send_signal_when = [&](int pid) { return rt::testing::holds_unnamed_file(pid, dir); };
    const RunResult r = rt::testing::run_limited(
        dir, PROGRAM, "long.zsf\nout.zsf\n2020-02-05T00:00:01.000000Z\n2020-02-05T01:00:00.000000Z\n", limits);
    ASSERT_TRUE(r.signal_sent) << "the run ended before its copy began";
    EXPECT_EQ(r.signal, sig);
    EXPECT_EQ(rt::testing::read_file(dir.file("out.zsf")), "earlier header\n");
    EXPECT_EQ(rt::testing::read_file(dir.file("data.tmp")), "earlier data section\n");
    EXPECT_EQ(rt::testing::files_in(dir), (std::vector<std::string>{"data.tmp", "long.zsf", "out.zsf"}));
  }
}

}  // namespace

// plot_pair_waveforms given a FIFO as its first file, with or without a
// writer: refused at the first header scan, instead of waiting for ever.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "zsf/testing/zsf_fixture.hpp"
#include "runtime/testing/program_run.hpp"

namespace {

using rt::testing::RunLimits;
using rt::testing::RunResult;
using rt::testing::TempDir;

TEST(PlotPairWaveformsFifo, AFifoAsFirstFileIsRefused) {
  RunLimits limits;
  limits.watchdog_seconds = 10;
  for (const bool with_writer : {false, true}) {
    SCOPED_TRACE(with_writer ? "with a writer" : "without a writer");
    const TempDir dir("plot_pair_fifo");
    zsf_fixture::VecTimeFile f;
    zsf_fixture::set_records(f, "2020-02-05T00:00:00.000000Z", 3600.0, 25, {0.0, 0.0, -5.0});
    zsf_fixture::write_vectime(dir.file("sc2.zsf").string(), f);
    const std::string fifo = rt::testing::make_fifo(dir, "sc1.zsf");
    ASSERT_FALSE(fifo.empty());
    int writer = -1;
    if (with_writer) {
      // The whole file is in the FIFO and the writer stays: a second open
      // of the first file would wait for ever.
      writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_LE(0, writer);
      const std::string text = rt::testing::read_file(dir.file("sc2.zsf"));
      ASSERT_EQ(static_cast<ssize_t>(text.size()), ::write(writer, text.data(), text.size()));
    }
    const RunResult r = rt::testing::run_limited(dir, PROGRAM, "sc1.zsf\nsc2.zsf\n0\n0\n", limits);
    if (writer >= 0) ::close(writer);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(2, r.status);
    EXPECT_EQ(0u, r.err.rfind("input failure: cannot open sc1.zsf for reading (header scan on unit ", 0)) << r.err;
    EXPECT_EQ((std::vector<std::string>{"sc2.zsf"}), rt::testing::files_in(dir));
  }
}

}  // namespace

// plot_wave_ellipse reading its result file from a FIFO, as a shell's
// process substitution gives it: fed by a writer, the run is the one the
// same file gives; without a writer the file is empty; a device is refused
// naming what it is. A FIFO tells no size, so the header's counts are
// bounded for one time step of a block there. Each run is under a watchdog.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_wave_ellipse/tests/ellipso_fixture.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using plot_wave_ellipse_test::ResultFile;
using rt::testing::files_in;
using rt::testing::RunLimits;
using rt::testing::RunResult;
using rt::testing::TempDir;

const std::string answers = "ellipso.resu\n2020-02-05T12:00:00Z 2020-02-05T13:00:00Z\n-4\n0 0\n-7. 1.\n";
const std::string error_stop = "STOP plot_sonogram.exe                : *** ERROR !! Program aborted !\n";

const RunLimits under_watchdog = rt::testing::watchdog(30);

TEST(PlotWaveEllipseFifo, AFedFifoGivesTheRunOfTheFile) {
  const std::string text = plot_wave_ellipse_test::text(ResultFile{});
  const TempDir regular("plot_wave_ellipse_regular");
  regular.write("ellipso.resu", text);
  const RunResult expected = rt::testing::run_program(regular, PROGRAM, answers);
  ASSERT_EQ(0, expected.status) << expected.err;

  const TempDir dir("plot_wave_ellipse_fifo");
  const std::string fifo = rt::testing::make_fifo(dir, "ellipso.resu");
  ASSERT_FALSE(fifo.empty());
  const rt::testing::FifoFeeder writer(fifo, text);
  ASSERT_TRUE(writer.started());
  const RunResult r = rt::testing::run_limited(dir, PROGRAM, answers, under_watchdog);
  rt::testing::expect_same_run(expected, regular, r, dir, {"ellipso.ps"});
  rt::testing::expect_page(dir, "ellipso.ps");
}

// The machine's null device named in the answer: refused before anything is
// read or written, naming what it is (no root needed, unlike a private node).
TEST(PlotWaveEllipseFifo, TheNullDeviceIsRefusedNamingIt) {
  const TempDir dir("plot_wave_ellipse_null");
  std::string null_answers = answers;
  null_answers.replace(0, std::string("ellipso.resu").size(), "/dev/null");
  const RunResult r = rt::testing::run_limited(dir, PROGRAM, null_answers, under_watchdog);
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("plot_wave_ellipse: cannot open the result file /dev/null (a device, not a regular file)\n", r.err);
  EXPECT_EQ(std::vector<std::string>{}, files_in(dir));
}

TEST(PlotWaveEllipseFifo, StopsWithoutAPage) {
  ResultFile wide;
  wide.nbp = "4194304";  // 2097152 frequencies: one time step alone is more than a FIFO is allowed
  const struct {
    const char* what;
    unsigned device;   // minor number of a character device, 0 for a FIFO
    std::string text;  // what a writer puts into the FIFO, none when empty
    int status;
    std::string err;
    std::string line;  // a console line, none when empty
  } cases[] = {
      {"a FIFO without a writer", 0, "", 2,
       "plot_wave_ellipse: end of file in the first line of the result file ellipso.resu\n", ""},
      {"a null device", 3, "", 2,
       "plot_wave_ellipse: cannot open the result file ellipso.resu (a device, not a regular file)\n", ""},
      {"a FIFO announcing too many frequencies", 0, plot_wave_ellipse_test::text(wide), 1, error_stop,
       " *** nbseq x nbp/2 = 8388608 values per block: more than the file holds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir("plot_wave_ellipse_special");
    const std::string made = c.device != 0 ? rt::testing::make_char_device(dir, "ellipso.resu", c.device)
                                           : rt::testing::make_fifo(dir, "ellipso.resu");
    if (made.empty()) continue;  // making a device needs root
    std::optional<rt::testing::FifoFeeder> writer;
    if (!c.text.empty()) writer.emplace(made, c.text);
    const RunResult r = rt::testing::run_limited(dir, PROGRAM, answers, under_watchdog);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(c.status, r.status);
    EXPECT_EQ(c.err, r.err);
    if (!c.line.empty()) {
      EXPECT_TRUE(rt::testing::has_line(r.out, c.line)) << r.out;
    }
    EXPECT_EQ(std::vector<std::string>{}, files_in(dir));
  }
}

}  // namespace

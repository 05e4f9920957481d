// plot_formation reading its result file from a FIFO, as a shell's process
// substitution gives it: fed by a writer, the run is the one the same file
// gives; without a writer the file is empty; a device is refused naming
// what it is. Each run is under a watchdog, so that a wait fails the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_formation/tests/formexa_fixture.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using formexa_test::record_at;
using rt::testing::files_in;
using rt::testing::RunLimits;
using rt::testing::RunResult;
using rt::testing::TempDir;

const std::string resu = "get_data_FORMEXA.resu";
const std::string page = "FORMEXA.ps";

const RunLimits under_watchdog = rt::testing::watchdog(20);

TEST(PlotFormationFifo, AFedFifoGivesTheRunOfTheFile) {
  const std::string text = formexa_test::file_text({record_at(0, 0, 23, 0), record_at(1, 1, 1, 30)});
  const TempDir regular("plot_formation_regular");
  regular.write(resu, text);
  const RunResult expected = rt::testing::run_program(regular, PROGRAM, "");
  ASSERT_EQ(0, expected.status) << expected.err;

  const TempDir dir("plot_formation_fifo");
  const std::string fifo = rt::testing::make_fifo(dir, resu);
  ASSERT_FALSE(fifo.empty());
  const rt::testing::FifoFeeder writer(fifo, text);
  ASSERT_TRUE(writer.started());
  const RunResult r = rt::testing::run_limited(dir, PROGRAM, "", under_watchdog);
  rt::testing::expect_same_run(expected, regular, r, dir, {page});
  EXPECT_EQ(expected.err, r.err);
  ASSERT_TRUE(dir.exists(page));
  EXPECT_EQ("", rt::testing::postscript_check(dir.file(page)));
}

TEST(PlotFormationFifo, AnEmptyFifoOrADeviceStopsWithoutAPage) {
  const struct {
    const char* what;
    unsigned device;  // minor number of a character device, 0 for a FIFO without a writer
    std::string err;
  } cases[] = {
      {"a FIFO without a writer", 0, "input failure: " + resu + ": the file ends before header line 1\n"},
      {"a null device", 3,
       "input failure: " + resu + ": the file cannot be opened for reading (a device, not a regular file)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir("plot_formation_special");
    const std::string made =
        c.device != 0 ? rt::testing::make_char_device(dir, resu, c.device) : rt::testing::make_fifo(dir, resu);
    if (made.empty()) continue;  // making a device needs root
    const RunResult r = rt::testing::run_limited(dir, PROGRAM, "", under_watchdog);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(2, r.status);
    EXPECT_EQ(c.err, r.err);
    EXPECT_EQ(std::vector<std::string>{}, files_in(dir));
  }
}

}  // namespace

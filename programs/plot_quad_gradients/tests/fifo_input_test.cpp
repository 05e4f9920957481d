// plot_quad_gradients reading its result file from a FIFO, as a shell's
// process substitution gives it: fed by a writer, the run is the one the
// same file gives; without a writer the file is empty; a device is refused
// naming what it is. Each run is under a watchdog, so that a wait fails the
// test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_quad_gradients/tests/quadgrad_fixture.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::files_in;
using rt::testing::RunLimits;
using rt::testing::RunResult;
using rt::testing::TempDir;

const std::string resu = "solve_quad_gradients.resu";
const std::string answers = "0\n0\n";
const std::string bad_stop = "STOP plot_quad_gradients.exe          : ***BAD TERMINATION\n";

const RunLimits under_watchdog = rt::testing::watchdog(30);

TEST(PlotQuadGradientsFifo, AFedFifoGivesTheRunOfTheFile) {
  const std::string text = quadgrad_test::file_text(quadgrad_test::records());
  const TempDir regular("plot_quad_gradients_regular");
  regular.write(resu, text);
  const RunResult expected = rt::testing::run_program(regular, PROGRAM, answers);
  ASSERT_EQ(0, expected.status) << expected.err;

  const TempDir dir("plot_quad_gradients_fifo");
  const std::string fifo = rt::testing::make_fifo(dir, resu);
  ASSERT_FALSE(fifo.empty());
  const rt::testing::FifoFeeder writer(fifo, text);
  ASSERT_TRUE(writer.started());
  const RunResult r = rt::testing::run_limited(dir, PROGRAM, answers, under_watchdog);
  const std::vector<std::string> pages = {"quad_field_orbits.ps", "plot_quad_gradients.ps"};
  rt::testing::expect_same_run(expected, regular, r, dir, pages);
  for (const std::string& page : pages) rt::testing::expect_page(dir, page);
}

TEST(PlotQuadGradientsFifo, AnEmptyFifoOrADeviceStopsWithoutAPage) {
  const struct {
    const char* what;
    unsigned device;  // minor number of a character device, 0 for a FIFO without a writer
    std::vector<std::string> lines;
  } cases[] = {
      {"a FIFO without a writer", 0, {" *** error on reading file solve_quad_gradients.resu"}},
      {"a null device", 3, {" *** error on open file solve_quad_gradients.resu", " a device, not a regular file"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir("plot_quad_gradients_special");
    const std::string made =
        c.device != 0 ? rt::testing::make_char_device(dir, resu, c.device) : rt::testing::make_fifo(dir, resu);
    if (made.empty()) continue;  // making a device needs root
    const RunResult r = rt::testing::run_limited(dir, PROGRAM, answers, under_watchdog);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(bad_stop, r.err);
    EXPECT_TRUE(rt::testing::in_order(r.out, c.lines)) << r.out;
    EXPECT_EQ(std::vector<std::string>{}, files_in(dir));
  }
}

}  // namespace

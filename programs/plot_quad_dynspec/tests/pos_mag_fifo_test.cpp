// The position and field files of plot_quad_dynspec from FIFOs, as a shell's
// process substitution gives them: fed by a writer they draw what the same
// files draw; without a writer a file is empty; a device is refused naming
// what it is. Each run is under a watchdog, so that a wait fails the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_quad_dynspec/tests/fixtures.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using plot_quad_dynspec_test::Answers;
using plot_quad_dynspec_test::cluster_file;
using plot_quad_dynspec_test::write_four;
using rt::testing::RunLimits;
using rt::testing::RunResult;
using rt::testing::TempDir;

// Follows from the header that cluster_file writes by default; it changes if that header does.
const std::string gse_page = "CLU_EFW_NM _GSE_20200205_4Bz.ps";
// Records at 1, 15 and 29 s with X equal to the seconds in Earth radii: 95670 / 6378 = 15 and
// 184962 / 6378 = 29. The comma after X is accepted as a separator.
const std::string positions =
    "3\n2020-02-05T15:00:01.000000Z  6378, -3189  1000.0\n2020-02-05T15:00:15.000000Z  95670, -47835  1000.0\n"
    "2020-02-05T15:00:29.000000Z  184962, -92481  1000.0\n";
const std::string fields =
    "2\n2020-02-05T15:00:00.000000Z  12.5  -3.0  40.25\n2020-02-05T15:00:28.000000Z  12.0  -3.5  40.5\n";

// Opening a FIFO for reading normally blocks until a writer appears, so a run without this limit
// could hang the whole test program.
const RunLimits under_watchdog = rt::testing::watchdog(30);

// The order is fixed: the position file first, then the field files of C1 to C4, so index 3 is the
// field file of C3.
Answers with_positions() {
  Answers a;
  a.posmag = "y";
  a.paths = {"pos.txt", "b1.txt", "b2.txt", "b3.txt", "b4.txt"};
  return a;
}

// The four spectrogram files and the field files 1, 3 and 4 as regular files.
void write_regular_inputs(const TempDir& dir) {
  // Leaves out pos.txt and b2.txt, which each test has to supply as a file, a FIFO or a device
  // before it starts the program.
  write_four(dir, cluster_file());
  for (const char* name : {"b1.txt", "b3.txt", "b4.txt"}) dir.write(name, fields);
}

TEST(PlotQuadDynspecFifo, FedFifosDrawWhatTheFilesDraw) {
  const TempDir regular("plot_quad_dynspec_regular");
  write_regular_inputs(regular);
  regular.write("pos.txt", positions);
  regular.write("b2.txt", fields);
  // The reference run uses the same names and answers as the FIFO run, so that console lines
  // mentioning the files can be compared directly.
  const RunResult expected = rt::testing::run_program(regular, PROGRAM, with_positions().text());
  ASSERT_EQ(0, expected.status) << expected.err;
  // Without this check two runs that both drew no positions would agree and the comparison would
  // prove nothing.
  ASSERT_TRUE(rt::testing::has_line(expected.out, " plot of positions")) << expected.out;

  const TempDir dir("plot_quad_dynspec_fifo");
  write_regular_inputs(dir);
  ASSERT_FALSE(rt::testing::make_fifo(dir, "pos.txt").empty());
  ASSERT_FALSE(rt::testing::make_fifo(dir, "b2.txt").empty());
  // The feeders must exist before the program starts and live until it has ended. As locals
  // declared after the directory they are destroyed before it.
  const rt::testing::FifoFeeder position_writer(dir.file("pos.txt").string(), positions);
  const rt::testing::FifoFeeder field_writer(dir.file("b2.txt").string(), fields);
  ASSERT_TRUE(position_writer.started() && field_writer.started());
  const RunResult r = rt::testing::run_limited(dir, PROGRAM, with_positions().text(), under_watchdog);
  rt::testing::expect_same_run(expected, regular, r, dir, {gse_page});
  rt::testing::expect_page(dir, gse_page);
}

TEST(PlotQuadDynspecFifo, AnEmptyFifoStopsAndADeviceIsNamed) {
  {
    SCOPED_TRACE("field file 2 a FIFO without a writer");
    const TempDir dir("plot_quad_dynspec_lonely");
    write_regular_inputs(dir);
    dir.write("pos.txt", positions);
    ASSERT_FALSE(rt::testing::make_fifo(dir, "b2.txt").empty());
    const RunResult r = rt::testing::run_limited(dir, PROGRAM, with_positions().text(), under_watchdog);
    // Checked first, because a run ended by the watchdog gives no meaningful status or message.
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(2, r.status);
    // With no writer the content is empty, so even the count on the first line is missing: an
    // input failure with status 2, unlike the refused device below, which lets the run go on.
    EXPECT_EQ("input failure: field file b2.txt: the file ends before its record count\n", r.err);
    EXPECT_FALSE(dir.exists(gse_page));
  }
  {
    SCOPED_TRACE("field file 3 the machine's null device");
    const TempDir dir("plot_quad_dynspec_null");
    write_regular_inputs(dir);
    dir.write("pos.txt", positions);
    dir.write("b2.txt", fields);
    Answers a = with_positions();
    // Replaces the field file of C3 only; b3.txt is still written but no longer named in the
    // answers.
    a.paths[3] = "/dev/null";
    const RunResult r = rt::testing::run_limited(dir, PROGRAM, a.text(), under_watchdog);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_TRUE(rt::testing::has_line(r.out, " *** field file /dev/null cannot be opened (a device, not a regular file): "
                                             "no gyrofrequency overlay on C3"))
        << r.out;
    rt::testing::expect_page(dir, gse_page);
  }
  {
    SCOPED_TRACE("position file a device");
    const TempDir dir("plot_quad_dynspec_device");
    write_regular_inputs(dir);
    dir.write("b2.txt", fields);
    // This return leaves the whole test, so the block has to stay the last one; a block placed
    // after it would be skipped without root rights.
    if (rt::testing::make_char_device(dir, "pos.txt", 3).empty()) return;  // needs root
    const RunResult r = rt::testing::run_limited(dir, PROGRAM, with_positions().text(), under_watchdog);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_TRUE(rt::testing::has_line(
        r.out, " *** position file pos.txt cannot be opened (a device, not a regular file): no positions are drawn"))
        << r.out;
    // Status 0 and a valid page alone would not show that the positions were left out.
    EXPECT_FALSE(rt::testing::has_line(r.out, " plot of positions"));
    rt::testing::expect_page(dir, gse_page);
  }
}

}  // namespace

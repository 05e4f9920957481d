// Runs of extract_window that stop: whatever stops the run, and wherever,
// neither the output file nor "data.tmp" of the run is left behind (a
// script that joins the two would take a stale or empty data section for
// the window). An input whose data section ends before the blocks its
// header announces, or inside a line, is such a stop.
#include <gtest/gtest.h>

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

// An hour and more past the fixture's last index, 09:00:45. As the first time it puts the window
// wholly outside the file; as the second it makes the run read on to the last block, so that a
// shortfall of blocks comes to light.
const std::string after_end = "2001-09-23T10:00:00.000000Z";
// This text and last_index must match the fixture byte for byte, blanks included, since put_input
// searches for them before it replaces them.
const std::string block_number = "PAR BLOCK_NUMBER              (INT): 15";
const std::string last_index = "PAR BLOCK_LAST_INDEX          (STR): 2001-09-23T09:00:45.000000Z";
const std::string file_line = "     file: " + input_name;

struct StopCase {
  const char* name;
  std::string out, t1, t2;
  Edits edits;                     // of the input fixture
  std::string cut_before;          // the input ends just before this text
  std::vector<std::string> lines;  // appear in this order
};

// The edits come before the cut, so cut_before is looked up in the edited text. The function
// returns void because ASSERT_NE needs it.
void put_cut_input(const TempDir& dir, const StopCase& c) {
  put_input(dir, c.edits);
  // Without this return an empty text would match at position 0 and leave an empty input.
  if (c.cut_before.empty()) return;
  const std::string text = rt::testing::read_file(dir.file(input_name));
  const std::size_t at = text.find(c.cut_before);
  ASSERT_NE(at, std::string::npos) << c.cut_before;
  // The text searched for is dropped too. When it begins inside a line, the input ends without a
  // newline, and the run reports a block it ends inside rather than one it ends after.
  dir.write(input_name, text.substr(0, at));
}

// Block n lies at 38.0 + (n - 1) * 0.5 seconds, which gives the numbers in the messages: a cut
// before 43.5, block 12, leaves 11 whole blocks, and a header that announces 16 has its last index
// moved to 45.5. A cut text with a leading newline matches at the start of a line, so the same
// time inside a header line is passed over.
const std::vector<StopCase> stop_cases = {
    {"a window wholly after the file", "out.zsf", after_end, "2001-09-23T10:30:00.000000Z", {}, "",
     {" *** error, time period not found", "     no blocks found", "     program aborted"}},
    {"the output in a missing directory", "missing/out.zsf", t("40.000000Z"), t("42.000000Z"), {}, "",
     {" *** unable to open file :missing/out.zsf"}},
    {"the output naming a directory", ".", t("40.000000Z"), t("42.000000Z"), {}, "",
     {" *** unable to open file :."}},
    {"BLOCK_NUMBER 0", "out.zsf", t("40.000000Z"), t("42.000000Z"),
     {{block_number, "PAR BLOCK_NUMBER              (INT): 0"}}, "",
     {" nb blocks=           0", " *** error, time period not found"}},
    {"BLOCK_NUMBER -1", "out.zsf", t("40.000000Z"), t("42.000000Z"),
     {{block_number, "PAR BLOCK_NUMBER              (INT): -1"}}, "",
     {" nb blocks=          -1", " *** error, time period not found"}},
    {"a header cut before its data section", "out.zsf", t("40.000000Z"), t("42.000000Z"), {},
     "#-------------------------------------------------------------------------------\nSTART INDEXED_DATA",
     {" nb blocks=          15"}},
    {"a file that ends with the line that opens its data section", "out.zsf", t("40.000000Z"), t("42.000000Z"),
     {}, "\n2001-09-23T09:00:38.000000Z", {" nb blocks=          15", " *** error, the file ends after data block 0, BLOCK_NUMBER announces 15"}},
    {"a header cut in its history", "out.zsf", t("40.000000Z"), t("42.000000Z"), {}, "V5.1, February 2021}", {}},
    {"the file cut inside a data line of the window", "out.zsf", t("40.000000Z"), t("44.000000Z"), {},
     "550000E+01   0.111000E+03\n",
     {" *** error, the file ends inside data block 11 (no end of line)", file_line, "     program aborted"}},
    {"the file cut inside the data line that ends the window", "out.zsf", t("40.000000Z"), t("45.000000Z"), {},
     "750000E+01   0.115000E+03\n",
     {" *** error, the file ends inside data block 15 (no end of line)", file_line}},
    {"the file cut after a whole data line", "out.zsf", t("40.000000Z"), after_end, {},
     "2001-09-23T09:00:43.500000Z",
     {" *** error, the file ends after data block 11, BLOCK_NUMBER announces 15", file_line}},
    {"the data section closed before the blocks the header announces", "out.zsf", t("40.000000Z"), after_end,
     {{block_number, "PAR BLOCK_NUMBER              (INT): 16"},
      {last_index, "PAR BLOCK_LAST_INDEX          (STR): 2001-09-23T09:00:45.500000Z"}}, "",
     {" *** error, the data section ends after data block 15, BLOCK_NUMBER announces 16", file_line}},
};

TEST(ExtractWindowStops, LeaveNeitherTheOutputNorDataTmp) {
  for (const StopCase& c : stop_cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("extract_window");
    put_cut_input(dir, c);
    const RunResult run = run_window(dir, input_name, c.out, c.t1, c.t2);
    // An aborted run exits with 1, also when the output cannot be opened; a failed write gives 2,
    // as write_failures_test.cpp expects.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(in_order(run.out, c.lines)) << run.out;
    // The whole listing is compared, so a leftover under another name fails the case too.
    EXPECT_EQ(files_in(dir), std::vector<std::string>{input_name});
  }
}

}  // namespace

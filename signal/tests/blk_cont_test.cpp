// Time-continuity test of successive data lines.
#include <gtest/gtest.h>

#include "runtime/testing/test_kit.hpp"

#include <cstdint>
#include <string>

#include "runtime/list_output.hpp"
#include "signal/signal_lib.hpp"

namespace {

// Checks the test that compares the time of each data line with that of the line before and
// reports gaps and backward steps. The fixture's helpers make one call each and return what it
// printed, with the verdict coming back in ierr: 0 accepted, 1 backward, 2 gap, 3 skipped. The
// reference time lives in global state that carries over from call to call, so the order of the
// calls within a test matters. Expectations assume that a test starts with that state unused.
class BlkCont : public testing::Test {
 protected:
  // Runs one test of a line and returns what it printed.
  std::string test_line(const std::string& index, int32_t imsres, int32_t& ierr) {
    return rt::testing::printed_by([&] { sig::test_blk_cont(index, imsres, ierr); });
  }
  std::string no_cal_line(const std::string& index, const std::string& ext, int32_t imsres,
                          int32_t& ierr) {
    return rt::testing::printed_by([&] { sig::test_blk_cont_no_cal(index, ext, imsres, ierr); });
  }
};

const std::string t0 = "2020-02-05T15:00:00.000000Z";

std::string line(const std::string& text) { return text + "\n"; }

// A millisecond count printed as the test prints it: 32-bit width while it fits.
std::string count_line(const char* text, std::int64_t value) {
  // List output chooses its column width from the integer type, so the same value passed as 64-bit
  // would be spaced differently and the comparison would fail.
  if (value >= INT32_MIN && value <= INT32_MAX) {
    return line(rt::list_line(text, static_cast<int32_t>(value)));
  }
  return line(rt::list_line(text, value));
}

TEST_F(BlkCont, FirstLineSetsTheReference) {
  int32_t ierr = -1;
  // The three trailing blanks must not reach the printed line.
  EXPECT_EQ(test_line(t0 + "   ", 125, ierr),
            "\n first block read : 2020-02-05T15:00:00.000000Z\n");
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(sig::blk_cont_state.icall, 1);
}

// One line fed to the continuity test and the report expected for it; diff and missing are only
// looked at when ierr is not 0.
struct Step {
  const char* index;
  int32_t ierr;
  const char* first_line;  // of the report, "" when nothing is printed
  std::int64_t diff;
  std::int64_t missing;    // -99: no count line
};

TEST_F(BlkCont, StepsAgainstThePreviousLine) {
  // imsres = 125: 63 to 187 ms pass.
  const Step steps[] = {
      {"2020-02-05T15:00:00.125000Z", 0, "", 0, 0},
      {"2020-02-05T15:00:00.312000Z", 0, "", 0, 0},          // 187 ms
      {"2020-02-05T15:00:00.562000Z", 2, " *** data gap at  : ", 250, 1},
      {"2020-02-05T15:00:00.562000Z", 2, " *** data gap at  : ", 0, -1},
      {"2020-02-05T15:00:00.561000Z", 1, " *** backward time at ", -1, -99},
      {"2020-02-05T15:00:00.624000Z", 0, "", 0, 0},          // 63 ms
      {"2020-02-05T15:00:00.686000Z", 2, " *** data gap at  : ", 62, -1},
  };
  int32_t ierr = -1;
  test_line(t0, 125, ierr);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.index);
    const std::string out = test_line(s.index, 125, ierr);
    EXPECT_EQ(ierr, s.ierr);
    if (s.ierr == 0) {
      EXPECT_EQ(out, "");
    } else if (s.ierr == 1) {
      // Division to minutes truncates towards zero, so a step of -1 ms is reported as 0 mn.
      EXPECT_EQ(out, line(std::string(s.first_line) + s.index) +
                         line(rt::list_line("    diff=", int32_t(s.diff), " ms, i.e. ", int32_t(s.diff / 60000), "mn")));
    } else {
      EXPECT_EQ(out, line(std::string(s.first_line) + s.index) +
                         line(rt::list_line("    diff=", int32_t(s.diff), " ms rather than ", int32_t{125})) +
                         line(rt::list_line("    i.e.=", int32_t(s.diff / 60000), "mn")) +
                         count_line("    vectors missing: ", s.missing));
    }
  }
}

TEST_F(BlkCont, ReportLinesAreFreeForm) {
  int32_t ierr = -1;
  test_line(t0, 125, ierr);
  // Spelled out literally, so that the column spacing is checked without list_line, which the
  // table test uses to build its own expectations.
  EXPECT_EQ(test_line("2020-02-05T14:59:00.000000Z", 125, ierr),
            " *** backward time at 2020-02-05T14:59:00.000000Z\n"
            "     diff=      -60000  ms, i.e.           -1 mn\n");
}

TEST_F(BlkCont, ChangeOfDayIsCounted) {
  int32_t ierr = -1;
  // 2020 is a leap year, so the next day is 29 February and the step across midnight is exactly
  // 125 ms.
  test_line("2020-02-28T23:59:59.875000Z", 125, ierr);
  EXPECT_EQ(test_line("2020-02-29T00:00:00.000000Z", 125, ierr), "");
  EXPECT_EQ(ierr, 0);
}

TEST_F(BlkCont, TimeResolutionBelowTwoMsHasNoCount) {
  int32_t ierr = -1;
  test_line(t0, 1, ierr);
  // With a 1 ms resolution a 3 ms step is still a gap, but a sentence takes the place of the
  // count.
  const std::string out = test_line("2020-02-05T15:00:00.003000Z", 1, ierr);
  EXPECT_EQ(ierr, 2);
  EXPECT_NE(out.find(" *** data gap at  : 2020-02-05T15:00:00.003000Z\n"), std::string::npos);
  EXPECT_NE(out.find("\n     vectors missing: undetermined because time res < 1 msec.\n"),
            std::string::npos);
}

TEST_F(BlkCont, LinesFarFromTheFirstMidnightAreCountedExactly) {
  int32_t ierr = -1;
  test_line("2020-01-01T23:00:00.000000Z", 125, ierr);
  // 60 days later: more than 2^31 ms after the first line's midnight.
  const std::string out = test_line("2020-03-01T23:00:00.000000Z", 125, ierr);
  EXPECT_EQ(ierr, 2);
  // 5184000000 ms does not fit 32 bits, so the product is formed in 64 bits. The missing count,
  // 5184000000/125 - 1 = 41471999, does fit and is therefore printed in the narrower width.
  const std::int64_t diff = std::int64_t{60} * 86400000;
  EXPECT_NE(out.find(line(rt::list_line("    diff=", diff, " ms rather than ", int32_t{125}))),
            std::string::npos);
  EXPECT_NE(out.find(count_line("    vectors missing: ", diff / 125 - 1)),
            std::string::npos);
  // A normal step right after the long gap shows that the reference moved to the late line without
  // losing milliseconds.
  EXPECT_EQ(test_line("2020-03-01T23:00:00.125000Z", 125, ierr), "");
  EXPECT_EQ(ierr, 0);
  test_line("2020-06-30T10:00:00.000000Z", 125, ierr);
  EXPECT_EQ(test_line("2020-06-30T10:00:00.125000Z", 125, ierr), "");
  EXPECT_EQ(ierr, 0);
}

TEST_F(BlkCont, NoCalSkipsFlaggedLinesWithoutMovingTheReference) {
  // The literals join into one string whose eighth character is the flag: '0' lets the line
  // through, '1' skips it.
  const std::string ok = "1234567" "0" "9";
  const std::string flagged = "1234567" "1" "9";
  int32_t ierr = -1;
  // A skipped first line: the first accepted line becomes the reference.
  EXPECT_EQ(no_cal_line(t0, flagged, 125, ierr), "");
  EXPECT_EQ(ierr, 3);
  EXPECT_EQ(no_cal_line(t0, ok, 125, ierr), "\n first block read : " + t0 + "\n");
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(no_cal_line("2020-02-05T15:00:00.125000Z", flagged, 125, ierr), "");
  EXPECT_EQ(ierr, 3);
  // The same time is accepted after being skipped. Had the flagged line moved the reference, the
  // difference would be 0 ms and a gap would be reported.
  EXPECT_EQ(no_cal_line("2020-02-05T15:00:00.125000Z", ok, 125, ierr), "");
  EXPECT_EQ(ierr, 0);
  // An extension too short to hold the flag is treated like a flagged line.
  EXPECT_EQ(no_cal_line("2020-02-05T15:00:00.125000Z", "123", 125, ierr), "");
  EXPECT_EQ(ierr, 3);
  // Skipped lines count as calls too: three skipped and two accepted make five. The plain test
  // keeps a state of its own, which stays untouched.
  EXPECT_EQ(sig::blk_cont_no_cal_state.icall, 5);
  EXPECT_EQ(sig::blk_cont_state.icall, 0);
}

TEST(WCom, PrintsOnlyWhenAsked) {
  // Both calls run inside one capture, so text from the second would make the comparison fail.
  EXPECT_PRINTS(sig::w_com(true, "deconvolution ..."); sig::w_com(false, "hidden"), " deconvolution ...\n");
}

}  // namespace

// The test kit itself: its line matching, its diff and its failures, so that
// a test written with it cannot pass on a wrong output.
#include "runtime/testing/test_kit.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/list_output.hpp"

namespace {

using rt::testing::Compare;
using rt::testing::line_matches;
using rt::testing::same_transcript;

// {*} stands for any run of characters, while a leading {~} makes the rest of the line compare by
// number: 1.00001 passes for 1.0 but 1.1 does not. Text between the numbers, commas and the column
// where each item ends must still agree.
TEST(TestKit, LineMatching) {
  const struct {
    const char* expected;
    const char* actual;
    bool match;
  } cases[] = {
      {"abc", "abc", true},
      {"abc", "abc ", false},
      {" clock time= {*}", " clock time= 20261217 / 231500.123", true},
      {" clock time= {*}", " cpu   time= 1", false},
      {"{*} : ZEV_x - {*}", "2026-12-17T23:15:00.123Z : ZEV_x - V5", true},
      {"a{*}b{*}c", "a12b34c", true},
      {"a{*}b{*}c", "a12b34", false},
      {"{~} x=  1.00000000    ", " x=  1.00001000    ", true},
      {"{~} x=  1.00000000    ", " x=  1.10000000    ", false},
      {"{~} x=  1.00000000    ", " y=  1.00000000    ", false},
      {"{~}  1.0E+00,  2.0", "  1.0E+00,  2.00", false},  // items end elsewhere
      {"{~} -0.0", "  0.0", true},                         // zero of either sign
      {"{~} 1.0, 2.0", " 1.0  2.0", false},                // commas stay where they are
      {"{~}  0.0", "  0.0", true},
  };
  for (const auto& c : cases) EXPECT_EQ(line_matches(c.expected, c.actual), c.match) << c.expected << " | " << c.actual;
  // all_numeric gives the {~} comparison to lines without the mark. The same pair fails under the
  // default settings, so tolerance has to be asked for.
  EXPECT_TRUE(line_matches(" 1.00000", " 1.00001", Compare{.all_numeric = true}));
  EXPECT_FALSE(line_matches(" 1.00000", " 1.00001", Compare{}));
}

TEST(TestKit, MismatchIsReportedAsAUnifiedDiff) {
  const auto r = same_transcript("a\nb\nc\nd\n", "a\nB\nc\nd\ne\n");
  ASSERT_FALSE(r);
  // The header counts 4 expected and 5 actual lines. The changed line appears as a removal
  // followed by an addition, and the extra e as an addition alone.
  EXPECT_EQ(std::string(r.message()),
            "transcripts differ:\n--- expected\n+++ actual\n@@ -1,4 +1,5 @@\n a\n-b\n+B\n c\n d\n+e\n");
  EXPECT_TRUE(same_transcript("a\n{*}\n", "a\nanything\n"));
  // A missing final line end is a difference too.
  EXPECT_FALSE(same_transcript("a\n", "a"));
}

TEST(TestKit, LinesFoundInARow) {
  EXPECT_TRUE(rt::testing::has_lines("a\nb\nc\n", {"b", "c"}));
  EXPECT_TRUE(rt::testing::has_lines("a\nb 2026\nc\n", {"b {*}"}));
  // Both lines are present, but x stands between them, so they are not in a row. The next case
  // expects more lines than the text has and must simply fail.
  EXPECT_FALSE(rt::testing::has_lines("a\nb\nx\nc\n", {"b", "c"}));
  EXPECT_FALSE(rt::testing::has_lines("a\n", {"a", "b"}));
}

// EXPECT_NONFATAL_FAILURE catches the failure of the inner check and passes only if there is
// exactly one and its message contains the given text. The last two lines are the counterpart:
// correct outcomes that must pass.
TEST(TestKit, ExpectationsFailOnTheWrongOutcome) {
  // rt::print puts a blank before its text, so " y" differs from the output in the letter alone.
  EXPECT_NONFATAL_FAILURE(EXPECT_PRINTS(rt::print("x"), " y\n"), "transcripts differ");
  EXPECT_NONFATAL_FAILURE(EXPECT_PRINTS(rt::stop("end"), ""), "unexpected stop");
  EXPECT_NONFATAL_FAILURE(EXPECT_STOP(rt::print("x"), rt::StopKind::normal, "end"), "no stop");
  // The stop text agrees and only the kind is wrong, so comparing texts would not be enough.
  EXPECT_NONFATAL_FAILURE(EXPECT_STOP(rt::stop_error("end"), rt::StopKind::normal, "end"), "stop error");
  EXPECT_STOP(rt::stop_error("end"), rt::StopKind::error, "end");
  EXPECT_PRINTS(rt::print("x"), " x\n");
}

TEST(TestKit, AMissingGoldenFileFails) {
  EXPECT_NONFATAL_FAILURE(rt::testing::expect_golden({{"no_such_file.txt", "text\n"}}), "missing golden file");
}

// Each bracket stands for one character and the whole text must fit: 3 is outside [0-2], and one
// digit fewer or more at the end is refused.
TEST(TestKit, Shapes) {
  using rt::testing::fits_shape;
  EXPECT_TRUE(fits_shape("12:34:50", "[0-2][0-9]:[0-5][0-9]:[0-5]0"));
  EXPECT_FALSE(fits_shape("32:34:50", "[0-2][0-9]:[0-5][0-9]:[0-5]0"));
  EXPECT_FALSE(fits_shape("12:34:5", "[0-2][0-9]:[0-5][0-9]:[0-5]0"));
  EXPECT_FALSE(fits_shape("12:34:500", "[0-2][0-9]:[0-5][0-9]:[0-5]0"));
  EXPECT_TRUE(fits_shape(" 9:59", " [0-9]:[0-5][0-9]"));
}

TEST(TestKit, ClockTimesMasked) {
  using rt::testing::clock_masked;
  EXPECT_EQ(" PLENXLIB / time {*} : Open", clock_masked(" PLENXLIB / time 11:31:17 : Open"));
  // The fraction .228 goes with the time while the Z after it stays.
  EXPECT_EQ("DATE (STR): 2026-12-18T{*}Z\n{*}\n", clock_masked("DATE (STR): 2026-12-18T11:31:17.228Z\n00:00:00\n"));
  // Not a clock time: too few digits, or a fraction without a digit after its point.
  EXPECT_EQ("1:31:17 12:3:45 {*}.x", clock_masked("1:31:17 12:3:45 12:34:56.x"));
  // A page's production date shows hours and minutes alone.
  EXPECT_EQ("(Production date:  December 18, {*}, 2026)",
            clock_masked("(Production date:  December 18, 12:07, 2026)"));
  // Hours and minutes are masked only when they stand alone. 123:45 and 12:345 have a digit too
  // many, and the 23:45 inside 1:23:45 follows a colon.
  EXPECT_EQ("123:45 12:345 1:23:45", clock_masked("123:45 12:345 1:23:45"));
  // A duration is masked from its colon to the end of the line, blanks included, and the page
  // count below it stays.
  EXPECT_EQ("          / Duration      :{*}\n          / nb pages      :       1",
            clock_masked("          / Duration      : 0h  0 m  1 s\n          / nb pages      :       1"));
  // A masked text can serve as the expected side, where {*} accepts a time with a fraction of
  // another length.
  EXPECT_TRUE(rt::testing::same_transcript(clock_masked("at 10:00:00.5 s\n"), "at 23:59:59.999 s\n"));
}

// A call that returns and a normal stop both have status 0, so only stopped() and the stop text
// tell them apart.
TEST(TestKit, OutcomeOfACall) {
  const struct {
    std::function<void()> call;
    bool stopped;
    int status;
    std::string stop_text;
  } cases[] = {
      {[] { rt::print("x"); }, false, 0, "(no stop)"},
      {[] { rt::stop("end"); }, true, 0, "end"},
      {[] { rt::stop_error("bad"); }, true, 1, "bad"},
      {[] { rt::io_failure("lost"); }, true, 2, "lost"},
  };
  for (const auto& c : cases) {
    const rt::testing::Outcome r = rt::testing::capture(c.call);
    EXPECT_EQ(r.stopped(), c.stopped) << c.stop_text;
    EXPECT_EQ(r.status(), c.status) << c.stop_text;
    EXPECT_EQ(r.stop_text(), c.stop_text);
  }
}

TEST(TestKit, LinesOfARun) {
  const rt::testing::RunResult run{0, " one\n two\n", ""};
  // The lines are asked for in reverse of their order in the output, so only their presence
  // counts.
  rt::testing::expect_lines(run, {" two", " one"});
  // The message puts the absent line in brackets, which keeps its leading blank visible.
  EXPECT_NONFATAL_FAILURE(rt::testing::expect_lines(run, {" three"}), "[ three]");
}

}  // namespace

// The test kit: what every test of the suite uses instead of private helpers.
//
//   EXPECT_STOP(statement, kind, text)   the statement stops the run with this
//                                        kind and stop text
//   EXPECT_PRINTS(statement, text)       the statement prints exactly this on
//                                        standard output and does not stop
//   capture(call)                        standard output and stop of a call
//   printed_by(call)                     output of a call that must not stop
//   FixedClockScope                      the clock fixed for one test
//   same_transcript(expected, actual)    line by line, with masks and numeric
//                                        tolerance; a unified diff on mismatch
//   golden(name), matches_golden(...)    expected files under <dir>/tests/data/
//
// With program_run.hpp (temporary directories, runs of a built program,
// built_program(name)) and stdin_answers.hpp (answers fed to unit 5 in
// process) it is the whole kit.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/stop.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/testing/stdin_answers.hpp"

namespace rt::testing {

// ---- Calls that print and stop ----------------------------------------------

// What a call did: its standard output and the stop it made, if any.
struct Outcome {
  std::string out;
  std::optional<rt::Stop> stop;
  std::vector<std::string> out_lines;  // `out` split into lines

  bool stopped() const { return stop.has_value(); }
  // The stop text, or "(no stop)".
  std::string stop_text() const;
  // The exit status the stop gives, 0 when the call did not stop.
  int status() const;
  const std::vector<std::string>& lines() const { return out_lines; }
};

// Runs `call` with standard output captured (unit 6 flushed) and its stop
// caught. Units 1 to 99 left open by a stop are closed, so that the next
// test starts with no open file.
Outcome capture(const std::function<void()>& call);

// The standard output of a call that must not stop; a stop is a test
// failure (reported with its text and the output so far).
std::string printed_by(const std::function<void()>& call);

// The clock fixed for the life of the object, released after: the local and
// the UTC time are both `time`, as in a run whose zone is UTC.
class FixedClockScope {
 public:
  explicit FixedClockScope(const rt::CalendarTime& time, std::int64_t unix_seconds = 0, double cpu = 0.0);
  ~FixedClockScope();
  FixedClockScope(const FixedClockScope&) = delete;
  FixedClockScope& operator=(const FixedClockScope&) = delete;
};

// The outcome stopped with `kind` and `text`.
::testing::AssertionResult stopped_with(const Outcome& outcome, rt::StopKind kind, std::string_view text);
// The outcome did not stop and printed exactly `text`.
::testing::AssertionResult printed(const Outcome& outcome, std::string_view text);

#define EXPECT_STOP(statement, kind, text) \
  EXPECT_TRUE(::rt::testing::stopped_with(::rt::testing::capture([&] { statement; }), kind, text)) << #statement
#define EXPECT_PRINTS(statement, text) \
  EXPECT_TRUE(::rt::testing::printed(::rt::testing::capture([&] { statement; }), text)) << #statement

// ---- Library state between tests ------------------------------------------------

// Runs `reset` before every test of the executable, so that no test inherits
// the shared records of a library from another. Returns true, for a
// namespace-scope registration:
//   inline const bool zsf_reset = rt::testing::reset_before_each_test(zsf::zsf_reset_state);
bool reset_before_each_test(void (*reset)());

// ---- Transcripts and golden files ---------------------------------------------

// How expected lines match actual lines. In an expected line:
//   "{*}"            matches any run of characters (dates, clock times);
//   a leading "{~}"  makes the rest of the line a numeric line: its numbers
//                    agree within `tolerance` (relative, with `floor` as the
//                    smallest magnitude), everything else and where each item
//                    ends agree exactly.
// With `all_numeric` every line is compared as a numeric line.
struct Compare {
  double tolerance = 1e-4;
  double floor = 1e-3;
  bool all_numeric = false;
};

// One expected line against one actual line.
bool line_matches(std::string_view expected, std::string_view actual, const Compare& how = {});

// The whole texts, line by line; on a mismatch the message is a unified diff
// (expected "-", actual "+").
::testing::AssertionResult same_transcript(std::string_view expected, std::string_view actual,
                                           const Compare& how = {});

// The text holds the expected lines one after the other somewhere (matched as
// above).
::testing::AssertionResult has_lines(std::string_view text, std::initializer_list<std::string_view> expected,
                                     const Compare& how = {});

// Replaces the first `from` of the file `name` in `dir` by `to` (a file
// without `from` is a test failure): fixture texts a writer cannot produce.
void edit_file(const TempDir& dir, const std::string& name, const std::string& from, const std::string& to);

// The expected lines stand in the output whole and exactly, in this order,
// with any lines between them.
::testing::AssertionResult in_order(const std::string& out, const std::vector<std::string>& expected);

// Each line stands whole in the run's output (a failure shows the line and
// the output).
void expect_lines(const RunResult& r, const std::vector<std::string>& lines);

// The text has the shape character by character: "[a-b]" in the shape
// matches one character from a to b, any other character itself. For fields
// of fixed layout such as clock times ("[0-2][0-9]:[0-5][0-9]"), without the
// compile cost of the regular expression library.
bool fits_shape(std::string_view text, std::string_view shape);

// The text with every clock time in it ("hh:mm:ss", with its fraction of a
// second if any, "hh:mm" standing alone, as in a page's production date, and
// the time a plot took after "/ Duration      :") made "{*}": what a run made
// at another moment must print (same_transcript).
std::string clock_masked(std::string_view text);

#define EXPECT_TRANSCRIPT(expected, actual) EXPECT_TRUE(::rt::testing::same_transcript(expected, actual))

// A run on inputs given another way (a FIFO, a pipe) is the run of the same
// inputs as regular files: it ended normally, within its watchdog, with the
// console lines of `expected` and the same `files` in its directory as
// `expected_dir` holds, the clock times apart.
void expect_same_run(const RunResult& expected, const TempDir& expected_dir, const RunResult& run, const TempDir& dir,
                     const std::vector<std::string>& files);

// The lines joined, each ended by a newline.
std::string text_of(const std::vector<std::string>& lines);
std::string text_of(std::initializer_list<std::string_view> lines);

// A golden file of the test directory: TEST_DATA_DIR/<name> (the build sets
// TEST_DATA_DIR to <dir>/tests/data for the tests of each directory).
fs::path golden_path(std::string_view data_dir, std::string_view name);
std::string golden_text(std::string_view data_dir, std::string_view name);

// One expected file and what the run gave in its place.
struct GoldenCase {
  std::string name;    // file under the test data directory
  std::string actual;  // the text the code produced
  Compare how = {};
};
// Compares every case; a missing golden file is a failure, never a pass.
void expect_golden(std::string_view data_dir, std::initializer_list<GoldenCase> cases);

#ifdef TEST_DATA_DIR
inline std::string golden(std::string_view name) { return golden_text(TEST_DATA_DIR, name); }
inline void expect_golden(std::initializer_list<GoldenCase> cases) { expect_golden(TEST_DATA_DIR, cases); }
#endif

// ---- Free-form items as the console writes them ----------------------------------

// " " and `n` dashes: the free-form line of a rule.
std::string rule(std::size_t n);
// An integer item: right-aligned in 11 characters, from its value or from
// the digits written out by hand.
std::string i11(std::int64_t n);
std::string i11(std::string_view digits);

}  // namespace rt::testing

/*
 * Runs small bodies through rt::run_program and checks the exit status and the exact standard
 * error text that each way of ending produces. Status 0 is a normal end, 1 an error stop and 2 an
 * I/O failure. The first tests call it in this process with standard error captured. The tests
 * that need a file-size limit or a replaced standard output do so in a child process, which
 * compares the text itself and passes its verdict back as an exit code. Floating-point flags are
 * cleared before each run, because a stop reports those still raised.
 */
#include "runtime/stop.hpp"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <string>

#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"

namespace {

// These bodies take no arguments and capture nothing, so the case tables can hold them as function
// pointers. Three end by a stop or an I/O failure, and plain_body simply returns, which must count
// as a normal end without any STOP line.
void normal_body() { rt::stop("prog.exe  : NORMAL TERMINATION"); }
void error_body() { rt::stop_error("prog.exe  : *** ERROR !! Program aborted !"); }
void input_body() { rt::io_failure("input failure: end of standard input"); }
void plain_body() {}

TEST(Stop, StatusFollowsTheKindOfStop) {
  struct {
    void (*body)();
    int status;
    const char* stderr_text;
  } cases[] = {
      {normal_body, 0, "STOP prog.exe  : NORMAL TERMINATION\n"},
      {error_body, 1, "STOP prog.exe  : *** ERROR !! Program aborted !\n"},
      {input_body, 2, "input failure: end of standard input\n"},
      {plain_body, 0, ""},
  };
  for (const auto& c : cases) {
    std::feclearexcept(FE_ALL_EXCEPT);
    testing::internal::CaptureStderr();
    int status = rt::run_program(c.body);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(err, c.stderr_text);
  }
}

void divide_by_zero_body() {
  // volatile makes the division happen at run time. A compiler that folded it would leave the
  // divide-by-zero flag unset, and there would be nothing to report.
  volatile float zero = 0.0f;
  volatile float x = 1.0f / zero;
  (void)x;
  rt::stop("done");
}

TEST(Stop, RaisedFloatingPointFlagsAreNamed) {
  std::feclearexcept(FE_ALL_EXCEPT);
  testing::internal::CaptureStderr();
  rt::run_program(divide_by_zero_body);
  std::string err = testing::internal::GetCapturedStderr();
  // Only parts of the text are looked for, since this division may be reported in any wording
  // around its name and other flags may be listed too.
  EXPECT_NE(err.find("STOP done\n"), std::string::npos);
  EXPECT_NE(err.find("division by zero"), std::string::npos);
}

// Writes past a file-size limit, with SIGXFSZ at its default action as a
// shell's "ulimit -f" leaves it: the run ends as an I/O failure (status 2)
// whether the program checks the write, closes the output unchecked or leaves
// it open, and the partial output is gone.
TEST(Stop, AWritePastTheFileSizeLimitEndsAsAnIoFailure) {
  // The directory belongs to the parent, so it outlives each child and the parent can check that
  // the partial file is gone.
  const rt::testing::TempDir dir("stop_fsize");
  const std::string out = dir.file("out.txt").string();
  const std::string unchecked_report = "I/O failure: writing the file " + out + " failed\n";
  const auto write_too_much = [&] {
    if (!rt::units::open_write(1, out)) rt::stop_error("cannot open");
    // 12288 bytes against a limit of 4096, so the file cannot be written whole. The result is not
    // checked here; each case decides what happens next.
    rt::units::write_text(1, std::string(3 * 4096, 'x'));
  };
  struct Case {
    const char* name;
    std::function<void()> body;
    std::string stderr_text;
  };
  // Only the first body looks for the failure and reports it in its own words. The other two never
  // ask, so the report naming the full path must come from closing the unit or ending the run, and
  // it must win over the normal stop that follows the close.
  const Case cases[] = {
      {"checked",
       [&] {
         write_too_much();
         // Text may still be held in a buffer, and the limit is met only when it is written out,
         // so the flush has to come before the question.
         rt::units::flush(1);
         if (rt::units::write_failed(1)) rt::io_failure("I/O failure: writing out.txt failed");
         rt::stop("prog.exe  : NORMAL TERMINATION");
       },
       "I/O failure: writing out.txt failed\n"},
      {"closed unchecked",
       [&] {
         write_too_much();
         rt::units::close(1);
         rt::stop("prog.exe  : NORMAL TERMINATION");
       },
       unchecked_report},
      {"left open", write_too_much, unchecked_report},
  };
  rt::testing::RunLimits limits;
  limits.file_bytes = 4096;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit holds for a whole process, so it is set in a child and the test program keeps its
    // own. 100 marks a wrong text and lies apart from the statuses 0 to 2.
    const rt::testing::RunResult r = rt::testing::run_in_child(
        [&] {
          std::feclearexcept(FE_ALL_EXCEPT);
          testing::internal::CaptureStderr();
          const int status = rt::run_program(c.body);
          const std::string err = testing::internal::GetCapturedStderr();
          if (err != c.stderr_text) return 100;
          return status;
        },
        limits);
    // SIGXFSZ at its default action would kill the child, so a signal of 0 shows that the run
    // turned the failed write into an ordinary exit.
    EXPECT_EQ(0, r.signal);
    EXPECT_EQ(2, r.status);
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// Standard output on a device that is always full: a run that would end
// normally ends as an I/O failure (status 2) with its report on standard
// error; a run that stops on an error keeps its own status and text.
TEST(Stop, AStandardOutputThatCannotBeWrittenIsAnIoFailure) {
  const rt::testing::TempDir dir("stop_stdout");
  const std::string full = rt::testing::make_char_device(dir, "full", 7);
  if (full.empty()) GTEST_SKIP() << "making a device node needs root";
  struct Case {
    const char* name;
    void (*body)();
    int status;
    std::string stderr_text;
  };
  const Case cases[] = {
      {"normal stop", normal_body, 2, "I/O failure: writing standard output failed\n"},
      {"no stop", plain_body, 2, "I/O failure: writing standard output failed\n"},
      {"error stop", error_body, 1, "STOP prog.exe  : *** ERROR !! Program aborted !\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const rt::testing::RunResult r = rt::testing::run_in_child(
        [&] {
          // Reopening stdout inside the child leaves the parent's output alone. 100 means the
          // device did not open, 101 that the error text differs.
          if (std::freopen(full.c_str(), "w", stdout) == nullptr) return 100;
          std::feclearexcept(FE_ALL_EXCEPT);
          testing::internal::CaptureStderr();
          const int status = rt::run_program([&] {
            // The result of printf is ignored, as in a program that does not check its log. The
            // loss must therefore be noticed when the run ends.
            std::printf(" a line of the log\n");
            c.body();
          });
          const std::string err = testing::internal::GetCapturedStderr();
          if (err != c.stderr_text) return 101;
          return status;
        },
        {});
    EXPECT_EQ(0, r.signal);
    EXPECT_EQ(c.status, r.status);
  }
}

}  // namespace

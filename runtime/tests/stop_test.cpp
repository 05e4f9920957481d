#include "runtime/stop.hpp"

#include <gtest/gtest.h>

#include <cfenv>

namespace {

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
  EXPECT_NE(err.find("STOP done\n"), std::string::npos);
  EXPECT_NE(err.find("division by zero"), std::string::npos);
}

}  // namespace

/*
 * Checks the five-line banner that print_date_time writes and its limit of ten printed calls. The
 * banner keeps a call count and the last processor time between calls, so the fixture resets that
 * state around each test. A fixed clock supplies the date and the processor time, which makes the
 * printed text predictable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/testing/test_kit.hpp"
#include "time/timelib.hpp"

namespace {

using Lines = std::vector<std::string>;

class Banner : public testing::Test {
 protected:
  void SetUp() override {
    timelib::reset_print_date_time();
    set_cpu(1.5);
  }
  // The real clock returns and the call count is cleared, so tests that run later do not inherit
  // either.
  void TearDown() override {
    rt::set_fixed_clock(std::nullopt);
    timelib::reset_print_date_time();
  }
  static void set_cpu(double cpu) {
    rt::FixedClock c;
    c.local = rt::LocalTime{2020, 2, 5, 9, 4, 3, 21};
    c.cpu = cpu;
    rt::set_fixed_clock(c);
  }
};

TEST_F(Banner, FirstBannerDeltaIsTheProcessorTime) {
  auto out = rt::testing::capture([] { timelib::print_date_time("start of run  "); });
  EXPECT_EQ(out.lines(), (Lines{" " + std::string(33, '_'), " start of run  ", " clock time= 20200205 / 090403.021",
                              " cpu   time=   1.50000000       delta CPU =   1.50000000    ",
                              " " + std::string(51, '~')}));
  // The delta is taken from the previous banner: 4.0 - 1.5 = 2.5.
  set_cpu(4.0);
  out = rt::testing::capture([] { timelib::print_date_time("end of part 1"); });
  ASSERT_EQ(out.lines().size(), 5u);
  EXPECT_EQ(out.lines()[3], " cpu   time=   4.00000000       delta CPU =   2.50000000    ");
}

TEST_F(Banner, SilentFromTheEleventhCall) {
  for (int i = 1; i <= 10; ++i) {
    auto out = rt::testing::capture([] { timelib::print_date_time("stage"); });
    EXPECT_EQ(out.lines().size(), 5u) << i;
  }
  for (int i = 11; i <= 13; ++i) {
    auto out = rt::testing::capture([] { timelib::print_date_time("stage"); });
    EXPECT_TRUE(out.lines().empty()) << i;
  }
  // The reset reopens the printing after the silent calls.
  timelib::reset_print_date_time();
  auto out = rt::testing::capture([] { timelib::print_date_time("stage"); });
  EXPECT_EQ(out.lines().size(), 5u);
}

}  // namespace

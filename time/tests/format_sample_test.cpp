/*
 * Checks that coforstr derives a format from sample numbers, joining equal neighbours into one
 * counted descriptor, and pads or cuts it to the caller's length.
 */
#include <gtest/gtest.h>

#include <string>

#include "time/timelib.hpp"

namespace {

TEST(Coforstr, RunsOfDescriptors) {
  struct Case {
    std::string sample, format;
  };
  // 1234.567 takes 8 characters, 3 after the point: F8.3.
  for (const Case& c : {Case{"12345 23456 34567 1234.567", "(3I5,1F8.3)"},
                        Case{"  1.5E+03 -2.25e-01  7", "(1E7.1,1E9.2,1I1)"},
                        Case{"1e5 0.5", "(1I3,1F3.1)"},
                        Case{"", "()"}}) {
    std::string format(20, '?');
    timelib::coforstr(c.sample, format);
    EXPECT_EQ(format, c.format + std::string(20 - c.format.size(), ' ')) << c.sample;
  }
}

TEST(Coforstr, CutToTheFormatLength) {
  std::string format(6, '?');
  timelib::coforstr("12345 23456 34567 1234.567", format);
  EXPECT_EQ(format, "(3I5,1");
}

}  // namespace

/*
 * Checks the conversions between calendar dates, days of the year and day numbers counted from
 * 1950 or 2000. Accepted values are compared with worked results in both directions, mostly at
 * month, year and leap-day edges. Refused values run under capture, which keeps the printed lines
 * and the stop text. The stop text names the routine that gave up, which can be an inner one: a
 * negative day number given to cdatjd50 is stopped by cdatdoty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/testing/test_kit.hpp"
#include "time/timelib.hpp"

namespace {

using Lines = std::vector<std::string>;

TEST(Coleapyear, GregorianRule) {
  // 1900 and 2100 divide by 100 but not by 400 and so are common years, while 2000 and 2400 are
  // leap years.
  const std::vector<std::pair<int, int>> cases = {{1900, 0}, {2000, 1}, {2004, 1}, {2100, 0}, {2001, 0}, {2400, 1}};
  for (auto [year, leap] : cases) {
    int32_t ileap = -1;
    timelib::coleapyear(year, ileap);
    EXPECT_EQ(ileap, leap) << year;
  }
}

TEST(Coleapyear, RefusesYearsBefore1900) {
  auto out = rt::testing::capture([] {
    int32_t ileap;
    timelib::coleapyear(1899, ileap);
  });
  EXPECT_EQ(out.lines(), (Lines{" *** coleapyear: iyear must be such as 19XX",
                              " COLEAPYEAR    *** ABORTED ! IYEAR < 1900               ***"}));
  EXPECT_EQ(out.stop_text(), "lib_time.o/coleapyear            : *** ERROR !! Program aborted !");
}

// Serves both directions: codoty takes the date and must give doty, cdatdoty takes doty and the
// year and must give the month and day.
struct DotyCase {
  int month, day, year, doty;
};

TEST(Codoty, DayOfTheYear) {
  // March 1, 2004 is 31 + 29 + 1 = 61. The day has no lower limit: March 0, 2001 gives 31 + 28 + 0
  // = 59, the last of February, and January -5 gives -5.
  const std::vector<DotyCase> cases = {{3, 1, 2004, 61},  {12, 31, 2001, 365}, {12, 31, 2004, 366},
                                       {1, 1, 1999, 1},   {2, 29, 2000, 60},   {3, 0, 2001, 59},
                                       {1, -5, 2001, -5}};
  for (const auto& c : cases) {
    int32_t doty = 0;
    timelib::codoty(c.month, c.day, c.year, doty);
    EXPECT_EQ(doty, c.doty) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(Codoty, Refusals) {
  const std::string stop = "lib_time.o/codoty                : *** ERROR !! Program aborted !";
  auto out = rt::testing::capture([] {
    int32_t d;
    timelib::codoty(2, 29, 2001, d);
  });
  EXPECT_EQ(out.lines(), (Lines{" ***/ THIS MONTH HAS ONLY          28 DAYS",
                              " CODOTY      *** ABORTED ! WRONG NUMBER OF DAYS       ***"}));
  EXPECT_EQ(out.stop_text(), stop);
  // The lowest 32-bit integer is written as a subtraction because 2147483648 alone does not fit an
  // int. It shows that the month is checked before it can serve as an index.
  for (int month : {0, 13, -2147483647 - 1}) {
    out = rt::testing::capture([&] {
      int32_t d;
      timelib::codoty(month, 1, 2001, d);
    });
    EXPECT_EQ(out.lines(), (Lines{" imonth must be between 1 or 12",
                                " CODOTY      *** ABORTED ! IMONTH MUST BE >1 AND <12  ***"}));
    EXPECT_EQ(out.stop_text(), stop);
  }
}

TEST(Cdatdoty, MonthAndDay) {
  const std::vector<DotyCase> cases = {{3, 1, 2004, 61}, {12, 31, 2001, 365}, {12, 31, 2004, 366}, {1, 1, 2001, 1}};
  for (const auto& c : cases) {
    int32_t month = 0, day = 0;
    timelib::cdatdoty(c.doty, c.year, month, day);
    EXPECT_EQ(month, c.month) << c.doty;
    EXPECT_EQ(day, c.day) << c.doty;
  }
}

TEST(Cdatdoty, Refusals) {
  const std::string stop = "lib_time.o/cdatdoty             : *** ERROR !! Program aborted !";
  auto out = rt::testing::capture([] {
    int32_t m, d;
    // Day 366 exists in 2004 but not in 2001, so the limit depends on the year passed along.
    timelib::cdatdoty(366, 2001, m, d);
  });
  EXPECT_EQ(out.lines(), (Lines{"        2001  is not a leap year", " no more 365 day",
                              " CDATDOTY : *** ABORTED ! THIS YEAR HAS 365 DAYS ***"}));
  EXPECT_EQ(out.stop_text(), stop);
  out = rt::testing::capture([] {
    int32_t m, d;
    timelib::cdatdoty(0, 2004, m, d);
  });
  EXPECT_EQ(out.lines(), (Lines{" day of the year must be grather than 0",
                              " CDATDOTY : *** ABORTED ! DAY OF THE YEAR MUST BE >0 ***"}));
  EXPECT_EQ(out.stop_text(), stop);
  // Past the month table of a leap year: refused instead of read beyond December.
  out = rt::testing::capture([] {
    int32_t m, d;
    timelib::cdatdoty(367, 2004, m, d);
  });
  EXPECT_EQ(out.lines(), (Lines{"        2004  is a leap year", " no more 366 day",
                              " CDATDOTY : *** ABORTED ! THIS YEAR HAS 366 DAYS ***"}));
  EXPECT_EQ(out.stop_text(), stop);
}

TEST(DayNumbers, Cojd50AndCojd00) {
  struct Case {
    int y, m, d, jd50;
  };
  // 2000-01-01 is 50 * 365 + 12 leap days (1952 to 1996) = 18262.
  for (const Case& c : std::vector<Case>{{1950, 1, 1, 0}, {1950, 1, 2, 1}, {1999, 12, 31, 18261},
                                         {2000, 1, 1, 18262}, {3000, 12, 31, 383869}}) {
    int32_t jd50 = -9, jd00 = -9;
    timelib::cojd50(c.y, c.m, c.d, jd50);
    timelib::cojd00(c.y, c.m, c.d, jd00);
    EXPECT_EQ(jd50, c.jd50);
    // The two counters differ by a constant, so dates before 2000 give negative values: 1999-12-31
    // is 18261 - 18262 = -1.
    EXPECT_EQ(jd00, c.jd50 - 18262);
  }
}

// The last day of 1949 is the nearest refused date. Both counters stop there under their own
// names, with different lines.
TEST(DayNumbers, RefuseYearsBefore1950) {
  auto out = rt::testing::capture([] {
    int32_t jd;
    timelib::cojd50(1949, 12, 31, jd);
  });
  EXPECT_EQ(out.lines(), (Lines{" *** cojd50: iyear must be grather than 1950"}));
  EXPECT_EQ(out.stop_text(), "lib_time.o/cojd50                : *** ERROR !! Program aborted !");
  out = rt::testing::capture([] {
    int32_t jd;
    timelib::cojd00(1949, 12, 31, jd);
  });
  EXPECT_EQ(out.lines(), (Lines{" *** cojd00:iyear must be grather than 1950",
                              " COJD00         *** ABORTED ! IYEAR MUST BE > 1950       ***"}));
  EXPECT_EQ(out.stop_text(), "lib_time.o/cojd00                : *** ERROR !! Program aborted !");
}

TEST(DayNumbers, FarYearsGiveTheWiderValueOrAClearStop) {
  int32_t jd = 0;
  timelib::cojd50(5000000, 1, 1, jd);  // still a 32-bit day number
  EXPECT_EQ(jd, 1825500277);  // 4998050 years of 365 days and 1212027 leap days
  auto out = rt::testing::capture([] {
    int32_t far;
    // About 2147481697 years of 365 days come to some 7.8e11 days, far above the 32-bit limit of
    // 2147483647, so the call must stop rather than wrap.
    timelib::cojd50(2147483647, 1, 1, far);
  });
  EXPECT_EQ(out.stop_text(), "lib_time.o/cojd50                : *** ERROR !! Program aborted !");
  // A day of the month far below 1 (not refused) early in the 1950s: the
  // 1950-based number fits 32 bits, the 2000-based one does not.
  out = rt::testing::capture([] {
    int32_t jd00;
    // With 334 days before December, the 1950-based number is -2147483648 + 334 - 1 = -2147483315,
    // which fits. Taking off 18262 gives -2147501577, below the 32-bit range, so the check has to
    // come after the subtraction as well.
    timelib::cojd00(1950, 12, -2147483647 - 1, jd00);
  });
  EXPECT_EQ(out.stop_text(), "lib_time.o/cojd00                : *** ERROR !! Program aborted !");
}

TEST(Cdatjd50, DateOfADayNumber) {
  struct Case {
    int jd50, y, m, d;
  };
  // 18321 is 18262 + 59, where 59 is the 31 days of January and the 28 days before February 29.
  // 383869 is the last day number accepted.
  for (const Case& c : std::vector<Case>{{0, 1950, 1, 1}, {18262, 2000, 1, 1}, {383869, 3000, 12, 31},
                                         {18321, 2000, 2, 29}}) {
    int32_t y = 0, m = 0, d = 0;
    timelib::cdatjd50(c.jd50, y, m, d);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(d, c.d);
  }
}

TEST(Cdatjd50, Refusals) {
  auto out = rt::testing::capture([] {
    int32_t y, m, d;
    // One day past 3000-12-31, the first number refused at the upper end.
    timelib::cdatjd50(383870, y, m, d);
  });
  EXPECT_EQ(out.lines(), (Lines{" julian day correspond to year grather than 3000",
                              " CDATJD50 : *** ABORTED ! JULIAN DAY > YEAR 3000 ***"}));
  EXPECT_EQ(out.stop_text(), "lib_time.o/cdatjd50             : *** ERROR !! Program aborted !");
  // Negative numbers pass the upper check and are refused further in, by cdatdoty; the lowest
  // integer must end there too and not wrap to a valid day.
  for (int jd : {-1, -2147483647 - 1}) {
    out = rt::testing::capture([&] {
      int32_t y, m, d;
      timelib::cdatjd50(jd, y, m, d);
    });
    ASSERT_FALSE(out.lines().empty());
    EXPECT_EQ(out.lines()[0], " day of the year must be grather than 0");
    EXPECT_EQ(out.stop_text(), "lib_time.o/cdatdoty             : *** ERROR !! Program aborted !");
  }
}

}  // namespace

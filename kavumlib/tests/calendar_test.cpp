/*
 * Checks date, week, time-of-day and name routines against the standard library's chrono calendar
 * and against fixed tables of expected values. Calls that are meant to stop the program, or whose
 * printed text matters, run inside rt::testing::capture, which hands back the output and the stop
 * for comparison. Results come back through reference arguments, so the tests declare the targets
 * first and pass them in. Many expected messages are compared character by character, including
 * the blanks that align their numbers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "kavumlib/kavumlib.hpp"
#include "runtime/testing/test_kit.hpp"

namespace kavum {
namespace {

namespace chr = std::chrono;

// Day number counted from 2000-01-01 by the standard library's calendar.
int32_t reference_jd00(int y, int m, int d) {
  // The conversion to sys_days turns the civil date into a day count, so the subtraction below is
  // exact and goes negative before 2000: 1999-12-31 gives -1.
  const chr::sys_days day{chr::year{y} / m / d};
  const chr::sys_days epoch{chr::year{2000} / 1 / 1};
  return static_cast<int32_t>((day - epoch).count());
}

TEST(LeapYear, Rule) {
  struct Case { int32_t year, leap; };
  // Century years tell the full rule from a plain division by four: 1900 and 2100 give 0, while
  // 2000 and 2400, divisible by 400, give 1.
  for (Case c : std::vector<Case>{{1900, 0}, {2000, 1}, {2100, 0}, {2004, 1}, {2001, 0}, {2400, 1}}) {
    // Starts at a value that is neither answer, so a call that leaves it unwritten fails.
    int32_t leap = -1;
    coleapy(c.year, leap);
    EXPECT_EQ(leap, c.leap) << c.year;
  }
}

TEST(LeapYear, YearBefore1900Stops) {
  int32_t leap = 0;
  auto r = rt::testing::capture([&] { cp_leap_year(1899, leap); });
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(r.stop->kind, rt::StopKind::error);
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/cp_leap_year: iyear must be > 1900");
  // The printed lines begin with a blank that the stop text does not have.
  EXPECT_EQ(r.out,
            " *** Kavumlib/cp_leap_year: iyear=         1899\n"
            " *** Kavumlib/cp_leap_year: iyear must be > 1900\n");
}

TEST(DayNumbers, KnownValues) {
  struct Case { int32_t y, m, d, jd00; };
  // Days of zero and below count back from the first of the month: 2000-03-01 is day 60 (31 + 29),
  // day 0 of March is 29 February at 59, and day -1 is 28 February at 58.
  for (Case c : std::vector<Case>{{2000, 1, 1, 0},
                                  {1999, 12, 31, -1},
                                  {2001, 1, 1, 366},
                                  {1950, 1, 1, -18262},
                                  {2000, 3, 1, 60},
                                  {2000, 3, 0, 59},
                                  {2000, 3, -1, 58}}) {
    int32_t jd00 = 99, jd50 = 99;
    cjd2000(c.y, c.m, c.d, jd00);
    cjd1950(c.y, c.m, c.d, jd50);
    EXPECT_EQ(jd00, c.jd00) << c.y << "-" << c.m << "-" << c.d;
    // The 1950 count is the 2000 count moved by a constant: 50 years of 365 days plus 12 leap days
    // make 18262.
    EXPECT_EQ(jd50, c.jd00 + 18262);
  }
}

TEST(DayNumbers, EveryDayFrom1950To3000MatchesTheCivilCalendarBothWays) {
  const chr::sys_days first{chr::year{1950} / 1 / 1};
  const chr::sys_days last{chr::year{3000} / 12 / 31};
  for (chr::sys_days day = first; day <= last; day += chr::days{1}) {
    const chr::year_month_day ymd{day};
    // The chrono month and day convert only to unsigned, hence the second cast to int.
    const int y = int(ymd.year()), m = static_cast<int>(unsigned(ymd.month())), d = static_cast<int>(unsigned(ymd.day()));
    int32_t jd00 = 0;
    cv_date_to_jul2000(y, m, d, jd00);
    // ASSERT leaves the test at the first mismatch; with EXPECT a broken routine could report a
    // failure for each of the 383870 days.
    ASSERT_EQ(jd00, reference_jd00(y, m, d));
    int32_t y2 = 0, m2 = 0, d2 = 0;
    cv_jul2000_to_date(jd00, y2, m2, d2);
    // Packing the date into one number compares all three fields at once: 2000-02-29 becomes
    // 20000229.
    ASSERT_EQ(y2 * 10000 + m2 * 100 + d2, y * 10000 + m * 100 + d);
    int32_t idoy = 0;
    cv_date_to_doty(y, m, d, idoy);
    // The day of the year counts from 1, so 1 January, at a distance of 0 days, needs the added
    // one.
    const int ref_doy = static_cast<int>((day - chr::sys_days{ymd.year() / 1 / 1}).count()) + 1;
    ASSERT_EQ(idoy, ref_doy);
    cdatdoy(idoy, y, m2, d2);
    ASSERT_EQ(m2 * 100 + d2, m * 100 + d);
  }
}

TEST(DayNumbers, Refusals) {
  struct Case {
    // Each lambda has a type of its own; std::function lets them share one table.
    std::function<void()> call;
    std::string out, stop;
  };
  // The lambdas hold references to these three, so they have to outlive the table. Their values
  // are not checked.
  int32_t a = 0, b = 0, c = 0;
  // The message comes from the routine that detects the bad value, which may lie below the one
  // called: cdatj50(-1), the day before 1950-01-01, is refused as idoy 0 by cv_doty_to_date. The
  // limits are taken one step outside: 367 days in a leap year, and 383870, the day after
  // 3000-12-31. In the last case, moving 2147483000 by the 18262 days between the two counts would
  // pass the top of int32_t.
  const std::vector<Case> cases = {
      {[&] { cjd2000(1949, 12, 31, a); },
       " *** Kavumlib/cv_date_to_jul2000: iyear=         1949\n"
       " *** Kavumlib/cv_date_to_jul2000: iyear must be > 1950\n",
       "*** Kavumlib/cv_date_to_jul2000: iyear must be > 1950"},
      {[&] { cjd1950(1949, 12, 31, a); },
       " *** Kavumlib/cv_date_to_jul1950: iyear=         1949\n"
       " *** Kavumlib/cv_date_to_jul1950: iyear must be > 1950\n",
       "*** Kavumlib/cv_date_to_jul1950: iyear must be > 1950"},
      {[&] { cjd2000(2001, 2, 29, a); },
       " *** Kavumlib/cv_date_to_doty: iday=           29\n"
       " *** Kavumlib/cv_date_to_doty: this month has only          28 days\n",
       "*** Kavumlib: error iday in cv_date_to_doty"},
      {[&] { cdoyear(2001, 13, 1, a); },
       " *** Kavumlib/cv_date_to_doty: imonth =           13\n"
       " *** Kavumlib/cv_date_to_doty: imonth must be >0 and <13\n",
       "*** Kavumlib/cv_date_to_doty: imonth must be >0 and <13"},
      {[&] { cnbdmon(2001, 0, a); },
       " *** Kavumlib/cp_nbday_in_month: month=            0\n"
       " *** Kavumlib/cp_nbday_in_month: month must be >0 and <13\n",
       "*** Kavumlib/cp_nbday_in_month: month must be >0 and <13"},
      {[&] { cdatj50(-1, a, b, c); },
       " *** Kavumlib/cv_doty_to_date: idoy=            0\n"
       " *** Kavumlib/cv_doty_to_date: idoy must be > 0\n",
       "*** Kavumlib/cv_doty_to_date: idoy must be > 0"},
      {[&] { cdatdoy(366, 2001, a, b); },
       " *** Kavumlib/cv_doty_to_date: idoy=          366\n"
       " *** Kavumlib/cv_doty_to_date: iyear not a leap year\n"
       "                       no more than 365 day\n",
       "*** Kavumlib/cv_doty_to_date: iyear not a leap year"},
      // Beyond the end of a leap year: refused instead of running off the month table.
      {[&] { cdatdoy(367, 2004, a, b); },
       " *** Kavumlib/cv_doty_to_date: idoy=          367\n"
       " *** Kavumlib/cv_doty_to_date: no more than 366 days in a leap year\n",
       "*** Kavumlib/cv_doty_to_date: no more than 366 days in a leap year"},
      {[&] { cdatj50(383870, a, b, c); },
       " *** Kavumlib/cv_jul1950_to_date: jd50=       383870\n"
       " *** Kavumlib/cv_jul1950_to_date: jd50 leads year > 3000\n",
       "*** Kavumlib/cv_jul1950_to_date: jd50 leads year > 3000"},
      {[&] { cdatj00(2147483000, a, b, c); }, "",
       "*** Kavumlib/cv_jul1950_to_date: jd50 leads year > 3000"},
  };
  for (const Case& k : cases) {
    auto r = rt::testing::capture(k.call);
    EXPECT_TRUE(r.stopped()) << k.stop;
    EXPECT_EQ(r.stop->kind, rt::StopKind::error) << k.stop;  // exit status 1
    EXPECT_EQ(r.stop_text(), k.stop);
    // An empty out marks a case whose printed text is not compared.
    if (!k.out.empty()) {
      EXPECT_EQ(r.out, k.out);
    }
  }
}

TEST(DayNumbers, LastDayOf3000IsTheLimit) {
  int32_t jd50 = 0, y = 0, m = 0, d = 0;
  cjd1950(3000, 12, 31, jd50);
  // The next number, 383870, is the one refused in the table above.
  EXPECT_EQ(jd50, 383869);
  cdatj50(jd50, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 30001231);
}

TEST(DayNumbers, HugeYearsAreRefusedNotOverflowed) {
  int32_t jd = 0;
  // Two billion years are about 7.3e11 days, far more than an int32_t day number can hold.
  auto r = rt::testing::capture([&] { cjd2000(2000000000, 1, 1, jd); });
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/cv_date_to_jul1950: date out of range of the day numbers");
  // The lowest int32_t is refused as a day, while a day five above it is still accepted by the two
  // calls below.
  r = rt::testing::capture([&] { cjd1950(2000, 1, std::numeric_limits<int32_t>::min(), jd); });
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/cv_date_to_jul1950: date out of range of the day numbers");
  // Days far before the first of the month stay defined down to the limit.
  const int32_t far_back = std::numeric_limits<int32_t>::min() + 5;
  int32_t idow = 0, iweek = 0;
  cdoweek(2000, 1, far_back, idow);
  // The remainder of a negative number is negative or zero in C++, so a weekday taken from it
  // without correction would fall outside 1 to 7.
  EXPECT_GE(idow, 1);
  EXPECT_LE(idow, 7);
  cweedoy(2000, 1, far_back, iweek);
  EXPECT_LT(iweek, 0);
}

TEST(WeekDay, MatchesCivilCalendar) {
  int32_t idow = 0;
  cdoweek(2001, 1, 1, idow);
  EXPECT_EQ(idow, 1);
  cdoweek(2000, 12, 31, idow);
  EXPECT_EQ(idow, 7);
  const chr::sys_days first{chr::year{1950} / 1 / 1};
  // The step of 92 days is 13 weeks and one day, so successive samples move on by one weekday and
  // seven of them meet every weekday. The range reaches into 2114.
  for (int k = 0; k < 60000; k += 7 * 13 + 1) {
    const chr::sys_days day = first + chr::days{k};
    const chr::year_month_day ymd{day};
    cv_date_to_dotw(int(ymd.year()), static_cast<int32_t>(unsigned(ymd.month())), static_cast<int32_t>(unsigned(ymd.day())), idow);
    // iso_encoding counts Monday as 1 and Sunday as 7, the numbering fixed by the two dates above.
    EXPECT_EQ(idow, chr::weekday{day}.iso_encoding()) << k;
  }
}

TEST(WeekNumber, KnownValues) {
  struct Case { int32_t y, m, d, week; };
  // Weeks begin on Monday and are numbered within the date's own year. 2010-01-01, a Friday, is in
  // week 0 and Monday 4 January opens week 1; 2002-12-30 is in week 53 although the same Monday
  // opens week 1 of 2003.
  for (Case c : std::vector<Case>{{2004, 1, 1, 1},
                                  {2010, 1, 1, 0},
                                  {2010, 1, 3, 0},
                                  {2010, 1, 4, 1},
                                  {2002, 12, 30, 53},
                                  {2002, 12, 29, 52},
                                  {2001, 1, 1, 1}}) {
    // Week 0 is a valid answer here, so the start value has to be something else.
    int32_t w = -9;
    cweedoy(c.y, c.m, c.d, w);
    EXPECT_EQ(w, c.week) << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST(WeekNumber, MondayOfWeek) {
  struct Case { int32_t week, year, y, m, d; };
  for (Case c : std::vector<Case>{{1, 2003, 2002, 12, 30},
                                  {1, 2001, 2001, 1, 1},
                                  {0, 2010, 2009, 12, 28},
                                  {2, 2004, 2004, 1, 5}}) {
    // The year goes in and comes out through the same argument: week 1 of 2003 starts on
    // 2002-12-30, so y changes from 2003 to 2002.
    int32_t y = c.year, m = 0, d = 0;
    cdatwee(c.week, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.week << " " << c.year;
  }
  // Every week of a few years gives back a Monday with that week number.
  for (int32_t year : {1999, 2004, 2009, 2010, 2020}) {
    for (int32_t week = 1; week <= 52; ++week) {
      int32_t y = year, m = 0, d = 0, w = 0, dow = 0;
      cv_weekn_to_date(week, y, m, d);
      cv_date_to_dotw(y, m, d, dow);
      EXPECT_EQ(dow, 1);
      // A first week may start in December, as week 1 of 2004 does on 2003-12-29. That date is
      // numbered within 2003, so only Mondays inside the requested year are converted back.
      if (y == year) {
        cv_date_to_weekn(y, m, d, w);
        EXPECT_EQ(w, week) << year;
      }
    }
  }
}

TEST(WeekNumber, WeekBeyondTheYearStops) {
  int32_t y = 2001, m = 0, d = 0;
  // Week 1 of 2001 starts on day 1, so week 54 would start on day 1 + 53 * 7 = 372, which the
  // day-of-year conversion refuses.
  auto r = rt::testing::capture([&] { cdatwee(54, y, m, d); });
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/cv_doty_to_date: iyear not a leap year");
  // Set again because the call above takes y by reference and may have changed it.
  y = 2001;
  // Seven times this week number does not fit in int32_t, and the refusal comes from the week
  // routine itself.
  r = rt::testing::capture([&] { cdatwee(-2147483647, y, m, d); });
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/cv_weekn_to_date: iweek out of range");
}

TEST(DecimalHours, Conversions) {
  float h = 0;
  chouday(10, 45, 50, h);
  EXPECT_FLOAT_EQ(h, 10.763889f);
  struct Case { float hour; int32_t ih, im, is; };
  // Whole days are dropped (25.5 gives 1:30) and so is the sign (-1.25 gives 1:15). 1.9999999
  // rounds to the next second, which has to carry through minute and hour to 2:00:00 and not stop
  // at 1:59:60.
  for (Case c : std::vector<Case>{{25.5f, 1, 30, 0},
                                  {-1.25f, 1, 15, 0},
                                  {10.763889f, 10, 45, 50},
                                  {0.0f, 0, 0, 0},
                                  {23.9999995f, 0, 0, 0},   // 24.0 in single precision: a whole day
                                  {1.9999999f, 2, 0, 0},
                                  {1e30f, 0, 0, 0}}) {
    int32_t ih = -1, im = -1, is = -1;
    ctimhou(c.hour, ih, im, is);
    EXPECT_GE(ih, 0);
    EXPECT_LT(ih, 24);
    EXPECT_LT(im, 60);
    EXPECT_LT(is, 60);
    // Neighbouring floats near 1e30 lie far more than a day apart, so no time of day can be
    // expected there; only the ranges are checked.
    if (c.hour < 1e29f) {
      EXPECT_EQ(ih * 10000 + im * 100 + is, c.ih * 10000 + c.im * 100 + c.is) << c.hour;
    }
  }
}

TEST(Milliseconds, Conversions) {
  int32_t ms = 0;
  cmilday(1, 2, 3, 4, ms);
  // 3600000 + 2 * 60000 + 3 * 1000 + 4.
  EXPECT_EQ(ms, 3723004);
  int32_t ih, im, is, ims;
  auto r = rt::testing::capture([&] { ctimmil(3723004, ih, im, is, ims); });
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(std::vector<int32_t>({ih, im, is, ims}), std::vector<int32_t>({1, 2, 3, 4}));
  r = rt::testing::capture([&] { ctimmil(90000000, ih, im, is, ims); });
  EXPECT_FALSE(r.stopped());
  // More than a day is a warning, not a stop: 90000000 - 86400000 leaves 3600000, which is
  // 1:00:00.
  EXPECT_EQ(r.out,
            " *** Kavumlib/cv_msotd_to_hmsms: milday=    90000000 is > 86400000\n"
            "                       assumed:     3600000\n");
  EXPECT_EQ(std::vector<int32_t>({ih, im, is, ims}), std::vector<int32_t>({1, 0, 0, 0}));
  ctimmil(-3723004, ih, im, is, ims);
  // With a negative input every field carries the sign, so the fields still add up to -3723004.
  EXPECT_EQ(std::vector<int32_t>({ih, im, is, ims}), std::vector<int32_t>({-1, -2, -3, -4}));
  // 1000 hours are 3600000000 ms, above the int32_t limit of 2147483647.
  r = rt::testing::capture([&] { cmilday(1000, 0, 0, 0, ms); });
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/cv_dhms_to_msotd: milday out of range");
}

TEST(Names, MonthsAndDays) {
  struct Case {
    void (*routine)(int32_t, std::string&, int32_t&);
    int32_t number;
    std::size_t text_length;
    std::string text;
    int32_t length;
  };
  // Day numbers wrap by sevens: 0 and 14 give Sunday, -1 Saturday, and -6 the same as 1. The text
  // keeps the size it came with, cut or padded with blanks, while the length is that of the full
  // name: "Sep" comes with 9. The December literal is split because the hex escape would otherwise
  // take in the letters "ce".
  const std::vector<Case> cases = {
      {cusdayn, 4, 9, "Thurday  ", 7},
      {cusdayn, 0, 9, "Sunday   ", 6},
      {cusdayn, 14, 9, "Sunday   ", 6},
      {cusdayn, -1, 9, "Saturday ", 8},
      {cfrdayn, 3, 8, "Mercredi", 8},
      {cfrdayn, -6, 10, "Lundi     ", 5},
      {cfrmonn, 2, 9, "F\xE9vrier  ", 7},
      {cfrmonn, 8, 9, "Ao\xFBt     ", 4},
      {cfrmonn, 12, 9, "D\xE9" "cembre ", 8},
      {cusmonn, 9, 3, "Sep", 9},
      {cusmonn, 5, 12, "May         ", 3},
  };
  for (const Case& c : cases) {
    // The question marks would show up wherever the routine failed to pad.
    std::string text(c.text_length, '?');
    int32_t length = 0;
    c.routine(c.number, text, length);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(length, c.length);
  }
}

// Every stored name and length, the French ones with their ISO-8859-1 bytes.
TEST(Names, WholeTables) {
  using Routine = void (*)(int32_t, std::string&, int32_t&);
  struct Table { Routine routine; std::vector<std::string> names; };
  const std::vector<Table> tables = {
      {cusmonn, {"January", "February", "March", "April", "May", "June", "July", "August",
                 "September", "October", "November", "December"}},
      {cfrmonn, {"Janvier", "F\xE9vrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Ao\xFBt",
                 "Septembre", "Octobre", "Novembre", "D\xE9" "cembre"}},
      {cusdayn, {"Monday", "Tuesday", "Wednesday", "Thurday", "Friday", "Saturday", "Sunday"}},
      {cfrdayn, {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"}},
  };
  for (const Table& t : tables) {
    for (std::size_t i = 0; i < t.names.size(); ++i) {
      // Twelve columns are more than the longest name needs, so every row also checks the padding.
      std::string text(12, '?');
      int32_t length = 0;
      t.routine(static_cast<int32_t>(i + 1), text, length);
      EXPECT_EQ(text, t.names[i] + std::string(12 - t.names[i].size(), ' '));
      EXPECT_EQ(length, static_cast<int32_t>(t.names[i].size())) << t.names[i];
    }
  }
}

TEST(Names, MonthOutOfRangeStops) {
  std::string text(9, ' ');
  int32_t n = 0;
  // Unlike day numbers, months do not wrap: 13 and 0, just outside both ends, stop.
  auto r = rt::testing::capture([&] { cp_en_month_name(13, text, n); });
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/cp_en_month_name: month must be >0 and <13");
  EXPECT_EQ(r.out,
            " *** Kavumlib/cp_en_month_name: month=           13\n"
            " *** Kavumlib/cp_en_month_name: month must be >0 and <13\n");
  r = rt::testing::capture([&] { cp_fr_month_name(0, text, n); });
  EXPECT_EQ(r.stop_text(), "*** Kavumlib/cp_fr_month_name: month must be >0 and <13");
}

}  // namespace
}  // namespace kavum

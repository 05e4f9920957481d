// The UTC clock, the date and time texts and the calendar arithmetic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/testing/plot_session.hpp"

namespace plenx::test {
namespace {

// The defaulted comparison checks all six fields, so a case can be compared in one EXPECT_EQ.
struct Date {
  std::int32_t month, day, year, h, m, s;
  bool operator==(const Date&) const = default;
};

// Freezes the clock at the given second, reads it through sys_gdattim and releases it again, so no
// case affects the next.
Date clock_at(std::int64_t seconds) {
  fix_clock(seconds);
  Date d{};
  sys_gdattim(d.month, d.day, d.year, d.h, d.m, d.s);
  rt::set_fixed_clock(std::nullopt);
  return d;
}

TEST(Clock, SecondsToUtcDate) {
  struct Case {
    std::int64_t seconds;
    Date date;
  };
  // The cases sit on the edges: the first second of the epoch, the last second of a day, and 29
  // February 2000, a leap day that exists because 2000 is divisible by 400.
  const std::vector<Case> cases = {
      {0, {1, 1, 1970, 0, 0, 0}},
      {86399, {1, 1, 1970, 23, 59, 59}},
      {951782400, {2, 29, 2000, 0, 0, 0}},
      {fixed_unix_seconds, {2, 5, 2020, 15, 7, 33}},
      {2147483648, {1, 19, 2038, 3, 14, 8}},    // past the 32-bit count
      {4102444800, {1, 1, 2100, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.date, clock_at(c.seconds)) << c.seconds;
}

TEST(Clock, DateTexts) {
  struct Case {
    std::int64_t seconds;
    std::function<void(std::string&)> getter;
    std::size_t length;
    std::string text;
  };
  // A two-digit day and the short month name Aout show how the texts are padded: each getter must
  // fill its whole length, with blanks at the end where needed.
  const std::int64_t sep30 = 1601478420;  // 2020-09-30 15:07:00
  const std::int64_t aug5 = 1596640053;   // 2020-08-05 15:07:33
  const std::vector<Case> cases = {
      {fixed_unix_seconds, gasdati_, 26, "2020, Feb. 05 - 15:07 UT  "},
      {fixed_unix_seconds, gusdate_, 18, "February  5, 2020 "},
      {fixed_unix_seconds, gusdati_, 29, "February  5, 2020 - 15:07:33 "},
      {fixed_unix_seconds, gditime_, 8, "15:07:33"},
      {fixed_unix_seconds, gdidate_, 10, "2020-02-05"},
      {fixed_unix_seconds, gfrdate_, 17, " 5 Fevrier 2020  "},
      {fixed_unix_seconds, gfrdati_, 28, " 5 Fevrier 2020 - 15:07:33  "},
      {fixed_unix_seconds, gstdati_, 25, "February  5, 15:07, 2020 "},
      {sep30, gstdati_, 25, "September 30, 15:07, 2020"},
      {aug5, gfrdate_, 17, " 5 Aout 2020     "},
  };
  for (const Case& c : cases) {
    fix_clock(c.seconds);
    // The question marks would remain visible wherever a getter leaves a character unwritten.
    std::string t(c.length, '?');
    c.getter(t);
    EXPECT_EQ(c.text, t);
  }
  rt::set_fixed_clock(std::nullopt);
}

TEST(Clock, ShortTextsAreFatal) {
  struct Case {
    std::function<void(std::string&)> getter;
    std::size_t length;
    std::string message;
  };
  // Each length is one below the one the same getter accepts in DateTexts, for example 25 against
  // 26 for gasdati_.
  const std::vector<Case> cases = {
      {gasdati_, 25, "gasdati_: date inferieur a 26 caracteres"},
      {gusdate_, 17, "gusdate_: date inferieur a 18 caracteres"},
      {gusdati_, 28, "gusdati_: variable dati less than 29 charac."},
      {gditime_, 7, "gditime_: character variable less than 8 carac."},
      {gfrdate_, 16, "gfrdate_: date inferieur a 17 caracteres"},
      {gfrdati_, 27, "gfrdati_: variable dati less than 28 charac."},
      {gstdati_, 24, "gstdati_: variable dati less than 25 charac."},
  };
  for (const Case& c : cases) {
    reset_state();
    std::string t(c.length, ' ');
    const Outcome r = capture([&] { c.getter(t); });
    EXPECT_TRUE(r.stopped());
    EXPECT_EQ(1, r.status());
    // The line break and blank in front and the line break behind make sure the message fills its
    // line.
    EXPECT_NE(std::string::npos, r.out.find("\n " + c.message + "\n")) << c.message;
  }
}

TEST(Clock, CalendarArithmetic) {
  std::int32_t y = 0, m = 0, d = 0;
  // Day 0 is 1 January 1970, so 365 is the first day of 1971. 789 is 730 days to 1 January 1972
  // plus 59, that is 31 for January and 28 more, which lands on 29 February.
  cdatj70_(365, y, m, d);
  EXPECT_EQ((std::vector<int>{1971, 1, 1}), (std::vector<int>{y, m, d}));
  cdatj70_(789, y, m, d);
  EXPECT_EQ((std::vector<int>{1972, 2, 29}), (std::vector<int>{y, m, d}));

  std::int32_t leap = -1;
  // Century years are leap only when divisible by 400, hence 0 for 1900 and 2100 and 1 for 2000.
  for (auto [year, expected] : std::vector<std::pair<int, int>>{{1900, 0}, {2100, 0}, {2000, 1}, {2024, 1}}) {
    cleayea_(year, leap);
    EXPECT_EQ(expected, leap) << year;
  }

  std::int32_t isoy = 0;
  cdatsoy_(1, 1, 2021, 0, 0, 0, isoy);
  // The seconds count from day 1 and not day 0, so midnight on 1 January is already 86400.
  EXPECT_EQ(86400, isoy);
  std::int32_t mar1_2100 = 0, mar1_2101 = 0;
  cdatsoy_(3, 1, 2100, 0, 0, 0, mar1_2100);
  cdatsoy_(3, 1, 2101, 0, 0, 0, mar1_2101);
  // With a leap day 1 March is day 61, otherwise day 60, so the two values differ by one day.
  // cleayea_ above says 2100 is not a leap year.
  EXPECT_EQ(86400, mar1_2100 - mar1_2101);  // 2100 counts as leap here

  std::int32_t month = 0, day = 0, years = 0, h = 0, mi = 0, s = 0;
  csoydat_(86399, month, day, years, h, mi, s);
  // Seconds below 86400 come before day 1, which is why the day is 0 in month 1.
  EXPECT_EQ((std::vector<int>{1, 0, 0, 23, 59, 59}), (std::vector<int>{month, day, years, h, mi, s}));
  // Day 32 is 1 February, and day 334 below is 30 November of a common year.
  csoydat_(32 * 86400, month, day, years, h, mi, s);
  EXPECT_EQ((std::vector<int>{2, 1}), (std::vector<int>{month, day}));
  csoydat_(334 * 86400, month, day, years, h, mi, s);
  EXPECT_EQ((std::vector<int>{11, 30}), (std::vector<int>{month, day}));

  std::int32_t ims = 0;
  const Outcome r = capture([&] { ctimmil_(90000000, h, mi, s, ims); });
  // One day of 86 400 000 ms is taken off, leaving 3 600 000 ms, which is 1 hour.
  EXPECT_EQ((std::vector<int>{1, 0, 0, 0}), (std::vector<int>{h, mi, s, ims}));
  EXPECT_NE(std::string::npos, r.out.find("PLENXLIB: *** WARNING ctimmil_: milday > 86 400 000, modified..."));

  std::string month_name(9, '?');
  // Month numbers outside 1 to 12 are drawn to the nearest end, 0 to January and 13 to December.
  // The name is padded or cut to the length of the text: 9 characters here, 3 for Sep.
  cmoncar_(0, month_name);
  EXPECT_EQ("January  ", month_name);
  cmoncar_(13, month_name);
  EXPECT_EQ("December ", month_name);
  std::string short_name(3, '?');
  cmoncar_(9, short_name);
  EXPECT_EQ("Sep", short_name);

  std::string t(8, ' ');
  ctimcha_(5, 7, 9, t);
  EXPECT_EQ("05:07:09", t);
  cchatim_("15:07:33", h, mi, s);
  EXPECT_EQ((std::vector<int>{15, 7, 33}), (std::vector<int>{h, mi, s}));
  // Blanks count as zeros: a leading one leaves 5 and 7, and an empty seconds field gives 0.
  cchatim_(" 5: 7:  ", h, mi, s);
  EXPECT_EQ((std::vector<int>{5, 7, 0}), (std::vector<int>{h, mi, s}));
}

TEST(Clock, FatalCalendarValues) {
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // These only receive results; the lambdas hold them by reference, so they must outlive the
  // table.
  std::int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  const std::vector<Case> cases = {
      {[&] { cleayea_(1899, a); }, "cleayea_: iyear must be > 1900"},
      {[&] { cdatdoy_(366, 2021, a, b); }, "cdatdoy: cdatdoy: iyear is not a leap year"},
      {[&] { cdatdoy_(0, 2021, a, b); }, "cdatdoy: day of the year must be GT 0"},
      {[&] { cdatj70_(400000, a, b, c); }, "cdatj70: jul. day correspond to year GT 3000"},
      {[&] { csoydat_(340 * 86400, a, b, c, d, e, f); }, "csoydat_: parametres d'entree incorrects"},
  };
  for (const Case& k : cases) {
    // Each call starts from a clean state, so an earlier fatal error cannot change what the next
    // one prints.
    reset_state();
    const Outcome r = capture(k.call);
    EXPECT_TRUE(r.stopped()) << k.message;
    EXPECT_EQ(1, r.status());
    EXPECT_NE(std::string::npos, r.out.find("\n " + k.message + "\n")) << r.out;
  }
}

}  // namespace
}  // namespace plenx::test

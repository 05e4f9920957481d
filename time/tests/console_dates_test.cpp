/*
 * Drives the console questions read_date and read_time with prepared answers on standard input.
 * The helpers ask_date and ask_time run one call under capture and return both the printed lines
 * and the values read. The tests then compare the whole dialogue, since a refused answer must
 * print its reason and put the question again, and running out of answers must end in an input
 * failure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/testing/stdin_answers.hpp"
#include "runtime/units.hpp"
#include "runtime/testing/test_kit.hpp"
#include "time/timelib.hpp"

namespace {

using rt::testing::Outcome;
using Lines = std::vector<std::string>;

using Answers = rt::testing::StdinAnswers;

const std::string date_question = " iyear,imonth,iday ? (ex: 2001 09 24)";
const std::string time_question = " hour, minute, second ? (ex: 10,45,50)";

// The fields stay at -1 when the call stops, because the copies after read_date are then not
// reached.
struct DateRun {
  Outcome out;
  int day = -1, month = -1, year = -1;
};

DateRun ask_date(const std::string& answers) {
  // Must outlive the captured call, which takes its answers from it.
  Answers in(answers);
  DateRun r;
  r.out = rt::testing::capture([&] {
    int32_t d = -1, m = -1, y = -1;
    timelib::read_date("Start date:", d, m, y);
    r.day = d;
    r.month = m;
    r.year = y;
  });
  return r;
}

TEST(ReadDate, AcceptsAndAsksAgain) {
  // Three refusals, then a good date: 30 exceeds the 28 days of February 2001, 1899 is too early
  // and month 13 does not exist. The question therefore appears four times.
  DateRun r = ask_date("2001 2 30\n1899 1 1\n2001 13 1\n2001 09 24\n");
  EXPECT_FALSE(r.out.stop) << r.out.stop_text();
  EXPECT_EQ(r.out.lines(), (Lines{date_question, "Start date:", "", " this month has only          28 days",
                                " again...", date_question, "Start date:", " iyear doit etre superieur a 1900",
                                " on recommence...", date_question, "Start date:",
                                " imonth must be between 1 or 12 please", " again...", date_question,
                                "Start date:"}));
  EXPECT_EQ(r.year, 2001);
  EXPECT_EQ(r.month, 9);
  EXPECT_EQ(r.day, 24);
}

TEST(ReadDate, DayZeroAndLeapDayAccepted) {
  // Day 0 passes, as does the year 1900 itself; only the upper end of the day is tied to the
  // month.
  DateRun r = ask_date("1900 1 0\n");
  EXPECT_EQ(r.day, 0);
  EXPECT_EQ(r.month, 1);
  EXPECT_EQ(r.year, 1900);
  r = ask_date("2000,2,29\n");
  EXPECT_EQ(r.day, 29);
  EXPECT_EQ(r.month, 2);
}

TEST(ReadDate, EndOfInputOrBadValueIsAnInputFailure) {
  // No answer, too few values, a word for a number, and a refused date with nothing after it: the
  // last fails on the second question.
  for (const char* answers : {"", "2001 2\n", "2001 feb 3\n", "2001 2 30\n"}) {
    DateRun r = ask_date(answers);
    ASSERT_TRUE(r.out.stop) << answers;
    EXPECT_EQ(r.out.stop->kind, rt::StopKind::io_failure) << answers;
    EXPECT_EQ(r.out.stop->status(), 2);
  }
}

struct TimeRun {
  Outcome out;
  int h = -1, m = -1, s = -1;
};

TimeRun ask_time(const std::string& answers) {
  Answers in(answers);
  TimeRun r;
  r.out = rt::testing::capture([&] {
    int32_t h = -1, m = -1, s = -1;
    timelib::read_time("Start time:", h, m, s);
    r.h = h;
    r.m = m;
    r.s = s;
  });
  return r;
}

TEST(ReadTime, HourTwentyFourClearsTheRest) {
  // Hour 24 is handled before the minute and second limits, so 70 and 70 are replaced by zeros
  // instead of being refused.
  TimeRun r = ask_time("24 70 70\n");
  EXPECT_EQ(r.out.lines(), (Lines{time_question, "Start time:", " hour=24, => min, sec are set to zero"}));
  EXPECT_EQ(r.h, 24);
  EXPECT_EQ(r.m, 0);
  EXPECT_EQ(r.s, 0);
}

TEST(ReadTime, RefusedAnswersAreAskedAgain) {
  // One answer breaks each limit in turn, hour, minute, second; the fourth is accepted, with
  // commas as separators.
  TimeRun r = ask_time("-1 0 0\n12 60 0\n12 0 60\n10,45,50\n");
  EXPECT_FALSE(r.out.stop) << r.out.stop_text();
  EXPECT_EQ(r.out.lines(),
            (Lines{time_question, "Start time:", " hour between 0 and 24 please", " again...", time_question,
                   "Start time:", " minute between 0 and 59 please", " again...", time_question, "Start time:",
                   " second between 0 and 59 please", " again...", time_question, "Start time:"}));
  EXPECT_EQ(r.h, 10);
  EXPECT_EQ(r.m, 45);
  EXPECT_EQ(r.s, 50);
}

TEST(ReadTime, EndOfInputIsAnInputFailure) {
  // Minute 60 is refused first, and the repeated question then finds no more input.
  TimeRun r = ask_time("12 60 0\n");
  ASSERT_TRUE(r.out.stop);
  EXPECT_EQ(r.out.stop->kind, rt::StopKind::io_failure);
}

}  // namespace

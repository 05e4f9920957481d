// Everything the date and time library prints or returns as text, written out
// line by line: ISO texts, the messages and stop texts of refused texts, the
// stage banner with a fixed clock and the console date and time questions.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/testing/stdin_answers.hpp"
#include "runtime/units.hpp"
#include "runtime/testing/test_kit.hpp"
#include "time/timelib.hpp"

namespace {

using rt::testing::Outcome;
using Lines = std::vector<std::string>;

// The printed lines and the stop, if there is one, are handed back in the Outcome, so a refused
// call can be checked like an ordinary result and the test goes on after it.
Outcome run(const std::function<void()>& call) { return rt::testing::capture(call); }

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Free-form items: an integer in 11 characters, a real in 16.
using rt::testing::i11;

// A stop text is the routine's name, padding blanks and this tail. The blanks written after each
// name below are part of the comparison and must be kept exactly.
const std::string time_stop_tail = ": *** ERROR !! Program aborted !";

// ------------------------------------------------------------ encode_datiso

TEST(PrintedIsoText, EncodeWritesBothFormsBlankPadded) {
  // The '?' filling would show in the comparison wherever a character is left unwritten, so the
  // three blanks expected after the Z must come from the routine itself.
  std::string d30(30, '?');
  timelib::encode_datiso(2001, 2, 3, 4, 5, 6, 7, 8, d30);
  EXPECT_EQ(d30, "2001-02-03T04:05:06.007008Z   ");

  std::string d24(24, '?');
  timelib::encode_datiso(2001, 2, 3, 4, 5, 6, 7, -1, d24);
  EXPECT_EQ(d24, "2001-02-03T04:05:06.007Z");

  // Room for 27 characters does not bring the microseconds back: us = -1 picks the 24-character
  // form, and the rest of the text is blanked.
  std::string d27(27, '?');
  timelib::encode_datiso(2001, 2, 3, 4, 5, 6, 7, -1, d27);
  EXPECT_EQ(d27, "2001-02-03T04:05:06.007Z   ");
}

// Each field is written in its own fixed width: 12345 does not fit the four characters of the year
// and becomes ****, while the fields around it stay as they are. A negative value gives asterisks
// even where a sign and a digit would fit, as -5 does in the three characters of the milliseconds.
// None of this stops the routine; us is kept positive here because -1 there means that
// microseconds are left out.
TEST(PrintedIsoText, EncodeFieldTooWideOrNegativeIsAsterisks) {
  struct Case {
    int y, mo, d, h, mi, s, ms, us;
    const char* text;
  };
  const Case cases[] = {
      {12345, 2, 3, 4, 5, 6, 7, 8, "****-02-03T04:05:06.007008Z"},
      {2001, 2, 3, 4, 5, 6, -5, 8, "2001-02-03T04:05:06.***008Z"},
      {2001, 100, 3, 4, 5, 6, 7, 8, "2001-**-03T04:05:06.007008Z"},
      {2001, 2, 3, -1, 5, 6, 7, 8, "2001-02-03T**:05:06.007008Z"},
      {2001, 2, 3, 4, 5, 6, 7, 1000, "2001-02-03T04:05:06.007***Z"},
  };
  for (const Case& c : cases) {
    std::string d(27, ' ');
    timelib::encode_datiso(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, c.us, d);
    EXPECT_EQ(d, c.text);
  }
}

TEST(PrintedIsoText, EncodeRefusesShortTexts) {
  const std::string stop = "lib_time.o/encode_datisos        " + time_stop_tail;
  std::string d20(20, ' ');
  Outcome a = run([&] { timelib::encode_datiso(2001, 2, 3, 4, 5, 6, 7, 8, d20); });
  EXPECT_EQ(a.lines(), (Lines{" *** error in encode_datiso", " *** ABORTED !",
                            " ENCODE_DATISO *** ABORTED ! DATISO < 24 CHARACTERS     ***"}));
  EXPECT_EQ(a.stop_text(), stop);
  // The next check reads through the optional, so the test has to end here if there was no stop.
  ASSERT_TRUE(a.stop);
  EXPECT_EQ(a.stop->kind, rt::StopKind::error);

  // Zero is a real microsecond value and not the mark for leaving them out, so this call needs 27
  // characters and refuses 24. It prints one line less than the refusal of 20 characters above.
  std::string d24(24, ' ');
  Outcome b = run([&] { timelib::encode_datiso(2001, 2, 3, 4, 5, 6, 7, 0, d24); });
  EXPECT_EQ(b.lines(), (Lines{" *** ABORTED !",
                            " ENCODE_DATISO *** ABORTED ! DATISO < 27 CHARACTERS     ***"}));
  EXPECT_EQ(b.stop_text(), stop);
}

// ------------------------------------------------------------ decode_datiso

TEST(PrintedIsoText, DecodeRefusalsPrintTheirLinesAndStop) {
  // The stop is the same for all the refusals in this test; just the printed lines tell them
  // apart.
  const std::string stop = "lib_time.o/decode_datiso         " + time_stop_tail;
  const std::string format_end = " DECODE_DATISO *** ABORTED ! ERROR ON ISO DATE FORMAT   ***";
  const std::string bad_format = " DECODE_DATISO *** ABORTED ! Input data have a bad format ***";
  struct Case {
    std::string text;
    Lines lines;
  };
  // The first text has 26 characters, 23 without its trailing blanks, and both lengths are
  // printed. Refusals for a missing Z or misplaced separators echo the text with its trailing
  // blanks, as the third case shows. A bad digit in the seconds echoes it without them, so the
  // fourth and fifth cases expect the same lines, and a bad digit in the milliseconds prints the
  // closing line alone.
  const Case cases[] = {
      {"2001-02-03T04:05:06.000   ",
       {" *** error in decode_datiso", " ***/ BAD DATE FORMAT: 2001-02-03T04:05:06.000   ",
        " ***/ len= " + i11("26") + " " + i11("23"),
        " DECODE_DATISO *** ABORTED ! ERROR ON ISO DATE, NO Z    ***"}},
      {"2001-02-03 04:05:06.000Z",
       {" *** error in decode_datiso", " ***/ BAD DATE FORMAT: 2001-02-03 04:05:06.000Z",
        format_end}},
      {"2001-02-03T04:05Z  ",
       {" *** error in decode_datiso", " ***/ BAD DATE FORMAT: 2001-02-03T04:05Z  ", format_end}},
      {"2001-02-03T04:05:0x.000Z",
       {" lib_time.o/decode_datiso : datiso=2001-02-03T04:05:0x.000Z", bad_format}},
      {"2001-02-03T04:05:0x.000Z   ",
       {" lib_time.o/decode_datiso : datiso=2001-02-03T04:05:0x.000Z", bad_format}},
      {"2001-02-03T04:05:06.0a0Z", {bad_format}},
  };
  for (const Case& c : cases) {
    // No check reads these eight results, since each call is expected to stop.
    int32_t y, mo, d, h, mi, s, ms, us;
    Outcome out = run([&] { timelib::decode_datiso(c.text, y, mo, d, h, mi, s, ms, us); });
    EXPECT_EQ(out.lines(), c.lines) << c.text;
    EXPECT_EQ(out.stop_text(), stop) << c.text;
  }
}

// ------------------------------------------------------------- check_datiso

TEST(PrintedIsoText, CheckMarksTheLastFailingField) {
  const std::string stars(27, '*');
  // The marker shows every separator standing before the failing field.
  struct Case {
    std::string text;
    std::string marker;
  };
  // In the second text the month stands in characters 6 and 7, so its marker is four blanks for
  // the year, the dash, then XX under the 13. The year has no separator before it and is marked
  // with XXXX from the first character.
  const Case cases[] = {
      {"5001-01-01T00:00:00.000000Z", "XXXX"},
      {"2001-13-01T00:00:00.000000Z", "    -XX"},
      {"2001-01-32T00:00:00.000000Z", "    -  -XX"},
      {"2001-01-01T25:00:00.000000Z", "    -  -  TXX"},
      {"2001-01-01T00:61:00.000000Z", "    -  -  T  :XX"},
      {"2001-01-01T00:00:61.000000Z", "    -  -  T  :  :XX"},
      // month and hour both fail: the hour, tested later, is marked
      {"2001-13-01T25:00:00.000000Z", "    -  -  TXX"},
  };
  for (const Case& c : cases) {
    // The table leaves out the trailing blanks; the printed marker line is as long as the text, 27
    // characters.
    std::string marker = c.marker + blanks(27 - c.marker.size());
    Outcome out = run([&] { timelib::check_datiso(c.text); });
    EXPECT_EQ(out.lines(), (Lines{stars, c.text, marker, stars,
                                " check_datiso    *** ABORTED ! iso date not correct ***"}))
        << c.text;
    EXPECT_EQ(out.stop_text(), "lib_time.o/check_datiso          " + time_stop_tail);
  }
}

// A 24-character stamp followed by three blanks is echoed with those blanks. The marker line then
// has 27 characters too: 7 up to the end of XX and 20 blanks.
TEST(PrintedIsoText, CheckShowsTheWholeTextAsGiven) {
  const std::string text = "2001-13-01T00:00:00.000Z   ";
  Outcome out = run([&] { timelib::check_datiso(text); });
  // The lines are indexed below, so their number has to be right first.
  ASSERT_EQ(out.lines().size(), 5u);
  EXPECT_EQ(out.lines()[1], text);
  EXPECT_EQ(out.lines()[2], "    -XX" + blanks(20));
}

// The limits are inclusive and tested field by field: hour 24, minute 60 and second 60 pass even
// together, while 25, 61 and 61 are refused in the table above.
TEST(PrintedIsoText, CheckPassesUpperLimitsSilently) {
  Outcome out = run([] { timelib::check_datiso("2001-12-31T24:60:60.000000Z"); });
  EXPECT_FALSE(out.stop);
  EXPECT_TRUE(out.lines().empty());
}

// ------------------------------------------------------------- clean_datiso

TEST(PrintedIsoText, CleanReportsMissingSeparatorsAndGoesOn) {
  std::string pat(27, '?');
  Outcome a = run([&] { timelib::clean_datiso("2001-02-03T04:05:06.007008Z", pat); });
  EXPECT_TRUE(a.lines().empty());
  EXPECT_EQ(pat, "2001-02-03 04:05:06.007008 ");

  // With no T the text is copied unchanged, so the Z stays too. The message is a notice and not a
  // refusal: there is no stop.
  std::string no_t(12, '?');
  Outcome b = run([&] { timelib::clean_datiso("2001-02-03Z", no_t); });
  EXPECT_EQ(b.lines(), (Lines{" clean_datiso: pas de champ \"T\" dans datiso"}));
  EXPECT_FALSE(b.stop);
  EXPECT_EQ(no_t, "2001-02-03Z ");

  // The reverse case: the Z is missing, and the T that is present is kept. The two letters are
  // blanked together or not at all.
  std::string no_z(20, '?');
  Outcome c = run([&] { timelib::clean_datiso("2001-02-03T04:05:06", no_z); });
  EXPECT_EQ(c.lines(), (Lines{" clean_datiso: pas de champ \"Z\" dans datiso"}));
  EXPECT_EQ(no_z, "2001-02-03T04:05:06 ");

  // A target that is too short is no error here; it receives the first 15 characters of the
  // cleaned text.
  std::string short_pat(15, '?');
  timelib::clean_datiso("2001-02-03T04:05:06.007Z", short_pat);
  EXPECT_EQ(short_pat, "2001-02-03 04:0");

  // encode_datpat gives this blank-separated form directly from the numbers, with a blank as 24th
  // character where the ISO text has its Z.
  std::string p24(24, '?');
  timelib::encode_datpat(2001, 2, 3, 4, 5, 6, 7, -1, p24);
  EXPECT_EQ(p24, "2001-02-03 04:05:06.007 ");
}

// ------------------------------------------------- texts made by arithmetic

TEST(PrintedIsoText, ShiftedTextsKeepTheirForms) {
  // Ten seconds into 1 March minus twenty is ten seconds before midnight on 28 February, as 2001
  // is not a leap year.
  std::string out(30, '?');
  timelib::addsec_datiso("2001-03-01T00:00:10.000000Z", -20.0f, out);
  EXPECT_EQ(out, "2001-02-28T23:59:50.000000Z   ");
  // The form of the input text decides the form of the result, not the room in the target. 59.999
  // s plus 0.0006 s is 59.9996 s: in milliseconds this rounds up and carries into the new year,
  // while with microseconds the result stays in 2001.
  std::string out27(27, ' ');
  timelib::addsecdbl_datiso("2001-12-31T23:59:59.999Z", 0.0006, out27);
  EXPECT_EQ(out27, "2002-01-01T00:00:00.000Z   ");
  timelib::addsecdbl_datiso("2001-12-31T23:59:59.999000Z", 0.0006, out27);
  EXPECT_EQ(out27, "2001-12-31T23:59:59.999599Z");
}

// A shift decodes the text, turns the date into a day number, adds the seconds, then converts back
// and encodes. The stop names the step that refused: 1949 fails on the way in, 3000 plus two
// seconds fails on the way back because it falls in 3001, and a 24-character target fails last,
// when the microsecond form is encoded.
TEST(PrintedIsoText, ShiftRefusalsComeFromTheRoutinesCalled) {
  std::string out(27, ' ');
  Outcome early = run([&] { timelib::addsec_datiso("1949-12-31T23:59:59.000000Z", 2.0f, out); });
  EXPECT_EQ(early.lines(), (Lines{" *** cojd50: iyear must be grather than 1950"}));
  EXPECT_EQ(early.stop_text(), "lib_time.o/cojd50                " + time_stop_tail);

  Outcome late = run([&] { timelib::addsec_datiso("3000-12-31T23:59:59.000000Z", 2.0f, out); });
  EXPECT_EQ(late.lines(), (Lines{" julian day correspond to year grather than 3000",
                               " CDATJD50 : *** ABORTED ! JULIAN DAY > YEAR 3000 ***"}));
  EXPECT_EQ(late.stop_text(), "lib_time.o/cdatjd50             " + time_stop_tail);

  std::string short_out(24, ' ');
  Outcome narrow = run([&] { timelib::addsec_datiso("2001-03-01T00:00:10.000000Z", 1.0f, short_out); });
  EXPECT_EQ(narrow.lines(), (Lines{" *** ABORTED !",
                                 " ENCODE_DATISO *** ABORTED ! DATISO < 27 CHARACTERS     ***"}));
  EXPECT_EQ(narrow.stop_text(), "lib_time.o/encode_datisos        " + time_stop_tail);

  double secdif = 0;
  Outcome diff = run([&] { timelib::diff_datiso("2001-02-03T00:00:00", "2001-02-03Z", secdif); });
  // back() needs at least one line to exist.
  ASSERT_FALSE(diff.lines().empty());
  EXPECT_EQ(diff.lines().back(), " DECODE_DATISO *** ABORTED ! ERROR ON ISO DATE, NO Z    ***");
  EXPECT_EQ(diff.stop_text(), "lib_time.o/decode_datiso         " + time_stop_tail);
}

// ----------------------------------------------------- the clock and banner

class PrintedClockText : public testing::Test {
 protected:
  void set(int ms, double cpu) {
    rt::FixedClock c;
    c.local = {2020, 2, 5, 15, 4, 7, ms};
    // Both clocks show the same time, so the tests of this class cannot tell which of the two a
    // text was taken from.
    c.utc = c.local;
    // The same instant as the fields above: 1580860800 is midnight UTC of 5 February 2020, and
    // 15:04:07 adds 54247 seconds.
    c.unix_seconds = 1580915047;
    c.cpu = cpu;
    rt::set_fixed_clock(c);
  }
  // The banner remembers its number of calls and the last CPU time between calls. Without the
  // reset, banners printed by earlier tests would change the CPU difference and use up the ten
  // that are printed.
  void SetUp() override {
    set(89, 1.5);
    timelib::reset_print_date_time();
  }
  // An empty optional takes the fixed clock away again, so that tests run afterwards do not see
  // the year 2020.
  void TearDown() override {
    rt::set_fixed_clock(std::nullopt);
    timelib::reset_print_date_time();
  }
};

TEST_F(PrintedClockText, CurrentDateTexts) {
  std::string d120(120, '?');
  timelib::gdatiso(d120);
  EXPECT_EQ(d120, "2020-02-05T15:04:07.089Z" + blanks(96));
  std::string d24(24, '?');
  timelib::gdatiso(d24);
  EXPECT_EQ(d24, "2020-02-05T15:04:07.089Z");

  int32_t y, mo, d, h, mi, s, ms;
  timelib::gdatime(y, mo, d, h, mi, s, ms);
  EXPECT_EQ((std::vector<int32_t>{y, mo, d, h, mi, s, ms}),
            (std::vector<int32_t>{2020, 2, 5, 15, 4, 7, 89}));

  // One character less than the shortest stamp.
  std::string d23(23, ' ');
  Outcome out = run([&] { timelib::gdatiso(d23); });
  EXPECT_EQ(out.lines(), (Lines{" *** error in gdatiso", " *** ABORTED !",
                              " gdatiso *** ABORTED ! DATISO < 24 CHARACTERS     ***"}));
  EXPECT_EQ(out.stop_text(), "lib_time.o/gdatiso               " + time_stop_tail);
}

TEST_F(PrintedClockText, StageBannerLayout) {
  const std::string underscores = " " + std::string(33, '_');
  const std::string tildes = " " + std::string(51, '~');
  // free-form reals: 16 characters, 9 significant digits
  const std::string r1_5 = "  1.50000000    ";
  const std::string r2_25 = "  2.25000000    ";
  // The leading zero does not count as a significant digit, so nine digits follow the point here
  // and eight in the values above.
  const std::string r0_75 = " 0.750000000    ";

  // On the first call after the reset the CPU difference is the whole CPU time, 1.5. The title
  // keeps its trailing blanks.
  Outcome first = run([] { timelib::print_date_time("start of part 1   "); });
  EXPECT_EQ(first.lines(), (Lines{underscores, " start of part 1   ",
                                " clock time= 20200205 / 150407.089",
                                " cpu   time= " + r1_5 + "   delta CPU = " + r1_5, tildes}));

  set(5, 2.25);
  // The difference now counts from the previous banner: 2.25 - 1.5 = 0.75. Five milliseconds are
  // printed as 005.
  Outcome second = run([] { timelib::print_date_time("end"); });
  EXPECT_EQ(second.lines(), (Lines{underscores, " end", " clock time= 20200205 / 150407.005",
                                 " cpu   time= " + r2_25 + "   delta CPU = " + r0_75, tildes}));
}

// Ten banners of five lines make 50 lines; the eleventh and twelfth calls print nothing. The count
// starts at zero because SetUp resets it.
TEST_F(PrintedClockText, StageBannerIsSilentFromItsEleventhCall) {
  Outcome ten = run([] {
    for (int i = 0; i < 10; ++i) timelib::print_date_time("stage");
  });
  EXPECT_EQ(ten.lines().size(), 50u);
  Outcome more = run([] {
    timelib::print_date_time("stage");
    timelib::print_date_time("stage");
  });
  EXPECT_TRUE(more.lines().empty());
}

// ------------------------------------------------------- console questions

using Answers = rt::testing::StdinAnswers;

const std::string date_question = " iyear,imonth,iday ? (ex: 2001 09 24)";
const std::string time_question = " hour, minute, second ? (ex: 10,45,50)";

TEST(PrintedConsoleDates, DateTranscript) {
  // Values may be separated by blanks or by commas. Each refused answer brings back the whole
  // question, so four answers give four questions; 30 is refused because February 2001 has 28
  // days.
  Answers answers("1899 1 1\n2001 13 1\n2001 2 30\n2001,2,28\n");
  int32_t d = 0, m = 0, y = 0;
  // The results come back as day, month, year, although the answer is typed as year, month, day.
  Outcome out = run([&] { timelib::read_date("Start date:", d, m, y); });
  EXPECT_EQ(out.lines(), (Lines{date_question, "Start date:",
                              " iyear doit etre superieur a 1900", " on recommence...",
                              date_question, "Start date:",
                              " imonth must be between 1 or 12 please", " again...",
                              date_question, "Start date:",
                              "", " this month has only " + i11("28") + " days", " again...",
                              date_question, "Start date:"}));
  EXPECT_FALSE(out.stop);
  EXPECT_EQ(d, 28);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(y, 2001);
}

// The parts are tested in the order hour, minute, second. With hour 24 the other two are not
// tested but set to zero, so 24 70 70 is accepted. The variables start at -1 so that the zeros
// must have been written by the routine.
TEST(PrintedConsoleDates, TimeTranscript) {
  Answers answers("25 0 0\n12 60 0\n12 0 60\n24 70 70\n");
  int32_t h = -1, mi = -1, s = -1;
  Outcome out = run([&] { timelib::read_time("  At what time?", h, mi, s); });
  EXPECT_EQ(out.lines(), (Lines{time_question, "  At what time?",
                              " hour between 0 and 24 please", " again...",
                              time_question, "  At what time?",
                              " minute between 0 and 59 please", " again...",
                              time_question, "  At what time?",
                              " second between 0 and 59 please", " again...",
                              time_question, "  At what time?",
                              " hour=24, => min, sec are set to zero"}));
  EXPECT_EQ(h, 24);
  EXPECT_EQ(mi, 0);
  EXPECT_EQ(s, 0);
}

// The line holds two of the three numbers, so the read goes on and meets the end of the input.
// That is an input failure, not a refused date: the question is not asked again and the stop has
// its own kind.
TEST(PrintedConsoleDates, EndOfInputIsAReadFailure) {
  Answers answers("2001 2\n");
  int32_t d = 0, m = 0, y = 0;
  Outcome out = run([&] { timelib::read_date("p", d, m, y); });
  ASSERT_TRUE(out.stop);
  EXPECT_EQ(out.stop->kind, rt::StopKind::io_failure);
  EXPECT_EQ(out.lines(), (Lines{date_question, "p"}));
}

}  // namespace

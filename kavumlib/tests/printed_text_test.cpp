// Everything KAVUMLIB prints or returns as text, written out line by line:
// calendar names and refusals, sun-event result texts, the matrix printers,
// the console dialogues and the information banner.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kavumlib/kavumlib.hpp"
#include "runtime/testing/test_kit.hpp"
#include "runtime/testing/stdin_answers.hpp"
#include "runtime/units.hpp"

namespace {

using Lines = std::vector<std::string>;

std::string blanks(std::size_t n) { return std::string(n, ' '); }
using rt::testing::i11;
// Right-aligned in w characters.
std::string right(const std::string& text, std::size_t w) { return blanks(w - text.size()) + text; }

// For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// text is erased.
std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// A final newline does not produce an extra empty line, whereas empty lines inside or at the start
// of the text are kept.
Lines lines_of(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using Printed = rt::testing::Outcome;
using rt::testing::capture;

// ------------------------------------------------------------- names

TEST(PrintedCalendarNames, NamesFillTheCallersText) {
  // size is the length of the string the caller hands over, and length is the value the routine
  // returns: the full length of the name, even when the text was cut.
  struct Case {
    void (*routine)(int32_t, std::string&, int32_t&);
    int32_t number;
    std::size_t size;
    std::string text;
    int32_t length;
  };
  // Longer strings are padded with blanks and shorter ones cut: "Sep" still reports 9. Day numbers
  // wrap modulo 7 in both directions, so -1 is Saturday and 10 is day 3, Wednesday, whereas month
  // numbers outside 1 to 12 are refused. Accented letters are single bytes, which makes
  // "F\xE9vrier" 7 long, and the literal for December is split because the hexadecimal escape
  // would otherwise swallow the letters after it. The English spelling "Thurday", of length 7, is
  // the expected text.
  const Case cases[] = {
      {kavum::cp_en_month_name, 2, 9, "February ", 8},
      {kavum::cp_en_month_name, 9, 3, "Sep", 9},
      {kavum::cp_en_month_name, 5, 12, "May         ", 3},
      {kavum::cp_fr_month_name, 2, 9, "F\xE9vrier  ", 7},
      {kavum::cp_fr_month_name, 8, 9, "Ao\xFBt     ", 4},
      {kavum::cp_fr_month_name, 12, 9, "D\xE9" "cembre ", 8},
      {kavum::cp_en_day_name, 4, 9, "Thurday  ", 7},
      {kavum::cp_en_day_name, 0, 9, "Sunday   ", 6},
      {kavum::cp_en_day_name, -1, 9, "Saturday ", 8},
      {kavum::cp_en_day_name, 10, 4, "Wedn", 9},
      {kavum::cp_fr_day_name, 3, 8, "Mercredi", 8},
      {kavum::cp_fr_day_name, 14, 10, "Dimanche  ", 8},
      {kavum::cp_fr_day_name, 1, 8, "Lundi   ", 5},
      {kavum::cusmonn, 1, 9, "January  ", 7},
      {kavum::cfrdayn, 5, 8, "Vendredi", 8},
  };
  for (const Case& c : cases) {
    // The length must be set before the call, since it decides the width of the result. The
    // question marks reveal any position that was not overwritten.
    std::string text(c.size, '?');
    int32_t length = -1;
    c.routine(c.number, text, length);
    EXPECT_EQ(text, c.text) << c.number;
    EXPECT_EQ(length, c.length) << c.number;
  }
}

// --------------------------------------------------- calendar refusals

TEST(PrintedCalendarNames, RefusalsPrintTheirLinesAndStopWithTheLast) {
  // lines is what goes to standard output and stop the text carried by the stop itself; the two
  // are compared separately because they do not always agree.
  struct Case {
    std::function<void()> call;
    Lines lines;
    std::string stop;
  };
  std::string text(9, ' ');
  // Shared targets for the results. The lambdas hold them by reference, and their values are not
  // checked because each call is expected to stop.
  int32_t n = 0, a = 0, b = 0, c = 0;
  // A refusal names the routine that detected it, not always the one called: cjd2000 with 29
  // February 2001 reports cv_date_to_doty, and cv_jul1950_to_date with -1 reports day 0 from
  // cv_doty_to_date. The stop text is usually the last line without its leading blank. For a day
  // beyond the month it is a wording of its own, and for day 366 of 2001 it is the line before the
  // last.
  const std::vector<Case> cases = {
      {[&] { kavum::cp_en_month_name(13, text, n); },
       {" *** Kavumlib/cp_en_month_name: month=  " + i11("13"),
        " *** Kavumlib/cp_en_month_name: month must be >0 and <13"},
       "*** Kavumlib/cp_en_month_name: month must be >0 and <13"},
      {[&] { kavum::cp_fr_month_name(0, text, n); },
       {" *** Kavumlib/cp_fr_month_name: month=  " + i11("0"),
        " *** Kavumlib/cp_fr_month_name: month must be >0 and <13"},
       "*** Kavumlib/cp_fr_month_name: month must be >0 and <13"},
      {[&] { kavum::cp_leap_year(1899, n); },
       {" *** Kavumlib/cp_leap_year: iyear=  " + i11("1899"),
        " *** Kavumlib/cp_leap_year: iyear must be > 1900"},
       "*** Kavumlib/cp_leap_year: iyear must be > 1900"},
      {[&] { kavum::cp_nbday_in_month(2001, 13, n); },
       {" *** Kavumlib/cp_nbday_in_month: month=  " + i11("13"),
        " *** Kavumlib/cp_nbday_in_month: month must be >0 and <13"},
       "*** Kavumlib/cp_nbday_in_month: month must be >0 and <13"},
      {[&] { kavum::cv_date_to_doty(2001, 0, 1, n); },
       {" *** Kavumlib/cv_date_to_doty: imonth =  " + i11("0"),
        " *** Kavumlib/cv_date_to_doty: imonth must be >0 and <13"},
       "*** Kavumlib/cv_date_to_doty: imonth must be >0 and <13"},
      {[&] { kavum::cjd2000(2001, 2, 29, n); },
       {" *** Kavumlib/cv_date_to_doty: iday=  " + i11("29"),
        " *** Kavumlib/cv_date_to_doty: this month has only " + i11("28") + " days"},
       "*** Kavumlib: error iday in cv_date_to_doty"},
      {[&] { kavum::cv_doty_to_date(366, 2001, a, b); },
       {" *** Kavumlib/cv_doty_to_date: idoy=  " + i11("366"),
        " *** Kavumlib/cv_doty_to_date: iyear not a leap year",
        " " + blanks(22) + "no more than 365 day"},
       "*** Kavumlib/cv_doty_to_date: iyear not a leap year"},
      {[&] { kavum::cv_jul1950_to_date(-1, a, b, c); },
       {" *** Kavumlib/cv_doty_to_date: idoy=  " + i11("0"),
        " *** Kavumlib/cv_doty_to_date: idoy must be > 0"},
       "*** Kavumlib/cv_doty_to_date: idoy must be > 0"},
      {[&] { kavum::cv_date_to_jul1950(1949, 12, 31, n); },
       {" *** Kavumlib/cv_date_to_jul1950: iyear=  " + i11("1949"),
        " *** Kavumlib/cv_date_to_jul1950: iyear must be > 1950"},
       "*** Kavumlib/cv_date_to_jul1950: iyear must be > 1950"},
      {[&] { kavum::cv_date_to_jul2000(1949, 12, 31, n); },
       {" *** Kavumlib/cv_date_to_jul2000: iyear=  " + i11("1949"),
        " *** Kavumlib/cv_date_to_jul2000: iyear must be > 1950"},
       "*** Kavumlib/cv_date_to_jul2000: iyear must be > 1950"},
      {[&] { kavum::cv_jul1950_to_date(383870, a, b, c); },
       {" *** Kavumlib/cv_jul1950_to_date: jd50=  " + i11("383870"),
        " *** Kavumlib/cv_jul1950_to_date: jd50 leads year > 3000"},
       "*** Kavumlib/cv_jul1950_to_date: jd50 leads year > 3000"},
  };
  // Failures here do not end the loop, so the remaining refusals are still compared, and the stop
  // text tells which row failed.
  for (const Case& k : cases) {
    Printed p = capture(k.call);
    EXPECT_TRUE(p.stopped()) << k.stop;
    EXPECT_EQ(p.lines(), k.lines) << k.stop;
    EXPECT_EQ(p.stop_text(), k.stop);
  }
}

// Too many milliseconds are a warning and not a refusal: 90000000 - 86400000 = 3600000, which is
// exactly 1 h 0 min 0 s, and the call returns normally.
TEST(PrintedCalendarNames, MillisecondsOfMoreThanADayAreReportedAndReduced) {
  int32_t h = 0, m = 0, s = 0, ms = 0;
  Printed p = capture([&] { kavum::cv_msotd_to_hmsms(90000000, h, m, s, ms); });
  EXPECT_FALSE(p.stopped());
  EXPECT_EQ(p.lines(), (Lines{" *** Kavumlib/cv_msotd_to_hmsms: milday= " + i11("90000000") +
                                " is > 86400000",
                            " " + blanks(22) + "assumed: " + i11("3600000")}));
  EXPECT_EQ((std::vector<int32_t>{h, m, s, ms}), (std::vector<int32_t>{1, 0, 0, 0}));
  // 3723004 ms is 1 h 2 min 3 s 4 ms, less than a day, so nothing may be printed.
  Printed quiet = capture([&] { kavum::ctimmil(3723004, h, m, s, ms); });
  EXPECT_TRUE(quiet.lines().empty());
}

// ------------------------------------------------------------ sun events

struct SunDay {
  // The texts start as eight question marks, the shortest length the routine accepts, so an
  // unwritten result cannot pass for a time.
  std::string tmer = std::string(8, '?'), tris = std::string(8, '?'),
              tset = std::string(8, '?'), durd = std::string(8, '?');
  // Starting at 0 keeps the angles apart from 999, the value reported when there is no sunrise.
  float elemer = 0, azimer = 0, eleris = 0, aziris = 0, eleset = 0, aziset = 0;
};

// Takes latitude and longitude in degrees and hands them over in radians. size is the length given
// to all four texts, so a value above 8 also shows the blank padding.
SunDay sun_day(int32_t y, int32_t m, int32_t d, float lat_deg, float lon_deg, int32_t icor,
               std::size_t size = 8) {
  SunDay r;
  r.tmer.assign(size, '?');
  r.tris.assign(size, '?');
  r.tset.assign(size, '?');
  r.durd.assign(size, '?');
  const float rad = 0.017453292f;
  kavum::cp_sunrise_sunset(y, m, d, lat_deg * rad, lon_deg * rad, r.tmer, r.tris, r.tset, r.durd,
                           r.elemer, r.azimer, r.eleris, r.aziris, r.eleset, r.aziset, icor);
  return r;
}

// Expects the fields at positions 0, 3 and 6, as in "01:02:30", which gives 3600 + 120 + 30 =
// 3750. Anything but digits there would make stoi throw, so callers check the shape first.
int seconds_of(const std::string& hms) {
  return std::stoi(hms.substr(0, 2)) * 3600 + std::stoi(hms.substr(3, 2)) * 60 +
         std::stoi(hms.substr(6, 2));
}

TEST(PrintedSunEvents, PolarNightTexts) {
  // At 80 degrees north on 21 December the sun stays below the horizon all day. Ten characters per
  // text show that the words as well as the 00:00:00 duration are padded with blanks.
  SunDay r = sun_day(2001, 12, 21, 80.0f, 0.0f, 2, 10);
  EXPECT_EQ(r.tmer, "night     ");
  EXPECT_EQ(r.tris, "no SR     ");
  EXPECT_EQ(r.tset, "no SS     ");
  EXPECT_EQ(r.durd, "00:00:00  ");
  // With neither a rise nor a set, all six angles take the marker 999, those at the meridian
  // included.
  for (float angle : {r.elemer, r.azimer, r.eleris, r.aziris, r.eleset, r.aziset})
    EXPECT_EQ(angle, 999.0f);
}

TEST(PrintedSunEvents, MidnightSunTexts) {
  SunDay r = sun_day(2001, 6, 21, 80.0f, 0.0f, 2);
  EXPECT_EQ(r.durd, "24:00:00");
  // The sun does not cross the horizon, so sunrise and sunset share one time and, below, one
  // elevation, while the duration is written as 24:00:00 instead of their difference of zero.
  EXPECT_EQ(r.tris, r.tset);
  // The pattern ends in a fixed 0 because times are given to ten seconds.
  EXPECT_TRUE(rt::testing::fits_shape(r.tris, "[0-2][0-9]:[0-5][0-9]:[0-5]0"));
  EXPECT_TRUE(rt::testing::fits_shape(r.tmer, "[0-2][0-9]:[0-5][0-9]:[0-5]0"));
  EXPECT_GT(r.elemer, 0.0f);
  EXPECT_EQ(r.eleris, r.eleset);
}

TEST(PrintedSunEvents, DayLengthTextIsSunsetMinusSunrise) {
  const std::string hms = "[0-2][0-9]:[0-5][0-9]:[0-5]0";
  struct Case {
    // Month, day and latitude select a short or a long day, and durd_shape tells how the hours of
    // its length must be written: with a blank in front below 10 hours, unlike the clock times,
    // which have a leading zero.
    int32_t m, d;
    float lat;
    const char* durd_shape;
  };
  const Case cases[] = {
      {12, 21, 48.85f, " [0-9]:[0-5][0-9]:[0-5]0"},   // short day: blank, one digit
      {6, 21, 48.85f, "1[0-9]:[0-5][0-9]:[0-5]0"},    // long day: two digits
  };
  for (const Case& c : cases) {
    // Twelve characters leave four beyond the eight of the time; the checks on substr(8) want them
    // blank, not question marks.
    SunDay r = sun_day(2001, c.m, c.d, c.lat, 2.35f, 2, 12);
    const std::string tris = r.tris.substr(0, 8), tset = r.tset.substr(0, 8);
    const std::string tmer = r.tmer.substr(0, 8), durd = r.durd.substr(0, 8);
    EXPECT_EQ(r.tris.substr(8), "    ");
    EXPECT_EQ(r.durd.substr(8), "    ");
    // These checks have to end the test on failure, because the texts are converted to numbers
    // next and stoi would throw on a malformed one.
    ASSERT_TRUE(rt::testing::fits_shape(tris, hms)) << r.tris;
    ASSERT_TRUE(rt::testing::fits_shape(tset, hms)) << r.tset;
    ASSERT_TRUE(rt::testing::fits_shape(tmer, hms)) << r.tmer;
    ASSERT_TRUE(rt::testing::fits_shape(durd, c.durd_shape)) << r.durd;
    // A plain difference is enough since at this longitude both events fall within the same day;
    // the length is worked out from the printed texts, so it must agree with them to the second.
    const int length = seconds_of(tset) - seconds_of(tris);
    // stoi skips leading blanks, so " 8" reads as 8. The shape checked above rules out any other
    // kind of filling.
    const int h = std::stoi(durd.substr(0, 2));
    EXPECT_EQ(h * 3600 + std::stoi(durd.substr(3, 2)) * 60 + std::stoi(durd.substr(6, 2)), length);
    // The meridian passage must lie strictly between rise and set.
    EXPECT_GT(seconds_of(tmer), seconds_of(tris));
    EXPECT_LT(seconds_of(tmer), seconds_of(tset));
  }
}

TEST(PrintedSunEvents, ShortResultTextsStopInOrder) {
  struct Case {
    std::size_t tmer, tris, tset, durd;
    const char* name;
    int len;
  };
  // The texts are checked in the order tmer, tris, tset, durd, and the first short one ends the
  // call. In the second row tset is short as well, but tris is reported with its length 3; in the
  // third, tset of length 0 comes before durd of length 5.
  const Case cases[] = {{7, 8, 8, 8, "tmer", 7}, {8, 3, 2, 8, "tris", 3},
                        {8, 8, 0, 5, "tset", 0}, {8, 8, 8, 7, "durd", 7}};
  for (const Case& c : cases) {
    std::string tmer(c.tmer, ' '), tris(c.tris, ' '), tset(c.tset, ' '), durd(c.durd, ' ');
    float e1, a1, e2, a2, e3, a3;
    Printed p = capture([&] {
      // Called by the short name csunset, yet the lines and the stop text carry the name
      // cp_sunrise_sunset.
      kavum::csunset(2001, 3, 1, 0.5f, 0.1f, tmer, tris, tset, durd, e1, a1, e2, a2, e3, a3, 0);
    });
    const std::string name = c.name;
    EXPECT_TRUE(p.stopped());
    EXPECT_EQ(p.lines(), (Lines{" *** Kavumlib/cp_sunrise_sunset: " + name + " must be char*8",
                              "     len= " + i11(std::to_string(c.len))}));
    EXPECT_EQ(p.stop_text(), "cp_sunrise_sunset: " + name + " must be char*8 variable");
  }
}

// Times come as five characters, hh:mm, with the last digit 0 because they are given to ten
// minutes. The day numbers count within the month, so a spring value of 20 or 21 is a day in
// March.
TEST(PrintedSunEvents, SeasonTextsAreHoursAndMinutes) {
  std::string sso(5, '?'), wso(5, '?'), seq(5, '?'), feq(5, '?');
  int32_t d_sso = 0, d_wso = 0, d_seq = 0, d_feq = 0;
  kavum::cp_seasons(2001, d_sso, d_wso, d_seq, d_feq, sso, wso, seq, feq);
  const std::string hm = "[0-2][0-9]:[0-5]0";
  for (const std::string& t : {sso, wso, seq, feq}) EXPECT_TRUE(rt::testing::fits_shape(t, hm)) << t;
  // Two neighbouring days are accepted for each event, so the test does not rest on the exact
  // moment of the equinoxes and solstices.
  EXPECT_TRUE(d_seq == 20 || d_seq == 21) << d_seq;
  EXPECT_TRUE(d_sso == 21 || d_sso == 20) << d_sso;
  EXPECT_TRUE(d_feq == 22 || d_feq == 23) << d_feq;
  EXPECT_TRUE(d_wso == 21 || d_wso == 22) << d_wso;
}

// ------------------------------------------------------- matrix printers

// Scientific w.d: one digit, point, d digits, E, sign, two exponent digits.
const std::string one_sci15_5 = "    1.00000E+00";
// The number itself takes 11 characters, so four leading blanks make a field of 15. mat_write and
// the Lambda line of the eigen table use this width.
const std::string zero_sci15_5 = "    0.00000E+00";
// One blank more, a field of 16, as in the cross products of the orthogonality check.
const std::string one_sci16_5 = "     1.00000E+00";
const std::string zero_sci16_5 = "     0.00000E+00";

kavum::Mat3 identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }

TEST(PrintedMatrix, MatWriteLayout) {
  // The values exercise the format: signs, a three-digit shift of the point (1234.5 gives
  // 1.23450E+03), and small numbers that need a negative exponent, down to -1.00000E-10. Each row
  // is indented by 11 blanks ahead of its three fields, and the caption stands between two empty
  // lines.
  kavum::Mat3 m = {{{1.0f, -2.5f, 1234.5f}, {0.0f, 3.0f, 0.000125f}, {-1.0e-10f, 0.0f, 2.0f}}};
  Printed p = capture([&] { kavum::mat_write(6, "covariance matrix of input signal:", m); });
  EXPECT_EQ(p.lines(),
            (Lines{"", " covariance matrix of input signal:", "",
                   blanks(11) + "    1.00000E+00   -2.50000E+00    1.23450E+03",
                   blanks(11) + "    0.00000E+00    3.00000E+00    1.25000E-04",
                   blanks(11) + "   -1.00000E-10    0.00000E+00    2.00000E+00"}));
}

TEST(PrintedMatrix, OrthogonalityCheckLayout) {
  Printed p = capture([&] { kavum::mat_check_ortho(6, identity()); });
  // The three unit vectors as printed rows. With the identity as input V1xV2 = V3, V2xV3 = V1 and
  // V3xV1 = V2, so each pair of lines must show the same row twice.
  const std::string e1 = one_sci16_5 + zero_sci16_5 + zero_sci16_5;
  const std::string e2 = zero_sci16_5 + one_sci16_5 + zero_sci16_5;
  const std::string e3 = zero_sci16_5 + zero_sci16_5 + one_sci16_5;
  // Twenty lines, beginning with an empty one and ending without one. MinimumVarianceTranscript
  // relies on this count.
  EXPECT_EQ(p.lines(),
            (Lines{"", " Check orthogonality of given matrix:", " ----------------------------------- ",
                   "", " 1) dot product of any two rows or any two colums must be equal to zero:",
                   " V1.V2 =   0.00000E+00", " V2.V3 =   0.00000E+00", " V3.V1 =   0.00000E+00", "",
                   " 2) cross product of any two rows or colums must be equal to the third ",
                   "    row or column or its negative):", "",
                   " V1XV2 =" + e3, "    V3 =" + e3, "",
                   " V2XV3 =" + e1, "    V1 =" + e1, "",
                   " V3XV1 =" + e2, "    V2 =" + e2}));
}

// Fourteen lines for the identity with eigen values 3, 2, 1. Each column is also given in
// spherical form: (1,0,0) has theta 90 and phi 0, (0,1,0) has 90 for both, and (0,0,1) has 0 for
// both. Row labels take 7 characters but the heading starts after 4 blanks, so V1, V2 and V3 end
// three positions to the left of the numbers.
const Lines eigen_table_identity = {
    "", " Eigen vectors and eigen values", " " + std::string(30, '-'), "",
    "    " + right("V1", 15) + right("V2", 15) + right("V3", 15),
    " x     " + right("1.0000", 15) + right("0.0000", 15) + right("0.0000", 15),
    " y     " + right("0.0000", 15) + right("1.0000", 15) + right("0.0000", 15),
    " z     " + right("0.0000", 15) + right("0.0000", 15) + right("1.0000", 15),
    "",
    " r     " + right("1.0000", 15) + right("1.0000", 15) + right("1.0000", 15),
    // acos(0) in single precision times 57.295826 is 90.0000763
    " theta " + right("90.0001", 15) + right("90.0001", 15) + right("0.0000", 15),
    " phi   " + right("0.0000", 15) + right("90.0001", 15) + right("0.0000", 15),
    "",
    " Lambda" + right("3.0000E+00", 15) + right("2.0000E+00", 15) + right("1.0000E+00", 15)};

TEST(PrintedMatrix, EigenVectorTableLayout) {
  Printed p = capture([&] { kavum::mat_write_eigen_vec(6, {3.0f, 2.0f, 1.0f}, identity()); });
  EXPECT_EQ(p.lines(), eigen_table_identity);
}

TEST(PrintedMatrix, PrintersWriteOnTheCallersUnit) {
  const std::string path = testing::TempDir() + "kavum_printed_matrix.txt";
  // The unit must be open before the printers use it. Unit 17 differs from the 6 of the other
  // tests, which is the one captured as standard output.
  ASSERT_TRUE(rt::units::open_write(17, path));
  Printed p = capture([&] {
    kavum::mat_write(17, "eigen vectors matrix:", identity());
    kavum::mat_write_eigen_vec(17, {3.0f, 2.0f, 1.0f}, identity());
  });
  // Closing comes before the file is read back, so that text still held in a buffer is written
  // out.
  rt::units::close(17);
  // Nothing may leak to standard output when another unit is given.
  EXPECT_TRUE(p.lines().empty());
  std::FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string text;
  // c is an int because fgetc returns EOF outside the range of the character values; a char could
  // mistake a data byte for the end.
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(f);
  // Removed before the comparison, so the file does not stay behind when the texts differ.
  std::remove(path.c_str());
  Lines expected = {"", " eigen vectors matrix:", "",
                    blanks(11) + one_sci15_5 + zero_sci15_5 + zero_sci15_5,
                    blanks(11) + zero_sci15_5 + one_sci15_5 + zero_sci15_5,
                    blanks(11) + zero_sci15_5 + zero_sci15_5 + one_sci15_5};
  // The second printer continues right after the first; the empty line between the two blocks is
  // the first line of the eigen table itself.
  expected.insert(expected.end(), eigen_table_identity.begin(), eigen_table_identity.end());
  EXPECT_EQ(lines_of(text), expected);
}

// The opposite pairs cancel, so the means are zero, and over six samples the variances are 2*9/6 =
// 3, 2*6/6 = 2 and 2*3/6 = 1. They are already sorted and uncorrelated.
TEST(PrintedMatrix, MinimumVarianceTranscript) {
  // Samples along the three axes with variances 3, 2 and 1 around zero.
  std::vector<float> vx = {3, -3, 0, 0, 0, 0}, vy = {0, 0, 2.4494898f, -2.4494898f, 0, 0},
                     vz = {0, 0, 0, 0, 1.7320508f, -1.7320508f};
  kavum::Mat3 covar{}, eigvec{};
  kavum::Vec3 lambda{};
  Printed p = capture([&] {
    kavum::mat_cp_varmin(6, vx, vy, vz, 6, 1, covar, lambda, eigvec);
  });
  ASSERT_FALSE(p.stopped());
  const std::string dashes = " " + std::string(48, '-');
  // Guards the iterator range below, which needs at least four lines.
  ASSERT_GE(p.lines().size(), 4u);
  EXPECT_EQ(Lines(p.lines().begin(), p.lines().begin() + 4),
            (Lines{"", dashes, " Compute Minimum Variance Analaysis coord. system", dashes}));
  // Captions of the three matrices, in order, each between empty lines.
  std::vector<std::size_t> at;
  // Collects the positions in order of appearance, whichever caption matches, so the comparisons
  // below also prove the order.
  for (std::size_t i = 0; i < p.lines().size(); ++i)
    if (p.lines()[i] == " covariance matrix of input signal:" ||
        p.lines()[i] == " covariance matrix diagonalized:" || p.lines()[i] == " eigen vectors matrix:")
      at.push_back(i);
  ASSERT_EQ(at.size(), 3u);
  EXPECT_EQ(p.lines()[at[0]], " covariance matrix of input signal:");
  EXPECT_EQ(p.lines()[at[1]], " covariance matrix diagonalized:");
  EXPECT_EQ(p.lines()[at[2]], " eigen vectors matrix:");
  // Indices 0 to 3 are the heading, 4 is the empty line that mat_write prints first, and 5 is its
  // caption.
  EXPECT_EQ(at[0], 5u);
  // From one caption to the next there are six lines: the caption, an empty line, three rows, and
  // the empty line that opens the next matrix.
  EXPECT_EQ(at[1], at[0] + 6);
  EXPECT_EQ(at[2], at[1] + 6);
  // Then the orthogonality check (20 lines), the eigen table (14) and the
  // note that the samples were rotated.
  ASSERT_EQ(p.lines().size(), at[2] + 5 + 20 + 14 + 2);
  // The last matrix ends at at[2] + 4, so the orthogonality block opens with its empty line at
  // at[2] + 5 and its title follows.
  EXPECT_EQ(p.lines()[at[2] + 6], " Check orthogonality of given matrix:");
  // Skips the 20 lines of the orthogonality check and the empty line that opens the eigen table.
  EXPECT_EQ(p.lines()[at[2] + 5 + 20 + 1], " Eigen vectors and eigen values");
  EXPECT_EQ(p.lines().back(), " input signal is passed into MVA coordinates");
  EXPECT_EQ(p.lines()[p.lines().size() - 2], "");
  // Counting from the end: the note, an empty line, then the last line of the eigen table.
  EXPECT_EQ(p.lines()[p.lines().size() - 3].substr(0, 7), " Lambda");
}

TEST(PrintedMatrix, NullColumnIsReportedOncePerComponent) {
  // Only the first column is null; no row is. The three identical messages therefore show that
  // columns are the vectors, with one message for each component of the null one.
  kavum::Mat3 m = {{{0, 3, 0}, {0, 4, 0}, {0, 0, 2}}};
  Printed p = capture([&] { kavum::mat_normalize_vec(m); });
  const std::string msg = " *** Kavumlib/mat_normalize_vec: module is = 0";
  EXPECT_EQ(p.lines(), (Lines{msg, msg, msg}));
}

// ----------------------------------------------------- console dialogues

using Answers = rt::testing::StdinAnswers;

// Four answers are refused and the fifth is accepted. Hour, minute and second are checked in that
// order, and 60 is out of range for both minute and second. The echo comes before the check, so
// refused values appear too, and an hour of 123 does not fit its two characters and shows as **.
TEST(PrintedDialogues, TimeTranscript) {
  Answers answers("24 0 0\n123 5 5\n23 60 0\n23 59 60\n7 5 9\n");
  int32_t h = -1, m = -1, s = -1;
  Printed p = capture([&] { kavum::retime(h, m, s); });
  const std::string q = " hour, minute, second ? (ex: 10,45,50)";
  EXPECT_EQ(p.lines(), (Lines{q, " 24  0  0", " hour between 0 and 23 please", " again...",
                            q, " **  5  5", " hour between 0 and 23 please", " again...",
                            q, " 23 60  0", " minute between 0 and 59 please", " again...",
                            q, " 23 59 60", " second between 0 and 59 please", " again...",
                            q, "  7  5  9"}));
  EXPECT_EQ((std::vector<int32_t>{h, m, s}), (std::vector<int32_t>{7, 5, 9}));
}

// Each of the first three answers breaks one rule: year, month, then day. 1900 is divisible by 100
// but not by 400, so its February has 28 days. The year 12345 overflows the four characters of the
// echo and appears as ****, but is accepted and returned in full.
TEST(PrintedDialogues, DateTranscript) {
  Answers answers("1899 1 1\n2001 13 1\n1900 2 29\n12345 1 1\n");
  int32_t y = 0, m = 0, d = -1;
  Printed p = capture([&] { kavum::redate(y, m, d); });
  const std::string q = " iyear,imonth,iday ? (ex: 1990,10,17)";
  const std::string indent = blanks(22);
  EXPECT_EQ(p.lines(),
            (Lines{q, " 1899  1  1", " *** Kavumlib/r_date: iyear must be greater than 1900",
                   indent + "again ...",
                   q, " 2001 13  1", " *** Kavumlib/r_date: imonth must be between 1 or 12 ",
                   indent + "again...",
                   q, " 1900  2 29", " *** Kavumlib/r_date: this month has only " + i11("28") + " days",
                   indent + "again...",
                   q, " ****  1  1"}));
  EXPECT_EQ((std::vector<int32_t>{y, m, d}), (std::vector<int32_t>{12345, 1, 1}));

  // Commas separate the values as well as blanks do. Day 0 passes without a message: only a day
  // beyond the end of the month is refused.
  Answers day_zero("1999,12,0\n");
  Printed zero = capture([&] { kavum::redate(y, m, d); });
  EXPECT_EQ(zero.lines(), (Lines{q, " 1999 12  0"}));
  EXPECT_EQ(d, 0);
}

TEST(PrintedDialogues, FrameNameTranscript) {
  // Names are matched in lower case only, so "GSE" is refused. Answers are fitted to three
  // characters before the test: "sm" is echoed as "sm " and refused, while "gsqx" is cut to "gsq"
  // and accepted.
  Answers answers("GSE\nsm\ngsqx\n");
  std::string csys = "???";
  Printed p = capture([&] { kavum::recsys(csys); });
  const std::string q = "repere ? (gei, geo, mag, sma, gsm, gse, gsq)";
  const std::string no = " Only gei, geo, mag, sma, gsm, gse or gsq please...";
  EXPECT_EQ(p.lines(), (Lines{q, "GSE", no, " again...", q, "sm ", no, " again...", q, "gsq"}));
  EXPECT_EQ(csys, "gsq");
}

TEST(PrintedDialogues, SphericalPositionTranscript) {
  // The capital C is refused, so the choice is case-sensitive. The position R = 1, theta = 90, phi
  // = 0 is the point (1, 0, 0), apart from the rounding left in z.
  Answers answers("C\ns\n1 90 0\n");
  float x = 0, y = 0, z = 0;
  std::string cs = "?";
  Printed p = capture([&] { kavum::recoor(x, y, z, cs); });
  const std::string q = "input coordinates: cartesian (c) or spherical (s)";
  // One blank after the radius, then the two angles side by side; cos of
  // 90 degrees in single precision is -4.371e-08.
  EXPECT_EQ(p.lines(), (Lines{q, "C", " only c or s", " again...", q, "s", "R,tet, phi (RE,deg.) ?",
                            "  1.000000E+00   90.000   0.000",
                            " then x,y,z =   1.000E+00  0.000E+00 -4.371E-08(RE)"}));
  EXPECT_EQ(cs, "s");
  EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST(PrintedDialogues, CartesianPositionTranscript) {
  // The point (0,-2,0) lies on the negative y axis: R = 2, theta = 90 and phi = -90, so the sign
  // of y must survive in phi.
  Answers answers("c\n0 -2 0\n");
  float x = 0, y = 0, z = 0;
  std::string cs = "?";
  Printed p = capture([&] { kavum::recoor(x, y, z, cs); });
  const std::string q = "input coordinates: cartesian (c) or spherical (s)";
  // Both fields are 16 characters wide, and the four blanks at their end are part of the line. The
  // radius is written with a zero before the point, 0.200E+01, unlike the scientific form of the
  // spherical dialogue.
  const std::string zero16 = "  0.00000000    ", minus_two16 = " -2.00000000    ";
  EXPECT_EQ(p.lines(), (Lines{q, "c", " x,y,z ? (RE) ",
                            " " + zero16 + " " + minus_two16 + " " + zero16,
                            " then R,tet,phi=   0.200E+01  90.000 -90.000 (RE,deg.)"}));
  EXPECT_EQ(cs, "c");
  EXPECT_EQ(y, -2.0f);
}

TEST(PrintedDialogues, EndOfInputIsAReadFailure) {
  // Two numbers for three values: the read goes on to the next line for the second, finds the end
  // of the input and stops.
  Answers answers("10 20\n");
  int32_t h = 0, m = 0, s = 0;
  rt::testing::Outcome o = rt::testing::capture([&] { kavum::r_time(h, m, s); });
  EXPECT_TRUE(o.stopped());
  // The kind of the stop separates a failed read from a refused value, which would only ask again.
  EXPECT_EQ(o.stop->kind, rt::StopKind::io_failure);
}

// ------------------------------------------------------ information banner

TEST(PrintedBanner, InformationBannerLines) {
  Printed p = capture([] { kavum::plibinf(); });
  ASSERT_EQ(p.lines().size(), 85u);
  // Numbers lines from 1, as the lists below do, so line(1) is element 0.
  auto line = [&](int n) { return p.lines()[static_cast<std::size_t>(n - 1)]; };
  const std::string frame(53, '*');
  const std::string separator = blanks(15) + std::string(19, '_');
  // These lines hold one blank and are not empty.
  for (int n : {1, 3, 5, 7, 9, 11, 13, 17, 20, 38, 39, 43, 45, 50, 52, 58, 63, 68, 73, 77, 80,
                83, 85})
    EXPECT_EQ(line(n), " ") << "line " << n;
  for (int n : {2, 84}) EXPECT_EQ(line(n), frame) << "line " << n;
  for (int n : {8, 19, 42, 57}) EXPECT_EQ(line(n), separator) << "line " << n;
  EXPECT_EQ(line(4), "    Coordinates Transformation Library  KAVUMLIB");
  EXPECT_EQ(line(6), "        Revised Version  3.2 - Fev 2020      ");

  const Lines history = {
      " version 1.0, November 1992",
      " version 1.1, July     1993",
      " version 1.2, January  1995",
      " version 1.3, July     2000 (Jul. day 2000/sun dir)",
      " version 1.4, June     2001 (for automatic docum.)",
      " version 1.5, December 2001 (add cp_sunrise_sunset",
      " version 1.6, Juin     2002 (upgrade IGRF -> 2005)",
      " version 1.7, December 2002",
      " version 1.8, November 2003 (add t_sr2_to_sr)",
      " version 1.9, March    2004",
      " version 2.0, November 2006 (Update  IGRF -> 2010)",
      " version 2.1, November 2006 (Update  IGRF -> 2015)",
      " version 2.2, December 2011 (cp_sunrise_sunset polar)",
      " version 3.0, May      2017 (IGRF->table geomag. pole",
      "                     -> 2020 +some other coord. sys.)",
      " version 3.1, January  2019 (compatibility with V2.2)",
      " version 3.2, February 2020 (add trans. Euler angles)"};
  for (int i = 0; i < 17; ++i) {
    const int n = 21 + i;
    EXPECT_EQ(line(n).size(), 53u) << "line " << n;
    if (n == 28 || n == 30) {
      EXPECT_EQ(line(n).substr(0, history[static_cast<std::size_t>(i)].size()), history[static_cast<std::size_t>(i)]) << "line " << n;
      EXPECT_NE(trimmed(line(n)), history[static_cast<std::size_t>(i)]) << "line " << n << " has its note";
    } else {
      EXPECT_EQ(line(n), history[static_cast<std::size_t>(i)] + blanks(53 - history[static_cast<std::size_t>(i)].size())) << "line " << n;
    }
  }
  const Lines notes = {
      " The present version 3.0 contains new transformations",
      " (TPN, MVA), and the cp_sunrise_sunset sub. allowing ",
      " computation of sunrise and sunset anywhere on Earth,",
      " including polar zones.          ",
      " ",
      " The determination of the dipole axis direction",
      " has been replaced by a table available from years",
      " 1900 to 2020, in order to have an easy way to code ",
      " maintenance in the coming years.",
      " ",
      " Operations on matrix (somme, product, inversion, ",
      " computation of eigen vectors, diagonalization...)",
      " required for Minimum Variance Analysis coordinates",
      " have been added with prefix \"mat_\".",
      " ",
      " The previous and temporary V3.1 is the same as 3.0 ",
      " but is compatible with V2.2 version concerning ",
      " subroutine name (ex: tmaggsm -> t_mag_to_gsm) ",
      " ",
      " The present V3.2 version contains transformations ",
      " with Euler angles and their interpolation. "};
  EXPECT_EQ(Lines(p.lines().begin() + 58, p.lines().begin() + 79), notes);
  // Lines of the implementer's wording hold text.
  for (int n : {10, 12, 14, 15, 16, 18, 40, 41, 44, 46, 47, 48, 49, 51, 53, 54, 55, 56, 81, 82})
    EXPECT_NE(line(n).find_first_not_of(' '), std::string::npos) << "line " << n;
}

}  // namespace

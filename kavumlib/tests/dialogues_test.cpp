/*
 * Runs the interactive questions with prepared answers on standard input and compares the whole
 * exchange: prompt, echo of the answer, refusal and repeated prompt. The helper with_answers feeds
 * the input and captures both the output and any stop, while the values read arrive in variables
 * the lambdas hold by reference. A refused answer leads to the same question again, so one input
 * string holds several attempts in order. The last test checks the layout of the library's
 * information banner.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "kavumlib/kavumlib.hpp"
#include "runtime/testing/test_kit.hpp"
#include "runtime/testing/stdin_answers.hpp"
#include "runtime/units.hpp"

namespace kavum {
namespace {

using rt::testing::Outcome;

// Runs a question with `answers` on standard input.
template <class F>
Outcome with_answers(const std::string& answers, F&& question) {
  // A named object lives until the return expression has been evaluated; a temporary would be gone
  // before the question reads its input.
  rt::testing::StdinAnswers feed(answers);
  return rt::testing::capture(question);
}

TEST(Dialogues, TimeAsksAgainUntilValid) {
  int32_t ih = -1, im = -1, is = -1;
  // Each refused line has one field just past its limit, and 23 59 59 is the highest time
  // accepted. Blanks and commas both separate numbers.
  auto r = with_answers("24 0 0\n10,60,0\n1 2 60\n23 59 59\n", [&] { retime(ih, im, is); });
  EXPECT_FALSE(r.stopped());
  const std::string prompt = " hour, minute, second ? (ex: 10,45,50)\n";
  EXPECT_EQ(r.out, prompt + " 24  0  0\n hour between 0 and 23 please\n again...\n" +
                       prompt + " 10 60  0\n minute between 0 and 59 please\n again...\n" +
                       prompt + "  1  2 60\n second between 0 and 59 please\n again...\n" +
                       prompt + " 23 59 59\n");
  EXPECT_EQ(std::vector<int32_t>({ih, im, is}), std::vector<int32_t>({23, 59, 59}));
}

TEST(Dialogues, TimeEchoTooWideShowsAsterisks) {
  int32_t ih, im, is;
  auto r = with_answers("100 0 0\n1 1 1\n", [&] { retime(ih, im, is); });
  // The echo has two columns for each number, so 100 appears as asterisks, yet the value read is
  // still 100 and is refused as an hour.
  EXPECT_NE(r.out.find("\n **  0  0\n hour between 0 and 23 please\n"), std::string::npos) << r.out;
}

TEST(Dialogues, DateAsksAgainUntilValid) {
  int32_t y = 0, m = 0, d = 0;
  // One refusal each for year, month and day. 1900 is not a leap year, so 29 February is refused
  // there and accepted in 2000.
  auto r = with_answers("1899 1 1\n2000 13 1\n1900 2 29\n2000 2 29\n", [&] { redate(y, m, d); });
  const std::string prompt = " iyear,imonth,iday ? (ex: 1990,10,17)\n";
  EXPECT_EQ(r.out, prompt + " 1899  1  1\n *** Kavumlib/r_date: iyear must be greater than 1900\n"
                            "                      again ...\n" +
                       prompt + " 2000 13  1\n *** Kavumlib/r_date: imonth must be between 1 or 12 \n"
                                "                      again...\n" +
                       prompt + " 1900  2 29\n *** Kavumlib/r_date: this month has only          28 days\n"
                                "                      again...\n" +
                       prompt + " 2000  2 29\n");
  EXPECT_EQ(std::vector<int32_t>({y, m, d}), std::vector<int32_t>({2000, 2, 29}));
  // Day 0 passes the dialogue; the day-number routines take it as the last day of the month
  // before.
  r = with_answers("1999 12 0\n", [&] { redate(y, m, d); });
  EXPECT_EQ(d, 0);
}

TEST(Dialogues, CoordinateSystem) {
  std::string csys;
  // Case matters, so GSE is refused. The echo is three columns wide, which turns "sm" into "sm "
  // in the expected text.
  auto r = with_answers("GSE\nsm\ngsq\n", [&] { recsys(csys); });
  const std::string prompt = "repere ? (gei, geo, mag, sma, gsm, gse, gsq)\n";
  const std::string refused = " Only gei, geo, mag, sma, gsm, gse or gsq please...\n again...\n";
  EXPECT_EQ(r.out, prompt + "GSE\n" + refused + prompt + "sm \n" + refused + prompt + "gsq\n");
  EXPECT_EQ(csys, "gsq");
}

TEST(Dialogues, CoordinateValuesSpherical) {
  float x = 0, y = 0, z = 0;
  std::string cs;
  auto r = with_answers("C\ns\n1 90 0\n", [&] { recoor(x, y, z, cs); });
  const std::string prompt = "input coordinates: cartesian (c) or spherical (s)\n";
  const std::string asked = prompt + "C\n only c or s\n again...\n" + prompt + "s\n";
  EXPECT_EQ(r.out.substr(0, asked.size()), asked);
  // At radius 1, 90 degrees from the axis and longitude 0, the point lies on x. The cosine of 90
  // degrees is not exactly 0 in single precision, so the searched text ends before z and the
  // values are compared with a tolerance.
  EXPECT_NE(r.out.find("R,tet, phi (RE,deg.) ?\n  1.000000E+00   90.000   0.000\n then x,y,z =   1.000E+00  0.000E+00"),
            std::string::npos) << r.out;
  EXPECT_EQ(cs, "s");
  EXPECT_NEAR(x, 1.0f, 1e-6);
  EXPECT_NEAR(y, 0.0f, 1e-6);
  EXPECT_NEAR(z, 0.0f, 1e-6);
}

TEST(Dialogues, CoordinateValuesCartesian) {
  float x = 0, y = 0, z = 0;
  std::string cs;
  auto r = with_answers("c\n0 2 0\n", [&] { recoor(x, y, z, cs); });
  // The point (0, 2, 0) is at distance 2, with both angles at 90 degrees.
  EXPECT_NE(r.out.find(" x,y,z ? (RE) \n   0.00000000       2.00000000       0.00000000    \n"
                       " then R,tet,phi=   0.200E+01  90.000  90.000 (RE,deg.)\n"),
            std::string::npos) << r.out;
  EXPECT_EQ(cs, "c");
  EXPECT_EQ(y, 2.0f);
}

TEST(Dialogues, EndOfInputIsAnInputFailure) {
  int32_t ih, im, is;
  // The refused hour makes the routine ask again, and that second read meets the end of the input.
  auto r = with_answers("24 0 0\n", [&] { retime(ih, im, is); });
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(r.stop->kind, rt::StopKind::io_failure);
  // Text that is not a number ends the dialogue as well, whereas a number out of range only
  // repeats the question.
  r = with_answers("ten 0 0\n", [&] { retime(ih, im, is); });
  EXPECT_EQ(r.stop->kind, rt::StopKind::io_failure);
}

TEST(InfoBanner, EightyFiveLines) {
  auto r = rt::testing::capture([] { plibinf(); });
  std::vector<std::string> lines;
  std::istringstream in(r.out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // ASSERT is needed because the checks below index up to the last line.
  ASSERT_EQ(lines.size(), 85u);
  const std::string frame(53, '*');
  const std::string separator = std::string(15, ' ') + std::string(19, '_');
  EXPECT_EQ(lines[1], frame);
  EXPECT_EQ(lines[83], frame);
  EXPECT_EQ(lines[3], "    Coordinates Transformation Library  KAVUMLIB");
  EXPECT_EQ(lines[5], "        Revised Version  3.2 - Fev 2020      ");
  // These numbers count lines from 1, hence the n - 1; the direct indexes such as lines[1] count
  // from 0.
  for (int n : {8, 19, 42, 57}) EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)], separator) << n;
  for (int n : {1, 3, 5, 7, 9, 20, 38, 39, 43, 58, 63, 68, 73, 77, 80, 83, 85}) EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)], " ") << n;
  // The 17 version lines are padded to 53 columns, the width of the frame.
  for (int n = 21; n <= 37; ++n) EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)].size(), 53u) << n;
  EXPECT_EQ(lines[20], " version 1.0, November 1992                          ");
  EXPECT_EQ(lines[36], " version 3.2, February 2020 (add trans. Euler angles)");
  EXPECT_EQ(lines[61], " including polar zones.          ");
  EXPECT_EQ(lines[71], " have been added with prefix \"mat_\".");
  EXPECT_EQ(lines[78], " with Euler angles and their interpolation. ");
  // Blank lines of the banner hold a single space, so no line is of zero length.
  for (const std::string& l : lines) EXPECT_FALSE(l.empty());
}

}  // namespace
}  // namespace kavum

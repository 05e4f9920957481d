// The date title: day numbers from 1950 or 2000, their column widths, the
// title text and the three console lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/date_title.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::capture;
using Lines = std::vector<std::string>;

// A date with the two console and title texts it must produce. The date parts are passed to the
// routine in this order.
struct Case {
  int year, month, day;
  const char* jd_line;  // first console line
  const char* title;
};

// Years before 2000 count days from 1950 and later ones from 2000, so 1999 December 31 is day
// 18261 and the next day is 0. The column width idec equals the rounded decimal logarithm of the
// day number plus 2, with 2 for day 0. This is why rows sit on both sides of each half power of
// ten: 3 gives 2 and 4 gives 3, 31 gives 3 and 32 gives 4, 3162 gives 5 and 3163 gives 6.
TEST(Cdattit, TitlesAndDayNumbers) {
  const std::vector<Case> cases = {
      {2020, 2, 5, " jd00,idec=        7340           6", "2020 February 05   (Julian day   7340)"},
      {1999, 12, 31, " jd00,idec=       18261           6", "1999 December 31   (Julian day  18261)"},
      {2000, 1, 2, " jd00,idec=           1           2", "2000 January 02   (Julian day  1)"},
      {2000, 1, 1, " jd00,idec=           0           2", "2000 January 01   (Julian day  0)"},
      {1950, 1, 1, " jd00,idec=           0           2", "1950 January 01   (Julian day  0)"},
      {2000, 1, 4, " jd00,idec=           3           2", "2000 January 04   (Julian day  3)"},
      {2000, 1, 5, " jd00,idec=           4           3", "2000 January 05   (Julian day   4)"},
      {2000, 2, 1, " jd00,idec=          31           3", "2000 February 01   (Julian day  31)"},
      {2000, 2, 2, " jd00,idec=          32           4", "2000 February 02   (Julian day   32)"},
      {1958, 8, 29, " jd00,idec=        3162           5", "1958 August 29   (Julian day  3162)"},
      {1958, 8, 30, " jd00,idec=        3163           6", "1958 August 30   (Julian day   3163)"},
      {2090, 9, 30, " jd00,idec=       33145           7", "2090 September 30   (Julian day   33145)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Filled with # so that any part of the 64 characters left unwritten would show in the
    // comparison with the blank-padded title.
    std::string dattit(64, '#');
    const auto out = capture([&] { plenx::cdattit_(c.year, c.month, c.day, dattit); });
    ASSERT_FALSE(out.stop) << out.stop_text();
    // Must be an ASSERT, since the lines are indexed next. The middle one, the format, is checked
    // in the following test.
    ASSERT_EQ(out.lines().size(), 3u);
    EXPECT_EQ(out.lines()[0], c.jd_line);
    EXPECT_EQ(out.lines()[2], std::string(" dattit=") + c.title);
    EXPECT_EQ(dattit, std::string(c.title) + std::string(64 - std::string(c.title).size(), ' '));
  }
}

TEST(Cdattit, FormatLineHoldsTheWholeFormatText) {
  std::string dattit(64, ' ');
  const auto out = capture([&] { plenx::cdattit_(2020, 2, 5, dattit); });
  ASSERT_EQ(out.lines().size(), 3u);
  const std::string format = "(i4.4,1x,a,1x,i2.2,\"   (Julian day \",I6,\")\")";
  // The format is printed at its full length of 80 characters, trailing blanks included. Its I6 is
  // the column width chosen for day 7340.
  EXPECT_EQ(out.lines()[1], " format=" + format + std::string(80 - format.size(), ' '));
}

TEST(Cdattit, LongestTitleFitsFortyCharacters) {
  // September is the longest month name and 33145 gets the widest column in the table: 17
  // characters of date, 3 blanks, 12 of text, 7 of number and the bracket make 40.
  std::string dattit(40, ' ');
  capture([&] { plenx::cdattit_(2090, 9, 30, dattit); });
  EXPECT_EQ(dattit, "2090 September 30   (Julian day   33145)");
  // A shorter text grows rather than losing the end of the title.
  std::string short_text;
  capture([&] { plenx::cdattit_(2020, 2, 5, short_text); });
  EXPECT_EQ(short_text, "2020 February 05   (Julian day   7340)");
}

TEST(Cdattit, YearBefore1950StopsInTheTimeLibrary) {
  std::string dattit(64, ' ');
  // The last day before the supported range. The stop happens before the day number line is
  // printed, so the message of the time library is the sole output.
  const auto out = capture([&] { plenx::cdattit_(1949, 12, 31, dattit); });
  ASSERT_TRUE(out.stop);
  EXPECT_EQ(out.stop->text, "lib_time.o/cojd50                : *** ERROR !! Program aborted !");
  EXPECT_EQ(out.stop->status(), 1);
  EXPECT_EQ(out.lines(), (Lines{" *** cojd50: iyear must be grather than 1950"}));
}

}  // namespace

/*
 * Checks adding seconds to ISO texts, differences between them, and the current time as text or
 * numbers. An addition passes through decoding, day numbers and encoding, so a failure is reported
 * under the name of the step that stopped, and the tests use that name to tell the cases apart.
 * Additions exist in single and in double precision, with different rounding expected. The
 * current-time tests run on a fixed clock.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/testing/test_kit.hpp"
#include "time/timelib.hpp"

namespace {

using Lines = std::vector<std::string>;

struct AddCase {
  std::string from;
  double seconds;
  std::string expected;
};
// A case's name in the test list: the start and the seconds added.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.from << "_plus_" << c.seconds; }

class AddsecDatiso : public testing::TestWithParam<AddCase> {};

TEST_P(AddsecDatiso, SinglePrecisionSum) {
  const AddCase& c = GetParam();
  std::string out(27, '?');
  timelib::addsec_datiso(c.from, static_cast<float>(c.seconds), out);
  EXPECT_EQ(out, c.expected) << c.from << " + " << c.seconds;
}

// The first case crosses a day backwards: 10 - 20 = -10 s becomes 23:59:50 on the day before, and
// March 1, 2001 steps back to February 28. At noon, 43200 s, neighbouring floats lie 1/256 s
// apart, so 0.001 s is lost, while 0.25 s after midnight is kept. A shorter input text still gives
// the 27-character form.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddsecDatiso,
    testing::Values(AddCase{"2001-03-01T00:00:10.000000Z", -20, "2001-02-28T23:59:50.000000Z"},
                    AddCase{"2001-12-31T23:59:59.000000Z", 2, "2002-01-01T00:00:01.000000Z"},
                    // A millisecond is below the spacing of single-precision seconds at noon.
                    AddCase{"2001-02-03T12:00:00.000000Z", 0.001, "2001-02-03T12:00:00.000000Z"},
                    AddCase{"2001-02-03T00:00:00.000000Z", 0.25, "2001-02-03T00:00:00.250000Z"},
                    AddCase{"2004-02-28T12:00:00.000000Z", 86400 * 2, "2004-03-01T12:00:00.000000Z"},
                    AddCase{"2001-02-03T04:05:06.5Z", 1, "2001-02-03T04:05:07.500000Z"}));

TEST(AddsecDatiso, SameStringInAndOut) {
  std::string text = "2001-12-31T23:59:59.000000Z";
  // The input must be decoded before the output is written, since both are the same string here.
  timelib::addsec_datiso(text, 2.0f, text);
  EXPECT_EQ(text, "2002-01-01T00:00:01.000000Z");
}

TEST(AddsecDatiso, FailuresOfTheRoutinesItCalls) {
  auto out = rt::testing::capture([] {
    // 24 characters are too few because this sum is written with microseconds, which need 27.
    std::string r(24, ' ');
    timelib::addsec_datiso("2001-02-03T04:05:06.000000Z", 1.0f, r);
  });
  EXPECT_EQ(out.stop_text(), "lib_time.o/encode_datisos        : *** ERROR !! Program aborted !");
  out = rt::testing::capture([] {
    std::string r(27, ' ');
    timelib::addsec_datiso("1949-12-31T23:59:59.000000Z", 2.0f, r);
  });
  EXPECT_EQ(out.stop_text(), "lib_time.o/cojd50                : *** ERROR !! Program aborted !");
  out = rt::testing::capture([] {
    std::string r(27, ' ');
    // One second into 1950 minus two seconds falls on day -1, which the conversion back to a date
    // refuses.
    timelib::addsec_datiso("1950-01-01T00:00:01.000000Z", -2.0f, r);
  });
  EXPECT_EQ(out.stop_text(), "lib_time.o/cdatdoty             : *** ERROR !! Program aborted !");
  // A sum far beyond the year 3000 is refused as such, not wrapped.
  out = rt::testing::capture([] {
    std::string r(27, ' ');
    // 1e14 s is about 1.16e9 days, still a 32-bit count, so the refusal comes from the year 3000
    // limit.
    timelib::addsec_datiso("2999-12-31T00:00:00.000000Z", 1.0e14f, r);
  });
  EXPECT_EQ(out.stop_text(), "lib_time.o/cdatjd50             : *** ERROR !! Program aborted !");
  out = rt::testing::capture([] {
    std::string r(27, ' ');
    // 1e30 s is about 1.2e25 days, which no 32-bit count holds, so the split into days stops
    // earlier than in the case above.
    timelib::addsec_datiso("2999-12-31T00:00:00.000000Z", 1.0e30f, r);
  });
  EXPECT_EQ(out.stop_text(), "lib_time.o/codecsecinv           : *** ERROR !! Program aborted !");
}

TEST(AddsecdblDatiso, MillisecondFormIsRoundedWithCarry) {
  std::string out(27, '?');
  // The form of the input decides the form of the result. With three decimals 59.9996 s rounds to
  // 60.000 and carries into the new year; with six decimals the same sum stays at 59.999599 and
  // nothing carries.
  timelib::addsecdbl_datiso("2001-12-31T23:59:59.999Z", 0.0006, out);
  EXPECT_EQ(out, "2002-01-01T00:00:00.000Z   ");
  timelib::addsecdbl_datiso("2001-12-31T23:59:59.999000Z", 0.0006, out);
  EXPECT_EQ(out, "2001-12-31T23:59:59.999599Z");
  timelib::addsecdbl_datiso("2001-02-03T04:05:06.007Z", 0.0004, out);
  EXPECT_EQ(out, "2001-02-03T04:05:06.007Z   ");
  std::string ms(24, '?');
  // The carry reaches February 29, as 2000 is a leap year, and the result fits a text of exactly
  // 24 characters.
  timelib::addsecdbl_datiso("2000-02-28T23:59:59.999Z", 0.0007, ms);
  EXPECT_EQ(ms, "2000-02-29T00:00:00.000Z");
  timelib::addsecdbl_datiso("2001-02-03T12:00:00.000000Z", 0.25, out);
  EXPECT_EQ(out, "2001-02-03T12:00:00.250000Z");
  timelib::addsecdbl_datiso("2001-03-01T00:00:10.000000Z", -20, out);
  EXPECT_EQ(out, "2001-02-28T23:59:50.000000Z");
}

struct DiffCase {
  std::string a, b;
  double seconds;
};

TEST(DiffDatiso, Differences) {
  // The result is the second time minus the first, so swapping the texts only changes the sign.
  // 24855 days are 2147472000 s, just within 32 bits; one more day would exceed them.
  const std::vector<DiffCase> cases = {
      {"2001-02-03T00:00:00.000000Z", "2001-02-04T00:00:01.500000Z", 86401.5},
      {"2001-02-04T00:00:01.500000Z", "2001-02-03T00:00:00.000000Z", -86401.5},
      {"2001-02-03T04:05:06.007Z", "2001-02-03T04:05:06.007Z", 0.0},
      // Spans longer than 24855 days: the day product would wrap in 32 bits.
      {"1950-01-01T00:00:00.000000Z", "2100-01-01T00:00:00.000000Z", 54787.0 * 86400},
      {"3000-12-31T00:00:00.000000Z", "1950-01-01T00:00:00.000000Z", -383869.0 * 86400},
  };
  for (const auto& c : cases) {
    double d = 0;
    timelib::diff_datiso(c.a, c.b, d);
    EXPECT_DOUBLE_EQ(d, c.seconds) << c.a << " -> " << c.b;
  }
}

class Gdatiso : public testing::Test {
 protected:
  void SetUp() override {
    rt::FixedClock c;
    c.utc = rt::CalendarTime{2020, 2, 5, 15, 4, 3, 21};
    // The two clocks differ in day and hour, so a result shows which one was read: gdatiso takes
    // UTC, gdatime the local clock.
    c.local = rt::CalendarTime{2020, 2, 6, 0, 4, 3, 21};  // the same moment nine hours ahead
    rt::set_fixed_clock(c);
  }
  void TearDown() override { rt::set_fixed_clock(std::nullopt); }
};

TEST_F(Gdatiso, MillisecondFormBlankPadded) {
  std::string d120(120, '?');
  timelib::gdatiso(d120);
  // 24 characters of text and 96 blanks fill the 120; no "?" may be left over.
  EXPECT_EQ(d120, "2020-02-05T15:04:03.021Z" + std::string(96, ' '));
  std::string d24(24, '?');
  timelib::gdatiso(d24);
  EXPECT_EQ(d24, "2020-02-05T15:04:03.021Z");
}

TEST_F(Gdatiso, RefusesShortTexts) {
  auto out = rt::testing::capture([] {
    std::string d(23, ' ');
    timelib::gdatiso(d);
  });
  EXPECT_EQ(out.lines(), (Lines{" *** error in gdatiso", " *** ABORTED !",
                              " gdatiso *** ABORTED ! DATISO < 24 CHARACTERS     ***"}));
  EXPECT_EQ(out.stop_text(), "lib_time.o/gdatiso               : *** ERROR !! Program aborted !");
}

TEST_F(Gdatiso, GdatimeGivesTheClockFields) {
  int32_t f[7];
  timelib::gdatime(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
  EXPECT_EQ(std::vector<int>(f, f + 7), (std::vector<int>{2020, 2, 6, 0, 4, 3, 21}));  // the local clock
}

}  // namespace

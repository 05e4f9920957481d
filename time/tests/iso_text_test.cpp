/*
 * Checks the ISO date texts: writing, reading, cleaning, limit checks and comparison. Most groups
 * are tables of cases run through one parameterised test, with a PrintTo that names each case by
 * its text. Two ways of reading are held against each other: the general decode_datiso, which
 * prints and stops on bad input, and decode_datiso_plain, which silently returns false for texts
 * it does not take. Wherever the plain one accepts a text, its fields must equal the general ones,
 * with or without the memo that carries work from one text to the next.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/testing/test_kit.hpp"
#include "time/timelib.hpp"

namespace {

using Lines = std::vector<std::string>;

// Shared by the tests whose failure arises in decoding, including check_datiso, which decodes
// before it checks.
const std::string decode_stop = "lib_time.o/decode_datiso         : *** ERROR !! Program aborted !";
// The name carried by a stop in encode_datiso, here and when a caller passes it a text that is too
// short.
const std::string encode_stop = "lib_time.o/encode_datisos        : *** ERROR !! Program aborted !";

// A case's name in the test list: its text, blanks as "_".
std::string case_name(std::string text) {
  // Works on its own copy of the text, so the case itself keeps its blanks.
  for (char& c : text) {
    if (c == ' ') c = '_';
  }
  return text;
}

// ------------------------------------------------------------ encode_datiso

struct EncodeCase {
  // A microsecond of -1 selects the millisecond form; 0 is a real value and selects the longer
  // one.
  int y, mo, d, h, mi, s, ms, mc;
  // Length of the text handed in, which may exceed the form and is then filled with blanks.
  std::size_t len;
  std::string expected;
};
void PrintTo(const EncodeCase& c, std::ostream* os) { *os << case_name(c.expected); }

class EncodeDatiso : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeDatiso, WritesTheForm) {
  const EncodeCase& c = GetParam();
  // Filling with "?" reveals a position that the call leaves unwritten, which a blank would hide.
  std::string text(c.len, '?');
  timelib::encode_datiso(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, c.mc, text);
  EXPECT_EQ(text, c.expected);
}

// Writing checks only that a number fits its digits, not that it is a valid date: 24:60:60 is
// written as given. Year 12345 needs five digits, -1 needs a sign and 1000 needs four, so those
// fields alone turn into asterisks and the rest of the text is still written.
INSTANTIATE_TEST_SUITE_P(
    Forms, EncodeDatiso,
    testing::Values(EncodeCase{2001, 2, 3, 4, 5, 6, 7, 8, 30, "2001-02-03T04:05:06.007008Z   "},
                    EncodeCase{2001, 2, 3, 4, 5, 6, 7, 8, 27, "2001-02-03T04:05:06.007008Z"},
                    EncodeCase{2001, 2, 3, 4, 5, 6, 7, -1, 24, "2001-02-03T04:05:06.007Z"},
                    EncodeCase{2001, 2, 3, 4, 5, 6, 7, -1, 27, "2001-02-03T04:05:06.007Z   "},
                    // Fields that do not fit their digits become asterisks.
                    EncodeCase{12345, 2, 3, 4, 5, 6, 7, 8, 27, "****-02-03T04:05:06.007008Z"},
                    EncodeCase{2001, -1, 3, 4, 5, 6, 1000, 8, 27, "2001-**-03T04:05:06.***008Z"},
                    EncodeCase{0, 1, 1, 24, 60, 60, 999, 999, 27, "0000-01-01T24:60:60.999999Z"}));

TEST(EncodeDatisoStops, TextTooShortFor24) {
  auto out = rt::testing::capture([] {
    // One character below the shortest form with milliseconds.
    std::string text(23, ' ');
    timelib::encode_datiso(2001, 2, 3, 4, 5, 6, 7, -1, text);
  });
  EXPECT_EQ(out.lines(), (Lines{" *** error in encode_datiso", " *** ABORTED !",
                              " ENCODE_DATISO *** ABORTED ! DATISO < 24 CHARACTERS     ***"}));
  EXPECT_EQ(out.stop_text(), encode_stop);
  EXPECT_EQ(out.stop->kind, rt::StopKind::error);
}

TEST(EncodeDatisoStops, MicrosecondsNeed27) {
  auto out = rt::testing::capture([] {
    std::string text(24, ' ');
    // The microsecond is 0, not -1, so 24 characters are not enough although they would hold the
    // millisecond form.
    timelib::encode_datiso(2001, 2, 3, 4, 5, 6, 7, 0, text);
  });
  EXPECT_EQ(out.lines(), (Lines{" *** ABORTED !", " ENCODE_DATISO *** ABORTED ! DATISO < 27 CHARACTERS     ***"}));
  EXPECT_EQ(out.stop_text(), encode_stop);
}

// ------------------------------------------------------------ decode_datiso

struct DecodeCase {
  std::string text;
  std::vector<int> fields;  // year .. microsecond
};
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << case_name(c.text); }

class DecodeDatiso : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeDatiso, ReadsTheFields) {
  const DecodeCase& c = GetParam();
  // No case expects -7, so a field that the call leaves unset shows up. Date-only texts must
  // therefore set the time fields to 0 themselves.
  int32_t f[8] = {-7, -7, -7, -7, -7, -7, -7, -7};
  timelib::decode_datiso(c.text, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
  EXPECT_EQ(std::vector<int>(f, f + 8), c.fields) << c.text;
}

// The seconds go through a float and are then cut into ms and us. 6.007 is held as about
// 6.00699997, which gives 6 ms and 999 us instead of 7 and 0. Near 60 the floats lie 3.8 us apart,
// so 59.999999 becomes 60 and the second field reads 60 without a carry into the minute. 6.5 and
// 6.25 are exact in binary and come out whole.
INSTANTIATE_TEST_SUITE_P(
    Forms, DecodeDatiso,
    testing::Values(DecodeCase{"2001-02-03Z", {2001, 2, 3, 0, 0, 0, 0, 0}},
                    DecodeCase{"2001-02-03Z                ", {2001, 2, 3, 0, 0, 0, 0, 0}},
                    DecodeCase{"2001-02-03T04:05:06Z", {2001, 2, 3, 4, 5, 6, 0, 0}},
                    DecodeCase{"2001-02-03T04:05:06.123456Z", {2001, 2, 3, 4, 5, 6, 123, 456}},
                    // 6.007 in single precision lies just below itself.
                    DecodeCase{"2001-02-03T04:05:06.007Z", {2001, 2, 3, 4, 5, 6, 6, 999}},
                    DecodeCase{"2001-02-03T04:05:06.5Z", {2001, 2, 3, 4, 5, 6, 500, 0}},
                    // Single precision: 0.251 lies just below itself, 59.999999 rounds up.
                    DecodeCase{"2001-02-03T04:05:00.251Z", {2001, 2, 3, 4, 5, 0, 250, 999}},
                    DecodeCase{"2001-02-03T04:05:59.999999Z", {2001, 2, 3, 4, 5, 60, 0, 0}},
                    DecodeCase{"2001-02-03T04:05:06.000000Z trailing", {2001, 2, 3, 4, 5, 6, 0, 0}},
                    // Seconds with a blank or an exponent: read as the free-form read reads them.
                    DecodeCase{"2001-02-03T04:05: 6.25Z", {2001, 2, 3, 4, 5, 6, 250, 0}},
                    DecodeCase{"2001-02-03T04:05:06.25E0Z", {2001, 2, 3, 4, 5, 6, 250, 0}},
                    // Blanks inside a fixed field are ignored; the separators are not read.
                    DecodeCase{"2001/ 2/03T 4x05:06Z", {2001, 2, 3, 4, 5, 6, 0, 0}}));

// The plain decoding takes only the usual full texts, with the fields the
// general decoding gives; everything else is left to it, nothing printed.
TEST(DecodeDatisoPlain, TakesTheUsualTextsOnly) {
  struct Case {
    std::string text;
    bool plain;
  };
  // An exponent in the seconds or text after the "Z" is still taken. A blank inside the number, a
  // different separator, a second point, a missing "Z" and the date-only form are not.
  const Case cases[] = {
      {"2001-02-03T04:05:06.123456Z", true},  {"2001-02-03T04:05:06.007Z", true},
      {"2001-02-03T04:05:59.999999Z", true},  {"2001-02-03T04:05:06Z", true},
      {"2001-02-03T04:05:06.25E0Z", true},    {"2001-02-03T04:05:06.000000Z trailing", true},
      {"2001-02-03Z", false},                 {"2001/ 2/03T 4x05:06Z", false},
      {"2001-02-03T04:05: 6.25Z", false},     {"2001-02-03T04:05:06.1.2Z", false},
      {"2001-02-03 04:05:06.000Z", false},    {"2001-02-03T04:05:06.000", false},
      {"", false},
  };
  for (const Case& c : cases) {
    std::array<int32_t, 8> plain{};
    std::string printed;
    bool taken = false;
    // Refusal must be silent, because a caller can then pass the same text to decode_datiso, which
    // prints its own lines.
    printed = rt::testing::printed_by([&] { taken = timelib::decode_datiso_plain(c.text, plain); });
    EXPECT_EQ(taken, c.plain) << c.text;
    EXPECT_EQ(printed, "") << c.text;
    // A refused text has no fields to compare, and some of those listed would make decode_datiso
    // stop.
    if (!taken) continue;
    std::array<int32_t, 8> f{};
    timelib::decode_datiso(c.text, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
    EXPECT_EQ(plain, f) << c.text;
  }
}

// Texts read one after the other with a memo of the previous minute give
// what each gives alone: the memo serves only texts of the same first 17
// characters, and these still have their seconds checked.
TEST(DecodeDatisoPlain, MemoOfTheMinuteChangesNoResult) {
  // The order matters. Good and bad texts of one minute alternate, so a refusal must not spoil the
  // memo for the text after it; then the minute changes, and later the day with the same time,
  // which must not be served from the old entry.
  const std::string texts[] = {
      "2001-02-03T04:05:06.123456Z", "2001-02-03T04:05:07.007Z",      "2001-02-03T04:05:59.999999Z",
      "2001-02-03T04:05:08Z",        "2001-02-03T04:05:0x.000000Z",   "2001-02-03T04:05:09.000",
      "2001-02-03T04:05: 6.25Z",     "2001-02-03T04:05:06.1.2Z",      "2001-02-03T04:05:1",
      "2001-02-03T04:05:",           "2001-02-03T04:05:10.5Z",        "2001-02-03T04:06:00.000000Z",
      "2001-02-03T04:06:00.25E0Z",   "2001-02-04T04:06:01.000000Z",   "2001-02-03Z",
      "2001-02-04T04:06:02.000000Z", "2001-02-04T04:06:02Z trailing", "2001-02-04T04:06:0ZZ",
  };
  // One memo lives through the whole loop; a new one for each text would leave nothing to reuse.
  timelib::IsoMinuteMemo memo;
  for (const std::string& text : texts) {
    std::array<int32_t, 8> alone{}, with_memo{};
    // Decoding without a memo gives the reference for both the return value and the fields.
    const bool taken_alone = timelib::decode_datiso_plain(text, alone);
    EXPECT_EQ(timelib::decode_datiso_plain(text, with_memo, memo), taken_alone) << text;
    if (taken_alone) {
      EXPECT_EQ(with_memo, alone) << text;
    }
  }
}

// Every whole-millisecond seconds text, met twice in two minutes (worked
// out, then found in the memo), gives what it gives alone; so do texts that
// only look like them.
TEST(DecodeDatisoPlain, MemoOfTheMillisecondTextsChangesNoResult) {
  // Shared by all the checks below, so results stored during the first minute are still there in
  // the second.
  timelib::IsoMinuteMemo memo;
  auto check = [&](const std::string& text) {
    std::array<int32_t, 8> alone{}, with_memo{};
    const bool taken_alone = timelib::decode_datiso_plain(text, alone);
    // ASSERT inside the lambda leaves only the lambda, so the loops go on with the next text after
    // a failure.
    ASSERT_EQ(timelib::decode_datiso_plain(text, with_memo, memo), taken_alone) << text;
    if (taken_alone) {
      ASSERT_EQ(with_memo, alone) << text;
    }
  };
  // The second minute has the same seconds texts under a different prefix, so their stored results
  // must be combined with the new minute and not with the old one.
  for (const char* minute : {"2001-02-03T04:05:", "2001-02-03T04:06:"}) {
    check(std::string(minute) + "00.000000Z");  // sets the minute
    for (int slot = 0; slot < 60000; ++slot) {
      char seconds[16];
      // Slot 12345 gives "12.345000Z", slot 59999 gives "59.999000Z". With the closing null that
      // is 11 characters, within the 16 of the buffer.
      std::snprintf(seconds, sizeof seconds, "%02d.%03d000Z", slot / 1000, slot % 1000);
      check(minute + std::string(seconds));
    }
  }
  // Each differs from a stored text in one point: a last digit that is not 0, a digit too few or
  // too many, a blank, a comma or a letter in place of a character, second 60 beyond the 60000
  // slots, or no "Z". None may be taken for the stored text it resembles.
  for (const char* text : {"2001-02-03T04:06:06.123001Z", "2001-02-03T04:06:06.12300Z", "2001-02-03T04:06:6 .123000Z",
                           "2001-02-03T04:06:06,123000Z", "2001-02-03T04:06:60.123000Z", "2001-02-03T04:06:06.1230000Z",
                           "2001-02-03T04:06:06.123000", "2001-02-03T04:06:0x.123000Z"})
    check(text);
}

struct DecodeFailure {
  std::string text;
  // Everything printed before the stop, in order; a case fails on a line too many as well as on
  // one missing.
  Lines lines;
};
void PrintTo(const DecodeFailure& c, std::ostream* os) { *os << case_name(c.text); }

class DecodeDatisoStops : public testing::TestWithParam<DecodeFailure> {};

TEST_P(DecodeDatisoStops, WritesItsLinesAndStops) {
  const DecodeFailure& c = GetParam();
  // The eight outputs start without a value and are not read afterwards, since the call is
  // expected to stop before giving a result.
  auto out = rt::testing::capture([&] {
    int32_t y, mo, d, h, mi, s, ms, mc;
    timelib::decode_datiso(c.text, y, mo, d, h, mi, s, ms, mc);
  });
  EXPECT_EQ(out.lines(), c.lines) << c.text;
  EXPECT_EQ(out.stop_text(), decode_stop);
  ASSERT_TRUE(out.stop);
  EXPECT_EQ(out.stop->kind, rt::StopKind::error);
}

// The lines depend on where decoding gives up. A wrong separator or a missing seconds part is a
// bad format. Without a "Z", the line shows the full length 26 and the length 23 without trailing
// blanks. Unreadable seconds print the last line, in one case after a line with the trimmed text.
INSTANTIATE_TEST_SUITE_P(
    Refused, DecodeDatisoStops,
    testing::Values(
        DecodeFailure{"2001-02-03 04:05:06.000Z",
                      {" *** error in decode_datiso", " ***/ BAD DATE FORMAT: 2001-02-03 04:05:06.000Z",
                       " DECODE_DATISO *** ABORTED ! ERROR ON ISO DATE FORMAT   ***"}},
        DecodeFailure{"2001-02-03T04:05Z",
                      {" *** error in decode_datiso", " ***/ BAD DATE FORMAT: 2001-02-03T04:05Z",
                       " DECODE_DATISO *** ABORTED ! ERROR ON ISO DATE FORMAT   ***"}},
        DecodeFailure{"2001-02-03T04:05:06.000   ",
                      {" *** error in decode_datiso", " ***/ BAD DATE FORMAT: 2001-02-03T04:05:06.000   ",
                       " ***/ len=          26          23",
                       " DECODE_DATISO *** ABORTED ! ERROR ON ISO DATE, NO Z    ***"}},
        DecodeFailure{"2001-02-03T04:05:0x.000Z   ",
                      {" lib_time.o/decode_datiso : datiso=2001-02-03T04:05:0x.000Z",
                       " DECODE_DATISO *** ABORTED ! Input data have a bad format ***"}},
        DecodeFailure{"2001-02-03T04:05:06.0x0Z",
                      {" DECODE_DATISO *** ABORTED ! Input data have a bad format ***"}},
        // Seconds too large for a 32-bit count are refused, not wrapped.
        DecodeFailure{"2001-02-03T04:05:06e30Z", {" DECODE_DATISO *** ABORTED ! Input data have a bad format ***"}}));

// A bad digit in the date-only form surfaces as a failed read, with status 2, and not as the error
// stop that the refused time forms give.
TEST(DecodeDatisoStops, UnreadableDateOnlyFormIsAnInputFailure) {
  auto out = rt::testing::capture([] {
    int32_t y, mo, d, h, mi, s, ms, mc;
    timelib::decode_datiso("2001-0x-03Z", y, mo, d, h, mi, s, ms, mc);
  });
  ASSERT_TRUE(out.stop);
  EXPECT_EQ(out.stop->kind, rt::StopKind::io_failure);
  EXPECT_EQ(out.stop->status(), 2);
}

// ------------------------------------------------- clean_datiso, encode_datpat

TEST(CleanDatiso, BlanksTheTAndTheZ) {
  // The result has the length of the pattern, and the "T" and "Z" become blanks in place, so the
  // other characters keep their positions.
  std::string pat(27, '?');
  auto out = rt::testing::capture([&] { timelib::clean_datiso("2001-02-03T04:05:06.007008Z", pat); });
  EXPECT_EQ(pat, "2001-02-03 04:05:06.007008 ");
  EXPECT_TRUE(out.lines().empty());

  std::string short_pat(20, '?');  // the "Z" lies beyond it
  timelib::clean_datiso("2001-02-03T04:05:06.007008Z", short_pat);
  EXPECT_EQ(short_pat, "2001-02-03 04:05:06.");
}

// With one of the two letters missing, the call prints a notice and goes on, and the text comes
// out unchanged: the letter that is present is not blanked either.
TEST(CleanDatiso, MissingFieldsAreNoticesOnly) {
  std::string pat(24, ' ');
  auto out = rt::testing::capture([&] { timelib::clean_datiso("2001-02-03 04:05:06.007Z", pat); });
  EXPECT_FALSE(out.stop);
  EXPECT_EQ(out.lines(), (Lines{" clean_datiso: pas de champ \"T\" dans datiso"}));
  EXPECT_EQ(pat, "2001-02-03 04:05:06.007Z");
  out = rt::testing::capture([&] { timelib::clean_datiso("2001-02-03T04:05:06.007 ", pat); });
  EXPECT_EQ(out.lines(), (Lines{" clean_datiso: pas de champ \"Z\" dans datiso"}));
  EXPECT_EQ(pat, "2001-02-03T04:05:06.007 ");
}

TEST(EncodeDatpat, BothForms) {
  // The millisecond form has 23 characters, and 4 blanks must then replace what the longer form
  // left in the same string.
  std::string pat(27, '?');
  timelib::encode_datpat(2001, 2, 3, 4, 5, 6, 7, 8, pat);
  EXPECT_EQ(pat, "2001-02-03 04:05:06.007008 ");
  timelib::encode_datpat(2001, 2, 3, 4, 5, 6, 7, -1, pat);
  EXPECT_EQ(pat, "2001-02-03 04:05:06.007    ");
}

// ------------------------------------------------------------- check_datiso

struct CheckFailure {
  std::string text;
  // As long as the text and printed beneath it: XX lies under the failing field, and the
  // separators before it are repeated to keep the columns aligned.
  std::string marker;
};
void PrintTo(const CheckFailure& c, std::ostream* os) { *os << case_name(c.text); }

class CheckDatisoStops : public testing::TestWithParam<CheckFailure> {};

TEST_P(CheckDatisoStops, MarksTheLastFailingField) {
  const CheckFailure& c = GetParam();
  // The case texts decode without trouble, so the stop can only come from the limits.
  auto out = rt::testing::capture([&] { timelib::check_datiso(c.text); });
  const std::string stars(27, '*');
  EXPECT_EQ(out.lines(),
            (Lines{stars, c.text, c.marker, stars, " check_datiso    *** ABORTED ! iso date not correct ***"}));
  EXPECT_EQ(out.stop_text(), "lib_time.o/check_datiso          : *** ERROR !! Program aborted !");
  // The status form refuses the same fields.
  std::array<int32_t, 8> fields{};
  // The text has to pass the plain decoding first, otherwise the fields would be zeros and the
  // next check would say nothing about the limits.
  ASSERT_TRUE(timelib::decode_datiso_plain(c.text, fields));
  EXPECT_FALSE(timelib::datiso_fields_within_limits(fields));
}

// Each of the first seven cases goes over one limit, mostly by one: year 5001 over 5000, month 13
// over 12, hour 25 over 24, minute 61 over 60. The last case fails in month, hour and second, and
// the marker left is the one of the second, because a later failure replaces an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Fields, CheckDatisoStops,
    testing::Values(CheckFailure{"5001-01-01T00:00:00.000000Z", "XXXX                       "},
                    CheckFailure{"2001-13-01T00:00:00.000000Z", "    -XX                    "},
                    CheckFailure{"2001-01-32T00:00:00.000000Z", "    -  -XX                 "},
                    CheckFailure{"2001-01-01T25:00:00.000000Z", "    -  -  TXX              "},
                    CheckFailure{"2001-01-01T00:61:00.000000Z", "    -  -  T  :XX           "},
                    CheckFailure{"2001-01-01T00:00:61.000000Z", "    -  -  T  :  :XX        "},
                    // Millisecond and microsecond limits cannot be passed by a valid decode
                    // of 3 digits; "Z" early with large seconds fails the second instead.
                    CheckFailure{"2001-01-01T00:00:99.5Z     ", "    -  -  T  :  :XX        "},
                    // Several failures: the marker shows the last one tested.
                    CheckFailure{"2001-13-01T25:00:61.000000Z", "    -  -  T  :  :XX        "}));

TEST(CheckDatiso, UpperLimitsPass) {
  // The last has no lower limit.
  const std::vector<std::string> texts = {"2001-12-31T24:60:60.000000Z", "5000-12-31T00:00:00.999999Z",
                                          "2001-00-00T00:00:00.000000Z"};
  auto out = rt::testing::capture([&] {
    for (const std::string& text : texts) timelib::check_datiso(text);
  });
  EXPECT_FALSE(out.stop) << out.stop_text();
  EXPECT_TRUE(out.lines().empty());
  for (const std::string& text : texts) {
    std::array<int32_t, 8> fields{};
    // The status form must agree with check_datiso on accepted texts as well, here at the limits
    // themselves.
    ASSERT_TRUE(timelib::decode_datiso_plain(text, fields)) << text;
    EXPECT_TRUE(timelib::datiso_fields_within_limits(fields)) << text;
  }
}

TEST(CheckDatiso, DecodeFailuresStopFirst) {
  // Decoding runs before the limits are looked at, so the stop bears the name of decode_datiso and
  // no marker is printed.
  auto out = rt::testing::capture([] { timelib::check_datiso("2001-02-03T04:05Z"); });
  EXPECT_EQ(out.stop_text(), decode_stop);
}

// ----------------------------------------------------------- compare_datiso

struct CompareCase {
  std::string a, b;
  // 1 when b is later than a, -1 when b is earlier, 0 when they are equal to the millisecond.
  int icomp;
};
void PrintTo(const CompareCase& c, std::ostream* os) { *os << case_name(c.a) << "_vs_" << case_name(c.b); }

class CompareDatiso : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareDatiso, OrdersToTheMillisecond) {
  const CompareCase& c = GetParam();
  // 99 is none of the three possible results, so an output that was not set fails the comparison.
  int32_t icomp = 99;
  timelib::compare_datiso(c.a, c.b, icomp);
  EXPECT_EQ(icomp, c.icomp) << c.a << " vs " << c.b;
}

// The first pair differs only in microseconds, 008 against 999, and counts as equal. The fields
// are compared from the year down, so 1999-12-31 comes before 2000-01-01 although its month and
// day are larger. A date-only text stands for midnight: it equals 00:00:00.000 and lies after
// 23:59:59.999 of the day before.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CompareDatiso,
    testing::Values(CompareCase{"2001-02-03T04:05:06.007008Z", "2001-02-03T04:05:06.007999Z", 0},
                    CompareCase{"2001-02-03T23:59:59.999Z", "2001-02-04T00:00:00.000Z", 1},
                    CompareCase{"2001-02-04T00:00:00.000Z", "2001-02-03T23:59:59.999Z", -1},
                    CompareCase{"2001-02-03T04:05:06.007Z", "2001-02-03T04:05:06.008000Z", 1},
                    CompareCase{"2001-02-03T04:05:06.009Z", "2001-02-03T04:05:06.008000Z", -1},
                    CompareCase{"1999-12-31T00:00:00.000Z", "2000-01-01T00:00:00.000Z", 1},
                    // Whole-second and date-only texts: missing digits count as zeros.
                    CompareCase{"2001-02-03T23:00:00Z       ", "2001-02-03T01:00:00.000000Z", -1},
                    CompareCase{"2001-02-03T04:05:06Z", "2001-02-03T04:05:06.000000Z", 0},
                    CompareCase{"2001-02-03T04:05:06Z", "2001-02-03T04:05:06.001000Z", 1},
                    CompareCase{"2001-02-03Z", "2001-02-03T00:00:00.000Z", 0},
                    CompareCase{"2001-02-03Z", "2001-02-02T23:59:59.999Z", -1}));

TEST(CompareDatiso, UnreadableDigitsAreAnInputFailure) {
  // The digits are read here as fixed fields, more strictly than in decode_datiso: "06.5Z" is
  // accepted there but fails here, where three digits are expected after the point. The failure is
  // that of a read, not an error stop.
  for (const char* bad : {"2001-0x-03T04:05:06.007Z", "2001-02-03T04:05:06.0x7Z", "2001-02-03T04:05:06.5Z"}) {
    auto out = rt::testing::capture([&] {
      int32_t icomp = 0;
      timelib::compare_datiso("2001-02-03T04:05:06.007Z", bad, icomp);
    });
    ASSERT_TRUE(out.stop) << bad;
    EXPECT_EQ(out.stop->kind, rt::StopKind::io_failure) << bad;
  }
}

}  // namespace

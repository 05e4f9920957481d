/*
 * Checks text formats in both directions: parsing a format text, writing values as lines, editing
 * a single number into a field, and reading a line back into variables. The writing tests pass
 * tables of format, items and expected lines through one helper, which parses the format and
 * requires it to be valid before comparing the output. The edit functions are also called
 * directly, so that narrow fields and special values are tested without a format around them. The
 * reading tests bind variables to a list of targets, which the fields of the format fill in order,
 * and check the returned status as well as the values.
 */
#include "runtime/format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using rt::fmt::Format;
using rt::fmt::Item;
using rt::fmt::item;

// One written result: the items go to the fields of the format in order, and a table entry with
// more items than fields expects further lines.
struct LineCase {
  const char* format;
  std::vector<Item> items;
  const char* lines;  // the lines joined by '\n'
};

// The ASSERT returns from this helper alone, so a format that fails to parse ends its own case
// while the caller's loop goes on to the next one.
void expect_lines(const LineCase& c) {
  const Format format = Format::parse(c.format);
  ASSERT_TRUE(format.valid()) << c.format << ": " << format.error();
  EXPECT_EQ(rt::fmt::format_items(format, c.items), c.lines) << c.format;
}

// The "edit forms" block of the reference lines, from its listed source values.
TEST(FormatWrite, ReferenceEditForms) {
  // Two rules meet in these rows. A value that does not fit fills its field: 123.45 under f7.4
  // needs the eight characters of 123.4500, so seven asterisks come out. An exponent of three
  // digits takes the place of the letter E: 1.0e-120 is 0.1 times ten to the -119 and ends in
  // "-119".
  const LineCase cases[] = {
      {"(e13.6)", {item(1.234567f)}, " 0.123457E+01"},
      {"(e13.6)", {item(-1.234567f)}, "-0.123457E+01"},
      {"(e13.6)", {item(0.0f)}, " 0.000000E+00"},
      {"(e11.4)", {item(1.0e30f)}, " 0.1000E+31"},
      {"(e15.7)", {item(1.0e-120)}, "  0.1000000-119"},
      {"(e14.6)", {item(1.0e100)}, "  0.100000+101"},
      {"(f7.4)", {item(123.45f)}, "*******"},
      {"(f6.2)", {item(1.0e30f)}, "******"},
      {"(i5)", {item(999999999)}, "*****"},
      {"(f8.2)", {item(-0.001f)}, "   -0.00"},
      {"(f5.2)", {item(0.5f)}, " 0.50"},
      {"(f4.2)", {item(0.5f)}, "0.50"},
      {"(f4.1)", {item(-0.04f)}, "-0.0"},
      {"(3e15.6)",
       {item(1.0f), item(2.0f), item(3.0f), item(4.0f), item(5.0f), item(6.0f)},
       "   0.100000E+01   0.200000E+01   0.300000E+01\n"
       "   0.400000E+01   0.500000E+01   0.600000E+01"},
      {"(5(E11.4,2x),E11.4)",
       {item(1.0f), item(2.0f), item(3.0f), item(4.0f), item(5.0f), item(6.0f), item(7.0f)},
       " 0.1000E+01   0.2000E+01   0.3000E+01   0.4000E+01   0.5000E+01   0.6000E+01\n"
       " 0.7000E+01"},
      {"(a27,1x,3e14.6)",
       {item("2020-02-05T15:00:00.000000Z"), item(1.5f), item(-2.25f), item(1.0e-3f)},
       "2020-02-05T15:00:00.000000Z   0.150000E+01 -0.225000E+01  0.100000E-02"},
      {"(i3,a,i3)", {item(1000), item(","), item(-5)}, "***, -5"},
      {"(\"x=\",f6.3,\" y=\",i4)", {item(1.5f), item(42)}, "x= 1.500 y=  42"},
  };
  for (const auto& c : cases) expect_lines(c);
}

// Layout rules of the writer, each checked against the GNU runtime.
TEST(FormatWrite, LayoutRules) {
  // Reversion in "(a,2(i2,(i1)))" goes back to the outer group and not to the inner (i1). The
  // first line takes q and 1 to 4, the next takes 5 to 8 through the same group of two, and 9
  // starts a third line that ends at the first field without an item.
  const LineCase cases[] = {
      // blanks from nX are written only when something follows them
      {"(i3,2x)", {item(5)}, "  5"},
      {"(i3,2x,'b')", {item(5)}, "  5  b"},
      {"(i2,2x,i2)", {item(5)}, " 5"},
      // a text cut to its first w characters or right-aligned; bare a whole
      {"(a1)", {item("xyz")}, "x"},
      {"(a5,\"|\")", {item("xyz")}, "  xyz|"},
      {"(a)", {item(" abc  ")}, " abc  "},
      {"(13x,a)", {item("t")}, "             t"},
      // quoted texts up to the next data element are still written
      {"(20(a,', '))", {item("x"), item("y"), item("z")}, "x, y, z, "},
      {"(i3,('x'),('y'))", {item(1)}, "  1xy"},
      {"('abc')", {}, "abc"},
      {"(\"x=\",f6.3)", {}, "x="},
      {"(a)", {}, ""},
      {"()", {}, ""},
      {"('it''s',\"a \"\"b\"\"\")", {}, "it'sa \"b\""},
      // reversion to the last top-level group with its repeat count
      {"(a,2(i2,(i1)))",
       {item("q"), item(1), item(2), item(3), item(4), item(5), item(6), item(7), item(8), item(9)},
       "q 12 34\n 56 78\n 9"},
      {"(i2,i3)", {item(1), item(2), item(3)}, " 1  2\n 3"},
      // zero-padded integers and whole-number formats of the programs
      {"(i2.2)", {item(5)}, "05"},
      {"(I4.4,2i2.2)", {item(2020), item(2), item(5)}, "20200205"},
      {"(i2.2,':',i2.2,':',i2.2)", {item(15), item(4), item(5)}, "15:04:05"},
      // scientific form
      {"(es15.5)", {item(1234.5)}, "    1.23450E+03"},
      {"(ES14.6,1x,3f8.3)", {item(6.5), item(1.0), item(-90.0), item(0.25)},
       "  6.500000E+00    1.000 -90.000   0.250"},
      // blanks and case inside the format text are ignored
      {"( A 2 7 , 1X , 3E1 4.6 )", {item("t"), item(1.0f)}, "                          t   0.100000E+01"},
      // 64-bit integers
      {"(i20)", {item(std::int64_t{-9223372036854775807LL - 1})}, "-9223372036854775808"},
  };
  for (const auto& c : cases) expect_lines(c);
}

// Nothing is converted between kinds: the integer 1 under f5.1 gives five asterisks, not 1.0, and
// a real under a4 gives four. The bare a has no width of its own and gives a single asterisk.
TEST(FormatWrite, ItemOfTheWrongKindFillsItsFieldWithAsterisks) {
  const LineCase cases[] = {
      {"(i3,'|',f5.1,'|',e9.2,'|',es9.2,'|',a4,'|',a)",
       {item("t"), item(1), item("u"), item(2), item(1.5f), item(2.5)},
       "***|*****|*********|*********|****|*"},
  };
  for (const auto& c : cases) expect_lines(c);
}

// Items left over normally start another line. Here the part that would be repeated holds no data
// field, so repeating it could never use them up.
TEST(FormatWrite, ItemsNoFormatPassCanTakeAreDropped) {
  // After the first line the repeated part takes no item: the run must end.
  const LineCase cases[] = {
      {"(i3,('x'))", {item(1), item(2)}, "  1x"},
      {"('a',2x)", {item(1)}, "a"},
  };
  for (const auto& c : cases) expect_lines(c);
}

TEST(FormatWrite, AppendsLinesToTheBufferWithoutReallocating) {
  const Format format = Format::parse("(a27,1x,3e14.6)");
  // Eight items for a format of four fields, so each write call appends two lines.
  const Item items[] = {item("2020-02-05T15:00:00.000000Z"), item(1.5f), item(-2.25f), item(1.0e-3f),
                        item("2020-02-05T15:00:00.250000Z"), item(2.0f), item(3.0f), item(4.0f)};
  std::string out = "head\n";
  // A line is 27 + 1 + 3 * 14 = 70 characters and its newline, so five calls of two lines add 710
  // to the 5 of the head. That stays below 1024, and the pointer is taken after the reserve, so a
  // changed pointer means that the buffer was replaced although it had room.
  out.reserve(1024);
  const char* data = out.data();
  for (int n = 0; n < 5; ++n) rt::fmt::write(out, format, items);
  EXPECT_EQ(out.data(), data);
  const std::string pair =
      "2020-02-05T15:00:00.000000Z   0.150000E+01 -0.225000E+01  0.100000E-02\n"
      "2020-02-05T15:00:00.250000Z   0.200000E+01  0.300000E+01  0.400000E+01\n";
  std::string expected = "head\n";
  for (int n = 0; n < 5; ++n) expected += pair;
  EXPECT_EQ(out, expected);
}

// The helper takes a format text or a parsed Format, with the values as plain arguments, and
// returns the line without a newline at its end.
TEST(FormatWrite, FormatLineHelpers) {
  EXPECT_EQ(rt::fmt::format_line("(f8.3)", 2.5f), "   2.500");
  const Format format = Format::parse("(a,i9,a,e12.3,a)");
  EXPECT_EQ(rt::fmt::format_line(format, "n=", 7, " x=", 2.0, "."), "n=        7 x=   0.200E+01.");
  const std::string name = "abc";
  EXPECT_EQ(rt::fmt::format_line("(a5)", name), "  abc");
}

// A format refused by the parser and a default-constructed one behave alike: each write still ends
// a line, so the line count holds, but the item leaves no text.
TEST(FormatWrite, InvalidFormatWritesAnEmptyLine) {
  std::string out;
  const Item one[] = {item(1)};
  rt::fmt::write(out, Format::parse("(g8.3)"), one);
  rt::fmt::write(out, Format(), one);
  EXPECT_EQ(out, "\n\n");
}

// One call of an edit function. For 'i' the value is a whole number held in a double and d is the
// least number of digits, so -5 with w 5 and d 3 gives " -005"; e counts for the two exponent
// forms alone.
struct EditCase {
  char form;  // 'i', 'f', 'e', 's' (ES)
  double value;
  int w, d, e;
  const char* text;
};

// Edit forms on their own, including the narrow fields where the "0" before
// the point is left out, rounding ties, exponent widths and special values.
TEST(EditForms, MatchTheGnuRuntime) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Rounding comes before the test of the width. 0.99999e9 with four digits becomes 0.1000E+10,
  // whose exponent no longer fits the one digit asked for, so the field is asterisks. Ties go to
  // the even digit: 0.125 gives 0.12 and 0.375 gives 0.38, both being exact in binary. A negative
  // value rounded to zero keeps its sign, so -0.4 with no decimals needs the three characters
  // "-0.". Infinity is spelled out once the field has room: eight characters, or nine with a minus
  // sign.
  const EditCase cases[] = {
      {'e', 1.0, 11, 6, 0, ".100000E+01"},
      {'e', -1.0, 11, 6, 0, "***********"},
      {'e', -1.0, 12, 6, 0, "-.100000E+01"},
      {'e', -0.0, 13, 6, 0, "-0.000000E+00"},
      {'e', 1e-100, 9, 2, 0, " 0.10E-99"},
      {'e', 1e-100, 8, 2, 0, "0.10E-99"},
      {'e', -1e-100, 9, 2, 0, "-0.10E-99"},
      {'e', 9.9996, 10, 3, 0, " 0.100E+02"},
      {'e', 0.99996, 10, 3, 0, " 0.100E+01"},
      {'e', 4.9e-324, 14, 6, 0, "  0.494066-323"},
      {'e', 1e100, 14, 6, 3, " 0.100000E+101"},
      {'e', 1e10, 14, 6, 1, "**************"},
      {'e', 1e8, 14, 6, 1, "   0.100000E+9"},
      {'e', 1e8, 14, 6, 4, "0.100000E+0009"},
      {'e', 1e9, 12, 4, 1, "************"},
      {'e', 0.99999e9, 12, 4, 1, "************"},
      {'e', 1.0, 10, 0, 0, "**********"},
      {'s', 2.5, 10, 0, 0, "    2.E+00"},
      {'s', 1.234567, 13, 6, 0, " 1.234567E+00"},
      {'s', 0.0, 13, 6, 0, " 0.000000E+00"},
      {'s', 1e100, 14, 6, 0, "  1.000000+100"},
      {'s', -1e-100, 14, 6, 0, " -1.000000-100"},
      {'s', -1e-100, 9, 2, 0, "-1.00-100"},
      {'s', 9.9996, 10, 3, 0, " 1.000E+01"},
      {'s', 1234.5, 15, 5, 0, "    1.23450E+03"},
      {'f', -0.0, 8, 2, 0, "   -0.00"},
      {'f', 0.0, 1, 0, 0, "*"},
      {'f', 0.0, 2, 0, 0, "0."},
      {'f', 0.4, 2, 0, 0, "0."},
      {'f', -0.4, 2, 0, 0, "**"},
      {'f', -0.4, 3, 0, 0, "-0."},
      {'f', -0.5, 4, 2, 0, "-.50"},
      {'f', 0.5, 3, 2, 0, ".50"},
      {'f', -0.5, 3, 2, 0, "***"},
      {'f', 0.125, 5, 2, 0, " 0.12"},
      {'f', 0.375, 5, 2, 0, " 0.38"},
      {'f', 2.5, 5, 0, 0, "   2."},
      {'f', 99.996, 6, 2, 0, "100.00"},
      {'f', 99.996, 5, 2, 0, "*****"},
      {'f', 1e300, 8, 2, 0, "********"},
      {'f', 1.0, 3, 5, 0, "***"},
      {'f', inf, 2, 1, 0, "**"},
      {'f', inf, 3, 1, 0, "Inf"},
      {'f', -inf, 3, 1, 0, "***"},
      {'f', -inf, 4, 1, 0, "-Inf"},
      {'f', inf, 8, 1, 0, "Infinity"},
      {'f', -inf, 8, 1, 0, "    -Inf"},
      {'f', -inf, 9, 1, 0, "-Infinity"},
      {'e', -inf, 14, 6, 0, "     -Infinity"},
      {'f', nan, 2, 1, 0, "**"},
      {'f', nan, 5, 1, 0, "  NaN"},
      {'e', nan, 14, 6, 0, "           NaN"},
      {'i', -5, 5, 3, 0, " -005"},
      {'i', -5, 3, 3, 0, "***"},
      {'i', 0, 3, 0, 0, "   "},
      {'i', 7, 3, 0, 0, "  7"},
      {'i', -1, 1, -1, 0, "*"},
      {'i', 123456, 6, -1, 0, "123456"},
  };
  for (const auto& c : cases) {
    std::string text;
    // The table's integers are small enough for the cast back from double to be exact. The 's'
    // rows take the default branch.
    switch (c.form) {
      case 'i': text = rt::fmt::edit_i(static_cast<std::int64_t>(c.value), c.w, c.d); break;
      case 'f': text = rt::fmt::edit_f(c.value, c.w, c.d); break;
      case 'e': text = rt::fmt::edit_e(c.value, c.w, c.d, c.e); break;
      default: text = rt::fmt::edit_es(c.value, c.w, c.d, c.e); break;
    }
    EXPECT_EQ(text, c.text) << c.form << c.w << "." << c.d << "e" << c.e << " of " << c.value;
  }
}

// Widths and digit counts far beyond what a number needs must still give exactly the field asked
// for. In the second check the number takes 3 + 600 + 4 = 607 of 700 characters, which leaves 93
// blanks before "-0.15".
TEST(EditForms, AbsurdWidthsStayInBounds) {
  EXPECT_EQ(rt::fmt::edit_f(1.5, 600, 2), std::string(596, ' ') + "1.50");
  EXPECT_EQ(rt::fmt::edit_e(-1.5, 700, 600, 0).substr(0, 98), std::string(93, ' ') + "-0.15");
  // 1e308 has 309 digits before the point, so with the point and three decimals it takes 313 of
  // the 400 characters.
  EXPECT_EQ(rt::fmt::edit_f(1e308, 400, 3).size(), 400u);
  EXPECT_EQ(rt::fmt::edit_i(1, 0), "");
  EXPECT_EQ(rt::fmt::edit_e(1.0, 5, 2, 100000), "*****");
}

TEST(FormatParse, InvalidTextsAreReportedNotFatal) {
  // Groups nested forty deep are refused as well.
  std::string nested(40, '(');
  nested += "i3" + std::string(41, ')');
  // Among the refused texts are a missing width or number of decimals, a repeat count of zero, a
  // repeat count before a quoted text, an empty place between commas, an unclosed quote or
  // parenthesis, and the g and d forms.
  const char* invalid[] = {
      "",        "i3",       "(i3",       "(g8.3)",     "(i)",     "(f8)",     "(f8.)",
      "(e10.0)", "(0i3)",    "(2'ab')",   "('abc)",     "(a0)",    "(i3,,i3)", "(i3,)",
      "(,i3)",   "(e10.3e0)", "(99999999i3)", "(a27,\",\",", "(i3.)",  "(es)",     "(d10.3)",
  };
  for (const char* text : invalid) {
    const Format format = Format::parse(text);
    EXPECT_FALSE(format.valid()) << text;
    EXPECT_FALSE(format.error().empty()) << text;
    // A refused format still gives back the text it was parsed from.
    EXPECT_EQ(format.text(), text);
  }
  EXPECT_FALSE(Format::parse(nested).valid());
  EXPECT_FALSE(Format().valid());
}

// Counts multiply through nested groups: a format whose one record would
// hold more than a million fields and characters is refused when parsed,
// before a reader spins through it or a writer asks for its memory.
TEST(FormatParse, RecordsBeyondAMillionFieldsAndCharactersAreRefused) {
  const std::string hundred(100, 'c');
  // The first product is 10 to the 18th, more than a 32-bit count can hold, and the quoted text of
  // 100 characters counts at its full length. Empty quoted texts count too: a million of them hold
  // no character, yet the format is refused.
  const std::string refused[] = {
      "(1000000(1000000(1000000(1x))),a46)", "(10000(1000('" + hundred + "')))", "(1000000(1000000('')))",
      "(1000(1000x))", "(2(1000000i1))", "(1000000a1,x)", "(1000000(''))",
  };
  for (const std::string& text : refused) {
    const Format format = Format::parse(text);
    EXPECT_FALSE(format.valid()) << text;
    EXPECT_NE(format.error().find("more than 1000000 fields and characters"), std::string::npos) << format.error();
  }
  // "(1000000a1)" lies exactly on the limit and passes, while the same format with one more x is
  // refused above.
  const std::string accepted[] = {"(1000000a1)", "(1000(999x))", "(500000(''))", "(5(E11.4,2x),E11.4)",
                                  "(a27,1x,3e14.6)"};
  for (const std::string& text : accepted) EXPECT_TRUE(Format::parse(text).valid()) << text;
}

TEST(FormatParse, AcceptedSpellings) {
  // A comma may be missing between two fields, x may stand without a count, and text after the
  // closing parenthesis does not make a format invalid.
  const char* valid[] = {"( A27 , 1X , 3E14.6 )", "(i3i3)", "()", "(x,'a')", "(i3)   trailing",
                         "(3f5.2,1x,a)", "(e10.3E2)", "(ES14.6e3)", "(80a)", "(i3.0)"};
  for (const char* text : valid) EXPECT_TRUE(Format::parse(text).valid()) << text << ": " << Format::parse(text).error();
}

TEST(FormatParse, CopiesAndMovesKeepTheProgram) {
  Format a = Format::parse("(i3)");
  Format b = a;
  // The copy b is made before a is moved from, and a is not used afterwards. Writing through b, c
  // and d shows that the parsed fields came along and not just the text.
  Format c = std::move(a);
  Format d;
  d = b;
  EXPECT_EQ(rt::fmt::format_line(b, 1), "  1");
  EXPECT_EQ(rt::fmt::format_line(c, 2), "  2");
  EXPECT_EQ(rt::fmt::format_line(d, 3), "  3");
  EXPECT_EQ(d.text(), "(i3)");
}

// Fixed-field input.
TEST(FormatRead, DataLineOfTheWrittenForm) {
  const Format format = Format::parse("(a27,1x,3e14.6)");
  std::string time;
  float x = 0, y = 0, z = 0;
  // Four targets serve the five parts of the line, because 1x skips a character without taking a
  // target. Each target refers to its variable, so the variables must outlive the read.
  const rt::FreeTarget targets[] = {rt::free_target(rt::TextField{time, 27}), rt::free_target(x),
                                    rt::free_target(y), rt::free_target(z)};
  const std::string line = "2020-02-05T15:00:00.000000Z   0.150000E+01 -0.225000E+01  0.100000E-02";
  ASSERT_EQ(rt::fmt::read(line, format, targets), rt::ReadStatus::ok);
  EXPECT_EQ(time, "2020-02-05T15:00:00.000000Z");
  EXPECT_EQ(x, 1.5f);
  EXPECT_EQ(y, -2.25f);
  EXPECT_EQ(z, 1.0e-3f);
}

struct RealField {
  const char* field;
  float value;
};

TEST(FormatRead, RealFieldsWithImpliedDecimals) {
  const Format format = Format::parse("(f5.2)");
  // Without a point in the field, the last two digits are decimals: " 1234" gives 12.34 and "7"
  // gives 0.07. A point in the field overrules this. Blanks between digits are dropped, so "1 2 3"
  // is 123 and then 1.23. An exponent may follow with its sign alone: "12+1" is 0.12 times ten, or
  // 1.2.
  const RealField cases[] = {
      {"     ", 0.0f},  {"  .  ", 0.0f},   {" 1234", 12.34f}, {"-1234", -12.34f}, {"12.34", 12.34f},
      {"1 2 3", 1.23f}, {"12e1 ", 1.2f},   {"12+1 ", 1.2f},   {"1.2+1", 12.0f},   {"12d-1", 0.012f},
      {"  -  ", 0.0f},  {"1e-50", 0.0f},   {"", 0.0f},        {"7", 0.07f},       {"5.", 5.0f},
      {".5E1", 5.0f},   {"-.5q0", -0.5f},
  };
  for (const auto& c : cases) {
    // The start value differs from all the expected ones, so a blank field that left its variable
    // untouched would not pass for the zero it must store.
    float v = -77.0f;
    const rt::FreeTarget t[] = {rt::free_target(v)};
    EXPECT_EQ(rt::fmt::read(c.field, format, t), rt::ReadStatus::ok) << '"' << c.field << '"';
    EXPECT_EQ(v, c.value) << '"' << c.field << '"';
  }
  double d = 0;
  const rt::FreeTarget t[] = {rt::free_target(d)};
  ASSERT_EQ(rt::fmt::read("   0.1", Format::parse("(f6.0)"), t), rt::ReadStatus::ok);
  EXPECT_EQ(d, 0.1);
  // The field has no exponent letter: 0.1 times ten to the -299 is 1e-300, which needs a double.
  ASSERT_EQ(rt::fmt::read(" 0.1000000000000000-299", Format::parse("(e23.16)"), t), rt::ReadStatus::ok);
  EXPECT_EQ(d, 1e-300);
}

TEST(FormatRead, BadFieldsAreErrors) {
  struct Bad {
    const char* format;
    const char* line;
  };
  // A lone sign is an error for an integer, though it reads as zero for a real. Too large a real
  // such as 1e50 is an error for a float, whereas 1e-50 reads as zero. The last digits of
  // 99999999999 and -2147483649 take them beyond 32 bits.
  const Bad cases[] = {
      {"(f5.2)", "1e   "}, {"(f5.2)", "1.2.3"}, {"(f5.2)", "1,2  "}, {"(f5.2)", "  5, "},
      {"(f5.2)", "1e50 "}, {"(f5.2)", "abc  "}, {"(e9.2)", "1.0e+ab"}, {"(i5)", "  -  "},
      {"(i5)", " 1.0 "}, {"(i11)", "99999999999"}, {"(i11)", "-2147483649"}, {"(i3)", "1a2"},
  };
  for (const auto& c : cases) {
    float f = 0;
    std::int32_t i = 0;
    // The target is chosen to match the kind of the field, so the error comes from the characters
    // read and not from a mismatch of kinds.
    const rt::FreeTarget t[] = {c.format[1] == 'i' ? rt::free_target(i) : rt::free_target(f)};
    EXPECT_EQ(rt::fmt::read(c.line, Format::parse(c.format), t), rt::ReadStatus::error) << c.format << " " << c.line;
  }
}

TEST(FormatRead, IntegersTextsAndShortLines) {
  std::int32_t i = -1, j = -1;
  std::string s;
  const rt::FreeTarget ints[] = {rt::free_target(i), rt::free_target(j)};
  // The first field is the five characters " 1 2 ", which read as 12 with the blanks dropped; the
  // other eleven hold the smallest 32-bit integer.
  ASSERT_EQ(rt::fmt::read(" 1 2 -2147483648", Format::parse("(i5,i11)"), ints), rt::ReadStatus::ok);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(j, std::numeric_limits<std::int32_t>::min());

  // a line shorter than its fields reads as blank-padded
  float x = -1;
  const rt::FreeTarget mixed[] = {rt::free_target(i), rt::free_target(x), rt::free_target(rt::TextField{s, 4})};
  ASSERT_EQ(rt::fmt::read("  7", Format::parse("(i3,f6.2,a4)"), mixed), rt::ReadStatus::ok);
  EXPECT_EQ(i, 7);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(s, "    ");

  // aw into a shorter text keeps its last characters; a shorter field is padded
  const rt::FreeTarget text[] = {rt::free_target(rt::TextField{s, 5})};
  ASSERT_EQ(rt::fmt::read("abcdefgh", Format::parse("(a8)"), text), rt::ReadStatus::ok);
  EXPECT_EQ(s, "defgh");
  ASSERT_EQ(rt::fmt::read("abcdefgh", Format::parse("(a3)"), text), rt::ReadStatus::ok);
  EXPECT_EQ(s, "abc  ");
  // A bare a reads as many characters as the text holds, here five, so it keeps the first ones
  // where a8 above kept the last.
  ASSERT_EQ(rt::fmt::read("abcdefgh", Format::parse("(a)"), text), rt::ReadStatus::ok);
  EXPECT_EQ(s, "abcde");
  ASSERT_EQ(rt::fmt::read("abcdefgh", Format::parse("(2x,a3)"), text), rt::ReadStatus::ok);
  EXPECT_EQ(s, "cde  ");

  // repeat counts and groups on input
  std::int32_t a = 0, b = 0, c = 0;
  const rt::FreeTarget three[] = {rt::free_target(a), rt::free_target(b), rt::free_target(c)};
  ASSERT_EQ(rt::fmt::read("20200205", Format::parse("(I4.4,2i2.2)"), three), rt::ReadStatus::ok);
  EXPECT_EQ(a, 2020);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 5);
  // The commas are passed over by 1x and not treated as separators; c still holds 5 from the read
  // before, so 3 shows that it was set again.
  ASSERT_EQ(rt::fmt::read("1,2,3", Format::parse("(2(i1,1x),i1)"), three), rt::ReadStatus::ok);
  EXPECT_EQ(c, 3);
}

TEST(FormatRead, FormatsThatCannotServeTheTargets) {
  std::int32_t i = 0, j = 0;
  float x = 0;
  const rt::FreeTarget two[] = {rt::free_target(i), rt::free_target(j)};
  // One field for two targets: the line is not gone through again for the second, and the status
  // is end, not error.
  EXPECT_EQ(rt::fmt::read("12", Format::parse("(i1)"), two), rt::ReadStatus::end);
  std::string s;
  const rt::FreeTarget text_int[] = {rt::free_target(rt::TextField{s, 3}), rt::free_target(i)};
  EXPECT_EQ(rt::fmt::read("abcxyz12", Format::parse("(a3,'x',i2)"), text_int), rt::ReadStatus::error);
  EXPECT_EQ(rt::fmt::read("12", Format::parse("(i1"), two), rt::ReadStatus::error);
  const rt::FreeTarget real[] = {rt::free_target(x)};
  // Reading does not convert between kinds either: an i or a field cannot fill a real, nor an f
  // field an integer.
  EXPECT_EQ(rt::fmt::read("12", Format::parse("(i2)"), real), rt::ReadStatus::error);
  EXPECT_EQ(rt::fmt::read("12", Format::parse("(a2)"), real), rt::ReadStatus::error);
  EXPECT_EQ(rt::fmt::read("12", Format::parse("(f2.0)"), two), rt::ReadStatus::error);
  // With no targets the read succeeds, even though the format has a field.
  EXPECT_EQ(rt::fmt::read("12", Format::parse("(i2)"), std::span<const rt::FreeTarget>()), rt::ReadStatus::ok);
}

TEST(FormatRead, WrittenValuesReadBack) {
  const Format format = Format::parse("(3e14.6,f10.3,i6)");
  const float values[] = {3.14159274f, -2.5e-30f, 1.0e30f};
  const std::string line =
      rt::fmt::format_line(format, values[0], values[1], values[2], 123.4567f, -42);
  float a = 0, b = 0, c = 0, d = 0;
  std::int32_t n = 0;
  const rt::FreeTarget t[] = {rt::free_target(a), rt::free_target(b), rt::free_target(c), rt::free_target(d),
                              rt::free_target(n)};
  ASSERT_EQ(rt::fmt::read(line, format, t), rt::ReadStatus::ok);
  // Values come back as they were printed, not as they were held: e14.6 keeps six significant
  // digits, so 3.14159274 returns as 3.14159, and f10.3 turns 123.4567 into 123.457. The other two
  // reals need no more than six digits and return unchanged.
  EXPECT_EQ(a, 3.14159f);
  EXPECT_EQ(b, -2.5e-30f);
  EXPECT_EQ(c, 1.0e30f);
  EXPECT_EQ(d, 123.457f);
  EXPECT_EQ(n, -42);
}

}  // namespace

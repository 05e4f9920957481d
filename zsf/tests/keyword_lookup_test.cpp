// Keyword lookup and positioning on small hand-made headers.
#include <gtest/gtest.h>

#include "runtime/fixed_text.hpp"
#include "runtime/units.hpp"
#include "test_support.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::fit;
using namespace zsf;
using namespace zsf_test;

// Every test here that reads a file does so through this one unit, so a unit left open would carry
// over into the next test.
constexpr int unit = 10;

// The order of the lines matters: lookups run forward from where the unit stands, and keyword
// search ends at START INDEXED_DATA, which is why HIDDEN counts as absent. EMPTY_TEXT ends right
// after the colon and BLANK_TEXT has one blank behind it, two forms that must read alike.
// DATA_FORM is a prefix of DATA_FORMAT, so a match has to cover the whole keyword.
const char* header_text =
    "START KESTAN_FORMAT_FILE\n"
    "PAR FILE_CLASS                (STR): VecTime\n"
    "PAR DATA_FORMAT               (STR): (3e15.6)\n"
    "PAR DATA_FORM                 (STR): Vector\n"
    "PAR DATA_DIMENSION            (INT):    64   120\n"
    "PAR BLOCK_NUMBER              (INT): 12\n"
    "PAR EMPTY_TEXT                (STR):\n"
    "PAR BLANK_TEXT                (STR): \n"
    "VAR SAMPLE_RATE               (DBL), u=Hz        :   0.2500000E+02\n"
    "VAR VOLT_RANGE_MIN            (FLT), u=Volts     :  -5.00\n"
    "PAR ONE_VALUE                 (INT): 3\n"
    "PAR CLOSED_AT_ONCE            (TXT): {}\n"
    "PAR THREE_LINES               (TXT): {\n"
    "one\n"
    "\n"
    "three}\n"
    "PAR AFTER_TEXT                (STR): after\n"
    "END DATA SECTION\n"
    "START INDEXED_DATA\n"
    "PAR HIDDEN                    (STR): after the marker\n"
    "END INDEXED_DATA\n";

// Gives each test a freshly written header and a unit standing at its first line, so no test
// depends on where another one left the unit.
class ZsfLookup : public testing::Test {
 protected:
  void SetUp() override {
    path_ = temp_path("lookup.zsf");
    rt::testing::write_file(path_, header_text);
    // A fatal failure in SetUp keeps the test body from running on a unit that is not open.
    ASSERT_TRUE(rt::units::open_read(unit, path_));
  }
  void TearDown() override { rt::units::close(unit); }
  std::string path_;
};

TEST_F(ZsfLookup, ValuesOfEachKind) {
  // The calls follow the file order, apart from the repeated DATA_DIMENSION and ONE_VALUE. Their
  // output is caught because a successful lookup must print nothing, even when it has to start
  // again from the top.
  std::string out = rt::testing::printed_by([&] {
    EXPECT_EQ(fit("(3e15.6)", par_len), get_paramc("DATA_FORMAT", unit));
    EXPECT_EQ(fit("Vector", par_len), get_paramc("DATA_FORM", unit));
    EXPECT_EQ(64, get_parami("DATA_DIMENSION", unit));
    EXPECT_EQ(120, get_parami2("DATA_DIMENSION", unit));
    EXPECT_EQ(12, get_parami("BLOCK_NUMBER   ", unit));  // trailing blanks of the keyword ignored
    EXPECT_EQ(std::string(par_len, ' '), get_paramc("EMPTY_TEXT", unit));
    EXPECT_EQ(std::string(par_len, ' '), get_paramc("BLANK_TEXT", unit));
    // 25.0 and -5.0f are exact in binary, so plain equality is enough for both real kinds.
    EXPECT_EQ(25.0, get_paramd("SAMPLE_RATE", unit));
    EXPECT_EQ(-5.0f, get_paramr("VOLT_RANGE_MIN", unit));
    EXPECT_EQ(3, get_parami("ONE_VALUE", unit));
    // A missing second integer gives 1, not the unset marker: "3" reads as the pair 3 and 1.
    EXPECT_EQ(1, get_parami2("ONE_VALUE", unit));
  });
  EXPECT_EQ("", out);
  // Out of order: found in the second pass, the unit then stays after it.
  out = rt::testing::printed_by([&] {
    EXPECT_EQ(fit("VecTime", par_len), get_paramc("FILE_CLASS", unit));
    EXPECT_EQ(fit("(3e15.6)", par_len), get_paramc("DATA_FORMAT", unit));
  });
  EXPECT_EQ("", out);
}

// Runs one failing lookup per value kind. Each one leaves the unit rewound, so every case searches
// the whole header and does not depend on the case before it.
TEST_F(ZsfLookup, AbsentKeywordsGiveMarkersAndRewind) {
  struct absent_case {
    std::function<void()> call;
    const char* note;
  };
  const absent_case cases[] = {
      {[] { EXPECT_EQ(fit("undefined", par_len), get_paramc("HIDDEN", unit)); }, "     Value set to undefined"},
      {[] { EXPECT_EQ(unset_int, get_parami("MISSING", unit)); }, "     Value set to 999999999"},
      {[] { EXPECT_EQ(1.0e30, get_paramd("MISSING", unit)); }, "     Value set to 1.D30"},
      {[] { EXPECT_EQ(1.0e30f, get_paramr("MISSING", unit)); }, "     Value set to 1.e30"},
      {[] {
         // Starts at -1 so that the 0 checked below must have been stored by the call.
         std::int32_t n = -1;
         const text_block t = get_paramt("MISSING", unit, n);
         EXPECT_EQ(0, n);
         // Index 49 is the last of the 50 lines, which shows that the marker is not confined to
         // the first line of the block.
         EXPECT_EQ(fit("undefined", txt_len), t[49]);
       },
       "     Value set to undefined"},
  };
  for (const absent_case& c : cases) {
    const std::string out = rt::testing::printed_by(c.call);
    // Three lines are expected: the not-found message, the marker that was returned and the rewind
    // note. The first names the keyword and differs from case to case, so just the other two are
    // compared.
    EXPECT_EQ(3u, rt::testing::lines_of(out).size()) << out;
    EXPECT_EQ(c.note, rt::testing::lines_of(out).at(1));
    EXPECT_EQ("     file rewinded for next use", rt::testing::lines_of(out).at(2));
  }
  // Rewound: the next lookup starts at the first line.
  rt::testing::printed_by([] { EXPECT_EQ(fit("VecTime", par_len), get_paramc("FILE_CLASS", unit)); });
}

// Text starts on the line after the opening brace and runs to the line that holds the closing one.
// That brace stays in the stored text, inner blank lines count, and unused lines are blank. So
// "one", "" and "three}" give a count of 3, while "{}" gives 0.
TEST_F(ZsfLookup, TextBlocks) {
  std::int32_t n = -1;
  text_block t = get_paramt("CLOSED_AT_ONCE", unit, n);
  EXPECT_EQ(0, n);
  EXPECT_EQ(std::string(txt_len, ' '), t[0]);
  t = get_paramt("THREE_LINES", unit, n);
  EXPECT_EQ(3, n);
  EXPECT_EQ(fit("one", txt_len), t[0]);
  EXPECT_EQ(std::string(txt_len, ' '), t[1]);
  EXPECT_EQ(fit("three}", txt_len), t[2]);
  EXPECT_EQ(std::string(txt_len, ' '), t[3]);
  EXPECT_EQ(fit("after", par_len), get_paramc("AFTER_TEXT", unit));
}

// Unlike the value lookups, get_pos searches forward only, goes beyond the START INDEXED_DATA
// marker and leaves the unit just behind the line it found. The rewinds between the steps are
// therefore needed to reach earlier lines again.
TEST_F(ZsfLookup, Positioning) {
  EXPECT_EQ(0, get_pos("END DATA", unit));  // a prefix of "END DATA SECTION"
  std::string line;
  rt::units::read_line(unit, line);
  // The line read is padded with blanks to 255 characters, so the expected text has to be padded
  // too.
  EXPECT_EQ(fit("START INDEXED_DATA", 255), line);
  rt::units::rewind(unit);
  EXPECT_EQ(0, get_pos("START INDEXED_DATA", unit));
  EXPECT_EQ(0, get_pos("END INDEXED_DATA", unit));
  rt::units::rewind(unit);
  // An absent keyword normally returns 1 and rewinds, which is what lets the following search for
  // START INDEXED_DATA succeed.
  std::string out = rt::testing::printed_by([] { EXPECT_EQ(1, get_pos("END KESTAN", unit)); });
  EXPECT_EQ(" *** Keyword END KESTAN not found\n     file rewinded for next use\n", out);
  EXPECT_EQ(0, get_pos("START INDEXED_DATA", unit));
  // The unit already stands behind the marker, so this second search runs to the end of the file.
  // For START INDEXED_DATA that stops the program instead of returning 1; capture turns the stop
  // into a result the test can inspect.
  const rt::testing::Outcome r = rt::testing::capture([] { get_pos("START INDEXED_DATA", unit); });
  EXPECT_EQ("lib_rw_zsf.o/get_pos            : *** ERROR !! Program aborted !", r.stop_text());
}

TEST_F(ZsfLookup, TextBlockCutAtFiftyLines) {
  std::string text = "PAR LONG                      (TXT): {\n";
  for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + "\n";
  text += "end}\nPAR NEXT                      (STR): next\nSTART INDEXED_DATA\n";
  const std::string path = temp_path("long_text.zsf");
  rt::testing::write_file(path, text);
  // Opens the long file on the unit that SetUp had connected to the small header; TearDown then
  // closes it.
  ASSERT_TRUE(rt::units::open_read(unit, path));
  std::int32_t n = 0;
  const text_block t = get_paramt("LONG", unit, n);
  EXPECT_EQ(50, n);
  EXPECT_EQ(fit("line 50", txt_len), t[49]);
  // The rest of the block is passed over by the next lookup.
  EXPECT_EQ(fit("next", par_len), get_paramc("NEXT", unit));
}

// The optional reader: FREQUENCY_RESOLUTION is looked up for spectrograms
// only, the time span is cut to 32 characters, an absent text has count 0.
TEST(ZsfOptionalReader, ResolutionByClassAndSpanCut) {
  // 41 characters long; the first 32 end with the blank after "and", so the expected value is the
  // plain substring without padding.
  const std::string span = "2020-02-05T15:00:00.000000Z and more text";
  const std::string path = temp_path("optional_reader.zsf");
  rt::testing::write_file(path,
                  "PAR TIME_RESOLUTION           (DBL):  0.2000000000E-02\n"
                  "PAR FREQUENCY_RESOLUTION      (DBL):  0.5000000000E+00\n"
                  "PAR TIME_SPAN_FROM            (STR): " + span + "\n"
                  "PAR TITLE                     (STR):   two leading blanks\n"
                  "PAR MISSION_DESCRIPTION       (TXT): {\nline one\nline two}\n"
                  "START INDEXED_DATA\n");
  struct by_class {
    const char* file_class;
    double frequency_resolution;
  };
  for (const by_class& c : {by_class{"VecTime", unset_double_from_real}, by_class{"Spectrogram", 0.5}}) {
    SCOPED_TRACE(c.file_class);
    // The reader takes the class from the global mandatory record, not from this file, so it must
    // be set before the call.
    manda_param.file_class = fit(c.file_class, par_len);
    ASSERT_TRUE(rt::units::open_read(unit, path));
    const std::string out = rt::testing::printed_by([] { zsf_r_optio_param(unit); });
    rt::units::close(unit);
    const optional_param& o = optio_param;
    EXPECT_EQ(0.002, o.time_resolution);
    EXPECT_EQ(c.frequency_resolution, o.frequency_resolution);
    EXPECT_EQ(span.substr(0, span_len), o.time_span_from);
    EXPECT_EQ(fit("undefined", span_len), o.time_span_to);
    // Three blanks follow the colon in the file: the first is the separator and the other two
    // belong to the value.
    EXPECT_EQ(fit("  two leading blanks", par_len), o.title);
    EXPECT_EQ(2, o.mi_de);
    EXPECT_EQ(fit("line two}", txt_len), o.mission_description[1]);
    EXPECT_EQ(0, o.bl_hi);
    EXPECT_EQ(fit("undefined", txt_len), o.history[0]);
    // For VecTime the keyword stands in the file but is not looked up, so neither a value nor a
    // not-found message may appear.
    EXPECT_EQ(out.find("FREQUENCY_RESOLUTION"), std::string::npos) << out;
    EXPECT_NE(out.find(" *   Keyword TIME_SPAN_TO not found\n     Value set to undefined\n"), std::string::npos);
  }
}

TEST(ZsfFormatConversion, WriteAndReadForms) {
  struct conversion {
    bool to_read;
    const char* in;
    const char* out;
  };
  // Towards reading, the quoted comma becomes " 1x", also three characters, so the format keeps
  // its length. Towards writing, just "1x" directly after a comma is replaced; " 1x" with its
  // blank stays as it is, so the two conversions are not inverses.
  const conversion cases[] = {
      {true, "(a27,\",\",a8,\",\",3e15.6)", "(a27, 1x,a8, 1x,3e15.6)"},
      {true, "(3e15.6)", "(3e15.6)"},
      {false, "(a27,1x,a8,1x,3e15.6)", "(a27,\",\",a8,\",\",3e15.6)"},
      {false, "(a27, 1x,a8, 1x,3e15.6)", "(a27, 1x,a8, 1x,3e15.6)"},
      {false, "(a27,1x)", "(a27,\",\")"},  // the closing parenthesis is kept
  };
  for (const conversion& c : cases) {
    std::string out;
    if (c.to_read) {
      zsf_format_w_to_r(c.in, out);
    } else {
      zsf_format_r_to_w(c.in, out);
    }
    EXPECT_EQ(c.out, out) << c.in;
  }
  // The length of the output string on entry counts: an empty one takes the exact length of the
  // result, while this one keeps its 120 characters and is padded with blanks.
  std::string declared(120, ' ');
  zsf_format_r_to_w("(a27,1x,a8)", declared);
  EXPECT_EQ(fit("(a27,\",\",a8)", 120), declared);
}

}  // namespace

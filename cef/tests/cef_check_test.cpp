// The test-side CEF reader on its own fixtures: one good file with an
// INCLUDE, and one small file per rule that breaks that rule once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cef/testing/cef_check.hpp"
#include "runtime/testing/program_run.hpp"

namespace {

using cef_check::Mode;
using cef_check::Rule;

// Joined with "/" and a file name, so the macro must be a string literal without a trailing slash.
// The reader's own paths are compared with this form below: a block from the INCLUDE file has to
// report data_dir + "/good_include.ceh".
const std::string data_dir = TEST_DATA_DIR;

// Stops at the first ASSERT that fails, because the later lines index into the result and
// dereference what the lookups return.
TEST(CefCheck, GoodFileWithInclude) {
  const cef_check::Result r = cef_check::read_file(data_dir + "/good.cef", Mode::whole_file);
  ASSERT_TRUE(r.ok()) << r.report();
  ASSERT_TRUE(r.header_ended);
  // Guards the indexing of variables[0] and variables[1] below.
  ASSERT_EQ(4u, r.variables.size());
  // The INCLUDE file's lines stand in place of the INCLUDE line.
  EXPECT_EQ("time_tags__TEST", r.variables[0].name);
  // An included block keeps its own origin: the path of the .ceh file and a line counted from that
  // file's start, not the place of the INCLUDE line in good.cef.
  EXPECT_EQ(data_dir + "/good_include.ceh", r.variables[0].file);
  EXPECT_EQ(2, r.variables[0].line);
  EXPECT_EQ("B_vec__TEST", r.variables[1].name);
  // value keeps the quotes, while an item's text drops them and records them in its quoted flag,
  // as LABEL_1 shows below.
  EXPECT_EQ("\"Time, centre of interval\"", r.variables[0].find("CATDESC")->value);

  const cef_check::Attribute* labels = r.variable("B_vec__TEST")->find("LABEL_1");
  ASSERT_NE(nullptr, labels);
  ASSERT_EQ(3u, labels->items.size());
  EXPECT_EQ("By", labels->items[1].text);
  EXPECT_TRUE(labels->items[1].quoted);
  EXPECT_EQ("-1.0E31", r.variable("B_vec__TEST")->find("FILLVAL")->value);  // tab indent

  ASSERT_EQ(1u, r.metas.size());
  ASSERT_EQ(1u, r.metas[0].all("ENTRY").size());
  // Inside quotes neither the comma nor the ! has its usual meaning: the comma does not split the
  // value into two items, and the ! does not start a comment.
  EXPECT_EQ("good, with a comma ! and no comment", r.metas[0].find("ENTRY")->items.at(0).text);
  EXPECT_EQ("\"good_include.ceh\"", r.global("INCLUDE")->value);  // its comment removed

  // Record values are compared as written, not as numbers: ".5" and "3." are accepted for reals
  // and must not come back as "0.5" or "3.0". Times pass with or without a fraction of a second.
  const std::vector<std::vector<std::string>> records = {
      {"2001-02-01T00:00:00.000Z", "1.5", "-2.0", "3.0E+01", "7"},
      {"2001-02-01T00:00:01Z", ".5", "-2.1", "3.", "-8"},
  };
  EXPECT_EQ(records, r.records);
}

// A header that passes; each case changes it once.
const std::string base =
    "FILE_NAME = \"x.cef\"\n"                 // 1
    "FILE_FORMAT_VERSION = \"CEF-2.0\"\n"     // 2
    "START_VARIABLE = time_tags__T\n"         // 3
    "   VALUE_TYPE = ISO_TIME\n"              // 4
    "END_VARIABLE = time_tags__T\n"           // 5
    "START_VARIABLE = v__T\n"                 // 6
    "   VALUE_TYPE = FLOAT\n"                 // 7
    "   SIZES = 2\n"                          // 8
    "   DEPEND_0 = time_tags__T\n"            // 9
    "END_VARIABLE = v__T\n"                   // 10
    "DATA_UNTIL = EOF\n"                      // 11
    "2004-02-29T23:59:59.5Z, 1.0, -2.0E-3\n"; // 12

// One edit of base and the single rule it must break. The edit must leave every other rule intact,
// since the test rejects a result that reports any second rule.
struct BadCase {
  const char* what;
  // Must occur in base. When it occurs more than once only the first place changes, so a case
  // needs enough text to hit the line it means.
  const char* find;  // the text replaced (first occurrence)
  const char* replace;
  Rule rule;
  // Counted in the changed text, so inserted or deleted lines shift it. A fault with no line of
  // its own, such as a missing keyword, has 0.
  int line;  // where the fault is reported (0: the file as a whole)
};

const BadCase bad_cases[] = {
    {"a line without =", "START_VARIABLE = v__T\n", "JUST SOME WORDS\nSTART_VARIABLE = v__T\n", Rule::line_syntax, 6},
    {"an open quote", "START_VARIABLE = v__T\n", "TITLE = \"no end\nSTART_VARIABLE = v__T\n", Rule::unterminated_quote, 6},
    {"two bare words", "START_VARIABLE = v__T\n", "TITLE = two words\nSTART_VARIABLE = v__T\n", Rule::value_items, 6},
    {"an empty list item", "START_VARIABLE = v__T\n", "TITLE = a,,b\nSTART_VARIABLE = v__T\n", Rule::value_items, 6},
    {"a text and a word", "START_VARIABLE = v__T\n", "TITLE = \"a\"b\nSTART_VARIABLE = v__T\n", Rule::value_items, 6},
    {"an END of another name", "END_VARIABLE = v__T", "END_VARIABLE = w__T", Rule::block_pairing, 10},
    {"an END without START", "DATA_UNTIL", "END_META = M\nDATA_UNTIL", Rule::block_pairing, 11},
    {"a nested block", "END_VARIABLE = v__T", "START_META = M\nEND_META = M\nEND_VARIABLE = v__T", Rule::block_pairing, 10},
    {"a block open at DATA_UNTIL", "END_VARIABLE = v__T\n", "", Rule::block_pairing, 10},
    {"no FILE_NAME", "FILE_NAME = \"x.cef\"\n", "", Rule::file_name, 0},
    {"FILE_NAME with a path", "\"x.cef\"", "\"dir/x.cef\"", Rule::file_name, 1},
    {"no FILE_FORMAT_VERSION", "FILE_FORMAT_VERSION = \"CEF-2.0\"\n", "", Rule::format_version, 0},
    {"another version", "CEF-2.0", "CEF-1.0", Rule::format_version, 2},
    {"an INCLUDE not found", "DATA_UNTIL", "INCLUDE = \"missing.ceh\"\nDATA_UNTIL", Rule::include, 11},
    {"an INCLUDE with ..", "DATA_UNTIL", "INCLUDE = \"..x.ceh\"\nDATA_UNTIL", Rule::include, 11},
    {"an INCLUDE with a path", "DATA_UNTIL", "INCLUDE = \"sub/x.ceh\"\nDATA_UNTIL", Rule::include, 11},
    {"an unknown VALUE_TYPE", "FLOAT", "REAL", Rule::value_type, 6},
    {"no VALUE_TYPE", "   VALUE_TYPE = ISO_TIME\n", "", Rule::value_type, 3},
    {"SIZES of 0", "SIZES = 2", "SIZES = 0", Rule::sizes, 8},
    {"SIZES not a number", "SIZES = 2", "SIZES = 2, x", Rule::sizes, 8},
    {"DATA short of SIZES", "END_VARIABLE = v__T\n",
     "END_VARIABLE = v__T\nSTART_VARIABLE = f__T\n VALUE_TYPE = INT\n SIZES = 3\n DATA = 1, 2\nEND_VARIABLE = f__T\n",
     Rule::data_count, 14},
    {"DEPEND_0 undefined", "DEPEND_0 = time_tags__T", "DEPEND_0 = time__T", Rule::depend_0, 9},
    {"FILLVAL as a list", "END_VARIABLE = v__T", "   FILLVAL = -99,99\nEND_VARIABLE = v__T", Rule::fillval, 10},
    {"FILLVAL no number", "END_VARIABLE = v__T", "   FILLVAL = abc\nEND_VARIABLE = v__T", Rule::fillval, 10},
    {"no DATA_UNTIL", "DATA_UNTIL = EOF\n2004-02-29T23:59:59.5Z, 1.0, -2.0E-3\n", "", Rule::data_until, 0},
    {"DATA_UNTIL neither EOF nor text", "= EOF", "= END", Rule::data_until, 11},
    {"an end text never met", "= EOF", "= \"END_OF_DATA\"", Rule::end_text, 0},
    {"a record short of a value", ", -2.0E-3", "", Rule::record_count, 12},
    {"a record with a value more", "-2.0E-3", "-2.0E-3, 4", Rule::record_count, 12},
    {"a day that does not exist", "2004-02-29", "2003-02-29", Rule::record_value, 12},
    {"a time without Z", "59.5Z", "59.5", Rule::record_value, 12},
    {"a real with a letter", "1.0,", "1.0x,", Rule::record_value, 12},
};

TEST(CefCheck, EachBadFileFailsForItsReason) {
  const rt::testing::TempDir dir("cef_check_tests");
  {
    // The unchanged base must pass first, otherwise a failing case would not show that its edit is
    // the cause.
    dir.write("x.cef", base);
    const cef_check::Result r = cef_check::read_file(dir.file("x.cef").string(), Mode::whole_file);
    ASSERT_TRUE(r.ok()) << r.report();
    ASSERT_EQ(1u, r.records.size());
  }
  for (const BadCase& c : bad_cases) {
    SCOPED_TRACE(c.what);
    std::string text = base;
    const std::size_t at = text.find(c.find);
    // Stops on a case whose text is not in base; replace would throw std::out_of_range for npos.
    ASSERT_NE(std::string::npos, at);
    text.replace(at, std::string(c.find).size(), c.replace);
    dir.write("x.cef", text);
    const cef_check::Result r = cef_check::read_file(dir.file("x.cef").string(), Mode::whole_file);
    // Allows several errors as long as all are of this rule; only the first one's line is compared
    // below.
    EXPECT_TRUE(r.only({c.rule})) << r.report();
    ASSERT_FALSE(r.errors.empty());
    EXPECT_EQ(c.line, r.errors.front().line) << r.report();
  }
}

TEST(CefCheck, EndTextEndsTheRecords) {
  const rt::testing::TempDir dir("cef_check_tests");
  std::string text = base;
  // 5 is the length of "= EOF".
  text.replace(text.find("= EOF"), 5, "= \"END_OF_FILE\"");
  // The marker follows the one record of base. If reading ran on past it, "not a record" would be
  // taken as a record and break a rule.
  dir.write("x.cef", text + "END_OF_FILE\nnot a record\n");
  const cef_check::Result r = cef_check::read_file(dir.file("x.cef").string(), Mode::whole_file);
  EXPECT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(1u, r.records.size());
}

TEST(CefCheck, FragmentsNeedNoFileKeywordsNorIncludedFiles) {
  const rt::testing::TempDir dir("cef_check_tests");
  const std::string fragment =
      "INCLUDE = \"elsewhere.ceh\"\n"
      "START_VARIABLE = t__T\n"
      "   VALUE_TYPE = ISO_TIME\n"
      "END_VARIABLE = t__T\n";
  dir.write("x.ceh", fragment);
  const cef_check::Result r = cef_check::read_file(dir.file("x.ceh").string(), Mode::fragment);
  EXPECT_TRUE(r.ok()) << r.report();
  // No DATA_UNTIL line was met, which a fragment may lack without an error.
  EXPECT_FALSE(r.header_ended);
  ASSERT_EQ(1u, r.variables.size());
  // The same file as a whole file breaks three rules, and the INCLUDE rule.
  const cef_check::Result whole = cef_check::read_file(dir.file("x.ceh").string(), Mode::whole_file);
  // Needs at least one error of each of the four rules and none of another, so the block itself
  // must still pass.
  EXPECT_TRUE(whole.only({Rule::file_name, Rule::format_version, Rule::data_until, Rule::include})) << whole.report();
  // A fragment still has its blocks paired and its variables typed.
  dir.write("y.ceh", "START_VARIABLE = t__T\n   VALUE_TYPE = TIME\n");
  // The block is still open when the file ends, with no DATA_UNTIL line to reveal it, and TIME is
  // not a known type.
  const cef_check::Result bad = cef_check::read_file(dir.file("y.ceh").string(), Mode::fragment);
  EXPECT_TRUE(bad.only({Rule::block_pairing, Rule::value_type})) << bad.report();
}

TEST(CefCheck, RecordsWithoutMarkerEndAtTheLineEnd) {
  const rt::testing::TempDir dir("cef_check_tests");
  // base already ends its record with a line break, so the added "\n" makes a blank line. It and
  // the comment line must be passed over, neither counted as a record nor reported; "3" and "4."
  // are both valid for FLOAT.
  dir.write("x.cef", base + "\n! comment\n2004-03-01T00:00:00Z, 3, 4.\n");
  const cef_check::Result r = cef_check::read_file(dir.file("x.cef").string(), Mode::whole_file);
  EXPECT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(2u, r.records.size());
}

}  // namespace

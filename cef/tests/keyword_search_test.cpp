// The three keyword searches, their matching rules and where they leave the
// unit; the two text helpers.
#include <gtest/gtest.h>

#include <string>

#include "cef/cef.hpp"
#include "support.hpp"

namespace {

using namespace cef;
using namespace cef_test;

// The order of these lines carries the expectations: FRAME_ORIGIN, DATASET_ID and COMPOUND_DEF
// stand before FRAME, DATA and COMPOUND, so a search for the short name meets the longer one
// first. The record after DATA_UNTIL shows whether a search stayed behind the end line or rewound.
// A line added or moved here changes the expected next lines below.
const std::string header =
    "INCLUDE = name.ceh  ! comment\n"      // 1
    "  FRAME_ORIGIN = \"indented\"\n"      // 2
    "\tTABBED = \"t\"\n"                    // 3
    "FRAME_ORIGIN = \"origin\"\n"          // 4
    "FRAME = \"frame\"\n"                  // 5
    "DATASET_ID = \"ds\"\n"                // 6
    "DATA = 1\n"                           // 7
    "COMPOUND_DEF = \"cd\"\n"              // 8
    "COMPOUND = \"c\"\n"                   // 9
    "NO_EQUAL sign here\n"                 // 10
    "   ! comment = x\n"                   // 11
    "LAST =\n"                             // 12
    "DATA_UNTIL = EOF\n"                   // 13
    "record one\n";                        // 14

// paramc matches from column 1, paramc_new matches with blanks taken out, and go_to matches with
// blanks and tabs taken out but gives back no value.
enum class Search { paramc, paramc_new, go_to };

struct MatchCase {
  const char* what;
  Search search;
  const char* keyword;
  // An empty string is not null: LAST is found with a blank value. The go_to rows hold null even
  // where the keyword is found, because their value is not checked.
  const char* value;   // expected value (padded to 255); null: not found
  const char* next;    // the line read after the search
};

const MatchCase match_cases[] = {
    {"value keeps blank, name and comment", Search::paramc, "INCLUDE", " name.ceh  ! comment", "  FRAME_ORIGIN = \"indented\""},
    {"column 1 skips a blank indent", Search::paramc, "FRAME_ORIGIN", " \"origin\"", "FRAME = \"frame\""},
    {"blank-free match finds it", Search::paramc_new, "FRAME_ORIGIN", " \"indented\"", "\tTABBED = \"t\""},
    {"FRAME takes FRAME_ORIGIN", Search::paramc, "FRAME", " \"origin\"", "FRAME = \"frame\""},
    {"FRAME takes FRAME_ORIGIN, blank-free", Search::paramc_new, "FRAME", " \"indented\"", "\tTABBED = \"t\""},
    {"DATA takes DATASET_ID", Search::paramc, "DATA", " \"ds\"", "DATA = 1"},
    {"COMPOUND takes COMPOUND_DEF", Search::paramc_new, "COMPOUND", " \"cd\"", "COMPOUND = \"c\""},
    {"a keyword with its = and trailing blanks", Search::paramc, "COMPOUND =   ", " \"c\"", "NO_EQUAL sign here"},
    {"a tab indent found only by go_to_keyword", Search::go_to, "TABBED", nullptr, "FRAME_ORIGIN = \"origin\""},
    {"a tab indent not found blank-free", Search::paramc_new, "TABBED", nullptr, "record one"},
    {"a tab indent not found in column 1", Search::paramc, "TABBED", nullptr, "INCLUDE = name.ceh  ! comment"},
    {"go_to_keyword ignores blanks around =", Search::go_to, "FRAME_ORIGIN=\"origin\"", nullptr, "FRAME = \"frame\""},
    {"go_to_keyword skips a comment line", Search::go_to, "!comment", nullptr, "record one"},
    {"a line ending with = has a blank value", Search::paramc, "LAST", "", "DATA_UNTIL = EOF"},
};

// Gives the three searches one call form with DATA_UNTIL as the end text. go_to_keyword has no
// data_reach argument, so that variable keeps its value and the result is an empty string.
std::string run_search(Search s, const char* keyword, std::int32_t& data_reach) {
  switch (s) {
    case Search::paramc: return get_cef_paramc(keyword, unit, data_reach, "DATA_UNTIL");
    case Search::paramc_new: return get_cef_paramc_new(keyword, unit, data_reach, "DATA_UNTIL");
    case Search::go_to: go_to_keyword(keyword, unit); return "";
  }
  return "";
}

TEST(KeywordSearch, MatchingRules) {
  OpenFile file(header);
  for (const MatchCase& c : match_cases) {
    SCOPED_TRACE(c.what);
    rt::units::rewind(unit);
    // Fresh for each row, since the searches set it to 1 but not back to 0; a row that finds
    // nothing would otherwise spoil the next one that finds its keyword.
    std::int32_t data_reach = 0;
    std::string value;
    const Outcome out = capture([&] { value = run_search(c.search, c.keyword, data_reach); });
    ASSERT_FALSE(out.stop) << out.stop_text();
    if (c.search != Search::go_to) {
      EXPECT_EQ(c.value ? padded(c.value) : blank255(), value);
      // For LAST the value is 255 blanks, just as for a missing keyword, so only data_reach tells
      // the two apart.
      EXPECT_EQ(c.value ? 0 : 1, data_reach);
    }
    EXPECT_EQ(c.next, next_line());
  }
}

// The steps share one open file and one data_reach, so each starts where the one before left the
// unit; their order matters.
TEST(KeywordSearch, EndTextOfEachSearch) {
  OpenFile file(header);
  std::int32_t data_reach = 0;
  // get_cef_paramc: the end text rewinds; "DATA_UNTIL =" adds a console line.
  Outcome out = capture([&] { EXPECT_EQ(blank255(), get_cef_paramc("ABSENT", unit, data_reach, "DATA_UNTIL =")); });
  EXPECT_EQ(1, data_reach);
  EXPECT_EQ(std::vector<std::string>{" ****DATA_UNTIL = \"END_OF_FILE reached\""}, out.lines());
  EXPECT_EQ("INCLUDE = name.ceh  ! comment", next_line());
  out = capture([&] { get_cef_paramc("ABSENT", unit, data_reach, "DATA_UNTIL"); });
  EXPECT_TRUE(out.lines().empty());
  EXPECT_EQ("INCLUDE = name.ceh  ! comment", next_line());
  // A line that begins with the end text and the keyword ends the search.
  rt::units::rewind(unit);
  data_reach = 0;
  out = capture([&] { EXPECT_EQ(blank255(), get_cef_paramc("DATA_UNTIL", unit, data_reach, "DATA_UNTIL")); });
  // The DATA_UNTIL line is both keyword and end text here, and the end text wins: blank value,
  // data_reach 1.
  EXPECT_EQ(1, data_reach);
  // After the end text, the next search starts again at the first line.
  EXPECT_EQ(padded(" name.ceh  ! comment"), get_cef_paramc("INCLUDE", unit, data_reach, "DATA_UNTIL"));
  // get_cef_paramc_new stays after the end line and prints nothing.
  out = capture([&] { get_cef_paramc_new("ABSENT", unit, data_reach, "DATA_UNTIL ="); });
  EXPECT_TRUE(out.lines().empty());
  EXPECT_EQ("record one", next_line());
  // data_reach is never set back to 0.
  rt::units::rewind(unit);
  // FRAME is found, yet the 1 from the earlier searches remains, so a caller must clear data_reach
  // itself before relying on it.
  get_cef_paramc("FRAME", unit, data_reach, "DATA_UNTIL");
  EXPECT_EQ(1, data_reach);
}

TEST(KeywordSearch, GoToKeywordAtDataUntil) {
  OpenFile file(header);
  Outcome out = capture([] { go_to_keyword("DATA_UNTIL", unit); });
  EXPECT_EQ(std::vector<std::string>{" cef file read until \"DATA_UNTIL\" keyword"}, out.lines());
  EXPECT_EQ("record one", next_line());
  // Needed because the first search left the unit behind DATA_UNTIL, where a second one would run
  // into the end of the file and stop.
  rt::units::rewind(unit);
  out = capture([] { go_to_keyword("DUMMY", unit); });
  EXPECT_EQ(std::vector<std::string>{" *** Keyword DUMMY not found before \"DATA_UNTIL\""}, out.lines());
  EXPECT_EQ("record one", next_line());
}

// A matching line without an equal sign ends the search at once. The result is blank with
// data_reach still 0, so the printed message is what sets it apart from a keyword with a blank
// value.
TEST(KeywordSearch, LineWithoutEqualSign) {
  OpenFile file(header);
  for (Search s : {Search::paramc, Search::paramc_new}) {
    rt::units::rewind(unit);
    std::int32_t data_reach = 0;
    std::string value;
    const Outcome out = capture([&] { value = run_search(s, "NO_EQUAL", data_reach); });
    EXPECT_EQ(std::vector<std::string>{" *** NO_EQUAL cannot be found"}, out.lines());
    EXPECT_EQ(blank255(), value);
    EXPECT_EQ(0, data_reach);
    EXPECT_EQ("   ! comment = x", next_line());
  }
}

// With no end text in the file, a missing keyword leads to an error stop instead of a return, for
// all three searches.
TEST(KeywordSearch, EndOfFileStops) {
  // No DATA_UNTIL, and a comment line last.
  OpenFile file("A = 1\n! last line is a comment\n");
  const std::vector<std::string> eof_lines = {" *** eof reached", "     Program aborted !!!"};
  for (Search s : {Search::paramc, Search::paramc_new, Search::go_to}) {
    ASSERT_TRUE(rt::units::open_read(unit, file.path()));  // the stop closed it
    std::int32_t data_reach = 0;
    const Outcome out = capture([&] { run_search(s, "ABSENT", data_reach); });
    EXPECT_TRUE(error_stop(out));
    EXPECT_EQ("*** EOF REACHED, program aborted", out.stop_text());
    EXPECT_EQ(eof_lines, out.lines());
  }
}

TEST(KeywordSearch, LineBuffersOf255And300) {
  // KEY= and 290 characters make a line of 294, too long for the 255 buffer but not for the 300
  // one. The first search keeps 255 - 4 = 251 characters of the value; the second reads all 290
  // and cuts them to 255.
  const std::string long_value(290, 'v');
  OpenFile file("KEY=" + long_value + "\nDATA_UNTIL = EOF\n");
  std::int32_t data_reach = 0;
  // 255-character buffer: 251 characters after "=".
  EXPECT_EQ(padded(std::string(251, 'v')), get_cef_paramc("KEY", unit, data_reach, "DATA_UNTIL"));
  rt::units::rewind(unit);
  // 300-character buffer: the value cut to 255.
  EXPECT_EQ(std::string(255, 'v'), get_cef_paramc_new("KEY", unit, data_reach, "DATA_UNTIL"));
}

TEST(KeywordSearch, GoBackToTheBeginningTakesTheFirstNameWithThePrefix) {
  OpenFile file(
      "START_VARIABLE = FILE_TYPE_VERSION\n"
      "   UNITS = \"a\"\n"
      "END_VARIABLE = FILE_TYPE_VERSION\n"
      "START_VARIABLE\t=\tFILE_TYPE\n"
      "   UNITS = \"b\"\n"
      "END_VARIABLE = FILE_TYPE\n"
      "DATA_UNTIL = EOF\n");
  // Forward from the first block, blanks and tabs around "=" do not count.
  go_to_keyword("START_VARIABLE=FILE_TYPE_VERSION", unit);
  // Starts behind the first block on purpose: from the top, this keyword would also match
  // FILE_TYPE_VERSION, as a prefix.
  go_to_keyword("START_VARIABLE=FILE_TYPE  ", unit);
  EXPECT_EQ("   UNITS = \"b\"", next_line());
  // From the file start, the first block whose name begins with the name.
  go_back_to_the_beginning(unit, "FILE_TYPE   ");
  EXPECT_EQ("   UNITS = \"a\"", next_line());
  // The unit now stands past the first START_VARIABLE line, so reaching block a again shows that
  // the search begins at the file start.
  go_back_to_the_beginning(unit, "FILE_TYPE_V");
  EXPECT_EQ("   UNITS = \"a\"", next_line());
}

// Both results are as long as the input, since removed characters come back as trailing blanks.
// suppress_blank leaves tabs alone; suppress_tab drops the leading blanks as well as the tabs, but
// keeps inner blanks.
struct TextCase {
  const char* in;
  const char* blank_free;
  const char* tab_free;
};

TEST(KeywordSearch, SuppressBlankAndTab) {
  const TextCase cases[] = {
      {"  a b  c ", "abc      ", "a b  c   "},
      {"\t a\tb ", "\ta\tb  ", " ab   "},
      {"  \t x\t", "\tx\t   ", " x    "},  // a blank left in front of a deleted tab stays
      {"    ", "    ", "    "},
      {"", "", ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.in);
    // Two copies, because each helper changes its argument in place.
    std::string a = c.in, b = c.in;
    suppress_blank(a);
    suppress_tab(b);
    EXPECT_EQ(c.blank_free, a);
    EXPECT_EQ(c.tab_free, b);
  }
}

}  // namespace

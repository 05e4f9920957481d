// The counters and the header readers on small hand-made headers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cef/cef.hpp"
#include "runtime/fixed_text.hpp"
#include "support.hpp"

namespace {

using namespace cef;
using namespace cef_test;

// A count of zero or less gives an empty text, so the limit tests can ask for any number of lines;
// the line must bring its own line end.
std::string repeated(const std::string& line, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += line;
  return out;
}

// The numbers at the right are the line numbers the positioning steps of the counter test rely on,
// so a line added or moved here changes its counts. The last three lines stand after DATA_UNTIL
// and would each raise a count by one if a counter read on into the data.
const std::string counted_header =
    "FILE_NAME = \"x.cef\"\n"                                   // 1
    "INCLUDE = a.ceh\n"                                         // 2
    "START_META = M1\n   ENTRY = \"e\"\nEND_META = M1\n"        // 3-5
    " START_META = indented, not counted\n"                     // 6
    "START_VARIABLE = V1\nEND_VARIABLE = V1\n"                  // 7-8
    "INCLUDE = \"b.ceh\"  ! second\n"                           // 9
    "START_META = M2\nEND_META = M2\n"                          // 10-11
    "START_VARIABLE = V2\nEND_VARIABLE = V2\n"                  // 12-13
    "DATA_UNTIL = EOF\n"                                        // 14
    "START_META = in the data part\n"
    "START_VARIABLE = in the data part\n"
    "INCLUDE = in the data part\n";

TEST(HeaderCounters, CountUpToDataUntilAndRewind) {
  OpenFile file(counted_header);
  std::int32_t n = 0;
  cef_find_n_include(unit, n);
  EXPECT_EQ(2, n);
  EXPECT_EQ("FILE_NAME = \"x.cef\"", next_line());
  n = 5;  // the counters add to the count given
  cef_find_n_metadata(unit, n);
  EXPECT_EQ(7, n);  // from the current position (line 2): M1 and M2
  EXPECT_EQ("FILE_NAME = \"x.cef\"", next_line());
  for (int i = 0; i < 6; ++i) next_line();  // after line 7
  n = 0;
  cef_find_n_metadata(unit, n);
  EXPECT_EQ(1, n);
  next_line();
  n = 0;
  cef_find_n_variables(unit, n);  // rewinds first
  EXPECT_EQ(2, n);
  EXPECT_EQ("FILE_NAME = \"x.cef\"", next_line());
}

// The limit is inclusive: 100 INCLUDE lines give a count and no stop, the 101st ends the run.
TEST(HeaderCounters, HundredIncludesAcceptedAndOneMoreStops) {
  {
    OpenFile file(repeated("INCLUDE = x.ceh\n", 100) + "DATA_UNTIL = EOF\n");
    std::int32_t n = 0;
    const Outcome out = capture([&] { cef_find_n_include(unit, n); });
    EXPECT_FALSE(out.stop);
    EXPECT_EQ(100, n);
  }
  OpenFile file(repeated("INCLUDE = x.ceh\n", 101) + "DATA_UNTIL = EOF\n");
  std::int32_t n = 0;
  const Outcome out = capture([&] { cef_find_n_include(unit, n); });
  EXPECT_TRUE(error_stop(out));
  EXPECT_EQ("*** PROGRAM ABORTED *** in subroutine cef_find_n_include", out.stop_text());
  // The count is printed right-justified in twelve columns, nine blanks before 101, and the stop
  // text is printed too, with a leading blank that stop_text() does not have.
  const std::vector<std::string> lines = {" n_include=         101",
                                          " *** PROGRAM ABORTED *** in subroutine cef_find_n_include"};
  EXPECT_EQ(lines, out.lines());
}

// Both lines of the block are well formed; it is the missing DATA_UNTIL line that stops the
// counter, in a .ceh file as well.
TEST(HeaderCounters, HeaderFileWithoutDataUntilStops) {
  OpenFile file("START_VARIABLE = t\nEND_VARIABLE = t\n", "x.ceh");
  std::int32_t n = 0;
  const Outcome out = capture([&] { cef_find_n_variables(unit, n); });
  EXPECT_TRUE(error_stop(out));
  EXPECT_EQ("*** EOF REACHED, program aborted", out.stop_text());
}

TEST(HeaderReaders, IncludeNames) {
  OpenFile file(
      "INCLUDE = C1_CH_A.ceh  ! the first\n"
      "INCLUDE = \"C1_CH_B.ceh\"\n"
      "INCLUDE=noext  ! cut to three characters\n"
      "INCLUDE=C1.cehX.ceh\n"
      "DATA_UNTIL = \"END_OF_FILE\"\n");
  std::int32_t n = 0;
  // The counter leaves the unit rewound, so the names can be read from the first line without a
  // rewind here.
  cef_find_n_include(unit, n);
  ASSERT_EQ(4, n);
  std::vector<std::string> names;
  // The trailing blanks of the directory are dropped before the name is joined to it, and an empty
  // vector receives names without padding.
  cef_r_include(unit, n, names, "data/   ");
  // A name runs to one character past its first ".ceh". That keeps the closing quote of the second
  // name and cuts C1.cehX.ceh to C1.cehX; after C1_CH_A.ceh the extra character is a blank and is
  // lost. Without ".ceh" three characters remain, so noext becomes noe.
  const std::vector<std::string> expected = {"data/C1_CH_A.ceh", "data/\"C1_CH_B.ceh\"", "data/noe", "data/C1.cehX"};
  EXPECT_EQ(expected, names);
  // Names of the caller's length, a blank directory.
  rt::units::rewind(unit);
  std::vector<std::string> fixed(2, std::string(64, ' '));
  cef_r_include(unit, 2, fixed, "");
  // Strings that come in with 64 characters keep that length and are filled with blanks. Quotes
  // count as part of the name here too.
  EXPECT_EQ(rt::fit("C1_CH_A.ceh", 64), fixed[0]);
  EXPECT_EQ(rt::fit("\"C1_CH_B.ceh\"", 64), fixed[1]);
}

TEST(HeaderReaders, BlockNamesLeftJustified) {
  OpenFile file(counted_header);
  std::int32_t n = 0;
  cef_find_n_metadata(unit, n);
  // The 64 blanks set the length of the names returned, as the padded expectations show; the empty
  // vector used for the variables below gets bare names.
  std::vector<std::string> names(static_cast<std::size_t>(n), std::string(64, ' '));
  cef_r_metadata(unit, n, names);
  EXPECT_EQ(rt::fit("M1", 64), names[0]);
  EXPECT_EQ(rt::fit("M2", 64), names[1]);
  n = 0;
  cef_find_n_variables(unit, n);
  std::vector<std::string> vars;
  cef_r_variables(unit, n, vars);
  EXPECT_EQ((std::vector<std::string>{"V1", "V2"}), vars);
  // A count larger than the blocks present: the end text rewinds and the
  // search starts again from the first line.
  rt::units::rewind(unit);
  std::vector<std::string> three;
  const Outcome out = capture([&] { cef_r_metadata(unit, 3, three); });
  // The search that meets the end text uses up the third place: it stays empty and does not become
  // M1 again, and the message appears once.
  EXPECT_EQ((std::vector<std::string>{"M1", "M2", ""}), three);
  EXPECT_EQ(std::vector<std::string>{" ****DATA_UNTIL = \"END_OF_FILE reached\""}, out.lines());
}

// The ENTRY lines vary in indent: none, three or six blanks are accepted, a tab is not. The long
// block stands before the short one so that entries left over from it would show.
const std::string meta_header =
    "START_META =   LOGICAL_FILE_ID\n"
    "   VALUE_TYPE = CHAR \n"
    "   ENTRY = \"one\"\n"
    "ENTRY = two\n"
    "      ENTRY =   \"three\", \"3\"  ! with a comment\n"
    "\tENTRY = \"tab-indented, not read\"\n"
    "END_META = LOGICAL_FILE_ID\n"
    "START_META = SHORT\n"
    "   ENTRY = \"only\"\n"
    "END_META = SHORT\n"
    "START_META = EMPTY_ENTRY\n"
    "   ENTRY = \"a\"\n"
    "   ENTRY =\n"
    "   ENTRY = \"after the empty one\"\n"
    "END_META = EMPTY_ENTRY\n"
    "DATA_UNTIL = EOF\n";

// The order matters: the count sizes the name list, and the names tell cef_r_entry which blocks to
// look for. The names go back to the caller because the blocks do not carry them.
std::vector<cef_meta> read_metadata(std::vector<std::string>& names) {
  std::int32_t n = 0;
  cef_find_n_metadata(unit, n);
  cef_r_metadata(unit, n, names);
  std::vector<cef_meta> blocks;
  cef_r_entry(unit, blocks, n, names);
  return blocks;
}

TEST(HeaderReaders, MetadataBlocks) {
  OpenFile file(meta_header);
  std::vector<std::string> names;
  const std::vector<cef_meta> blocks = read_metadata(names);
  ASSERT_EQ(3u, blocks.size());
  EXPECT_EQ((std::vector<std::string>{"LOGICAL_FILE_ID", "SHORT", "EMPTY_ENTRY"}), names);
  // Three entries, a blank fourth; the value type left-justified.
  EXPECT_EQ(padded("CHAR"), blocks[0].value_type);
  EXPECT_EQ(padded("\"one\""), blocks[0].entry[0]);
  EXPECT_EQ(padded("two"), blocks[0].entry[1]);
  // Everything after the equals sign is kept but for the leading blanks: quotes, commas and the
  // trailing comment included.
  EXPECT_EQ(padded("\"three\", \"3\"  ! with a comment"), blocks[0].entry[2]);
  // The tab-indented line would have landed in this slot.
  EXPECT_EQ(blank255(), blocks[0].entry[3]);
  EXPECT_EQ(blank255(), blocks[0].name);  // names come from metadata_names
  // No value type; no entry of the longer block before stays behind.
  EXPECT_EQ(blank255(), blocks[1].value_type);
  EXPECT_EQ(padded("\"only\""), blocks[1].entry[0]);
  for (std::size_t j = 1; j < entry_slots; ++j) EXPECT_EQ(blank255(), blocks[1].entry[j]) << j;
  // An empty ENTRY ends the list.
  EXPECT_EQ(padded("\"a\""), blocks[2].entry[0]);
  // The list stops at the line without a value, so the text of the third ENTRY line reaches
  // neither this slot nor the next.
  EXPECT_EQ(blank255(), blocks[2].entry[1]);
  EXPECT_EQ(blank255(), blocks[2].entry[2]);
}

// At most 199 entries fit, at indices 0 to 198, so a full block still has a blank slot at index
// 199 after its last entry.
TEST(HeaderReaders, EntryLimit) {
  const auto block = [](int entries) {
    return "START_META = BIG\n" + repeated("   ENTRY = \"e\"\n", entries) + "END_META = BIG\nDATA_UNTIL = EOF\n";
  };
  {
    OpenFile file(block(199));
    std::vector<std::string> names;
    const std::vector<cef_meta> blocks = read_metadata(names);
    EXPECT_EQ(padded("\"e\""), blocks[0].entry[198]);
    EXPECT_EQ(blank255(), blocks[0].entry[199]);
  }
  OpenFile file(block(250));
  std::vector<std::string> names;
  // The stop happens inside cef_r_entry, so no blocks come back. The message gives the full 250
  // lines of the block, not the number at which the limit was passed.
  const Outcome out = capture([&] { read_metadata(names); });
  EXPECT_TRUE(error_stop(out));
  EXPECT_EQ("lib_rw_cef.o/cef_r_entry        : *** ERROR !! Program aborted !", out.stop_text());
  EXPECT_EQ(std::vector<std::string>{" *** metadata block BIG holds 250 ENTRY lines; at most 199 can be read"}, out.lines());
}

// The order of lines and blocks is part of the test. FRAME_ORIGIN, DATASET_ID and COMPOUND_DEF
// stand where a search for FRAME, DATA or COMPOUND by its first letters meets them first, and
// FILE_TYPE_VERSION stands before FILE_TYPE for the same reason.
const std::string variable_header =
    "START_VARIABLE = time_tags__DS\n"
    "   CATDESC = \"time\"\n"
    "   VALUE_TYPE = ISO_TIME\n"
    "END_VARIABLE = time_tags__DS\n"
    "START_VARIABLE = B__DS\n"
    "  FRAME_ORIGIN = \"origin\"\n"
    "  FRAME = \"frame\"\n"
    "  FIELDNAM   =   \"Magnetic field\"\n"
    "  DATASET_ID = \"ds\"\n"
    "  COMPOUND_DEF = \"def\"\n"
    "  COMPOUND = \"c\"\n"
    "\tUNITS = \"tab-indented, not read\"\n"
    "   SIZES = 3\n"
    "   DEPEND_0 = time_tags__DS\n"
    "END_VARIABLE = B__DS\n"
    "START_VARIABLE = FILE_TYPE_VERSION\n"
    "   SCALEMIN = \"v\"\n"
    "END_VARIABLE = FILE_TYPE_VERSION\n"
    "START_VARIABLE = FILE_TYPE\n"
    "   CATDESC = \"file type\"\n"
    "   SCALEMIN = \"t\"\n"
    "END_VARIABLE = FILE_TYPE\n"
    "DATA_UNTIL = EOF\n";

// Only the last reader runs under capture; a stop in the count or in the names is not caught here.
// Callers must look at out before they index the result, which may be incomplete after a stop.
std::vector<cef_parameter> read_variables(std::int32_t& n, Outcome& out) {
  // The counter adds to the value it is given, so it has to start from zero.
  n = 0;
  cef_find_n_variables(unit, n);
  std::vector<std::string> names(static_cast<std::size_t>(n), std::string(64, ' '));
  cef_r_variables(unit, n, names);
  std::vector<cef_parameter> vars;
  out = capture([&] { cef_r_parameter(unit, vars, n, names); });
  return vars;
}

TEST(HeaderReaders, VariableBlocks) {
  OpenFile file(variable_header);
  std::int32_t n = 0;
  Outcome out;
  const std::vector<cef_parameter> vars = read_variables(n, out);
  ASSERT_FALSE(out.stop) << out.stop_text();
  ASSERT_EQ(4u, vars.size());

  EXPECT_EQ(padded("\"time\""), vars[0].catdesc);
  EXPECT_EQ(padded("ISO_TIME"), vars[0].value_type);
  EXPECT_EQ(blank255(), vars[0].units);
  // The name in START_VARIABLE is not copied into the record; parameter_id stays blank.
  EXPECT_EQ(blank255(), vars[0].parameter_id);

  const cef_parameter& b = vars[1];
  EXPECT_EQ(padded("\"origin\""), b.frame);  // FRAME_ORIGIN comes first
  EXPECT_EQ(padded("\"origin\""), b.frame_origin);
  EXPECT_EQ(padded("\"Magnetic field\""), b.fieldnam);
  // The block has no DATA line of its own, so one DATASET_ID line fills two fields.
  EXPECT_EQ(padded("\"ds\""), b.data);  // DATA takes the DATASET_ID line
  EXPECT_EQ(padded("\"ds\""), b.dataset_id);
  EXPECT_EQ(padded("\"def\""), b.compound);  // COMPOUND takes COMPOUND_DEF
  EXPECT_EQ(padded("3"), b.sizes);
  EXPECT_EQ(padded("time_tags__DS"), b.depend_0);
  EXPECT_EQ(blank255(), b.units);  // tab-indented
  EXPECT_EQ(blank255(), b.catdesc);
  // The next block does have a SCALEMIN, "v", but END_VARIABLE in the first column ends the search
  // before it.
  EXPECT_EQ(blank255(), b.scalemin);  // never from the next block

  // FILE_TYPE: its CATDESC from its own block, its other attributes from the
  // first block whose name begins with FILE_TYPE.
  EXPECT_EQ(padded("\"v\""), vars[2].scalemin);
  EXPECT_EQ(padded("\"file type\""), vars[3].catdesc);
  // The block's own SCALEMIN is "t"; getting "v" shows that the search by name stopped at
  // FILE_TYPE_VERSION.
  EXPECT_EQ(padded("\"v\""), vars[3].scalemin);
}

// An END_VARIABLE line counts only from the first column. The indented one is passed over, and the
// attributes up to the next such line go to B__DS.
TEST(HeaderReaders, IndentedEndLineRunsIntoTheNextBlock) {
  OpenFile file(
      "START_VARIABLE = B__DS\n"
      "   SIZES = 3\n"
      "  END_VARIABLE = B__DS\n"
      "START_VARIABLE = next__DS\n"
      "   UNITS = \"nT\"\n"
      "   CATDESC = \"next\"\n"
      "END_VARIABLE = next__DS\n"
      "DATA_UNTIL = EOF\n");
  std::vector<cef_parameter> vars;
  // One block is asked for, yet UNITS and CATDESC come from the block of next__DS.
  const Outcome out = capture([&] { cef_r_parameter(unit, vars, 1, {"B__DS"}); });
  ASSERT_FALSE(out.stop) << out.stop_text();
  EXPECT_EQ(padded("3"), vars[0].sizes);
  EXPECT_EQ(padded("\"nT\""), vars[0].units);
  EXPECT_EQ(padded("\"next\""), vars[0].catdesc);
}

// The list of names must hold at least as many names as blocks asked for: two blocks with one name
// stop, and so does one block with none.
TEST(HeaderReaders, MoreBlocksAskedThanNamesGivenStops) {
  OpenFile file(meta_header);
  std::vector<cef_meta> blocks;
  std::vector<cef_parameter> vars;
  Outcome out = capture([&] { cef_r_entry(unit, blocks, 2, {"LOGICAL_FILE_ID"}); });
  EXPECT_EQ("lib_rw_cef.o/cef_r_entry        : *** ERROR !! Program aborted !", out.stop_text());
  out = capture([&] { cef_r_parameter(unit, vars, 1, {}); });
  EXPECT_EQ("lib_rw_cef.o/cef_r_parameter    : *** ERROR !! Program aborted !", out.stop_text());
}

}  // namespace

// The block readers find each block as a search from the file start would,
// and read a header of many blocks in one pass's worth of reading.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cef/cef.hpp"
#include "support.hpp"

namespace {

using namespace cef;
using namespace cef_test;

struct LookupCase {
  const char* what;
  const char* header;
  const char* name;        // the block asked for
  const char* value_type;  // what the reader gives it
  std::vector<std::string> lines;  // on the console (the block is looked up twice)
  const char* stop;  // null: the run goes on
};

const std::string tail_block = "START_META = TAIL\n   VALUE_TYPE = AFTER\nEND_META = TAIL\n";

const std::vector<LookupCase> lookup_cases = {
    {"the first block whose name begins with the name", "START_META = AB\n   VALUE_TYPE = OF_AB\nEND_META = AB\n"
     "START_META = A\n   VALUE_TYPE = OF_A\nEND_META = A\nDATA_UNTIL = EOF\n",
     "A", "OF_AB", {}, nullptr},
    {"the first of two blocks of one name", "START_META = A\n   VALUE_TYPE = FIRST\nEND_META = A\n"
     "START_META = A\n   VALUE_TYPE = SECOND\nEND_META = A\nDATA_UNTIL = EOF\n",
     "A", "FIRST", {}, nullptr},
    {"a commented start line is passed", "  ! START_META = A\n   VALUE_TYPE = COMMENTED\n"
     "START_META\t=\tA\n   VALUE_TYPE = TABBED\nEND_META = A\nDATA_UNTIL = EOF\n",
     "A", "TABBED", {}, nullptr},
    {"an indented start line is found", "   START_META = A\n   VALUE_TYPE = INDENTED\nEND_META = A\nDATA_UNTIL = EOF\n",
     "A", "INDENTED", {}, nullptr},
    {"a name with a blank inside is never found",
     "START_META = A B\n   VALUE_TYPE = X\nEND_META = A B\nDATA_UNTIL = EOF\n   VALUE_TYPE = DATA\nEND_META\n",
     "A B", "DATA", {2, " *** Keyword START_META=A B not found before \"DATA_UNTIL\""}, nullptr},
    {"a block after the DATA_UNTIL line is not found",
     "DATA_UNTIL = EOF\nSTART_META = A\n   VALUE_TYPE = LATE\nEND_META = A\n",
     "A", "LATE", {2, " *** Keyword START_META=A not found before \"DATA_UNTIL\""}, nullptr},
    {"no block and no DATA_UNTIL line", "START_META = B\nEND_META = B\n", "A", "",
     {" *** eof reached", "     Program aborted !!!"}, "*** EOF REACHED, program aborted"},
};

TEST(BlockLookup, MetadataBlockFoundAsFromTheFileStart) {
  for (const LookupCase& c : lookup_cases) {
    SCOPED_TRACE(c.what);
    // The block asked for last, after one found without trouble.
    OpenFile file(tail_block + c.header);
    std::vector<cef_meta> blocks;
    const Outcome out = capture([&] { cef_r_entry(unit, blocks, 2, {"TAIL", c.name}); });
    EXPECT_EQ(c.lines, out.lines());
    if (c.stop) {
      EXPECT_TRUE(error_stop(out));
      EXPECT_EQ(c.stop, out.stop_text());
      continue;
    }
    ASSERT_FALSE(out.stop) << out.stop_text();
    EXPECT_EQ(padded("AFTER"), blocks[0].value_type);
    EXPECT_EQ(padded(c.value_type), blocks[1].value_type);
  }
}

TEST(BlockLookup, LongStartLineMatchedOnItsFirst255Characters) {
  const std::string name(260, 'n');
  OpenFile file("START_META = " + name + "\n   VALUE_TYPE = LONG\nEND_META = X\nDATA_UNTIL = EOF\nEND_META\n");
  std::vector<cef_meta> blocks;
  // The line's first 255 characters hold "START_META=" and 242 of the name.
  Outcome out = capture([&] { cef_r_entry(unit, blocks, 1, {name.substr(0, 242)}); });
  EXPECT_TRUE(out.lines().empty());
  EXPECT_EQ(padded("LONG"), blocks[0].value_type);
  out = capture([&] { cef_r_entry(unit, blocks, 1, {name.substr(0, 243)}); });
  EXPECT_EQ(std::vector<std::string>(2, " *** Keyword START_META=" + name.substr(0, 243) + " not found before \"DATA_UNTIL\""),
            out.lines());
}

// Bytes this process has read through system calls so far; -1 where the
// system does not tell.
long long bytes_read_so_far() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

std::string many_blocks_header(int n_meta, int n_var) {
  std::string h;
  for (int i = 0; i < n_meta; ++i) {
    const std::string n = std::to_string(i);
    h += "START_META = M" + n + "\n   ENTRY = \"e" + n + "\"\nEND_META = M" + n + "\n";
  }
  for (int i = 0; i < n_var; ++i) {
    const std::string n = std::to_string(i);
    h += "START_VARIABLE = V" + n + "__DS\n   CATDESC = \"v" + n + "\"\n   SIZES = " + n + "\nEND_VARIABLE = V" + n +
         "__DS\n";
  }
  return h + "DATA_UNTIL = EOF\n";
}

// Reads the whole header of n_meta metadata blocks and n_var variable
// blocks, checks what it gives, and returns the bytes read for it.
long long bytes_read_for_header(int n_meta, int n_var) {
  OpenFile file(many_blocks_header(n_meta, n_var));
  const long long before = bytes_read_so_far();
  std::int32_t found_meta = 0, found_var = 0;
  std::vector<std::string> meta_names, var_names;
  std::vector<cef_meta> blocks;
  std::vector<cef_parameter> vars;
  const Outcome out = capture([&] {
    cef_find_n_metadata(unit, found_meta);
    cef_r_metadata(unit, found_meta, meta_names);
    cef_r_entry(unit, blocks, found_meta, meta_names);
    cef_find_n_variables(unit, found_var);
    cef_r_variables(unit, found_var, var_names);
    cef_r_parameter(unit, vars, found_var, var_names);
  });
  const long long read = bytes_read_so_far() - before;
  EXPECT_FALSE(out.stop) << out.stop_text();
  EXPECT_EQ(static_cast<std::size_t>(n_meta), blocks.size());
  EXPECT_EQ(static_cast<std::size_t>(n_var), vars.size());
  std::size_t holding_more = 0, wrong = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const cef_meta& b = blocks[i];
    // A block holds its one entry, not a record of every slot.
    if (b.entry.held() != 1) ++holding_more;
    if (b.entry[0] != padded("\"e" + std::to_string(i) + "\"") || b.entry[1] != blank255()) ++wrong;
  }
  EXPECT_EQ(0u, holding_more);
  EXPECT_EQ(0u, wrong);
  std::size_t held_chars = 0;
  for (std::size_t i = 0; i < vars.size(); ++i) {
    EXPECT_EQ(padded("\"v" + std::to_string(i) + "\""), vars[i].catdesc);
    EXPECT_EQ(padded(std::to_string(i)), vars[i].sizes);
    for (const parameter_component& c : parameter_components()) held_chars += (vars[i].*c.member).text().size();
  }
  // A block holds its two values, not 40 padded texts.
  std::size_t value_chars = 0;
  for (int i = 0; i < n_var; ++i) value_chars += 2 * std::to_string(i).size() + 3;
  EXPECT_EQ(value_chars, held_chars);
  return read;
}

TEST(BlockLookup, ManyBlocksReadWithoutRescanningTheFile) {
  if (bytes_read_so_far() < 0) GTEST_SKIP() << "the system does not count the bytes read";
  // Twice the blocks, about twice the reading; a reader that searched the
  // file from its start for each block would read four times as much.
  const long long once = bytes_read_for_header(1500, 200);
  const long long twice = bytes_read_for_header(3000, 400);
  EXPECT_LT(twice, 3 * once) << once << " then " << twice << " bytes read";
}

// Metadata blocks without their END lines, one END line after them all:
// each search of a block runs on to that line. Returns the bytes read.
long long bytes_read_without_end_lines(int n_meta) {
  std::string header;
  for (int i = 0; i < n_meta; ++i)
    header += "START_META = M" + std::to_string(i) + "\n   VALUE_TYPE = T" + std::to_string(i) + "\n";
  OpenFile file(header + "END_META\nDATA_UNTIL = EOF\n");
  const long long before = bytes_read_so_far();
  std::int32_t found = 0;
  std::vector<std::string> names;
  std::vector<cef_meta> blocks;
  const Outcome out = capture([&] {
    cef_find_n_metadata(unit, found);
    cef_r_metadata(unit, found, names);
    cef_r_entry(unit, blocks, found, names);
  });
  const long long read = bytes_read_so_far() - before;
  EXPECT_FALSE(out.stop) << out.stop_text();
  EXPECT_EQ(static_cast<std::size_t>(n_meta), blocks.size());
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const cef_meta& b = blocks[i];
    // Its own value type; the search for entries meets none before the END line.
    if (b.value_type != padded("T" + std::to_string(i)) || b.entry.held() != 0) ++wrong;
  }
  EXPECT_EQ(0u, wrong);
  return read;
}

TEST(BlockLookup, BlocksWithoutEndLinesReadWithoutRescanningTheFile) {
  if (bytes_read_so_far() < 0) GTEST_SKIP() << "the system does not count the bytes read";
  // Both headers larger than the units' 64 KB buffers, so that a search
  // that goes back and forth costs alike in both.
  const long long once = bytes_read_without_end_lines(2500);
  const long long twice = bytes_read_without_end_lines(5000);
  EXPECT_LT(twice, 3 * once) << once << " then " << twice << " bytes read";
}

TEST(BlockLookup, EntryListHoldsWhatWasWritten) {
  cef_meta m;
  EXPECT_EQ(0u, m.entry.held());
  m.entry[4] = padded("fifth");
  EXPECT_EQ(5u, m.entry.held());
  const cef_meta& view = m;
  EXPECT_EQ(blank255(), view.entry[3]);
  EXPECT_EQ(blank255(), view.entry[199]);
  EXPECT_EQ(5u, m.entry.held());  // reading does not hold more
  std::size_t slots = 0, present = 0;
  for (const std::string& e : view.entry) {
    ++slots;
    if (e[0] != ' ') ++present;
  }
  EXPECT_EQ(entry_slots, slots);
  EXPECT_EQ(1u, present);
  EXPECT_THROW(m.entry.at(entry_slots), std::out_of_range);
  u_cef_clear_meta(m);
  EXPECT_EQ(0u, m.entry.held());
  EXPECT_EQ(blank255(), view.entry[4]);
}

// A component of a variable block reads as 255 characters, blank-padded,
// and holds only its characters up to the last non-blank.
TEST(BlockLookup, VariableComponentHoldsWhatWasWritten) {
  const struct {
    std::string written;
    std::string held;
  } cases[] = {
      {"", ""},
      {std::string(255, ' '), ""},
      {"nT", "nT"},
      {"  \"a b\"   ", "  \"a b\""},
      {std::string(254, 'x') + "yz", std::string(254, 'x') + "y"},  // cut to 255 characters
  };
  for (const auto& c : cases) {
    field_text f;
    f = c.written;
    EXPECT_EQ(c.held, f.text()) << c.written;
    EXPECT_EQ(padded(c.held), f) << c.written;
    EXPECT_EQ(padded(c.held), f.padded()) << c.written;
    EXPECT_EQ(255u, f.size());
    EXPECT_EQ(c.held.empty() ? ' ' : c.held[0], f[0]) << c.written;
    EXPECT_EQ(c.held.size() == 255 ? c.held[254] : ' ', f[254]) << c.written;
    // Only a text of 255 characters reads the same.
    EXPECT_FALSE(f == c.held + " ") << c.written;
  }
  cef_parameter v;
  for (const parameter_component& c : parameter_components()) EXPECT_EQ(blank255(), v.*c.member) << c.keyword;
  v.units = padded("nT");
  u_cef_clear_var(v);
  EXPECT_TRUE(v.units.text().empty());
}

// The readers leave the unit after the line where the last search of the
// last block stopped, as reading each search line by line would: a metadata
// block's list of entries ends at its END line, a variable block's last
// search (TARGET_SYSTEM) at its own line or else at the END line.
TEST(BlockLookup, UnitLeftAfterTheLastSearchOfTheLastBlock) {
  const struct {
    std::string what, header, next;
  } cases[] = {
      {"entries end at the END line",
       "START_META = M\n   ENTRY = \"a\"\nEND_META = M\nAFTER META\nDATA_UNTIL = EOF\n", "AFTER META"},
      {"no TARGET_SYSTEM: the END line",
       "START_VARIABLE = A__DS\n   SIZES = 1\nEND_VARIABLE = A__DS\nAFTER A\n"
       "START_VARIABLE = B__DS\n   SIZES = 3\nEND_VARIABLE = B__DS\nAFTER B\nDATA_UNTIL = EOF\n",
       "AFTER B"},
      {"TARGET_SYSTEM before the END line",
       "START_VARIABLE = A__DS\n   SIZES = 1\nEND_VARIABLE = A__DS\n"
       "START_VARIABLE = B__DS\n   TARGET_SYSTEM = \"x\"\n   SIZES = 3\nEND_VARIABLE = B__DS\nDATA_UNTIL = EOF\n",
       "   SIZES = 3"},
  };
  for (const auto& c : cases) {
    OpenFile file(c.header);
    const bool meta = c.header.rfind("START_META", 0) == 0;
    const Outcome out = capture([&] {
      std::int32_t n = 0;
      std::vector<std::string> names;
      if (meta) {
        std::vector<cef_meta> blocks;
        cef_find_n_metadata(unit, n);
        cef_r_metadata(unit, n, names);
        cef_r_entry(unit, blocks, n, names);
      } else {
        std::vector<cef_parameter> vars;
        cef_find_n_variables(unit, n);
        cef_r_variables(unit, n, names);
        cef_r_parameter(unit, vars, n, names);
      }
    });
    ASSERT_FALSE(out.stop) << c.what << "\n" << out.stop_text();
    EXPECT_EQ(c.next, next_line()) << c.what;
  }
}

}  // namespace

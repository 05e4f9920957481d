// The data record reader: positioning after the DATA_UNTIL line, the split of
// a record into fields, the lines passed over, and the stops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cef/cef.hpp"
#include "cef/file_lines.hpp"
#include "runtime/fixed_text.hpp"
#include "support.hpp"

namespace {

using namespace cef;
using namespace cef_test;

constexpr std::string_view records_stop = "lib_rw_cef.o/cef_r_indexed_data : *** ERROR !! Program aborted !";
const std::string positioning = " *** Keyword DUMMY not found before \"DATA_UNTIL\"\n";

std::vector<std::string> fields_of(const indexed_texts& t, std::size_t j) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < static_cast<std::size_t>(t.n_fields()); ++i) out.emplace_back(t.field(j, i));
  return out;
}

// Whether record j reaches each of its fields.
std::vector<bool> reached_of(const indexed_texts& t, std::size_t j) {
  std::vector<bool> out;
  for (std::size_t i = 0; i < static_cast<std::size_t>(t.n_fields()); ++i) out.push_back(t.has_field(j, i));
  return out;
}

TEST(DataRecords, RecordsSplitIntoFields) {
  const std::string record = "2001-02-01T00:00:00.118Z, 1.5, -2.0, 3.0 $ after the marker";
  const struct {
    std::string what, record;
    std::int32_t n;
    std::vector<std::string> fields;
    std::vector<bool> reached;  // a blank field that a comma ends is reached; one after the last comma is not
  } cases[] = {
      {"four fields", record, 4, {"2001-02-01T00:00:00.118Z", " 1.5", " -2.0", " 3.0"}, {true, true, true, true}},
      {"three fields: the surplus in the last", record, 3, {"2001-02-01T00:00:00.118Z", " 1.5", " -2.0, 3.0"},
       {true, true, true}},
      {"no marker", "a, b ,c  ", 3, {"a", " b", "c"}, {true, true, true}},
      {"empty fields", ",,x", 3, {"", "", "x"}, {true, true, true}},
      {"blank fields", "t,   , $", 3, {"t", "", ""}, {true, true, true}},
      {"fewer commas than fields", "a,b", 4, {"a", "", "", "b"}, {true, false, false, true}},
      {"no comma", "t $", 3, {"", "", "t"}, {false, false, true}},
      {"one field", "t, 1, 2 $", 1, {"t, 1, 2"}, {true}},
      {"ten blanks kept before the value", "t,          10.0", 2, {"t", "          10.0"}, {true, true}},
  };
  for (const auto& c : cases) {
    OpenFile file("START_META = M\nEND_META = M\nDATA_UNTIL = EOF\n" + c.record + "\n");
    indexed_texts t(100);
    EXPECT_PRINTS(cef_r_indexed_data(unit, c.n, 1, t), positioning) << c.what;
    ASSERT_EQ(1u, t.n_records()) << c.what;
    EXPECT_EQ(c.fields, fields_of(t, 0)) << c.what;
    EXPECT_EQ(c.reached, reached_of(t, 0)) << c.what;
  }
}

// The same lines are records as for the count: comment and INCLUDE lines are
// passed over, END_OF_FILE ends the data after DATA_UNTIL = "END_OF_FILE";
// a header line beginning with DUMMY changes nothing.
TEST(DataRecords, LinesPassedOverAsByTheCount) {
  OpenFile file(
      "DUMMY = a header line\n! DATA_UNTIL in a comment\n  ! an indented comment\n"
      "DATA_UNTIL = \"END_OF_FILE\"\nr1,a\n!c\nINCLUDE = x.ceh\nr2,b\nEND_OF_FILE\n");
  indexed_texts t(100);
  EXPECT_PRINTS(cef_r_indexed_data(unit, 2, 2, t), positioning);
  ASSERT_EQ(2u, t.n_records());
  EXPECT_EQ((std::vector<std::string>{"r1", "a"}), fields_of(t, 0));
  EXPECT_EQ((std::vector<std::string>{"r2", "b"}), fields_of(t, 1));
  EXPECT_EQ("END_OF_FILE", next_line());
}

// The split as a model independent of the library: the record cut to 255
// characters; each of the first n - 1 fields is the text before the next
// comma without trailing blanks (blank when no comma is left), the last the
// rest up to the first "$" without trailing blanks; fields cut to 100.
std::vector<std::string> model_fields(std::string record, std::size_t n) {
  record = record.substr(0, 255);
  const auto trimmed = [](std::string f) {
    while (!f.empty() && f.back() == ' ') f.pop_back();
    return f.substr(0, 100);
  };
  std::vector<std::string> out;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const std::size_t comma = record.find(',');
    if (comma == std::string::npos) {
      out.emplace_back();
      continue;
    }
    out.push_back(trimmed(record.substr(0, comma)));
    record.erase(0, comma + 1);
  }
  out.push_back(trimmed(record.substr(0, record.find('$'))));
  return out;
}

// Records of many lengths with commas, blanks and markers at every place
// within and across groups of eight characters, longer than 255 characters
// or holding a NUL, split into 1 to 12 fields as the model splits them.
TEST(DataRecords, FieldsOfRecordsOfEveryShape) {
  std::vector<std::string> records;
  const std::string alphabet = "ab ,c$d,, e";
  for (std::size_t length : std::vector<std::size_t>{0, 1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 120, 254, 255, 256, 300})
    for (std::size_t step = 1; step <= 9; ++step) {
      std::string r;
      for (std::size_t k = 0; k < length; ++k) r += alphabet[(k * step + length) % alphabet.size()];
      if (!r.empty() && (r[0] == '!' || r[0] == 'I')) r[0] = 'x';
      records.push_back(r);
    }
  records.push_back(std::string("t,\0 1,2 $", 10));
  records.push_back(std::string(120, ' ') + "," + std::string(120, 'v') + "," + std::string(40, 'w') + ",z");
  std::string text = "DATA_UNTIL = EOF\n";
  for (const std::string& r : records) text += r + "\n";
  for (std::int32_t n = 1; n <= 12; ++n) {
    OpenFile file(text);
    indexed_texts t(100);
    const rt::testing::Outcome o =
        capture([&] { cef_r_indexed_data(unit, n, static_cast<std::int32_t>(records.size()), t); });
    ASSERT_FALSE(o.stopped()) << o.out;
    ASSERT_EQ(records.size(), t.n_records());
    for (std::size_t j = 0; j < records.size(); ++j) {
      EXPECT_EQ(model_fields(records[j], static_cast<std::size_t>(n)), fields_of(t, j))
          << n << " fields of \"" << records[j] << "\"";
      // Each field but the last is reached when a comma within the first
      // 255 characters ends it.
      const std::string kept = records[j].substr(0, 255);
      const auto commas = static_cast<std::size_t>(std::count(kept.begin(), kept.end(), ','));
      std::vector<bool> reached;
      for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
        reached.push_back(i + 1 == static_cast<std::size_t>(n) || i < commas);
      EXPECT_EQ(reached, reached_of(t, j)) << n << " fields of \"" << records[j] << "\"";
    }
  }
}

// The data are read in large pieces: the unit stands after the last record
// read all the same, whatever the line ends, so that the next line read is
// the one after it.
TEST(DataRecords, UnitStandsAfterTheLastRecordRead) {
  for (const std::string& end : {std::string("\n"), std::string("\r\n")}) {
    // Records of some thirty bytes, over more than two pieces.
    const int n = static_cast<int>(cef::detail::file_lines::piece_size / 12);
    std::string text = "DATA_UNTIL = EOF" + end;
    for (int k = 1; k <= n; ++k) {
      text += "2001-02-01T00:00:00.000Z, " + std::to_string(k) + " $" + end;
      if (k % 700 == 0) text += "! a comment" + end;
    }
    for (std::int32_t asked : {1, 699, 700, n / 3, n / 2, n - 1}) {
      OpenFile file(text);
      indexed_texts t(100);
      const rt::testing::Outcome o = capture([&] { cef_r_indexed_data(unit, 2, asked, t); });
      ASSERT_FALSE(o.stopped()) << o.out;
      EXPECT_EQ(" " + std::to_string(asked), t.field(static_cast<std::size_t>(asked) - 1, 1)) << asked;
      const std::string next = asked % 700 == 0 ? "! a comment"
                                                : "2001-02-01T00:00:00.000Z, " + std::to_string(asked + 1) + " $";
      EXPECT_EQ(next, next_line()) << asked;
    }
  }
}

// A unit that cannot be positioned (here standard input from a pipe) is read
// line by line, with the same records.
TEST(DataRecords, RecordsOfAStreamThatCannotBePositioned) {
  int ends[2] = {-1, -1};
  ASSERT_EQ(0, ::pipe(ends));
  const std::string text = "START_META = M\nDATA_UNTIL = EOF\nr1,a\n!c\nr2,b\nr3,c\n";
  ASSERT_EQ(static_cast<ssize_t>(text.size()), ::write(ends[1], text.data(), text.size()));
  ::close(ends[1]);
  std::FILE* in = ::fdopen(ends[0], "r");
  ASSERT_NE(nullptr, in);
  rt::units::set_standard_input(in);
  indexed_texts t(100);
  const rt::testing::Outcome o = capture([&] { cef_r_indexed_data(rt::units::stdin_unit, 2, 2, t); });
  EXPECT_FALSE(o.stopped()) << o.out;
  ASSERT_EQ(2u, t.n_records());
  EXPECT_EQ((std::vector<std::string>{"r1", "a"}), fields_of(t, 0));
  EXPECT_EQ((std::vector<std::string>{"r2", "b"}), fields_of(t, 1));
  EXPECT_EQ("r3,c", next_line(rt::units::stdin_unit));
  rt::units::set_standard_input(nullptr);
  std::fclose(in);
}

TEST(DataRecords, FieldsCutToTheTableLength) {
  OpenFile file("DATA_UNTIL = EOF\n123456789,abcdefghij\n");
  indexed_texts t(5);
  EXPECT_PRINTS(cef_r_indexed_data(unit, 2, 1, t), positioning);
  EXPECT_EQ("12345", t.field(0, 0));
  EXPECT_EQ("abcde", t.field(0, 1));
  EXPECT_EQ("12345", t.padded_field(0, 0));
}

TEST(DataRecords, FewerRecordsThanAskedStop) {
  const struct {
    std::string what, text;
  } cases[] = {
      {"end of the file", "DATA_UNTIL = EOF\nr1\nr2\n"},
      {"END_OF_FILE line", "DATA_UNTIL = \"END_OF_FILE\"\nr1\nr2\nEND_OF_FILE\nr3\n"},
  };
  for (const auto& c : cases) {
    OpenFile file(c.text);
    indexed_texts t(100);
    const rt::testing::Outcome o = capture([&] { cef_r_indexed_data(unit, 1, 3, t); });
    EXPECT_TRUE(rt::testing::stopped_with(o, rt::StopKind::error, records_stop)) << c.what;
    EXPECT_EQ(positioning + " *** cef_r_indexed_data: 3 records asked, only 2 found after the DATA_UNTIL line\n", o.out)
        << c.what;
  }
}

TEST(DataRecords, NoFieldsOrNoDataUntilStop) {
  {
    OpenFile file("DATA_UNTIL = EOF\nr1\n");
    indexed_texts t(100);
    EXPECT_STOP(cef_r_indexed_data(unit, 0, 1, t), rt::StopKind::error, records_stop);
  }
  {
    OpenFile file("START_META = M\nEND_META = M\n");
    indexed_texts t(100);
    EXPECT_STOP(cef_r_indexed_data(unit, 2, 1, t), rt::StopKind::error, "*** EOF REACHED, program aborted");
  }
}

}  // namespace

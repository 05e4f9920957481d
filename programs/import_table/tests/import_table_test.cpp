// End-to-end runs of import_table: the mixed table against a hand-written
// transcript and file, then a table of tables (record forms, names, units,
// failures), each with its console lines, exit status and files; every file
// written is read back with the library's whole-file reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "runtime/testing/test_kit.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::testing::files_in;
using rt::testing::in_order;
using rt::testing::read_file;
using rt::testing::RunResult;
using rt::testing::TempDir;
using Vec = std::array<float, 3>;

// What each kind of end leaves on the error output: the texts of import_table.hpp behind "STOP ".
// The first goes with status 0, the other two with status 1.
const std::string normal_stop = "STOP import_table.exe              : NORMAL TERMINATION\n";
const std::string count_stop = "STOP import_table.exe              : *** ABORTED !!!\n";
const std::string record_stop = "STOP import_table.exe              : ABORTED !\n";
const std::string t0 = "2020-02-05T15:00:00.000000Z";

// The 14 header lines of a table, "value ! comment", then the heading.
std::string table_header(const std::string& units, const std::string& nbcomp, const std::string& nbp) {
  const std::vector<std::string> values = {"CLUSTER", "C3", "3", "FGM", "NORMAL", "fluxgate", "B field", "GSE", "B",
                                           units, nbcomp, nbp, "2.0", t0};
  std::string text;
  for (const std::string& v : values) text += v + "   ! header value\n";
  return text + "   time     bx     by     bz\n";
}

// `nbp` is only what the header declares; it is not counted from `records`, so a case can declare
// three records and supply two.
std::string table(const std::string& records, const std::string& nbp, const std::string& nbcomp = "3",
                  const std::string& units = "nT") {
  return table_header(units, nbcomp, nbp) + records;
}

// For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the result
// is empty.
std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

// A free-form echo of a table line: all 100 characters of the buffer.
std::string echo100(const std::string& line) { return " " + line + std::string(100 - line.size(), ' '); }

// One run and what it must leave behind. A case that fails has an empty `output`, and its `index`,
// `vectors` and `sub_title` are then not looked at.
struct Case {
  const char* name;
  std::string table_name;  // as written in the directory
  // Typed as the reply to the program's question. It differs from `table_name` where the name is
  // quoted or is reached through "./".
  std::string answer;
  std::string text;
  int status;
  // Compared only when `status` is not 2.
  std::string stop;
  std::vector<std::string> lines;  // appear in this order
  std::string output;              // the file written ("" for none)
  std::vector<std::string> index;  // of the file read back
  std::vector<Vec> vectors;
  // Two blanks after "nT": the header takes three characters of the padded units, "nT ", and then
  // adds " in ".
  std::string sub_title = "nT  in GSE system";
};

const std::string t1 = "2020-02-05T15:00:01.000000Z";
const std::string t2 = "2020-02-05T15:00:02.000000Z";
const std::string t2_5 = "2020-02-05T15:00:02.500000Z";
// A number from column 98 to column 104 of its line.
const std::string long_record = "1.0  4.0  5.0" + std::string(84, ' ') + "1.5e+03";
// Read as a relative record this is offset 2.0 and components 1.0 and 2.0; the third component is
// missing, so the read fails.
const std::string short_line = "2.0   1.0   2.0";

// In the relative case record 1 takes t0 despite its offset 0.5, then 2.5 gives t2_5 and 1.0 gives
// t1: indexes need not rise. In the long record the 100-character buffer would keep only "1.5" of
// the last number, so 1500 shows that the values come from the whole line. When the table ends
// early, the failed read leaves the buffer alone, and the echo is the last record that was read,
// "1 4 5 6". The last two cases fail in the header, as input failures with status 2.
const std::vector<Case> cases = {
    {"absolute records take their index from the line", "abs.flat", "abs.flat",
     table(t1 + "  1.0 2.0 3.0\n" + t2_5 + "  -4.0, 5.5, 6.0\n", "2"), 0, normal_stop,
     {" nbcomp, nbp=           3           2", " start date =" + t0, " CREATE ZSF FILE "}, "abs.zsf",
     {t1, t2_5}, {Vec{1, 2, 3}, Vec{-4, 5.5f, 6}}},
    {"relative records: record 1 at the first time whatever its offset", "rel.flat", "rel.flat",
     table("0.5  1 1 1\n2.5  2 2 2\n1.0  3 3 3\n", "3"), 0, normal_stop, {" CREATE ZSF FILE "}, "rel.zsf",
     {t0, t2_5, t1}, {Vec{1, 1, 1}, Vec{2, 2, 2}, Vec{3, 3, 3}}},
    {"record values are read beyond column 100", "long.flat", "long.flat",
     table("0.0 1 2 3\n" + long_record + "\n", "2"), 0, normal_stop, {}, "long.zsf", {t0, t1},
     {Vec{1, 2, 3}, Vec{4, 5, 1500}}},
    {"a name with two dots", "a.b.flat", "a.b.flat", table("0 1 2 3\n", "1"), 0, normal_stop,
     {" read flat file a.b.flat"}, "a.zsf", {t0}, {Vec{1, 2, 3}}},
    {"a name without a dot gives the name zsf", "table", "table", table("0 1 2 3\n", "1"), 0, normal_stop, {},
     "zsf", {t0}, {Vec{1, 2, 3}}},
    {"a quoted name whose first dot is in its directory part", "t.flat", "'./t.flat'", table("0 1 2 3\n", "1"), 0,
     normal_stop, {" read flat file ./t.flat"}, ".zsf", {t0}, {Vec{1, 2, 3}}},
    {"a quoted name in a directory keeps the directory", "sub/x.flat", "\"sub/x.flat\"", table("0 1 2 3\n", "1"),
     0, normal_stop, {" Opening file sub/x.zsf"}, "sub/x.zsf", {t0}, {Vec{1, 2, 3}}},
    {"units of four letters are cut to three", "u.flat", "u.flat", table("0 1 2 3\n", "1", "3", "km/s"), 0,
     normal_stop, {}, "u.zsf", {t0}, {Vec{1, 2, 3}}, "km/ in GSE system"},
    {"two components", "c.flat", "c.flat", table("0 1 2 3\n", "1", "2"), 1, count_stop,
     {" nbcomp, nbp=           2           1", " nbcomp=           2", " Must be =3"}, "", {}, {}},
    {"no record", "n.flat", "n.flat", table("", "0"), 1, count_stop,
     {" nbcomp, nbp=           3           0", " nbp=           0", " Must be >=1"}, "", {}, {}},
    {"a record with three numbers", "s.flat", "s.flat", table("0 1 2 3\n" + short_line + "\n0 1 2 3\n", "3"), 1,
     record_stop, {" *** read error at record            2", echo100(short_line)}, "", {}, {}},
    {"a number that cannot be read", "x.flat", "x.flat", table("0 1 2 3\n1.0 abc 2 3\n", "2"), 1, record_stop,
     {" *** read error at record            2", echo100("1.0 abc 2 3")}, "", {}, {}},
    {"an absolute record with two components", "z.flat", "z.flat", table(t1 + "  1.0 2.0\n", "1"), 1, record_stop,
     {" *** read error at record            1"}, "", {}, {}},
    {"the table ends before its last record", "e.flat", "e.flat", table("0 1 2 3\n1 4 5 6\n", "3"), 1,
     record_stop, {" *** read error at new record            3", echo100("1 4 5 6")}, "", {}, {}},
    {"a header number that cannot be read", "h.flat", "h.flat", table("0 1 2 3\n", "one"), 2, "", {}, "", {}, {}},
    {"the table ends in its header", "k.flat", "k.flat", "CLUSTER ! mission\n", 2, "", {}, "", {}, {}},
};

// Each case gets a directory of its own, so the listing of files afterwards shows exactly what
// that run created.
TEST(ImportTable, TableOfTables) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("import_table");
    // Needed for "sub/x.flat"; for a plain name the parent is the case directory, which is already
    // there.
    rt::testing::fs::create_directories(dir.file(c.table_name).parent_path());
    dir.write(c.table_name, c.text);
    const RunResult run = rt::testing::run_program(dir, PROGRAM, c.answer + "\n");
    EXPECT_EQ(run.status, c.status);
    if (c.status != 2) {
      EXPECT_EQ(run.err, c.stop);
    }
    EXPECT_TRUE(in_order(run.out, c.lines));
    std::vector<std::string> files = {c.table_name};
    if (!c.output.empty()) files.push_back(c.output);
    // The table is pushed first, but an output such as ".zsf" sorts before "t.flat".
    std::sort(files.begin(), files.end());
    // The full list is compared, so a failed run that leaves a partial output is caught as well.
    EXPECT_EQ(files_in(dir), files);
    EXPECT_EQ(read_file(dir.file(c.table_name)), c.text);
    if (c.output.empty()) continue;

    // The reader fills the library's global records and arrays, which all the checks below look
    // at. If it stops, the test ends here instead of checking values left by an earlier case.
    const auto outcome = rt::testing::capture([&] { zsf::zsf_r_file(1, dir.file(c.output).string()); });
    ASSERT_FALSE(outcome.stopped()) << outcome.stop_text() << "\n" << outcome.out;
    const zsf::mandatory_param& m = zsf::manda_param;
    const auto n = static_cast<std::int64_t>(c.index.size());
    // Has to hold before the loop, which indexes the library's arrays up to `n`.
    ASSERT_EQ(m.block_number, n);
    for (std::int64_t i = 1; i <= n; ++i) {
      const auto k = static_cast<std::size_t>(i - 1);
      EXPECT_EQ(zsf::data_index(i), c.index[k]) << i;
      for (std::int64_t comp = 1; comp <= 3; ++comp)
        EXPECT_FLOAT_EQ(zsf::r_data_vector(comp, i), c.vectors[k][static_cast<std::size_t>(comp - 1)]) << i;
    }
    EXPECT_EQ(trimmed(m.block_first_index), c.index.front());
    EXPECT_EQ(trimmed(m.block_last_index), c.index.back());
    // For "sub/x.zsf" the name expected in the header is "x.zsf", without its directory.
    EXPECT_EQ(trimmed(m.file_name), rt::testing::fs::path(c.output).filename().string());
    EXPECT_EQ(trimmed(m.mission_name), "CLUSTER");
    EXPECT_EQ(m.observatory_number, 3);
    EXPECT_EQ(trimmed(m.measurement_type), "B field");
    EXPECT_EQ(trimmed(zsf::optio_param.title), "CLUSTER / FGM");
    EXPECT_EQ(trimmed(zsf::optio_param.sub_title), c.sub_title);
    EXPECT_EQ(zsf::optio_param.time_resolution, 2.0);
    // The inverse of the time resolution: 1 / 2.0 is 0.5, exact in binary, so plain equality will
    // do.
    EXPECT_EQ(zsf::const_data.sample_rate, 0.5);
  }
}

// Comment lines, a "#" line as header line 2 and as the heading, relative
// and absolute records mixed: the whole transcript and the whole file.
TEST(ImportTable, MixedTableAgainstGoldenFiles) {
  TempDir dir("import_table");
  dir.write("mixed.flat", rt::testing::golden("mixed.flat"));
  const RunResult run = rt::testing::run_program(dir, PROGRAM, "mixed.flat\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, normal_stop);
  EXPECT_EQ(files_in(dir), (std::vector<std::string>{"mixed.flat", "mixed.zsf"}));
  rt::testing::expect_golden({{"run_mixed.txt", run.out}, {"out_mixed.zsf", read_file(dir.file("mixed.zsf"))}});
  // Beyond the comparison of bytes, the library's own reader has to accept the file.
  const auto outcome = rt::testing::capture([&] { zsf::zsf_r_file(1, dir.file("mixed.zsf").string()); });
  EXPECT_FALSE(outcome.stopped()) << outcome.stop_text();
}

// A table missing, or one whose output name is its own: nothing is created
// and the table is left as it was.
TEST(ImportTable, NoFileCreatedForAMissingTableOrOverTheTable) {
  {
    // The open fails before any output is created, so the directory stays empty. Only the table's
    // name is looked for in the message.
    TempDir dir("import_table");
    const RunResult run = rt::testing::run_program(dir, PROGRAM, "none.flat\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("none.flat"), std::string::npos) << run.err;
    EXPECT_TRUE(files_in(dir).empty());
  }
  // Both names are their own output path: "zsf" has no dot and gives "zsf", and "t.zsf" keeps "t."
  // and gets "zsf" again.
  for (const std::string name : {"zsf", "t.zsf"}) {
    SCOPED_TRACE(name);
    TempDir dir("import_table");
    const std::string text = table("0 1 2 3\n", "1");
    dir.write(name, text);
    const RunResult run = rt::testing::run_program(dir, PROGRAM, name + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, count_stop);
    // read_table announces the table before it checks the output path, hence this order.
    EXPECT_TRUE(in_order(run.out, {" read flat file " + name,
                                   " *** the output file " + name + " would replace the table itself"}));
    EXPECT_EQ(files_in(dir), std::vector<std::string>{name});
    EXPECT_EQ(read_file(dir.file(name)), text);
  }
}

}  // namespace

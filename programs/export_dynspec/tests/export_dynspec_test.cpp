// export_dynspec end to end: whole files against a file written by hand,
// a table of headers, refusals; every output read by the test CEF reader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cef/testing/cef_check.hpp"
#include "programs/export_dynspec/export_dynspec.hpp"
#include "programs/export_dynspec/tests/input_header.hpp"
#include "runtime/clock.hpp"
#include "runtime/stop.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using export_dynspec_test::Header;
using rt::testing::lines_of;
using rt::testing::read_file;
using rt::testing::RunResult;
using rt::testing::TempDir;

// Serves both as the name the default Header must lead to and as the name of the hand-written file
// it is compared with.
const std::string golden_name = "C2_CP_ZRV_CS_ABC__20010201_V05.cef";
// The termination text is expected twice: on standard output with a leading blank, and on standard
// error behind "STOP".
const std::string termination = " export_dynspec.exe               : NORMAL TERMINATION";
const std::string stop_normal = "STOP export_dynspec.exe               : NORMAL TERMINATION\n";
const std::string stop_error = "STOP export_dynspec.exe               : *** ERROR !! Program aborted !\n";

std::vector<std::string> golden_lines() { return lines_of(rt::testing::golden(golden_name)); }

// Writes the input header into the directory and answers the program's one question with its name.
// A test can pass another input name, for instance that of the output.
RunResult run_export(const TempDir& dir, const Header& h, const std::string& input = "in.zsf") {
  export_dynspec_test::write_zsf_header(dir.file(input).string(), h);
  return rt::testing::run_program(dir, PROGRAM, input + "\n");
}

std::vector<std::string> tail(const std::vector<std::string>& lines, std::size_t n) {
  // Fewer than n lines gives all of them; without the minimum the iterator would move to before
  // the first line.
  return {lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end()};
}

void expect_fragment_ok(const std::string& path) {
  const cef_check::Result r = cef_check::read_file(path, cef_check::Mode::fragment);
  EXPECT_TRUE(r.ok()) << r.report();
  // The nine blocks are those that global_blocks lists, so a block added there changes this
  // number.
  EXPECT_EQ(9u, r.metas.size());
  EXPECT_FALSE(r.header_ended);  // a header part: no DATA_UNTIL
}

TEST(ExportDynspec, WholeFileEndToEnd) {
  const TempDir dir("export_dynspec_tests");
  const RunResult r = run_export(dir, Header{});
  ASSERT_EQ(0, r.status) << r.out << r.err;
  EXPECT_EQ(stop_normal, r.err);
  const std::vector<std::string> out = lines_of(r.out);
  // Stops the test here if the output is short, because out[0] and out[1] are read next.
  ASSERT_GE(out.size(), 6u);
  EXPECT_EQ(" ZSF vectime file to read ? (ex: ./toto_VT.zsf)", out[0]);
  EXPECT_EQ(" in.zsf", out[1]);
  // The program prints the coordinate system before trimming it, so the whole field of 3 + 117 =
  // 120 characters shows.
  EXPECT_EQ(1, std::count(out.begin(), out.end(), " Coordinate system: SR2" + std::string(117, ' ')));
  // The bare file name is the last line before the termination line, without the leading blank of
  // the other lines, so that the calling script can take it as it is.
  const std::vector<std::string> closing = {" CEF header written.", " cef name for calling shell :", golden_name,
                                            termination};
  EXPECT_EQ(closing, tail(out, 4));

  std::vector<std::string> file = lines_of(read_file(dir.file(golden_name)));
  std::vector<std::string> expected = golden_lines();
  ASSERT_EQ(expected.size(), file.size());
  // The generation date is the clock's: its form is checked here, its value
  // in the test with a fixed clock.
  EXPECT_TRUE(rt::testing::fits_shape(
      file[53], R"(   ENTRY = "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9].000Z")"))
      << file[53];
  // With the one variable line set to the expected text, the whole files can be compared in a
  // single step.
  file[53] = expected[53];
  EXPECT_EQ(expected, file);
  expect_fragment_ok(dir.file(golden_name).string());
}

// The UTC text of a moment, as the generation date lays it out.
std::string utc_entry(std::time_t t) {
  // gmtime_r gives UTC whatever TZ holds, so the expected text does not depend on the zone under
  // test.
  std::tm utc{};
  gmtime_r(&t, &utc);
  std::ostringstream text;
  // The clock values used here are whole seconds, and the fraction is written as a fixed .000.
  text << "   ENTRY = \"" << std::put_time(&utc, "%Y-%m-%dT%H:%M:%S") << ".000Z\"";
  return text.str();
}

// The generation date is UTC whatever zone TZ names for the run (nine hours
// ahead of UTC, five behind; POSIX zone texts need no zone files).
TEST(ExportDynspec, GenerationDateInUtcInEveryZone) {
  const char* const zone_before = std::getenv("TZ");
  // The text is copied because a later setenv may invalidate the pointer that getenv returned. An
  // empty optional records that TZ was not set at all, which differs from set but empty.
  const std::optional<std::string> saved = zone_before ? std::optional<std::string>(zone_before) : std::nullopt;
  for (const char* zone : {"JST-9", "EST5"}) {
    SCOPED_TRACE(zone);
    const TempDir dir("export_dynspec_tests");
    setenv("TZ", zone, 1);
    // The bounds on the clock the program reads: std::time() may lag it by a
    // tick across a second's turn.
    const auto before = static_cast<std::time_t>(rt::unix_seconds_now());
    const RunResult r = run_export(dir, Header{});
    const auto after = static_cast<std::time_t>(rt::unix_seconds_now());
    // TZ is restored before the first ASSERT: a failed ASSERT returns from the test at once and
    // would leave the changed zone to the tests after it.
    if (saved)
      setenv("TZ", saved->c_str(), 1);
    else
      unsetenv("TZ");
    ASSERT_EQ(0, r.status) << r.out << r.err;
    const std::vector<std::string> file = lines_of(read_file(dir.file(golden_name)));
    ASSERT_GT(file.size(), 53u);
    EXPECT_EQ("START_META = GENERATION_DATE", file[51]);
    // A run that crosses the turn of a second may carry either text, so both bounds are accepted.
    EXPECT_TRUE(file[53] == utc_entry(before) || file[53] == utc_entry(after)) << file[53];
    expect_fragment_ok(dir.file(golden_name).string());
  }
}

// The run up to the file written (the dialogue and export_header), in this
// process with the clock fixed: the file matches the hand-written one line for line, the generation
// date included.
TEST(ExportDynspec, WholeFileWithFixedClock) {
  const TempDir dir("export_dynspec_tests");
  export_dynspec_test::write_zsf_header(dir.file("in.zsf").string(), Header{});
  const std::filesystem::path home = std::filesystem::current_path();
  // The output path starts with "./", so the process itself has to stand in the temporary
  // directory; the same holds for the plain input name in the answer.
  std::filesystem::current_path(dir.path());
  rt::FixedClock clock;
  // The 999 milliseconds must leave no trace: the hand-written file is matched as it stands, and a
  // date rounded up would end in 04 seconds.
  clock.local = {2021, 3, 7, 9, 5, 3, 999};
  clock.utc = clock.local;
  clock.unix_seconds = 1615107903;  // the same moment in UTC: 2021-03-07T09:05:03Z
  rt::set_fixed_clock(clock);
  rt::testing::Outcome outcome;
  {
    // The inner scope limits how long the prepared answers stand in for standard input.
    rt::testing::StdinAnswers answers("in.zsf\n");
    export_dynspec::Run run;
    // A stop inside the run is captured as an outcome, so control comes back here and the clock
    // and directory are restored. The closing lines and the termination are left out, as they
    // belong to end_run.
    outcome = rt::testing::capture([&] {
      export_dynspec::ask_zsf_file(run);
      export_dynspec::export_header(run);
    });
  }
  // Clock and directory are reset before anything is checked, so a failed check cannot carry them
  // into another test.
  rt::set_fixed_clock(std::nullopt);
  std::filesystem::current_path(home);
  EXPECT_FALSE(outcome.stopped()) << outcome.stop_text();
  rt::testing::expect_golden({{golden_name, read_file(dir.file(golden_name))}});
}

// One row of the table: change alters a default Header, so a case states only what differs from
// the plain run.
struct HeaderCase {
  const char* what;
  std::function<void(Header&)> change;
  std::string name;                   // the file written and printed
  std::vector<std::string> in_file;   // lines the file holds
};

const HeaderCase header_cases[] = {
    {"a four-character system", [](Header& h) { h.system = "GSEQ"; }, "C2_CP_ZRV_CS_ABC_GSEQ__20010201_V05.cef",
     {"INCLUDE= C2_CH_ZRV_CS_ABC_GSEQ.ceh   ! Dataset level metadata.", "   ENTRY = \"C2_CP_ZRV_CS_ABC_GSEQ__20010201_V05\""}},
    {"ZORVA-SC and nT constants not read",
     [](Header& h) {
       // With this mission and unit the file must still be complete: the text constants read
       // "undefined" and the numbers show as asterisks.
       h.mission = "GEOS";
       h.data_units = "V";
     },
     golden_name,
     {"   ENTRY = \"TED version undefined\"", "   ENTRY = \"TCOR option undefined\"", "   ENTRY = \"Kernel size :****\"",
      "   ENTRY = \"Shift size :****\"", "   ENTRY = \"Cutoff frequency : ****\""}},
    {"kernel 512, cut-off 10",
     [](Header& h) {
       // 512 fits the four columns with one blank in front, whereas 12345 needs five and 10.00
       // needs five, so both of these become "****".
       h.kernel = 512;
       h.shift = 12345;
       h.cut_off = 10.0f;
     },
     golden_name,
     {"   ENTRY = \"Kernel size : 512\"", "   ENTRY = \"Shift size :****\"", "   ENTRY = \"Cutoff frequency : ****\""}},
    {"observatory 12", [](Header& h) { h.observatory = 12; }, "C*_CP_ZRV_CS_ABC__20010201_V05.cef",
     {"INCLUDE= C*_CH_OBS.ceh      ! Observatory level metadata.", "INCLUDE= C*_CH_ZRV_CS_ABC.ceh   ! Dataset level metadata."}},
    {"a / in EXPERIMENT_MODE", [](Header& h) { h.mode = "A/Cxyz"; }, "C2_CP_ZRV_CS_A_C__20010201_V05.cef",
     {"INCLUDE= C2_CH_ZRV_CS_A_C.ceh   ! Dataset level metadata.", "   ENTRY = \"C2_CP_ZRV_CS_A_C__20010201_V05\""}},
    {"an unset span: the block indexes",
     [](Header& h) {
       // With both bounds unset, the block indexes supply the time span and also the day in the
       // file name, which moves from 20010201 to 20010304.
       h.span_from = "undefined";
       h.span_to = "undefined";
       h.first_index = "2001-03-04T05:06:07.000000Z";
       h.last_index = "2001-03-04T06:00:00.000000Z";
     },
     "C2_CP_ZRV_CS_ABC__20010304_V05.cef",
     {"   ENTRY = 2001-03-04T05:06:07.000000Z/2001-03-04T06:00:00.000000Z"}},
};

TEST(ExportDynspec, HeaderTable) {
  for (const HeaderCase& c : header_cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir("export_dynspec_tests");
    // A fresh Header for each case keeps the changes of one case out of the next.
    Header h;
    c.change(h);
    const RunResult r = run_export(dir, h);
    ASSERT_EQ(0, r.status) << r.out << r.err;
    EXPECT_EQ(stop_normal, r.err);
    EXPECT_EQ((std::vector<std::string>{" cef name for calling shell :", c.name, termination}), tail(lines_of(r.out), 3));
    // Checked as a condition, because the lines that follow read the file.
    ASSERT_TRUE(dir.exists(c.name));
    const std::vector<std::string> file = lines_of(read_file(dir.file(c.name)));
    // The cases change the text of lines but not their number. Banners, file metadata and INCLUDE
    // lines make 8 + 14 + 4 = 26 lines, and the nine blocks make the other 44.
    EXPECT_EQ(70u, file.size());
    // Index 4 is the fifth line, directly after the four lines of the first banner.
    EXPECT_EQ("FILE_NAME = \"" + c.name + "\"", file.at(4));
    // Exactly one match is asked for, so a line written twice fails as well as a missing one.
    for (const std::string& line : c.in_file) EXPECT_EQ(1, std::count(file.begin(), file.end(), line)) << line;
    expect_fragment_ok(dir.file(c.name).string());
  }
}

// One header the program must refuse, with the message expected in front of the common last line.
struct RefusalCase {
  const char* what;
  std::function<void(Header&)> change;
  std::string message;
};

const RefusalCase refusal_cases[] = {
    {"a two-character system", [](Header& h) { h.system = "SR"; },
     " *** DATA_COORDINATE_SYSTEM \"SR\" has 2 characters; a dataset id needs 3 or 4"},
    {"a five-character system", [](Header& h) { h.system = "GSEQ2"; },
     " *** DATA_COORDINATE_SYSTEM \"GSEQ2\" has 5 characters; a dataset id needs 3 or 4"},
    {"an unset span without block dates",
     [](Header& h) {
       // Only the start is unset here; the end keeps its default, so the message must name
       // TIME_SPAN_FROM and its own index.
       h.span_from = "undefined";
       h.first_index = "None";
     },
     " *** TIME_SPAN_FROM is undefined and BLOCK_FIRST_INDEX holds no date: \"None\"; the CEF file needs a time span"},
};

// These refusals come from steps that export_header runs before write_cef_header, which is why no
// output file may appear, not even an empty one.
TEST(ExportDynspec, RefusalsWriteNothing) {
  for (const RefusalCase& c : refusal_cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir("export_dynspec_tests");
    Header h;
    c.change(h);
    const RunResult r = run_export(dir, h);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(stop_error, r.err);
    EXPECT_EQ((std::vector<std::string>{c.message, "     Program aborted !!!"}), tail(lines_of(r.out), 2));
    // Only the input is left in the directory.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path()), {}));
  }
}

TEST(ExportDynspec, OutputNamingTheInputIsRefused) {
  const TempDir dir("export_dynspec_tests");
  // The input itself gets the name that its header leads to. The answer lacks the "./" of the
  // output path, so the two must be recognised as one file despite the different spelling.
  const RunResult r = run_export(dir, Header{}, golden_name);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(stop_error, r.err);
  EXPECT_EQ(1, rt::testing::count_of(r.out, " *** the CEF file ./" + golden_name + " would replace the ZSF input " + golden_name));
  // The data section marker is still in the file, which shows that the input was not replaced by a
  // header part.
  EXPECT_EQ(1, rt::testing::count_of(read_file(dir.file(golden_name)), "START INDEXED_DATA"));
}

TEST(ExportDynspec, ExistingOutputReplacedAndMissingInputStops) {
  const TempDir dir("export_dynspec_tests");
  // The old content is one line, so a file that was appended to instead of replaced would have 71
  // lines, not 70.
  dir.write(golden_name, "an older file\n");
  RunResult r = run_export(dir, Header{});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(70u, lines_of(read_file(dir.file(golden_name))).size());
  r = rt::testing::run_program(dir, PROGRAM, "missing.zsf\n");
  EXPECT_EQ(1, r.status);
  // A missing input is stopped by the ZSF library while it reads the metadata, so the text names
  // that routine and not export_dynspec.
  EXPECT_EQ("STOP lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !\n", r.err);
}

}  // namespace

// The header scan of a VecTime file: which lines it recognises, what it
// keeps of their values, where it ends, and how it fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/plot_common/vt_header.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_fixture.hpp"

namespace {

using plot_common::scan_header_line;
using plot_common::unfilled_text;
using rt::testing::TempDir;

// Eight texts of the caller's lengths, unfilled at the start.
struct Texts {
  // The two time texts have 27 characters, the exact length of an index such as
  // 2020-02-05T00:00:00.000000Z. The scan fits each value to the length its text already has, so
  // the lengths set here are part of the test.
  std::string mission = unfilled_text(120), experi = unfilled_text(120), mode = unfilled_text(120),
              rep = unfilled_text(120), datiso1 = unfilled_text(27), datiso2 = unfilled_text(27),
              cbloc = unfilled_text(120), cdt = unfilled_text(120);
  // The result refers to the strings of this object, so the object must outlive every use of it.
  plot_common::VtHeaderTexts refs() { return {mission, experi, mode, rep, datiso1, datiso2, cbloc, cdt}; }
};

// The pointer to member names the one text a line should fill, so a single loop can check that
// text and the other seven.
struct LineCase {
  std::string line;
  std::string Texts::*field;  // nullptr: not recognised
  std::string value;          // what the field holds, trimmed of trailing blanks
  bool ends;
};

// A prefix has to match in all its 37 characters, blanks, case and type mark included. Only the
// TIME_RESOLUTION line is expected to return true.
TEST(PlotVtHeader, RecognisedLinesAndTheirValues) {
  const std::vector<LineCase> cases = {
      {"PAR MISSION_NAME              (STR): CLUSTER", &Texts::mission, "CLUSTER", false},
      {"PAR EXPERIMENT_NAME           (STR): ZORVA-SC", &Texts::experi, "ZORVA-SC", false},
      {"PAR EXPERIMENT_MODE           (STR): NBR", &Texts::mode, "NBR", false},
      {"PAR DATA_COORDINATE_SYSTEM    (STR): GSE", &Texts::rep, "GSE", false},
      {"PAR BLOCK_FIRST_INDEX         (STR): 2020-02-05T00:00:00.000000Z", &Texts::datiso1,
       "2020-02-05T00:00:00.000000Z", false},
      // Cut to the result's 27 characters.
      {"PAR BLOCK_LAST_INDEX          (STR): 2020-02-06T00:00:00.000000Z trailing", &Texts::datiso2,
       "2020-02-06T00:00:00.000000Z", false},
      {"PAR BLOCK_NUMBER              (INT): 25", &Texts::cbloc, "25", false},
      {"PAR TIME_RESOLUTION           (DBL):  0.2500000000E+00", &Texts::cdt, " 0.2500000000E+00", true},
      // Leading blanks of a value stay.
      {"PAR MISSION_NAME              (STR):    GEOS", &Texts::mission, "   GEOS", false},
      // Other spacing, another case, another type mark: not recognised.
      {"PAR MISSION_NAME             (STR): CLUSTER", nullptr, "", false},
      {"PAR mission_name              (STR): CLUSTER", nullptr, "", false},
      {"PAR BLOCK_NUMBER              (STR): 25", nullptr, "", false},
      {"PAR TIME_RESOLUTION", nullptr, "", false},
      {"", nullptr, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Fresh texts for each line: anything filled in a text other than the expected one must come
    // from this line.
    Texts t;
    EXPECT_EQ(scan_header_line(c.line, t.refs()), c.ends);
    for (std::string Texts::*f : {&Texts::mission, &Texts::experi, &Texts::mode, &Texts::rep, &Texts::datiso1,
                                  &Texts::datiso2, &Texts::cbloc, &Texts::cdt}) {
      const std::string& text = t.*f;
      if (f == c.field) {
        // The value is padded with blanks to the length of its text, so trailing blanks are
        // trimmed before comparing. Leading ones are part of the value and stay.
        EXPECT_EQ(std::string(rt::trim_right(text)), c.value);
        // The length is compared with that of a new Texts, which shows that filling a text does
        // not resize it.
        EXPECT_EQ(text.size(), (Texts{}.*f).size());
      } else {
        EXPECT_TRUE(plot_common::is_unfilled(text));
      }
    }
  }
}

// No line but TIME_RESOLUTION ends the scan, so a second MISSION_NAME line is read as well and
// replaces the first value.
TEST(PlotVtHeader, RepeatedKeywordKeepsTheLast) {
  Texts t;
  scan_header_line("PAR MISSION_NAME              (STR): FIRST", t.refs());
  scan_header_line("PAR MISSION_NAME              (STR): SECOND", t.refs());
  EXPECT_EQ(rt::trim_right(t.mission), "SECOND");
}

// The numbers start at -1, which no file in these tests contains, so a value the scan did not set
// can be told from one it read.
struct ScanResult {
  rt::testing::Outcome outcome;
  std::int32_t nbloc = -1;
  float dt = -1.0f;
  Texts texts;
};

// Runs the whole scan on unit 1 and keeps a stop as an outcome, so failing files can be tested
// too. The texts are filled in place inside the result, which the scan reaches through references.
ScanResult scan(const std::string& path) {
  ScanResult r;
  Texts& t = r.texts;
  r.outcome = rt::testing::capture([&] {
    plot_common::read_vt_header(1, path, r.nbloc, t.mission, t.experi, t.mode, t.rep, r.dt, t.datiso1, t.datiso2);
  });
  return r;
}

TEST(PlotVtHeader, ScanOfAWrittenFile) {
  TempDir dir("vt_header");
  zsf_fixture::VecTimeFile f;
  f.header.mode = "NBR";
  f.header.time_resolution = 0.125;
  // Seven records 60 seconds apart span six steps, so the last index expected below is 00:06:00.
  zsf_fixture::set_records(f, "2020-02-05T00:00:00.000000Z", 60.0, 7, {1.0, 2.0, 3.0});
  zsf_fixture::write_vectime(dir.file("a.zsf").string(), f);
  const ScanResult r = scan(dir.file("a.zsf").string());
  ASSERT_FALSE(r.outcome.stopped()) << r.outcome.stop_text();
  EXPECT_EQ(r.nbloc, 7);
  EXPECT_EQ(r.dt, 0.125f);
  EXPECT_EQ(r.texts.mission, rt::fit("CLUSTER", 120));
  EXPECT_EQ(r.texts.mode, rt::fit("NBR", 120));
  EXPECT_EQ(r.texts.datiso2, "2020-02-05T00:06:00.000000Z");
  // The two numbers appear twice: first as the raw texts of the header, before they are read, and
  // then as the values read from them. So 0.1250000000E+00 comes back as 0.125000000.
  const std::string report = rt::testing::text_of({
      "",
      " Read " + dir.file("a.zsf").string() + " file...",
      " cdt,cbloc= 0.1250000000E+00 7",
      " MISSION_NAME            : CLUSTER",
      " EXPERIMENT_NAME         : FGM",
      " EXPERIMENT_MODE         : NBR",
      " DATA_COORDINATE_SYSTEM  : GSE",
      " TIME_RESOLUTION         :   0.125000000    ",
      " PAR BLOCK_FIRST_INDEX   : 2020-02-05T00:00:00.000000Z",
      " BLOCK_LAST_INDEX        : 2020-02-05T00:06:00.000000Z",
      " BLOCK_NUMBER            :            7",
  });
  EXPECT_TRUE(rt::testing::same_transcript(report, r.outcome.out));
}

struct FailCase {
  const char* name;
  std::string text;   // the file's content ("" : no file)
  std::string report; // the input failure
};

TEST(PlotVtHeader, InputFailures) {
  const std::string mandatory = "PAR BLOCK_NUMBER              (INT): 7\n";
  std::string many_lines;
  for (int i = 0; i < 300; ++i) many_lines += "# comment\n";
  const std::vector<FailCase> cases = {
      {"missing file", "", "input failure: cannot open {dir}/f.zsf for reading (header scan on unit 1)"},
      {"empty file", "\n", "input failure: {dir}/f.zsf ended after line 1, before the header scan found TIME_RESOLUTION"},
      {"no TIME_RESOLUTION within 300 lines", mandatory + many_lines + "PAR TIME_RESOLUTION           (DBL): 1.0\n",
       "input failure: the header scan of {dir}/f.zsf met no TIME_RESOLUTION line within its first 300 lines"},
      {"time resolution not a number", mandatory + "PAR TIME_RESOLUTION           (DBL): fast\n",
       "input failure: TIME_RESOLUTION \"fast\" of {dir}/f.zsf cannot be read as a number"},
      {"no BLOCK_NUMBER", "PAR TIME_RESOLUTION           (DBL): 1.0\n",
       "input failure: the header scan of {dir}/f.zsf met no BLOCK_NUMBER line within its first 300 lines"},
      {"block count with a decimal point",
       "PAR BLOCK_NUMBER              (INT): 7.5\nPAR TIME_RESOLUTION           (DBL): 1.0\n",
       "input failure: BLOCK_NUMBER \"7.5\" of {dir}/f.zsf cannot be read as a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own directory, so the missing-file case cannot find the file of another
    // case.
    TempDir dir("vt_header");
    const std::string path = dir.file("f.zsf").string();
    if (!c.text.empty()) rt::testing::write_file(path, c.text);
    const ScanResult r = scan(path);
    std::string report = c.report;
    // The directory is known only at run time, so it is put in place of the mark. Each report must
    // contain the mark, because replace throws when find returns npos.
    report.replace(report.find("{dir}"), 5, dir.path().string());
    EXPECT_TRUE(rt::testing::stopped_with(r.outcome, rt::StopKind::io_failure, report));
    // The scan never creates the file it reads.
    EXPECT_EQ(std::filesystem::exists(path), !c.text.empty());
  }
}

}  // namespace

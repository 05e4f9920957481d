// End-to-end runs of plot_quad_gradients: answers on standard input, the
// gradient file in the working directory; console lines, exit status, both
// pages (texts found in them, rendered by Ghostscript as one page each) and
// the "y1,y2=" lines against ranges derived here from the fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_quad_gradients/tests/quadgrad_fixture.hpp"
#include "programs/plot_common/testing/page_links.hpp"
#include "programs/plot_common/testing/runs.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using plot_testing::program_lines;
using quadgrad_test::Record;
using rt::testing::files_in;
using rt::testing::has_line;
using rt::testing::RunResult;
using rt::testing::TempDir;

// The page names sort before this one, plot_, quad_, solve_; the list of files left by a whole run
// is written in that order.
const std::string resu = "solve_quad_gradients.resu";
const std::string page1 = "quad_field_orbits.ps";
const std::string page2 = "plot_quad_gradients.ps";
const std::string normal_stop = "STOP plot_quad_gradients.exe          : NORMAL TERMINATION\n";
const std::string bad_stop = "STOP plot_quad_gradients.exe          : ***BAD TERMINATION\n";
// Compared as a whole with standard error, so spacing counts: the colon stands one column further
// left than in the two texts above. A wrong first line and a refused page name both end with this
// text.
const std::string header_stop = "STOP plot_quad_gradients.exe         : *** ERROR !! Program aborted !\n";

// The two answers go to standard input on a line each. The result file and any link must already
// be in dir, since nothing is written here; "0" as an answer leaves that end of the window to the
// file.
RunResult run(const TempDir& dir, const std::string& d1, const std::string& d2) {
  return rt::testing::run_program(dir, PROGRAM, d1 + "\n" + d2 + "\n");
}

// Writes the result file before the run; without answers the two "0" ask for the whole file. Cases
// that need no file, or a link beside it, write to the directory themselves and call run.
RunResult run_file(const TempDir& dir, const std::string& text, const std::string& d1 = "0",
                   const std::string& d2 = "0") {
  dir.write(resu, text);
  return run(dir, d1, d2);
}

// A missing page ends this helper through ASSERT_TRUE, but the calling test goes on with its next
// line. An empty text from postscript_check means that it found nothing to report.
void expect_pages(const TempDir& dir) {
  for (const std::string& ps : {page1, page2}) {
    ASSERT_TRUE(dir.exists(ps)) << ps;
    EXPECT_EQ(rt::testing::postscript_check(dir.file(ps)), "") << ps;
  }
}

// The page is taken as plain text, so tests can search it for the strings and operators it holds.
std::string text_of(const TempDir& dir, const std::string& name) { return rt::testing::read_file(dir.file(name)); }

// ---- the ranges the pages must find, derived from the records

struct Range {
  // Lower and upper bound, in the order in which the program prints them after "y1,y2=".
  double y1, y2;
};

using Values = std::function<std::vector<double>(const Record&)>;

// Bounds of what `values` gives for records from to to, counted from 1 with both ends included.
// Starting at +infinity and -infinity lets the first number set both bounds. A NaN compares false,
// so min and max keep the bound they had; with no number at all the infinities remain.
Range range_over(const std::vector<Record>& recs, int from, int to, const Values& values) {
  Range r{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (int i = from; i <= to; ++i)
    for (double v : values(recs[static_cast<std::size_t>(i - 1)])) {
      r.y1 = std::min(r.y1, v);
      r.y2 = std::max(r.y2, v);
    }
  return r;
}

// Used for the |B| and R curves and for the sizes of den and cur, so that the test works out these
// magnitudes from the components itself.
double norm(const std::array<double, 3>& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The fourteen "y1,y2=" lines of both pages for records i1 to i2 drawn.
std::vector<Range> expected_ranges(const std::vector<Record>& recs, int i1, int i2) {
  // The angle and the distances are ranged over the whole file whatever the window is, so both i1
  // to i2 and 1 to nbp are needed below.
  const int nbp = static_cast<int>(recs.size());
  // The order of the entries is the order of the printed lines, because expect_ranges pairs them
  // by position: four for the positions, four for the field, then six single panels.
  std::vector<Range> out;
  using Field = std::array<std::array<double, 3>, 4> Record::*;
  // Pointers to members let one loop body serve both fields; positions come first, as they do on
  // the page.
  for (Field field : {&Record::pos, &Record::mag}) {
    // The four spacecraft share one range per component. For x of the positions over records 1 to
    // 5 it runs from 1000 (spacecraft 1, record 1) to 1000 + 300 + 200 = 1500 (spacecraft 4,
    // record 5).
    for (std::size_t c = 0; c < 3; ++c)
      out.push_back(range_over(recs, i1, i2, [&](const Record& r) {
        std::vector<double> v;
        for (const auto& sc : r.*field) v.push_back(sc[c]);
        return v;
      }));
    // The fourth panel of each field holds the vector lengths of the four spacecraft, again under
    // one common range.
    out.push_back(range_over(recs, i1, i2, [&](const Record& r) {
      std::vector<double> v;
      for (const auto& sc : r.*field) v.push_back(norm(sc));
      return v;
    }));
  }
  // The three components and their length share a panel. Over records 1 to 5 the lower bound is
  // the second component, -0.8, and the upper one the length at record 5, sqrt(0.81 + 0.64 + 0.09)
  // = 1.241.
  out.push_back(range_over(recs, i1, i2, [](const Record& r) {
    return std::vector<double>{r.den[0], r.den[1], r.den[2], norm(r.den)};
  }));
  // Ranged over the whole file: a window of records 1 to 4 still expects 30 to 50, though record 4
  // only reaches 45.
  out.push_back(range_over(recs, 1, nbp, [](const Record& r) { return std::vector<double>{r.ajb}; }));
  out.push_back(range_over(recs, i1, i2, [](const Record& r) { return std::vector<double>{r.div}; }));
  // Only the upper bound comes from the data, as the axis of a magnitude starts at 0; the smallest
  // curl of the usual file, 0.02, is not used.
  Range curl = range_over(recs, i1, i2, [](const Record& r) { return std::vector<double>{norm(r.cur)}; });
  out.push_back({0.0, curl.y2});
  // The 1e-30 keeps a record without curl from dividing by zero; its ratio becomes huge and is
  // then cut by the cap below.
  Range ratio = range_over(recs, i1, i2, [](const Record& r) {
    return std::vector<double>{std::fabs(r.div) / (norm(r.cur) + 1e-30)};
  });
  // Record 5 gives 0.5 / 0.04899 = 10.2, so the whole file is capped at 2.5. Records 1 to 4 stay
  // below the cap, with 0.04 / 0.03905 = 1.024 at record 4 as the largest.
  out.push_back({0.0, std::min(ratio.y2, 2.5)});
  // All six distances under one range, again over the whole file: from 100 - 4 = 96 to 150 + 4 =
  // 154, both reached at record 5.
  out.push_back(range_over(recs, 1, nbp, [](const Record& r) {
    return std::vector<double>(r.dis.begin(), r.dis.end());
  }));
  return out;
}

// Collects the ranges in the order printed, which is what allows them to be matched by position
// with expected_ranges.
std::vector<Range> printed_ranges(const std::string& out) {
  std::vector<Range> found;
  for (const auto& l : rt::testing::lines_of(out)) {
    // A search that may only match at position 0 is a test for the start of the line; the prefix,
    // with its leading blank, is the 7 characters cut off below.
    if (l.rfind(" y1,y2=", 0) != 0) continue;
    std::istringstream in(l.substr(7));
    Range r{};
    in >> r.y1 >> r.y2;
    found.push_back(r);
  }
  return found;
}

// The tolerance is 1e-5 absolute for bounds up to 1 in size and relative above that: a bound of
// -2000 may be off by 0.02. The program holds its values in single precision, so an exact match
// with these doubles cannot be asked for.
void expect_ranges(const std::string& out, const std::vector<Range>& expected) {
  const auto found = printed_ranges(out);
  // Has to be an ASSERT: with fewer lines than expected the loop would index past the end of
  // found.
  ASSERT_EQ(found.size(), expected.size()) << out;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE("y1,y2 line " + std::to_string(k + 1));
    EXPECT_NEAR(found[k].y1, expected[k].y1, 1e-5 * std::max(1.0, std::fabs(expected[k].y1)));
    EXPECT_NEAR(found[k].y2, expected[k].y2, 1e-5 * std::max(1.0, std::fabs(expected[k].y2)));
  }
}

// The line select_window prints once the records are chosen. The last number is derived, so
// records 1 to 4 of 5 must be reported as 4 records drawn.
std::string selection(int i1, int i2, int nbp) {
  using rt::testing::i11;
  return " i1,i2,nbp,nbp_r= " + i11(i1) + " " + i11(i2) + " " + i11(nbp) + " " + i11(i2 - i1 + 1);
}

// The expected texts follow from the fixture: the last time is 10 + 4 * 0.25 = 11 hours, hence
// 11:00:00, and the date is that of the header line with the year, month and day.
TEST(PlotQuadGradients, WholeFileWithItsListingAndBothPages) {
  TempDir dir("plot_quad_gradients");
  const auto recs = quadgrad_test::records();
  const RunResult r = run_file(dir, quadgrad_test::file_text(recs));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, normal_stop);
  for (const std::string& line : std::vector<std::string>{" " + std::string(72, '-') + " ", std::string(" datiso1 ? ex:2020-02-05T15:00:00.000000Z"), std::string(" 0"),
        std::string(" test of plot_quad_gradients.resu file header"),
        " solve_quad_gradients.resu file type" + std::string(29, ' '), std::string(" read header parameter"),
        std::string(" CLUSTERFGM"), std::string(" Date/time=        2020           2           5"),
        " title:GSE" + std::string(61, ' '), std::string(" nbp=           5"),
        std::string(" time    (decimal hours)          :           5"),
        std::string(" datamag (B mag field  4 S/C, nT) :          12"),
        std::string(" dataepl (Elong., Plana, size km) :           2"),
        std::string(" datarcu (Radius of curvature, km):           5"), std::string(" lect_quadgrad:"),
        std::string(" nbp  =           5"), std::string(" t1,t2=   10.0000000       11.0000000    "),
        std::string("   30.0000000    "), std::string(" datiso1=2020-02-05T10:00:00.000000Z"),
        std::string(" datiso2=2020-02-05T11:00:00.000000Z"),
        std::string(" datiso1 in the file:2020-02-05T11:00:00.000000Z"),
        std::string(" t1,t2 taken      (s)=   10.0000000       11.0000000    "), selection(1, 5, 5),
        std::string(" Positions, GSE system"), std::string(" B mag field, time aligned, GSE system"),
        std::string(" dataden"), std::string(" datadis"), std::string(" dattit=2020 February 05   (Julian day   7340)"),
        std::string(" plot_quad_gradients.exe          : NORMAL TERMINATION")})
    EXPECT_TRUE(has_line(r.out, line)) << "[" << line << "]\n" << r.out;
  expect_ranges(r.out, expected_ranges(recs, 1, 5));
  // Compared by position and in full, so a stray file left by the run fails here as well.
  EXPECT_EQ(files_in(dir), (std::vector<std::string>{page2, page1, resu}));
  expect_pages(dir);
  // PostScript writes strings in parentheses. Searching with both of them, as in "(R)", demands a
  // string that is just this text and not a longer one that contains it.
  const std::string ps1 = text_of(dir, page1);
  for (const char* text : {"(PlenxLib plot - quad_field_orbits.ps - ZEV_V5.1)", "(CLUSTER / FGM / Curl & Div - GSE)",
                           "(Positions, GSE system)", "(B mag field, time aligned, GSE system)", "(Px)", "(R)",
                           "(|B|)", "(UT)"})
    EXPECT_NE(ps1.find(text), std::string::npos) << text;
  // These strings show how panel titles are cut: what follows the first colon is kept, with its
  // blank. "curl B: magnitude: of the curl" gives " magnitude: of the curl", "ajb:angle J,B" gives
  // "angle J,B", and a title without a colon stays whole.
  const std::string ps2 = text_of(dir, page2);
  for (const char* text : {"(PlenxLib plot - plot_quad_gradients.ps - ZEV_V5.1)", "( current density)",
                           "( magnitude: of the curl)", "(divergence without colon)", "(angle J,B)",
                           "(|DivB|/|CurlB|)", "(E,P)", "(Dij)", "(UT)", "1.00 1.00 0.80 setrgbcolor"})
    EXPECT_NE(ps2.find(text), std::string::npos) << text;
}

// Holds the console output against a stored transcript, which also catches lines that move or
// appear, where the test above only looks for chosen ones. A wanted change of the output must be
// made in whole_file_run.txt too.
TEST(PlotQuadGradients, TranscriptOfTheWholeFile) {
  TempDir dir("plot_quad_gradients");
  const RunResult r = run_file(dir, quadgrad_test::file_text(quadgrad_test::records()));
  EXPECT_EQ(r.status, 0);
  rt::testing::expect_golden({{"whole_file_run.txt", program_lines(r.out)}});
  expect_pages(dir);
}

// Two answers and what they must select: i1 and i2 count records from 1 and are both drawn.
struct WindowCase {
  const char* d1;
  const char* d2;
  int i1, i2;
  const char* date;  // start of the date title
};

// Record times are 10.00, 10.25, 10.50, 10.75 and 11.00 hours. The answers 10:10 and 10:40 are
// 10.167 and 10.667, so the window opens at record 1 and closes at record 4, the nearest records
// that enclose it.
TEST(PlotQuadGradients, WindowSelectsTheRecordsAroundIt) {
  // The second case gives the same time twice, which is taken as a request for the whole file and
  // not as an empty window.
  const std::vector<WindowCase> cases = {
      {"0", "0", 1, 5, "2020 February 05"},
      {"2020-02-05T10:30:00Z", "2020-02-05T10:30:00Z", 1, 5, "2020 February 05"},
      // Strictly inside: one record on each side.
      {"2020-02-05T10:10:00.000000Z", "2020-02-05T10:40:00.000000Z", 1, 4, "2020 February 05"},
      {"2020-02-05T10:20:00Z", "2020-02-05T10:35:00Z", 2, 4, "2020 February 05"},
      // Bounds on record times select those records.
      {"2020-02-05T10:15:00Z", "2020-02-05T10:45:00Z", 2, 4, "2020 February 05"},
      {"0", "2020-02-05T10:30:00Z", 1, 3, "2020 February 05"},
      {"2020-02-05T10:30:00Z", "0", 3, 5, "2020 February 05"},
      // Before the first and after the last record.
      {"2020-02-05T09:00:00Z", "2020-02-05T12:00:00Z", 1, 5, "2020 February 05"},
      // Another day: the time of day selects, the date title is the second answer's.
      {"2020-03-01T10:10:00Z", "2020-03-02T10:40:00Z", 1, 4, "2020 March 02"},
  };
  const auto recs = quadgrad_test::records();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.d1) + " " + c.d2);
    // A new directory for each case, so that a page from the case before cannot satisfy the
    // checks.
    TempDir dir("plot_quad_gradients");
    const RunResult r = run_file(dir, quadgrad_test::file_text(recs), c.d1, c.d2);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, selection(c.i1, c.i2, 5))) << r.out;
    // The window moves twelve of the ranges; those of the angle and the distances must stay as
    // they are for the whole file.
    expect_ranges(r.out, expected_ranges(recs, c.i1, c.i2));
    expect_pages(dir);
    // Only the opening parenthesis is included, because the title goes on after the date with the
    // Julian day.
    EXPECT_NE(text_of(dir, page1).find(std::string("(") + c.date), std::string::npos);
  }
}

// Each group starts on a new line and may run over several; whatever follows its last value on a
// line is dropped. The same records written in this way must give the same ranges.
TEST(PlotQuadGradients, GroupsOverSeveralLinesAndLinesAfterTheRecords) {
  const auto recs = quadgrad_test::records();
  TempDir plain("plot_quad_gradients");
  const RunResult base = run_file(plain, quadgrad_test::file_text(recs));
  // The run on the plain layout is the reference for the count of ranges below, so nothing is
  // worth comparing if it fails.
  ASSERT_EQ(base.status, 0);
  quadgrad_test::Layout lay;
  lay.split_groups = true;
  // Text that is not a number, placed where a further record would begin: reading must stop at the
  // count and not at the end of the file.
  lay.after = "something after the last record\n1 2 3\n";
  TempDir split("plot_quad_gradients");
  const RunResult r = run_file(split, quadgrad_test::file_text(recs, lay));
  EXPECT_EQ(r.status, 0) << r.err;
  expect_ranges(r.out, expected_ranges(recs, 1, 5));
  EXPECT_EQ(printed_ranges(r.out).size(), printed_ranges(base.out).size());
  // A count below the records written reads that many and ignores the rest.
  lay = {};
  // Five records are still written; only the count in the header says three.
  lay.count = "3";
  TempDir fewer("plot_quad_gradients");
  const RunResult f = run_file(fewer, quadgrad_test::file_text(recs, lay));
  EXPECT_EQ(f.status, 0) << f.err;
  EXPECT_TRUE(has_line(f.out, selection(1, 3, 3))) << f.out;
  // The records are cut here, instead of asking for 1 to 3 of all five, because the angle and the
  // distances are ranged over every record read: the angle must end at 40 and not at 50.
  const std::vector<Record> three(recs.begin(), recs.begin() + 3);
  expect_ranges(f.out, expected_ranges(three, 1, 3));
  expect_pages(fewer);
}

// One run that must end before a page is made. A null `file` differs from a function that returns
// an empty text: the first leaves the directory empty, the second writes a file of no bytes.
struct StopCase {
  const char* name;
  std::function<std::string()> file;  // nullptr: no file
  const char* d1;
  const char* d2;
  // 1 for a stop that the program words itself, 2 for an input failure while reading a later line.
  int status;
  // Lines that standard output must hold; an empty list leaves it unchecked.
  std::vector<std::string> lines;
  std::string err;                    // "" : only the status is checked
  std::string err_part = "";          // a text standard error must hold
};

// Applies one change to the usual layout, so each case departs from a good file in a single point.
std::string with_layout(const std::function<void(quadgrad_test::Layout&)>& change) {
  quadgrad_test::Layout lay;
  change(lay);
  return quadgrad_test::file_text(quadgrad_test::records(), lay);
}

// The cases follow the run: opening and first line, count, records, then the answers. A reversed
// window passes the date checks and is stopped by its duration, since 10:10 minus 10:40 is below 2
// s.
TEST(PlotQuadGradients, StopsBeforeAnyPage) {
  const std::vector<StopCase> cases = {
      {"missing file", nullptr, "0", "0", 1,
       {"  ", " test of plot_quad_gradients.resu file header", " *** error on reading file solve_quad_gradients.resu"},
       bad_stop},
      {"empty file", [] { return std::string(); }, "0", "0", 1,
       {" *** error on reading file solve_quad_gradients.resu"}, bad_stop},
      {"first line in another case",
       [] { return with_layout([](auto& l) { l.first_line = "Solve_quad_gradients.resu file type"; }); }, "0", "0", 1,
       {"  ***file has not good header"}, header_stop},
      {"first line with more text",
       [] { return with_layout([](auto& l) { l.first_line = "solve_quad_gradients.resu file type 2"; }); }, "0",
       "0", 1, {"  ***file has not good header"}, header_stop},
      {"fewer records than the count", [] { return with_layout([](auto& l) { l.count = "6"; }); }, "0", "0", 2, {},
       "", "solve_quad_gradients.resu: the file ends in record 6 of 6"},
      {"count with a decimal point", [] { return with_layout([](auto& l) { l.count = "5.0"; }); }, "0", "0", 2, {},
       "", "solve_quad_gradients.resu"},
      {"value that is not a number",
       [] {
         std::string t = quadgrad_test::file_text(quadgrad_test::records());
         // This is the den group of record 1, where -0.2 * 0 is written as "-0". It follows one
         // time group and four groups each of mag, pos and gra, which makes it group 1 + 12 + 1 =
         // 14, the number expected in the message.
         t.replace(t.find(" 0.5 -0 0.3"), 11, " 0.5 x 0.3");
         return t;
       },
       "0", "0", 2, {}, "", "group 14"},
      {"count of zero", [] { return with_layout([](auto& l) { l.count = "0"; }); }, "0", "0", 1,
       {" nbp=           0", " *** the record count nbp=           0 leaves no record to plot"}, bad_stop},
      {"negative count", [] { return with_layout([](auto& l) { l.count = "-2"; }); }, "0", "0", 1,
       {" *** the record count nbp=          -2 leaves no record to plot"}, bad_stop},
      {"bad answer", [] { return quadgrad_test::file_text(quadgrad_test::records()); }, "2020-13-05T10:00:00Z", "0",
       1, {" check_datiso    *** ABORTED ! iso date not correct ***"},
       "STOP lib_time.o/check_datiso          : *** ERROR !! Program aborted !\n"},
      {"reversed window", [] { return quadgrad_test::file_text(quadgrad_test::records()); },
       "2020-02-05T10:40:00Z", "2020-02-05T10:10:00Z", 1, {" ***  cfiggrah: duration.lt.2 s."},
       "STOP COGRATIM        *** ABORTED ! T2-T1 < 2S      ***\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_quad_gradients");
    // Testing the function itself tells a missing file from an empty one.
    if (c.file) dir.write(resu, c.file());
    const RunResult r = run(dir, c.d1, c.d2);
    EXPECT_EQ(r.status, c.status) << r.err;
    for (const auto& line : c.lines) EXPECT_TRUE(has_line(r.out, line)) << "[" << line << "]\n" << r.out;
    // An empty err means there is no full text to compare, not that standard error must be empty.
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    }
    if (!c.err_part.empty()) {
      EXPECT_NE(r.err.find(c.err_part), std::string::npos) << r.err;
    }
    // Nothing written: no page, and no empty result file made by the read.
    EXPECT_EQ(files_in(dir), c.file ? std::vector<std::string>{resu} : std::vector<std::string>{});
  }
}

// The header text has 35 characters and 29 blanks bring it to 64, so "anything" starts at column
// 65 and is not compared. The " 2" of the refused header in the test above lies within the 64
// columns and counts.
TEST(PlotQuadGradients, FirstLineCutAtColumn64) {
  TempDir dir("plot_quad_gradients");
  const RunResult r = run_file(dir, with_layout([](auto& l) {
    l.first_line = "solve_quad_gradients.resu file type" + std::string(29, ' ') + "anything";
  }));
  EXPECT_EQ(r.status, 0) << r.err;
  expect_pages(dir);
}

// Ranges with no width or without a usable number must still give two pages that render.
TEST(PlotQuadGradients, DegenerateRanges) {
  // The same angle everywhere: its line shows it, the axis runs 0 to 1.
  // No curl at the first record: the ratio there is |div| / 1e-30, capped.
  auto recs = quadgrad_test::records();
  for (auto& r : recs) r.ajb = 42.0;
  // With the divergence of 0.01 the ratio here is 0.01 / 1e-30 = 1e28, still within the range of a
  // single-precision number.
  recs[0].cur = {0.0, 0.0, 0.0};
  TempDir dir("plot_quad_gradients");
  RunResult r = run_file(dir, quadgrad_test::file_text(recs));
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* line : {" y1,y2=   42.0000000       42.0000000    ", " y1,y2=   0.00000000       2.50000000    "})
    EXPECT_TRUE(has_line(r.out, line)) << line << "\n" << r.out;
  expect_pages(dir);

  // No divergence that is a number: a warning and the range 0 to 1 for the
  // divergence and for the ratio.
  std::string text = quadgrad_test::file_text(quadgrad_test::records());
  // The line breaks on both sides restrict the match to a line holding just the divergence; 0.01
  // also occurs inside a cur group. All five have to go, as one remaining number would be enough
  // for a range.
  for (const char* div : {"\n 0.01\n", "\n -0.02\n", "\n 0.03\n", "\n -0.04\n", "\n 0.5\n"}) {
    const std::size_t at = text.find(div);
    // Stops the test if the fixture writes a value differently, before replace is given a position
    // that does not exist.
    ASSERT_NE(at, std::string::npos) << div;
    text.replace(at, std::string(div).size(), "\n nan\n");
  }
  // A second directory, since the pages of the first run would otherwise already be there.
  TempDir nan_dir("plot_quad_gradients");
  r = run_file(nan_dir, text);
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* line : {" *** no value of datadiv over the records drawn is a number: range set to 0 to 1",
                           " *** no value of datadiv/curl over the records drawn is a number: range set to 0 to 1",
                           " y1,y2=   0.00000000       1.00000000    "})
    EXPECT_TRUE(has_line(r.out, line)) << line << "\n" << r.out;
  expect_pages(nan_dir);
}

// Either page name a link to the result file: the run stops before the
// first page is opened and the result file stays as it was.
TEST(PlotQuadGradients, PageNameLinkedToTheResultFileIsRefused) {
  // Two pages and two kinds of link make four runs, each in its own directory.
  for (const std::string& ps : {page1, page2}) {
    for (const auto kind : {plot_testing::LinkKind::hard, plot_testing::LinkKind::symbolic}) {
      SCOPED_TRACE(ps + ", " + plot_testing::link_kind_name(kind));
      TempDir dir("plot_quad_gradients");
      // The file has to be there before the link, because a hard link needs an existing target.
      dir.write(resu, quadgrad_test::file_text(quadgrad_test::records()));
      plot_testing::make_link(dir, ps, resu, kind);
      // Taken after the link is made, so the comparison at the end covers both the link and the
      // file behind it.
      const auto before = plot_testing::snapshot(dir);
      const RunResult r = run(dir, "0", "0");
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, header_stop);
      EXPECT_TRUE(has_line(r.out, " *** the PostScript file " + ps + " would replace the input file " + resu)) << r.out;
      // The message of opening a page must be absent, which shows that the names are checked
      // before either page is opened.
      EXPECT_EQ(r.out.find("Opening PostScript file"), std::string::npos);
      EXPECT_EQ(plot_testing::snapshot(dir), before);
    }
  }
}

// One page name a link to the other, which an earlier run wrote: the run
// stops before the first page, so that page 2 never lands over page 1.
TEST(PlotQuadGradients, PageNamesLinkedToEachOtherAreRefused) {
  // Both directions are tried: page 2 as a link to page 1 and the reverse.
  for (const auto& [name, target] : {std::pair{page2, page1}, std::pair{page1, page2}}) {
    for (const auto kind : {plot_testing::LinkKind::hard, plot_testing::LinkKind::symbolic}) {
      SCOPED_TRACE(name + " -> " + target + ", " + plot_testing::link_kind_name(kind));
      TempDir dir("plot_quad_gradients");
      // A good result file, so that the link between the pages is the one reason left to stop.
      dir.write(resu, quadgrad_test::file_text(quadgrad_test::records()));
      dir.write(target, "%!PS an earlier page\n");
      plot_testing::make_link(dir, name, target, kind);
      const auto before = plot_testing::snapshot(dir);
      const RunResult r = run(dir, "0", "0");
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, header_stop);
      // The message names the pages in the same order whichever of them is the link.
      EXPECT_TRUE(has_line(r.out, " *** the PostScript files " + page1 + " and " + page2 + " name one file")) << r.out;
      EXPECT_EQ(r.out.find("Opening PostScript file"), std::string::npos);
      // The earlier page must survive with its content, not merely still exist.
      EXPECT_EQ(plot_testing::snapshot(dir), before);
    }
  }
}

}  // namespace

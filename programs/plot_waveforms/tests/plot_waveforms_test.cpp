// End-to-end runs of plot_waveforms: answers on standard input; the
// program's console lines, the stop, the exit status and the PostScript page
// (texts found in it, rendered by Ghostscript as one page).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_common/testing/page_links.hpp"
#include "programs/plot_common/testing/runs.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_fixture.hpp"

namespace {

using plot_testing::expect_page;
using plot_testing::files_in;
using plot_testing::has_line;
using plot_testing::program_lines;
using rt::testing::RunResult;
using rt::testing::TempDir;
using zsf_fixture::VecTimeFile;

// Standard error is compared whole with these two texts, so spacing matters: there are 15 blanks
// before the colon here and 14 in error_stop, as in termination_text and aborted_text of
// plot_waveforms.hpp, with "STOP " put in front and a line end behind.
const std::string normal_stop = "STOP plot_waveforms.exe               : NORMAL TERMINATION\n";
const std::string error_stop = "STOP plot_waveforms.exe              : *** ERROR !! Program aborted !\n";

// 25 hourly records over 2020-02-05, the last at 00:00 of the next day;
// record k holds (k, -k, 2 + k mod 3), the time resolution is 0.025 s.
VecTimeFile day_file() {
  // A step of 3600 s over 25 records puts record k at hour k, so its block number in the console
  // lines is k + 1.
  VecTimeFile f;
  f.index = zsf_fixture::index_series("2020-02-05T00:00:00.000000Z", 3600.0, 25);
  // Record 4 is (4, -4, 3). The third component stays between 2 and 4, so the magnitude is never
  // zero, not even for record 0, which is (0, 0, 2).
  for (int k = 0; k < 25; ++k) f.values.push_back({double(k), double(-k), double(2 + k % 3)});
  f.header.time_resolution = 0.025;
  return f;
}

// Sends the three answers in the order the program asks for them: file name, window start, window
// end. A "0" leaves that end of the window at the file's own limit.
RunResult run(const TempDir& dir, const std::string& path, const std::string& d1, const std::string& d2) {
  return rt::testing::run_program(dir, PROGRAM, path + "\n" + d1 + "\n" + d2 + "\n");
}

// Checks one default run from every side: status, stop text, console lines against the stored
// transcript, the files left behind, and the texts on the page. The file list is exact, so a
// leftover working file fails the test too.
TEST(PlotWaveforms, WholeDayTranscriptAndPage) {
  TempDir dir("plot_waveforms");
  zsf_fixture::write_vectime(dir.file("run.zsf").string(), day_file());
  const RunResult r = run(dir, "run.zsf", "0", "0");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, normal_stop);
  rt::testing::expect_golden({{"run_day.txt", program_lines(r.out)}});
  EXPECT_EQ(files_in(dir), (std::vector<std::string>{"run.ps", "run.zsf"}));
  expect_page(dir, "run.ps");
  const std::string ps = rt::testing::read_file(dir.file("run.ps"));
  // The expected numbers follow from day_file(): 0.025 s is 0.025 / 3600 = 0.694E-05 hours, and
  // 2020-02-05 is day 7340 counted from 2000-01-01 as day 0 (7305 days to 2020-01-01, then 35).
  // The title pair reads "undefined" because day_file() sets neither title nor subtitle.
  for (const char* text : {"(CLUSTER-3/FGM)", "(undefined  -  undefined)", "(Nb. Pts=        25    <dt> =   0.694E-05)",
                           "(PlenxLib plot - run.ps - ZEV_V5.1)", "(2020 February 05   \\(Julian day   7340\\))",
                           "(Bx)", "(By)", "(Bz)", "(|B|)", "(Theta)", "(Phi)", "(Spherical components)"})
    EXPECT_NE(ps.find(text), std::string::npos) << text;
  // Ten long ticks every 3 hours; those inside the frame are labelled.
  for (const char* label : {"( 00)", "( 03)", "( 21)", "( 24)"}) EXPECT_NE(ps.find(label), std::string::npos) << label;
  // Ten ticks from 0 in steps of 3 end at 27, beyond the 24-hour frame, so this label has to be
  // missing.
  EXPECT_EQ(ps.find("( 27)"), std::string::npos);
}

// The selection line gives the blocks in the file, the first and last block chosen (counted from
// 1) and how many that makes, it2 - it1 + 1.
struct WindowCase {
  const char* d1;
  const char* d2;
  const char* selection;  // the "nbloc, it1,it2,nbloc2=" line
};

TEST(PlotWaveforms, WindowAnswers) {
  // Equal start and end answers select the whole file, just as two zeros do. An end at
  // 05:00:00.000999 still takes the 05:00 record, so hours 0 to 5 make 6 blocks. A start at 22:00
  // begins at block 23 and leaves 3 blocks, the last being midnight of the next day.
  const std::vector<WindowCase> cases = {
      {"0", "0", " nbloc, it1,it2,nbloc2=          25           1          25          25"},
      {"2020-02-05T10:00:00.000000Z", "2020-02-05T10:00:00.000000Z",
       " nbloc, it1,it2,nbloc2=          25           1          25          25"},
      {"0", "2020-02-05T05:00:00.000999Z", " nbloc, it1,it2,nbloc2=          25           1           6           6"},
      {"2020-02-05T22:00:00Z", "0", " nbloc, it1,it2,nbloc2=          25          23          25           3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.d1) + " " + c.d2);
    TempDir dir("plot_waveforms");
    zsf_fixture::write_vectime(dir.file("run.zsf").string(), day_file());
    const RunResult r = run(dir, "run.zsf", c.d1, c.d2);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(has_line(r.out, c.selection)) << r.out;
    expect_page(dir, "run.ps");
  }
}

// An empty page name marks a refused input; suffix_line is checked for those cases alone.
struct NameCase {
  const char* input;  // the file written and answered
  const char* page;   // the page expected, "" : refused
  const char* suffix_line;
};

TEST(PlotWaveforms, FileNamesAndOutputNames) {
  // The suffix test is case-sensitive and looks at the letters zsf without asking for a dot. The
  // page name then comes from cutting four characters and adding .ps, whatever the fourth from the
  // end is: "abczsf" loses "czsf" and gives "ab.ps". Earlier dots and the directory part are kept.
  const std::vector<NameCase> cases = {
      {"RUN.ZSF", "", "  ***file has not .zsf suffixZSF"},
      {"a.b.c.zsf", "a.b.c.ps", ""},
      {"run_zsf", "run.ps", ""},
      {"abczsf", "ab.ps", ""},
      {"data/run.b.zsf", "data/run.b.ps", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    TempDir dir("plot_waveforms");
    // Made for every case although just the last one needs it, since the input cannot be written
    // into a directory that does not exist.
    std::filesystem::create_directories(dir.file("data"));
    zsf_fixture::write_vectime(dir.file(c.input).string(), day_file());
    const RunResult r = run(dir, c.input, "0", "0");
    if (std::string(c.page).empty()) {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, error_stop);
      EXPECT_TRUE(has_line(r.out, c.suffix_line)) << r.out;
      // The exact list shows that a refused name leaves no page under any name, and that the input
      // is still there.
      EXPECT_EQ(files_in(dir), std::vector<std::string>{c.input});
    } else {
      EXPECT_EQ(r.status, 0) << r.err;
      expect_page(dir, c.page);
    }
  }
}

// Replaces the first `from` of a written file by `to`: header values the
// writer cannot produce (a class it would not write, a two-digit
// observatory number).
void edit_file(const TempDir& dir, const std::string& from, const std::string& to) {
  // The name is fixed, so the caller must have written its input as run.zsf before editing it.
  rt::testing::edit_file(dir, "run.zsf", from, to);
}

// The blanks up to the value are part of the searched text and must match what the fixture writes.
// The observatory number is appended by the caller, which keeps the replacement from hitting a 3
// elsewhere in the header.
const std::string observatory_line = "PAR OBSERVATORY_NUMBER        (INT): ";

// A case can alter the file at two points: change works on the fixture before it is written, edit
// on the text afterwards. An empty first text in edit means no edit, and an empty err means
// standard error is not compared. As change is a plain function pointer, its lambdas cannot
// capture anything.
struct FileCase {
  const char* name;
  void (*change)(VecTimeFile&);
  std::pair<std::string, std::string> edit;  // text replaced in the file written
  int status;
  std::vector<std::string> lines;  // lines of the console
  bool page;                       // run.ps written
  std::string err = "";            // standard error, when it matters
};

TEST(PlotWaveforms, FileContents) {
  // One filled component is enough to drop a whole record; the cases fill the second, the first
  // and the third in turn. Dropping happens after the selection, so nbloc2 stays 25 while nbvec
  // falls to 24. Status 1 goes with a stop the program announces, status 2 with a header value
  // that cannot be read as a number.
  const std::vector<FileCase> cases = {
      {"fill value drops the record",
       [](VecTimeFile& f) { f.values[3][1] = -1.0e30; },
       {},
       0,
       {" nbloc, it1,it2,nbloc2=          25           1          25          25", " nbvec=          24"},
       true},
      {"fill value that is not a number", [](VecTimeFile& f) { f.header.fill_value = "undefined"; }, {}, 2,
       {" filval=undefined"}, false},
      {"no class VecTime", [](VecTimeFile&) {}, {"(STR): VecTime", "(STR): Vectime"}, 1,
       {" *** Only VecTime FILE_CLASS is allowed"}, false, error_stop},
      {"no ISO time", [](VecTimeFile& f) { f.header.index_units = "SECONDS"; }, {}, 1,
       {" *** Only ISO_TIME INDEX_UNITS is allowed"}, false, error_stop},
      {"two components", [](VecTimeFile& f) {
         f.dimension = 2;
       }, {}, 1, {" *** DATA_DIMENSION 2 is below 3: three components are plotted"}, false, error_stop},
      {"data type DBL", [](VecTimeFile&) {}, {"(STR): FLT", "(STR): DBL"}, 1,
       {" *** DATA_TYPE DBL cannot be plotted: INT or FLT only"}, false, error_stop},
      // One record left: the span is under 2 s and the page is not kept.
      {"one record",
       [](VecTimeFile& f) {
         // Starts at 1 to leave record 0 intact: a single point has a span of zero, which is below
         // the 2 s the hour axis needs.
         for (std::size_t k = 1; k < f.values.size(); ++k) f.values[k][0] = -1.0e30;
       },
       {},
       1,
       {" nbvec=           1", " ***  cfiggrah: duration.lt.2 s."},
       false,
       "STOP COGRATIM        *** ABORTED ! T2-T1 < 2S      ***\n"},
      // No record left at all: the same stop, and the position line has no point to show.
      {"every record a fill value",
       [](VecTimeFile& f) {
         // Labels and units together describe a position file, so the run takes the conversion
         // path and must get through it with no vector loaded.
         f.header.data_label = "Latitude ; Longitude ; Distance";
         f.header.data_units = "degree ; degree ; km";
         for (auto& v : f.values) v[2] = -1.0e30;
       },
       {},
       1,
       {" nbvec=           0", " first point r,lat,lon="},
       false,
       "STOP COGRATIM        *** ABORTED ! T2-T1 < 2S      ***\n"},
      // Index texts out of time order: only the window's blocks are loaded.
      {"blocks out of order",
       [](VecTimeFile& f) { std::swap(f.index[2], f.index[20]); },
       {},
       0,
       {" nbloc, it1,it2,nbloc2=          25           1          25          25", " nbvec=          25"},
       true},
      {"positions",
       [](VecTimeFile& f) {
         f.header.data_label = "Latitude ; Longitude ; Distance";
         f.header.data_units = "degree ; degree ; km";
         f.values[0] = {0, 90, 6378};
       },
       {},
       0,
       {" conversion spherical position to cartesian one",
        " first point r,lat,lon=   0.00000000       90.0000000       6378.00000    "},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_waveforms");
    VecTimeFile f = day_file();
    c.change(f);
    // The two-component case changes just the declared dimension, so the records are cut here to
    // agree with it. The refusal is then due to the dimension and not to a header that contradicts
    // its data.
    if (f.dimension == 2)
      for (auto& v : f.values) v.resize(2);
    zsf_fixture::write_vectime(dir.file("run.zsf").string(), f);
    if (!c.edit.first.empty()) edit_file(dir, c.edit.first, c.edit.second);
    const RunResult r = run(dir, "run.zsf", "0", "0");
    EXPECT_EQ(r.status, c.status) << r.err;
    for (const auto& line : c.lines) EXPECT_TRUE(has_line(r.out, line)) << line << "\n" << r.out;
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    }
    if (c.page) {
      expect_page(dir, "run.ps");
    } else {
      // Covers the runs refused before drawing as well as those stopped at the hour axis: neither
      // kind may leave run.ps behind.
      EXPECT_FALSE(dir.exists("run.ps"));
    }
  }
}

std::string page_of(const TempDir& dir) { return rt::testing::read_file(dir.file("run.ps")); }

TEST(PlotWaveforms, PageTextsFromTheHeader) {
  TempDir dir("plot_waveforms");
  VecTimeFile f = day_file();
  f.header.title = "Field (nT)";
  // Holds a backslash and an unbalanced parenthesis, which would end or swallow a PostScript
  // string early unless escaped. On the page every such character must carry a backslash; the C++
  // literals below double these once more.
  f.header.sub_title = "a \\ b (c";
  zsf_fixture::write_vectime(dir.file("run.zsf").string(), f);
  // A two-digit number does not fit the single place after "CLUSTER-", so the page shows an
  // asterisk there, as the next search expects.
  edit_file(dir, observatory_line + "3", observatory_line + "12");
  ASSERT_EQ(run(dir, "run.zsf", "0", "0").status, 0);
  expect_page(dir, "run.ps");
  const std::string ps = page_of(dir);
  EXPECT_NE(ps.find("(CLUSTER-*/FGM)"), std::string::npos);
  EXPECT_NE(ps.find("(Field \\(nT\\)  -  a \\\\ b \\(c)"), std::string::npos);

  TempDir pos("plot_waveforms");
  // Starts again from a new fixture, so the title, subtitle and values of the first half do not
  // carry over.
  f = day_file();
  f.header.data_label = "Latitude ; Longitude ; Distance";
  f.header.data_units = "degree ; degree ; km";
  f.header.title = "Orbit";
  // The braces are evaluated before the assignment, so v[0] is still the record number k: the
  // longitude runs from 0 to 240 degrees in steps of 10, at a fixed latitude and distance. The
  // page must show Re although the file gives km.
  for (auto& v : f.values) v = {10.0, v[0] * 10.0, 20000.0};
  zsf_fixture::write_vectime(pos.file("run.zsf").string(), f);
  ASSERT_EQ(run(pos, "run.zsf", "0", "0").status, 0);
  expect_page(pos, "run.ps");
  const std::string pps = page_of(pos);
  for (const char* text : {"(Orbit  -  Px, Py, Pz \\(Re\\) in GSE  system)", "(Px)", "(Py)", "(Pz)", "(|P|)"})
    EXPECT_NE(pps.find(text), std::string::npos) << text;
}

// The page without the lines that carry the date and time of the run.
std::string without_clock(const std::string& ps) {
  // Two runs of the same input can differ in these clock lines, so they are dropped before pages
  // are compared as text.
  std::string out;
  for (const auto& l : rt::testing::lines_of(ps))
    if (l.find("%%CreationDate") == std::string::npos && l.find("(Production date:") == std::string::npos)
      out += l + "\n";
  return out;
}

TEST(PlotWaveforms, IntegerFileDrawsTheSamePage) {
  // Two directories let both inputs be called run.zsf. The page prints its own file name, so
  // different names would make the pages differ.
  TempDir flt("plot_waveforms");
  TempDir in("plot_waveforms");
  VecTimeFile f = day_file();
  // Whole numbers, from -100 to 476 in the first component, so turning them into integers loses
  // nothing and both files hold the same vectors.
  for (int k = 0; k < 25; ++k) f.values[static_cast<std::size_t>(k)] = {double(k * k - 100), double(3 * k), double(-7)};
  zsf_fixture::write_vectime(flt.file("run.zsf").string(), f);
  zsf_fixture::write_vectime(in.file("run.zsf").string(), zsf_fixture::as_integers(f));
  ASSERT_EQ(run(flt, "run.zsf", "0", "0").status, 0);
  ASSERT_EQ(run(in, "run.zsf", "0", "0").status, 0);
  EXPECT_EQ(without_clock(page_of(flt)), without_clock(page_of(in)));
}

struct SpanCase {
  const char* first;
  double step;
  int count;
  std::vector<std::string> lines;
};

TEST(PlotWaveforms, LongSpansAndTheYearEnd) {
  // In 30 days there are 30 steps of 24 hours, hence 31 ticks with both ends plus one beyond the
  // frame, 32 in all. In the second case nine hourly records from 20:00 end eight hours later,
  // shown as 28 and not as 4 of the new year.
  const std::vector<SpanCase> cases = {
      // 30 days: 24-hour steps, 32 long ticks (more than the 24 of old).
      {"2020-03-01T00:00:00.000000Z", 86400.0, 31, {" nb G. marques=          32"}},
      // Across New Year the hours go on from 31 December.
      {"2019-12-31T20:00:00.000000Z", 3600.0, 9, {" t1,t2=   20.0000000       28.0000000    "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    TempDir dir("plot_waveforms");
    VecTimeFile f = day_file();
    f.index = zsf_fixture::index_series(c.first, c.step, c.count);
    // Growing to 31 records fills the new ones with (1, 2, 3); shrinking to 9 keeps the first
    // records of day_file(). Either way there is one vector per index text.
    f.values.resize(static_cast<std::size_t>(c.count), {1.0, 2.0, 3.0});
    zsf_fixture::write_vectime(dir.file("run.zsf").string(), f);
    const RunResult r = run(dir, "run.zsf", "0", "0");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const auto& line : c.lines) EXPECT_TRUE(has_line(r.out, line)) << line << "\n" << r.out;
    expect_page(dir, "run.ps");
  }
}

// Hours count from the window's first block's day when that block is drawn,
// else from the file's first day.
TEST(PlotWaveforms, ReferenceDayOfTheHours) {
  for (const bool first_dropped : {false, true}) {
    SCOPED_TRACE(first_dropped);
    TempDir dir("plot_waveforms");
    VecTimeFile f = day_file();
    // The 49 hourly records cover two days, so the window opening on 2020-02-06 starts at block
    // 25, which is element 24 here.
    zsf_fixture::set_records(f, "2020-02-05T00:00:00.000000Z", 3600.0, 49, {1.0, 2.0, 3.0});
    if (first_dropped) f.values[24][0] = -1.0e30;  // 2020-02-06T00:00
    zsf_fixture::write_vectime(dir.file("run.zsf").string(), f);
    const RunResult r = run(dir, "run.zsf", "2020-02-06T00:00:00.000000Z", "0");
    EXPECT_EQ(r.status, 0) << r.err;
    // With the first block dropped, the first point left is 01:00 on 6 February; counted from the
    // file's first day that is 24 + 1 = 25, and the end is 48. With it drawn, the same window
    // reads 0 to 24.
    const std::string line = first_dropped ? " t1,t2=   25.0000000       48.0000000    "
                                           : " t1,t2=   0.00000000       24.0000000    ";
    EXPECT_TRUE(has_line(r.out, line)) << r.out;
  }
}

TEST(PlotWaveforms, StopsBeforeThePage) {
  {
    SCOPED_TRACE("window without a block");
    TempDir dir("plot_waveforms");
    zsf_fixture::write_vectime(dir.file("run.zsf").string(), day_file());
    // Both dates are well formed, so they pass the date check and the stop comes from the empty
    // selection.
    const RunResult r = run(dir, "run.zsf", "2021-01-01T00:00:00Z", "2021-01-02T00:00:00Z");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, error_stop);
    EXPECT_TRUE(has_line(r.out, " *** no block of the file lies inside the window: nothing to plot"));
    EXPECT_FALSE(dir.exists("run.ps"));
  }
  {
    SCOPED_TRACE("missing file");
    TempDir dir("plot_waveforms");
    const RunResult r = run(dir, "none.zsf", "0", "0");
    EXPECT_EQ(r.status, 1);
    // The stop text names the library routine that gave up and not this program, so error_stop
    // does not apply here.
    EXPECT_EQ(r.err, "STOP lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !\n");
    EXPECT_TRUE(files_in(dir).empty());
  }
  {
    SCOPED_TRACE("bad date answer");
    TempDir dir("plot_waveforms");
    zsf_fixture::write_vectime(dir.file("run.zsf").string(), day_file());
    // The file is valid and present, which leaves month 13 as the one reason to stop.
    const RunResult r = run(dir, "run.zsf", "2020-13-01T00:00:00Z", "0");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "STOP lib_time.o/check_datiso          : *** ERROR !! Program aborted !\n");
  }
}

// A page name that is a link to the input file: the run stops before the
// page is opened and the input stays as it was.
TEST(PlotWaveforms, PageNameLinkedToTheInputIsRefused) {
  // A hard link has a path of its own that leads to the same file, so comparing paths, even
  // resolved ones, would not reveal it. Both kinds have to be refused.
  for (const auto kind : {plot_testing::LinkKind::hard, plot_testing::LinkKind::symbolic}) {
    SCOPED_TRACE(plot_testing::link_kind_name(kind));
    TempDir dir("plot_waveforms");
    zsf_fixture::write_vectime(dir.file("run.zsf").string(), day_file());
    plot_testing::make_link(dir, "run.ps", "run.zsf", kind);
    const auto before = plot_testing::snapshot(dir);
    const RunResult r = run(dir, "run.zsf", "0", "0");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, error_stop);
    EXPECT_TRUE(has_line(r.out, " *** the PostScript file run.ps would replace the input file run.zsf")) << r.out;
    // Opening the page for writing could already empty the input, so the refusal has to come
    // before the opening message.
    EXPECT_EQ(r.out.find("Opening PostScript file"), std::string::npos);
    EXPECT_EQ(plot_testing::snapshot(dir), before);
  }
}

// A page cut by a file-size limit is an I/O failure, and whatever stood at
// the page's name stays as it was: nothing, an earlier page, a link and the
// file behind it, a second name of another file. No partial page is left.
TEST(PlotWaveforms, PageCutByAFileSizeLimitLeavesTheNameAsItWas) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> prepare;
  };
  // Each prepare step sets up what stands at run.ps before the run. The two victim.dat cases would
  // show a page written through a link, because the other file's content would change.
  const std::vector<Case> cases = {
      {"nothing at the name", [](const TempDir&) {}},
      {"an earlier page", [](const TempDir& dir) { dir.write("run.ps", "%!PS earlier page\n"); }},
      {"a symbolic link to another file",
       [](const TempDir& dir) {
         dir.write("victim.dat", "victim\n");
         plot_testing::make_link(dir, "run.ps", "victim.dat", plot_testing::LinkKind::symbolic);
       }},
      {"a second name of another file",
       [](const TempDir& dir) {
         dir.write("victim.dat", "victim\n");
         plot_testing::make_link(dir, "run.ps", "victim.dat", plot_testing::LinkKind::hard);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir("plot_waveforms");
    zsf_fixture::write_vectime(dir.file("run.zsf").string(), day_file());
    c.prepare(dir);
    const auto before = plot_testing::snapshot(dir);
    // The last argument is the file-size limit. The input is already written by then, so the limit
    // meets the page. This ends as an I/O failure with status 2, unlike the program's own stops
    // with status 1.
    const RunResult r = rt::testing::run_program(dir, PROGRAM, "run.zsf\n0\n0\n", 4);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "I/O failure: writing the PostScript file run.ps failed\n");
    EXPECT_EQ(plot_testing::snapshot(dir), before);
  }
}

// A run ended by a signal while its page is being written leaves the
// earlier page as it was and no file of its own.
TEST(PlotWaveforms, ASignalDuringThePageLeavesTheEarlierPage) {
  TempDir dir("plot_waveforms");
  VecTimeFile f;
  f.index = zsf_fixture::index_series("2020-02-05T00:00:00.000000Z", 0.05, 200000);
  // 200000 records at 0.05 s span about 10000 s, enough data for the signal to arrive while the
  // page is still being written.
  for (int k = 0; k < 200000; ++k) f.values.push_back({std::sin(k * 0.01), std::cos(k * 0.01), 1.0});
  zsf_fixture::write_vectime(dir.file("run.zsf").string(), f);
  dir.write("run.ps", "%!PS earlier page\n");
  const auto before = plot_testing::snapshot(dir);
  rt::testing::RunLimits limits;
  // The run is watched until it holds a file without a name in the directory, the sign that the
  // page has been begun. Such a file has no directory entry, so the system discards it when the
  // process ends, without any cleanup by the program.
  limits.send_signal_when = [&](int pid) { return rt::testing::holds_unnamed_file(pid, dir); };
  const RunResult r = rt::testing::run_limited(dir, PROGRAM, "run.zsf\n0\n0\n", limits);
  // Without this check a run that finished early would fail further down for a misleading reason.
  // Signal 15 below is SIGTERM.
  ASSERT_TRUE(r.signal_sent) << "the run ended before its page was begun";
  EXPECT_EQ(r.signal, 15);
  EXPECT_EQ(plot_testing::snapshot(dir), before);
}

}  // namespace

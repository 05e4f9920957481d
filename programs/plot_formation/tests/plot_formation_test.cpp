// End-to-end runs of plot_formation: the formation file in the working
// directory; console lines, exit status and the page (texts found in it,
// rendered by Ghostscript as one page).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_formation/tests/formexa_fixture.hpp"
#include "programs/plot_common/testing/page_links.hpp"
#include "programs/plot_common/testing/runs.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using formexa_test::record_at;
using plot_testing::program_lines;
using rt::testing::files_in;
using rt::testing::has_line;
using rt::testing::RunResult;
using rt::testing::TempDir;

// The input name the program looks for in its working directory, so each test puts its text there
// under this name.
const std::string resu = "get_data_FORMEXA.resu";
const std::string page = "FORMEXA.ps";
// The stop texts are compared with the whole of standard error, so their blanks and the final
// newline count. The error text has one blank fewer before its colon than the normal one; neither
// can be made from the other by changing the tail.
const std::string normal_stop = "STOP plot_formation.exe               : NORMAL TERMINATION\n";
const std::string error_stop = "STOP plot_formation.exe              : *** ERROR !! Program aborted !\n";

// Writes the input and runs the program in the caller's directory, which outlives the call, so the
// page can be examined afterwards.
RunResult run_file(const TempDir& dir, const std::string& text) {
  dir.write(resu, text);
  return rt::testing::run_program(dir, PROGRAM, "");
}

// A missing page ends only this helper, because ASSERT_TRUE returns from the function it stands
// in; the calling test goes on. An empty string from postscript_check means that it found nothing
// wrong.
void expect_page(const TempDir& dir) {
  ASSERT_TRUE(dir.exists(page));
  EXPECT_EQ(rt::testing::postscript_check(dir.file(page)), "");
}

TEST(PlotFormation, TwoRecordsAcrossMidnight) {
  TempDir dir("plot_formation");
  // Day 1 at 01:30 counts on from the first day: 24 + 1 + 30/60 = 25.5 hours, the t2 expected
  // below. Without the day the axis would run backwards from 23 to 1.5.
  auto second = record_at(1, 1, 1, 30);
  // The four spacecraft numbers may stand in any order as long as each occurs once; the refused
  // orders are in StopsWithoutAPage.
  second.order = {3, 1, 4, 2};
  const RunResult r = run_file(dir, formexa_test::file_text({record_at(0, 0, 23, 0), second}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, normal_stop);
  // Each line is looked for on its own, so this loop says nothing of their order or of other lines
  // between them.
  for (const std::string& line :
       std::vector<std::string>{" " + std::string(72, '-') + " ", " Reading header of FORMEXA.resu...",
                                " coordinate : GSE     ", " Nrec       :            2",
                                "   23.0000000       25.5000000    ", "", " nrec=           2",
                                " t1,t2 (s.)=   23.0000000       25.5000000    ", " bornes en temps",
                                " calcul des graduations horaire", " " + std::string(39, '-'), " GSE, mass center",
                                " Inter-distances", " Elon-Plana", " dattit=2020 February 05   (Julian day   7340)",
                                " plot_formation.exe               : NORMAL TERMINATION"})
    EXPECT_TRUE(has_line(r.out, line)) << "[" << line << "]\n" << r.out;
  // Exactly these two files may remain, and the vectors must agree in order too: the capital F
  // sorts before the small g.
  EXPECT_EQ(files_in(dir), (std::vector<std::string>{page, resu}));
  expect_page(dir);
  const std::string ps = rt::testing::read_file(dir.file(page));
  // The texts are searched as PostScript strings, where a parenthesis inside the text carries a
  // backslash, written as two in C++. The last one shows that the hours go on to 24 at midnight
  // instead of starting again at 0.
  for (const char* text :
       {"(CLUSTER Tetrahedron geometry)", "(PlenxLib plot - FORMEXA.ps - ZEV_V5.1)",
        "(Positions in GSE centre of mass \\(Mm = km x1000\\))", "(Inter-distances and Areas \\(Mm & [Mm]2 \\))",
        "(Elongation and Planarity vectors)", "(Px)", "(Dij)", "(Areas)", "(a,b,c)", "(E,P)", "(Theta a,b)",
        "(Phi a,b)", "(UT)", "( 24)"})
    EXPECT_NE(ps.find(text), std::string::npos) << text;
}

TEST(PlotFormation, TranscriptOfARunAcrossMidnight) {
  TempDir dir("plot_formation");
  auto second = record_at(1, 1, 1, 45);
  second.order = {3, 1, 4, 2};
  const RunResult r = run_file(dir, formexa_test::file_text({record_at(0, 0, 23, 0), second}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, normal_stop);
  // Compares the lines kept by program_lines as one text, so a changed wording or order must also
  // be made in midnight_run.txt.
  rt::testing::expect_golden({{"midnight_run.txt", program_lines(r.out)}});
  expect_page(dir);
}

TEST(PlotFormation, BlankCoordinateName) {
  TempDir dir("plot_formation");
  formexa_test::Header h;
  // The label stands without a name after its colon, which must not stop the run.
  h.coordinate_line = "coordinates:";
  const RunResult r = run_file(dir, formexa_test::file_text({record_at(0, 0, 10, 0), record_at(1, 0, 10, 10)}, h));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has_line(r.out, " GSE, mass center"));
  expect_page(dir);
  // The two blanks after "in" are the place where the empty coordinate name was put.
  EXPECT_NE(rt::testing::read_file(dir.file(page)).find("(Positions in  centre of mass"), std::string::npos);
}

TEST(PlotFormation, EqualValuesAndRecordsOutOfOrder) {
  // Six equal distances: the graduation widens the equal limits, the page is drawn.
  std::vector<formexa_test::Record> recs = {record_at(0, 0, 10, 0), record_at(1, 0, 10, 10), record_at(2, 0, 10, 5)};
  for (auto& r : recs) r.dist = {1000, 1000, 1000, 1000, 1000, 1000};
  TempDir dir("plot_formation");
  const RunResult r = run_file(dir, formexa_test::file_text(recs));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has_line(r.out, " PLENXLIB: *** WARNING cfiggra_: min and max of array are identical")) << r.out;
  // The axis runs from the first record to the last, not from the smallest
  // hour to the largest.
  EXPECT_TRUE(has_line(r.out, " t1,t2 (s.)=   10.0000000       10.0833330    ")) << r.out;
  expect_page(dir);
}

// One row of the stop table. In these rows status 1 goes with a stop after the program's own
// tests, and status 2 with a file that is missing or cannot be read as expected.
struct StopCase {
  const char* name;
  std::function<std::string()> file;  // nullptr: no file
  int status;
  std::vector<std::string> lines;
  std::string err;       // "" : not compared whole
  std::string err_part;  // a text standard error must hold
};

// Changes the count line only; two records follow whatever it says. A count of 3 therefore runs
// out of file in record 3, and a blank count is read as 0.
std::string with_count(const std::string& count_line) {
  formexa_test::Header h;
  h.count_line = count_line;
  return formexa_test::file_text({record_at(0, 0, 10, 0), record_at(1, 0, 10, 10)}, h);
}

TEST(PlotFormation, StopsWithoutAPage) {
  // Shared by the console line, which puts a blank before it, and by standard error, which puts
  // "STOP " before it.
  const std::string empty_stop = "plot_formation.exe               : ***ERR, EMPTY FORMEXA.resu FILE";
  const std::vector<StopCase> cases = {
      {"blank count", [] { return with_count("records    :"); }, 1, {" nrec=           0", " " + empty_stop},
       "STOP " + empty_stop + "\n", ""},
      {"missing file", nullptr, 2, {}, "", "get_data_FORMEXA.resu"},
      {"negative count", [] { return with_count("records    :     -2"); }, 1,
       {" *** Nrec=          -2 in get_data_FORMEXA.resu: a record count cannot be negative"}, error_stop, ""},
      {"count that is not a number", [] { return with_count("records    :   two"); }, 2, {}, "",
       "get_data_FORMEXA.resu: header line 7"},
      {"fewer records than the count", [] { return with_count("records    :      3"); }, 2, {}, "",
       "the file ends in record 3 of 3"},
      {"header cut short", [] { return std::string("one\ntwo\n"); }, 2, {}, "", "header line 3"},
      {"spacecraft 5",
       [] {
         // The fault is in the second record, so the message must number records from 1 and give
         // the place of the bad one.
         auto bad = record_at(1, 0, 10, 10);
         bad.order = {1, 2, 5, 4};
         return formexa_test::file_text({record_at(0, 0, 10, 0), bad});
       },
       1, {" *** record 2 of 2 of get_data_FORMEXA.resu: spacecraft number 5 is outside 1 to 4"}, error_stop, ""},
      {"spacecraft twice",
       [] {
         auto bad = record_at(0, 0, 10, 0);
         bad.order = {1, 2, 2, 4};
         return formexa_test::file_text({bad, record_at(1, 0, 10, 10)});
       },
       1, {" *** record 1 of 2 of get_data_FORMEXA.resu: spacecraft number 2 stands on two position lines"},
       error_stop, ""},
      // A last record earlier than the first: a reversed axis, refused.
      {"last record first", [] { return formexa_test::file_text({record_at(0, 0, 10, 10), record_at(1, 0, 10, 0)}); },
       1, {" ***  cfiggrah: duration.lt.2 s."}, "STOP COGRATIM        *** ABORTED ! T2-T1 < 2S      ***\n", ""},
      // A single record: the span is under 2 s and the page is not kept.
      {"single record", [] { return formexa_test::file_text({record_at(0, 0, 10, 0)}); }, 1,
       {" t1,t2 (s.)=   10.0000000       10.0000000    ", " ***  cfiggrah: duration.lt.2 s."},
       "STOP COGRATIM        *** ABORTED ! T2-T1 < 2S      ***\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, so that no file of one case can be seen by the next.
    TempDir dir("plot_formation");
    // An empty function is false here, which leaves the directory without an input; run_file
    // always writes one and cannot serve.
    if (c.file) dir.write(resu, c.file());
    const RunResult r = rt::testing::run_program(dir, PROGRAM, "");
    EXPECT_EQ(r.status, c.status) << r.err;
    for (const auto& line : c.lines) EXPECT_TRUE(has_line(r.out, line)) << "[" << line << "]\n" << r.out;
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    }
    if (!c.err_part.empty()) {
      EXPECT_NE(r.err.find(c.err_part), std::string::npos) << r.err;
    }
    // Whatever the cause of the stop, the input must be all that is left, with no page, not even a
    // partial one.
    EXPECT_EQ(files_in(dir), c.file ? std::vector<std::string>{resu} : std::vector<std::string>{});
  }
}

// The page name a link to the result file: the run stops before the page is
// opened and the result file stays as it was.
TEST(PlotFormation, PageNameLinkedToTheResultFileIsRefused) {
  // A hard link is a second name of the same file, while a symbolic link only points to its path;
  // comparing resolved paths would find only the second.
  for (const auto kind : {plot_testing::LinkKind::hard, plot_testing::LinkKind::symbolic}) {
    SCOPED_TRACE(plot_testing::link_kind_name(kind));
    TempDir dir("plot_formation");
    // The records are valid, so the link is the only reason for the run to stop.
    dir.write(resu, formexa_test::file_text({record_at(0, 0, 23, 0), record_at(1, 1, 1, 30)}));
    plot_testing::make_link(dir, page, resu, kind);
    const auto before = plot_testing::snapshot(dir);
    const RunResult r = rt::testing::run_program(dir, PROGRAM, "");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, error_stop);
    EXPECT_TRUE(
        rt::testing::has_line(r.out, " *** the PostScript file FORMEXA.ps would replace the input file " + resu))
        << r.out;
    // The refusal has to come before the opening, since opening the page for writing would already
    // empty the input through the link.
    EXPECT_EQ(r.out.find("Opening PostScript file"), std::string::npos);
    EXPECT_EQ(plot_testing::snapshot(dir), before);
  }
}

}  // namespace

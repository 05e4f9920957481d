// End-to-end runs of plot_wave_ellipse: result files written by the test,
// answers on standard input; console lines, stop, exit status, the files left
// in the working directory and the page (Ghostscript renders it as one page
// holding coloured cells).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_wave_ellipse/tests/ellipso_fixture.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using plot_wave_ellipse_test::ResultFile;
using rt::testing::RunResult;
using rt::testing::TempDir;
using rt::testing::expect_page;
using rt::testing::files_in;

// Both stop lines are compared with the whole of standard error, so any extra message there fails
// the test.
const std::string normal_stop = "STOP plot_wave_ellipse.exe            : NORMAL TERMINATION\n";
const std::string error_stop = "STOP plot_sonogram.exe                : *** ERROR !! Program aborted !\n";
// The ends fall exactly on the first and last default records, and both count as inside, so all
// four are selected.
const std::string whole_window = "2020-02-05T12:00:00Z 2020-02-05T13:00:00Z";

// One answer per line, in the order the program asks for them. With the defaults nothing is
// masked, since the smallest power, 0.001, has the logarithm -3, above the threshold -4. The band
// 0 0 stands for all frequencies, and the power limits differ by more than 0.1, so they replace
// the automatic ones.
struct Answers {
  std::string file = "ellipso.resu";
  std::string dates = whole_window;
  std::string threshold = "-4";
  std::string band = "0 0";
  std::string power = "-7. 1.";
  std::string text() const { return file + "\n" + dates + "\n" + threshold + "\n" + band + "\n" + power + "\n"; }
};

// The name written and the name answered are separate: a test that changes one must see that the
// other still leads to the same file.
RunResult run(const TempDir& dir, const ResultFile& f, const Answers& a = {}, const std::string& name = "ellipso.resu") {
  rt::testing::write_file(dir.file(name), plot_wave_ellipse_test::text(f));
  return rt::testing::run_program(dir, PROGRAM, a.text());
}

// A line that agrees with `expected` under the test kit's rules ({~} numbers).
bool has_matching_line(const std::string& out, const std::string& expected) {
  // One matching line anywhere in the output is enough; order and repetition are not checked.
  for (const auto& l : rt::testing::lines_of(out))
    if (rt::testing::line_matches(expected, l)) return true;
  return false;
}

// Renders the page and counts pixels of strong colour (one channel at least
// 150 above another): the image cells and the colour bar, not the black,
// white and light yellow of the frame.
int coloured_pixels(const std::filesystem::path& ps, const TempDir& dir) {
  // Returns -1 when the rendering fails, which no "greater than" check on the count can mistake
  // for a coloured page.
  const std::filesystem::path ppm = dir.private_dir() / "page.ppm";
  const auto gs = rt::testing::run_ghostscript({"-sDEVICE=ppmraw", "-r20", "-sOutputFile=" + ppm.string(), ps.string()});
  if (gs.status != 0) return -1;
  const std::string img = rt::testing::read_file(ppm);
  // P6 header: magic, width, height, maximum, each followed by one blank.
  std::size_t pos = 0;
  int fields = 0;
  // Each pass steps over one field and exactly one blank. Skipping more after the last field could
  // swallow pixel bytes that happen to have the value of a blank. For a header "P6", "10 20",
  // "255", pos ends at 3 + 3 + 3 + 4 = 13, the first pixel byte.
  while (fields < 4 && pos < img.size()) {
    while (pos < img.size() && !std::isspace(static_cast<unsigned char>(img[pos]))) ++pos;
    ++pos;
    ++fields;
  }
  int count = 0;
  // Three bytes make a pixel; the bound leaves out an incomplete last one.
  for (std::size_t p = pos; p + 2 < img.size(); p += 3) {
    // Read as unsigned, since a plain char may be signed and would turn bytes above 127 negative.
    const int r = static_cast<unsigned char>(img[p]), g = static_cast<unsigned char>(img[p + 1]),
              b = static_cast<unsigned char>(img[p + 2]);
    // Pure red, 255 0 0, has a spread of 255 and counts; a light yellow such as 255 255 200 has 55
    // and does not, and greys have 0.
    if (std::max({r, g, b}) - std::min({r, g, b}) >= 150) ++count;
  }
  return count;
}

TEST(PlotWaveEllipse, WholeRun) {
  TempDir dir("plot_wave_ellipse");
  const RunResult r = run(dir, {});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, normal_stop);
  EXPECT_EQ(files_in(dir), (std::vector<std::string>{"ellipso.ps", "ellipso.resu"}));
  expect_page(dir, "ellipso.ps");
  // The pixel count needs Ghostscript, so it is left out where that is not installed; the text
  // checks below run regardless.
  if (rt::testing::ghostscript_available()) {
    EXPECT_GT(coloured_pixels(dir.file("ellipso.ps"), dir), 1000);
  }
  const std::string ps = rt::testing::read_file(dir.file("ellipso.ps"));
  // Texts are searched as PostScript strings, so inner parentheses carry a backslash. The title
  // shows F2 as 0.00, the band as typed, although adjust_band replaces that 0 by the highest
  // frequency.
  for (const char* text :
       {"(CLUSTER-3 / STAFF-SC)", "(Waves Polarization)", "(calibrated in nT)",
        "(N=      4  dt=  4.0000 s df= 1.0000 Hz  F1=  0.00 F2=    0.00)", "(Threshold= -4.0)",
        "(PlenxLib plot - ellipso.ps - ZEV_V5.1)", "(Log power)", "(Eccentricity)", "(Theta)", "(Phi)",
        "(Total Power)", "(Exentricity)", "(K direction)", "(Major axis direction)", "(Frequency\\(Hz\\))",
        "([0-1])", "(Theta [0 -180])", "(Phi [0 -360])", "(UT)", "(12:30)"})
    EXPECT_NE(ps.find(text), std::string::npos) << text;
}

// One row of a table: change alters the default file and answers, and the other fields say what
// the run must give.
struct Case {
  const char* name;
  // A plain function pointer, so the lambdas in the tables can't capture anything.
  void (*change)(ResultFile&, Answers&);
  int status;
  std::vector<std::string> lines;  // lines of the console ("{~}" numeric lines allowed)
  bool page;                       // ellipso.ps written
  // Left empty, standard error is not compared, which is not the same as expecting it to be empty.
  std::string err = "";            // standard error when it matters
};

// For cases that check the default file and answers unchanged.
void keep(ResultFile&, Answers&) {}

// Each case starts from a new directory, file and set of answers, so no change carries over to the
// next. Without a page the directory must hold the input alone, which also catches a page left
// half written.
void run_cases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_wave_ellipse");
    ResultFile f;
    Answers a;
    c.change(f, a);
    const RunResult r = run(dir, f, a);
    EXPECT_EQ(r.status, c.status) << r.err;
    for (const auto& l : c.lines) EXPECT_TRUE(has_matching_line(r.out, l)) << l << "\n" << r.out;
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    }
    if (c.page) {
      expect_page(dir, "ellipso.ps");
    } else {
      EXPECT_EQ(files_in(dir), std::vector<std::string>{"ellipso.resu"});
    }
  }
}

TEST(PlotWaveEllipse, FileContents) {
  run_cases({
      {"wrong first line", [](ResultFile& f, Answers&) { f.first_line = "START OF THE HEADER"; }, 1,
       {" ***/ FIRST LINE OF FILE:", " START OF THE HEADER" + std::string(59, ' '), "  *** rheatremor",
        "  File is not a tremor.resu file"},
       false, "STOP RHEATREMOR     *** ABORTED ! FILE IS NOT A TREMOR.RESU  ***\n"},
      {"header echo", keep, 0,
       {" asked date :                     5           2        2020        7340",
        " asked time/duration :           12          30           5         250", " S/C ID: C3   ",
        " Bitrate : NBR", " nbp  :           8"},
       true},
      {"blank seconds field", [](ResultFile& f, Answers&) { f.time_line = " 12 30    250"; }, 0,
       {" asked time/duration :           12          30           0         250"}, true},
      {"nbp 513 gives 256 frequencies",
       [](ResultFile& f, Answers&) {
         // 513 / 2 is cut to 256, and the blocks must hold that many frequencies to agree with the
         // header. With df = 1 the open band then ends at 256 Hz.
         f.nbp = "513";
         f.nbfre_count = 256;
       },
       0, {"{~} f1, f2, if1,if2=   0.00000000       256.000000               1         256"}, true},
      {"no comment lines", [](ResultFile& f, Answers&) { f.comments.clear(); }, 0,
       {" ==================== header ====================" + std::string(30, ' ')}, true},
      {"end marker with trailing blanks", [](ResultFile& f, Answers&) { f.end_marker = "END COMMENTS    "; }, 0, {},
       true},
      {"markers that do not end the comments",
       [](ResultFile& f, Answers&) { f.comments = {" END COMMENTS", "end comments", "END COMMENTS."}; }, 0,
       {" Kestan data set Number :           12"}, true},
      {"no end marker", [](ResultFile& f, Answers&) { f.end_marker = "END COMMENT"; }, 2, {}, false},
      {"file ending after block 3", [](ResultFile& f, Answers&) { f.blocks = 3; }, 0,
       {" Theta k a block 3    4.00000000       1.00000000               4           4"}, true},
      {"window of two records", [](ResultFile&, Answers& a) { a.dates = "2020-02-05T12:20:00Z 2020-02-05T12:40:00Z"; },
       0, {" nbseq, it1,it2,nbseqs=           4           2           3           2"}, true},
      {"window between records",
       [](ResultFile&, Answers& a) { a.dates = "2020-02-05T12:10:00Z 2020-02-05T12:50:00Z"; }, 0,
       {" nbseq, it1,it2,nbseqs=           4           2           3           2",
        "{~} t1,t2 (s.)=   12.1666670       12.8333330    "},
       true},
      {"window of one record",
       [](ResultFile&, Answers& a) { a.dates = "2020-02-05T12:20:00Z 2020-02-05T12:30:00Z"; }, 1,
       {" nbseq, it1,it2,nbseqs=           4           2           2           1",
        " nbseq in asked time period <2, program aborted"},
       false, error_stop},
      {"dates with two blanks", [](ResultFile&, Answers& a) { a.dates = "2020-02-05T12:00:00.000000Z  2020-02-05T13:00:00.000000Z"; },
       1, {"  2020-02-05T13:00:00.000000", " DECODE_DATISO *** ABORTED ! ERROR ON ISO DATE, NO Z    ***"}, false},
      {"band 0 0", keep, 0,
       {"{~} f1,f2,f1aron,bgy,sgy=   0.00000000       4.00000000       0.00000000       1.00000000      0.200000003    "},
       true},
      {"band above the first frequency", [](ResultFile&, Answers& a) { a.band = "2 3"; }, 0,
       {"{~} f1, f2, if1,if2=   2.00000000       3.00000000               2           4"}, true},
      {"window across midnight", [](ResultFile&, Answers& a) { a.dates = "2020-02-05T23:00:00Z 2020-02-06T01:00:00Z"; },
       1, {" ***   arret brutal, pas de .ps"}, false},
      {"column width of fe 25 over one hour", keep, 0,
       {"{~} t1,t2,sizfx,ddt,pixsiz=   12.0000000       13.0000000       15.0000000       3.9999999105930328E-002  0.599999964    "},
       true},
      {"typed power limits", keep, 0, {" Seuils min, max pris en compte:", "  -7.00000000       1.00000000    "}, true},
      {"power limits too close: automatic", [](ResultFile&, Answers& a) { a.power = "-7 -6.95"; }, 0,
       // log10 of 1e-3 j k for j, k = 1..4: no class of the histogram is
       // empty at either end, so the limits are the extremes.
       {"{~}  -3.00000000      -1.79588008    "}, true},
      {"left title over 64 characters", [](ResultFile& f, Answers&) { f.projet = std::string(70, 'P'); }, 0, {}, true},
  });
}

// Inputs that must stop the run with a message instead of reaching a division by zero or a huge
// allocation. Refused values end with status 1, unreadable ones with status 2. The counts are
// checked as a product: 2000000 records by 8 / 2 frequencies make 8000000 values.
TEST(PlotWaveEllipse, Guards) {
  run_cases({
      {"fe of 0", [](ResultFile& f, Answers&) { f.fe = "0."; }, 1,
       {" *** the sampling frequency must be above 0"}, false, error_stop},
      {"df of 0", [](ResultFile& f, Answers&) { f.steps = "4. 0."; }, 1,
       {" *** the frequency step df of block 1 must be above 0"}, false, error_stop},
      {"nbp of 1", [](ResultFile& f, Answers&) { f.nbp = "1"; }, 1, {" *** nbp=1: at least 2 points are needed"}, false,
       error_stop},
      {"more time steps than nbseq", [](ResultFile& f, Answers&) { f.nt = 5; }, 1,
       {" *** block 1 holds nt=5 time steps and nf=4 frequencies; the header announces nbseq=4 and nbp/2=4"}, false,
       error_stop},
      {"fewer frequencies than nbp/2", [](ResultFile& f, Answers&) { f.nf = 3; }, 1,
       {" *** block 1 holds nt=4 time steps and nf=3 frequencies; the header announces nbseq=4 and nbp/2=4"}, false,
       error_stop},
      {"more values than the file holds", [](ResultFile& f, Answers&) { f.nbseq = "2000000"; }, 1,
       {" *** nbseq x nbp/2 = 8000000 values per block: more than the file holds"}, false, error_stop},
      // 2^20 records announced, none given: the file's usual stop, not a
      // memory request for the records announced.
      {"a header of 2^20 records without blocks",
       [](ResultFile& f, Answers&) {
         // nbp = 2 leaves one frequency, so the header announces 1048576 values per block. That
         // passes the size check, and the run goes on to stop at df, which no block has set above
         // 0.
         f.nbp = "2";
         f.nbseq = "1048576";
         f.blocks = 0;
       },
       1, {" *** the frequency step df of block 1 must be above 0"}, false, error_stop},
      {"unreadable value", [](ResultFile& f, Answers&) { f.fe = "fast"; }, 2, {}, false},
      {"integer with a decimal point", [](ResultFile& f, Answers&) { f.nbseq = "4.0"; }, 2, {}, false},
      {"constant power, automatic limits",
       [](ResultFile& f, Answers& a) {
         // A power of 1 everywhere has the logarithm 0 everywhere, and the answer 0 0 keeps the
         // automatic limits, so the scale has no spread. This is the one case here that expects a
         // page together with a failing status.
         f.value = [](int, int, int) { return 1.0; };
         a.power = "0 0";
       },
       1, {}, true},
  });
}

// Calls the program directly because run() would create a file first. The status is 2, unlike the
// 1 of a refused value, and the message must name the path that was answered.
TEST(PlotWaveEllipse, MissingFile) {
  TempDir dir("plot_wave_ellipse");
  Answers a;
  a.file = "absent.resu";
  const RunResult r = rt::testing::run_program(dir, PROGRAM, a.text());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("absent.resu"), std::string::npos) << r.err;
  EXPECT_TRUE(files_in(dir).empty());
}

// input and answer differ where the answer carries quotes, blanks or further words that are not
// part of the name.
struct NameCase {
  const char* input;   // the file written
  const char* answer;  // the answer naming it
  const char* page;    // the page expected ("": refused)
};

TEST(PlotWaveEllipse, OutputNames) {
  const std::vector<NameCase> cases = {
      {"ellipso.resu", "ellipso.resu", "ellipso.ps"},
      {"a.b.resu", "a.b.resu", "a.ps"},
      {"ellipso", "ellipso", "ps.ps"},
      {"data/ellipso.resu", "data/ellipso.resu", "data/ellipso.ps"},
      {"x.resu", "./x.resu", "x.ps"},
      {"run.v2/x.resu", "run.v2/x.resu", "run.v2/x.ps"},
      {"data/q r.resu", "'data/q r.resu'", "data/q r.ps"},
      {"ellipso.resu", "  ellipso.resu, more", "ellipso.ps"},
      {"ellipso.ps", "ellipso.ps", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    TempDir dir("plot_wave_ellipse");
    // Made for every case and before run(), which writes the input into them.
    std::filesystem::create_directories(dir.file("data"));
    std::filesystem::create_directories(dir.file("run.v2"));
    Answers a;
    a.file = c.answer;
    // The same default contents that run() writes, kept to compare with the input afterwards.
    const std::string original = plot_wave_ellipse_test::text({});
    const RunResult r = run(dir, {}, a, c.input);
    // Here the page would get the name of the input itself. The program must refuse and leave that
    // file byte for byte as it was.
    if (std::string(c.page).empty()) {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, error_stop);
      EXPECT_EQ(files_in(dir), std::vector<std::string>{c.input});
      EXPECT_EQ(rt::testing::read_file(dir.file(c.input)), original);
    } else {
      EXPECT_EQ(r.status, 0) << r.err;
      expect_page(dir, c.page);
      // The input and the page; the two directories made above are not counted.
      EXPECT_EQ(files_in(dir).size(), 2u);
    }
  }
}

}  // namespace

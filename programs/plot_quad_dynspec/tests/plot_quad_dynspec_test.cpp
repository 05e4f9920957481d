// End-to-end runs of plot_quad_dynspec: answers on standard input; the
// console lines, the stop, the exit status, the files left in the working
// directory and the PostScript page (texts found in it, rendered by
// Ghostscript as one page holding the images).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_common/testing/runs.hpp"
#include "programs/plot_quad_dynspec/tests/fixtures.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using plot_quad_dynspec_test::Answers;
using plot_quad_dynspec_test::cluster_file;
using rt::testing::expect_lines;
using rt::testing::expect_page;
using rt::testing::files_in;
using rt::testing::has_line;
using plot_quad_dynspec_test::run;
using plot_quad_dynspec_test::write_four;
using rt::testing::RunResult;
using rt::testing::TempDir;

// Compared for equality with the whole error stream, newline included, so one extra warning from
// the program fails the run. The runs of blanks before the colons are part of the expected text.
const std::string normal_stop = "STOP plot_quad_dynspec.exe            : NORMAL TERMINATION\n";
// The three error stops, colon at column 33, 34 and 38.
const std::string name_stop = "STOP plot_quad_dynspec.exe           : *** ERROR !! Program aborted !\n";
// Expected when the data, the band or the page name is refused after the metadata were accepted.
// Runs that read a broken or missing position or field file do not end with it.
const std::string load_stop = "STOP plot_quad_dynspec.exe            : *** ERROR !! Program aborted !\n";
// Expected when FILE_CLASS or INDEX_UNITS of a spectrogram file has a value that is not allowed.
const std::string meta_stop = "STOP plot_quad_dynspec.exe                : *** ERROR !! Program aborted !\n";

// Mission, experiment and mode take three characters each, so the mode "NM" leaves a blank before
// the next underscore, and the file name itself holds a blank.
const std::string gse_page = "CLU_EFW_NM _GSE_20200205_4Bz.ps";
const std::string sr2_page = "CLU_EFW_NM _SR2_20200205_4Bz.ps";

// Kept in sorted order, and the names that the stop cases rewrite, edit or remove one at a time.
const std::vector<std::string> four_files = {"c1.zsf", "c2.zsf", "c3.zsf", "c4.zsf"};

// The list is taken by value, so the shared constant passed in stays as it is. Sorting makes the
// result comparable by equality with a directory listing: capitals come before lower-case letters,
// so "CLU_..." lands ahead of "c1.zsf".
std::vector<std::string> with(std::vector<std::string> names, const std::vector<std::string>& more) {
  names.insert(names.end(), more.begin(), more.end());
  std::sort(names.begin(), names.end());
  return names;
}

// Returns the PostScript source, not rendered output, and reads the file again on each call, so it
// must run after the program has ended.
std::string page_text(const TempDir& dir, const std::string& ps) { return rt::testing::read_file(dir.file(ps)); }

// Plain substring search in the PostScript source. A string shown on the page stands there between
// parentheses, so "(C1)" matches that complete string, and a parenthesis inside a text has to be
// searched with its backslash.
bool page_has(const TempDir& dir, const std::string& ps, const std::string& text) {
  return page_text(dir, ps).find(text) != std::string::npos;
}

// The whole console line that begins with `prefix` ("" when none).
std::string line_starting(const std::string& out, const std::string& prefix) {
  // Searching backwards from position 0 can only match at position 0, so this is a prefix test;
  // the first such line wins.
  for (const auto& l : rt::testing::lines_of(out))
    if (l.rfind(prefix, 0) == 0) return l;
  return "";
}

// The default answers draw all eight blocks of each file, which lie 4 s apart from 15:00:00 to
// 15:00:28. The run is checked from four sides: error stream, console transcript, directory
// content and page.
TEST(PlotQuadDynspec, WholeRunTranscriptAndPage) {
  TempDir dir("plot_quad_dynspec");
  write_four(dir, cluster_file());
  const RunResult r = run(dir, Answers{});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, normal_stop);
  // Only the lines picked out by program_lines go into the comparison with the stored transcript,
  // so a deliberate change of console text needs that stored file updated too.
  rt::testing::expect_golden({{"run_gse.txt", plot_testing::program_lines(r.out)}});
  // Exact equality of the listing: the page is the single file added, and no scratch file stays
  // behind.
  EXPECT_EQ(files_in(dir), with(four_files, {gse_page}));
  expect_page(dir, gse_page);
  // The numbers follow from the input: 64 bins of 0.5 Hz reach F2 = 32 Hz, and Julian day 7340
  // counts from 1 January 2000 as day 0 (7305 days to the start of 2020, plus 35). Fc is printed
  // as asterisks.
  for (const char* text : {"(CLUSTER / EFW / NM  / Bz)", "(2020 February 05   \\(Julian day   7340\\))",
                           "(PlenxLib plot - CLU_EFW_NM _GSE_20200205_4Bz.ps - ZEV_V5.1)",
                           "(Log Power Spectral Density \\(nT^2/Hz \\))",
                           "(N=8  dt=  4.0000 s df= 0.5000 Hz  Fc=****** F1=  0.00 F2=   32.00)", "(C1)", "(C2)",
                           "(C3)", "(C4)", "(Frequency \\(Hz\\))", "(Int. power \\(nT^2\\))", "(0.01 - 32. Hz)", "(UT)",
                           "(15:00:10)", "(15:00:20)"})
    EXPECT_TRUE(page_has(dir, gse_page, text)) << text;
  // No spin-frame panel, no positions.
  for (const char* text : {"(DC perp", "(Pos C3)", "(S_dec"}) EXPECT_FALSE(page_has(dir, gse_page, text)) << text;
  const int colours = plot_quad_dynspec_test::rendered_colours(dir.file(gse_page).string());
  // A negative count means that no colours were measured; the check is then left out instead of
  // failing the test.
  if (colours >= 0) {
    EXPECT_GT(colours, 20);
  }
}

// One coordinate system with the page name and layout that it must lead to.
struct FrameCase {
  std::string coordinate;
  std::string page;
  // Drives three checks together: the " Bperp ..." console line, the panel title on the page and,
  // through posfy, the height of the panel above.
  bool dc_panel;
  std::string posfy;  // the "posfx,posfy" line: origin of the integrated-power panel
};

// Spin frames (SR2, srv) add the DC perp panel and shorten the spectrograms.
TEST(PlotQuadDynspec, SpinFrameAddsTheDcPerpPanel) {
  // With the DC panel the integrated-power panel starts at 5.6 instead of 1.8, so 3.8 are freed
  // below it. The lower-case "srv" shows that the coordinate name goes into the page name with its
  // case unchanged.
  const std::vector<FrameCase> cases = {
      {"SR2", sr2_page, true, " posfx,posfy   3.00000000       5.60000038    "},
      {"srv", "CLU_EFW_NM _srv_20200205_4Bz.ps", true, " posfx,posfy   3.00000000       5.60000038    "},
      {"GSE", gse_page, false, " posfx,posfy   3.00000000       1.79999924    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coordinate);
    // A new directory for each case, so that a page left by the previous case cannot satisfy the
    // checks of this one.
    TempDir dir("plot_quad_dynspec");
    write_four(dir, cluster_file(c.coordinate));
    const RunResult r = run(dir, Answers{});
    // A failed assertion leaves the whole test, not just this case, because the checks below need
    // a finished page.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(has_line(r.out, " Bperp ..."), c.dc_panel);
    // The "{~}" prefix asks for a comparison with tolerance: the printed digits, such as
    // 5.60000038 for 5.6, carry single-precision rounding that need not be reproduced exactly.
    EXPECT_TRUE(rt::testing::line_matches("{~}" + c.posfy, line_starting(r.out, " posfx,posfy"))) << r.out;
    expect_page(dir, c.page);
    EXPECT_EQ(page_has(dir, c.page, "(DC perp \\(nT\\))"), c.dc_panel);
    // Time values under the integrated power only without the DC panel;
    // with it they stand under the DC panel: either way once.
    EXPECT_EQ(rt::testing::count_of(page_text(dir, c.page), "(15:00:10)"), 1);
  }
}

TEST(PlotQuadDynspec, FrequencyBinsOfFileOne) {
  TempDir dir("plot_quad_dynspec");
  write_four(dir, cluster_file());
  const RunResult r = run(dir, Answers{});
  ASSERT_EQ(r.status, 0) << r.err;
  // The band drawn and the band integrated are separate. Drawing from 0 to 32 Hz takes bins 1 to
  // 64, while the integration from 0.01 Hz starts at bin 3 and so leaves out the two lowest bins.
  // Bin numbers count from 1, and 9.99999978E-03 is 0.01 in single precision.
  expect_lines(r, {" f1, f2, if1,if2=   0.00000000       32.0000000               1          64",
                   " fi1,fi2,ip1,ip2=   9.99999978E-03   32.0000000               3          64"});
  expect_page(dir, gse_page);
}

TEST(PlotQuadDynspec, TypedColourLimits) {
  TempDir dir("plot_quad_dynspec");
  write_four(dir, cluster_file());
  Answers a;
  // Two values on one answer line, lower limit first, on the logarithmic scale of the spectral
  // density.
  a.p = "-6 -1";
  const RunResult r = run(dir, a);
  ASSERT_EQ(r.status, 0) << r.err;
  // The first line echoes what was read, the second what is used for the colours; equal numbers
  // show that typed limits are taken over unchanged.
  expect_lines(r, {" p1imp,p2imp=  -6.00000000      -1.00000000    ",
                   " Seuils min, max pris en compte   =  -6.00000000      -1.00000000    "});
  expect_page(dir, gse_page);
  // The same threshold as in the whole run: with limits of its own choice the image must still
  // spread over many colours. A negative count again skips the check.
  const int colours = plot_quad_dynspec_test::rendered_colours(dir.file(gse_page).string());
  if (colours >= 0) {
    EXPECT_GT(colours, 20);
  }
}

// One answer to the position question, the echo expected on the console and whether the file paths
// are then asked for.
struct PosmagCase {
  std::string answer;
  std::string echo;
  bool reads_paths;
};

// Only an answer beginning with a lower-case "y" reads the five paths.
TEST(PlotQuadDynspec, PosmagAnswer) {
  // The echo shows that a single character is kept: "yes" comes back as "y", and " y" as a blank,
  // which therefore counts as no. An empty answer behaves like a blank, and a capital "Y" is
  // echoed but not accepted.
  const std::vector<PosmagCase> cases = {
      {"Y", " Y  ", false}, {"yes", " y  ", true}, {" y", "    ", false}, {"", "    ", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("[" + c.answer + "]");
    TempDir dir("plot_quad_dynspec");
    write_four(dir, cluster_file());
    Answers a;
    a.posmag = c.answer;
    if (c.reads_paths) {
      // A record count of 0 makes each of these files valid and empty, so the paths are read and
      // the run still ends normally.
      dir.write("pos.txt", "0\n");
      for (int k = 1; k <= 4; ++k) dir.write("b" + std::to_string(k) + ".txt", "0\n");
      a.paths = {"pos.txt", "b1.txt", "b2.txt", "b3.txt", "b4.txt"};
    }
    const RunResult r = run(dir, a);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, c.echo)) << r.out;
    // Just one of the two console lines may appear: either the request is declined or the first
    // file is read.
    EXPECT_EQ(has_line(r.out, " Not requested..."), !c.reads_paths);
    EXPECT_EQ(has_line(r.out, "  reading pos.txt"), c.reads_paths);
    expect_page(dir, gse_page);
  }
}

// One run that must stop, with the change to the inputs that causes it.
struct StopCase {
  std::string name;
  // A plain function pointer, so the lambdas below cannot capture anything: all they change goes
  // through the directory and the answers.
  void (*prepare)(const TempDir& dir, Answers& a);
  int status;
  // Empty means that the error stream is not compared, as for the failure with status 2.
  std::string err;
  std::vector<std::string> lines;
};

// Replaces a file of the same name written before. The cases use it after write_four to spoil one
// file of a good set.
void write_file(const TempDir& dir, const std::string& name, const zsf_fixture::SpectrogramFile& f) {
  zsf_fixture::write_spectrogram(dir.file(name).string(), f);
}

// Must stay character for character what the fixture writes for a resolution of 0.5, since the
// cases below find this text in the file and replace it.
const std::string resolution_line = "PAR FREQUENCY_RESOLUTION      (DBL):  0.5000000000E+00";

// Runs that stop: the stop text, the exit status, the explanation, and no
// PostScript file left, whether the stop comes before the page is opened
// (file 1) or while it is open (files 2 to 4).
TEST(PlotQuadDynspec, StopsLeaveNoPage) {
  // Most cases write four good files first and then spoil one, so that the stop can have only one
  // cause.
  const std::vector<StopCase> cases = {
      {"suffix of file 3",
       [](const TempDir& dir, Answers& a) {
         write_four(dir, cluster_file());
         // The index counts from 0, so this is file 3. The suffix check distinguishes case: "ZSF"
         // is refused although ".zsf" is accepted.
         a.sp[2] = "c3.ZSF";
       },
       1, name_stop, {"  ***file has not .zsf suffixZSF"}},
      {"file 1 not a spectrogram",
       [](const TempDir& dir, Answers&) {
         auto f = cluster_file();
         write_four(dir, f);
         // Changed after write_four, so only the copy written on the next line carries the wrong
         // class; files 2 to 4 stay good.
         f.header.file_class = "WaveForm";
         write_file(dir, "c1.zsf", f);
       },
       1, meta_stop, {" check metadata", " *** Only Spectrogram FILE_CLASS is allowed"}},
      {"file 2 not indexed by time",
       [](const TempDir& dir, Answers&) {
         auto f = cluster_file();
         write_four(dir, f);
         f.header.index_units = "SECONDS";
         write_file(dir, "c2.zsf", f);
       },
       1, meta_stop, {" *** Only ISO_TIME INDEX_UNITS is allowed"}},
      {"one block of file 1 in the window",
       [](const TempDir& dir, Answers& a) {
         write_four(dir, cluster_file());
         // Of the blocks at 0, 4, 8 ... 28 s only block 2, at 15:00:04, lies between 3 and 5 s.
         // Hence it1 = it2 = 2 and nbspes = 1, below the two blocks needed.
         a.d1 = "2020-02-05T15:00:03.000000Z";
         a.d2 = "2020-02-05T15:00:05.000000Z";
       },
       1, load_stop,
       {" nbspe, it1,it2,nbspes=           8           2           2           1",
        " nbspe in asked time period <2, program aborted"}},
      {"empty window in file 2",
       [](const TempDir& dir, Answers&) {
         write_four(dir, cluster_file());
         // File 2 starts one hour after the others, so none of its blocks is in the window. The
         // index range stays 1 to 8, which gives nbvec = 8 against nbspes = 0, and the mismatch
         // stops the run.
         write_file(dir, "c2.zsf", cluster_file("GSE", 8, "2020-02-05T16:00:00.000000Z"));
       },
       1, load_stop,
       {" nbspe, it1,it2,nbspes=           8           1           8           0", " nbvec =           8",
        " nbspes=           0", " nbvec not egal to nbspes"}},
      // A block of file 3 outside the window between two inside: counted, never stored.
      {"file 3 out of time order",
       [](const TempDir& dir, Answers& a) {
         auto f = cluster_file();
         write_four(dir, f);
         // Index 3 is block 4, moved from 15:00:12 to 15:01:00. The window from 8 to 20 s spans
         // blocks 3 to 6, so nbvec = 6 - 3 + 1 = 4, but only blocks 3, 5 and 6 are inside and
         // nbspes = 3.
         f.index[3] = "2020-02-05T15:01:00.000000Z";
         write_file(dir, "c3.zsf", f);
         a.d1 = "2020-02-05T15:00:08.000000Z";
         a.d2 = "2020-02-05T15:00:20.000000Z";
       },
       1, load_stop,
       {" nbspe, it1,it2,nbspes=           8           3           6           3", " nbvec =           4",
        " nbspes=           3"}},
      {"file 3 with too few bins",
       [](const TempDir& dir, Answers&) {
         auto f = cluster_file();
         write_four(dir, f);
         f.bins = 32;
         // Each matrix holds 6 components for each bin and has to shrink with the bin count;
         // otherwise the file would be inconsistent in itself and not merely short of bins.
         for (auto& m : f.matrices) m.resize(6 * 32);
         write_file(dir, "c3.zsf", f);
       },
       1, load_stop,
       {" *** file c3.zsf has 32 frequency bins: 64 are needed (the bins of file 1)"}},
      {"file 4 with four components",
       [](const TempDir& dir, Answers&) {
         auto f = cluster_file();
         write_four(dir, f);
         f.components = 4;
         write_file(dir, "c4.zsf", f);
       },
       1, load_stop,
       {" *** file c4.zsf has 4 components per frequency bin: 6 are needed (BzR and BzI are components 5 and 6)"}},
      {"file 1 with four components",
       [](const TempDir& dir, Answers&) {
         auto f = cluster_file();
         write_four(dir, f);
         f.components = 4;
         write_file(dir, "c1.zsf", f);
       },
       1, load_stop,
       {" *** file c1.zsf has 4 components per frequency bin: 6 are needed (BzR and BzI are components 5 and 6)"}},
      {"frequency resolution 0",
       [](const TempDir& dir, Answers&) {
         write_four(dir, cluster_file());
         // The value is edited in the text of the finished file, so the rest of the file stays as
         // the fixture wrote it.
         rt::testing::edit_file(dir, "c1.zsf", resolution_line, "PAR FREQUENCY_RESOLUTION      (DBL):  0.0");
       },
       1, load_stop,
       {" *** FREQUENCY_RESOLUTION of file c1.zsf must be above 0, df=   0.00000000    "}},
      {"negative frequency resolution",
       [](const TempDir& dir, Answers&) {
         write_four(dir, cluster_file());
         rt::testing::edit_file(dir, "c1.zsf", resolution_line, "PAR FREQUENCY_RESOLUTION      (DBL): -0.5");
       },
       1, load_stop,
       {" *** FREQUENCY_RESOLUTION of file c1.zsf must be above 0, df= -0.500000000    "}},
      {"frequency resolution 0 in file 3",
       [](const TempDir& dir, Answers&) {
         write_four(dir, cluster_file());
         // The same refusal for a later file: the resolution is checked beyond file 1, and the
         // message names the file concerned.
         rt::testing::edit_file(dir, "c3.zsf", resolution_line, "PAR FREQUENCY_RESOLUTION      (DBL):  0.0");
       },
       1, load_stop,
       {" *** FREQUENCY_RESOLUTION of file c3.zsf must be above 0, df=   0.00000000    "}},
      {"reversed band",
       [](const TempDir& dir, Answers& a) {
         write_four(dir, cluster_file());
         // The lower limit lies above the upper one, so no bin can satisfy both.
         a.f = "10 5";
       },
       1, load_stop,
       {" *** no frequency bin to draw in the band f1, f2 =   10.0000000       5.00000000    "}},
      {"missing file 4",
       [](const TempDir& dir, Answers&) {
         write_four(dir, cluster_file());
         // The console reaches " file 4" before the stop, so the absence is noticed when that
         // file's turn comes, and the stop text is that of the reading library, not of the
         // program.
         std::filesystem::remove(dir.file("c4.zsf"));
       },
       1, "STOP lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !\n", {" file 4"}},
      {"fill value that is not a number in file 2",
       [](const TempDir& dir, Answers&) {
         auto f = cluster_file();
         write_four(dir, f);
         // The text is refused as a number, which ends the run with status 2 instead of the status
         // 1 of the program's own stops.
         f.header.fill_value = "undefined";
         write_file(dir, "c2.zsf", f);
       },
       2, "", {" file 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_quad_dynspec");
    Answers a;
    c.prepare(dir, a);
    // Taken after the inputs are prepared and before the run, so that any later difference is due
    // to the program.
    const std::vector<std::string> before = files_in(dir);
    const RunResult r = run(dir, a);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    }
    expect_lines(r, c.lines);
    // Checks both directions: no page or partial file was added, and no input file disappeared.
    EXPECT_EQ(files_in(dir), before);
  }
}

// The spin lines at the top left of the page, shown when the spin axis and
// period of file 1 are plausible: declination and right ascension at most 360
// in magnitude, spin period at most 10, none of them 0. The axis is read from
// CLUSTER / ZORVA-SC files only. The headings stand at (0.3, 27.3 - 2.3) cm,
// (42.52, 742.68) points; the values (declination and right ascension in 7
// columns with 2 decimals, the period in 8 with 6, asterisks when it does not
// fit) at (0.2, 27.3 - 2.7) cm, (39.69, 731.34) points.
TEST(PlotQuadDynspec, SpinParameterLines) {
  struct SpinCase {
    std::string name;
    std::string experiment;
    // Kept as text and pasted into the file unchanged, so the cases also cover the reading of the
    // exponent and fixed-point forms.
    std::string period, ascension, declination;  // the constants as written in the file
    std::string values;                          // "" : no spin lines
  };
  // Limits are inclusive: 10 and 360 are still shown. A period of 10 with 6 decimals needs 9
  // columns and so fills its 8 with asterisks. A declination of 0.001 prints as 0.00 yet is shown,
  // because the value itself is tested and not its printed form.
  const std::vector<SpinCase> cases = {
      {"plausible", "ZORVA-SC", "0.4000000E+01", "123.45", "-45.50", " -45.50   123.45   4.000000"},
      {"at the limits", "ZORVA-SC", "0.1000000E+02", "360.00", "-360.00", "-360.00   360.00   ********"},
      {"small but not 0", "ZORVA-SC", "0.2500000E+00", "0.50", "0.001", "   0.00     0.50   0.250000"},
      {"declination 0", "ZORVA-SC", "0.4000000E+01", "123.45", "0.00", ""},
      {"period above 10", "ZORVA-SC", "0.1050000E+02", "123.45", "-45.50", ""},
      {"right ascension above 360", "ZORVA-SC", "0.4000000E+01", "360.50", "-45.50", ""},
      {"declination below -360", "ZORVA-SC", "0.4000000E+01", "123.45", "-360.50", ""},
      {"right ascension 0", "ZORVA-SC", "0.4000000E+01", "0.00", "-45.50", ""},
      {"period 0", "ZORVA-SC", "0.0000000E+00", "123.45", "-45.50", ""},
      {"axis not read", "EFW", "0.4000000E+01", "123.45", "-45.50", ""},
  };
  const std::string headings = "S_dec    S_rasc     S_freq";
  // The console lines, compared without trailing blanks.
  const auto printed = [](const std::string& out, const std::string& line) {
    for (const auto& l : rt::testing::lines_of(out))
      if (rt::trim_right(l) == line) return true;
    return false;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_quad_dynspec");
    auto f = cluster_file();
    f.header.experiment = c.experiment;
    // The page name follows the experiment: "ZORVA-SC" contributes "ZOR", "EFW" itself.
    const std::string page = "CLU_" + c.experiment.substr(0, 3) + "_NM _GSE_20200205_4Bz.ps";
    write_four(dir, f);
    const std::string constants =
        "START CONSTANT_DATA\n"
        "VAR SPIN_PERIOD               (DBL), u=second    :   " + c.period + "\n"
        "VAR SPIN_GEI_RIGHT_ASCENSION  (FLT), u=degree    : " + c.ascension + "\n"
        "VAR SPIN_GEI_DECLINATION      (FLT), u=degree    : " + c.declination + "\n";
    // The section heading is replaced by itself plus three variables, which puts them at the top
    // of the section. Only file 1 gets them, so whatever the page shows was read from there.
    rt::testing::edit_file(dir, "c1.zsf", "START CONSTANT_DATA\n", constants);
    const RunResult r = run(dir, Answers{});
    ASSERT_EQ(r.status, 0) << r.err;
    expect_page(dir, page);
    const bool shown = !c.values.empty();
    // The points include a page margin of 1.2 cm: x = (0.3 + 1.2) / 2.54 * 72 = 42.52 and y =
    // (25.0 + 1.2) / 2.54 * 72 = 742.68. The leading newline pins the match to the start of a
    // line.
    EXPECT_EQ(page_has(dir, page, "\n(" + headings + ") 42.52 742.68 MTS\n"), shown);
    // Looks for the heading anywhere on the page, so in the cases without spin lines it cannot
    // hide at another position.
    EXPECT_EQ(page_has(dir, page, "(S_dec"), shown);
    EXPECT_EQ(printed(r.out, " " + headings), shown) << r.out;
    if (shown) {
      EXPECT_TRUE(page_has(dir, page, "\n(" + c.values + ") 39.69 731.34 MTS\n")) << c.values;
      EXPECT_TRUE(printed(r.out, " " + c.values)) << r.out;
    }
  }
}

// Names and titles built from the header of file 1.
TEST(PlotQuadDynspec, PageNameAndLeftTitle) {
  struct NameCase {
    std::string mission;
    std::string mode;
    std::string page;
    std::string left_title;
  };
  // The page name cuts the mode to three characters and the title to four: "BURST" gives "BUR" and
  // "BURS", and "NM" is filled with blanks. In the name each slash becomes an underscore, so
  // "../x" ends up as ".._", while the title keeps the text as it is.
  const std::vector<NameCase> cases = {
      {"CLUSTER", "NM", gse_page, "(CLUSTER / EFW / NM  / Bz)"},
      {"CLUSTER", "BURST", "CLU_EFW_BUR_GSE_20200205_4Bz.ps", "(CLUSTER / EFW / BURS/ Bz)"},
      // Header texts cannot lead the page out of the working directory.
      {"a/b", "../x", "a_b_EFW_..__GSE_20200205_4Bz.ps", "(a/b / EFW / ../x/ Bz)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    TempDir dir("plot_quad_dynspec");
    auto f = cluster_file();
    f.header.mission = c.mission;
    f.header.mode = c.mode;
    write_four(dir, f);
    const RunResult r = run(dir, Answers{});
    ASSERT_EQ(r.status, 0) << r.err;
    expect_page(dir, c.page);
    EXPECT_TRUE(page_has(dir, c.page, c.left_title)) << c.left_title;
    EXPECT_TRUE(has_line(r.out, " termine pour ce plot, psfile=" + c.page));
  }
}

std::string position_records() {
  // Records at odd seconds 15:00:01 to 15:00:33: X = s Earth radii, Y = -s/2, Z = 1000 km.
  // The last long tick (15:00:30) lies between two records but gets no label.
  std::string text = "17\n";
  // Odd seconds from 1 to 33 make the 17 records announced in the first line. No record falls on a
  // tick at 10 or 20 s, so a label shows which neighbour was chosen.
  for (int s = 1; s <= 33; s += 2) {
    const std::string sec = (s < 10 ? "0" : "") + std::to_string(s);
    // With 6378 km to an Earth radius, X is s and Y is -s/2; Z = 1000 km becomes 0.16. Commas,
    // blanks and the text after the third number are mixed in on purpose: all must be accepted.
    text += "2020-02-05T15:00:" + sec + ".000000Z  " + std::to_string(6378 * s) + ", " + std::to_string(-3189 * s) +
            "  1000.0 trailing text\n";
  }
  return text;
}

// Two records, at the first and the last block time, so the field data cover the whole plot.
const std::string field_records =
    "2\n2020-02-05T15:00:00.000000Z  12.5  -3.0  40.25\n2020-02-05T15:00:28.000000Z  12.0  -3.5  40.5\n";

// Shared by the test of runs that finish and the test of runs that stop; the latter leaves the
// layout and page members empty.
struct PositionCase {
  std::string name;
  std::string pos;     // content of pos.txt ("" : not written; "dir" : a directory)
  std::string field2;  // content of b2.txt ("" : not written)
  int status;
  std::vector<std::string> lines;          // console lines
  std::string posfy;                       // start of the "posfx,posfy" line (numbers within tolerance)
  std::vector<std::string> page_texts;     // found in the page
  std::vector<std::string> absent_texts;   // not found in it
  // One overlay for each of the four satellites unless a case says otherwise; a field file that
  // yields no curve lowers it by one.
  int overlays = 4;                        // curves drawn at width 6
};

TEST(PlotQuadDynspec, PositionAndFieldFiles) {
  // Position labels need room below the panel, which lifts its origin from 1.8 to 3.4. The room is
  // kept when the file opens but holds no record, and given up only when the file cannot be
  // opened.
  const std::string shortened = " posfx,posfy   3.00000000       3.39999962    ";
  const std::string full = " posfx,posfy   3.00000000       1.79999924    ";
  // A label takes the last record before its tick: 15:00:10 shows 9.00 and 15:00:20 shows 19.00,
  // not the 10.00 and 20.00 of an interpolation. The tick at 15:00:00 precedes all records and
  // shows 0.00. With a single record at 5 s, its value 1.00 appears nowhere.
  const std::vector<PositionCase> cases = {
      {"positions and fields", position_records(), field_records, 0, {"  reading pos.txt", "  reading b4.txt", " plot of positions"},
       shortened, {"(Pos C3)", "(    0.00)", "(    9.00)", "(   -4.50)", "(    0.16)", "(   19.00)", "(   -9.50)"},
       {"(   29.00)", "(   27.00)"}},
      {"no position record", "0\n", field_records, 0, {}, shortened, {}, {"(Pos C3)"}},
      {"one position record", "1\n2020-02-05T15:00:05.000000Z 6378 6378 6378\n", field_records, 0,
       {" plot of positions"}, shortened, {"(Pos C3)", "(    0.00)"}, {"(    1.00)"}},
      {"no record in field file 2", position_records(), "0\n", 0, {}, shortened, {"(Pos C3)"}, {}, 3},
      {"field file 2 a directory", position_records(), "dir", 0,
       {" *** field file b2.txt cannot be opened (it is a directory): no gyrofrequency overlay on C2"}, shortened,
       {"(Pos C3)"}, {}, 3},
      {"position file a directory", "dir", field_records, 0,
       {" *** position file pos.txt cannot be opened (it is a directory): no positions are drawn"}, full, {},
       {"(Pos C3)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_quad_dynspec");
    write_four(dir, cluster_file());
    if (c.pos == "dir") {
      // A directory under the expected name exists but cannot be read as a file. Such an input
      // costs only its own part of the plot, and the run still ends with status 0.
      std::filesystem::create_directory(dir.file("pos.txt"));
    } else {
      dir.write("pos.txt", c.pos);
    }
    for (int k = 1; k <= 4; ++k) {
      const std::string name = "b" + std::to_string(k) + ".txt";
      if (k == 2 && c.field2 == "dir") {
        std::filesystem::create_directory(dir.file(name));
      } else {
        // Only field file 2 varies, so a lost overlay can be traced to C2 while the other three
        // curves remain.
        dir.write(name, k == 2 ? c.field2 : field_records);
      }
    }
    Answers a;
    a.posmag = "y";
    a.paths = {"pos.txt", "b1.txt", "b2.txt", "b3.txt", "b4.txt"};
    const RunResult r = run(dir, a);
    ASSERT_EQ(r.status, c.status) << r.err;
    expect_lines(r, c.lines);
    // Whether positions are drawn is read off the expected page texts, which ties the console line
    // to the labels without a further member in each case.
    const bool labelled = std::find(c.page_texts.begin(), c.page_texts.end(), "(Pos C3)") != c.page_texts.end();
    EXPECT_EQ(has_line(r.out, " plot of positions"), labelled);
    EXPECT_TRUE(rt::testing::line_matches("{~}" + c.posfy, line_starting(r.out, " posfx,posfy"))) << r.out;
    expect_page(dir, gse_page);
    for (const auto& t : c.page_texts) EXPECT_TRUE(page_has(dir, gse_page, t)) << t;
    for (const auto& t : c.absent_texts) EXPECT_FALSE(page_has(dir, gse_page, t)) << t;
    // Counts the settings of line width 6, written as 6 * 0.24 = 1.44 points. A position file that
    // cannot be opened still leaves four overlays: fields are drawn independently of positions.
    EXPECT_EQ(rt::testing::count_of(page_text(dir, gse_page), "   1.44 setlinewidth"), c.overlays);
  }
}

// Position and field files that stop the run: missing ones are never
// created, broken ones are input failures naming the file, and the page
// never replaces one of them.
TEST(PlotQuadDynspec, PositionAndFieldFilesThatStop) {
  // An empty content here means that the file is not written at all. Missing or malformed files
  // give status 2; a record without a date is stopped by the date decoder with status 1 and a
  // message on the console.
  const std::vector<PositionCase> cases = {
      {"missing position file", "", field_records, 2, {}, "", {}, {}},
      {"missing field file 2", position_records(), "", 2, {}, "", {}, {}},
      {"fewer field records than the count", position_records(), "3\n2020-02-05T15:00:00.000000Z 1 2 3\n", 2, {}, "",
       {}, {}},
      {"a field record with two values", position_records(), "1\n2020-02-05T15:00:00.000000Z 1 2\n", 2, {}, "", {},
       {}},
      {"a count that is not a number", "many\n", field_records, 2, {}, "", {}, {}},
      {"a record without date", "1\n1 2 3\n", field_records, 1,
       {" DECODE_DATISO *** ABORTED ! ERROR ON ISO DATE, NO Z    ***"}, "", {}, {}},
  };
  // Matched to the cases by position, so both lists must keep the same order and length. The last
  // entry is empty because that case is recognised by its console line.
  const std::vector<std::string> reports = {"pos.txt does not exist", "b2.txt does not exist",
                                            "b2.txt: the file ends after 1 of its 3 records",
                                            "b2.txt: record 1 does not hold three numbers", "pos.txt: the record count",
                                            ""};
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const auto& c = cases[n];
    SCOPED_TRACE(c.name);
    TempDir dir("plot_quad_dynspec");
    write_four(dir, cluster_file());
    if (!c.pos.empty()) dir.write("pos.txt", c.pos);
    for (int k = 1; k <= 4; ++k)
      if (k != 2 || !c.field2.empty()) dir.write("b" + std::to_string(k) + ".txt", k == 2 ? c.field2 : field_records);
    const std::vector<std::string> before = files_in(dir);
    Answers a;
    a.posmag = "y";
    a.paths = {"pos.txt", "b1.txt", "b2.txt", "b3.txt", "b4.txt"};
    const RunResult r = run(dir, a);
    EXPECT_EQ(r.status, c.status) << r.err;
    expect_lines(r, c.lines);
    if (!reports[n].empty()) {
      EXPECT_NE(r.err.find(reports[n]), std::string::npos) << r.err;
    }
    // For the missing files this also proves that opening them did not create them.
    EXPECT_EQ(files_in(dir), before);
  }
  {
    SCOPED_TRACE("page named as field file 3");
    TempDir dir("plot_quad_dynspec");
    write_four(dir, cluster_file());
    dir.write("pos.txt", "0\n");
    for (int k = 1; k <= 4; ++k) dir.write("b" + std::to_string(k) + ".txt", field_records);
    // The file exists beforehand under the very name the page would get, with content that can be
    // compared afterwards.
    dir.write(gse_page, field_records);
    Answers a;
    a.posmag = "y";
    // The path is spelled with "./" in front while the page name is not, so a comparison of the
    // two texts alone would miss that they are the same file.
    a.paths = {"pos.txt", "b1.txt", "b2.txt", "./" + gse_page, "b4.txt"};
    const RunResult r = run(dir, a);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, load_stop);
    expect_lines(r, {" *** the PostScript file " + gse_page + " would replace the input file ./" + gse_page});
    // The listing could not reveal an overwrite, as the name would be the same; only the content
    // shows that the input survived.
    EXPECT_EQ(rt::testing::read_file(dir.file(gse_page)), field_records);
  }
}

}  // namespace

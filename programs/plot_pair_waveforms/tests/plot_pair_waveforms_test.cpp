// End-to-end runs of plot_pair_waveforms: answers on standard input; the
// console lines, the stop, the exit status and the PostScript page (texts
// found in it, rendered by Ghostscript as one page).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_common/testing/page_links.hpp"
#include "programs/plot_common/testing/runs.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_fixture.hpp"

namespace {

using plot_testing::expect_lines;
using plot_testing::expect_page;
using plot_testing::files_in;
using plot_testing::has_line;
using rt::testing::edit_file;
using rt::testing::RunResult;
using rt::testing::TempDir;
using zsf_fixture::VecTimeFile;

// The name is 25 characters: blanks fill it to 33, 32 and 35 characters.
const std::string exe = "plot_pair_waveforms  .exe";
const std::string normal_stop = "STOP " + exe + std::string(8, ' ') + ": NORMAL TERMINATION\n";
const std::string error_stop = "STOP " + exe + std::string(7, ' ') + ": *** ERROR !! Program aborted !\n";
const std::string suffix_stop = "STOP " + exe + std::string(10, ' ') + ": *** ERROR !! Program aborted !\n";
const std::string identical_page = "CLU_ZOR_CLU_ZOR_20200205.ps";

// 25 hourly records over 2020-02-05 (the last at 00:00 of the next day) of
// CLUSTER/ZORVA-SC, each holding (0, 0, -5); time resolution 0.25 s.
VecTimeFile day_file() {
  VecTimeFile f;
  f.header.experiment = "ZORVA-SC";
  f.header.time_resolution = 0.25;
  f.header.sub_title = "Two identical files";
  zsf_fixture::set_records(f, "2020-02-05T00:00:00.000000Z", 3600.0, 25, {0.0, 0.0, -5.0});
  return f;
}

// Record k holds (k, -k, 2 + k mod 3).
VecTimeFile varied_file() {
  VecTimeFile f = day_file();
  for (std::size_t k = 0; k < f.values.size(); ++k) {
    const double x = static_cast<double>(k);
    f.values[k] = {x, -x, 2.0 + static_cast<double>(k % 3)};
  }
  return f;
}

void write_pair(const TempDir& dir, const VecTimeFile& f1, const VecTimeFile& f2) {
  zsf_fixture::write_vectime(dir.file("sc1.zsf").string(), f1);
  zsf_fixture::write_vectime(dir.file("sc2.zsf").string(), f2);
}

RunResult run(const TempDir& dir, const std::string& d1, const std::string& d2, const std::string& vt1 = "sc1.zsf",
              const std::string& vt2 = "sc2.zsf") {
  return rt::testing::run_program(dir, PROGRAM, vt1 + "\n" + vt2 + "\n" + d1 + "\n" + d2 + "\n");
}

TEST(PlotPairWaveforms, TwoIdenticalFilesTranscriptAndPage) {
  TempDir dir("plot_pair");
  write_pair(dir, day_file(), day_file());
  const RunResult r = run(dir, "0", "0");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(plot_testing::stopped_normally(r.err, normal_stop)) << r.err;
  rt::testing::expect_golden({{"pair_identical.txt", plot_testing::program_lines(r.out)}});
  EXPECT_EQ(files_in(dir), (std::vector<std::string>{identical_page, "sc1.zsf", "sc2.zsf"}));
  expect_page(dir, identical_page);
  const std::string ps = rt::testing::read_file(dir.file(identical_page));
  for (const char* text : {"(CLU/ZOR/NORM-CLU/ZOR/NORM)", "(Two identical files)",
                           "(Nb. Pts=        25    <dt> =   0.250E+00 s)",
                           "(PlenxLib plot - CLU_ZOR_CLU_ZOR_20200205.ps - ZEV_V5.1)",
                           "(2020 February 05   \\(Julian day   7340\\))", "(X)", "(Y)", "(Z)", "(R)", "(Theta)",
                           "(Phi)", "(Spherical components)"})
    EXPECT_NE(ps.find(text), std::string::npos) << text;
}

struct WindowCase {
  const char* d1;
  const char* d2;
  std::vector<std::string> lines;
};

TEST(PlotPairWaveforms, WindowAnswers) {
  const std::string all1 = " nbloc1, it1,it2,nbloc_s=          25           1          25          25";
  const std::string all2 = " nbloc2, it1,it2,nbloc_s=          25           1          25          25";
  const std::vector<WindowCase> cases = {
      {"0", "0", {all1, all2}},
      {"2020-02-05T10:00:00.000000Z", "2020-02-05T10:00:00.000000Z", {all1, all2}},
      // A bound equal to an index to the millisecond is inside.
      {"0", "2020-02-05T05:00:00.000999Z",
       {" datiso1=2020-02-05T00:00:00.000000Z", " nbloc1, it1,it2,nbloc_s=          25           1           6           6",
        " nbloc2, it1,it2,nbloc_s=          25           1           6           6"}},
      {"2020-02-05T22:00:00Z", "0",
       {" datiso2=2020-02-06T00:00:00.000000Z", " nbloc1, it1,it2,nbloc_s=          25          23          25           3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.d1) + " " + c.d2);
    TempDir dir("plot_pair");
    write_pair(dir, varied_file(), varied_file());
    const RunResult r = run(dir, c.d1, c.d2);
    EXPECT_EQ(r.status, 0) << r.err;
    expect_lines(r, c.lines);
    expect_page(dir, identical_page);
  }
}

// Two files of one span whose values change: the range lines are the
// limits over both files, computed here from the fixture values.
TEST(PlotPairWaveforms, RangesOverBothFiles) {
  TempDir dir("plot_pair");
  VecTimeFile second = day_file();
  for (std::size_t k = 0; k < second.values.size(); ++k) second.values[k] = {0.0, 3.0 + static_cast<double>(k), 0.0};
  write_pair(dir, varied_file(), second);
  const RunResult r = run(dir, "0", "0");
  EXPECT_EQ(r.status, 0) << r.err;
  // x: 0..24 (file 1), y: -24 (file 1) .. 27 (file 2), z: 0 (file 2) .. 4;
  // R: 2 (file 1, first record (0, 0, 2)) .. |(24, -24, 2)| = 34 (file 1);
  // Theta: pi/2 (file 2) .. 0.98 rad at most, so the smallest is file 1's
  // record 0 (0, 0, 2) on the +Z axis: 0; Phi: -pi/4 (file 1) .. pi/2 (file 2).
  expect_lines(r, {" xmi,ymi,zmi,pmi,qmi,rmi=   0.00000000      -24.0000000       0.00000000       2.00000000       "
                   "0.00000000     -0.785398185    ",
                   " xma,yma,zma,pma,qma,rma=   24.0000000       27.0000000       4.00000000       34.0000000       "
                   "1.57079637       1.57079637    "});
  expect_page(dir, identical_page);
}

struct StopCase {
  const char* name;
  void (*prepare)(const TempDir&);
  std::string vt1, vt2;
  int status;
  std::string err;                  // the whole standard error, "" : not compared
  std::vector<std::string> lines;   // console lines
  std::vector<std::string> files;   // what the directory holds afterwards
};

const std::string time_resolution_line = "PAR TIME_RESOLUTION           (DBL): ";

TEST(PlotPairWaveforms, Stops) {
  const std::vector<StopCase> cases = {
      {"suffix in capitals", [](const TempDir& d) { write_pair(d, day_file(), day_file()); }, "sc1.zsf", "sc2.ZSF", 1,
       suffix_stop, {"  ***file sc2.ZSF,has not .zsf suffixZSF"}, {"sc1.zsf", "sc2.zsf"}},
      {"path shorter than three characters", [](const TempDir&) {}, "", "sc2.zsf", 1, suffix_stop,
       {"  ***file ,has not .zsf suffix"}, {}},
      {"INT file first",
       [](const TempDir& d) { write_pair(d, zsf_fixture::as_integers(day_file()), day_file()); }, "sc1.zsf",
       "sc2.zsf", 1, error_stop, {" *** Only FLT DATA_TYPE is allowed"}, {"sc1.zsf", "sc2.zsf"}},
      {"missing second file at the scan",
       [](const TempDir& d) { zsf_fixture::write_vectime(d.file("sc1.zsf").string(), day_file()); }, "sc1.zsf",
       "none.zsf", 2, "input failure: cannot open none.zsf for reading (header scan on unit 2)\n",
       {" Read none.zsf file..."}, {"sc1.zsf"}},
      // A file that ends within the first 300 lines without TIME_RESOLUTION.
      {"no TIME_RESOLUTION, short file",
       [](const TempDir& d) {
         write_pair(d, day_file(), day_file());
         edit_file(d, "sc1.zsf", time_resolution_line, "PAR TIME_RESOLUTION          (DBL): ");
       },
       "sc1.zsf", "sc2.zsf", 2, "", {" Read sc1.zsf file..."}, {"sc1.zsf", "sc2.zsf"}},
      // A long file: the scan stops at line 300 and the conversion fails.
      {"no TIME_RESOLUTION, long file",
       [](const TempDir& d) {
         VecTimeFile f = day_file();
         zsf_fixture::set_records(f, "2020-02-05T00:00:00.000000Z", 60.0, 400, {1.0, 2.0, 3.0});
         write_pair(d, f, day_file());
         edit_file(d, "sc1.zsf", time_resolution_line, "PAR TIME_RESOLUTION (DBL): ");
       },
       "sc1.zsf", "sc2.zsf", 2,
       "input failure: the header scan of sc1.zsf met no TIME_RESOLUTION line within its first 300 lines\n",
       {" Read sc1.zsf file..."}, {"sc1.zsf", "sc2.zsf"}},
      {"scan count unlike the library's",
       [](const TempDir& d) {
         write_pair(d, day_file(), day_file());
         // A second BLOCK_NUMBER line: the scan keeps the last, the library the first.
         edit_file(d, "sc2.zsf", time_resolution_line,
                   "PAR BLOCK_NUMBER              (INT): 24\n" + time_resolution_line);
       },
       "sc1.zsf", "sc2.zsf", 1, error_stop,
       {" BLOCK_NUMBER            :           24",
        " *** the header scan of sc2.zsf gives BLOCK_NUMBER 24, the ZSF library read 25 blocks"},
       {"sc1.zsf", "sc2.zsf"}},
      {"fill value that is not a number",
       [](const TempDir& d) {
         VecTimeFile f = day_file();
         f.header.fill_value = "undefined";
         write_pair(d, day_file(), f);
       },
       "sc1.zsf", "sc2.zsf", 2, "input failure: DATA_FILL_VALUE \"undefined\" cannot be read as a number\n",
       {" filval=undefined"}, {"sc1.zsf", "sc2.zsf"}},
      {"window without a block of file 1", [](const TempDir& d) { write_pair(d, day_file(), day_file()); },
       "sc1.zsf", "sc2.zsf", 1, error_stop,
       {" *** no block of sc1.zsf lies inside the window: nothing to plot"}, {"sc1.zsf", "sc2.zsf"}},
      {"every record of file 1 a fill value",
       [](const TempDir& d) {
         VecTimeFile f = day_file();
         for (auto& v : f.values) v[1] = -1.0e30;
         write_pair(d, f, day_file());
       },
       "sc1.zsf", "sc2.zsf", 1, error_stop,
       {" There is removed fill values", " *** no record of sc1.zsf is left inside the window: nothing to plot"},
       {"sc1.zsf", "sc2.zsf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_pair");
    c.prepare(dir);
    const bool far_window = std::string(c.name).find("window") != std::string::npos;
    const RunResult r = far_window ? run(dir, "2021-01-01T00:00:00Z", "2021-01-02T00:00:00Z", c.vt1, c.vt2)
                                   : run(dir, "0", "0", c.vt1, c.vt2);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    }
    expect_lines(r, c.lines);
    EXPECT_EQ(files_in(dir), c.files);
  }
}

TEST(PlotPairWaveforms, StopTextsAndTerminationColumns) {
  const std::string suffix = suffix_stop.substr(5, suffix_stop.size() - 6);
  const std::string error = error_stop.substr(5, error_stop.size() - 6);
  const std::string normal = normal_stop.substr(5, normal_stop.size() - 6);
  EXPECT_EQ(suffix.size(), 67u);
  EXPECT_EQ(suffix.find(':'), 35u);
  EXPECT_EQ(error.size(), 64u);
  EXPECT_EQ(error.find(':'), 32u);
  EXPECT_EQ(normal.size(), 53u);
  EXPECT_EQ(normal.find(':'), 33u);
}

struct FileCase {
  const char* name;
  VecTimeFile f1, f2;
  const char* d1;
  const char* d2;
  std::vector<std::string> lines;
  std::string page;
};

VecTimeFile with_fill(VecTimeFile f, std::size_t k) {
  f.values[k][2] = -1.0e30;
  return f;
}

VecTimeFile two_days() {
  VecTimeFile f = day_file();
  zsf_fixture::set_records(f, "2020-02-05T00:00:00.000000Z", 3600.0, 49, {1.0, 2.0, 3.0});
  return f;
}

VecTimeFile second_day_only() {
  VecTimeFile f = day_file();
  zsf_fixture::set_records(f, "2020-02-06T06:00:00.000000Z", 3600.0, 10, {1.0, 2.0, 3.0});
  return f;
}

VecTimeFile positions() {
  VecTimeFile f = day_file();
  f.header.data_label = "Latitude ; Longitude ; Distance";
  f.header.data_units = "degree ; degree ; km";
  for (auto& v : f.values) v = {0.0, 90.0, 12756.0};
  return f;
}

VecTimeFile other_year() {
  VecTimeFile f = day_file();
  zsf_fixture::set_records(f, "2019-12-31T20:00:00.000000Z", 3600.0, 9, {1.0, 2.0, 3.0});
  return f;
}

VecTimeFile swapped() {
  VecTimeFile f = day_file();
  std::swap(f.index[2], f.index[20]);
  return f;
}

TEST(PlotPairWaveforms, FileContents) {
  const std::vector<FileCase> cases = {
      {"fill values", with_fill(day_file(), 3), with_fill(with_fill(day_file(), 0), 7), "0", "0",
       {" nbloc1, it1,it2,nbloc_s=          25           1          25          25   nbvec=          24",
        " nbloc2, it1,it2,nbloc_s=          25           1          25          25   nbvec=          23",
        " There is removed fill values"},
       identical_page},
      // The window's first block holds a fill value: hours still count from its day.
      {"first block of the window dropped", with_fill(two_days(), 24), two_days(), "2020-02-06T00:00:00Z", "0",
       {" t1,t2=   1.00000000       24.0000000    "}, identical_page},
      // File 2 lies outside the window: a line naming it, no curve, the page drawn.
      {"second file outside the window", day_file(), second_day_only(), "0", "0",
       {" nbloc2, it1,it2,nbloc_s=          10           1          10           0",
        " *** no record of sc2.zsf is left inside the window: no curve for this file"},
       identical_page},
      // Positions: latitude 0, longitude 90 at 12756 km is (0, 2, 0) Earth radii.
      {"positions", positions(), positions(), "0", "0",
       {" first point r,lat,lon=   0.00000000       90.0000000       12756.0000    ",
        " Px, Py, Pz (Re) in GSE  system"},
       identical_page},
      // Index texts out of time order in file 2: block 21 (02:00) lies
      // inside the window, blocks 3 (20:00) and 7 to 20 do not; only the six
      // blocks inside are loaded.
      {"blocks out of order", day_file(), swapped(), "0", "2020-02-05T05:00:00Z",
       {" nbloc2, it1,it2,nbloc_s=          25           1          21           6   nbvec=           6"},
       identical_page},
      // Across New Year the hours go on from 31 December.
      {"year end", other_year(), other_year(), "0", "0", {" t1,t2=   20.0000000       28.0000000    "},
       "CLU_ZOR_CLU_ZOR_20191231.ps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_pair");
    write_pair(dir, c.f1, c.f2);
    const RunResult r = run(dir, c.d1, c.d2);
    EXPECT_EQ(r.status, 0) << r.err;
    expect_lines(r, c.lines);
    expect_page(dir, c.page);
  }
}

TEST(PlotPairWaveforms, PositionsInEarthRadii) {
  TempDir dir("plot_pair");
  write_pair(dir, positions(), positions());
  const RunResult r = run(dir, "0", "0");
  ASSERT_EQ(r.status, 0) << r.err;
  // (0, 2, 0): magnitude 2, Theta pi/2, Phi pi/2, within single-precision rounding.
  const std::vector<double> want = {0.0, 2.0, 0.0, 2.0, 1.5707963, 1.5707963};
  for (const std::string label : {" xmi,ymi,zmi,pmi,qmi,rmi=", " xma,yma,zma,pma,qma,rma="}) {
    const auto lines = rt::testing::lines_of(r.out);
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
    ASSERT_NE(at, lines.end()) << label;
    std::istringstream values(at->substr(label.size()));
    for (const double w : want) {
      double v = 0;
      ASSERT_TRUE(values >> v) << *at;
      EXPECT_NEAR(v, w, 1e-6) << *at;
    }
  }
}

// Output names from header texts: "/" and control characters become "_",
// so the page lands in the working directory.
TEST(PlotPairWaveforms, MissionNamesWithDirectories) {
  struct NameCase {
    const char* mission;
    const char* page;
  };
  for (const NameCase& c : {NameCase{"../CLUSTER", "..__ZOR_..__ZOR_20200205.ps"},
                            NameCase{"/tmp", "_tm_ZOR__tm_ZOR_20200205.ps"}}) {
    SCOPED_TRACE(c.mission);
    TempDir dir("plot_pair");
    VecTimeFile f = day_file();
    f.header.mission = c.mission;
    write_pair(dir, f, f);
    const RunResult r = run(dir, "0", "0");
    EXPECT_EQ(r.status, 0) << r.err;
    expect_page(dir, c.page);
    EXPECT_EQ(files_in(dir), (std::vector<std::string>{c.page, "sc1.zsf", "sc2.zsf"}));
  }
}

// A keyword the scan does not meet leaves zero bytes, which the page name
// shows as "_".
TEST(PlotPairWaveforms, MissionUnknownToTheScan) {
  TempDir dir("plot_pair");
  write_pair(dir, day_file(), day_file());
  edit_file(dir, "sc2.zsf", "PAR MISSION_NAME              (STR): ", "PAR MISSION_NAME             (STR): ");
  const RunResult r = run(dir, "0", "0");
  EXPECT_EQ(r.status, 0) << r.err;
  expect_page(dir, "CLU_ZOR_____ZOR_20200205.ps");
}

// A page name that is a link to either input: the run stops before the page
// is opened and both inputs stay as they were.
TEST(PlotPairWaveforms, PageNameLinkedToAnInputIsRefused) {
  for (const std::string input : {"sc1.zsf", "sc2.zsf"}) {
    for (const auto kind : {plot_testing::LinkKind::hard, plot_testing::LinkKind::symbolic}) {
      SCOPED_TRACE(input + ", " + plot_testing::link_kind_name(kind));
      TempDir dir("plot_pair");
      write_pair(dir, day_file(), varied_file());
      plot_testing::make_link(dir, identical_page, input, kind);
      const auto before = plot_testing::snapshot(dir);
      const RunResult r = run(dir, "0", "0");
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, error_stop);
      expect_lines(r, {" *** the PostScript file " + identical_page + " would replace the input file " + input});
      EXPECT_EQ(r.out.find("Opening PostScript file"), std::string::npos);
      EXPECT_EQ(plot_testing::snapshot(dir), before);
    }
  }
}

}  // namespace

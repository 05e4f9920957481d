// End-to-end runs of plot_quad_waveforms: answers on standard input; the
// console lines, the stop, the exit status and the PostScript page (texts
// found in it, rendered by Ghostscript as one page).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
using rt::testing::RunResult;
using rt::testing::TempDir;
using zsf_fixture::VecTimeFile;

// The name is 23 characters: blanks fill it to 33, 32 and 35 characters.
const std::string exe = "plot_quad_waveforms.exe";
const std::string normal_stop = "STOP " + exe + std::string(10, ' ') + ": NORMAL TERMINATION\n";
const std::string error_stop = "STOP " + exe + std::string(9, ' ') + ": *** ERROR !! Program aborted !\n";
const std::string suffix_stop = "STOP " + exe + std::string(12, ' ') + ": *** ERROR !! Program aborted !\n";
// What page_name makes of day_file: CLUSTER, FGM, NORMAL and GSE cut to three characters, then the
// day of file 1's first block. A test that changes these in file 1 must expect another name.
const std::string page = "CLU_FGM_NOR_GSE_20200205_4sat.ps";
const std::vector<std::string> inputs = {"sc1.zsf", "sc2.zsf", "sc3.zsf", "sc4.zsf"};

// 25 hourly records over 2020-02-05 (the last at 00:00 of the next day) of
// CLUSTER/FGM/NORMAL in GSE, each holding (1, 1, 0).
VecTimeFile day_file() {
  VecTimeFile f;
  f.header.sub_title = "Four spacecraft";
  // The constant (1, 1, 0) has magnitude 1.41421354 in single precision, Theta 90 and Phi 45, the
  // maxima expected below when file 3 is left out.
  zsf_fixture::set_records(f, "2020-02-05T00:00:00.000000Z", 3600.0, 25, {1.0, 1.0, 0.0});
  return f;
}

using Quad = std::array<VecTimeFile, 4>;

Quad same_four(const VecTimeFile& f) { return {f, f, f, f}; }

void write_four(const TempDir& dir, const Quad& files) {
  for (std::size_t n = 0; n < files.size(); ++n) zsf_fixture::write_vectime(dir.file(inputs[n]).string(), files[n]);
}

RunResult run(const TempDir& dir, const std::string& d1, const std::string& d2,
              const std::vector<std::string>& paths = inputs) {
  std::string answers;
  for (const auto& p : paths) answers += p + "\n";
  return rt::testing::run_program(dir, PROGRAM, answers + d1 + "\n" + d2 + "\n");
}

std::vector<std::string> with_inputs(std::vector<std::string> names) {
  names.insert(names.end(), inputs.begin(), inputs.end());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PlotQuadWaveforms, FourFilesTranscriptAndPage) {
  TempDir dir("plot_quad");
  write_four(dir, same_four(day_file()));
  const RunResult r = run(dir, "0", "0");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(plot_testing::stopped_normally(r.err, normal_stop)) << r.err;
  rt::testing::expect_golden({{"quad_constant.txt", plot_testing::program_lines(r.out)}});
  EXPECT_EQ(files_in(dir), with_inputs({page}));
  expect_page(dir, page);
  const std::string ps = rt::testing::read_file(dir.file(page));
  // The parentheses delimit PostScript strings, hence the escaped pair inside the date title. The
  // <dt> is the TIME_RESOLUTION of file 1's header, 1 s, not the 3600 s between its records.
  for (const char* text : {"(CLUSTER/FGM/NORMAL)", "(Four spacecraft)", "(Nb. Pts=        25    <dt> =   0.100E+01 s)",
                           "(PlenxLib plot - CLU_FGM_NOR_GSE_20200205_4sat.ps - ZEV_V5.1)",
                           "(2020 February 05   \\(Julian day   7340\\))", "(X)", "(Y)", "(Z)", "(R)", "(Theta)",
                           "(Phi)", "(Spherical components)"})
    EXPECT_NE(ps.find(text), std::string::npos) << text;
}

TEST(PlotQuadWaveforms, StopTextsAndTerminationColumns) {
  // Cuts the five characters of "STOP " and the closing newline, six in all, to leave the bare
  // text.
  const std::string suffix = suffix_stop.substr(5, suffix_stop.size() - 6);
  const std::string error = error_stop.substr(5, error_stop.size() - 6);
  const std::string normal = normal_stop.substr(5, normal_stop.size() - 6);
  // From the colon on, the error text has 32 characters and the normal one 20: 35 + 32 = 67, 32 +
  // 32 = 64, 33 + 20 = 53.
  EXPECT_EQ(suffix.size(), 67u);
  EXPECT_EQ(suffix.find(':'), 35u);
  EXPECT_EQ(error.size(), 64u);
  EXPECT_EQ(error.find(':'), 32u);
  EXPECT_EQ(normal.size(), 53u);
  EXPECT_EQ(normal.find(':'), 33u);
}

// Record k of 49 hourly records from 2020-02-05 holds (1 + k, 2, 3).
VecTimeFile two_days() {
  VecTimeFile f = day_file();
  // 49 hourly records run from hour 0 to hour 48; the 25 values of day_file are dropped below so
  // that index and values keep the same length.
  f.index = zsf_fixture::index_series("2020-02-05T00:00:00.000000Z", 3600.0, 49);
  f.values.clear();
  for (int k = 0; k < 49; ++k) f.values.push_back({1.0 + k, 2.0, 3.0});
  return f;
}

// Works on a copy, so calls can be nested to fill several records. One filled component removes
// its whole record: one call leaves 24 of 25, two leave 23.
VecTimeFile with_fill(VecTimeFile f, std::size_t k) {
  f.values[k][0] = -1.0e30;
  return f;
}

// Five records beyond file 1's last time; their value 7 would lift the maxima if it were counted.
VecTimeFile another_day() {
  VecTimeFile f = day_file();
  zsf_fixture::set_records(f, "2020-03-01T00:00:00.000000Z", 3600.0, 5, {7.0, 7.0, 7.0});
  return f;
}

struct RunCase {
  const char* name;
  Quad files;
  const char* d1;
  const char* d2;
  std::vector<std::string> lines;
};

TEST(PlotQuadWaveforms, WindowsAndFileContents) {
  const std::string all = " nbloc, it1,it2,nbloc_s=          25           1          25          25";
  const Quad outside = {day_file(), day_file(), another_day(), day_file()};
  // A 0 stands for file 1's own first or last time, and two equal answers select the whole file as
  // well. An end at 04:00 takes hours 0 to 4, so 5 blocks. File 3 outside the window shows 1 and 5
  // as its ends but a count of 0: the count decides.
  const std::vector<RunCase> cases = {
      {"0 and 0", same_four(day_file()), "0", "0", {all, " datiso2 asked:2020-02-06T00:00:00.000000Z"}},
      {"equal answers", same_four(day_file()), "2020-02-05T03:00:00Z", "2020-02-05T03:00:00Z",
       {all, " datiso1 asked:2020-02-05T00:00:00.000000Z"}},
      {"0 for the start only", same_four(day_file()), "0", "2020-02-05T04:00:00.000Z",
       {" nbloc, it1,it2,nbloc_s=          25           1           5           5"}},
      {"fill values", {with_fill(day_file(), 0), with_fill(with_fill(day_file(), 1), 2), day_file(), day_file()}, "0",
       "0",
       {" nbloc, it1,it2,nbloc_s=          25           1          25          25   nbvec=          24",
        " nbloc, it1,it2,nbloc_s=          25           1          25          25   nbvec=          23",
        " There is removed fill values"}},
      // File 3 lies outside the window: a line naming it, no curve, its values count nowhere.
      {"file 3 outside the window", outside, "0", "0",
       {" nbloc, it1,it2,nbloc_s=           5           1           5           0",
        " *** no record of sc3.zsf is left inside the window: no curve for this file",
        " xma,yma,zma,pma,qma,rma=   1.00000000       1.00000000       0.00000000       1.41421354       90.0000000       "
        "45.0000000    "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_quad");
    write_four(dir, c.files);
    const RunResult r = run(dir, c.d1, c.d2);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(plot_testing::stopped_normally(r.err, normal_stop)) << r.err;
    expect_lines(r, c.lines);
    expect_page(dir, page);
  }
}

// The six numbers of a range line.
std::vector<double> range_values(const std::string& out, const std::string& label) {
  // Gathers the numbers of all lines that begin with the label: no such line gives an empty vector
  // and two give twelve values, so the caller checks the size.
  std::vector<double> values;
  for (const auto& l : rt::testing::lines_of(out)) {
    if (l.rfind(label, 0) != 0) continue;
    std::istringstream in(l.substr(label.size()));
    double v = 0;
    while (in >> v) values.push_back(v);
  }
  return values;
}

// A window on the day after file 1's first: hours above 24 for all four
// files, and limits over the four files as computed here from the values.
TEST(PlotQuadWaveforms, WindowAfterTheFirstDay) {
  TempDir dir("plot_quad");
  Quad q = same_four(two_days());
  // File 4 starts a day later: its hours still count from file 1's first day.
  q[3].index = zsf_fixture::index_series("2020-02-06T00:00:00.000000Z", 3600.0, 49);
  write_four(dir, q);
  // The 0 takes the end of file 1, hour 48. Its block 25 is hour 24, so blocks 25 to 49 are
  // loaded, 49 - 25 + 1 = 25; file 4 begins at hour 24 and gives its blocks 1 to 25.
  const RunResult r = run(dir, "2020-02-06T00:00:00Z", "0");
  ASSERT_EQ(r.status, 0) << r.err;
  expect_lines(r, {" nbloc, it1,it2,nbloc_s=          49          25          49          25",
                   " nbloc, it1,it2,nbloc_s=          49           1          25          25",
                   " t1,t2=   24.0000000       48.0000000    "});
  // Files 1 to 3 load records 24 to 48 of (1 + k, 2, 3), file 4 records 0 to 24.
  std::array<double, 6> lo, hi;
  lo.fill(1e300);
  hi.fill(-1e300);
  constexpr double deg = 180.0 / 3.14159265358979323846;
  // The two record ranges join into 0 to 48, so x runs from 1 (file 4) to 49 (files 1 to 3).
  // Limits from file 1 alone would start at 25.
  for (int k = 0; k <= 48; ++k) {
    const double x = 1.0 + k, y = 2.0, z = 3.0, rr = std::sqrt(x * x + y * y + z * z);
    // In the order of the range lines. For k = 0 the vector (1, 2, 3) has magnitude 3.742, Theta
    // 36.7 and Phi 63.4 degrees; at k = 48 Phi has fallen to 2.3.
    const double row[6] = {x, y, z, rr, std::acos(z / rr) * deg, std::atan2(y, x) * deg};
    for (std::size_t i = 0; i < 6; ++i) {
      lo[i] = std::min(lo[i], row[i]);
      hi[i] = std::max(hi[i], row[i]);
    }
  }
  const auto mi = range_values(r.out, " xmi,ymi,zmi,pmi,qmi,rmi=");
  const auto ma = range_values(r.out, " xma,yma,zma,pma,qma,rma=");
  // Fatal checks, since the loop below indexes six values in each vector.
  ASSERT_EQ(mi.size(), 6u);
  ASSERT_EQ(ma.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    // The tolerance is absolute up to 1 and relative above, about 4.9e-4 for 49, to allow for
    // single precision in the printed limits.
    EXPECT_NEAR(mi[i], lo[i], 1e-5 * std::max(1.0, std::fabs(lo[i]))) << i;
    EXPECT_NEAR(ma[i], hi[i], 1e-5 * std::max(1.0, std::fabs(hi[i]))) << i;
  }
  expect_page(dir, page);
}

// One run that must stop; paths may name files that were not written, and err is compared whole.
struct StopCase {
  const char* name;
  Quad files;
  std::vector<std::string> paths;
  const char* d1;
  int status;
  std::string err;
  std::vector<std::string> lines;
};

Quad int_third() {
  Quad q = same_four(day_file());
  q[2] = zsf_fixture::as_integers(q[2]);
  return q;
}

TEST(PlotQuadWaveforms, StopsLeaveNoPage) {
  // The suffix, the window and a file 1 without records stop the run before begin_page. The INT
  // file 3, the missing file 2 and the fill value of file 4 stop it afterwards, when the page has
  // to be removed.
  const std::vector<StopCase> cases = {
      {"suffix of file 4", same_four(day_file()), {"sc1.zsf", "sc2.zsf", "sc3.zsf", "sc4.zsf.bak"}, "0", 1,
       suffix_stop, {"  ***file sc4.zsf.bak,has not .zsf suffixbak"}},
      // File 3 is read after the page was opened: the page is removed.
      {"INT file 3", int_third(), inputs, "0", 1, error_stop,
       {" Ouverture du fichier PS", " VT2: number of blocks =          25", " *** Only FLT DATA_TYPE is allowed"}},
      {"missing file 2", same_four(day_file()), {"sc1.zsf", "none.zsf", "sc3.zsf", "sc4.zsf"}, "0", 1,
       "STOP lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !\n", {" Ouverture du fichier PS"}},
      {"window without a block of file 1", same_four(day_file()), inputs, "2021-01-01T00:00:00Z", 1, error_stop,
       {" *** no block of sc1.zsf lies inside the window: nothing to plot"}},
      {"every record of file 1 a fill value",
       [] {
         // The window still selects the 25 blocks, so the stop comes from load_and_keep, which
         // finds no record kept; for files 2 to 4 the same state gives a message and no curve.
         Quad q = same_four(day_file());
         for (auto& v : q[0].values) v[2] = -1.0e30;
         return q;
       }(),
       inputs, "0", 1, error_stop, {" *** no record of sc1.zsf is left inside the window: nothing to plot"}},
      {"fill value of file 4 not a number",
       [] {
         // The VT4 lines come first because read_file ends before load_data reads the fill value;
         // this failure has status 2 and a text of its own instead of the program's stop.
         Quad q = same_four(day_file());
         q[3].header.fill_value = "undefined";
         return q;
       }(),
       inputs, "0", 2, "input failure: DATA_FILL_VALUE \"undefined\" cannot be read as a number\n",
       {" VT4: number of blocks =          25"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_quad");
    write_four(dir, c.files);
    // The file exists under the refused name, so the stop is due to the suffix and the count of
    // four files still holds.
    if (std::string(c.name) == "suffix of file 4") std::filesystem::rename(dir.file("sc4.zsf"), dir.file("sc4.zsf.bak"));
    // d1 also picks the end: 0 goes with 0, and the 2021 start gets an end one day later, because
    // two equal answers would select the whole file.
    const RunResult r = run(dir, c.d1, c.d1[0] == '0' ? "0" : "2021-01-02T00:00:00Z", c.paths);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.err, c.err);
    expect_lines(r, c.lines);
    for (const auto& name : files_in(dir)) EXPECT_EQ(name.find(".ps"), std::string::npos) << name;
    EXPECT_EQ(files_in(dir).size(), 4u);
  }
}

// The comment line shows file 1's TIME_RESOLUTION in single precision: the
// unset 1.0e30 (the writer leaves the line out) as 0.100E+31, a value beyond
// the single range as Infinity.
TEST(PlotQuadWaveforms, TimeResolutionOfTheCommentLine) {
  // The line as the fixture writes it for 1.0, matched to the last blank; the edit below replaces
  // it in sc1.zsf alone, since the comment line is drawn from file 1.
  const std::string line = "PAR TIME_RESOLUTION           (DBL):  0.1000000000E+01";
  for (const auto& [value, shown] : {std::pair<std::string, std::string>{"", "   0.100E+31 s)"},
                                     std::pair<std::string, std::string>{"1.0e300", "    Infinity s)"}}) {
    SCOPED_TRACE(value);
    TempDir dir("plot_quad");
    VecTimeFile f = day_file();
    if (value.empty()) f.header.time_resolution = 1.0e30;
    write_four(dir, same_four(f));
    if (!value.empty()) {
      std::string text = rt::testing::read_file(dir.file("sc1.zsf"));
      const std::size_t at = text.find(line);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, line.size(), "PAR TIME_RESOLUTION           (DBL): " + value);
      rt::testing::write_file(dir.file("sc1.zsf"), text);
    }
    const RunResult r = run(dir, "0", "0");
    EXPECT_EQ(r.status, 0) << r.err;
    expect_page(dir, page);
    // 1.0e30 fits the single range, which ends near 3.4e38, and 0.100E+31 is the same number;
    // 1.0e300 is turned into infinity by to_single.
    EXPECT_NE(rt::testing::read_file(dir.file(page)).find("(Nb. Pts=        25    <dt> =" + shown), std::string::npos);
  }
}

// Output names from header texts: "/" and control characters become "_",
// so the page lands in the working directory; a text under three
// characters leaves blanks in the name.
TEST(PlotQuadWaveforms, NamesFromHeaderTexts) {
  struct NameCase {
    const char* mission;
    const char* mode;
    const char* page;
    const char* left_title;
  };
  // "../CLUSTER" gives ".._", and the joining underscore makes "..__FGM"; "/C" is filled to "_C "
  // and "NM" to "NM ". The left title keeps the slashes of the header texts.
  for (const NameCase& c : {NameCase{"../CLUSTER", "NORMAL", "..__FGM_NOR_GSE_20200205_4sat.ps", "(../CLUSTER/FGM/NORMAL)"},
                            NameCase{"/C", "NM", "_C _FGM_NM _GSE_20200205_4sat.ps", "(/C/FGM/NM)"}}) {
    SCOPED_TRACE(c.mission);
    TempDir dir("plot_quad");
    VecTimeFile f = day_file();
    f.header.mission = c.mission;
    f.header.mode = c.mode;
    write_four(dir, same_four(f));
    const RunResult r = run(dir, "0", "0");
    EXPECT_EQ(r.status, 0) << r.err;
    expect_page(dir, c.page);
    EXPECT_EQ(files_in(dir), with_inputs({c.page}));
    EXPECT_NE(rt::testing::read_file(dir.file(c.page)).find(c.left_title), std::string::npos);
  }
}

// A page name that is a link to any of the four inputs (files 2 to 4 are
// read after the page is begun): the run stops before the page is opened and
// every input stays as it was.
TEST(PlotQuadWaveforms, PageNameLinkedToAnInputIsRefused) {
  for (const std::string& input : inputs) {
    // Both kinds are tried because a hard link is an ordinary directory entry for the same file,
    // while a symbolic link has to be followed to reach it.
    for (const auto kind : {plot_testing::LinkKind::hard, plot_testing::LinkKind::symbolic}) {
      SCOPED_TRACE(input + ", " + plot_testing::link_kind_name(kind));
      TempDir dir("plot_quad");
      write_four(dir, same_four(day_file()));
      plot_testing::make_link(dir, page, input, kind);
      const auto before = plot_testing::snapshot(dir);
      const RunResult r = run(dir, "0", "0");
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, error_stop);
      expect_lines(r, {" *** the PostScript file " + page + " would replace the input file " + input});
      // Opening the page for writing through the link would overwrite the input, so the refusal
      // has to come before the opening line.
      EXPECT_EQ(r.out.find("Opening PostScript file"), std::string::npos);
      EXPECT_EQ(plot_testing::snapshot(dir), before);
    }
  }
}

}  // namespace

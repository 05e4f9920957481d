// plot_pair_orbits end to end: the transcript of a run against a golden
// file, the plot name and left title from both headers, the header scan of
// the second file, and the stops before and after the plot exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_common/testing/page_links.hpp"
#include "programs/plot_orbit/testing/orbit_fixtures.hpp"

namespace {

using orbit_test::find_line;
using orbit_test::has_line;
using orbit_test::i11;
using orbit_test::lines;
using orbit_test::Position;
using orbit_test::Spec;
using rt::testing::read_file;
using rt::testing::RunResult;
using rt::testing::TempDir;

const std::string plot_name = "CLU_AUX_GEO_S30_20200205_3D.ps";
const std::string meta_stop = "STOP plot_pair_orbits.exe            : *** ERROR !! Program aborted !\n";

Spec second_spec() {
  Spec s = orbit_test::toto_spec();
  s.mission = "GEOS";
  s.experiment = "S300";
  s.mode = "POSI";
  s.coordinate_system = "GSM";
  return s;
}

std::vector<Position> second_positions(int count = 121) {
  return orbit_test::line_positions(count, {42000, -18000, 8000}, {80, 150, 60});
}

// toto1_GSE.zsf (CLUSTER) and toto2_GSM.zsf (GEOS), 121 records each.
void write_pair(const TempDir& dir, const Spec& second = second_spec(),
                const std::vector<Position>& positions = second_positions()) {
  orbit_test::write_positions(dir, "toto1_GSE.zsf", orbit_test::toto_spec(), orbit_test::toto_positions());
  orbit_test::write_positions(dir, "toto2_GSM.zsf", second, positions);
}

RunResult run(const TempDir& dir, const std::string& vt1 = "toto1_GSE.zsf", const std::string& vt2 = "toto2_GSM.zsf",
              const std::string& d1 = "0", const std::string& d2 = "0") {
  return rt::testing::run_program(dir, PROGRAM, vt1 + "\n" + vt2 + "\n" + d1 + "\n" + d2 + "\n");
}

// The second file is shorter than the 300 lines of the scan: the scan ends
// at its end and the run goes on.
TEST(PlotPairOrbits, TranscriptNameAndTitles) {
  TempDir dir("plot_pair");
  write_pair(dir);
  ASSERT_LT(lines(read_file(dir.file("toto2_GSM.zsf"))).size(), 300u);
  const RunResult r = run(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("STOP plot_pair_orbits.exe             : NORMAL TERMINATION\n", r.err);
  EXPECT_TRUE(rt::testing::same_transcript(rt::testing::golden("run_pair.txt"), r.out));
  ASSERT_TRUE(dir.exists(plot_name));
  EXPECT_EQ("", rt::testing::postscript_check(dir.file(plot_name)));
  const std::string ps = read_file(dir.file(plot_name));
  EXPECT_NE(ps.find("(CLUSTER/AUX/POSI-GEO/S30/POSI) "), std::string::npos);
  EXPECT_NE(ps.find("(PlenxLib plot - " + plot_name + " - ZEV_V5.1) 42.52 39.69 MTS"), std::string::npos);
  EXPECT_NE(ps.find("(Nb. Pts=       121    <dt> =   0.600E+02 s) 48.19 688.82 MTS"), std::string::npos);
  // The second file's frame (GSM) rules the Earth: no yellow day side.
  EXPECT_EQ(ps.find(" 1.00 1.00 0.00 setrgbcolor"), std::string::npos);
  EXPECT_NE(ps.find(" 1.00 0.00 0.00 setrgbcolor"), std::string::npos);
}

// A second file of more than 300 lines; its series starts an hour before
// the window and runs into the next day: only the window's records load.
TEST(PlotPairOrbits, LongSecondFileIsWindowedWithTheFirstFilesBounds) {
  TempDir dir("plot_pair");
  Spec s = second_spec();
  s.start = "2020-02-05T09:00:00.000000Z";
  s.coordinate_system = "gse";
  write_pair(dir, s, second_positions(1500));
  ASSERT_GT(lines(read_file(dir.file("toto2_GSM.zsf"))).size(), 300u);
  const RunResult r = run(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(has_line(r.out, " nbloc, it1,it2,nbloc_s=" + i11(1500) + i11(61) + i11(181) + i11(121) +
                                  "   nbvec=" + i11(121)))
      << r.out;
  EXPECT_TRUE(has_line(r.out, " rep=gse" + std::string(117, ' ')));
  EXPECT_NE(read_file(dir.file(plot_name)).find(" 1.00 1.00 0.00 setrgbcolor"), std::string::npos);
}

// Names from headers: "/" becomes "_" in the plot name, which stays in the
// working directory; a keyword the scan does not find counts as blanks.
TEST(PlotPairOrbits, NamesFromHeaders) {
  TempDir dir("plot_pair");
  Spec first = orbit_test::toto_spec();
  first.mission = "../up";
  orbit_test::write_positions(dir, "toto1_GSE.zsf", first, orbit_test::toto_positions());
  orbit_test::write_positions(dir, "toto2_GSM.zsf", second_spec(), second_positions());
  orbit_test::edit_file(dir, "toto2_GSM.zsf", "PAR EXPERIMENT_NAME           (STR): S300\n", "");
  const RunResult r = run(dir);
  EXPECT_EQ(0, r.status) << r.err << r.out;
  const std::string name = "..__AUX_GEO_   _20200205_3D.ps";
  ASSERT_TRUE(dir.exists(name)) << r.out;
  EXPECT_NE(read_file(dir.file(name)).find("(../up/AUX/POSI-GEO/   /POSI) "), std::string::npos);
}

// The same file twice: both series coincide, the red one over the black.
TEST(PlotPairOrbits, SameFileTwice) {
  TempDir dir("plot_pair");
  write_pair(dir);
  const RunResult r = run(dir, "toto1_GSE.zsf", "toto1_GSE.zsf");
  EXPECT_EQ(0, r.status) << r.err;
  const std::string name = "CLU_AUX_CLU_AUX_20200205_3D.ps";
  ASSERT_TRUE(dir.exists(name));
  EXPECT_EQ("", rt::testing::postscript_check(dir.file(name)));
  EXPECT_EQ(2, rt::testing::count_of(r.out, " nbloc, it1,it2,nbloc_s=" + i11(121) + i11(1) + i11(121) + i11(121) +
                                                "   nbvec=" + i11(121) + "\n"));
  EXPECT_TRUE(has_line(r.out, " rep=GSE" + std::string(117, ' ')));
}

TEST(PlotPairOrbits, StopsBeforeThePlot) {
  struct Case {
    const char* what;
    std::string vt1, vt2;
    int status;
    std::string message, stop;
  };
  const std::vector<Case> cases = {
      {"first suffix", "toto1_GSE.ZSF", "toto2.zsf", 1, "  ***file toto1_GSE.ZSF,has not .zsf suffixZSF",
       "STOP plot_pair_orbits.exe               : *** ERROR !! Program aborted !\n"},
      {"second suffix", "toto1_GSE.zsf", "toto2.ZSF", 1, "  ***file toto2.ZSF,has not .zsf suffixZSF",
       "STOP plot_pair_orbits.exe               : *** ERROR !! Program aborted !\n"},
      {"missing second file", "toto1_GSE.zsf", "missing.zsf", 2, " Ouverture du fichier PS ; the first file set the scales", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir("plot_pair");
    write_pair(dir);
    const RunResult r = run(dir, c.vt1, c.vt2);
    EXPECT_EQ(c.status, r.status);
    if (!c.stop.empty()) {
      EXPECT_EQ(c.stop, r.err);
    }
    EXPECT_TRUE(has_line(r.out, c.message)) << r.out;
    EXPECT_EQ((std::vector<std::string>{"toto1_GSE.zsf", "toto2_GSM.zsf"}), orbit_test::files_in(dir));
  }
}

// A second file refused after the plot was opened: the partly written plot
// is removed.
TEST(PlotPairOrbits, SecondFileRefusedAfterTheOpen) {
  TempDir dir("plot_pair");
  write_pair(dir);
  orbit_test::edit_file(dir, "toto2_GSM.zsf", "(STR): ISO_TIME", "(STR): SECONDS");
  const RunResult r = run(dir);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(meta_stop, r.err);
  EXPECT_TRUE(has_line(r.out, " *** Only ISO_TIME INDEX_UNITS is allowed")) << r.out;
  EXPECT_TRUE(has_line(r.out, " read 2nd file"));
  EXPECT_EQ((std::vector<std::string>{"toto1_GSE.zsf", "toto2_GSM.zsf"}), orbit_test::files_in(dir));

  // A second series with no record in the first file's window.
  TempDir later("plot_pair");
  Spec s = second_spec();
  s.start = "2020-02-06T10:00:00.000000Z";
  write_pair(later, s);
  const RunResult r2 = run(later);
  EXPECT_EQ(1, r2.status);
  EXPECT_EQ(meta_stop, r2.err);
  EXPECT_TRUE(has_line(r2.out, " *** toto2_GSM.zsf: the time window selects no block of the file")) << r2.out;
  EXPECT_EQ((std::vector<std::string>{"toto1_GSE.zsf", "toto2_GSM.zsf"}), orbit_test::files_in(later));
}

// A plot name that is a link to either input: the run stops before the plot is
// opened and every input stays as it was.
TEST(PlotPairOrbits, PlotNameLinkedToAnInputIsRefused) {
  for (const std::string input : {"toto1_GSE.zsf", "toto2_GSM.zsf"}) {
    for (const auto kind : {plot_testing::LinkKind::hard, plot_testing::LinkKind::symbolic}) {
      SCOPED_TRACE(input + ", " + plot_testing::link_kind_name(kind));
      TempDir dir("plot_pair");
      write_pair(dir);
      plot_testing::make_link(dir, plot_name, input, kind);
      const auto before = plot_testing::snapshot(dir);
      const RunResult r = run(dir);
      EXPECT_EQ(1, r.status);
      EXPECT_EQ(meta_stop, r.err);
      const std::string refusal = " *** the PostScript file " + plot_name + " would replace the input file " + input;
      EXPECT_TRUE(has_line(r.out, refusal)) << r.out;
      EXPECT_EQ(r.out.find("Opening PostScript file"), std::string::npos);
      EXPECT_EQ(plot_testing::snapshot(dir), before);
    }
  }
}

}  // namespace

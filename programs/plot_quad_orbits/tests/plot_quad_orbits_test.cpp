// plot_quad_orbits end to end: the transcript of a run against a golden
// file, the plot name from the first header, the colours of the four
// series, the Earth ruled by the fourth file, and the stops.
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

const std::string plot_name = "CLU_AUX_POS_GSE_20200205_3D_4sat.ps";
const std::string suffix_stop = "STOP plot_quad_orbits.exe               : *** ERROR !! Program aborted !\n";
const std::string meta_stop = "STOP plot_quad_orbits.exe            : *** ERROR !! Program aborted !\n";

// q1 (GSE, the toto fixture), q2 and q3 in GSM, q4 in the given frame.
void write_quad(const TempDir& dir, const std::string& fourth_frame = "GSE",
                const std::vector<Position>& second = orbit_test::line_positions(121, {42000, -18000, 8000}, {80, 150, 60})) {
  Spec s = orbit_test::toto_spec();
  orbit_test::write_positions(dir, "q1.zsf", s, orbit_test::toto_positions());
  s.coordinate_system = "GSM";
  orbit_test::write_positions(dir, "q2.zsf", s, second);
  orbit_test::write_positions(dir, "q3.zsf", s, orbit_test::line_positions(121, {38000, -21000, 11000}, {120, 180, 40}));
  s.coordinate_system = fourth_frame;
  orbit_test::write_positions(dir, "q4.zsf", s, orbit_test::line_positions(121, {41000, -19000, 9000}, {90, 210, 55}));
}

RunResult run(const TempDir& dir, const std::vector<std::string>& paths = {"q1.zsf", "q2.zsf", "q3.zsf", "q4.zsf"}) {
  std::string answers;
  for (const std::string& p : paths) answers += p + "\n";
  return rt::testing::run_program(dir, PROGRAM, answers + "0\n0\n");
}

TEST(PlotQuadOrbits, TranscriptNameAndColours) {
  TempDir dir("plot_quad");
  write_quad(dir);
  const RunResult r = run(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("STOP plot_quad_orbits.exe             : NORMAL TERMINATION\n", r.err);
  EXPECT_TRUE(rt::testing::same_transcript(rt::testing::golden("run_quad.txt"), r.out));
  ASSERT_TRUE(dir.exists(plot_name));
  EXPECT_EQ("", rt::testing::postscript_check(dir.file(plot_name)));
  const std::string ps = read_file(dir.file(plot_name));
  EXPECT_NE(ps.find("(CLUSTER-3/AUX/POSITIONS) "), std::string::npos);
  // Black, red, green and blue series; the fourth file (GSE) shades the Earth.
  for (const char* colour : {" 1.00 0.00 0.00 setrgbcolor", " 0.00 1.00 0.00 setrgbcolor",
                             " 0.00 0.00 1.00 setrgbcolor", " 1.00 1.00 0.00 setrgbcolor"})
    EXPECT_NE(ps.find(colour), std::string::npos) << colour;
}

// Only the first file in GSE: plain cyan Earths, a name with "GSE".
TEST(PlotQuadOrbits, FourthFileRulesTheEarth) {
  TempDir dir("plot_quad");
  write_quad(dir, "GSM");
  const RunResult r = run(dir);
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(has_line(r.out, " rep=GSM" + std::string(117, ' ')));
  ASSERT_TRUE(dir.exists(plot_name));
  EXPECT_EQ(read_file(dir.file(plot_name)).find(" 1.00 1.00 0.00 setrgbcolor"), std::string::npos);
}

// Fill values in one file shorten only that series.
TEST(PlotQuadOrbits, FillValuesShortenOneSeries) {
  TempDir dir("plot_quad");
  std::vector<Position> second = orbit_test::line_positions(121, {42000, -18000, 8000}, {80, 150, 60});
  second[5][2] = 1.0e30f;
  second[6][0] = 1.0e30f;
  write_quad(dir, "GSE", second);
  const RunResult r = run(dir);
  EXPECT_EQ(0, r.status) << r.err;
  const std::vector<std::string> out = lines(r.out);
  const std::string full = " nbloc, it1,it2,nbloc_s=" + i11(121) + i11(1) + i11(121) + i11(121) + "   nbvec=";
  long shortened = find_line(out, full + i11(119));
  ASSERT_GE(shortened, 0) << r.out;
  EXPECT_EQ(" There is removed fill values", out[static_cast<std::size_t>(shortened) + 1]);
  EXPECT_EQ(3, rt::testing::count_of(r.out, full + i11(121) + "\n"));
}

// The third path ending in ".ZSF": all six answers are echoed, then the
// suffix line and the stop; no file is read.
TEST(PlotQuadOrbits, SuffixOfTheThirdPath) {
  TempDir dir("plot_quad");
  write_quad(dir);
  const RunResult r = run(dir, {"q1.zsf", "q2.zsf", "q3.ZSF", "q4.zsf"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(suffix_stop, r.err);
  const std::vector<std::string> out = lines(r.out);
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(" 0", out[out.size() - 2]);
  EXPECT_EQ("  ***file q3.ZSF,has not .zsf suffixZSF", out.back());
  EXPECT_EQ((std::vector<std::string>{"q1.zsf", "q2.zsf", "q3.zsf", "q4.zsf"}), orbit_test::files_in(dir));
}

// A failure on the fourth file comes after the plot was opened: the partly
// written plot is removed.
TEST(PlotQuadOrbits, FourthFileRefusedRemovesThePlot) {
  TempDir dir("plot_quad");
  write_quad(dir);
  orbit_test::edit_file(dir, "q4.zsf", "(STR): Vector", "(STR): Vectors");
  const RunResult r = run(dir);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(meta_stop, r.err);
  EXPECT_TRUE(has_line(r.out, " *** Only Vector DATA_FORM is allowed")) << r.out;
  EXPECT_EQ((std::vector<std::string>{"q1.zsf", "q2.zsf", "q3.zsf", "q4.zsf"}), orbit_test::files_in(dir));
}

// A plot name that is a link to any of the four inputs (files 2 to 4 are
// read after the plot is opened): the run stops before the plot is
// opened and every input stays as it was.
TEST(PlotQuadOrbits, PlotNameLinkedToAnInputIsRefused) {
  for (const std::string input : {"q1.zsf", "q2.zsf", "q3.zsf", "q4.zsf"}) {
    for (const auto kind : {plot_testing::LinkKind::hard, plot_testing::LinkKind::symbolic}) {
      SCOPED_TRACE(input + ", " + plot_testing::link_kind_name(kind));
      TempDir dir("plot_quad");
      write_quad(dir);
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

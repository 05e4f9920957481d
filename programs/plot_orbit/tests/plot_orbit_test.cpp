// plot_orbit end to end: the console transcript of a run against a golden
// file, plot lines derived from the page map, the stops with their texts,
// and the edge cases of loading and of the page, each run on fixtures
// written by the ZSF writer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_common/testing/page_links.hpp"
#include "programs/plot_orbit/testing/orbit_fixtures.hpp"
#include "zsf/zsf.hpp"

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

const std::string normal_stop = "STOP plot_orbit.exe                   : NORMAL TERMINATION\n";
const std::string suffix_stop = "STOP plot_orbit.exe                     : *** ERROR !! Program aborted !\n";
const std::string meta_stop = "STOP plot_orbit.exe                  : *** ERROR !! Program aborted !\n";

RunResult run(const TempDir& dir, const std::string& path, const std::string& d1 = "0", const std::string& d2 = "0") {
  return rt::testing::run_program(dir, PROGRAM, path + "\n" + d1 + "\n" + d2 + "\n");
}

// The numbers of a free-form line after its leading text.
std::vector<double> numbers_after(const std::string& line, const std::string& text) {
  std::vector<double> out;
  if (line.rfind(text, 0) != 0) return out;
  std::istringstream in(line.substr(text.size()));
  double v = 0.0;
  while (in >> v) out.push_back(v);
  return out;
}

// A fixture of the toto kind under another name or spec.
void write_toto(const TempDir& dir, const std::string& name = "toto_GSE.zsf", const Spec& spec = orbit_test::toto_spec(),
                const std::vector<Position>& positions = orbit_test::toto_positions()) {
  orbit_test::write_positions(dir, name, spec, positions);
}

TEST(PlotOrbit, TotoGseTranscriptAndPlot) {
  TempDir dir("plot_orbit");
  write_toto(dir);
  const RunResult r = run(dir, "toto_GSE.zsf");
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(normal_stop, r.err);
  EXPECT_TRUE(rt::testing::same_transcript(rt::testing::golden("run_toto.txt"), r.out));
  ASSERT_TRUE(dir.exists("toto_GSE.ps"));
  EXPECT_EQ("", rt::testing::postscript_check(dir.file("toto_GSE.ps")));

  // Page frame 18.6 x 27.3 cm, band from 26.6 cm up; the trajectory of
  // projection 1 starts at (-x1, z1) of its normalised ranges; the count,
  // signature, distance label and date title as the page map places them.
  const std::vector<std::string> ps = lines(read_file(dir.file("toto_GSE.ps")));
  const std::vector<std::string> expected = {
      "34.02 788.03 STP moveto",
      "561.26 788.03 STP lineto",
      "%PLENXLIB: begin ppagfra_",
      "34.02 34.02 STP moveto",
      "561.26 34.02 STP lineto",
      "561.26 807.87 STP lineto",
      "34.02 807.87 STP lineto",
      "34.02 34.02 STP lineto",
      "215.26 537.96 STP moveto",
      "(Nb. Pts=       121    <dt> =   0.600E+02 s) 48.19 688.82 MTS",
      "(PlenxLib plot - toto_GSE.ps - ZEV_V5.1) 42.52 39.69 MTS",
      "  -90.00 (Geocentric distance \\(Re\\))     90.00 62.36 90.71 MTRS",
      "(2020 February 05   \\(Julian day   7340\\)) 320.31 768.19 MTS",
      "(CLUSTER-3/AUX/POSITIONS) 42.52 766.77 MTS",
  };
  for (const std::string& line : expected) EXPECT_GE(find_line(ps, line), 0) << line;
  EXPECT_EQ(1, rt::testing::count_of(read_file(dir.file("toto_GSE.ps")), "%%Page:"));
}

// Each stop: its message, its stop text, exit status 1 and no plot left.
TEST(PlotOrbit, StopsLeaveNoPlot) {
  struct Case {
    const char* what;
    std::string path, d1, d2;
    std::string message;  // a whole line of standard output
    std::string stop;
  };
  const std::vector<Case> cases = {
      {"upper-case suffix", "toto_GSE.ZSF", "0", "0", "  ***file has not .zsf suffixZSF", suffix_stop},
      {"short path", "zs", "0", "0", "  ***file has not .zsf suffixzs", suffix_stop},
      {"bad month", "toto_GSE.zsf", "2020-13-05T10:00:00.000000Z", "0", " check_datiso    *** ABORTED ! iso date not correct ***",
       "STOP lib_time.o/check_datiso          : *** ERROR !! Program aborted !\n"},
      {"empty window", "toto_GSE.zsf", "2020-02-05T13:00:00.000000Z", "2020-02-05T14:00:00.000000Z",
       " *** toto_GSE.zsf: the time window selects no block of the file", meta_stop},
      {"two records", "toto_GSE.zsf", "2020-02-05T10:00:00.000000Z", "2020-02-05T10:01:00.000000Z",
       " *** toto_GSE.zsf: fewer than three records loaded in the time window (2)", meta_stop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir("plot_orbit");
    write_toto(dir);
    const RunResult r = run(dir, c.path, c.d1, c.d2);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(c.stop, r.err);
    EXPECT_TRUE(has_line(r.out, c.message)) << r.out;
    EXPECT_EQ((std::vector<std::string>{"toto_GSE.zsf"}), orbit_test::files_in(dir));
  }
}

TEST(PlotOrbit, HeaderCheckStops) {
  struct Case {
    std::string from, to, message;
  };
  const std::vector<Case> cases = {
      {"(STR): ISO_TIME", "(STR): SECONDS", " *** Only ISO_TIME INDEX_UNITS is allowed"},
      {"(STR): Vector", "(STR): Vectors", " *** Only Vector DATA_FORM is allowed"},
      {"(STR): VecTime", "(STR): Vectime", " *** Only VecTime FILE_CLASS is allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir("plot_orbit");
    write_toto(dir);
    orbit_test::edit_file(dir, "toto_GSE.zsf", c.from, c.to);
    const RunResult r = run(dir, "toto_GSE.zsf");
    EXPECT_EQ(1, r.status) << r.out;
    EXPECT_EQ(meta_stop, r.err);
    EXPECT_TRUE(has_line(r.out, c.message)) << r.out;
    EXPECT_EQ(1u, orbit_test::files_in(dir).size());
  }
}

// The time axis needs two seconds: the graduation stops after the plot was
// opened, and the partly written plot is removed.
TEST(PlotOrbit, ShortSpanStopsAndRemovesThePlot) {
  TempDir dir("plot_orbit");
  Spec s = orbit_test::toto_spec();
  s.step = 0.5;
  write_toto(dir, "toto_GSE.zsf", s, orbit_test::line_positions(3, {40000, 0, 0}, {100, 100, 100}));
  const RunResult r = run(dir, "toto_GSE.zsf");
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("STOP COGRATIM        *** ABORTED ! T2-T1 < 2S      ***\n", r.err);
  EXPECT_TRUE(has_line(r.out, " ***   arret brutal, pas de .ps")) << r.out;
  EXPECT_EQ((std::vector<std::string>{"toto_GSE.zsf"}), orbit_test::files_in(dir));
}

// All records at one place: equal figure limits are a fatal error of the
// graphics library, which closes the plot with its trailer.
TEST(PlotOrbit, ConstantPositionIsALibraryError) {
  TempDir dir("plot_orbit");
  write_toto(dir, "toto_GSE.zsf", orbit_test::toto_spec(), orbit_test::line_positions(121, {40000, 0, 0}, {0, 0, 0}));
  const RunResult r = run(dir, "toto_GSE.zsf");
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(0u, r.err.rfind("STOP error PLENXLIB - see outpout\n", 0)) << r.err;
  EXPECT_TRUE(has_line(r.out, " dfiglimx: bornes x identiques")) << r.out;
  ASSERT_TRUE(dir.exists("toto_GSE.ps"));
  EXPECT_EQ("", rt::testing::postscript_check(dir.file("toto_GSE.ps")));
}

TEST(PlotOrbit, FillValueThatIsNoNumberIsAnInputFailure) {
  TempDir dir("plot_orbit");
  Spec s = orbit_test::toto_spec();
  s.fill_value = "undefined";
  write_toto(dir, "toto_GSE.zsf", s);
  const RunResult r = run(dir, "toto_GSE.zsf");
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(1u, orbit_test::files_in(dir).size());
}

// Window answers: the window line "nbloc, it1,it2,nbloc2=" of each.
TEST(PlotOrbit, WindowAnswers) {
  struct Case {
    const char* what;
    std::string d1, d2;
    int it1, it2, nbloc2;
  };
  const std::vector<Case> cases = {
      {"0 and 0", "0", "0", 1, 121, 121},
      {"same date twice", "2020-02-05T10:30:00.000000Z", "2020-02-05T10:30:00.000000Z", 1, 121, 121},
      {"0 for the start", "0", "2020-02-05T10:30:00.000000Z", 1, 31, 31},
      {"between blocks", "2020-02-05T10:00:30.000000Z", "2020-02-05T10:05:30.000000Z", 2, 6, 5},
      {"bounds to the millisecond", "2020-02-05T10:01:00.000999Z", "2020-02-05T10:05:00.000999Z", 2, 6, 5},
  };
  TempDir dir("plot_orbit");
  write_toto(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = run(dir, "toto_GSE.zsf", c.d1, c.d2);
    EXPECT_EQ(0, r.status) << r.err;
    const std::string line = " nbloc, it1,it2,nbloc2=" + i11(121) + i11(c.it1) +
                             i11(c.it2) + i11(c.nbloc2);
    EXPECT_TRUE(has_line(r.out, line)) << r.out;
  }
}

// A record with the fill value in its second component is dropped.
TEST(PlotOrbit, FillValuesAreDropped) {
  TempDir dir("plot_orbit");
  std::vector<Position> p = orbit_test::toto_positions();
  p[9][1] = 1.0e30f;
  write_toto(dir, "toto_GSE.zsf", orbit_test::toto_spec(), p);
  const RunResult r = run(dir, "toto_GSE.zsf");
  EXPECT_EQ(0, r.status) << r.err;
  const std::vector<std::string> out = lines(r.out);
  const long count = find_line(out, " nbloc, it1,it2,nbloc2=" + i11(121) + i11(1) +
                                        i11(121) + i11(121) + "   nbvec=" +
                                        i11(120));
  ASSERT_GE(count, 0) << r.out;
  EXPECT_EQ(" There is removed fill values", out[static_cast<std::size_t>(count) + 1]);
  EXPECT_TRUE(has_line(read_file(dir.file("toto_GSE.ps")), "(Nb. Pts=       120    <dt> =   0.600E+02 s) 48.19 688.82 MTS"));
}

// A file out of time order: only the blocks inside the window are loaded,
// never more than the window counts.
TEST(PlotOrbit, OutOfOrderBlockOutsideTheWindowIsNotLoaded) {
  TempDir dir("plot_orbit");
  orbit_test::write_tweaked(dir, "toto_GSE.zsf", orbit_test::toto_spec(), orbit_test::toto_positions(),
                            [] { zsf::data_index(3) = "2020-02-05T13:00:00.000000Z"; });
  const RunResult r = run(dir, "toto_GSE.zsf", "2020-02-05T10:00:00.000000Z", "2020-02-05T10:04:00.000000Z");
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(has_line(r.out, " nbloc, it1,it2,nbloc2=" + i11(121) + i11(1) +
                                  i11(5) + i11(4) + "   nbvec=" + i11(4)))
      << r.out;
}

// Positions in degrees and km become Cartesian Earth radii.
TEST(PlotOrbit, SphericalPositionsAreConverted) {
  TempDir dir("plot_orbit");
  Spec s = orbit_test::toto_spec();
  s.label = "Latitude ; Longitude ; Distance";
  s.units = "degree ; degree ; km";
  write_toto(dir, "toto_GSE.zsf", s, {{0, 90, 6378}, {90, 0, 12756}, {0, 0, 6378}});
  const RunResult r = run(dir, "toto_GSE.zsf");
  EXPECT_EQ(0, r.status) << r.err;
  const std::string expected = rt::testing::text_of({
      "",
      " conversion spherical position to cartesian one",
      " first point r,lat,lon=   0.00000000       90.0000000       6378.00000    ",
      " check metadata",
  });
  EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
  // (0, 1, 0), (0, 0, 2) and (1, 0, 0), within single-precision rounding.
  const std::vector<std::string> out = lines(r.out);
  const long at = find_line(out, " dma=   2.00000000    ");
  ASSERT_GE(at, 2) << r.out;
  const std::vector<double> lo = numbers_after(out[static_cast<std::size_t>(at) - 2], " xmi,ymi,zmi=");
  const std::vector<double> hi = numbers_after(out[static_cast<std::size_t>(at) - 1], " xma,yma,zma=");
  const std::vector<double> lo_expected = {0, 0, 0}, hi_expected = {1, 1, 2};
  ASSERT_EQ(3u, lo.size());
  ASSERT_EQ(3u, hi.size());
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_NEAR(lo_expected[c], lo[c], 1e-6);
    EXPECT_NEAR(hi_expected[c], hi[c], 1e-6);
  }
  EXPECT_NE(read_file(dir.file("toto_GSE.ps")).find("(toto  -  Px, Py, Pz \\(Re\\) in GSE  system) "),
            std::string::npos);
}

// The Earth: yellow day side in "GSE" and "gse", plain cyan in another frame;
// the sub-title names the frame.
TEST(PlotOrbit, EarthShadingAndSubTitleFollowTheFrame) {
  struct Case {
    std::string frame;
    bool shaded;
  };
  for (const Case& c : std::vector<Case>{{"GSE", true}, {"gse", true}, {"GSM", false}}) {
    SCOPED_TRACE(c.frame);
    TempDir dir("plot_orbit");
    Spec s = orbit_test::toto_spec();
    s.coordinate_system = c.frame;
    write_toto(dir, "toto.zsf", s);
    const RunResult r = run(dir, "toto.zsf");
    EXPECT_EQ(0, r.status) << r.err;
    const std::string ps = read_file(dir.file("toto.ps"));
    EXPECT_EQ(c.shaded, ps.find(" 1.00 1.00 0.00 setrgbcolor") != std::string::npos);
    EXPECT_NE(ps.find(" 0.00 1.00 1.00 setrgbcolor"), std::string::npos);
    EXPECT_NE(ps.find("Px, Py, Pz \\(Re\\) in " + c.frame + "  system"), std::string::npos);
  }
}

// Hours count from 00:00 of the first day, across midnight and across a
// year end.
TEST(PlotOrbit, HoursAcrossMidnightAndYearEnd) {
  for (const std::string start : {"2020-02-05T23:00:00.000000Z", "2020-12-31T23:00:00.000000Z"}) {
    SCOPED_TRACE(start);
    TempDir dir("plot_orbit");
    Spec s = orbit_test::toto_spec();
    s.start = start;
    s.step = 1800.0;
    write_toto(dir, "toto.zsf", s, orbit_test::line_positions(6, {40000, 0, 0}, {100, 200, 300}));
    const RunResult r = run(dir, "toto.zsf");
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_TRUE(has_line(r.out, " t1,t2=   23.0000000       25.5000000    ")) << r.out;
  }
}

// TIME_RESOLUTION unset, an observatory number of two digits, a path with a
// directory part and a path of three characters.
TEST(PlotOrbit, PageTextsAndPlotNames) {
  TempDir dir("plot_orbit");
  Spec s = orbit_test::toto_spec();
  s.unset_time_resolution = true;
  rt::testing::fs::create_directory(dir.file("sub"));
  write_toto(dir, "sub/toto_GSE.zsf", s);
  orbit_test::edit_file(dir, "sub/toto_GSE.zsf", "(INT): 3\n", "(INT): 12\n");
  RunResult r = run(dir, "sub/toto_GSE.zsf");
  EXPECT_EQ(0, r.status) << r.err;
  ASSERT_TRUE(dir.exists("sub/toto_GSE.ps"));
  const std::string ps = read_file(dir.file("sub/toto_GSE.ps"));
  EXPECT_NE(ps.find("(Nb. Pts=       121    <dt> =   0.100E+31 s) 48.19 688.82 MTS"), std::string::npos);
  EXPECT_NE(ps.find("(CLUSTER-*/AUX/POSITIONS)"), std::string::npos);
  EXPECT_NE(ps.find("(PlenxLib plot - sub/toto_GSE.ps - ZEV_V5.1)"), std::string::npos);

  write_toto(dir, "zsf");
  r = run(dir, "zsf");
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_TRUE(dir.exists(".ps"));
  EXPECT_EQ("", rt::testing::postscript_check(dir.file(".ps")));
}

// The position samples of examples/ are what their generator writes (but
// for the date of creation).
TEST(OrbitSamples, MatchTheGenerator) {
  TempDir dir("orbit_samples");
  for (int sc = 1; sc <= 5; ++sc) {
    const bool spherical = sc == 5;
    const int craft = spherical ? 1 : sc;
    const std::string name = orbit_samples::sample_name(craft, spherical);
    SCOPED_TRACE(name);
    const auto outcome = rt::testing::capture(
        [&] { orbit_samples::write_sample(3, dir.file(name).string(), craft, spherical); });
    ASSERT_FALSE(outcome.stopped());
    const std::vector<std::string> a = lines(read_file(std::string(EXAMPLES_DIR) + "/" + name));
    const std::vector<std::string> b = lines(read_file(dir.file(name)));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].rfind("PAR FILE_CREATION_DATE", 0) != 0) {
        EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
      }
  }
}

// A plot name that is a link to the input file: the run stops before the plot is
// opened and every input stays as it was.
TEST(PlotOrbit, PlotNameLinkedToAnInputIsRefused) {
  for (const std::string input : {"toto_GSE.zsf"}) {
    for (const auto kind : {plot_testing::LinkKind::hard, plot_testing::LinkKind::symbolic}) {
      SCOPED_TRACE(input + ", " + plot_testing::link_kind_name(kind));
      TempDir dir("plot_orbit");
      write_toto(dir);
      plot_testing::make_link(dir, "toto_GSE.ps", input, kind);
      const auto before = plot_testing::snapshot(dir);
      const RunResult r = run(dir, "toto_GSE.zsf");
      EXPECT_EQ(1, r.status);
      EXPECT_EQ(meta_stop, r.err);
      EXPECT_TRUE(has_line(r.out, " *** the PostScript file toto_GSE.ps would replace the input file " + input))
          << r.out;
      EXPECT_EQ(r.out.find("Opening PostScript file"), std::string::npos);
      EXPECT_EQ(plot_testing::snapshot(dir), before);
    }
  }
}

}  // namespace

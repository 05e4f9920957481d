// End-to-end runs of plot_mean_psd: answers on standard input; the
// program's console lines, the stop, the exit status and the PostScript page
// (texts found in it, rendered by Ghostscript as one page).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "plenxlib/testing/postscript_check.hpp"
#include "programs/plot_common/testing/runs.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_fixture.hpp"

namespace {

using plot_testing::expect_page;
using plot_testing::program_lines;
using rt::testing::files_in;
using rt::testing::RunResult;
using rt::testing::TempDir;
using zsf_fixture::SpectrogramFile;

const std::string normal_stop = "STOP plot_mean_psd.exe                : NORMAL TERMINATION\n";
const std::string error_stop = "STOP plot_mean_psd.exe                : *** ERROR !! Program aborted !\n";
const std::string suffix_stop = "STOP plot_sonogram.exe               : *** ERROR !! Program aborted !\n";
const std::string count_stop = "STOP plot_sonogram.exe                : *** ERROR !! Program aborted !\n";
const std::string library_stop = "STOP error PLENXLIB - see outpout\n";

// One bin of one block: X, Y and Z as real and imaginary parts.
struct Bin {
  float xr = 0, xi = 0, yr = 0, yi = 0, zr = 0, zi = 0;
};

// `blocks` spectra of `bins` bins, 4 s apart from 2020-02-05T10:00:00, df
// 0.5 Hz; every bin of every block holds `bin`. Labels Bx, By and Bz stand
// in columns 1, 13 and 25 of DATA_LABEL.
SpectrogramFile spectra(int blocks, int bins, Bin bin = {1, 0, 0, 2, 0, 0}) {
  SpectrogramFile f;
  f.bins = bins;
  f.header.time_resolution = 4.0;
  f.header.frequency_resolution = 0.5;
  f.header.data_label = "Bx          By          Bz";
  f.header.data_units = "nT";
  f.header.title = "Event";
  f.header.sub_title = "mean spectra";
  f.index = zsf_fixture::index_series("2020-02-05T10:00:00.000000Z", 4.0, blocks);
  std::vector<float> matrix;
  for (int j = 0; j < bins; ++j) matrix.insert(matrix.end(), {bin.xr, bin.xi, bin.yr, bin.yi, bin.zr, bin.zi});
  f.matrices.assign(static_cast<std::size_t>(blocks), matrix);
  return f;
}

struct Answers {
  std::string file = "run.zsf";
  std::string d1 = "0";
  std::string d2 = "0";
  std::string band = "0 0";
  std::string power = "0 0";
  std::string xy = "XY";
};

RunResult run(const TempDir& dir, const Answers& a) {
  return rt::testing::run_program(dir, PROGRAM,
                                  a.file + "\n" + a.d1 + "\n" + a.d2 + "\n" + a.band + "\n" + a.power + "\n" + a.xy + "\n");
}


std::vector<std::string> lines_starting(const std::string& out, const std::string& start) {
  std::vector<std::string> found;
  for (const auto& l : rt::testing::lines_of(out))
    if (l.rfind(start, 0) == 0) found.push_back(l);
  return found;
}

// A line of the console; an expected line that begins with "{~}" compares
// its numbers within a tolerance (logarithms of the C library may differ
// from the correctly rounded value in the last place).
bool has_line(const std::string& out, const std::string& line) {
  for (const auto& l : rt::testing::lines_of(out))
    if (rt::testing::line_matches(line, l)) return true;
  return false;
}

// The lines that begin with `start` match the expected lines, in order.
void expect_lines(const std::string& out, const std::string& start, const std::vector<std::string>& expected) {
  const std::vector<std::string> found = lines_starting(out, start);
  ASSERT_EQ(found.size(), expected.size()) << out;
  for (std::size_t k = 0; k < found.size(); ++k)
    EXPECT_TRUE(rt::testing::line_matches(expected[k], found[k])) << expected[k] << "\n" << found[k];
}

std::string page_of(const TempDir& dir, const std::string& ps = "run_ave_spe.ps") {
  return rt::testing::read_file(dir.file(ps));
}

void write(const TempDir& dir, const SpectrogramFile& f, const std::string& name = "run.zsf") {
  zsf_fixture::write_spectrogram(dir.file(name).string(), f);
}

// Replaces the first `from` of a written file by `to`: header values the
// writer cannot produce.
void edit_file(const TempDir& dir, const std::string& from, const std::string& to) {
  rt::testing::edit_file(dir, "run.zsf", from, to);
}

TEST(PlotMeanPsd, WholeFileTranscriptAndPage) {
  TempDir dir("plot_mean_psd");
  write(dir, spectra(3, 12));
  const RunResult r = run(dir, {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, normal_stop);
  rt::testing::expect_golden({{"run_xy.txt", program_lines(r.out)}});
  EXPECT_EQ(files_in(dir), (std::vector<std::string>{"run.zsf", "run_ave_spe.ps"}));
  expect_page(dir, "run_ave_spe.ps");
  const std::string ps = page_of(dir);
  for (const char* text :
       {"(CLUSTER-3/FGM)", "(2020 February 05   \\(Julian day   7340\\))", "(PlenxLib plot - run_ave_spe.ps - ZEV_V5.1)",
        "(Log Power Spectral Density \\(nT^2/Hz \\))", "(Event  -  mean spectra)",
        "(N=3  dt=    4.000000 s df= 0.50000 Hz  Fc=********** F1=  0.000000 F2=    6.0000)",
        "(Starting time: 2020-02-05T10:00:00.000000Z)", "(Ending  time: 2020-02-05T10:00:08.000000Z)",
        "(Log Power, \\(nT\\)^2/Hz)", "(Frequency \\(Hz\\))", "(Bx)", "(By)", "(Bz)"})
    EXPECT_NE(ps.find(text), std::string::npos) << text;
  EXPECT_EQ(ps.find("S_dec"), std::string::npos);
}

// The four numbers after the last line that begins with `key` ("%%BoundingBox:"
// of the trailer, "%%HiResBoundingBox:" of Ghostscript's bbox device).
std::vector<double> box_after(const std::string& text, const std::string& key) {
  std::vector<double> box;
  for (const auto& l : rt::testing::lines_of(text)) {
    if (l.rfind(key, 0) != 0) continue;
    std::istringstream in(l.substr(key.size()));
    std::vector<double> numbers;
    double v = 0.0;
    while (in >> v) numbers.push_back(v);
    if (numbers.size() == 4) box = numbers;
  }
  return box;
}

// The title line TITLE + "  -  " + SUB_TITLE starts at x = 2.0 cm of the
// drawable page, 18.6 by 27.3 cm with margins of 1.2 cm: in points its right
// edge, where the page frame's line stands, is (1.2 + 18.6) x 72 / 2.54 =
// 561.26, its top (1.2 + 27.3) x 72 / 2.54 = 807.87, so a page kept inside
// has the box 34 34 562 808 (the sheet, A4, is 595 points wide).
//
// The waveform plotters' fitted figure title is centred on a 15 cm figure
// at x = 3.0 cm, so it ends at most at 18.0 cm, 0.6 cm before the frame. The
// title line keeps the same margin: it is written at 0.27 cm, 10.47 points
// (10 x 0.27 / 0.258), from (2.0, 23.8) cm = (90.71, 708.66) points when it
// is at most 16.0 cm wide, else smaller so that it ends at 18.0 cm, at
// (1.2 + 18.0) x 72 / 2.54 = 544.25 points. Widths in Helvetica's
// thousandths of the size: "Event  -  mean spectra" 10060 (105.33 points at
// 10.47, 3.72 cm, ending at 196.04); 77 digits of 556 and "  -  " (four
// spaces of 278, "-" 333) 44257 (16.34 cm at 0.27 cm: written smaller, where
// a margin of 0 kept it whole); the demo's 125-character line, 22.8 cm at
// 0.27 cm. The page writes the size to 0.01 point, which moves a fitted
// line's end by under 0.35 point.
TEST(PlotMeanPsd, TitleLineLeavesTheMarginOfTheFigureTitles) {
  struct TitleCase {
    const char* name;
    std::string title, sub_title;
    std::string line;  // the title line on the page
    bool full_size;    // written at 10.47 points
    double end;        // where it ends, points
  };
  const std::string digits(38, '0');
  const std::vector<TitleCase> cases = {
      {"short", "Event", "mean spectra", "(Event  -  mean spectra) 90.71 708.66 MTS", true, 196.04},
      {"16.34 cm at full size", digits, digits + "0", "(" + digits + "  -  " + digits + "0) 90.71 708.66 MTS", false,
       544.25},
      {"the demo's", "GEOS-2 S300 ULF search coil waveforms (synthetic sample)",
       "Step 7: Data in SRV system [nT] + separated DC (Fc=0.1 Fdet=0.3)",
       "(GEOS-2 S300 ULF search coil waveforms \\(synthetic sample\\)  -  Step 7: Data in SRV system [nT] + "
       "separated DC \\(Fc=0.1 Fdet=0.3\\)) 90.71 708.66 MTS",
       false, 544.25},
  };
  const std::string full_size_font = "/Anselm_Helvetica findfont   10.47 scalefont setfont";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_mean_psd");
    SpectrogramFile f = spectra(3, 12);
    f.header.title = c.title;
    f.header.sub_title = c.sub_title;
    write(dir, f);
    const RunResult r = run(dir, {});
    EXPECT_EQ(r.status, 0) << r.err;
    expect_page(dir, "run_ave_spe.ps");
    const std::vector<std::string> lines = rt::testing::lines_of(page_of(dir));
    const auto at = std::find(lines.begin(), lines.end(), c.line);
    ASSERT_NE(at, lines.end()) << c.line;
    ASSERT_NE(at, lines.begin());
    const std::string& font_line = *(at - 1);
    if (c.full_size) {
      EXPECT_EQ(font_line, full_size_font);
    } else {
      float size = 0.0f;
      ASSERT_EQ(std::sscanf(font_line.c_str(), "/Anselm_Helvetica findfont %f scalefont setfont", &size), 1)
          << font_line;
      EXPECT_LT(size, 10.47f);
    }
    EXPECT_EQ(box_after(page_of(dir), "%%BoundingBox:"), (std::vector<double>{34, 34, 562, 808}));
    if (!rt::testing::ghostscript_available()) continue;
    // Where Ghostscript's pen stands once the line is shown.
    const std::string text = c.title + "  -  " + c.sub_title;
    const std::optional<double> end = rt::testing::shown_text_end(dir.file("run_ave_spe.ps"), text);
    ASSERT_TRUE(end.has_value()) << text;
    EXPECT_NEAR(*end, c.end, c.full_size ? 0.05 : 0.35);
    // What Ghostscript draws ends inside the box too (the page frame's line,
    // centred on the page's edge, is the rightmost ink).
    const auto gs = rt::testing::run_ghostscript({"-sDEVICE=bbox", dir.file("run_ave_spe.ps").string()});
    const std::vector<double> ink = box_after(gs.output, "%%HiResBoundingBox:");
    ASSERT_EQ(ink.size(), 4u) << gs.output;
    EXPECT_LE(ink[2], 562.0) << gs.output;
  }
}

struct BandCase {
  const char* band;
  std::vector<std::string> lines;
};

TEST(PlotMeanPsd, FrequencyBand) {
  const std::vector<BandCase> cases = {
      {"1 12",
       {" co_ind: nbspe2,nbfre2=           3          24",
        " co_ind: f1, f2, if1,if2=   1.00000000       12.0000000               2          25"}},
      {"0 0",
       {" co_ind: nbspe2,nbfre2=           3          64",
        " co_ind: f1, f2, if1,if2=   0.00000000       32.0000000               1          64",
        // The logarithmic figure leaves the zero frequency out.
        " plot, if1,if2,nbfre2=           1          64          64",
        " plot, if1,if2,nbfre2=           1          64          64"}},
      {"-3, 100",
       {" co_ind: f1, f2, if1,if2=   0.00000000       100.000000               1          64"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.band);
    TempDir dir("plot_mean_psd");
    write(dir, spectra(3, 64));
    Answers a;
    a.band = c.band;
    const RunResult r = run(dir, a);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const auto& line : c.lines) EXPECT_TRUE(has_line(r.out, line)) << line << "\n" << r.out;
    expect_page(dir, "run_ave_spe.ps");
  }
}

TEST(PlotMeanPsd, ParameterLine) {
  for (const int blocks : {7, 1234}) {
    SCOPED_TRACE(blocks);
    TempDir dir("plot_mean_psd");
    write(dir, spectra(blocks, 25));
    Answers a;
    a.band = "1 12";
    const RunResult r = run(dir, a);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string line = "N=" + std::to_string(blocks) +
                             "  dt=    4.000000 s df= 0.50000 Hz  Fc=********** F1=  1.000000 F2=   12.0000";
    EXPECT_TRUE(has_line(r.out, " " + line + std::string(140 - line.size(), ' '))) << r.out;
    EXPECT_NE(page_of(dir).find("(" + line + ")"), std::string::npos);
    expect_page(dir, "run_ave_spe.ps");
  }
}

struct PowerCase {
  const char* power;
  std::vector<std::string> taken;  // the "y1,y2  =" lines of the two figures
};

// With X = 1 and Y = 2i in every bin, the sums of 3 blocks are 3 and 12 (Z
// is 0). The first figure sets Z to its lower limit, 1 with the automatic
// range, and the second figure's range starts there.
TEST(PlotMeanPsd, PowerRange) {
  const std::vector<std::string> automatic = {
      "{~} y1,y2  =   3.00000000       12.0000000      soit   0.477121264       1.07918119    ",
      "{~} y1,y2  =   1.00000000       12.0000000      soit    0.00000000       1.07918119    "};
  const std::string typed = "{~} y1,y2  =   9.99999997E-07  0.100000001      soit   -6.00000000      -1.00000000    ";
  const std::vector<PowerCase> cases = {
      {"0 0", automatic},
      {"-6 -5.5", automatic},
      {"-6 -1", {typed, typed}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.power);
    TempDir dir("plot_mean_psd");
    write(dir, spectra(3, 12));
    Answers a;
    a.power = c.power;
    const RunResult r = run(dir, a);
    EXPECT_EQ(r.status, 0) << r.err;
    expect_lines(r.out, " y1,y2  =", c.taken);
    expect_page(dir, "run_ave_spe.ps");
  }
}

struct ComponentCase {
  const char* xy;
  std::vector<std::string> computed;  // the "y1c,y2c=" lines of the two figures
  std::vector<const char*> labels;
};

// X = 2 and Y = i in every bin of one block, df 1: |X|^2 = 4 and |Y|^2 = 1;
// as circular components |L|^2 = 2.25 and |R|^2 = 0.25. Z is 0 and becomes
// the lower power limit of the first figure (1, or 0.1 with LR).
TEST(PlotMeanPsd, CircularComponents) {
  const std::vector<std::string> xy = {
      "{~} y1c,y2c=   1.00000000       4.00000000      soit    0.00000000      0.602060020    ",
      "{~} y1c,y2c=   1.00000000       4.00000000      soit    0.00000000      0.602060020    "};
  const std::vector<ComponentCase> cases = {
      {"XY", xy, {"(Bx)", "(By)", "(Bz)"}},
      {"lr", xy, {"(Bx)", "(By)", "(Bz)"}},
      {"LR",
       {"{~} y1c,y2c=  0.250000000       2.25000000      soit  -0.602060020      0.352182508    ",
        "{~} y1c,y2c=  0.100000001       2.25000000      soit   -1.00000000      0.352182508    "},
       {"(BL)", "(BR)", "(Bz)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xy);
    TempDir dir("plot_mean_psd");
    SpectrogramFile f = spectra(1, 16, {2, 0, 0, 1, 0, 0});
    f.header.frequency_resolution = 1.0;
    write(dir, f);
    Answers a;
    a.xy = c.xy;
    const RunResult r = run(dir, a);
    EXPECT_EQ(r.status, 0) << r.err;
    expect_lines(r.out, " y1c,y2c=", c.computed);
    const std::string ps = page_of(dir);
    for (const char* label : c.labels) EXPECT_NE(ps.find(label), std::string::npos) << label;
    expect_page(dir, "run_ave_spe.ps");
  }
}

struct NameCase {
  const char* input;  // the file written and answered
  const char* page;   // the page expected, "" : refused
};

TEST(PlotMeanPsd, FileNamesAndOutputNames) {
  const std::vector<NameCase> cases = {
      {"data/run.zsf", "data/run_ave_spe.ps"},
      {"abczsf", "ab_ave_spe.ps"},
      {"run_zsf", "run_ave_spe.ps"},
      {"RUN.ZSF", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    TempDir dir("plot_mean_psd");
    std::filesystem::create_directories(dir.file("data"));
    write(dir, spectra(2, 12), c.input);
    Answers a;
    a.file = c.input;
    const RunResult r = run(dir, a);
    if (std::string(c.page).empty()) {
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, suffix_stop);
      EXPECT_TRUE(has_line(r.out, "  ***file has not .zsf suffixZSF")) << r.out;
      EXPECT_EQ(files_in(dir), std::vector<std::string>{c.input});
    } else {
      EXPECT_EQ(r.status, 0) << r.err;
      expect_page(dir, c.page);
      EXPECT_NE(page_of(dir, c.page).find("(PlenxLib plot - " + std::string(c.page) + " - ZEV_V5.1)"), std::string::npos);
    }
  }
}

const std::string observatory_line = "PAR OBSERVATORY_NUMBER        (INT): ";

// Constant data the writer leaves out, added to the file: the spin axis of
// an instrument whose constants are read, and a cut-off frequency.
void add_constants(const TempDir& dir, const std::string& lines) {
  edit_file(dir, "START CONSTANT_DATA\n", "START CONSTANT_DATA\n" + lines);
}

TEST(PlotMeanPsd, SpinLinesAndCutOff) {
  const std::string spin = "VAR SPIN_PERIOD               (DBL), u=second    :   0.4000000E+01\n"
                           "VAR SPIN_GEI_RIGHT_ASCENSION  (FLT), u=degree    : 123.45\n"
                           "VAR SPIN_GEI_DECLINATION      (FLT), u=degree    : -45.50\n"
                           "VAR FREQUENCY_CUT_OFF         (FLT), u=Hz        :   2.50\n";
  struct SpinCase {
    const char* name;
    std::string experiment;
    std::string constants;
    bool shown;
  };
  const std::vector<SpinCase> cases = {
      {"spin axis read", "ZORVA-SC", spin, true},
      {"declination 0", "ZORVA-SC",
       "VAR SPIN_PERIOD               (DBL), u=second    :   0.4000000E+01\n"
       "VAR SPIN_GEI_RIGHT_ASCENSION  (FLT), u=degree    : 123.45\n"
       "VAR SPIN_GEI_DECLINATION      (FLT), u=degree    :   0.00\n",
       false},
      {"spin axis not read", "FGM", spin, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_mean_psd");
    SpectrogramFile f = spectra(7, 25);
    f.header.experiment = c.experiment;
    write(dir, f);
    add_constants(dir, c.constants);
    const RunResult r = run(dir, {});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string ps = page_of(dir);
    const std::string heading = "S_dec    S_rasc     S_freq";
    const std::string values = " -45.50   123.45   4.000000";
    EXPECT_EQ(has_line(r.out, " " + heading + std::string(140 - heading.size(), ' ')), c.shown) << r.out;
    EXPECT_EQ(has_line(r.out, " " + values + std::string(140 - values.size(), ' ')), c.shown) << r.out;
    EXPECT_EQ(ps.find("(" + heading + ")") != std::string::npos, c.shown);
    EXPECT_EQ(ps.find("(" + values + ")") != std::string::npos, c.shown);
    if (c.experiment == "ZORVA-SC" && c.shown) {
      EXPECT_NE(ps.find("Fc=  2.500000 F1="), std::string::npos);
    }
    expect_page(dir, "run_ave_spe.ps");
  }
}

struct StopCase {
  const char* name;
  void (*change)(SpectrogramFile&);
  std::pair<std::string, std::string> edit;  // text replaced in the file written
  Answers answers;
  int status;
  std::vector<std::string> lines;  // lines of the console
  std::string err;
};

TEST(PlotMeanPsd, StopsBeforeThePage) {
  const auto keep = [](SpectrogramFile&) {};
  const std::vector<StopCase> cases = {
      {"no class Spectrogram", keep, {"(STR): Spectrogram", "(STR): WaveForm"}, {}, 1,
       {" check metadata", " *** Only Spectrogram FILE_CLASS is allowed"}, error_stop},
      {"no ISO time", [](SpectrogramFile& f) { f.header.index_units = "SECONDS"; }, {}, {}, 1,
       {" *** Only ISO_TIME INDEX_UNITS is allowed"}, error_stop},
      {"no matrix", keep, {"(STR): Matrix", "(STR): Tensor"}, {}, 1,
       {" *** Only Matrix DATA_FORM is allowed"}, error_stop},
      {"four rows", [](SpectrogramFile& f) {
         f.components = 4;
         for (auto& m : f.matrices) m.resize(4 * 12);
       }, {}, {}, 1,
       {" *** DATA_DIMENSION(1) is 4: six rows (X, Y, Z, real and imaginary parts) are needed"}, error_stop},
      {"resolution unset", [](SpectrogramFile& f) { f.header.frequency_resolution = 1.0e30; }, {}, {}, 1,
       {" *** FREQUENCY_RESOLUTION is not set in the file: no frequency band"}, error_stop},
      {"resolution 0", keep, {"(DBL):  0.5000000000E+00", "(DBL):  0.0000000000E+00"}, {}, 1,
       {" *** FREQUENCY_RESOLUTION must be above 0 Hz: no frequency band"}, error_stop},
      {"resolution negative", keep, {"(DBL):  0.5000000000E+00", "(DBL): -0.5000000000E+00"}, {}, 1,
       {" *** FREQUENCY_RESOLUTION must be above 0 Hz: no frequency band"}, error_stop},
      {"band beyond any bin number", keep, {}, {"run.zsf", "0", "0", "1e20 0", "0 0", "XY"}, 1,
       {" *** f1 gives no frequency bin with this frequency resolution"}, error_stop},
      // No block in the window: load_data goes through the whole file.
      {"window without a block", keep, {}, {"run.zsf", "2021-01-01T00:00:00Z", "2021-01-02T00:00:00Z", "0 0", "0 0", "XY"}, 1,
       {" nbspe, it1,it2,nbspe2=           3           1           3           0",
        " alloc dynamique avec nbspe2,nbfre=           0          12", " nbvec =           3",
        " nbspe2=           0", " nbvec not egal to nbspe2"},
       count_stop},
      // Index texts out of time order: a block between it1 and it2 lies outside.
      {"blocks out of order", [](SpectrogramFile& f) { std::swap(f.index[1], f.index[2]); }, {},
       {"run.zsf", "2020-02-05T10:00:00Z", "2020-02-05T10:00:04Z", "0 0", "0 0", "XY"}, 1,
       {" nbspe, it1,it2,nbspe2=           3           1           3           2", " nbvec =           3",
        " nbspe2=           2"},
       count_stop},
      {"fill value not a number", [](SpectrogramFile& f) { f.header.fill_value = "undefined"; }, {}, {}, 2, {}, ""},
      {"bad date answer", keep, {}, {"run.zsf", "2020-13-01T00:00:00Z", "0", "0 0", "0 0", "XY"}, 1, {},
       "STOP lib_time.o/check_datiso          : *** ERROR !! Program aborted !\n"},
      {"missing file", keep, {}, {"none.zsf", "0", "0", "0 0", "0 0", "XY"}, 1, {},
       "STOP lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !\n"},
      {"power limits not numbers", keep, {}, {"run.zsf", "0", "0", "0 0", "low high", "XY"}, 2, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_mean_psd");
    SpectrogramFile f = spectra(3, 12);
    c.change(f);
    write(dir, f);
    if (!c.edit.first.empty()) edit_file(dir, c.edit.first, c.edit.second);
    const RunResult r = run(dir, c.answers);
    EXPECT_EQ(r.status, c.status) << r.err;
    for (const auto& line : c.lines) EXPECT_TRUE(has_line(r.out, line)) << line << "\n" << r.out;
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    }
    EXPECT_FALSE(dir.exists("run_ave_spe.ps"));
  }
}

// A file without a block is refused (here by the reader) before the extent
// report could name index texts it does not hold.
TEST(PlotMeanPsd, FileWithoutBlock) {
  TempDir dir("plot_mean_psd");
  write(dir, spectra(1, 12));
  edit_file(dir, "PAR BLOCK_NUMBER              (INT): 1", "PAR BLOCK_NUMBER              (INT): 0");
  const RunResult r = run(dir, {});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "STOP lib_rw_zsf.o/zsf_R_indexed_data : *** ERROR !! Program aborted !\n");
  EXPECT_FALSE(has_line(r.out, " SP_file: number of blocks =           0")) << r.out;
  EXPECT_FALSE(dir.exists("run_ave_spe.ps"));
}

// DATA_TYPE INT: a file of integer matrices (every value 0) that the reader
// takes, refused by the header test.
TEST(PlotMeanPsd, IntegerDataRefused) {
  TempDir dir("plot_mean_psd");
  write(dir, spectra(3, 12, {}));
  std::string text = rt::testing::read_file(dir.file("run.zsf"));
  for (std::size_t at = text.find("0.00000000E+00"); at != std::string::npos; at = text.find("0.00000000E+00", at))
    text.replace(at, 14, "0");
  rt::testing::write_file(dir.file("run.zsf"), text);
  edit_file(dir, "(STR): FLT", "(STR): INT");
  const RunResult r = run(dir, {});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, error_stop);
  EXPECT_TRUE(has_line(r.out, " *** Only FLT DATA_TYPE is allowed")) << r.out;
  EXPECT_FALSE(dir.exists("run_ave_spe.ps"));
}

TEST(PlotMeanPsd, FewBinsAndBandsWithoutBins) {
  {
    SCOPED_TRACE("fewer than 10 bins");
    TempDir dir("plot_mean_psd");
    write(dir, spectra(3, 8));
    const RunResult r = run(dir, {});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, " R_DATA_MATRIX(1,10,1)    = none")) << r.out;
    EXPECT_TRUE(has_line(r.out, " R_DATA_MATRIX(1,10,nbspe)= none")) << r.out;
    expect_page(dir, "run_ave_spe.ps");
  }
  {
    SCOPED_TRACE("ten bins");
    TempDir dir("plot_mean_psd");
    SpectrogramFile f = spectra(3, 10);
    f.matrices[0][6 * 9] = 0.25f;
    f.matrices[2][6 * 9] = -3.5f;
    write(dir, f);
    const RunResult r = run(dir, {});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has_line(r.out, " R_DATA_MATRIX(1,10,1)    =  0.250000000    ")) << r.out;
    EXPECT_TRUE(has_line(r.out, " R_DATA_MATRIX(1,10,nbspe)=  -3.50000000    ")) << r.out;
  }
  {
    // Typed power limits: the figures are drawn without a curve.
    SCOPED_TRACE("band above the last bin");
    TempDir dir("plot_mean_psd");
    write(dir, spectra(3, 12));
    Answers a;
    a.band = "20 30";
    a.power = "-6 -1";
    const RunResult r = run(dir, a);
    EXPECT_EQ(r.status, 0) << r.err;
    // The logarithm of the negative maximum is not a number, which the run's
    // end reports.
    EXPECT_EQ(r.err, normal_stop + "Note: floating-point exceptions raised: invalid operation\n");
    EXPECT_TRUE(has_line(r.out, " co_ind: f1, f2, if1,if2=   20.0000000       30.0000000              40          12"))
        << r.out;
    EXPECT_TRUE(has_line(r.out, " y1c,y2c=   1.00000002E+20  -1.00000002E+20  soit    20.0000000                  NaN"))
        << r.out;
    expect_page(dir, "run_ave_spe.ps");
  }
}

// Fatal errors of the graphics library after the file is opened: the library
// closes the page, which stays behind complete.
TEST(PlotMeanPsd, GraphicsLibraryStops) {
  struct FatalCase {
    const char* name;
    Bin bin;
    Answers answers;
    const char* message;
    std::string err;
  };
  Answers empty_band;
  empty_band.band = "20 30";
  Answers reversed;
  reversed.power = "-1 -6";
  // The logarithm of the negative maximum is not a number, which the run's
  // end reports.
  const std::string nan_note = "Note: floating-point exceptions raised: invalid operation\n";
  const std::vector<FatalCase> cases = {
      {"no positive power", {0, 0, 0, 0, 0, 0}, {}, " cfiggral: xmax must be >0", library_stop + nan_note},
      {"empty band, automatic range", {1, 0, 0, 2, 0, 0}, empty_band, " cfiggral: xmax must be >0",
       library_stop + nan_note},
      {"reversed power limits", {1, 0, 0, 2, 0, 0}, reversed, " dfiglimy: y1 plus grand que y2", library_stop},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir("plot_mean_psd");
    write(dir, spectra(3, 12, c.bin));
    const RunResult r = run(dir, c.answers);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(has_line(r.out, c.message)) << r.out;
    expect_page(dir, "run_ave_spe.ps");
  }
}

}  // namespace

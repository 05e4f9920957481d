// Whole console transcripts and output files of s300_unfold on a tiny input,
// written out line by line: banner, dialogue and echoes, section titles, the
// constant listings, stage banners (clock and processor times masked), the
// window messages, the report and the termination lines.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "examples/s300_sample.hpp"
#include "runtime/fixed_text.hpp"
#include "programs/s300_unfold/tests/run_fixture.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::lines_of;
using s300_test::Answers;

// ---------------------------------------------------------------------------
// Expected lines for the kit's comparer: exact text, "{*}" for the clock
// fields, and "{~}" before a line whose numbers are computed values compared
// within a tolerance (same layout).
using Transcript = std::vector<std::string>;

void add(Transcript& t, const std::string& s) { t.push_back(s); }
void add_near(Transcript& t, const std::string& s) { t.push_back("{~}" + s); }
void add_all(Transcript& t, const Transcript& more) { t.insert(t.end(), more.begin(), more.end()); }

std::string rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
std::string dashes(int n) { return rt::testing::rule(static_cast<std::size_t>(n)); }
using rt::testing::i11;
// A single-precision real as a free-form item: 16 characters, 9 significant
// digits, fixed notation from 0.1 to below 1e9, exponent notation otherwise.
std::string ff(double v) {
  char b[64];
  const double a = std::fabs(v);
  if (v == 0.0) return "  0.00000000    ";
  if (a >= 0.1 && a < 1e9) {
    const int before = static_cast<int>(std::floor(std::log10(a))) + 1;
    std::snprintf(b, sizeof b, "%12.*f    ", 9 - before, v);
  } else {
    std::snprintf(b, sizeof b, "%16.8E", v);
  }
  return b;
}

// Every line compared; a failure shows the unified diff.
void expect_transcript(const Transcript& want, const std::string& out) {
  EXPECT_TRUE(rt::testing::same_transcript(rt::testing::text_of(want), out));
}

// ---------------------------------------------------------------------------
// Pieces of the transcript.

// Stage banner: underscores, label, clock line, processor time line, tildes.
Transcript banner(const std::string& label) {
  return {" " + rep('_', 33), " " + label, " clock time= {*} / {*}", " cpu   time= {*}   delta CPU = {*}",
          " " + rep('~', 51)};
}

// The dialogue answers of all scenarios, except what a scenario changes.
struct Scenario {
  std::string level = "1";
  std::string apod = "trapezium";
  Answers answers() const {
    Answers a;
    a.fdet = "0.3";
    a.fc = "0.1";
    a.bands = "0.2, 0.";
    a.level = level;
    a.n_kern = "8";
    a.n_shift = "4";
    a.apod = apod;
    return a;
  }
};

// From the opening banner to the stage banner that closes the parameter checks.
Transcript stage_one(const Scenario& run) {
  const long level = std::stol(run.level);
  Transcript t;
  add(t, dashes(72));
  add(t, " Begin s300_unfold");
  add(t, " Calibration of GEOS/ULF waveform data");
  add(t, dashes(72));
  add(t, "");
  add_all(t, banner("Start of program"));
  add(t, " nom du fichier de donnees N1 ?");
  add(t, " (path complet)");
  add(t, " in.zsf");
  add(t, " Name of ZSF output file ?");
  add(t, " (path complet)");
  add(t, " out.zsf");
  add(t, " frequence de detrend pour le despinage special ? [0.3]");
  add(t, "  0.300000012    ");
  add(t, " frequence de coupure pour la calibration ? [0.1]");
  add(t, "  0.100000001    ");
  add(t, " fmin, fmax pour filtrage en repere fixe [0.2, 0.]");
  add(t, " (0. pour f2 deviendra fmax selon le bit rate)");
  add(t, "  0.200000003       0.00000000    ");
  add(t, " niveaux de traitements  pour le .resu ? [1-6]");
  add(t, " " + i11(level));
  add(t, " Kernel size ? (must ne M**N, ex : 512)");
  add(t, "           8");
  add(t, " N_shift ? (ex: 4)");
  add(t, "           4");
  add(t, " Name of Weighting function for calibration ? (trapezium or gaussian)");
  add(t, " " + run.apod);
  add(t, "  ");
  add(t, " resume des parametres d'entree:");
  add(t, " fichier VTL1 :");
  add(t, " in.zsf");
  add(t, " fichier VIV2 :");
  add(t, " out.zsf");
  add(t, " parametres d'entree:");
  add(t, " Fc, F1,F2=  0.100000001      0.200000003       0.00000000    ");
  add(t, " Cal step=" + std::string(" ") + i11(level));
  add(t, " N_Kern, N_Shift =           8           4");
  add(t, " " + run.apod);
  add(t, "");
  add(t, " Input  file : in.zsf");
  add(t, " Output file : out.zsf");
  add(t, " Weighting function : " + run.apod);
  add_all(t, banner("Check input parameters..."));
  return t;
}

Transcript metadata_read() {
  Transcript t;
  add(t, "");
  add(t, " READING METADATA...");
  add(t, dashes(16));
  add(t, "");
  add(t, " Opening file in.zsf");
  add(t, "");
  add(t, " reading mandatory parameters...");
  add(t, "");
  add(t, " reading optional parameters...");
  add(t, " Done...");
  return t;
}

// The constant data section as the writer lists it (whole lines).
std::vector<std::string> constants(bool calibration_group) {
  std::vector<std::string> c = {"END METADATA",
                                rt::testing::zsf_separator('-'),
                                "",
                                "START DATA",
                                "",
                                rt::testing::zsf_separator('-'),
                                "START CONSTANT_DATA",
                                "",
                                rt::testing::zsf_var("SAMPLE_RATE", "DBL", "Hz", "  0.2500000E+02"),
                                rt::testing::zsf_var("VOLT_RANGE_MIN", "FLT", "Volts", " -8.00"),
                                rt::testing::zsf_var("VOLT_RANGE_MAX", "FLT", "Volts", "  8.00"),
                                rt::testing::zsf_var("TM_RANGE_MIN", "INT", "TM_counts", "-2048"),
                                rt::testing::zsf_var("TM_RANGE_MAX", "INT", "TM_counts", " 2048"),
                                rt::testing::zsf_var("SPIN_PERIOD", "DBL", "second", "  0.4000000E+01")};
  if (calibration_group) {
    const std::vector<std::string> group = {"",
                                            rt::testing::zsf_var("FREQUENCY_FILTER_MIN", "FLT", "Hz", "  0.20"),
                                            rt::testing::zsf_var("FREQUENCY_FILTER_MAX", "FLT", "Hz", " 12.50"),
                                            rt::testing::zsf_var("FREQUENCY_CUT_OFF", "FLT", "Hz", "  0.10"),
                                            rt::testing::zsf_var("FREQUENCY_DETREND", "FLT", "Hz", "  0.30"),
                                            rt::testing::zsf_var("CALIB_KERNEL_SIZE", "INT", "None", "    8"),
                                            rt::testing::zsf_var("CALIB_SHIFT_SIZE", "INT", "None", "    4")};
    c.insert(c.end(), group.begin(), group.end());
  }
  c.push_back("");
  c.push_back("END CONSTANT_DATA");
  return c;
}

// From the constant data reading to the dashes under "MODIFY METADATA....".
Transcript stage_two_head() {
  Transcript t;
  add(t, " Input file supposed to be a L1 ZSF GEOS/ULF data file");
  add(t, "");
  add(t, " READING CONSTANT DATA...");
  add(t, dashes(24));
  for (const auto& l : constants(false)) add(t, l);
  add(t, " Done...");
  add(t, " Detrend : NB of point for smoothing =          83");
  add(t, " Detrend : NB point too high, nothing will be done !");
  add(t, " Detrend will NOT be applied");
  add(t, "");
  add(t, " sample_rate     =   25.000000000000000     ");
  add(t, " time_resolution =   4.0000000000000001E-002");
  add(t, " vo_range_min    =  -8.00000000    ");
  add(t, " vo_range_max    =   8.00000000    ");
  add(t, " tm_range_min    =       -2048");
  add(t, " tm_range_max    =        2048");
  add(t, " spin_period     =   4.0000000000000000     ");
  add(t, " spin_rate       =  0.250000000    ");
  add(t, "");
  add(t, " MODIFY METADATA....");
  add(t, dashes(19));
  return t;
}

struct Level {
  int level;
  std::string units;
  std::string sub_title;
  bool calibration_group;
};

// What a run reads and writes, as stage V and the output header report it.
struct Counts {
  int input = 12, to_read = 12, read = 12, expected = 8, written = 8;
  std::string first = "1978-03-01T12:00:00.080000Z", last = "1978-03-01T12:00:00.360000Z";
};

Transcript stage_two_tail(const Level& lv, const Counts& n) {
  Transcript t;
  add(t, "");
  add(t, " new measurement_type      =ULF magnetic waveform");
  add(t, " new data_fill_val.        =-0.1000E+31");
  add(t, " new data_form             =Vector");
  add(t, " new data_format           =(E13.6,1x,E13.6,1x,E13.6)");
  add(t, " new data_dimension        =           3           1");
  add(t, " new data_type             =FLT");
  add(t, " new data_label            =Bx ; By ; Bz");
  add(t, " new data_units            =" + lv.units);
  add(t, " new coordinate            =SENSOR");
  add(t, " new block number          = " + i11(n.expected));
  add(t, "");
  add(t, "");
  add(t, " new sub_title=     " + lv.sub_title);
  add(t, "");
  add(t, " List of all output constant_data :");
  add(t, dashes(32));
  add(t, "");
  for (const auto& l : constants(lv.calibration_group)) add(t, l);
  add_all(t, banner("End of part II"));
  return t;
}

const std::vector<std::string> array_labels = {
    "  Data Vector for window acquisition         : ", "  Data Vector for calibration processing     : ",
    "  Float   working 1D array dimension         : ", "  Float   working 1D array dimension         : ",
    "  Float   working 1D array dimension         : ", "  Float   Weight  1D array dimension         : ",
    "  Complex working 2D array dimension         : ", "  Complex working 2D array dimension         : ",
    "  Character 1D array dimension for index     : ", "  Character 1D array dimension for ext_index : ",
    "  Float   sine table 1D array dimension      : ", "  Float cosine table 1D array dimension      : "};

// The twelve labelled lines, for n_kern 8 (m_kern 3).
Transcript array_lines() {
  const std::vector<std::string> dims = {i11(8) + " " + i11(8), i11(5) + " " + i11(8), i11(8), i11(8), i11(8),
                                         i11(8), i11(8), i11(8), i11(8), i11(8), i11(3), i11(3)};
  Transcript t;
  for (std::size_t k = 0; k < array_labels.size(); ++k) add(t, " " + array_labels[k] + " " + dims[k]);
  return t;
}

// Transfer function at a frequency, computed here in double precision.
std::complex<double> gain(double f) {
  const std::complex<double> j(0.0, 1.0);
  const std::complex<double> a = (j * f / 0.01) / (1.0 + j * f / 0.01);
  const std::complex<double> b = (j * f / 31.0) / (1.0 + j * f / 31.0);
  const std::complex<double> s = j * f / 5.0;
  return 0.417 * a * b / ((1.0 + s) * (1.0 + s + s * s));
}
const double mod_sr = std::abs(gain(0.25));
const double pha_sr = std::atan2(gain(0.25).imag(), gain(0.25).real()) * 180.0 / 3.141592653589793;

Transcript stage_three() {
  Transcript t;
  add(t, R"( Writing format for 1 block : (a,",",a,","(E13.6,",",E13.6,",",E13.6)))");
  add(t, " Allocate memory begin");
  add_all(t, array_lines());
  add(t, " Allocate memory done...");
  add(t, " Fmax=   12.5000000    ");
  add(t, " Transfer function at spin frequency :");
  add(t, " spin_rate       =  0.250000000    ");
  for (const char* axis : {"x", "y", "z"}) {
    add_near(t, std::string(" mod_sr") + axis + " (V/nT),  pha_sr" + axis + " (d.) = " + ff(mod_sr) + " " + ff(pha_sr));
  }
  add(t, "");
  add(t, " total power of the weihting function :    1.00000000    ");
  add(t, "");
  add(t, " Weighting function");
  add(t, " W(1)     =   1.00000000    ");
  add(t, " W(i1)    =   1.00000000    ");
  add(t, " W(i2)    =   1.00000000    ");
  add(t, " W(N_Kern)=   1.00000000    ");
  add(t, "");
  add_all(t, banner("End of part III"));
  return t;
}

const std::string first_index = "1978-03-01T12:00:00.000000Z";

// Stage IV up to the first window's title.
Transcript stage_four_head() {
  Transcript t;
  add(t, "");
  add(t, " READING / MODIFY / WRITING DATA...");
  add(t, dashes(31));
  add(t, "");
  add(t, " Reading and processing all blocks, supposed equal to            8");
  add(t, dashes(39));
  add(t, "");
  add(t, " Positionning at begin of data done");
  add(t, " Input file positionned on START INDEXED_DATA line");
  add(t, "");
  add(t, " processing of            2  calibration windows ");
  add(t, dashes(47));
  add(t, "");
  add(t, " dyna,tm_offset=   3.90625000E-03   0.00000000    ");
  add(t, "");
  add(t, " first block read : " + first_index);
  add(t, " first index      : 1978-03-01T12:00:00.080000Z");
  add_all(t, banner("    beginning of big calibration lopp"));
  add(t, "  ");
  const std::string eq = " " + [] {
    std::string s;
    for (int k = 0; k < 22; ++k) s += "=-";
    return s;
  }();
  add(t, eq);
  add(t, " Big loop on            2  calibration window");
  add(t, eq);
  return t;
}

// Level 2 to 7 spin-tone part of one window of 8 samples, shorter than a spin
// period: every fit is refused and every tone is 0.
Transcript spin_part() {
  Transcript t;
  add(t, " 2-Processing step 2:");
  add(t, "   Centering...");
  add(t, "   Removing spin signal...");
  for (int row = 0; row < 5; ++row) {
    add(t, " ***desinus: despinage des formes d'onde impossible...");
    add(t, "          fs, fe=          0.250    25.000");
    add(t, "          n, nbsp,nbi=     8         0         0");
  }
  add(t, "        Sample rate, N_Kern             :    25.0000000               8");
  add(t, "        Spin rate, Spin period          :   0.250000000       4.00000000    ");
  add(t, "        In Volt and degres :");
  for (const char* c : {" X", " Y", " Z", "DX", "DY"}) {
    add(t, std::string("        Amplitude and phase removed on ") + c + ":   0.00000000       0.00000000    ");
  }
  add(t, "");
  add(t, "   Calibration of spin signal...");
  add(t, "   Spin amplitude and phase in nT and degres :");
  for (const char* l : {"B perp. measured from Bx (nT):", "B perp. measured from By (nT):",
                        "B per3. measured from Bz (nT):", "B perp. measured from Dx (nT):",
                        "B per3. measured from Dy (nT):"}) {
    add_near(t, std::string("        ") + l + " " + ff(0.0) + " " + ff(-pha_sr));
  }
  add(t, "  ");
  add(t, "        B perp. average          (nT):   0.00000000    ");
  add(t, "        Bxy phase difference     (nT):   0.00000000    ");
  add_near(t, "        Phase reference          (nT): " + ff((-2.0 * pha_sr - 90.0) / 2.0));
  add(t, "   Computation of misalignment angle...");
  add(t, "        Z/Spin misalignment axis :    0.00000000      d.");
  add(t, "   No detrending...");
  add(t, "   Centering again after despin/detrending...");
  return t;
}

Transcript deconvolution_part() {
  Transcript t;
  add(t, " 3-Processing step 3:");
  add(t, "   Deconvolution. Calibration...");
  for (int s = 0; s < 3; ++s) {
    add(t, "   Force 1st and last point to be close to zero");
    add_near(t, "        pts(1)=   0.00000000    ");
    add_near(t, "        pts(N)=   0.00000000    ");
    add(t, " casinus: number of spin period LT 1");
    add(t, " computation of spin signal impossible");
  }
  return t;
}

Transcript window(int number, int level) {
  Transcript t;
  add(t, "");
  add(t, " Processing of calibration window #  " + std::to_string(number));
  add(t, " " + rep('-', 39));
  add(t, "");
  add(t, " 1-Processing step 1:");
  add(t, "   Conversion to Volt...");
  if (level >= 2) add_all(t, spin_part());
  if (level == 3) add_all(t, deconvolution_part());
  return t;
}

// From the end of the window loop to the stop.
// The end of the window loop (when it ran).
Transcript loop_end() {
  Transcript t;
  add_all(t, banner("    End       of big calibration lopp"));
  add(t, "");
  add(t, " All blocks are read and written");
  add(t, dashes(31));
  add(t, " Deallocate all arays");
  add_all(t, array_lines());
  add(t, " Deallocation done");
  add_all(t, banner("End of part IV"));
  return t;
}

// From the report of stage V to the stop.
Transcript closing(const Counts& n) {
  Transcript t;
  add(t, "");
  add(t, " CHECKING NORMAL TERMINATION :");
  add(t, dashes(29));
  add(t, "");
  add(t, " Number of blocks of input file:  " + i11(n.input));
  add(t, " Number of blocks to be read   :  " + i11(n.to_read));
  add(t, " Number of blocks in fact read :  " + i11(n.read));
  add(t, " Number of blocks missing      :  " + i11(n.to_read - n.read));
  if (n.read != n.to_read) {
    add(t, "");
    add(t, n.read < n.to_read ? " -> There was unread blocks !!!" : " -> There was useless blocks !!!");
  } else {
    add(t, " OK, all requested blocks has been read");
  }
  add(t, "");
  add(t, " Number of blocks expected to be written :  " + i11(n.expected));
  add(t, " Number of blocks effectively written    :  " + i11(n.written));
  add(t, " Number of blocks missing                :  " + i11(n.expected - n.written));
  if (n.expected != n.written) {
    add(t, "");
    add(t, " -> There has been data gaps ");
  } else {
    add(t, " OK, no data gap");
  }
  add_all(t, banner("End of part V"));
  add(t, " new index_extension_format=(a46,1x,f7.2)");
  add(t, "");
  add(t, " OPENING ZSF OUTPUT FILE & WRITING NEW METADATA....");
  add(t, dashes(50));
  add(t, "");
  add(t, " Opening file out.zsf");
  add(t, "");
  add(t, " Writing ZSF file header");
  add(t, " Writing mandatory parameters...");
  add(t, " Writing optional  parameters...");
  add(t, "");
  add(t, " First block index from Output Mand. Param. : " + n.first);
  add(t, " Last  block index from Output Mand. Param. : " + n.last);
  add(t, " Done...");
  add(t, "");
  add(t, " WRITING OLD CONSTANT DATA and NEW ONES...");
  add(t, dashes(41));
  add(t, " Done...");
  add(t, "");
  add(t, " WRITING INDEXED DATA...");
  add(t, dashes(23));
  add(t, " Done...");
  add(t, "");
  add(t, " TERMINATE AND CLOSE ZSF OUTPUT FILE");
  add(t, dashes(35));
  add(t, " Writing normal tail file...");
  add(t, " Done ! closing unit file            2");
  add(t, " Done...");
  add_all(t, banner("End of part VI"));
  add(t, "");
  add(t, " -> INFO : s300_unfold / NORMAL TERMINATION");
  add(t, n.written == 0 ? "           file out.zsf created with no data" : "           file out.zsf created");
  add(t, "");
  add(t, "XXXXXXXXXX  E N D XXXXXXXXXX");
  if (n.written != 0) add(t, " s300_unfold.exe   : NORMAL TERMINATION");
  return t;
}

// Stages I to III.
Transcript up_to_windows(const Level& lv, const Counts& n) {
  Scenario run;
  run.level = std::to_string(lv.level);
  Transcript t = stage_one(run);
  add_all(t, banner("End of part I"));
  add_all(t, metadata_read());
  add_all(t, stage_two_head());
  add_all(t, stage_two_tail(lv, n));
  add_all(t, stage_three());
  return t;
}

// ---------------------------------------------------------------------------
// The input: the sample writer's header (25 Hz, spin period 4 s, twelve lines
// 40 ms apart), with volt and count ranges of -8 to 8 V and -2048 to 2048, so
// that one count is 2^-8 V and the volts below are exact, and data lines whose
// index and extension are the sample's and whose values are given here.
struct Values {
  int x, y, z, div_x, div_y, div_z, dx, dy;
};

class S300Transcript : public ::testing::Test {
 protected:
  // `n_lines` lines 40 ms apart, the line after `gap_after` left out.
  void make_input(const std::vector<Values>& values, int n_lines = 12, int gap_after = 0) {
    s300_sample::Spec spec;
    spec.n_lines = n_lines;
    spec.gap_after = gap_after;
    spec.spin_period = 4.0;
    rt::testing::printed_by([&] { s300_sample::write_sample(dir.file("in.zsf").string(), spec); });
    std::string text;
    for (const auto& l : lines_of(rt::testing::read_file(dir.file("in.zsf")))) {
      std::string line = l;
      if (line.rfind("VAR VOLT_RANGE_MIN", 0) == 0) line = rt::testing::zsf_var("VOLT_RANGE_MIN", "FLT", "Volts", " -8.00");
      if (line.rfind("VAR VOLT_RANGE_MAX", 0) == 0) line = rt::testing::zsf_var("VOLT_RANGE_MAX", "FLT", "Volts", "  8.00");
      if (line.rfind("VAR TM_RANGE_MAX", 0) == 0) line = rt::testing::zsf_var("TM_RANGE_MAX", "INT", "TM_counts", " 2048");
      if (line.size() > 83 && line[26] == 'Z') {
        const Values& v = values[prefixes.size()];
        prefixes.push_back(line.substr(0, 83));  // index, separator, extension, separator
        char b[128];
        std::snprintf(b, sizeof b, " %d %d %d %d %d %d %d %d", v.x, v.y, v.z, v.div_x, v.div_y, v.div_z, v.dx, v.dy);
        line = prefixes.back() + b;
      }
      text += line + "\n";
    }
    rt::testing::write_file(dir.file("in.zsf"), text);
    ASSERT_EQ(prefixes.size(), values.size());
  }
  std::string output() const { return rt::testing::read_file(dir.file("out.zsf")); }
  // Output data line of input line k (1-based): index and extension trimmed.
  std::string data_line(int k, const std::string& values) const {
    std::string p = prefixes[static_cast<std::size_t>(k - 1)];
    std::string index = p.substr(0, 27), ext = p.substr(28, 54);
    ext.erase(ext.find_last_not_of(' ') + 1);
    return index + "," + ext + "," + values;
  }
  void expect_header_line(const std::string& text, const std::string& key, const std::string& value) {
    const std::string line = "PAR " + rt::fit(key, 25) + " (" + (key == "BLOCK_NUMBER" || key == "DATA_DIMENSION" ? "INT" : "STR") + "): " + value;
    EXPECT_EQ(rt::testing::count_of(text, "\n" + line + "\n"), 1) << line;
  }

  rt::testing::TempDir dir{"s300_transcript_test"};
  std::vector<std::string> prefixes;
};

// Level 1: X = -k/8 V (32 k counts, divisor 1), Y = k/16 V (-64 k counts,
// divisor 4), Z = -1 V (512 counts, divisor 2) on input line k.
std::vector<Values> ramps() {
  std::vector<Values> v;
  for (int k = 1; k <= 12; ++k) v.push_back({32 * k, -64 * k, 512, 1, 4, 2, 0, 0});
  return v;
}

TEST_F(S300Transcript, LevelOneWholeRun) {
  make_input(ramps());
  const auto r = s300_test::run_s300(dir, Scenario{}.answers());
  rt::testing::expect_golden({{"level1_run.out", r.out}});
  EXPECT_EQ(r.err, "STOP s300_unfold.exe   : NORMAL TERMINATION\n");
  EXPECT_EQ(r.status, 0);

  // Processor times of the ten banners: each delta is the time since the
  // banner before (the first: since the start).
  double previous = 0.0;
  int banners = 0;
  for (const auto& l : lines_of(r.out)) {
    if (l.rfind(" cpu   time=", 0) != 0) continue;
    ++banners;
    const double cpu = std::stod(l.substr(13, 16)), delta = std::stod(l.substr(44, 16));
    EXPECT_NEAR(delta, cpu - previous, 1e-5 + 1e-6 * cpu) << l;
    previous = cpu;
  }
  EXPECT_EQ(banners, 10);

  // Windows of 8 lines advancing by 4 write lines 3 to 6 and 7 to 10.
  const std::vector<std::string> values = {
      "-0.375000E+00, 0.187500E+00,-0.100000E+01", "-0.500000E+00, 0.250000E+00,-0.100000E+01",
      "-0.625000E+00, 0.312500E+00,-0.100000E+01", "-0.750000E+00, 0.375000E+00,-0.100000E+01",
      "-0.875000E+00, 0.437500E+00,-0.100000E+01", "-0.100000E+01, 0.500000E+00,-0.100000E+01",
      "-0.112500E+01, 0.562500E+00,-0.100000E+01", "-0.125000E+01, 0.625000E+00,-0.100000E+01"};
  std::vector<std::string> want = {rt::testing::zsf_separator('-'), "START INDEXED_DATA"};
  for (int k = 3; k <= 10; ++k) want.push_back(data_line(k, values[static_cast<std::size_t>(k - 3)]));
  for (const char* l : {"END INDEXED_DATA", "END DATA", "END KESTAN_FORMAT_FILE"}) want.push_back(l);
  const auto file = lines_of(output());
  ASSERT_GE(file.size(), want.size());
  const std::vector<std::string> tail(file.end() - static_cast<long>(want.size()), file.end());
  EXPECT_EQ(tail, want);

  const std::string text = output();
  expect_header_line(text, "FILE_NAME", "out.zsf");
  expect_header_line(text, "FILE_CLASS", "VecTime");
  expect_header_line(text, "DATA_LABEL", "Bx ; By ; Bz");
  expect_header_line(text, "DATA_TYPE", "FLT");
  expect_header_line(text, "DATA_UNITS", "Volt ; Volt ; Volt");
  expect_header_line(text, "DATA_FORMAT", "(E13.6,1x,E13.6,1x,E13.6)");
  expect_header_line(text, "DATA_DIMENSION", "3");
  expect_header_line(text, "DATA_COORDINATE_SYSTEM", "SENSOR");
  expect_header_line(text, "DATA_FILL_VALUE", "-0.1000E+31");
  expect_header_line(text, "BLOCK_NUMBER", "8");
  expect_header_line(text, "BLOCK_FIRST_INDEX", "1978-03-01T12:00:00.080000Z");
  expect_header_line(text, "BLOCK_LAST_INDEX", "1978-03-01T12:00:00.360000Z");
  expect_header_line(text, "INDEX_EXTENSION_FORMAT", "(a46,1x,f7.2)");
  expect_header_line(text, "SUB_TITLE", "Step 1: Data in spinning system [Volt]");
  EXPECT_TRUE(rt::testing::has_lines(text, {"PAR FILE_CREATION_DATE        (STR): {*}-{*}-{*}T{*}:{*}:{*}.{*}Z"}));
  // The history: the input's line, its brace moved to the new last line.
  EXPECT_TRUE(rt::testing::has_lines(text, {"PAR HISTORY                   (TXT): {", "None",
                               "{*}-{*}-{*}T{*}:{*}:{*}.{*}Z : ZEV_s300_unfold - ZEV_V5.1, February 2021}", "",
                               "END OPTIONAL_PARAMETERS"}));
  // Level 1 adds no calibration constants.
  std::string section;
  for (const auto& l : constants(false)) section += l + "\n";
  EXPECT_EQ(rt::testing::count_of(text, section), 1);
}

TEST_F(S300Transcript, LevelThreeWholeRun) {
  // Constant sensors and DC channels: centred rows are zero, so is every
  // deconvolved value; the window is shorter than a spin period.
  make_input(std::vector<Values>(12, Values{256, -512, 512, 1, 4, 2, 2560, -2560}));
  Scenario run;
  run.level = "3";
  const auto r = s300_test::run_s300(dir, run.answers());
  rt::testing::expect_golden({{"level3_run.out", r.out}});
  EXPECT_EQ(r.err, "STOP s300_unfold.exe   : NORMAL TERMINATION\n");
  EXPECT_EQ(r.status, 0);

  const std::string text = output();
  expect_header_line(text, "DATA_UNITS", "nT ; nT ; nT");
  expect_header_line(text, "DATA_COORDINATE_SYSTEM", "SENSOR");
  expect_header_line(text, "SUB_TITLE", "Step 3: Data in spinning system [nT] without DC");
  expect_header_line(text, "BLOCK_NUMBER", "8");
  std::string section;
  for (const auto& l : constants(true)) section += l + "\n";
  EXPECT_EQ(rt::testing::count_of(text, section), 1);
  // Eight lines: index, extension, three zeros in E13.6.
  const auto lines = s300_test::data_lines(text);
  ASSERT_EQ(lines.size(), 8u);
  for (int k = 3; k <= 10; ++k) {
    const std::string& l = lines[static_cast<std::size_t>(k - 3)];
    const std::string head = data_line(k, "");
    ASSERT_EQ(l.substr(0, head.size()), head);
    EXPECT_TRUE(rt::testing::line_matches("{~} 0.000000E+00, 0.000000E+00, 0.000000E+00", l.substr(head.size())))
        << l;
  }
}

// A gap found by the refill of window 2 restarts the window at the line after
// it; the input ends before the new window is full: window 2 writes nothing.
TEST_F(S300Transcript, GapDuringRefillThenEndOfData) {
  make_input(std::vector<Values>(12, Values{256, -512, 512, 1, 4, 2, 0, 0}), 13, 8);
  const auto r = s300_test::run_s300(dir, Scenario{}.answers());
  Counts n;
  n.written = 4;
  n.last = "1978-03-01T12:00:00.200000Z";
  Transcript t = up_to_windows({1, "Volt ; Volt ; Volt", "Step 1: Data in spinning system [Volt]", false}, n);
  add_all(t, stage_four_head());
  add_all(t, window(1, 1));
  add(t, " *** data gap at  : 1978-03-01T12:00:00.360000Z");
  add(t, "     diff=          80  ms rather than           40");
  add(t, "     i.e.=           0 mn");
  add(t, "     vectors missing:            1");
  add(t, " data gap at 1978-03-01T12:00:00.360000Z");
  add(t, " *   Warning ! end of indexed data on unit            1");
  add(t, "     END INDEXED_DATA");
  add(t, " -> WARNING : s300_unfold: END REACHED ***");
  add(t, "    at k_block=       4");
  add(t, "    for iblock=      12");
  add(t, "    for  i_win=       2 i=       5");
  add_all(t, loop_end());
  add_all(t, closing(n));
  expect_transcript(t, r.out);
  EXPECT_EQ(r.err, "STOP s300_unfold.exe   : NORMAL TERMINATION\n");
  EXPECT_EQ(r.status, 0);
  const std::string text = output();
  expect_header_line(text, "BLOCK_NUMBER", "4");
  expect_header_line(text, "BLOCK_LAST_INDEX", "1978-03-01T12:00:00.200000Z");
  EXPECT_EQ(s300_test::data_lines(text).size(), 4u);
}

// Four input lines cannot fill one window of 8 advancing by 4: no window, a
// file without data, seven stage banners and the "no data" stop.
TEST_F(S300Transcript, NoWindowGivesAFileWithoutData) {
  make_input(std::vector<Values>(4, Values{256, -512, 512, 1, 4, 2, 0, 0}), 4);
  const auto r = s300_test::run_s300(dir, Scenario{}.answers());
  Counts n;
  n.input = 4;
  n.to_read = 4;
  n.read = 0;
  n.expected = 0;
  n.written = 0;
  n.first = n.last = "None";
  Transcript t = up_to_windows({1, "Volt ; Volt ; Volt", "Step 1: Data in spinning system [Volt]", false}, n);
  add(t, "");
  add(t, " READING / MODIFY / WRITING DATA...");
  add(t, dashes(31));
  add(t, "");
  add(t, "*** WARNING LINE725 s300_unfold: BLOCK NUMBER =0, NO DATA ***");
  add(t, "     NEW FILE CLOSED WITH NO DATA");
  add_all(t, closing(n));
  expect_transcript(t, r.out);
  EXPECT_EQ(r.err, "STOP s300_unfold.exe   : NORMAL TERMINATION BUT NO DATA\n");
  EXPECT_EQ(r.status, 0);
  const std::string text = output();
  expect_header_line(text, "BLOCK_NUMBER", "0");
  expect_header_line(text, "BLOCK_FIRST_INDEX", "None");
  expect_header_line(text, "BLOCK_LAST_INDEX", "None");
  EXPECT_TRUE(s300_test::data_lines(text).empty());
}

// Refusals: the transcript up to the refusal, its messages, the error stop,
// and no output file.
struct Refusal {
  const char* name;
  Scenario run;
  bool geos;
};

TEST_F(S300Transcript, RefusalsEndTheTranscriptWithTheirMessages) {
  const std::vector<Refusal> cases = {
      {"level 8", Scenario{"8", "trapezium"}, true},
      {"not GEOS", Scenario{"1", "trapezium"}, false},
      {"weighting", Scenario{"1", "hanning"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefixes.clear();
    make_input(ramps());
    if (!c.geos) {
      ASSERT_TRUE(s300_test::replace_in_file(dir.file("in.zsf"), "(STR): GEOS\n", "(STR): GEOX\n"));
    }
    Transcript want = stage_one(c.run);
    if (c.run.apod == "hanning") {
      add(want, "");
      add(want, R"(*** error in s300_unfold: apod not valid, only "t" or "g")");
      add(want, "    Program aborted ! ");
      add(want, "");
    } else {
      add_all(want, banner("End of part I"));
      add_all(want, metadata_read());
      if (c.geos) add_all(want, stage_two_head());
      add(want, "");
      add(want, c.geos ? " -> ERROR s300_unfold: NO VALID CAL_STEP ***" : " -> ERROR s300_unfold: THIS IS NO GEOS/ULF DATA ***");
      add(want, " -> PROGRAM ABORTED !!!");
    }
    const auto r = s300_test::run_s300(dir, c.run.answers());
    expect_transcript(want, r.out);
    EXPECT_EQ(lines_of(r.err).at(0), "STOP s300_unfold.exe  : *** ERROR !! Program aborted !");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(dir.exists("out.zsf"));
  }
}

}  // namespace

// Whole transcripts of dynspec_make runs: every line of standard output and
// the spectrogram file written, for a tiny waveform whose spectra are known.
//
// The waveform: 8 samples per second, n_kern 8 and n_shift 4 over 16 lines
// (three windows). Component 1 is 2*cos(pi*(j-1)/2), component 2 the
// constant 0.5, component 3 is 3*sin(pi*(j-1)/2); values 4 and 5 of line k
// are k and -k/2. With flat weighting each block holds in bin 3 the cosine's
// real part 2/2*1.4142136 and the sine's imaginary part -3/2; bin 1 holds the
// means plus values 4 and 5 of the window's last line. The only rounding
// residue is the sine's real part in bin 3: 12*cos(pi/2) (as a single) /8
// times 1.4142136, which the transform's twiddle factor leaves there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::zsf_par;
using rt::testing::zsf_var;

using rt::testing::lines_of;
using rt::testing::read_file;
using rt::testing::RunResult;
using rt::testing::TempDir;
using Lines = std::vector<std::string>;

const std::string abort_stop = "STOP dynspec_make.exe          : *** ERROR !! Program aborted !\n";
const std::string clock_mask = " clock time= {*} / {*}";
const std::string cpu_mask = " cpu   time= {*}   delta CPU = {*}";

using rt::testing::i11;
std::string i8(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%8d", n);
  return text;
}
std::string dashes(int n) { return rt::testing::rule(static_cast<std::size_t>(n)); }
std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }
void append(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }

void expect_same(const Lines& actual, const Lines& expected) {
  EXPECT_TRUE(rt::testing::same_transcript(rt::testing::text_of(expected), rt::testing::text_of(actual)));
}

Lines stage(const std::string& label) {
  return {dashes(0) + std::string(33, '_'), " " + label, clock_mask, cpu_mask, " " + std::string(51, '~')};
}

// ---------------------------------------------------------------- input file

// The time of line k (0-based): one line every 125 ms, one second more from
// line `gap_from` on.
std::string index_of(int k, int gap_from = -1) {
  const int ms = k * 125 + (gap_from >= 0 && k >= gap_from ? 1000 : 0);
  char text[40];
  std::snprintf(text, sizeof text, "2001-02-03T04:05:%02d.%06dZ", ms / 1000, ms % 1000 * 1000);
  return text;
}

struct Input {
  std::string file_class = "VecTime";
  int dimension = 5;
  int lines = 16;
  int announced = -1;  // BLOCK_NUMBER of the header; -1: the number of lines
  int fill_line = -1;  // line (0-based) whose third value is the fill value
  int gap_from = -1;   // first line (0-based) after a one-second gap
  std::string sample_rate = "  0.8000000E+01";
  std::string time_resolution = " 0.1250000000E+00";
  bool blank_after_start = false;  // an empty line before the first data line
  bool closed = true;              // the closing lines follow the data
};

// Header lines that the spectrogram carries over from the waveform unchanged.
Lines mission_lines() {
  return {zsf_par("MISSION_NAME", "STR", "TEST"), zsf_par("OBSERVATORY_NAME", "STR", "BENCH"),
          zsf_par("OBSERVATORY_NUMBER", "INT", "1"), zsf_par("EXPERIMENT_NAME", "STR", "WAVES"),
          zsf_par("EXPERIMENT_MODE", "STR", "NBR"), zsf_par("INSTRUMENT_TYPE", "STR", "search coil")};
}
Lines index_lines() {
  return {zsf_par("INDEX_LABEL", "STR", "Time"), zsf_par("INDEX_TYPE", "STR", "STR"),
          zsf_par("INDEX_UNITS", "STR", "ISO_TIME"), zsf_par("INDEX_FORMAT", "STR", "(a27)"),
          zsf_par("INDEX_FORM", "STR", "Scalar"), zsf_par("INDEX_DIMENSION", "INT", "1"),
          zsf_par("INDEX_PROPERTIES", "STR", "Regularly Spaced"), ""};
}

std::string wave_file(const Input& in) {
  const std::string sep_eq = rt::testing::zsf_separator('=');
  const std::string sep = rt::testing::zsf_separator('-');
  Lines f = {"START KESTAN_FORMAT_FILE", "", sep_eq, "# A small test waveform.", sep_eq, "", "START METADATA", "",
             sep, "START MANDATORY_PARAMETERS", "",
             zsf_par("FILE_NAME", "STR", "wave.zsf"), zsf_par("FILE_CLASS", "STR", in.file_class),
             zsf_par("FILE_FORMAT_VERSION", "STR", "Kestan_Format_File V 2.3"),
             zsf_par("FILE_CREATION_DATE", "STR", "2021-03-04T05:06:07.089Z"), ""};
  append(f, mission_lines());
  append(f, {zsf_par("MEASUREMENT_TYPE", "STR", "B-AC Magnetic field"), ""});
  append(f, index_lines());
  append(f, {
             zsf_par("INDEX_EXTENSION_LABEL", "STR", "No"), zsf_par("INDEX_EXTENSION_TYPE", "STR", "STR"),
             zsf_par("INDEX_EXTENSION_UNITS", "STR", "None"), zsf_par("INDEX_EXTENSION_FORMAT", "STR", "(a1)"),
             zsf_par("INDEX_EXTENSION_LENGTH", "INT", "0"), "",
             zsf_par("DATA_LABEL", "STR", "Bx ; By ; Bz ; Ux ; Uy"), zsf_par("DATA_TYPE", "STR", "FLT"),
             zsf_par("DATA_UNITS", "STR", "nT ; nT ; nT ; V ; V"), zsf_par("DATA_FORMAT", "STR", "(5e15.6)"),
             zsf_par("DATA_FORM", "STR", "Vector"), zsf_par("DATA_DIMENSION", "INT", std::to_string(in.dimension)),
             zsf_par("DATA_REPRESENTATION", "STR", "xyz Cartesian"), zsf_par("DATA_COORDINATE_SYSTEM", "STR", "GSE"),
             zsf_par("DATA_FILL_VALUE", "STR", "1.e30"), "",
             zsf_par("BLOCK_NUMBER", "INT", std::to_string(in.announced >= 0 ? in.announced : in.lines)),
             zsf_par("BLOCK_FIRST_INDEX", "STR", in.lines > 0 ? index_of(0) : "None"),
             zsf_par("BLOCK_LAST_INDEX", "STR", in.lines > 0 ? index_of(in.lines - 1, in.gap_from) : "None"), "",
             "END MANDATORY_PARAMETERS", sep, "START OPTIONAL_PARAMETERS", "",
             zsf_par("TIME_RESOLUTION", "DBL", in.time_resolution),
             zsf_par("TIME_SPAN_FROM", "STR", "2001-02-03T04:05:00.000000Z"),
             zsf_par("TIME_SPAN_TO", "STR", "2001-02-03T04:05:02.000000Z"), zsf_par("TITLE", "STR", "Test waves"),
             zsf_par("SUB_TITLE", "STR", "test waveform"), zsf_par("DISCIPLINE_NAME", "STR", "Space physics"),
             zsf_par("EXPERIMENT_PI_NAME", "STR", "Nobody"), zsf_par("EXPERIMENT_PI_MAIL", "STR", "nobody@example.org"), "",
             zsf_par("MISSION_DESCRIPTION", "TXT", "{"), "Test mission.}", "",
             zsf_par("EXPERIMENT_DESCRIPTION", "TXT", "{"), "Test experiment.}", "",
             zsf_par("INDEX_DESCRIPTION", "TXT", "{"), "Time in ISO format.}", "",
             zsf_par("INDEX_EXTENSION_DESCRIP", "TXT", "{"), "None.}", "",
             zsf_par("DATA_DESCRIPTION", "TXT", "{"), "Waveform.}", "",
             zsf_par("BLOCK_DESCRIPTION", "TXT", "{"), "One line per sample.}", "",
             zsf_par("FILE_ANOMALIES", "TXT", "{"), "None}", "",
             zsf_par("HISTORY", "TXT", "{"), "2021-03-04T05:06:07.089Z : ZEV_s300_unfold - ZEV_V5.1, February 2021}", "",
             "END OPTIONAL_PARAMETERS", "END METADATA", sep, "", "START DATA", "", sep, "START CONSTANT_DATA", "",
             zsf_var("SAMPLE_RATE", "DBL", "Hz", in.sample_rate), zsf_var("SPIN_PERIOD", "DBL", "second", "  0.4000000E+01"),
             "", zsf_var("FREQUENCY_FILTER_MIN", "FLT", "Hz", "  0.10"), zsf_var("FREQUENCY_FILTER_MAX", "FLT", "Hz", "  3.50"),
             zsf_var("FREQUENCY_CUT_OFF", "FLT", "Hz", "  0.05"), zsf_var("FREQUENCY_DETREND", "FLT", "Hz", "  0.01"),
             zsf_var("CALIB_KERNEL_SIZE", "INT", "None", "  512"), zsf_var("CALIB_SHIFT_SIZE", "INT", "None", "  256"), "",
             "END CONSTANT_DATA", sep, "START INDEXED_DATA"});
  if (in.blank_after_start) f.push_back("");
  static const float cosine[4] = {2.0f, 0.0f, -2.0f, 0.0f};
  static const float sine[4] = {0.0f, 3.0f, 0.0f, -3.0f};
  for (int k = 0; k < in.lines; ++k) {
    char values[120];
    const double z = k == in.fill_line ? -1.0e30 : sine[k % 4];
    std::snprintf(values, sizeof values, "%15.6E%15.6E%15.6E%15.6E%15.6E", cosine[k % 4], 0.5, z,
                  static_cast<double>(k + 1), -0.5 * (k + 1));
    f.push_back(index_of(k, in.gap_from) + " " + values);
  }
  if (in.closed) append(f, {"END INDEXED_DATA", "END DATA", "END KESTAN_FORMAT_FILE"});
  return rt::testing::text_of(f);
}

std::string answers(int kern, int shift, const std::string& apod) {
  return "wave.zsf\nspec.zsf\n" + std::to_string(kern) + "\n" + std::to_string(shift) + "\n" + apod + "\n";
}

RunResult run(const TempDir& dir, const Input& in, int kern, int shift, const std::string& apod) {
  dir.write("wave.zsf", wave_file(in));
  return rt::testing::run_program(dir, PROGRAM, answers(kern, shift, apod));
}

// ------------------------------------------------------- expected transcript

Lines dialogue(int kern, int shift, const std::string& apod) {
  Lines t = {dashes(72), " Begin dynspec_make", dashes(72), ""};
  append(t, stage("Start of program"));
  append(t, {" nom du fichier de donnees N1 ?", " (path complet)", " wave.zsf",
             " Name of ZSF output file ?", " (path complet)", " spec.zsf",
             " Kernel size ? (must ne M**N, ex : 512)", " " + i11(kern),
             " N_shift ? (ex: 4)", " " + i11(shift),
             " Name of Weighting function for calibration ? (trapezium or nothing)", " " + apod,
             "  ", " resume des parametres d'entree:", " fichier N1 :", " wave.zsf", " parametres d'entree:",
             " N_Kern, N_Shift = " + i11(kern) + " " + i11(shift), " " + apod,
             "", " Input  file : wave.zsf", " Output file : spec.zsf", " Weighting function : " + apod});
  return t;
}

Lines metadata_read() {
  return {"", " READING METADATA...", dashes(16), "", " Opening file wave.zsf", "", " reading mandatory parameters...",
          "", " reading optional parameters...", " Done..."};
}

Lines constants_and_header(int kern, int shift, int block_number, const std::string& time_res,
                           const std::string& freq_res, bool incoherent_rate = false) {
  Lines t = {"", " READING CONSTANT DATA...", dashes(22), " Done..."};
  if (incoherent_rate)
    append(t, {"", " *** sample_rate is not coherent with time_resolution", "     sample_rate set to 1.D0/time_resolution"});
  append(t, {"",
             " sample_rate     =   8.0000000000000000     ",
             " time_resolution =  0.12500000000000000     ",
             " vo_range_min    =   1.00000002E+30",
             " vo_range_max    =   1.00000002E+30",
             " tm_range_min    =   999999999",
             " tm_range_max    =   999999999",
             " spin_period     =   4.0000000000000000     ",
             "", " MODIFY METADATA....", dashes(19), "",
             " new file_class          =Spectrogram",
             " new measurement_type    =B-AC Magnetic field spectra",
             " new data_fill_val.      =-0.1000E+31",
             " new data_form           =Matrix",
             " new data_format         =(5(E11.4,2x),E11.4)",
             " new data_dimension      = " + i11(6) + " " + i11(kern / 2),
             " new data_type           =FLT",
             " new data_label          =BxR ; BxI ; ByR ; ByI ; BzR ; BzI",
             " new data_units          =nT ; nT ; nT ; nT ; nT; nT",
             " new coordinate          =GSE",
             " new block number        = " + i11(block_number),
             "", "",
             " new sub_title           = test waveform",
             " new time_resolution     =  " + time_res,
             " new frequency_resolution=  " + freq_res,
             "",
             " spectra_kernel_size   = " + i11(kern),
             " spectra_shift_size    = " + i11(shift),
             " spectra_wheighting    =n",
             ""});
  return t;
}

Lines array_log(int kern, int m_kern) {
  return {"   Data Vector for window acquisition         :  " + i11(3) + " " + i11(kern),
          "   Data Vector for calibration processing     :  " + i11(6) + " " + i11(kern),
          "   Float   working 1D array dimension         :  " + i11(kern),
          "   Float   Weight  1D array dimension         :  " + i11(kern),
          "   Complex working 1D array dimension         :  " + i11(kern),
          "   Character 1D array dimension for index     :  " + i11(kern),
          "   Character 1D array dimension for ext_index :  " + i11(kern),
          "   Float   sine table 1D array dimension      :  " + i11(m_kern),
          "   Float cosine table 1D array dimension      :  " + i11(m_kern)};
}

Lines setup(int kern, int m_kern) {
  Lines t = {" Allocate memory begin"};
  append(t, array_log(kern, m_kern));
  append(t, {" Allocate memory done...",
             " total power   of the weihting function :    1.00000000    ",
             " rms amplitude of the weihting function :    1.00000000    ",
             "", " READING / MODIFY / WRITING DATA...", dashes(31)});
  return t;
}

Lines report(int in_blocks, int to_read, int read, int n_win, int written) {
  Lines t = {"", " CHECKING NORMAL TERMINATION :", dashes(29), "",
             " Number of blocks of input file:  " + i11(in_blocks),
             " Number of blocks to be read   :  " + i11(to_read),
             " Number of blocks in fact read :  " + i11(read),
             " Number of blocks missing      :  " + i11(to_read - read)};
  if (read < to_read) append(t, {"", " -> There was unread blocks !!!"});
  else t.push_back(" OK, all requested blocks has been read");
  append(t, {"", " Number of blocks expected to be written :  " + i11(n_win),
             " Number of blocks effectively written    :  " + i11(written),
             " Number of blocks missing                :  " + i11(n_win - written)});
  if (written != n_win) append(t, {"", " -> There has been data gaps "});
  else t.push_back(" OK, no data gap");
  append(t, stage("End of part V"));
  return t;
}

Lines output_assembly(const std::string& first, const std::string& last) {
  Lines t = {"", " OPENING ZSF OUTPUT FILE & WRITING NEW METADATA....", dashes(50),
             " new time resolution     =  0.50000000000000000     ",
             "", " Opening file spec.zsf", "", " Writing ZSF file header", " Writing mandatory parameters...",
             " Writing optional  parameters...",
             "", " First block index from Output Mand. Param. : " + first,
             " Last  block index from Output Mand. Param. : " + last, " Done...",
             "", " WRITING OLD CONSTANT DATA and NEW ONES...", dashes(41), " Done...",
             "", " WRITING INDEXED DATA...", dashes(23), " Done...",
             "", " TERMINATE AND CLOSE ZSF OUTPUT FILE", dashes(35), " Writing normal tail file...",
             " Done ! closing unit file  " + i11(2), " Done..."};
  append(t, stage("End of part VI"));
  return t;
}

// Everything up to the first window's fill, for n_kern 8 and n_shift 4.
Lines before_first_window(int n_win = 3) {
  Lines t = dialogue(8, 4, "n");
  append(t, metadata_read());
  append(t, constants_and_header(8, 4, 4 * n_win, " 0.50000000000000000     ", "  1.0000000000000000     "));
  append(t, setup(8, 3));
  append(t, {"", " Reading and processing all blocks, supposed equal to  " + i11(4 * n_win), dashes(39), "",
             " Positionning at begin of data done", " Input file positionned on START INDEXED_DATA line", "",
             " processing of  " + i11(n_win) + "  windows ", dashes(38), "",
             " sample_rate=   8.0000000000000000     ", " time res ms= " + i11(125),
             "", " first block read : 2001-02-03T04:05:00.000000Z"});
  return t;
}

Lines end_of_data_warning() {
  return {" -> WARNING ! end of indexed data on unit  " + i11(1), "     END INDEXED_DATA"};
}

// ----------------------------------------------------- expected output file

const std::string spectrogram_description[12] = {
    "Class of this file is \"Spectrogram\", indexed by time. Spectrogram class is also",
    "called MatTime. This is a temporal series of data blocks. Each block begins",
    "with the INDEX value (for example ISO epoch) and INDEX_EXTENSION values.",
    "The rest of the block is a series of data values, over several lines,",
    "according to the DATA_FORMAT value. The number of values per line is the first",
    "dimension of the matrix, the number of lines is  the second dimension of the",
    "matrix. In case of Spectrogram class rather than MatTime, each line of",
    "the  matrix is a frequency-dependant vector. Sample rate given in CONSTANT_DATA,",
    "correspond to the initial WaveForm or Vectime data, whereas the time_resolution",
    "given in the OPTIONAL_PARAMETERS correspond to the time period between two",
    "spectra. Frequency resolution between two rays is given OPTIONAL_PARAMETERS,",
    "and start from zero. Spectra can be overlapped."};

// The output file from its mandatory section on, with the creation date and
// the date of the new history line masked.
Lines expected_file(int kern, int shift, int blocks, const std::string& first, const std::string& last,
                    const std::string& time_res, const std::string& freq_res, const Lines& data) {
  const std::string sep = rt::testing::zsf_separator('-');
  Lines f = {sep, "START MANDATORY_PARAMETERS", "",
             zsf_par("FILE_NAME", "STR", "spec.zsf"), zsf_par("FILE_CLASS", "STR", "Spectrogram"),
             zsf_par("FILE_FORMAT_VERSION", "STR", "Kestan_Format_File V 2.3"),
             zsf_par("FILE_CREATION_DATE", "STR", "{*}"), ""};
  append(f, mission_lines());
  append(f, {zsf_par("MEASUREMENT_TYPE", "STR", "B-AC Magnetic field spectra"), ""});
  append(f, index_lines());
  append(f, {
             zsf_par("INDEX_EXTENSION_LABEL", "STR", "none"), zsf_par("INDEX_EXTENSION_TYPE", "STR", "none"),
             zsf_par("INDEX_EXTENSION_UNITS", "STR", "none"), zsf_par("INDEX_EXTENSION_FORMAT", "STR", "none"),
             zsf_par("INDEX_EXTENSION_LENGTH", "INT", "0"), "",
             zsf_par("DATA_LABEL", "STR", "BxR ; BxI ; ByR ; ByI ; BzR ; BzI"), zsf_par("DATA_TYPE", "STR", "FLT"),
             zsf_par("DATA_UNITS", "STR", "nT ; nT ; nT ; nT ; nT; nT"),
             zsf_par("DATA_FORMAT", "STR", "(5(E11.4,2x),E11.4)"), zsf_par("DATA_FORM", "STR", "Matrix"),
             zsf_par("DATA_DIMENSION", "INT", "    6 " + std::string(i11(kern / 2)).substr(6)),
             zsf_par("DATA_REPRESENTATION", "STR", "xyz Cartesian"), zsf_par("DATA_COORDINATE_SYSTEM", "STR", "GSE"),
             zsf_par("DATA_FILL_VALUE", "STR", "-0.1000E+31"), "",
             zsf_par("BLOCK_NUMBER", "INT", std::to_string(blocks)), zsf_par("BLOCK_FIRST_INDEX", "STR", first),
             zsf_par("BLOCK_LAST_INDEX", "STR", last), "",
             "END MANDATORY_PARAMETERS", sep, "START OPTIONAL_PARAMETERS", "",
             zsf_par("TIME_RESOLUTION", "DBL", time_res), zsf_par("FREQUENCY_RESOLUTION", "DBL", freq_res),
             zsf_par("TIME_SPAN_FROM", "STR", "2001-02-03T04:05:00.000000Z"),
             zsf_par("TIME_SPAN_TO", "STR", "2001-02-03T04:05:02.000000Z"), zsf_par("TITLE", "STR", "Test waves"),
             zsf_par("SUB_TITLE", "STR", "test waveform"), zsf_par("DISCIPLINE_NAME", "STR", "Space physics"),
             zsf_par("EXPERIMENT_PI_NAME", "STR", "Nobody"), zsf_par("EXPERIMENT_PI_MAIL", "STR", "nobody@example.org"), "",
             zsf_par("MISSION_DESCRIPTION", "TXT", "{"), "Test mission.}", "",
             zsf_par("EXPERIMENT_DESCRIPTION", "TXT", "{"), "Test experiment.}", "",
             zsf_par("INDEX_DESCRIPTION", "TXT", "{"), "Time in ISO format.}", "",
             zsf_par("INDEX_EXTENSION_DESCRIP", "TXT", "{"), "None.}", "",
             zsf_par("DATA_DESCRIPTION", "TXT", "{")});
  for (const std::string& l : spectrogram_description) f.push_back(l);
  f.back() += "}";
  append(f, {"", zsf_par("BLOCK_DESCRIPTION", "TXT", "{"), "One line per sample.}", "",
             zsf_par("FILE_ANOMALIES", "TXT", "{"), "None}", "",
             zsf_par("HISTORY", "TXT", "{"), "2021-03-04T05:06:07.089Z : ZEV_s300_unfold - ZEV_V5.1, February 2021",
             "{*} : ZEV_dynspec_make - ZEV_V5.1, February 2021}", "",
             "END OPTIONAL_PARAMETERS", "END METADATA", sep, "", "START DATA", "", sep, "START CONSTANT_DATA", "",
             zsf_var("SAMPLE_RATE", "DBL", "Hz", "  0.8000000E+01"), zsf_var("SPIN_PERIOD", "DBL", "second", "  0.4000000E+01"),
             "", zsf_var("FREQUENCY_FILTER_MIN", "FLT", "Hz", "  0.10"), zsf_var("FREQUENCY_FILTER_MAX", "FLT", "Hz", "  3.50"),
             zsf_var("FREQUENCY_CUT_OFF", "FLT", "Hz", "  0.05"), zsf_var("FREQUENCY_DETREND", "FLT", "Hz", "  0.01"),
             zsf_var("CALIB_KERNEL_SIZE", "INT", "None", "  512"), zsf_var("CALIB_SHIFT_SIZE", "INT", "None", "  256"), "",
             zsf_var("SPECTRA_KERNEL_SIZE", "INT", "None", i11(kern).substr(6)),
             zsf_var("SPECTRA_SHIFT_SIZE", "INT", "None", i11(shift).substr(6)),
             zsf_var("SPECTRA_WEIGHTING", "STR", "None", pad("n", 32)), "", "END CONSTANT_DATA", "",
             "START INDEXED_DATA"});
  append(f, data);
  append(f, {"END INDEXED_DATA", "END DATA", "END KESTAN_FORMAT_FILE"});
  return f;
}

// The output file's lines from its mandatory section on (its dates are
// masked in the expected lines).
Lines written_file(const std::string& text) {
  Lines lines = lines_of(text);
  std::size_t k = 0;
  while (k < lines.size() && lines[k] != "START MANDATORY_PARAMETERS") ++k;
  return Lines(lines.begin() + static_cast<std::ptrdiff_t>(k > 0 ? k - 1 : 0), lines.end());
}

// --------------------------------------------------------------------- tests

class DynspecMakeThreeWindows : public ::testing::TestWithParam<bool> {};

// The same transcript and file whether or not an empty line stands before
// the first data line (the positioning passes over it).
TEST_P(DynspecMakeThreeWindows, CosineAndSine) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.blank_after_start = GetParam();
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "STOP dynspec_make.exe           : NORMAL TERMINATION\n");
  ASSERT_TRUE(dir.exists("spec.zsf"));
  // tests/data: the whole transcript, and the spectrogram file from its
  // mandatory section on. Bins 1 to 4 of each block hold BxR, BxI, ByR, ByI,
  // BzR, BzI as the header comment of this file derives them.
  rt::testing::expect_golden({{"three_windows.out", r.out},
                              {"three_windows_spec.zsf", rt::testing::text_of(written_file(read_file(dir.file("spec.zsf"))))}});
}

Lines block(const std::string& tag, const std::string& bin1, const std::string& bz_bin3_on) {
  return {tag + ",", bin1, " 0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00,",
          " 0.1414E+01,  0.0000E+00,  0.0000E+00,  0.0000E+00, " + bz_bin3_on};
}

INSTANTIATE_TEST_SUITE_P(BlankLineBeforeData, DynspecMakeThreeWindows, ::testing::Bool());

TEST(DynspecMakeTranscript, FillValueInOneWindowAndDataEndingBeforeTheLastWindow) {
  // The header announces 16 lines but the data end after 13: the third
  // window is never complete. Line 10 holds the fill value in component 3.
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 13;
  in.announced = 16;
  in.fill_line = 9;
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "STOP dynspec_make.exe           : NORMAL TERMINATION\n");

  Lines t = before_first_window();
  append(t, {" first index      : 2001-02-03T04:05:00.000000Z",
             " =-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
             " Big loop on  " + i11(3) + "  calibration window",
             " =-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
             "first data block=   0.200000E+01   0.500000E+00   0.000000E+00",
             "first data block=   0.200000E+01   0.500000E+00   0.000000E+00",
             " *** fill val at 2001-02-03T04:05:00.500000Z"});
  append(t, end_of_data_warning());
  append(t, {"", " All blocks are read and written", dashes(31), " Deallocate all arays"});
  append(t, array_log(8, 3));
  t.push_back(" Deallocation done");
  append(t, stage("End of part IV"));
  append(t, report(16, 16, 13, 3, 2));
  append(t, output_assembly("2001-02-03T04:05:00.000000Z", "2001-02-03T04:05:00.500000Z"));
  append(t, {"", " -> INFO : dynspec_make / NORMAL TERMINATION", "           file spec.zsf created", "",
             "XXXXXXXXXX  E N D XXXXXXXXXX", " dynspec_make.exe           : NORMAL TERMINATION"});
  expect_same(lines_of(r.out), t);

  const std::string last_bin = " 0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00";
  const std::string last_fill = " 0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00, -0.1000E+31, -0.1000E+31";
  Lines data = block("2001-02-03T04:05:00.000000Z",
                     " 0.8000E+01,  0.0000E+00, -0.3500E+01,  0.0000E+00,  0.0000E+00,  0.0000E+00,",
                     " 0.1299E-15, -0.1500E+01,");
  data.push_back(last_bin);
  append(data, block("2001-02-03T04:05:00.500000Z",
                     " 0.1200E+02,  0.0000E+00, -0.5500E+01,  0.0000E+00, -0.1000E+31, -0.1000E+31,",
                     "-0.1000E+31, -0.1000E+31,"));
  data[7] = " 0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00, -0.1000E+31, -0.1000E+31,";
  data.push_back(last_fill);
  ASSERT_TRUE(dir.exists("spec.zsf"));
  expect_same(written_file(read_file(dir.file("spec.zsf"))),
              expected_file(8, 4, 2, "2001-02-03T04:05:00.000000Z", "2001-02-03T04:05:00.500000Z",
                            " 0.5000000000E+00", " 0.1000000000E+01", data));
}

TEST(DynspecMakeTranscript, GapFoundWhileShiftingRestartsTheWindowAtTheGapLine) {
  // 20 lines, the eleventh one second late: window 2 restarts at that line
  // and takes the next seven; window 3 meets the end of the data.
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 20;
  in.gap_from = 10;
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "STOP dynspec_make.exe           : NORMAL TERMINATION\n");

  Lines t = before_first_window(4);
  append(t, {" first index      : 2001-02-03T04:05:00.000000Z",
             " =-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
             " Big loop on  " + i11(4) + "  calibration window",
             " =-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
             "first data block=   0.200000E+01   0.500000E+00   0.000000E+00",
             " *** data gap at  : 2001-02-03T04:05:02.250000Z",
             "     diff= " + i11(1125) + "  ms rather than  " + i11(125),
             "     i.e.= " + i11(0) + " mn",
             "     vectors missing:  " + i11(8),
             "first data block=  -0.200000E+01   0.500000E+00   0.000000E+00"});
  append(t, end_of_data_warning());
  append(t, {"", " All blocks are read and written", dashes(31), " Deallocate all arays"});
  append(t, array_log(8, 3));
  t.push_back(" Deallocation done");
  append(t, stage("End of part IV"));
  append(t, report(20, 20, 20, 4, 2));
  append(t, output_assembly("2001-02-03T04:05:00.000000Z", "2001-02-03T04:05:02.250000Z"));
  append(t, {"", " -> INFO : dynspec_make / NORMAL TERMINATION", "           file spec.zsf created", "",
             "XXXXXXXXXX  E N D XXXXXXXXXX", " dynspec_make.exe           : NORMAL TERMINATION"});
  expect_same(lines_of(r.out), t);

  const std::string zeros = " 0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00,  0.0000E+00";
  Lines data = {"2001-02-03T04:05:00.000000Z,",
                " 0.8000E+01,  0.0000E+00, -0.3500E+01,  0.0000E+00,  0.0000E+00,  0.0000E+00,", zeros + ",",
                " 0.1414E+01,  0.0000E+00,  0.0000E+00,  0.0000E+00,  0.1299E-15, -0.1500E+01,", zeros,
                // Starts at the phase of -cos and -sin; values 4 and 5 of line 18.
                "2001-02-03T04:05:02.250000Z,",
                " 0.1800E+02,  0.0000E+00, -0.8500E+01,  0.0000E+00,  0.0000E+00,  0.0000E+00,", zeros + ",",
                "-0.1414E+01,  0.0000E+00,  0.0000E+00,  0.0000E+00, -0.1299E-15,  0.1500E+01,", zeros};
  ASSERT_TRUE(dir.exists("spec.zsf"));
  expect_same(written_file(read_file(dir.file("spec.zsf"))),
              expected_file(8, 4, 2, "2001-02-03T04:05:00.000000Z", "2001-02-03T04:05:02.250000Z",
                            " 0.5000000000E+00", " 0.1000000000E+01", data));
}

TEST(DynspecMakeTranscript, DataEndingWhileRefillingAfterAGap) {
  // The gap line starts window 2 at position 1 (found at i = 7 of the
  // refill); the data end three lines later, before the window is full.
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 14;
  in.announced = 20;
  in.gap_from = 10;
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 0);
  Lines t = before_first_window(4);
  append(t, {" first index      : 2001-02-03T04:05:00.000000Z",
             " =-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
             " Big loop on  " + i11(4) + "  calibration window",
             " =-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
             "first data block=   0.200000E+01   0.500000E+00   0.000000E+00",
             " *** data gap at  : 2001-02-03T04:05:02.250000Z",
             "     diff= " + i11(1125) + "  ms rather than  " + i11(125),
             "     i.e.= " + i11(0) + " mn",
             "     vectors missing:  " + i11(8)});
  append(t, end_of_data_warning());
  append(t, {" -> WARNING : dynspec_make: END", "    at k_block=" + i8(4), "    for  i_win=" + i8(2) + " i=" + i8(7),
             "", " All blocks are read and written", dashes(31), " Deallocate all arays"});
  append(t, array_log(8, 3));
  t.push_back(" Deallocation done");
  append(t, stage("End of part IV"));
  append(t, report(20, 20, 14, 4, 1));
  const Lines all = lines_of(r.out);
  expect_same(Lines(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), t.size()))), t);
}

TEST(DynspecMakeTranscript, EndOfFileWithoutClosingLinesInTheFirstWindow) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 5;
  in.announced = 16;
  in.closed = false;
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 1);
  Lines t = before_first_window();
  append(t, {" -> WARNING ! eof reached on unit  " + i11(1), " -> WARNING : dynspec_make: EOF REACHED ***",
             "    at k_block=" + i8(5), "    for  i_win=" + i8(1) + " i=" + i8(0), "",
             " -> WARNING : dynspec_make: EOF REACHED ***", "    during first window, so output empty file !!"});
  append(t, report(16, 16, 5, 3, 0));
  const Lines all = lines_of(r.out);
  expect_same(Lines(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), t.size()))), t);
}

TEST(DynspecMakeTranscript, SubMillisecondSamplingSkipsTheContinuityTest) {
  // 4000 samples per second: the expected step rounds to 0 ms.
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 12;
  in.sample_rate = "  0.4000000E+04";
  in.time_resolution = " 0.2500000000E-03";
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 0);
  const Lines out = lines_of(r.out);
  std::size_t k = 0;
  while (k < out.size() && out[k] != dashes(38)) ++k;
  ASSERT_LT(k + 15, out.size());
  const std::string skipped = "  *** time res < 1 msec. => test_block_continuity impossible";
  const std::string first = "first data block=   0.200000E+01   0.500000E+00   0.000000E+00";
  const Lines expected = {"", " *** time resolution is < 1 msec", "     maybe something will be wrong...",
                          " sample_rate=   4000.0000000000000     ", " time res ms= " + i11(0), skipped,
                          " first index      : 2001-02-03T04:05:00.000000Z",
                          " =-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
                          " Big loop on  " + i11(2) + "  calibration window",
                          " =-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-",
                          first, skipped, skipped, skipped, skipped, first};
  expect_same(Lines(out.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                    out.begin() + static_cast<std::ptrdiff_t>(k + 1 + expected.size())),
              expected);
}

TEST(DynspecMakeTranscript, WindowElevenEndsThePerWindowDetail) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 88;
  const RunResult r = run(dir, in, 8, 8, "n");
  EXPECT_EQ(r.status, 0);
  const Lines out = lines_of(r.out);
  std::size_t k = 0;
  while (k < out.size() && out[k].rfind(" Big loop on ", 0) != 0) ++k;
  ASSERT_LT(k + 2, out.size());
  EXPECT_EQ(out[k], " Big loop on  " + i11(11) + "  calibration window");
  const Lines loop(out.begin() + static_cast<std::ptrdiff_t>(k) + 2, out.begin() + static_cast<std::ptrdiff_t>(k) + 17);
  Lines expected(10, "first data block=   0.200000E+01   0.500000E+00   0.000000E+00");
  append(expected, {"", " /// no more details on windows calibration after i_win=10 ///", "", "",
                    " All blocks are read and written"});
  expect_same(loop, expected);
}

TEST(DynspecMakeTranscript, IncoherentSampleRateAndShortTrapeziumKernel) {
  // SAMPLE_RATE 10 against TIME_RESOLUTION 0.125: the rate becomes 8. The
  // trapezium needs n_kern above 63: the run stops after the allocation.
  TempDir dir("dynspec_transcript");
  Input in;
  in.sample_rate = "  0.1000000E+02";
  const RunResult r = run(dir, in, 32, 16, "trapezium");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, abort_stop);

  Lines t = dialogue(32, 16, "trapezium");
  append(t, metadata_read());
  Lines header = constants_and_header(32, 16, 0, "  2.0000000000000000     ", " 0.25000000000000000     ", true);
  for (std::string& l : header) {
    if (l.rfind(" spectra_wheighting", 0) == 0) l = " spectra_wheighting    =trapezium";
  }
  append(t, header);
  append(t, {" Allocate memory begin"});
  append(t, array_log(32, 5));
  append(t, {" Allocate memory done...", "", "*** error in dynspec_make: for apod, N_Kern must be > 32",
             "    Program aborted ! "});
  expect_same(lines_of(r.out), t);
  EXPECT_FALSE(dir.exists("spec.zsf"));
}

TEST(DynspecMakeTranscript, TrapeziumPowerAndRmsForSixtyFourPoints) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 0;
  const RunResult r = run(dir, in, 64, 64, "t");
  EXPECT_EQ(r.status, 1);
  Lines weights;
  for (const std::string& l : lines_of(r.out))
    if (l.find("weihting") != std::string::npos) weights.push_back(l);
  // (56 + 2 * (0 + 1/9 + 4/9 + 1)) / 64 summed in single precision, and its root.
  expect_same(weights, {" total power   of the weihting function :   0.923611104    ",
                        " rms amplitude of the weihting function :   0.961046875    "});
}

TEST(DynspecMakeTranscript, DataEndingInTheFirstWindowGivesAnEmptySpectrogram) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 5;
  in.announced = 16;
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "STOP dynspec_make.exe           : ABNORMAL TERMINATION, NO DATA\n");

  Lines t = before_first_window();
  append(t, end_of_data_warning());
  // The loop counter i has not been used by the window loop yet.
  append(t, {" -> WARNING : dynspec_make: END", "    at k_block=" + i8(5), "    for  i_win=" + i8(1) + " i=" + i8(0),
             "", " -> WARNING : dynspec_make: EOF REACHED ***", "    during first window, so output empty file !!"});
  append(t, report(16, 16, 5, 3, 0));
  append(t, output_assembly("None", "None"));
  append(t, {"", " -> INFO : dynspec_make / NORMAL TERMINATION", "           file spec.zsf created with no data", "",
             "XXXXXXXXXX  E N D XXXXXXXXXX"});
  expect_same(lines_of(r.out), t);

  ASSERT_TRUE(dir.exists("spec.zsf"));
  expect_same(written_file(read_file(dir.file("spec.zsf"))),
              expected_file(8, 4, 0, "None", "None", " 0.5000000000E+00", " 0.1000000000E+01", {}));
}

TEST(DynspecMakeTranscript, HeaderAnnouncingNoDataGivesAnEmptySpectrogram) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.lines = 0;
  const RunResult r = run(dir, in, 8, 8, "n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "STOP dynspec_make.exe           : ABNORMAL TERMINATION, NO DATA\n");

  // n_win = (0 - 8) / 8 + 1 = 0 and n_read = 8 + (0 - 1) * 8 = 0.
  Lines t = dialogue(8, 8, "n");
  append(t, metadata_read());
  append(t, constants_and_header(8, 8, 0, "  1.0000000000000000     ", "  1.0000000000000000     "));
  append(t, setup(8, 3));
  append(t, {"", "*** WARNING dynspec_make: BLOCK NUMBER =0, NO DATA ***", "     NEW FILE CLOSED WITH NO DATA"});
  append(t, report(0, 0, 0, 0, 0));
  Lines out = output_assembly("None", "None");
  out[3] = " new time resolution     =   1.0000000000000000     ";
  append(t, out);
  append(t, {"", " -> INFO : dynspec_make / NORMAL TERMINATION", "           file spec.zsf created with no data", "",
             "XXXXXXXXXX  E N D XXXXXXXXXX"});
  expect_same(lines_of(r.out), t);

  ASSERT_TRUE(dir.exists("spec.zsf"));
  expect_same(written_file(read_file(dir.file("spec.zsf"))),
              expected_file(8, 8, 0, "None", "None", " 0.1000000000E+01", " 0.1000000000E+01", {}));
}

TEST(DynspecMakeTranscript, ShiftLargerThanKernelIsRefusedBeforeAnyFile) {
  TempDir dir("dynspec_transcript");
  const RunResult r = run(dir, Input{}, 8, 9, "n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, abort_stop);
  Lines t = dialogue(8, 9, "n");
  append(t, {"", "*** error in dynspec_make: N_shift=" + i8(9) + "  must be > 2 and < N_Kern",
             "    common value is N_shift = N_Kern (no overlapping)", "    Program aborted ! "});
  expect_same(lines_of(r.out), t);
  EXPECT_FALSE(dir.exists("spec.zsf"));
}

TEST(DynspecMakeTranscript, TwoValuesPerLineAreRefusedAfterTheMetadata) {
  TempDir dir("dynspec_transcript");
  Input in;
  in.dimension = 2;
  const RunResult r = run(dir, in, 8, 4, "n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, abort_stop);
  Lines t = dialogue(8, 4, "n");
  append(t, metadata_read());
  append(t, {"", " -> ERROR dynspec_make: DATA_DIMENSION(1) of INPUT FILE < 3 ***", " -> manda_param%FILE_CLASS=VecTime",
             " -> PROGRAM ABORTED !!!"});
  expect_same(lines_of(r.out), t);
  EXPECT_FALSE(dir.exists("spec.zsf"));
}

TEST(DynspecMakeTranscript, UnknownWeightingIsRefusedAfterTheEcho) {
  TempDir dir("dynspec_transcript");
  const RunResult r = run(dir, Input{}, 8, 4, "Hanning");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, abort_stop);
  Lines t = dialogue(8, 4, "Hanning");
  append(t, {"", "*** error in dynspec_make: apod not valid, only \"t\" or \"n\"", "    Program aborted ! "});
  expect_same(lines_of(r.out), t);
  EXPECT_FALSE(dir.exists("spec.zsf"));
}

}  // namespace

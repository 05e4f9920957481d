// Whole ZSF files as the library writes them, compared byte for byte with
// the layout written out by hand: a VecTime file of reals, a VecTime file of
// integers with a status and phase extension, a WaveForm and a Spectrogram
// file; and the full console transcript of reading a sparse hand-made file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/fixed_text.hpp"
#include "test_support.hpp"
#include "zsf/testing/zsf_text.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::testing::zsf_par;
using rt::testing::zsf_var;

using rt::fit;
using namespace zsf;
using namespace zsf_test;

using lines = std::vector<std::string>;

// Twenty-four characters, with the milliseconds padded to three digits: the 65 of the fixed clock
// becomes .065. A stamp taken from the local time of that clock would read 18:08 instead of 09:08.
const std::string now_text = "2026-12-17T09:08:07.065Z";  // the fixed clock below
const std::string dash_sep = rt::testing::zsf_separator('-');
const std::string dashes72 = " " + std::string(72, '-');

std::string pad(std::string_view s, std::size_t n) { return fit(s, n); }



// A free-form integer item: one blank, then the integer right-aligned in 11.
std::string int_item(long n) {
  char b[32];
  std::snprintf(b, sizeof b, " %11ld", n);
  return b;
}

// The two lists must be different vectors, because insert may not take its range from the vector
// it is growing.
void add(lines& to, const lines& more) { to.insert(to.end(), more.begin(), more.end()); }

// The last line gets its newline too, so the result compares directly with file contents and
// console output, and an empty entry stands for a blank line.
std::string joined(const lines& all) {
  std::string s;
  for (const std::string& l : all) s += l + "\n";
  return s;
}

// The three times have six decimals and are 27 characters long, which fills the index format (a27)
// exactly. They lie 0.25 s apart, in step with the time resolution of 0.25 and the sample rate of
// 4.0 in the first scenario.
const std::string t0 = "2020-02-05T15:00:00.000000Z";
const std::string t1 = "2020-02-05T15:00:00.250000Z";
const std::string t2 = "2020-02-05T15:00:00.500000Z";

// The records and arrays of the library are globals that outlive a test. The fixture empties the
// arrays, since whether one is allocated can change what the writer puts out, as the phase array
// does in WaveFormHeaderLinesByExtension. It does not reset the records: a test that needs their
// defaults has to call zsf_set_default_init, directly or through common_mandatory.
class ZsfFileLayout : public testing::Test {
 protected:
  void SetUp() override {
    rt::FixedClock c;
    c.utc = {2026, 12, 17, 9, 8, 7, 65};
    c.local = {2026, 12, 17, 18, 8, 7, 65};  // the same moment nine hours ahead
    rt::set_fixed_clock(c);
    for (auto* a : {&data_index, &status}) a->release();
    phase.release();
    r_data_vector.release();
    i_data_vector.release();
    r_data_matrix.release();
    i_data_matrix.release();
  }
  // Without this the fixed clock would stay in force for whatever test runs next in the same
  // process, also for one that compares a stamp with the real time.
  void TearDown() override { rt::set_fixed_clock(std::nullopt); }

  // Writes the whole file from the records and arrays; returns the console.
  static std::string write_whole(const std::string& path) {
    return rt::testing::printed_by([&] { zsf_w_file(1, path); });
  }
};

// The width comes from the present size of the field, so the field must already have its full
// width. The calls in these tests come after zsf_set_default_init for that reason.
void set(std::string& field, std::string_view value) { field = fit(value, field.size()); }

// Sizes data_index to the number of texts and fills it from index 1. The number of texts has to
// agree with block_number, and the first and last text with block_first_index and
// block_last_index, or the file cannot be read back.
void set_index_texts(std::initializer_list<std::string> texts) {
  data_index.allocate(static_cast<std::int64_t>(texts.size()));
  std::int64_t i = 1;
  for (const std::string& t : texts) data_index(i++) = fit(t, index_len);
}

// The mandatory fields shared by the scenarios: a time index, a Cluster
// spacecraft, three blocks.
void common_mandatory() {
  // The reset comes first, so that fields a scenario leaves alone hold their defaults and not
  // values from an earlier test.
  zsf_set_default_init();
  mandatory_param& m = manda_param;
  set(m.file_format_version, "Kestan_Format_File V 2.3");
  set(m.mission_name, "CLUSTER");
  set(m.observatory_name, "Rumba");
  m.observatory_number = 1;
  set(m.index_label, "Time");
  set(m.index_type, "STR");
  set(m.index_units, "ISO_TIME");
  set(m.index_format, "(a27)");
  set(m.index_form, "Scalar");
  m.index_dimension = 1;
  set(m.index_properties, "Regularly Spaced");
  set(m.data_representation, "xyz Cartesian");
  set(m.data_coordinate_system, "GSE");
  set(m.data_fill_value, "1.e30");
  // These three lines belong together. The reader compares the first and last index it finds with
  // the two block fields and stops on a difference, so a scenario with fewer blocks changes the
  // number and the last index as a pair.
  m.block_number = 3;
  set(m.block_first_index, t0);
  set(m.block_last_index, t2);
}

// The setters build texts from the mandatory fields; the index extension text, for one, depends on
// mission, experiment and extension format. They must therefore run after those fields are set,
// and a test that wants its own description lines puts them in after this call.
void call_setters() {
  zsf_set_default_data_description();
  zsf_set_default_block_description();
  zsf_set_default_index_description();
  zsf_set_default_index_extension_descrip();
}

// ---- VecTime, real data, no index extension --------------------------------

TEST_F(ZsfFileLayout, VecTimeRealsFromDefaults) {
  common_mandatory();
  mandatory_param& m = manda_param;
  set(m.file_class, "VecTime");
  set(m.experiment_name, "FGM");
  set(m.experiment_mode, "Normal");
  set(m.measurement_type, "Magnetic field");
  set(m.index_extension_label, "No");
  set(m.index_extension_type, "STR");
  set(m.index_extension_units, "None");
  set(m.index_extension_format, "none");
  m.index_extension_length = 0;
  set(m.data_label, "B");
  set(m.data_type, "FLT");
  set(m.data_units, "nT");
  set(m.data_format, "(3e15.6)");
  set(m.data_form, "Vector");
  // For the form "Vector" the writer puts out the first number alone, so the second can stay 0.
  m.data_dimension = {3, 0};
  call_setters();
  optio_param.time_resolution = 0.25;
  set(optio_param.title, "FGM test field");
  set(optio_param.mission_description[0], "Cluster: four spacecraft");
  // Twenty-four characters is the shortest text zsf_get_current_date accepts; with 23 it stops the
  // program.
  std::string date(24, ' ');
  zsf_get_current_date(date);
  zsf_update_history(date, "ZEV_layout_test");
  const_data.sample_rate = 4.0;
  const_data.spin_period = 4.2605;

  set_index_texts({t0, t1, t2});
  r_data_vector.allocate(3, 3);
  // One row per block. With six digits after the point, 123456.7 is rounded to 0.123457E+06,
  // 1.0e30 equals the fill value set in common_mandatory, and the last number needs a negative
  // exponent.
  const float v[3][3] = {{1.5f, -2.25f, 0.001f}, {0.0f, 100.0f, -0.5f}, {123456.7f, 1.0e30f, -9.9999e-6f}};
  // The arrays count from 1 and take the component first, while the C++ table counts from 0 and
  // takes the block first, hence the swapped and shifted subscripts.
  for (int i = 1; i <= 3; ++i)
    for (int c = 1; c <= 3; ++c) r_data_vector(c, i) = v[i - 1][c - 1];

  const std::string path = temp_path("vec_flt.zsf");
  const std::string console = write_whole(path);

  // The whole file, derived by hand: tests/data/vectime_reals.zsf.
  rt::testing::expect_golden({{"vectime_reals.zsf", rt::testing::read_file(path)}});

  // The writer's console: tests/data/vectime_reals_write.out (the opening
  // line holds the temporary path).
  EXPECT_TRUE(rt::testing::same_transcript(rt::testing::golden("vectime_reals_write.out"), console));
  EXPECT_EQ(rt::testing::count_of(console, "\n Opening file " + path + "\n"), 1);
  // The writer also changes the records: it stores the stamp of the clock and the last part of the
  // path as the file name, neither of which the scenario had set.
  EXPECT_EQ(fit(now_text, par_len), manda_param.file_creation_date);
  EXPECT_EQ(fit("vec_flt.zsf", par_len), manda_param.file_name);
}

// ---- VecTime, integer data, status and phase extension -----------------

TEST_F(ZsfFileLayout, VecTimeIntegersWithStatusAndPhase) {
  common_mandatory();
  mandatory_param& m = manda_param;
  set(m.file_class, "VecTime");
  set(m.experiment_name, "ZORVA-SC");
  set(m.experiment_mode, "NBR");
  set(m.index_extension_label, "Status and Phase");
  set(m.index_extension_type, "STR");
  set(m.index_extension_units, "None");
  set(m.index_extension_format, "(a8,\",\",f7.2)");
  // The length is the total width of the extension format: 8 for the status, 1 for the comma and 7
  // for the phase make 16. The reader uses it to find where the values begin, so the two fields
  // must change together.
  m.index_extension_length = 16;
  set(m.data_label, "Search coil");
  set(m.data_type, "INT");
  set(m.data_units, "TM_counts");
  set(m.data_format, "(3i7)");
  set(m.data_form, "Vector");
  m.data_dimension = {3, 0};
  call_setters();
  // The closing brace belongs to the end of the text, so it has to leave this line once another
  // line follows it. The check after the reading expects "Hand made" without the brace.
  optio_param.history[0] = fit("Hand made}", txt_len);  // a line read from a file
  // The two extra blanks lie past the 24 characters of the stamp and must not appear in the
  // history line.
  zsf_update_history(now_text + "  ", "ZEV_layout_test");

  constant_data& k = const_data;
  set(k.ted_version, "TED_V2.1");
  set(k.tcor_option, "  TCOR");
  k.sample_rate = 25.0;
  k.volt_range_min = -5.0f;
  k.volt_range_max = 5.0f;
  k.tm_range_min = 0;
  k.tm_range_max = 4095;
  // Four of the nine elements are given. The others keep the unset marker 1.0e30, which the check
  // of element l2_c1 after the reading relies on.
  k.misalignment_matrix_l1_c1 = 1.0f;
  k.misalignment_matrix_l1_c2 = -0.0123f;
  k.misalignment_matrix_l2_c2 = 0.9998f;
  k.misalignment_matrix_l3_c3 = 1.0f;
  set(k.constant_time_measurement, "2001-02-18T19:16:17.550934Z");
  k.spin_period = 4.0;
  k.spin_gei_right_ascension = 12.5f;
  k.spin_gei_declination = -87.25f;
  k.mass_center_x = 12.345f;
  k.mass_center_y = 0.5f;
  k.euler_angle_first = 45.0f;
  // Given a value other than 1.0e30 on purpose: when the marker is found after the reading, it
  // must have been put there by the round trip and cannot be left over from this setup.
  k.frequency_detrend = 0.01f;

  set_index_texts({t0, t1, t2});
  status.allocate(3);
  phase.allocate(3);
  const char* words[3] = {"0A1B2C3D", "FFFF0000", "00000000"};
  const float phases[3] = {12.5f, -179.99f, 0.0f};
  for (int i = 1; i <= 3; ++i) {
    // A status element is 120 characters wide, of which the a8 field of the extension writes the
    // first eight.
    status(i) = fit(words[i - 1], status_len);
    phase(i) = phases[i - 1];
  }
  i_data_vector.allocate(3, 3);
  const std::int32_t v[3][3] = {{100, -200, 30}, {0, 4095, -4096}, {1, 2, 3}};
  for (int i = 1; i <= 3; ++i)
    for (int c = 1; c <= 3; ++c) i_data_vector(c, i) = v[i - 1][c - 1];

  const std::string path = temp_path("vec_int.zsf");
  const std::string console = write_whole(path);

  // The whole file, derived by hand: tests/data/vectime_integers.zsf.
  rt::testing::expect_golden({{"vectime_integers.zsf", rt::testing::read_file(path)}});
  // The header format is the index format, one skipped column and the extension format, joined in
  // one pair of brackets. The quoted comma is passed on unchanged.
  EXPECT_NE(std::string::npos, console.find("     fmt_block_header=((a27),1x,(a8,\",\",f7.2))\n"));
  EXPECT_NE(std::string::npos, console.find("     fmt_block_data  =(3i7)\n"));

  // Reading it back gives the extension and the vectors again.
  status.release();
  phase.release();
  i_data_vector.release();
  rt::testing::printed_by([&] { zsf_r_file(1, path); });
  // The arrays were released before the reading, so being allocated here shows that the reader
  // sized them itself. The check also keeps the loop below from indexing an empty array.
  ASSERT_TRUE(status.allocated() && phase.allocated() && i_data_vector.allocated());
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(fit(words[i - 1], status_len), status(i)) << i;
    EXPECT_FLOAT_EQ(phases[i - 1], phase(i)) << i;
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(v[i - 1][c - 1], i_data_vector(c, i)) << c << "," << i;
  }
  // Set with two leading blanks above; they do not survive the round trip.
  EXPECT_EQ(fit("TCOR", par_len), const_data.tcor_option);
  EXPECT_FLOAT_EQ(12.345f, const_data.mass_center_x);
  EXPECT_FLOAT_EQ(-0.0123f, const_data.misalignment_matrix_l1_c2);
  EXPECT_EQ(1.0e30f, const_data.misalignment_matrix_l2_c1);
  EXPECT_EQ(4095, const_data.tm_range_max);
  EXPECT_EQ(1.0e30f, const_data.frequency_detrend);  // not read: DATA_UNITS is not "nT..."
  // The hand-made line and the one added by zsf_update_history.
  EXPECT_EQ(2, optio_param.bl_hi);
  EXPECT_EQ(fit("Hand made", txt_len), optio_param.history[0]);
}

// ---- WaveForm and Spectrogram, two blocks ---------------------------------

void matrix_mandatory(std::string_view file_class) {
  // Starts from the common fields and then replaces some of them, so this call has to stay first;
  // after the changes it would reset them all. Mission, block number and last index are among the
  // fields replaced.
  common_mandatory();
  mandatory_param& m = manda_param;
  set(m.file_class, file_class);
  set(m.mission_name, "GEOS");
  set(m.observatory_name, "GEOS-2");
  m.observatory_number = 2;
  set(m.experiment_name, "S300");
  set(m.experiment_mode, "ULF");
  set(m.index_extension_label, "Status");
  set(m.index_extension_type, "STR");
  set(m.index_extension_units, "None");
  set(m.index_extension_format, "(a4)");
  // Equal to the width of the single field a4.
  m.index_extension_length = 4;
  set(m.data_type, "FLT");
  set(m.data_units, "nT");
  set(m.data_form, "Matrix");
  m.block_number = 2;
  set(m.block_last_index, t1);
}

// Made for two blocks. The list must hold d1 * d2 * 2 numbers: 12 for the WaveForm case with {3,
// 2} and 16 for the Spectrogram case with {4, 2}.
void fill_matrix(std::int64_t d1, std::int64_t d2, const std::vector<float>& values) {
  r_data_matrix.allocate(d1, d2, 2);
  r_data_matrix.values() = values;
}

TEST_F(ZsfFileLayout, WaveFormTwoBlocksWithStatus) {
  matrix_mandatory("WaveForm");
  set(manda_param.data_format, "(3e14.6)");
  // Three components on a line, as the format (3e14.6) has it, and two such lines in a block.
  manda_param.data_dimension = {3, 2};
  call_setters();
  // Replaces what the setters may have put here, which is why it comes after call_setters. The
  // count ex_de must match the number of lines filled in.
  optio_param.experiment_description[0] = fit("S300 ULF waves", txt_len);
  optio_param.experiment_description[1] = fit("  search coil, three axes", txt_len);
  optio_param.ex_de = 2;
  // A count of 0 makes the writer put out "None.}" in place of the text, and the record then
  // counts that as one line. Both effects are checked below.
  optio_param.fi_an = 0;  // absent text
  const_data.sample_rate = 5.0;
  const_data.frequency_filter_min = 0.1f;
  const_data.frequency_filter_max = 2.5f;
  const_data.frequency_cut_off = 0.05f;
  const_data.frequency_detrend = 0.01f;
  const_data.calib_kernel_size = 1024;
  const_data.calib_shift_size = 512;

  set_index_texts({t0, t1});
  status.allocate(2);
  status(1) = fit("OK01", status_len);
  status(2) = fit("BAD2", status_len);
  // Storage order: component fastest, then line, then block.
  fill_matrix(3, 2, {1, 2, 3, 4, 5, 6, -1, 0.5f, 0.001f, 250, -0.0625f, 7});

  const std::string path = temp_path("wave.zsf");
  const std::string console = write_whole(path);

  // The whole file, derived by hand: tests/data/waveform_two_blocks.zsf.
  rt::testing::expect_golden({{"waveform_two_blocks.zsf", rt::testing::read_file(path)}});
  EXPECT_NE(std::string::npos, console.find("     fmt_block_header=((a27),1x,(a4))\n"));
  EXPECT_EQ(1, optio_param.fi_an);  // the writer counts the absent text as written

  // A copy, because the array is released before the reading. Exact equality can be asked for
  // here: the numbers have at most six significant digits, so the format (3e14.6) loses nothing.
  const std::vector<float> written = r_data_matrix.values();
  r_data_matrix.release();
  status.release();
  rt::testing::printed_by([&] { zsf_r_file(1, path); });
  EXPECT_EQ(written, r_data_matrix.values());
  EXPECT_EQ(fit("BAD2", status_len), status(2));
  EXPECT_EQ((std::array<std::int32_t, 2>{3, 2}), manda_param.data_dimension);
  EXPECT_EQ(512, const_data.calib_shift_size);
  // Leading blanks of a text line are kept, and the reader leaves the closing brace on the last
  // line. This brace is what zsf_update_history later takes off when it adds a line.
  EXPECT_EQ(fit("  search coil, three axes}", txt_len), optio_param.experiment_description[1]);
  EXPECT_EQ(fit("None.}", txt_len), optio_param.file_anomalies[0]);
}

TEST_F(ZsfFileLayout, SpectrogramTwoBlocksHeaderHoldsIndexOnly) {
  matrix_mandatory("Spectrogram");
  set(manda_param.data_format, "(4e12.4)");
  // Four values on a line, matching (4e12.4), and two lines in a block.
  manda_param.data_dimension = {4, 2};
  call_setters();
  optio_param.time_resolution = 60.0;
  optio_param.frequency_resolution = 0.5;
  set(optio_param.time_span_from, "2020-02-05T15:00:00Z");
  set(optio_param.sub_title, "  indented");
  const_data.sample_rate = 5.0;
  const_data.spectra_kernel_size = 512;
  const_data.spectra_shift_size = 256;
  set(const_data.spectra_weighting, "Hanning");

  set_index_texts({t0, t1});
  status.allocate(2);  // the header line of a spectrogram holds the index alone
  status(1) = fit("OK01", status_len);
  status(2) = fit("OK02", status_len);
  // The element (3, 2, 2) sits at offset 2 + 1 * 4 + 1 * 8 = 14 and is 1234.5678, chosen because
  // it has more digits than the format writes.
  fill_matrix(4, 2, {0.001f, 0.002f, 0.004f, 0.008f, 16, 32, 64, 128,  //
                     1.0e-10f, 2.5e-5f, 0.5f, 1.0e5f, 0, -1, 1234.5678f, 0.999f});

  const std::string path = temp_path("spectro.zsf");
  const std::string console = write_whole(path);

  // The whole file, derived by hand: tests/data/spectrogram_two_blocks.zsf.
  rt::testing::expect_golden({{"spectrogram_two_blocks.zsf", rt::testing::read_file(path)}});
  // The format reported still has the status part, although the header lines of the file carry the
  // index alone.
  EXPECT_NE(std::string::npos, console.find("     fmt_block_header=((a27),1x,(a4))\n"));

  // The status array is left allocated with OK01 and OK02, so the blank status found below shows
  // that the reader overwrote it.
  r_data_matrix.release();
  rt::testing::printed_by([&] { zsf_r_file(1, path); });
  EXPECT_EQ(2, r_data_matrix.extent(2));
  // With four digits after the point 1234.5678 is written as 0.1235E+04, and that is the value
  // which comes back.
  EXPECT_FLOAT_EQ(1235.0f, r_data_matrix(3, 2, 2));  // as written, in four digits
  EXPECT_FLOAT_EQ(128.0f, r_data_matrix(4, 2, 1));
  EXPECT_EQ(fit("", status_len), status(1));  // nothing stands where the status would be
  EXPECT_EQ(0.5, optio_param.frequency_resolution);
  EXPECT_EQ(fit("Hanning", span_len), const_data.spectra_weighting);
  EXPECT_EQ(256, const_data.spectra_shift_size);
}

// ---- reading a sparse hand-made file ---------------------------------------

lines absent(std::string_view key, std::string_view value) {
  // The report the reader prints for one missing keyword. The value is passed as text because the
  // marker may be a number or a word.
  return {" *   Keyword " + std::string(key) + " not found", "     Value set to " + std::string(value),
          "     file rewinded for next use"};
}

TEST_F(ZsfFileLayout, ReadingSparseFileTranscriptAndValues) {
  // The path differs from the FILE_NAME inside the file, minimal.zsf, which brings out the report
  // on the name mismatch.
  const std::string path = temp_path("renamed.zsf");
  // Besides the missing keywords, the data lines are irregular: two blank lines follow START
  // INDEXED_DATA, the last line has values with single blanks between them instead of fixed
  // columns, and it ends in a surplus fourth value, 99. The reader must take three values per line
  // and go on.
  rt::testing::write_file(path,
                  joined({
                      "START KESTAN_FORMAT_FILE",
                      "START METADATA",
                      zsf_par("FILE_NAME", "STR", "minimal.zsf"),
                      zsf_par("FILE_CLASS", "STR", "VecTime"),
                      zsf_par("MISSION_NAME", "STR", "GEOS"),
                      zsf_par("OBSERVATORY_NUMBER", "INT", "2"),
                      zsf_par("INDEX_FORMAT", "STR", "(a27)"),
                      zsf_par("INDEX_EXTENSION_LENGTH", "INT", "0"),
                      zsf_par("DATA_TYPE", "STR", "FLT"),
                      zsf_par("DATA_UNITS", "STR", "nT"),
                      zsf_par("DATA_FORMAT", "STR", "(3e15.6)"),
                      zsf_par("DATA_FORM", "STR", "Vector"),
                      zsf_par("DATA_DIMENSION", "INT", "3"),
                      zsf_par("BLOCK_NUMBER", "INT", "2"),
                      zsf_par("BLOCK_FIRST_INDEX", "STR", "2020-02-05T15:00:00.000000Z"),
                      zsf_par("BLOCK_LAST_INDEX", "STR", "2020-02-05T15:00:01.000000Z"),
                      zsf_par("TITLE", "STR", "Minimal"),
                      "PAR HISTORY                   (TXT): {",
                      "2020-02-06T10:00:00.000Z : hand made}",
                      "END METADATA",
                      "START DATA",
                      "VAR SAMPLE_RATE               (DBL), u=Hz        :   0.1000000E+01",
                      "VAR FREQUENCY_CUT_OFF         (FLT), u=Hz        :   0.05",
                      "START INDEXED_DATA",
                      "",
                      "   ",
                      "2020-02-05T15:00:00.000000Z   0.100000E+01   0.200000E+01   0.300000E+01",
                      "2020-02-05T15:00:01.000000Z  -0.400000E+01   5.5 6 99",
                      "END INDEXED_DATA",
                      "END DATA",
                      "END KESTAN_FORMAT_FILE",
                  }));
  // Clears what earlier tests left in the records, so the markers checked below cannot be confused
  // with old values.
  zsf_set_default_init();
  const std::string console = rt::testing::printed_by([&] { zsf_r_file(1, path); });

  // tests/data/sparse_file_read.out: every keyword the file lacks reported
  // with its default (the constant data of a "nT" file: the calibration group,
  // then the two doubles), the name mismatch, and the data and tail reading.
  // The opening line holds the temporary path.
  EXPECT_TRUE(rt::testing::same_transcript(rt::testing::golden("sparse_file_read.out"), console));
  EXPECT_EQ(rt::testing::count_of(console, "\n Opening file " + path + "\n"), 1);

  const mandatory_param& m = manda_param;
  EXPECT_EQ(fit("minimal.zsf", par_len), m.file_name);
  // A missing keyword leaves a marker in its field: "undefined" for texts, 999999999 for integers
  // and 1.0e30 for reals. The checks below go through the three kinds.
  EXPECT_EQ(fit("undefined", par_len), m.file_format_version);
  EXPECT_EQ(2, m.observatory_number);
  EXPECT_EQ(999999999, m.index_dimension);
  // The file gives the single number 3, and the second dimension becomes 1, not 0 and not the
  // marker.
  EXPECT_EQ((std::array<std::int32_t, 2>{3, 1}), m.data_dimension);
  EXPECT_EQ(2, m.block_number);
  const optional_param& o = optio_param;
  EXPECT_EQ(1.0e30, o.time_resolution);
  EXPECT_EQ(fit("Minimal", par_len), o.title);
  EXPECT_EQ(fit("undefined", span_len), o.time_span_to);
  EXPECT_EQ(0, o.mi_de);
  // A late line of the array, so the marker must have reached further than the first line of an
  // absent text.
  EXPECT_EQ(fit("undefined", txt_len), o.mission_description[49]);
  EXPECT_EQ(0, o.da_de);  // what the setters gave during the mandatory read is replaced
  EXPECT_EQ(1, o.bl_hi);
  EXPECT_EQ(fit("2020-02-06T10:00:00.000Z : hand made}", txt_len), o.history[0]);
  // Lines after the end of a text that is present are blank, whereas an absent text is filled with
  // "undefined".
  EXPECT_EQ(fit("", txt_len), o.history[1]);
  const constant_data& k = const_data;
  EXPECT_EQ(1.0, k.sample_rate);
  EXPECT_EQ(1.0e30, k.spin_period);
  EXPECT_FLOAT_EQ(0.05f, k.frequency_cut_off);
  EXPECT_EQ(1.0e30f, k.frequency_detrend);
  EXPECT_EQ(999999999, k.calib_shift_size);
  EXPECT_EQ(999999999, k.tm_range_max);  // not selected for a "nT" file
  EXPECT_EQ(fit("2020-02-05T15:00:01.000000Z", index_len), data_index(2));
  // With an extension length of 0 there is nothing to read for status and phase; they are still
  // given values, blanks for the one and -999.99 for the other.
  EXPECT_EQ(fit("", status_len), status(2));
  EXPECT_EQ(-999.99f, phase(1));
  EXPECT_EQ(-4.0f, r_data_vector(1, 2));
  EXPECT_EQ(5.5f, r_data_vector(2, 2));
  EXPECT_EQ(6.0f, r_data_vector(3, 2));
}

// ---- Section writers: number forms, texts and groups --------------------------

// Runs a section writer on a scratch file and returns what it wrote.
std::string section_text(void (*writer)(int)) {
  // The scratch file has the same path for each call and is written afresh. Opening is checked
  // with EXPECT because the ASSERT macros return without a value and so cannot stand in a function
  // that returns a string. The unit is closed before the file is read, so that the text is
  // complete on disk.
  const std::string path = temp_path("layout_section.txt");
  EXPECT_TRUE(rt::units::open_write(11, path));
  writer(11);
  rt::units::close(11);
  return rt::testing::read_file(path);
}

TEST_F(ZsfFileLayout, OptionalSectionEdgeForms) {
  zsf_set_default_init();
  set(manda_param.file_class, "Spectrogram");
  optio_param.time_resolution = -0.002;  // negative values are written
  set(optio_param.title, "undefined");   // the marker: no line
  set(optio_param.sub_title, "Undefined");
  optio_param.mission_description[0] = fit("Line one", txt_len);
  // A blank line in the middle of a text, followed by one that fills the whole width of 80
  // characters and leaves no column free for the closing brace.
  optio_param.mission_description[1] = fit("", txt_len);
  optio_param.mission_description[2] = std::string(80, 'x');
  // The count covers the blank line as well; the writer goes by this number and not by which lines
  // have content.
  optio_param.mi_de = 3;
  optio_param.experiment_description[0] = fit("a", txt_len);
  // Here the blank line is the last one, so the closing brace has no text before it.
  optio_param.experiment_description[1] = fit("", txt_len);
  optio_param.ex_de = 2;
  optio_param.fi_an = 0;

  // The whole section: tests/data/optional_section_edge_forms.txt.
  rt::testing::expect_golden({{"optional_section_edge_forms.txt", section_text(zsf_w_optio_param)}});
}

TEST_F(ZsfFileLayout, TimeResolutionForms) {
  struct row {
    double value;
    const char* text;  // "" : no line
  };
  // The number takes 17 characters with ten digits after the point. 1.0e-120 equals 0.1e-119, and
  // its three-digit exponent takes the place of the letter E. The value 1.0e30 is the unset marker
  // and gives no line, but its negative is an ordinary number and is written.
  const row rows[] = {
      {0.002, " 0.2000000000E-02"},   {0.0, " 0.0000000000E+00"},  {1.0e-120, " 0.1000000000-119"},
      {123456789012.5, " 0.1234567890E+12"}, {1.0e30, ""},       {-1.0e30, "-0.1000000000E+31"},
  };
  for (const row& r : rows) {
    // The records carry over from row to row, so each pass begins with a reset.
    zsf_set_default_init();
    set(manda_param.file_class, "VecTime");
    optio_param.frequency_resolution = 0.5;  // never written for a VecTime file
    optio_param.time_resolution = r.value;
    const std::string got = section_text(zsf_w_optio_param);
    const std::string head = dash_sep + "\nSTART OPTIONAL_PARAMETERS\n\n";
    const std::string line = *r.text ? "PAR TIME_RESOLUTION           (DBL): " + std::string(r.text) + "\n" : "";
    // The 40 characters added are the blank line and the MISSION_DESCRIPTION line with their
    // newlines. Comparing up to there shows that no other line, such as one for the frequency
    // resolution, stands between the two.
    EXPECT_EQ(head + line + "\nPAR MISSION_DESCRIPTION       (TXT): {\n", got.substr(0, head.size() + line.size() + 40))
        << r.value;
  }
}

TEST_F(ZsfFileLayout, ConstantSectionEdgeForms) {
  // After the reset the constants are unset, so the section should show the ones given a value
  // below, in the forms the golden file lays down.
  zsf_set_default_init();
  constant_data& k = const_data;
  k.ted_version = std::string(par_len, ' ');  // all blank counts as set
  // Its exponent has three digits once it is written as 0.1 times a power of ten, the same case as
  // in TimeResolutionForms.
  k.sample_rate = 1.0e-120;
  k.volt_range_min = -0.001f;
  k.volt_range_max = 1000.0f;
  k.tm_range_min = -9999;
  k.tm_range_max = 100000;
  k.misalignment_matrix_l2_c2 = 0.00006f;  // alone: no empty line around it
  set(k.constant_time_measurement, "   2001-02-18T19:16:17Z");
  k.spin_period = 1.0e100;  // not below 1.0e30: counts as unset
  k.mass_center_z = -12.5f;
  k.euler_angle_second = -0.5f;
  k.spectra_shift_size = 8;
  set(k.spectra_weighting, "  Hanning");

  // The whole section from the end of the metadata on:
  // tests/data/constant_section_edge_forms.txt.
  rt::testing::expect_golden({{"constant_section_edge_forms.txt", section_text(zsf_w_const_data)}});
}

// ---- Indexed data: reading faults, with their exact console lines -----------

// A small VecTime file: the header lines that matter and the data lines.
std::string vectime_file(const lines& header, const lines& data) {
  // The header is kept short, so the reader reports many missing keywords first; the tests skip
  // that part with console_after. DATA_UNITS is V, not nT, and DATA_DIMENSION is 3, so each data
  // line must yield three values. The closing lines END INDEXED_DATA, END DATA and END
  // KESTAN_FORMAT_FILE are not added here: a test that reads to the end passes them in with the
  // data.
  lines all{"START KESTAN_FORMAT_FILE",
            zsf_par("FILE_CLASS", "STR", "VecTime"),
            zsf_par("INDEX_FORMAT", "STR", "(a27)"),
            zsf_par("DATA_TYPE", "STR", "FLT"),
            zsf_par("DATA_UNITS", "STR", "V"),
            zsf_par("DATA_FORMAT", "STR", "(3e15.6)"),
            zsf_par("DATA_FORM", "STR", "Vector"),
            zsf_par("DATA_DIMENSION", "INT", "3")};
  add(all, header);
  all.push_back("START INDEXED_DATA");
  add(all, data);
  return joined(all);
}

// The console from the line after `from` on.
std::string console_after(const std::string& console, const std::string& from) {
  // The text searched for must end in a newline if the result is to begin with a whole line. When
  // it is missing, the result is a note with the full console, so that the comparison fails and
  // shows what was printed.
  const auto at = console.find(from);
  return at == std::string::npos ? "(no line " + from + ")\n" + console : console.substr(at + from.size());
}

const std::string reader_stop = "lib_rw_zsf.o/zsf_R_indexed_data : *** ERROR !! Program aborted !";
// These two lines end the part of the console that depends on the header, and the tests compare
// what comes after them. The wording has to match the reader's letter for letter, or console_after
// finds nothing.
const std::string found_line = "     keyword START INDEXED_DATA found, OK\n     no blank line aftet START INDEXED_DATA, OK\n";

// Each default value fills the 15 columns of the format (3e15.6). No separator is put between
// index and values; the leading blanks of the values serve for that.
std::string data_line(const std::string& index, const char* values = "   0.100000E+01   0.200000E+01   0.300000E+01") {
  return index + values;
}

TEST_F(ZsfFileLayout, ReaderStopsAtEndOfFileInsideData) {
  const std::string path = temp_path("short.zsf");
  lines data;
  // Five lines for a BLOCK_NUMBER of 6, so the file ends while the sixth block is being read. The
  // second is a single digit, which keeps the index at 27 characters for up to ten lines.
  for (int s = 0; s < 5; ++s) data.push_back(data_line("2020-02-05T15:00:0" + std::to_string(s) + ".000000Z"));
  rt::testing::write_file(path, vectime_file({zsf_par("INDEX_EXTENSION_LENGTH", "INT", "0"), zsf_par("BLOCK_NUMBER", "INT", "6"),
                                      zsf_par("BLOCK_FIRST_INDEX", "STR", "2020-02-05T15:00:00.000000Z"),
                                      zsf_par("BLOCK_LAST_INDEX", "STR", "2020-02-05T15:00:05.000000Z")},
                                     data));
  // A stop of the library is handed back in the Outcome together with the console printed up to
  // then, so the test itself goes on.
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
  // Ends the test when there was no stop, before r.stop is used.
  ASSERT_TRUE(r.stopped());
  EXPECT_EQ(rt::StopKind::error, r.stop->kind);
  EXPECT_EQ(reader_stop, r.stop_text());
  lines want{"     data(index(1)  =2020-02-05T15:00:00.000000Z",
             "     position of \"Z\" separator in index :" + int_item(27),
             "",
             " *** error ZSF_R_indexed_data",
             "           EOF encountered at # bloc " + int_item(6),
             "           last 4 index are:"};
  // The blocks count from 1 and the seconds from 0, so block 2 has second 1 and block 5, the last
  // one read, has second 4.
  for (int b = 2; b <= 5; ++b)
    want.push_back("           " + int_item(b) + " 2020-02-05T15:00:0" + std::to_string(b - 1) + ".000000Z");
  add(want, {" *** error ZSF_R_indexed_data", "     program aborted !!!"});
  EXPECT_EQ(joined(want), console_after(r.out, found_line));
}

TEST_F(ZsfFileLayout, ReaderStopsOnFirstIndexOfOtherLength) {
  const std::string path = temp_path("first.zsf");
  // Both texts name the same moment, but BLOCK_FIRST_INDEX has three decimals and the data line
  // six. The reader compares characters and not times, so it stops. It does this after the data
  // are read: the last index is already on the console.
  rt::testing::write_file(path, vectime_file({zsf_par("INDEX_EXTENSION_LENGTH", "INT", "0"), zsf_par("BLOCK_NUMBER", "INT", "1"),
                                      zsf_par("BLOCK_FIRST_INDEX", "STR", "2020-02-05T15:00:00.000Z"),
                                      zsf_par("BLOCK_LAST_INDEX", "STR", "2020-02-05T15:00:00.000000Z")},
                                     {data_line("2020-02-05T15:00:00.000000Z")}));
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
  EXPECT_EQ(reader_stop, r.stop_text());
  EXPECT_EQ(joined({
                "     data(index(1)  =2020-02-05T15:00:00.000000Z",
                "     position of \"Z\" separator in index :" + int_item(27),
                "     data_index(fin)=2020-02-05T15:00:00.000000Z",
                " *** error ZSF_R_indexed_data",
                "     BLOCK_FIRST_INDEX=2020-02-05T15:00:00.000Z",
                "     data_index(1)    =2020-02-05T15:00:00.000000Z",
                "",
                "     these two values should be identical !!!",
                "     Check INDEX_FORMAT and DATA_FORMAT in zsf file",
                " *** error ZSF_R_indexed_data",
                "     program aborted !!!",
            }),
            console_after(r.out, found_line));
}

TEST_F(ZsfFileLayout, ReaderCutsEveryIndexAtTheFirstLinesZ) {
  // The second line's index is shorter: it is still taken as 27 characters,
  // and its values from column 29 on, so its first value loses its "0".
  const std::string path = temp_path("cut.zsf");
  // In the second line the index takes 24 columns, and the blanks in columns 25 to 27 are counted
  // to it. Column 28 holds the digit 1 and is skipped as the separator, so the values start with
  // ".5" and the first one reads as 0.5 instead of 1.5.
  rt::testing::write_file(path, vectime_file({zsf_par("INDEX_EXTENSION_LENGTH", "INT", "0"), zsf_par("BLOCK_NUMBER", "INT", "2"),
                                      zsf_par("BLOCK_FIRST_INDEX", "STR", "2020-02-05T15:00:00.000000Z"),
                                      zsf_par("BLOCK_LAST_INDEX", "STR", "2020-02-05T15:00:01.000Z")},
                                     {data_line("2020-02-05T15:00:00.000000Z"), data_line("2020-02-05T15:00:01.000Z", "   1.5 2.5 3.5"),
                                      "END INDEXED_DATA", "END DATA", "END KESTAN_FORMAT_FILE"}));
  rt::testing::printed_by([&] { zsf_r_file(1, path); });
  // The three blanks do not stand in the way of the check on the last index, although
  // BLOCK_LAST_INDEX has 24 characters.
  EXPECT_EQ("2020-02-05T15:00:01.000Z   ", data_index(2));
  EXPECT_FLOAT_EQ(0.5f, r_data_vector(1, 2));
  EXPECT_FLOAT_EQ(2.5f, r_data_vector(2, 2));
}

TEST_F(ZsfFileLayout, ReaderStopsOnLastIndexMismatch) {
  const std::string path = temp_path("last.zsf");
  // The last line has a short index, so the first value starts at column 29 with its point;
  // ".100000E+01" is still 1.0. The values are therefore read without trouble, and it is the
  // seconds, 02 in the header against 01 in the data, that stop the reader.
  rt::testing::write_file(path, vectime_file({zsf_par("INDEX_EXTENSION_LENGTH", "INT", "0"), zsf_par("BLOCK_NUMBER", "INT", "2"),
                                      zsf_par("BLOCK_FIRST_INDEX", "STR", "2020-02-05T15:00:00.000000Z"),
                                      zsf_par("BLOCK_LAST_INDEX", "STR", "2020-02-05T15:00:02.000000Z")},
                                     {data_line("2020-02-05T15:00:00.000000Z"), data_line("2020-02-05T15:00:01.000Z")}));
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
  EXPECT_EQ(reader_stop, r.stop_text());
  EXPECT_EQ(joined({
                "     data(index(1)  =2020-02-05T15:00:00.000000Z",
                "     position of \"Z\" separator in index :" + int_item(27),
                "     data_index(fin)=2020-02-05T15:00:01.000Z   ",
                " *** error ZSF_R_indexed_data",
                "     BLOCK_LAST_INDEX =2020-02-05T15:00:02.000000Z",
                "     data_index(fin)  =2020-02-05T15:00:01.000Z   ",
                "",
                "     these two values should be identical !!!",
                "     Check INDEX_FORMAT & DATA_FORMAT in zsf file",
                " *** error ZSF_R_indexed_data",
                "     program aborted !!!",
            }),
            console_after(r.out, found_line));
}

TEST_F(ZsfFileLayout, ReaderStopsOnMissingValue) {
  const std::string path = temp_path("values.zsf");
  // The last line has two values where three are required. The console shows the line from column
  // 29 on, so of the three blanks after the index two remain, and the blanks at the end are
  // dropped. The stop comes while the block is read, before the line with the last index is
  // printed.
  rt::testing::write_file(path, vectime_file({zsf_par("INDEX_EXTENSION_LENGTH", "INT", "0"), zsf_par("BLOCK_NUMBER", "INT", "2"),
                                      zsf_par("BLOCK_FIRST_INDEX", "STR", "2020-02-05T15:00:00.000000Z"),
                                      zsf_par("BLOCK_LAST_INDEX", "STR", "2020-02-05T15:00:01.000000Z")},
                                     {data_line("2020-02-05T15:00:00.000000Z"),
                                      data_line("2020-02-05T15:00:01.000000Z", "   0.100000E+01   0.200000E+01   ")}));
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
  EXPECT_EQ(reader_stop, r.stop_text());
  EXPECT_EQ(joined({
                "     data(index(1)  =2020-02-05T15:00:00.000000Z",
                "     position of \"Z\" separator in index :" + int_item(27),
                " *** error ZSF_R_indexed_data",
                "     error reading file at block # " + int_item(2),
                "     FILE_CLASS= VecTime",
                "     DATA_TYPE = FLT",
                "     data_format=(3e15.6)",
                "     ligne(ipos2:255)=  0.100000E+01   0.200000E+01",
                " *** error ZSF_R_indexed_data",
                "     program aborted !!!",
            }),
            console_after(r.out, found_line));
}

TEST_F(ZsfFileLayout, ReaderStopsOnBadExtension) {
  const std::string path = temp_path("extension.zsf");
  // The extension is 4 + 1 + 6 = 11 columns wide and starts at column 29, after the comma that
  // follows the index. For reading, the quoted comma of the format is replaced by a one-column
  // skip, as work_fmt shows. The six columns for the phase then hold "  abc ", which is no number.
  // No values follow, yet the message is about the extension, so that is read first.
  rt::testing::write_file(path, vectime_file({zsf_par("INDEX_EXTENSION_LABEL", "STR", "Status,Phase"),
                                      zsf_par("INDEX_EXTENSION_FORMAT", "STR", "(a4,\",\",f6.2)"),
                                      zsf_par("INDEX_EXTENSION_LENGTH", "INT", "11"), zsf_par("BLOCK_NUMBER", "INT", "1"),
                                      zsf_par("BLOCK_FIRST_INDEX", "STR", "2020-02-05T15:00:00.000000Z"),
                                      zsf_par("BLOCK_LAST_INDEX", "STR", "2020-02-05T15:00:00.000000Z")},
                                     {data_line("2020-02-05T15:00:00.000000Z,OK01,  abc ,")}));
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
  EXPECT_EQ(reader_stop, r.stop_text());
  EXPECT_EQ(joined({
                "     data(index(1)  =2020-02-05T15:00:00.000000Z",
                "     position of \"Z\" separator in index :" + int_item(27),
                " *** error ZSF_R_indexed_data",
                "     error reading file at block # " + int_item(1),
                "     FILE_CLASS =VecTime",
                "     DATA_TYPE  =FLT",
                "     data_format=(3e15.6)",
                "     ind_e_label=Status,Phase",
                "     error in reading ind_ext:",
                "     ind_ext    =OK01,  abc",
                "     work_fmt   =(a4, 1x,f6.2)",
                " *** error ZSF_R_indexed_data",
                "     program aborted !!!",
            }),
            console_after(r.out, found_line));
}

TEST_F(ZsfFileLayout, ReaderWithoutExtensionLengthStopsCleanly) {
  // INDEX_EXTENSION_LENGTH absent: its marker 999999999 puts the extension
  // and the values beyond the line; the run must stop, not read out of range.
  const std::string path = temp_path("nolength.zsf");
  rt::testing::write_file(path, vectime_file({zsf_par("BLOCK_NUMBER", "INT", "1"),
                                      zsf_par("BLOCK_FIRST_INDEX", "STR", "2020-02-05T15:00:00.000000Z"),
                                      zsf_par("BLOCK_LAST_INDEX", "STR", "2020-02-05T15:00:00.000000Z")},
                                     {data_line("2020-02-05T15:00:00.000000Z")}));
  // The checks cover the kind of stop and its text, not the console lines.
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
  ASSERT_TRUE(r.stopped());
  EXPECT_EQ(rt::StopKind::error, r.stop->kind);
  EXPECT_EQ(reader_stop, r.stop_text());
}

TEST_F(ZsfFileLayout, TailReaderStopsWhenEndDataIsMissing) {
  const std::string path = temp_path("tail.zsf");
  // The data end properly, but END DATA is left out between the last two closing lines. The
  // indexed data are thus read in full, and the stop comes from the search for the tail keywords,
  // under the name get_pos.
  std::string text = vectime_file({zsf_par("INDEX_EXTENSION_LENGTH", "INT", "0"), zsf_par("BLOCK_NUMBER", "INT", "1"),
                                   zsf_par("BLOCK_FIRST_INDEX", "STR", "2020-02-05T15:00:00.000000Z"),
                                   zsf_par("BLOCK_LAST_INDEX", "STR", "2020-02-05T15:00:00.000000Z")},
                                  {data_line("2020-02-05T15:00:00.000000Z"), "END INDEXED_DATA",
                                   "END KESTAN_FORMAT_FILE"});
  rt::testing::write_file(path, text);
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_file(1, path); });
  EXPECT_EQ("lib_rw_zsf.o/get_pos            : *** ERROR !! Program aborted !", r.stop_text());
  EXPECT_EQ(rt::StopKind::error, r.stop->kind);
  // console_after drops the heading it searched for, so the heading is put back in front of the
  // rest before the comparison. If nothing follows the heading, an empty text is compared and the
  // check fails.
  EXPECT_EQ(joined({
                " Reading normal tail file...",
                "     Looking for END INDEXED_DATA...",
                "     OK",
                "     Looking for END DATA...",
                " *** Keyword END DATA not found",
                " *** Keyword  START INDEXED_DATA not found",
                " *** ZSF file not correct",
                " *** eof reached on ZSF file",
                "     Program aborted !!!",
            }),
            console_after(r.out, dashes72 + "\n Reading normal tail file...\n").empty()
                ? std::string()
                : " Reading normal tail file...\n" + console_after(r.out, dashes72 + "\n Reading normal tail file...\n"));
}

TEST_F(ZsfFileLayout, WriterRefusesNoBlockAfterItsConsoleLines) {
  // No block number, index texts or data are given after the reset, and the writer reports 0
  // blocks.
  zsf_set_default_init();
  set(manda_param.file_class, "VecTime");
  set(manda_param.index_format, "(a27)");
  set(manda_param.index_extension_format, "none");
  set(manda_param.data_format, "(3e15.6)");
  const std::string path = temp_path("noblock.txt");
  ASSERT_TRUE(rt::units::open_write(11, path));
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_w_indexed_data(11); });
  EXPECT_EQ("***  zsf_W_indexed_data : no block to write", r.stop_text());
  EXPECT_EQ(rt::StopKind::error, r.stop->kind);
  // With the extension format "none" the header format is the index format by itself in the outer
  // brackets, without the 1x that would join an extension to it.
  EXPECT_EQ(joined({dashes72, " Writing indexed data, nb. blocks=" + int_item(0), "     fmt_block_header=((a27))",
                    "     fmt_block_data  =(3e15.6)", " Please wait...", ""}),
            r.out);
  // The stop is expected before anything goes into the file, the line START INDEXED_DATA included.
  EXPECT_EQ("", rt::testing::read_file(path));
}

TEST_F(ZsfFileLayout, GeosPositionsWriteAPhaseWithACommaForTheirSkip) {
  // Phase rule through mission and mode; the "1x" of the extension format
  // becomes a written comma. The 120-character status is cut to its a6 field.
  common_mandatory();
  mandatory_param& m = manda_param;
  set(m.file_class, "VecTime");
  set(m.mission_name, "GEOS");
  set(m.experiment_mode, "POSITIONS");
  set(m.index_extension_label, "Status");
  set(m.index_extension_format, "(a6,1x,f7.2)");
  // The sum of the widths, 6 + 1 + 7. The label names the status alone; the phase is written
  // because the mission is GEOS and the mode POSITIONS.
  m.index_extension_length = 14;
  set(m.data_type, "FLT");
  set(m.data_format, "(3f10.1)");
  set(m.data_form, "Vector");
  m.data_dimension = {3, 0};
  m.block_number = 1;
  set(m.block_last_index, t0);
  set_index_texts({t0});
  status.allocate(1);
  phase.allocate(1);
  status(1) = fit("GOOD", status_len);
  // Rounded to -12.35 by f7.2, so the reading below is compared with the rounded number.
  phase(1) = -12.345f;
  r_data_vector.allocate(3, 1);
  r_data_vector.values() = {6378.1f, -0.04f, 42164.0f};
  const std::string path = temp_path("positions.zsf");
  write_whole(path);
  const lines got = rt::testing::lines_of(rt::testing::read_file(path));
  // Guards the subtraction below: size() is unsigned, and with fewer than four lines the index
  // would wrap around.
  ASSERT_GE(got.size(), 4u);
  // Three closing lines follow the data, so the fourth line from the end is the last data line.
  // Commas stand after the index, the status and the phase. The value -0.04 keeps its sign when it
  // is rounded to -0.0.
  EXPECT_EQ("2020-02-05T15:00:00.000000Z,GOOD  , -12.35,    6378.1      -0.0   42164.0", got[got.size() - 4]);
  phase.release();
  rt::testing::printed_by([&] { zsf_r_file(1, path); });
  EXPECT_FLOAT_EQ(-12.35f, phase(1));
  EXPECT_EQ(fit("GOOD", status_len), status(1));
}

// ---- History, description setters, header values --------------------------------

TEST_F(ZsfFileLayout, HistoryLines) {
  const std::string version = " - ZEV_V5.1, February 2021";
  zsf_set_default_init();
  optio_param.history[1] = fit("older line", txt_len);
  optio_param.bl_hi = 0;  // absent text: the new line becomes line 1
  zsf_update_history(now_text, "ZEV_first");
  EXPECT_EQ(1, optio_param.bl_hi);
  // The line is made of the stamp, " : ", the given text and the version, padded to the full
  // width.
  EXPECT_EQ(fit(now_text + " : ZEV_first" + version, txt_len), optio_param.history[0]);
  EXPECT_EQ(fit("older line", txt_len), optio_param.history[1]);

  optio_param.history[0] = fit("None.}", txt_len);  // as read from "None.}"
  optio_param.bl_hi = 1;
  zsf_update_history(now_text + "xyz", std::string(40, 'c') + "   ");
  EXPECT_EQ(2, optio_param.bl_hi);
  EXPECT_EQ(fit("None.", txt_len), optio_param.history[0]);
  // 24 + 3 + 40 + 3 = 70 characters, then the version cut after 10 of its characters.
  const std::string full = now_text + " : " + std::string(40, 'c') + " - ZEV_V5.1, ";
  ASSERT_EQ(80u, full.size());
  EXPECT_EQ(full, optio_param.history[1]);

  zsf_set_default_init();
  set(manda_param.file_class, "VecTime");
  optio_param.history[0] = fit("None.}", txt_len);
  // One character more than before: 24 + 3 + 41 + 3 = 71, which leaves nine columns for
  // "ZEV_V5.1,". The line now fills its 80 columns without a blank at the end, and the writer must
  // still add the closing brace, as the 81st character in the file.
  zsf_update_history(now_text, std::string(41, 'c'));
  const std::string text = section_text(zsf_w_optio_param);
  EXPECT_NE(std::string::npos,
            text.find("PAR HISTORY                   (TXT): {\nNone.\n" + now_text + " : " + std::string(41, 'c') +
                      " - ZEV_V5.1,}\n"));
}

TEST_F(ZsfFileLayout, HistoryNeverHoldsMoreThanFiftyLines) {
  zsf_set_default_init();
  // Ten updates more than the limit of txt_lin lines. The count has to stop at the limit, and the
  // lines must keep their full width.
  for (int k = 0; k < 60; ++k) zsf_update_history(now_text, "ZEV_step" + std::to_string(k));
  EXPECT_EQ(txt_lin, optio_param.bl_hi);
  for (const std::string& line : optio_param.history) EXPECT_EQ(static_cast<std::size_t>(txt_len), line.size());
}

TEST_F(ZsfFileLayout, ExtensionDescriptionTakesTheWidthCharacters) {
  // The two characters after the "a" are taken as they stand, whether digits or not, and leading
  // blanks of the format do not matter. "(a12" gives 12, but "(a8," gives "8," and "(a4)" gives
  // "4)", and the sentence expected below contains them in that form.
  const std::pair<const char*, const char*> rows[] = {
      {"(a12,1x,f7.2)", "12"}, {"  (a8,1x,f7.2)", "8,"}, {"(a4)", "4)"}};
  for (const auto& [format, width] : rows) {
    zsf_set_default_init();
    set(manda_param.mission_name, "CLUSTER");
    set(manda_param.experiment_name, "ZORVA-SC");
    set(manda_param.index_extension_format, format);
    zsf_set_default_index_extension_descrip();
    EXPECT_EQ(8, optio_param.ie_de);
    EXPECT_EQ(fit("Here, extended index contains a status word of " + std::string(width) + " characters, and the",
                  txt_len),
              optio_param.index_extension_descrip[5])
        << format;
    EXPECT_EQ(fit("corrected by TCOR, so the maximum error induced is 0.2 degrees.", txt_len),
              optio_param.index_extension_descrip[7]);
  }
  // The same experiment under another mission gets a text of five lines instead of eight, so both
  // names take part in the choice.
  zsf_set_default_init();
  set(manda_param.mission_name, "GEOS");
  set(manda_param.experiment_name, "ZORVA-SC");
  zsf_set_default_index_extension_descrip();
  EXPECT_EQ(5, optio_param.ie_de);
}

TEST_F(ZsfFileLayout, MandatoryValueShapes) {
  struct row {
    const char* data_form;
    std::array<std::int32_t, 2> dims;
    const char* dims_text;
  };
  // The second dimension is left out just for the form "Vector" with its capital letter, trailing
  // blanks ignored. With "vector" or an empty form both numbers are written, right-aligned to
  // columns 5 and 11 of the value.
  const row rows[] = {{"Vector   ", {3, 7}, "3"}, {"vector", {3, 7}, "    3     7"}, {"", {64, 120}, "   64   120"}};
  for (const row& r : rows) {
    zsf_set_default_init();
    // A negative length is written as it is, without a check. Single integers follow the colon and
    // one blank directly, with no padding to a fixed width.
    manda_param.index_extension_length = -3;
    manda_param.block_number = 86400;
    manda_param.data_form = fit(r.data_form, par_len);
    manda_param.data_dimension = r.dims;
    const lines got = rt::testing::lines_of(section_text(zsf_w_manda_param));
    ASSERT_EQ(45u, got.size());
    // Finds a line by its first 30 characters: "PAR " and the keyword padded to 26. The padding
    // matters, since it keeps DATA_FORM from matching DATA_FORMAT. When no line fits, "(none)" is
    // returned and the comparison fails.
    auto line = [&](std::string_view key) {
      for (const std::string& l : got)
        if (l.compare(0, 30, "PAR " + pad(key, 26)) == 0) return l;
      return std::string("(none)");
    };
    EXPECT_EQ("PAR INDEX_EXTENSION_LENGTH    (INT): -3", line("INDEX_EXTENSION_LENGTH"));
    EXPECT_EQ("PAR DATA_FORM                 (STR): " + std::string(rt::trim_right(r.data_form)), line("DATA_FORM"));
    EXPECT_EQ("PAR DATA_DIMENSION            (INT): " + std::string(r.dims_text), line("DATA_DIMENSION"));
    EXPECT_EQ("PAR BLOCK_NUMBER              (INT): 86400", line("BLOCK_NUMBER"));
  }
}

TEST_F(ZsfFileLayout, WaveFormHeaderLinesByExtension) {
  struct row {
    const char* label;
    const char* format;
    bool with_phase_array;
    const char* header;
  };
  // The phase appears when the label names it, the format is not "none" and the phase array is
  // allocated; the rows take away one condition at a time. Without the phase the status is still
  // written, but with "none" neither of them is, and the line ends after the index.
  const row rows[] = {
      {"Status and Phase", "(a8,1x,f7.2)", true, "2020-02-05T15:00:00.000000Z 0A1B2C3D   12.50"},
      {"Status", "(a8,1x,f7.2)", true, "2020-02-05T15:00:00.000000Z 0A1B2C3D"},
      {"Status and Phase", "(a8,1x,f7.2)", false, "2020-02-05T15:00:00.000000Z 0A1B2C3D"},
      {"Status and Phase", "none", true, "2020-02-05T15:00:00.000000Z"},
  };
  for (const row& r : rows) {
    matrix_mandatory("WaveForm");
    set(manda_param.index_extension_label, r.label);
    set(manda_param.index_extension_format, r.format);
    manda_param.index_extension_length = 16;
    set(manda_param.data_format, "(2f6.1)");
    // Two components on a single line per block, so a block takes two lines in the file: the
    // header line and one data line.
    manda_param.data_dimension = {2, 1};
    manda_param.block_number = 1;
    set(manda_param.block_last_index, t0);
    set_index_texts({t0});
    status.allocate(1);
    status(1) = fit("0A1B2C3D", status_len);
    if (r.with_phase_array) {
      phase.allocate(1);
      phase(1) = 12.5f;
    } else {
      // An earlier row may have left the array allocated, which would bring the phase back into
      // this row.
      phase.release();
    }
    r_data_matrix.allocate(2, 1, 1);
    r_data_matrix.values() = {1.0f, -2.0f};
    const std::string path = temp_path("wave_header.zsf");
    write_whole(path);
    const lines got = rt::testing::lines_of(rt::testing::read_file(path));
    ASSERT_GE(got.size(), 6u);
    // From the end: three closing lines, the data line, then the header line, hence the fifth from
    // last.
    EXPECT_EQ(r.header, got[got.size() - 5]) << r.label << " " << r.format;
    EXPECT_EQ("   1.0  -2.0", got[got.size() - 4]);
  }
}

TEST_F(ZsfFileLayout, ReaderTakesTheValueAfterTheCharacterFollowingTheColon) {
  const std::string path = temp_path("colon.zsf");
  // One rule per line. The character after the colon is skipped whatever it is, so "colon.zsf"
  // loses its c. The first four columns are not looked at, so XXX does as well as PAR, but the
  // keyword must start at column 5. The first colon ends the keyword part, so "a:b" stays whole.
  // Further blanks before a value are kept, and 40 characters are cut to the 32 of the field.
  rt::testing::write_file(path, joined({
                            "PAR FILE_NAME                 (STR):colon.zsf",
                            "XXX FILE_CLASS                (STR): a:b  ",
                            "PAR  MISSION_NAME             (STR): shifted",
                            "PAR OBSERVATORY_NAME          (STR):    three",
                            "PAR DATA_DIMENSION            (INT):    64   120",
                            "PAR TIME_SPAN_FROM            (STR): " + std::string(40, '7'),
                            "START INDEXED_DATA",
                        }));
  const std::string console = rt::testing::printed_by([&] { zsf_r_metadata(1, path); });
  // The test reads the metadata alone, without the sections after it, and so closes unit 1 itself.
  rt::units::close(1);
  EXPECT_EQ(fit("olon.zsf", par_len), manda_param.file_name);
  EXPECT_EQ(fit("a:b", par_len), manda_param.file_class);
  EXPECT_EQ(fit("undefined", par_len), manda_param.mission_name);  // keyword not at column 5
  EXPECT_EQ(fit("   three", par_len), manda_param.observatory_name);
  EXPECT_EQ((std::array<std::int32_t, 2>{64, 120}), manda_param.data_dimension);
  EXPECT_EQ(std::string(32, '7'), optio_param.time_span_from);
  EXPECT_NE(std::string::npos, console.find(" *  WARNING !!!,      open file is colon.zsf\n"
                                            "    while manda_param%file_name is olon.zsf\n"));
}

TEST_F(ZsfFileLayout, AbsentDataDimensionIsReportedTwice) {
  const std::string path = temp_path("nodim.zsf");
  // DATA_REPRESENTATION is given so that the report after the two on DATA_DIMENSION is the one on
  // DATA_COORDINATE_SYSTEM, which the search text below ends with.
  rt::testing::write_file(path, joined({zsf_par("FILE_NAME", "STR", "nodim.zsf"), zsf_par("DATA_FORM", "STR", "Vector"),
                                zsf_par("DATA_REPRESENTATION", "STR", "xyz"), "START INDEXED_DATA"}));
  const std::string console = rt::testing::printed_by([&] { zsf_r_metadata(1, path); });
  rt::units::close(1);
  // The two reports must follow each other directly, and afterwards both numbers of the dimension
  // hold the marker.
  const std::string twice = joined(absent("DATA_DIMENSION", "999999999")) + joined(absent("DATA_DIMENSION", "999999999"));
  EXPECT_NE(std::string::npos, console.find(twice + " *   Keyword DATA_COORDINATE_SYSTEM not found\n")) << console;
  EXPECT_EQ((std::array<std::int32_t, 2>{999999999, 999999999}), manda_param.data_dimension);
}

// A directory named as the file to read is reported as a directory.
TEST_F(ZsfFileLayout, DirectoryGivenAsInputIsReportedAsADirectory) {
  const std::string dir = temp_path("a_directory.zsf");
  std::filesystem::create_directories(dir);
  // On Linux a directory can be opened for reading and gives EISDIR only at the first read. For
  // the message to say that the file cannot be opened, the case has to be noticed when the file is
  // opened.
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_r_metadata(1, dir); });
  std::filesystem::remove(dir);
  EXPECT_EQ("lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !", r.stop_text());
  EXPECT_EQ(joined({"", " Opening file " + dir, " *** unable to open file : " + dir,
                    "     in subroutine zsf_R_metadata, on unit " + int_item(1), "     err= " + int_item(EISDIR),
                    " " + std::string(std::strerror(EISDIR)), "     program aborted !!!"}),
            r.out);
}

TEST_F(ZsfFileLayout, OpenFailuresAndShortDateText) {
  // The directory in the path does not exist, so the file cannot be created.
  const std::string bad = temp_path("no_such_dir/out.zsf");
  rt::testing::Outcome r = rt::testing::capture([&] { zsf_w_metadata(1, bad); });
  EXPECT_EQ("lib_rw_zsf.o/zsf_W_metadata     : *** ERROR !! Program aborted !", r.stop_text());
  EXPECT_EQ(rt::StopKind::error, r.stop->kind);
  EXPECT_EQ(joined({"", " Opening file " + bad, " *** unable to open file :" + bad, "     in subroutine zsf_W_metadata",
                    "     program aborted !!!"}),
            r.out);

  const std::string missing = temp_path("missing.zsf");
  r = rt::testing::capture([&] { zsf_r_metadata(1, missing); });
  EXPECT_EQ("lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !", r.stop_text());
  EXPECT_EQ(rt::StopKind::error, r.stop->kind);
  // Compared line by line, because the error number and its text come from the system; of those
  // two lines just the start of the first is checked.
  const lines out = rt::testing::lines_of(r.out);
  // The lines are indexed up to 6 below, so a shorter output has to end the test here.
  ASSERT_EQ(7u, out.size()) << r.out;
  EXPECT_EQ("", out[0]);
  EXPECT_EQ(" Opening file " + missing, out[1]);
  EXPECT_EQ(" *** unable to open file : " + missing, out[2]);
  EXPECT_EQ("     in subroutine zsf_R_metadata, on unit " + int_item(1), out[3]);
  EXPECT_EQ("     err= ", out[4].substr(0, 10));
  EXPECT_EQ("     program aborted !!!", out[6]);
  // A failed opening for reading must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(missing));

  // One character short of the 24 that the stamp needs, which stops the program and does not cut
  // the stamp.
  std::string short_date(23, ' ');
  r = rt::testing::capture([&] { zsf_get_current_date(short_date); });
  EXPECT_EQ("lib_rw_zsf.o/gdatiso            : *** ERROR !! Program aborted !", r.stop_text());
  EXPECT_EQ(joined({" *** error in gdatiso", " *** ABORTED !", " gdatiso : *** ABORTED ! DATISO < 24 CHARACTERS ***"}),
            r.out);
  // In a longer text the stamp takes the first 24 characters and the remaining six become blanks,
  // so none of the x characters may be left.
  std::string long_date(30, 'x');
  zsf_get_current_date(long_date);
  EXPECT_EQ(now_text + "      ", long_date);
}

}  // namespace

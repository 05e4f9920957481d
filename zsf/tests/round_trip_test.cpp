// A file written by the library reads back into equal records and arrays,
// for each class and data type, with and without index extension, and with
// the optional header fields set and unset.
#include <gtest/gtest.h>

#include <ostream>

#include "runtime/fixed_text.hpp"
#include "test_support.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::fit;
using namespace zsf;
using namespace zsf_test;

// One combination of class, type and formats to be written and read. The fields must agree with
// each other: data_format has to suit data_type, and ext_length is the width of one record in
// ext_format, 0 when there is no extension.
struct layout {
  const char* name;
  const char* file_class;
  const char* data_type;
  const char* data_format;
  std::int32_t d1, d2;
  const char* ext_label;   // INDEX_EXTENSION_LABEL
  const char* ext_format;  // INDEX_EXTENSION_FORMAT ("none": no extension)
  std::int32_t ext_length;
};

// A case shows as its name in test names and failure reports.
void PrintTo(const layout& c, std::ostream* os) { *os << c.name; }

// Must stay below 10, because fill_arrays appends the block number as the last digit of the
// seconds.
constexpr std::int32_t blocks = 7;

// Starts from the library defaults, which also clears what an earlier case left in the global
// records, then sets the mandatory fields. The first and last block index are missing here because
// fill_arrays takes them from the index values.
void fill_header(const layout& c) {
  zsf_set_default_init();
  mandatory_param& m = manda_param;
  m.file_class = fit(c.file_class, par_len);
  m.mission_name = fit("CLUSTER", par_len);
  m.observatory_name = fit("CLUSTER-1", par_len);
  m.observatory_number = 1;
  m.experiment_name = fit("ZORVA-SC", par_len);
  m.index_label = fit("Time", par_len);
  m.index_units = fit("ISO_TIME", par_len);
  m.index_format = fit("(a27)", par_len);
  m.index_dimension = 1;
  m.index_extension_label = fit(c.ext_label, par_len);
  m.index_extension_format = fit(c.ext_format, par_len);
  m.index_extension_length = c.ext_length;
  m.data_type = fit(c.data_type, par_len);
  m.data_units = fit("nT", par_len);
  m.data_format = fit(c.data_format, par_len);
  m.data_form = fit(std::string_view(c.file_class) == "VecTime" ? "Vector" : "Matrix", par_len);
  // A vector has no second dimension, so 1 is stored for it whatever the layout says.
  m.data_dimension = {c.d1, std::string_view(c.file_class) == "VecTime" ? 1 : c.d2};
  m.block_number = blocks;
  zsf_set_default_data_description();
  zsf_set_default_block_description();
  zsf_set_default_index_description();
  zsf_set_default_index_extension_descrip();
}

// Two loops are needed because the integer and real arrays have different types. The index, status
// and phase arrays are left alone.
void release_arrays() {
  for (auto* a : {&i_data_vector, &i_data_matrix}) a->release();
  for (auto* a : {&r_data_vector, &r_data_matrix}) a->release();
}

// Allocates the one data array that fits class and type and leaves the other three released, so
// that the comparison after reading also shows whether the reader picked the same array. Call it
// after fill_header, since it completes the global mandatory record.
void fill_arrays(const layout& c) {
  release_arrays();
  const bool vector = std::string_view(c.file_class) == "VecTime";
  const bool integers = std::string_view(c.data_type) == "INT";
  data_index.allocate(blocks);
  status.allocate(blocks);
  phase.allocate(blocks);
  for (int i = 1; i <= blocks; ++i) {
    data_index(i) = "2020-02-05T15:00:0" + std::to_string(i) + ".250000Z";
    // Six characters, "ST1001" to "ST1007", which fit the a8 and a12 status fields without being
    // cut.
    status(i) = fit("ST" + std::to_string(1000 + i), status_len);
    // Runs from -124.75 to 148.25 in steps of 45.5. Each value is exact in a float and in two
    // decimals, and "-124.75" just fills the seven places of f7.2.
    phase(i) = -170.25f + 45.5f * static_cast<float>(i);
  }
  manda_param.block_first_index = fit(data_index(1), par_len);
  manda_param.block_last_index = fit(data_index(blocks), par_len);
  const std::int64_t per_block = vector ? c.d1 : c.d1 * c.d2;
  // Different for each element and block of a case, so swapped elements or blocks are noticed. The
  // largest case has 12 elements: k=0, i=7 gives -77 and k=11, i=1 gives 396, or -19.25 and 99.0
  // after scaling, which need no more than four digits.
  auto value = [&](std::int64_t k, int i) { return static_cast<int>(k * 37 - i * 11); };
  if (vector && integers) i_data_vector.allocate(c.d1, blocks);
  if (vector && !integers) r_data_vector.allocate(c.d1, blocks);
  if (!vector && integers) i_data_matrix.allocate(c.d1, c.d2, blocks);
  if (!vector && !integers) r_data_matrix.allocate(c.d1, c.d2, blocks);
  for (int i = 1; i <= blocks; ++i)
    for (std::int64_t k = 0; k < per_block; ++k) {
      // Values exact in six significant digits, so e-forms give them back.
      const float r = static_cast<float>(value(k, i)) * 0.25f;
      // Blocks count from 1, but the elements inside a block are addressed as one flat run from 0,
      // for matrices as well.
      if (vector && integers) i_data_vector.block(i)[static_cast<std::size_t>(k)] = value(k, i);
      if (vector && !integers) r_data_vector.block(i)[static_cast<std::size_t>(k)] = r;
      if (!vector && integers) i_data_matrix.block(i)[static_cast<std::size_t>(k)] = value(k, i);
      if (!vector && !integers) r_data_matrix.block(i)[static_cast<std::size_t>(k)] = r;
    }
}

// The text read back: the last line carries the closing brace.
text_block expected_text(const text_block& written, std::int32_t count) {
  text_block out = written;
  const std::size_t last = static_cast<std::size_t>(count - 1);
  // The stored line is padded with blanks, so without trimming the last character would not show
  // whether a brace is there.
  std::string t(rt::trim_right(out[last]));
  if (t.empty() || t.back() != '}') t += '}';
  out[last] = fit(t, txt_len);
  return out;
}

// Pairs each text with its line count through member pointers, so one loop covers all eight. The
// expected text is derived from the record as it was in memory, since the brace appears just in
// what is read.
void expect_texts_read_back(const optional_param& written, const optional_param& read) {
  const std::pair<text_block optional_param::*, std::int32_t optional_param::*> texts[] = {
      {&optional_param::mission_description, &optional_param::mi_de},
      {&optional_param::experiment_description, &optional_param::ex_de},
      {&optional_param::index_description, &optional_param::in_de},
      {&optional_param::index_extension_descrip, &optional_param::ie_de},
      {&optional_param::data_description, &optional_param::da_de},
      {&optional_param::block_description, &optional_param::bl_de},
      {&optional_param::file_anomalies, &optional_param::fi_an},
      {&optional_param::history, &optional_param::bl_hi}};
  for (auto [lines, count] : texts) {
    // The counts are compared first and fatally, because the line loop relies on them. The failure
    // leaves this function but not the calling test.
    ASSERT_EQ(written.*count, read.*count);
    const text_block expected = expected_text(written.*lines, written.*count);
    for (std::int32_t k = 0; k < written.*count; ++k) EXPECT_EQ(expected[static_cast<std::size_t>(k)], (read.*lines)[static_cast<std::size_t>(k)]) << "line " << k + 1;
  }
}

// Everything but the description texts, which carry their braces.
void expect_single_values_equal(optional_param a, optional_param b) {
  for (optional_param* o : {&a, &b}) {
    o->mission_description = o->experiment_description = o->index_description = text_block{};
    o->index_extension_descrip = o->data_description = o->block_description = text_block{};
    o->file_anomalies = o->history = text_block{};
  }
  EXPECT_TRUE(a == b);
}

template <class T>
void expect_same_array(const data_array<T>& a, const data_array<T>& b) {
  ASSERT_EQ(a.allocated(), b.allocated());
  for (int d = 1; d <= 3; ++d) EXPECT_EQ(a.extent(d), b.extent(d));
  EXPECT_TRUE(a.values() == b.values());
}

class ZsfRoundTrip : public testing::TestWithParam<layout> {};

// Fills the global records and arrays, writes them, copies them, reads the file back into the same
// globals and compares these with the copies.
TEST_P(ZsfRoundTrip, RecordsAndArraysReadBackEqual) {
  const layout& c = GetParam();
  const rt::testing::FixedClockScope clock(stamp_time);
  fill_header(c);
  const_data.sample_rate = 25.0;
  const_data.frequency_filter_min = 0.1f;
  const_data.frequency_filter_max = 12.5f;
  const_data.frequency_cut_off = 0.35f;
  const_data.frequency_detrend = 0.01f;
  const_data.calib_kernel_size = 512;
  const_data.calib_shift_size = 256;
  const_data.misalignment_matrix_l2_c2 = 0.9875f;
  const_data.spin_gei_declination = -63.25f;
  const_data.ted_version = fit("TED 4.2", par_len);
  const_data.constant_time_measurement = fit("2020-02-05T15:00:00.000000Z", span_len);
  // The frequency resolution is looked up for spectrograms only, so a value set for another class
  // would not come back. 0.09765625 is the sample rate over the kernel size, 25 / 256, and is
  // exact in binary.
  if (std::string_view(c.file_class) == "Spectrogram") {
    const_data.spectra_kernel_size = 256;
    const_data.spectra_shift_size = 128;
    const_data.spectra_weighting = fit("Hanning", span_len);
    optio_param.frequency_resolution = 0.09765625;
  }
  fill_arrays(c);
  const std::string path = temp_path(std::string(c.name) + ".zsf");
  rt::testing::printed_by([&] { zsf_w_file(1, path); });

  // Reading overwrites the globals, so they are copied first. The copies are taken after the
  // write, so that they also hold what the writer itself changed in the records.
  const mandatory_param m = manda_param;
  const optional_param o = optio_param;
  constant_data k = const_data;
  // An absent double reads back as the double marker 1.0e30.
  if (k.spin_period == unset_double_from_real) k.spin_period = unset_double;
  const data_array<std::string> idx = data_index;
  const data_array<std::int32_t> iv = i_data_vector, im = i_data_matrix;
  const data_array<float> rv = r_data_vector, rm = r_data_matrix;
  const bool with_extension = c.ext_length != 0;
  const data_array<std::string> st = status;
  const data_array<float> ph = phase;

  // Without this, data left from the write could pass for data that was read.
  release_arrays();
  const std::string log = rt::testing::printed_by([&] { zsf_r_file(1, path); });

  EXPECT_TRUE(m == manda_param);
  expect_single_values_equal(o, optio_param);
  expect_texts_read_back(o, optio_param);
  EXPECT_TRUE(k == const_data);
  expect_same_array(idx, data_index);
  expect_same_array(iv, i_data_vector);
  expect_same_array(im, i_data_matrix);
  expect_same_array(rv, r_data_vector);
  expect_same_array(rm, r_data_matrix);
  std::int32_t ipha = 0;
  std::string fortmp;
  // Works on the header just read; ipha of 1 or more means that the extension format has a phase
  // field. The cases with a status alone have none, so their phases are not compared.
  test_pha(fortmp, ipha);
  for (int i = 1; i <= blocks; ++i) {
    if (with_extension) {
      // The six characters that were set must come back, padded with blanks to the full length.
      EXPECT_EQ(fit(st(i).substr(0, 6), status_len), status(i));
      if (ipha >= 1) {
        EXPECT_EQ(ph(i), phase(i));
      }
    } else {
      // Status and phase were filled before the write in these cases too, so the blanks and
      // -999.99 show that the reader resets both when the file has no extension.
      EXPECT_EQ(std::string(status_len, ' '), status(i));
      EXPECT_EQ(-999.99f, phase(i));
    }
  }
  EXPECT_NE(log.find(" done !\n"), std::string::npos);
  // Optional keywords may be reported as absent, but no keyword beginning with DATA may be.
  EXPECT_EQ(log.find("Keyword DATA"), std::string::npos) << log;
}

// The extension lengths follow from the formats: (a12,1x,f7.2) takes 12 + 1 + 7 = 20 characters.
// Each data format holds d1 values, so a 4 by 3 matrix needs (4i8) three times per block. The
// quoted-separator case puts a comma before each number, which has to be skipped on reading.
INSTANTIATE_TEST_SUITE_P(
    EachClassAndType, ZsfRoundTrip,
    testing::Values(
        layout{"vectime_flt", "VecTime", "FLT", "(3e15.6)", 3, 1, "No", "none", 0},
        layout{"vectime_int", "VecTime", "INT", "(3i8)", 3, 1, "No", "none", 0},
        layout{"vectime_flt_status_phase", "VecTime", "FLT", "(3e15.6)", 3, 1, "Status and Phase", "(a12,1x,f7.2)", 20},
        layout{"vectime_int_status", "VecTime", "INT", "(2i7)", 2, 1, "Status", "(a12)", 12},
        layout{"vectime_quoted_separator", "VecTime", "FLT", "(\",\",e14.6,\",\",e14.6)", 2, 1, "No", "none", 0},
        layout{"waveform_int", "WaveForm", "INT", "(4i8)", 4, 3, "No", "none", 0},
        layout{"waveform_flt_status", "WaveForm", "FLT", "(4e14.6)", 4, 3, "Status", "(a8)", 8},
        layout{"spectrogram_flt", "Spectrogram", "FLT", "(5e13.5)", 5, 2, "No", "none", 0}));

// Every optional single value and several multi-line texts set, then all
// left unset: both read back as written.
TEST(ZsfRoundTripHeader, EveryOptionalFieldSetAndUnset) {
  const rt::testing::FixedClockScope clock(stamp_time);
  const layout c{"all_optional", "VecTime", "FLT", "(3e15.6)", 3, 1, "No", "none", 0};
  // The set pass comes first, so the unset pass also shows that fill_header removes the earlier
  // values.
  for (bool set : {true, false}) {
    fill_header(c);
    if (set) {
      optional_param& o = optio_param;
      o.time_resolution = 0.002;
      o.time_span_from = fit("2020-02-05T15:00:00Z", span_len);
      o.time_span_to = fit("2020-02-05T16:00:00Z", span_len);
      o.title = fit("  A title with leading blanks", par_len);
      o.sub_title = fit("Sub title", par_len);
      o.discipline_name = fit("Space Physics", par_len);
      o.experiment_pi_name = fit("A. Scientist", par_len);
      o.experiment_pi_mail = fit("pi@example.org", par_len);
      o.mission_description[0] = fit("line one", txt_len);
      o.mission_description[1] = fit("", txt_len);
      o.mission_description[2] = fit("line three after a blank line", txt_len);
      // The count is given explicitly because the blank second line belongs to the text and does
      // not end it.
      o.mi_de = 3;
      o.file_anomalies[0] = fit(std::string(80, 'x'), txt_len);  // an 81-character line with its brace
      o.experiment_description[0] = fit("closed already}", txt_len);
      zsf_update_history("2021-03-04T05:06:07.089Z", "ZEV_round_trip");
    } else {
      optio_param.mi_de = 0;  // an absent text: written "None.}"
    }
    fill_arrays(c);
    const std::string path = temp_path(set ? "all_optional_set.zsf" : "all_optional_unset.zsf");
    rt::testing::printed_by([&] { zsf_w_file(1, path); });
    // Copied after the write because the counts are compared too: mi_de was 0 before it, but the
    // text read back has the one line "None.}".
    optional_param written = optio_param;
    if (!set) written.mission_description[0] = fit("None.", txt_len);  // written as "None.}"
    rt::testing::printed_by([&] { zsf_r_file(1, path); });
    expect_single_values_equal(written, optio_param);
    expect_texts_read_back(written, optio_param);
    if (set) {
      EXPECT_EQ(fit("  A title with leading blanks", par_len), optio_param.title);
      EXPECT_EQ(0.002, optio_param.time_resolution);
    } else {
      EXPECT_EQ(unset_double, optio_param.time_resolution);
      EXPECT_EQ(fit("None.}", txt_len), optio_param.mission_description[0]);
    }
  }
}

}  // namespace

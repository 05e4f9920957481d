// The section writers line by line: mandatory, optional and constant data,
// the indexed-data writer's refusal, and the tail.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

#include "runtime/fixed_text.hpp"
#include "runtime/units.hpp"
#include "test_support.hpp"
#include "zsf/testing/zsf_text.hpp"
#include "zsf/zsf.hpp"

namespace {

using rt::fit;
using namespace zsf;
using namespace zsf_test;

// Collects the lines from the first one equal to `from` through the next one equal to `to`, both
// included. Whole lines are compared, so a missing trailing blank or brace prevents a match.
// Without `from` the result is empty; without `to` it runs to the end of the input, so a test that
// checks only a few entries may not notice a missing end line.
std::vector<std::string> lines_between(const std::vector<std::string>& all, std::string_view from, std::string_view to) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& l : all) {
    if (l == from) in = true;
    if (in) out.push_back(l);
    if (in && l == to) break;
  }
  return out;
}

TEST(ZsfDefaults, ResetValuesAndMarkers) {
  zsf_set_default_init();
  EXPECT_EQ(fit("undefined", par_len), manda_param.block_last_index);
  EXPECT_EQ(0, manda_param.observatory_number);
  EXPECT_EQ((std::array<std::int32_t, 2>{0, 0}), manda_param.data_dimension);
  EXPECT_EQ(1.0e30, optio_param.time_resolution);
  // This is the float 1.0e30f widened to double, which is not equal to the double 1.0e30 used for
  // time_resolution. The two unset markers cannot be exchanged in an exact comparison.
  EXPECT_EQ(1.0000000150474662e30, optio_param.frequency_resolution);
  EXPECT_EQ(1.0000000150474662e30, const_data.spin_period);
  EXPECT_EQ(1.0e30, const_data.sample_rate);
  EXPECT_EQ(999999999, const_data.spectra_shift_size);
  EXPECT_EQ(1.0e30f, const_data.mass_center_z);
  EXPECT_EQ(fit("None", txt_len), optio_param.history[0]);
  EXPECT_EQ(fit("undefined", txt_len), optio_param.block_description[0]);
  // The count starts at 1, not 0, because the default text "None" already occupies the first line.
  EXPECT_EQ(1, optio_param.bl_hi);
  EXPECT_EQ(fit("undefined", span_len), optio_param.time_span_to);
}

// The clock is fixed before the writer runs, since the writer takes the creation date itself. It
// also stores that date in the record, padded to par_len, as the last check shows.
TEST(ZsfMandatoryWriter, HeaderJustAfterReset) {
  const rt::testing::FixedClockScope clock(stamp_time);
  zsf_set_default_init();
  const auto lines = section_lines(zsf_w_manda_param);
  ASSERT_EQ(45u, lines.size());
  EXPECT_EQ(rt::testing::zsf_separator('-'), lines[0]);
  EXPECT_EQ("START MANDATORY_PARAMETERS", lines[1]);
  EXPECT_EQ("PAR FILE_CREATION_DATE        (STR): 2021-03-04T05:06:07.089Z", line_of(lines, "PAR FILE_CREATION_DATE"));
  EXPECT_EQ("PAR OBSERVATORY_NUMBER        (INT): 0", line_of(lines, "PAR OBSERVATORY_NUMBER"));
  EXPECT_EQ("PAR DATA_DIMENSION            (INT):     0     0", line_of(lines, "PAR DATA_DIMENSION"));
  EXPECT_EQ("PAR BLOCK_NUMBER              (INT): 0", line_of(lines, "PAR BLOCK_NUMBER"));
  EXPECT_EQ("PAR BLOCK_LAST_INDEX          (STR): undefined", line_of(lines, "PAR BLOCK_LAST_INDEX"));
  EXPECT_EQ("END MANDATORY_PARAMETERS", lines[44]);
  EXPECT_EQ(fit("2021-03-04T05:06:07.089Z", par_len), manda_param.file_creation_date);
}

TEST(ZsfMandatoryWriter, ValueShapes) {
  zsf_set_default_init();
  manda_param.file_class = fit("VecTime", par_len);
  manda_param.observatory_number = 2;
  manda_param.data_form = fit("Vector", par_len);
  manda_param.data_dimension = {3, 1};
  manda_param.block_number = 86400;
  manda_param.data_label = std::string(par_len, ' ');
  manda_param.index_dimension = 999999999;  // too wide for one digit: written "*"
  auto lines = section_lines(zsf_w_manda_param);
  EXPECT_EQ("PAR FILE_CLASS                (STR): VecTime", line_of(lines, "PAR FILE_CLASS"));
  EXPECT_EQ("PAR OBSERVATORY_NUMBER        (INT): 2", line_of(lines, "PAR OBSERVATORY_NUMBER"));
  EXPECT_EQ("PAR INDEX_DIMENSION           (INT): *", line_of(lines, "PAR INDEX_DIMENSION"));
  EXPECT_EQ("PAR DATA_LABEL                (STR): ", line_of(lines, "PAR DATA_LABEL"));
  EXPECT_EQ("PAR DATA_DIMENSION            (INT): 3", line_of(lines, "PAR DATA_DIMENSION"));
  EXPECT_EQ("PAR BLOCK_NUMBER              (INT): 86400", line_of(lines, "PAR BLOCK_NUMBER"));
  // The form decides how the dimensions are written: for "Vector" the 1 of {3, 1} is left out and
  // 3 stands without padding, while "Matrix" gives both numbers in six columns each.
  manda_param.data_form = fit("Matrix", par_len);
  manda_param.data_dimension = {64, 120};
  lines = section_lines(zsf_w_manda_param);
  EXPECT_EQ("PAR DATA_DIMENSION            (INT):    64   120", line_of(lines, "PAR DATA_DIMENSION"));
}

TEST(ZsfOptionalWriter, UnsetRecordAndCountsOfZero) {
  zsf_set_default_init();
  optional_param& o = optio_param;
  // The reset leaves these counts at 1, so they are set to 0 here to make the writer's own
  // correction visible. The writer changes the record as well as the file: all eight counts are 1
  // afterwards.
  for (std::int32_t* n : {&o.mi_de, &o.ex_de, &o.in_de, &o.ie_de, &o.da_de, &o.bl_de, &o.fi_an, &o.bl_hi}) *n = 0;
  const auto lines = section_lines(zsf_w_optio_param);
  EXPECT_EQ("START OPTIONAL_PARAMETERS", lines[1]);
  EXPECT_EQ("", lines[2]);
  EXPECT_EQ("", lines[3]);
  EXPECT_EQ("PAR MISSION_DESCRIPTION       (TXT): {", lines[4]);
  EXPECT_EQ("None.}", lines[5]);
  // Each one-line block takes three lines: header, text and an empty line. The first header is at
  // 4, so the eighth block, HISTORY, starts at 4 + 7 * 3 = 25.
  EXPECT_EQ("PAR HISTORY                   (TXT): {", lines[25]);
  EXPECT_EQ("None.}", lines[26]);
  EXPECT_EQ("END OPTIONAL_PARAMETERS", lines.back());
  for (std::int32_t n : {o.mi_de, o.ex_de, o.in_de, o.ie_de, o.da_de, o.bl_de, o.fi_an, o.bl_hi}) EXPECT_EQ(1, n);
}

TEST(ZsfOptionalWriter, SingleValuesAndBraces) {
  zsf_set_default_init();
  optional_param& o = optio_param;
  o.time_resolution = 0.002;
  // The unset marker is matched with its case: "undefined" suppresses TITLE, while "Undefined"
  // counts as a real text and is written for SUB_TITLE.
  o.title = fit("undefined", par_len);
  o.sub_title = fit("Undefined", par_len);
  o.mission_description[0] = fit("first", txt_len);
  o.mission_description[1] = fit("second}", txt_len);  // read from a file: no second brace
  o.mi_de = 2;
  o.experiment_description[0] = fit("first", txt_len);
  o.experiment_description[1] = fit("second", txt_len);
  o.ex_de = 2;
  o.index_description[0] = std::string(txt_len, 'x');
  // A blank last line still has to close the block, so it comes out as a lone brace.
  o.index_description[1] = std::string(txt_len, ' ');
  o.in_de = 2;
  o.file_anomalies[0] = std::string(txt_len, 'y');
  auto lines = section_lines(zsf_w_optio_param);
  EXPECT_EQ("PAR TIME_RESOLUTION           (DBL):  0.2000000000E-02", lines[3]);
  EXPECT_EQ("PAR SUB_TITLE                 (STR): Undefined", lines[4]);
  const std::vector<std::string> mission = {"", "PAR MISSION_DESCRIPTION       (TXT): {", "first", "second}", ""};
  EXPECT_EQ(mission, std::vector<std::string>(lines.begin() + 5, lines.begin() + 10));
  EXPECT_EQ("second}", lines[12]);
  EXPECT_EQ(std::string(txt_len, 'x'), lines[15]);
  EXPECT_EQ("}", lines[16]);  // a blank last line
  const auto anomalies = lines_between(lines, "PAR FILE_ANOMALIES            (TXT): {", "PAR HISTORY                   (TXT): {");
  EXPECT_EQ(std::string(txt_len, 'y') + "}", anomalies.at(1));  // 81 characters

  // Resolutions: FREQUENCY_RESOLUTION only for spectrograms, when positive.
  o.time_resolution = unset_double;
  manda_param.file_class = fit("VecTime", par_len);
  o.frequency_resolution = 0.5;
  lines = section_lines(zsf_w_optio_param);
  EXPECT_EQ("PAR SUB_TITLE                 (STR): Undefined", lines[3]) << "no resolution written";
  manda_param.file_class = fit("Spectrogram", par_len);
  // For a spectrogram the only condition is a value above zero, so even the unset marker is
  // written as a number: 1.0000000150e30 appears as 0.1000000015E+31. The zero set below
  // suppresses the line.
  o.frequency_resolution = unset_double_from_real;
  lines = section_lines(zsf_w_optio_param);
  EXPECT_EQ("PAR FREQUENCY_RESOLUTION      (DBL):  0.1000000015E+31", lines[3]);
  o.frequency_resolution = 0.0;
  lines = section_lines(zsf_w_optio_param);
  EXPECT_EQ("PAR SUB_TITLE                 (STR): Undefined", lines[3]);
}

// With nothing set, the section still has its frame of ten lines: eight up to the empty line after
// START CONSTANT_DATA, then an empty line and the end line. The next test relies on this frame
// when it cuts out the body.
TEST(ZsfConstantWriter, AllUnset) {
  zsf_set_default_init();
  const std::vector<std::string> expected = {"END METADATA", rt::testing::zsf_separator('-'), "", "START DATA", "",
                                             rt::testing::zsf_separator('-'), "START CONSTANT_DATA", "", "",
                                             "END CONSTANT_DATA"};
  EXPECT_EQ(expected, section_lines(zsf_w_const_data));
}

TEST(ZsfConstantWriter, GroupsMatrixAndEditForms) {
  struct edit_case {
    const char* name;
    void (*set)();
    std::vector<std::string> body;  // the lines between "START CONSTANT_DATA" + empty and the final empty line
  };
  // One set number brings out its whole group, and the unset members appear as stars because
  // 1.0e30 and 999999999 do not fit their columns. A weighting text alone does not bring out the
  // spectra group.
  const edit_case cases[] = {
      {"detrend_only", [] { const_data.frequency_detrend = 0.01f; },
       {"", "VAR FREQUENCY_FILTER_MIN      (FLT), u=Hz        : ******",
        "VAR FREQUENCY_FILTER_MAX      (FLT), u=Hz        : ******",
        "VAR FREQUENCY_CUT_OFF         (FLT), u=Hz        : ******",
        "VAR FREQUENCY_DETREND         (FLT), u=Hz        :   0.01",
        "VAR CALIB_KERNEL_SIZE         (INT), u=None      : *****",
        "VAR CALIB_SHIFT_SIZE          (INT), u=None      : *****"}},
      {"weighting_only", [] { const_data.spectra_weighting = fit("Hanning", span_len); }, {}},
      {"spectra_kernel", [] { const_data.spectra_kernel_size = 512; },
       {"", "VAR SPECTRA_KERNEL_SIZE       (INT), u=None      :   512",
        "VAR SPECTRA_SHIFT_SIZE        (INT), u=None      : *****",
        "VAR SPECTRA_WEIGHTING         (STR), u=None      : undefined" + std::string(23, ' ')}},
      {"matrix_middle", [] { const_data.misalignment_matrix_l2_c2 = 1.0f; },
       {"VAR MISALIGNMENT_MATRIX_L2_C2 (FLT), u=None      :  1.0000"}},
      {"matrix_corners",
       [] {
         // Matrix elements are written one by one, only when set. The empty line before the matrix
         // comes with element L1_C1 and the one after it with L3_C3, so the middle element alone
         // has neither.
         const_data.misalignment_matrix_l1_c1 = 0.5f;
         const_data.misalignment_matrix_l3_c3 = -0.25f;
       },
       {"", "VAR MISALIGNMENT_MATRIX_L1_C1 (FLT), u=None      :  0.5000",
        "VAR MISALIGNMENT_MATRIX_L3_C3 (FLT), u=None      : -0.2500", ""}},
      {"edit_forms",
       [] {
         // These values show the edit forms: leading blanks of a text are removed, a blank text
         // leaves nothing after the colon, and 123.45 does not fit the seven columns of
         // MASS_CENTER_X and turns into stars.
         const_data.sample_rate = 25.0;
         const_data.volt_range_min = -5.0f;
         const_data.tm_range_max = 4095;
         const_data.mass_center_x = 123.45f;
         const_data.ted_version = fit("  v2", par_len);
         const_data.tcor_option = std::string(par_len, ' ');
       },
       {"VAR TED_VERSION               (STR), u=None      : v2",
        "VAR TCOR_OPTION               (STR), u=None      : ",
        "VAR SAMPLE_RATE               (DBL), u=Hz        :   0.2500000E+02",
        "VAR VOLT_RANGE_MIN            (FLT), u=Volts     :  -5.00",
        "VAR TM_RANGE_MAX              (INT), u=TM_counts :  4095",
        "VAR MASS_CENTER_X             (FLT), u=mm        : *******"}},
  };
  for (const edit_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset comes before each setter because const_data is shared: a value left from the
    // previous case would bring out lines that this case does not expect.
    zsf_set_default_init();
    c.set();
    const auto lines = section_lines(zsf_w_const_data);
    // Drops the eight frame lines in front and the empty line and end line behind. When no
    // variable is written, both iterators meet at position 8 and the body is empty.
    const std::vector<std::string> body(lines.begin() + 8, lines.end() - 2);
    EXPECT_EQ(c.body, body);
  }
}

TEST(ZsfConstantWriter, ListsOnStandardOutput) {
  zsf_set_default_init();
  const_data.tm_range_max = 4095;
  // Unit 6 is standard output, so no file is opened and the text is taken from what the call
  // prints.
  const std::string out = rt::testing::printed_by([] { zsf_w_const_data(6); });
  EXPECT_EQ("END METADATA\n#" + std::string(79, '-') +
                "\n\nSTART DATA\n\n#" + std::string(79, '-') +
                "\nSTART CONSTANT_DATA\n\nVAR TM_RANGE_MAX              (INT), u=TM_counts :  4095\n\nEND CONSTANT_DATA\n",
            out);
}

// A writer that has no block to write stops and leaves no partial file.
TEST(ZsfIndexedWriter, NoBlockStopsAndRemovesThePartialFile) {
  // The reset leaves block_number at 0, which is what makes the writer stop. The extension format
  // is not set either, so its marker shows up as "undefined" in the printed header format.
  zsf_set_default_init();
  manda_param.file_class = fit("VecTime", par_len);
  manda_param.index_format = fit("(a27)", par_len);
  manda_param.data_format = fit("(3e15.6)", par_len);
  const std::string path = temp_path("no_block.zsf");
  const rt::testing::Outcome r = rt::testing::capture([&] { zsf_w_file(2, path); });
  EXPECT_EQ(rt::StopKind::error, r.stop->kind);
  EXPECT_EQ("***  zsf_W_indexed_data : no block to write", r.stop_text());
  EXPECT_NE(r.out.find(" Writing indexed data, nb. blocks=           0\n     fmt_block_header=((a27),1x,undefined)\n"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A file that cannot be written whole is removed by the tail writer, but a
// device named as output stays: here a private "full" device that refuses
// every write.
TEST(ZsfTailWriter, FailedWriteRemovesAFileButNeverADevice) {
  const std::string device = temp_path("full_device");
  std::filesystem::remove(device);
  // Creating a device node needs privileges that an ordinary test run may lack, so the test is
  // skipped then instead of failing.
  if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) GTEST_SKIP() << "no permission to make a device node";
  ASSERT_TRUE(rt::units::open_write(2, device));
  rt::testing::Outcome r = rt::testing::capture([&] { zsf_w_tail(2); });
  EXPECT_EQ(rt::StopKind::io_failure, r.stop->kind);
  EXPECT_EQ("I/O failure: writing the ZSF file " + device + " failed", r.stop_text());
  EXPECT_TRUE(std::filesystem::is_character_file(device));
  // The unit must be free again even after the failure, or it would stay tied to the device for
  // later tests.
  EXPECT_FALSE(rt::units::is_open(2));
  std::filesystem::remove(device);
}

// An extension format and a status are set on purpose, yet the header line of the block must show
// the index only. The block count has to agree with the last dimension of the arrays, here 1.
TEST(ZsfIndexedWriter, SpectrogramHeaderLinesHoldTheIndexAlone) {
  const rt::testing::FixedClockScope clock(stamp_time);
  zsf_set_default_init();
  mandatory_param& m = manda_param;
  m.file_class = fit("Spectrogram", par_len);
  m.index_format = fit("(a27)", par_len);
  m.index_extension_format = fit("(a8)", par_len);
  m.data_type = fit("FLT", par_len);
  m.data_format = fit("(2e13.5)", par_len);
  m.data_dimension = {2, 2};
  m.block_number = 1;
  data_index.allocate(1);
  data_index(1) = "2020-02-05T15:00:00.000000Z";
  status.allocate(1);
  status(1) = fit("STATUS01", status_len);
  r_data_matrix.allocate(2, 2, 1);
  // Values are stored with the first index running fastest, so 1 and 2 belong to the first column.
  // The format (2e13.5) takes two numbers per line, which puts one column on each line.
  r_data_matrix.values() = {1.0f, 2.0f, 3.0f, 4.0f};
  const std::string path = temp_path("spectrogram.zsf");
  // The call is wrapped only to catch the writer's progress messages; the printed text is not
  // checked.
  rt::testing::printed_by([&] { zsf_w_file(1, path); });
  const auto lines = lines_between(rt::testing::lines_of(rt::testing::read_file(path)), "START INDEXED_DATA", "END KESTAN_FORMAT_FILE");
  const std::vector<std::string> expected = {"START INDEXED_DATA", "2020-02-05T15:00:00.000000Z",
                                             "  0.10000E+01  0.20000E+01", "  0.30000E+01  0.40000E+01",
                                             "END INDEXED_DATA", "END DATA", "END KESTAN_FORMAT_FILE"};
  EXPECT_EQ(expected, lines);
}

TEST(ZsfIndexedWriter, PhaseExtensionUsesAQuotedComma) {
  zsf_set_default_init();
  manda_param.index_extension_label = fit("Status and Phase", par_len);
  manda_param.index_extension_format = fit("(a46,1x,f7.2)", par_len);
  std::string fortmp;
  std::int32_t ipha = 0;
  test_pha(fortmp, ipha);
  // The result is the position, counted from 1, at which "Phase" starts in the label: "Status and
  // " has 11 characters, so it is 12. The 1x of the format is replaced by a quoted comma in the
  // returned copy.
  EXPECT_EQ(12, ipha);
  EXPECT_EQ(fit("(a46,',',f7.2)", par_len), fortmp);
  manda_param.index_extension_label = fit("Status", par_len);
  test_pha(fortmp, ipha);
  EXPECT_EQ(0, ipha);
  // For this mission and mode the answer is 1 although the label is still "Status" and has no
  // "Phase" in it.
  manda_param.mission_name = fit("GEOS", par_len);
  manda_param.experiment_mode = fit("POSITIONS", par_len);
  test_pha(fortmp, ipha);
  EXPECT_EQ(1, ipha);
}

}  // namespace

namespace {

// A line ending with "}" inside a text ends the block when it is read back;
// a count above 50 never writes past the 50 lines the record holds.
TEST(ZsfTextBlocks, InnerBraceAndCountAboveFifty) {
  const rt::testing::FixedClockScope clock(stamp_time);
  zsf_set_default_init();
  manda_param.file_class = fit("VecTime", par_len);
  optio_param.mission_description[0] = fit("first}", txt_len);
  optio_param.mission_description[1] = fit("second", txt_len);
  optio_param.mi_de = 2;
  for (int k = 0; k < txt_lin; ++k) optio_param.file_anomalies[static_cast<std::size_t>(k)] = fit("anomaly " + std::to_string(k + 1), txt_len);
  optio_param.fi_an = 60;
  const std::string path = temp_path("braces.zsf");
  // The order follows the file layout: the metadata call opens the unit, and the tail comes last.
  // The START INDEXED_DATA line is written by hand in place of an indexed section, so no data
  // arrays are needed.
  rt::testing::printed_by([&] {
    zsf_w_metadata(1, path);
    zsf_w_const_data(1);
    rt::units::write_line(1, "START INDEXED_DATA");
    zsf_w_tail(1);
  });
  const auto lines = rt::testing::lines_of(rt::testing::read_file(path));
  const auto anomalies = lines_between(lines, "PAR FILE_ANOMALIES            (TXT): {", "anomaly 50}");
  // One header and 50 text lines make 51. Had the writer followed the count of 60, the line
  // "anomaly 50}" would not close the range here.
  EXPECT_EQ(51u, anomalies.size());
  rt::testing::printed_by([&] {
    zsf_r_metadata(1, path);
    // Reading the metadata leaves the unit open for the data that would follow, so the test closes
    // it itself.
    rt::units::close(1);
  });
  // The block was written with two lines, but the reader ends it at the first line that closes
  // with a brace, so "second" is not counted. The brace stays in the text that was read, as the
  // next check and the one for anomaly 50 show.
  EXPECT_EQ(1, optio_param.mi_de);
  EXPECT_EQ(fit("first}", txt_len), optio_param.mission_description[0]);
  EXPECT_EQ(50, optio_param.fi_an);
  EXPECT_EQ(fit("anomaly 50}", txt_len), optio_param.file_anomalies[49]);
  EXPECT_EQ(fit("ZEV_V5.1", 8), give_zev_version().substr(0, 8));
}

}  // namespace

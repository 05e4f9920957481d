// inspect_file end to end: the whole console transcript of a run, line by
// line, for small hand-written VecTime and WaveForm files (with some keywords
// absent), for the VecTime file under another name, for files whose data
// cannot be read and for a path that does not exist.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/testing/test_kit.hpp"
#include "zsf/testing/zsf_text.hpp"

namespace {

using rt::testing::lines_of;
using rt::testing::RunResult;
using rt::testing::TempDir;

// A free-form console line holding texts only.
std::string ff(const std::string& text) { return " " + text; }

// A free-form console line: a text, then integers (each one blank and 11 characters).
std::string ff(const std::string& text, std::initializer_list<int> numbers) {
  std::string line = " " + text;
  for (int n : numbers) {
    char field[16];
    std::snprintf(field, sizeof field, " %11d", n);
    line += field;
  }
  return line;
}

const std::string dashes72 = ff(std::string(72, '-'));
const std::string termination = " inspect_file.exe                 : NORMAL TERMINATION";

// Three vectors of three reals, one second apart; OBSERVATORY_NUMBER,
// EXPERIMENT_PI_MAIL, FILE_ANOMALIES and SPIN_PERIOD are missing, and the data
// start after a blank line. DATA_UNITS "nT" makes the reader look the
// calibration constants up, which the file holds after SAMPLE_RATE.
std::string vectime_file(const std::string& file_name, const std::string& second_block) {
  const std::string sep_eq = rt::testing::zsf_separator('=');
  const std::string sep = rt::testing::zsf_separator('-');
  return "START KESTAN_FORMAT_FILE\n"
         "\n" +
         sep_eq +
         "\n"
         "# Hand-written file: three seconds of field.\n" +
         sep_eq +
         "\n"
         "\n"
         "START METADATA\n"
         "\n" +
         sep +
         "\n"
         "START MANDATORY_PARAMETERS\n"
         "\n"
         "PAR FILE_NAME                 (STR): " +
         file_name +
         "\n"
         "PAR FILE_CLASS                (STR): VecTime\n"
         "PAR FILE_FORMAT_VERSION       (STR): Kestan_Format_File V 2.3\n"
         "PAR FILE_CREATION_DATE        (STR): 2021-03-04T05:06:07.890Z\n"
         "\n"
         "PAR MISSION_NAME              (STR): GEOS\n"
         "PAR OBSERVATORY_NAME          (STR): GEOS-2\n"
         "PAR EXPERIMENT_NAME           (STR): S300\n"
         "PAR EXPERIMENT_MODE           (STR): ULF\n"
         "PAR INSTRUMENT_TYPE           (STR): Search-coil\n"
         "PAR MEASUREMENT_TYPE          (STR): Magnetic field\n"
         "\n"
         "PAR INDEX_LABEL               (STR): Time\n"
         "PAR INDEX_TYPE                (STR): STR\n"
         "PAR INDEX_UNITS               (STR): ISO_TIME\n"
         "PAR INDEX_FORMAT              (STR): (a27)\n"
         "PAR INDEX_FORM                (STR): Scalar\n"
         "PAR INDEX_DIMENSION           (INT): 1\n"
         "PAR INDEX_PROPERTIES          (STR): Regularly Spaced\n"
         "\n"
         "PAR INDEX_EXTENSION_LABEL     (STR): No\n"
         "PAR INDEX_EXTENSION_TYPE      (STR): STR\n"
         "PAR INDEX_EXTENSION_UNITS     (STR): None\n"
         "PAR INDEX_EXTENSION_FORMAT    (STR): none\n"
         "PAR INDEX_EXTENSION_LENGTH    (INT): 0\n"
         "\n"
         "PAR DATA_LABEL                (STR): B\n"
         "PAR DATA_TYPE                 (STR): FLT\n"
         "PAR DATA_UNITS                (STR): nT\n"
         "PAR DATA_FORMAT               (STR): (1x,f8.3,\",\",f8.3,\",\",f8.3)\n"
         "PAR DATA_FORM                 (STR): Vector\n"
         "PAR DATA_DIMENSION            (INT): 3\n"
         "PAR DATA_REPRESENTATION       (STR): xyz Cartesian\n"
         "PAR DATA_COORDINATE_SYSTEM    (STR): GSE\n"
         "PAR DATA_FILL_VALUE           (STR): 1.e30\n"
         "\n"
         "PAR BLOCK_NUMBER              (INT): 3\n"
         "PAR BLOCK_FIRST_INDEX         (STR): 2020-02-05T15:00:00.000000Z\n"
         "PAR BLOCK_LAST_INDEX          (STR): 2020-02-05T15:00:02.000000Z\n"
         "\n"
         "END MANDATORY_PARAMETERS\n" +
         sep +
         "\n"
         "START OPTIONAL_PARAMETERS\n"
         "\n"
         "PAR TIME_RESOLUTION           (DBL):  0.1000000000E+01\n"
         "PAR TIME_SPAN_FROM            (STR): 2020-02-05T15:00:00.000000Z\n"
         "PAR TIME_SPAN_TO              (STR): 2020-02-05T15:00:02.000000Z\n"
         "PAR TITLE                     (STR): Three seconds of field\n"
         "PAR SUB_TITLE                 (STR): hand-written file\n"
         "PAR DISCIPLINE_NAME           (STR): Space Physics\n"
         "PAR EXPERIMENT_PI_NAME        (STR): A. Tester\n"
         "\n"
         "PAR MISSION_DESCRIPTION       (TXT): {\n"
         "GEOS-2 magnetospheric mission.}\n"
         "\n"
         "PAR EXPERIMENT_DESCRIPTION    (TXT): {\n"
         "S300 wave experiment,\n"
         "ULF search coil.}\n"
         "\n"
         "PAR INDEX_DESCRIPTION         (TXT): {\n"
         "Time is given in ISO format, accepting any digits for second field as\n"
         "\"2001-02-18T19:16:17.550934Z\"; \"T\" and \"Z\" separators are required.}\n"
         "\n"
         "PAR INDEX_EXTENSION_DESCRIP   (TXT): {\n"
         "None.}\n"
         "\n"
         "PAR DATA_DESCRIPTION          (TXT): {\n"
         "Three components.}\n"
         "\n"
         "PAR BLOCK_DESCRIPTION         (TXT): {\n"
         "One line per block.}\n"
         "\n"
         "PAR HISTORY                   (TXT): {\n"
         "2021-03-04T05:06:07.890Z : written by hand - ZEV_V5.1, February 2021}\n"
         "\n"
         "END OPTIONAL_PARAMETERS\n"
         "END METADATA\n" +
         sep +
         "\n"
         "\n"
         "START DATA\n"
         "\n" +
         sep +
         "\n"
         "START CONSTANT_DATA\n"
         "\n"
         "VAR SAMPLE_RATE               (DBL), u=Hz        :   0.1000000E+01\n"
         "\n"
         "VAR FREQUENCY_FILTER_MIN      (FLT), u=Hz        :   0.01\n"
         "VAR FREQUENCY_FILTER_MAX      (FLT), u=Hz        :   0.50\n"
         "VAR FREQUENCY_CUT_OFF         (FLT), u=Hz        :   0.02\n"
         "VAR FREQUENCY_DETREND         (FLT), u=Hz        :   0.01\n"
         "VAR CALIB_KERNEL_SIZE         (INT), u=None      :  1024\n"
         "VAR CALIB_SHIFT_SIZE          (INT), u=None      :   512\n"
         "\n"
         "END CONSTANT_DATA\n" +
         sep +
         "\n"
         "START INDEXED_DATA\n"
         "\n"
         "2020-02-05T15:00:00.000000Z   1.000,  -2.500,   0.125\n" +
         second_block +
         "\n"
         "2020-02-05T15:00:02.000000Z   2.000,  -1.500,   0.375\n"
         "END INDEXED_DATA\n"
         "END DATA\n"
         "END KESTAN_FORMAT_FILE\n";
}

const std::string good_second_block = "2020-02-05T15:00:01.000000Z   1.500,  -2.000,   0.250";

std::vector<std::string> banner_and_answer(const std::string& path) {
  return {ff(std::string(60, '-')),
          ff("inspect_file : read a ZSF waveform or vectime file"),
          ff("and print metadata an data number"),
          ff(std::string(60, '-')),
          "",
          ff("ZSF waveform file to read ? (ex: .../data/toto.zsf)"),
          ff(path)};
}

std::vector<std::string> absent(const std::string& keyword, const std::string& marker) {
  return {ff("*   Keyword " + keyword + " not found"), ff("    Value set to " + marker),
          ff("    file rewinded for next use")};
}

void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

// The reader's lines up to "reading optional parameters...", the FILE_NAME
// warning excluded.
std::vector<std::string> mandatory_part(const std::string& path) {
  std::vector<std::string> lines = {"", ff("Opening file " + path), "", ff("reading mandatory parameters...")};
  append(lines, absent("OBSERVATORY_NUMBER", "999999999"));
  return lines;
}

// From "reading optional parameters..." to the first line of the block loop.
std::vector<std::string> optional_constant_and_data_start() {
  std::vector<std::string> lines = {"", ff("reading optional parameters...")};
  append(lines, absent("EXPERIMENT_PI_MAIL", "undefined"));
  append(lines, absent("FILE_ANOMALIES", "undefined"));
  append(lines, absent("SPIN_PERIOD", "1.D30"));
  append(lines, {dashes72,
                 ff("Reading indexed data"),
                 dashes72,
                 ff("allocate arrays for data..."),
                 ff("    R_data_vector allocated to ", {3, 3}),
                 ff("    data_index  allocated to ", {3}),
                 ff("    phase       allocated to ", {3}),
                 ff("    status      allocated to ", {3}),
                 ff("done !"),
                 "",
                 ff("Reading indexed data, nb. block to read=", {3}),
                 ff("Please wait..."),
                 ff("    keyword START INDEXED_DATA found, OK"),
                 ff("    blank line founf after START INDEXED_DATA, ignored"),
                 ff("    data(index(1)  =2020-02-05T15:00:00.000000Z"),
                 ff("    position of \"Z\" separator in index :", {27})});
  return lines;
}

std::vector<std::string> data_end_tail_and_termination() {
  return {ff("    data_index(fin)=2020-02-05T15:00:02.000000Z"),
          ff("done !"),
          dashes72,
          ff("Reading normal tail file..."),
          ff("    Looking for END INDEXED_DATA..."),
          ff("    OK"),
          ff("    Looking for END DATA..."),
          ff("    OK"),
          ff("    Looking for END KESTAN_FORMAT_FILE..."),
          ff("    OK"),
          ff("Done ! closing unit file ", {1}),
          dashes72,
          termination};
}

// The whole transcript through the kit's comparer (a unified diff on a mismatch).
void expect_lines(const std::vector<std::string>& expected, const std::string& out) {
  EXPECT_TRUE(rt::testing::same_transcript(rt::testing::text_of(expected), out));
}

// The golden files of tests/data: vt3.zsf, three vectors of three reals one
// second apart with OBSERVATORY_NUMBER, EXPERIMENT_PI_MAIL, FILE_ANOMALIES
// and SPIN_PERIOD missing and a blank line before the data; wf.zsf, a
// WaveForm of 2x2 integer matrices with a status and phase extension and
// TM_RANGE_MAX missing. <name>.out is the whole transcript of reading it.
TEST(InspectFileTranscript, GoldenFiles) {
  const struct {
    std::string name;
    std::string path;  // where the run finds it
  } cases[] = {{"vt3", "data/vt3.zsf"}, {"wf", "wf.zsf"}};
  for (const auto& [name, path] : cases) {
    const TempDir dir("inspect_transcript");
    std::filesystem::create_directory(dir.file("data"));
    dir.write(path, rt::testing::golden(name + ".zsf"));
    const RunResult r = rt::testing::run_program(dir, PROGRAM, path + "\n");
    rt::testing::expect_golden({{name + ".out", r.out}});
    EXPECT_EQ("STOP inspect_file.exe                 : NORMAL TERMINATION\n", r.err) << name;
    EXPECT_EQ(0, r.status) << name;
  }
}

TEST(InspectFileTranscript, RenamedFileWarnsAndGoesOn) {
  const TempDir dir("inspect_transcript");
  dir.write("renamed.zsf", vectime_file("vt3.zsf", good_second_block));
  const RunResult r = rt::testing::run_program(dir, PROGRAM, "renamed.zsf\n");

  std::vector<std::string> expected = banner_and_answer("renamed.zsf");
  append(expected, mandatory_part("renamed.zsf"));
  append(expected, {ff("*  WARNING !!!,      open file is renamed.zsf"), ff("   while manda_param%file_name is vt3.zsf")});
  append(expected, optional_constant_and_data_start());
  append(expected, data_end_tail_and_termination());
  expect_lines(expected, r.out);
  EXPECT_EQ(0, r.status);
}

// A file the reader stops on: the transcript up to the block loop, then `tail`.
struct BadData {
  const char* what;
  std::string file_text;
  std::vector<std::string> tail;
  std::string stop = "lib_rw_zsf.o/zsf_R_indexed_data : *** ERROR !! Program aborted !";
};

std::string without(std::string text, const std::string& line) { return text.erase(text.find(line), line.size()); }

TEST(InspectFileTranscript, UnreadableDataStopsTheRun) {
  const std::string good = vectime_file("vt3.zsf", good_second_block);
  const std::vector<BadData> cases = {
      {"second line holds two values of three",
       vectime_file("vt3.zsf", "2020-02-05T15:00:01.000000Z   1.500,  -2.000"),
       {ff("*** error ZSF_R_indexed_data"), ff("    error reading file at block # ", {2}), ff("    FILE_CLASS= VecTime"),
        ff("    DATA_TYPE = FLT"), ff("    data_format=(1x,f8.3, 1x,f8.3, 1x,f8.3)"),
        ff("    ligne(ipos2:255)=  1.500,  -2.000"), ff("*** error ZSF_R_indexed_data"), ff("    program aborted !!!")}},
      {"file cut after the second block",
       good.substr(0, good.find("2020-02-05T15:00:02.000000Z   2.000")),
       {"", ff("*** error ZSF_R_indexed_data"), ff("          EOF encountered at # bloc ", {3}),
        ff("          last 4 index are:"), ff("          ", {1}) + " 2020-02-05T15:00:00.000000Z",
        ff("          ", {2}) + " 2020-02-05T15:00:01.000000Z", ff("*** error ZSF_R_indexed_data"),
        ff("    program aborted !!!")}},
      {"no END DATA line: the tail search reaches the end of the file",
       without(good, "END DATA\n"),
       {ff("    data_index(fin)=2020-02-05T15:00:02.000000Z"), ff("done !"), dashes72, ff("Reading normal tail file..."),
        ff("    Looking for END INDEXED_DATA..."), ff("    OK"), ff("    Looking for END DATA..."),
        ff("*** Keyword END DATA not found"), ff("*** Keyword  START INDEXED_DATA not found"),
        ff("*** ZSF file not correct"), ff("*** eof reached on ZSF file"), ff("    Program aborted !!!")},
       "lib_rw_zsf.o/get_pos            : *** ERROR !! Program aborted !"},
  };
  for (const BadData& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir dir("inspect_transcript");
    dir.write("vt3.zsf", c.file_text);
    const RunResult r = rt::testing::run_program(dir, PROGRAM, "vt3.zsf\n");

    std::vector<std::string> expected = banner_and_answer("vt3.zsf");
    append(expected, mandatory_part("vt3.zsf"));
    append(expected, optional_constant_and_data_start());
    append(expected, c.tail);
    expect_lines(expected, r.out);
    EXPECT_EQ("STOP " + c.stop + "\n", r.err);
    EXPECT_EQ(1, r.status);
  }
}

TEST(InspectFileTranscript, MissingFileStopsWithoutCreatingIt) {
  const TempDir dir("inspect_transcript");
  const RunResult r = rt::testing::run_program(dir, PROGRAM, "nowhere.zsf\n");

  std::vector<std::string> expected = banner_and_answer("nowhere.zsf");
  append(expected, {"", ff("Opening file nowhere.zsf"), ff("*** unable to open file : nowhere.zsf"),
                    ff("    in subroutine zsf_R_metadata, on unit ", {1})});
  const std::vector<std::string> actual = lines_of(r.out);
  ASSERT_EQ(expected.size() + 3, actual.size()) << r.out;
  EXPECT_EQ(expected, std::vector<std::string>(actual.begin(), actual.begin() + static_cast<std::ptrdiff_t>(expected.size())));
  // The error code and the system's message are the platform's own wording.
  EXPECT_EQ(0u, actual[expected.size()].rfind("     err= ", 0)) << actual[expected.size()];
  EXPECT_EQ(ff("    program aborted !!!"), actual.back());
  EXPECT_EQ("STOP lib_rw_zsf.o/zsf_R_metadata     : *** ERROR !! Program aborted !\n", r.err);
  EXPECT_EQ(1, r.status);
  EXPECT_FALSE(dir.exists("nowhere.zsf"));
}

}  // namespace

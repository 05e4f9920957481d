// field_to_spin_frame end to end: a whole output against a file written by
// hand, the SR2 values against an independent double-precision rotation,
// the edge cases of names, layout and blocks. Every output file and every
// concatenated copy goes through the test CEF reader.
#include "programs/field_to_spin_frame/field_to_spin_frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cef/testing/cef_check.hpp"
#include "fgm_fixture.hpp"
#include "kavumlib/kavumlib.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "runtime/testing/test_kit.hpp"
#include "time/timelib.hpp"

namespace {

namespace fs = std::filesystem;
using field_to_spin_frame_test::fgm_record;
using field_to_spin_frame_test::FgmFile;
using field_to_spin_frame_test::write_fgm;
using rt::testing::lines_of;
using rt::testing::read_file;
using rt::testing::RunResult;
using rt::testing::TempDir;

// Compared with the whole of stderr, so a successful run must print this one line there and
// nothing else.
const std::string stop_normal = "STOP field_to_spin_frame.exe          : NORMAL TERMINATION\n";
// The last stdout line, compared after lines_of has split the text, hence no newline at its end.
const std::string termination = " field_to_spin_frame.exe          : NORMAL TERMINATION";
// The answer to the axis question. ValuesAreTheFieldRotatedIntoTheSpinFrame passes the same two
// numbers to expected_sr2 as literals, so a change here has to be made there too.
const std::string axis_answer = "102.49,  -63.95\n";

// Standard input is two lines, first the path and then the axis. The newline is added to the path
// only, so a caller giving its own axis must end it with one.
RunResult run_f2s(const TempDir& dir, const std::string& answer, const std::string& axis = axis_answer) {
  return rt::testing::run_program(dir, PROGRAM, answer + "\n" + axis);
}

// Lines are compared as a whole, blanks included, so a line that the program pads must be given
// here with its padding.
int count_lines(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// What every output must be: a valid CEF file of the time and the SR2 field,
// the five dropped blocks absent, every record an ISO time and three FLOAT.
// A FILE_NAME holding the output's directory is what the program writes for
// a path with directories (`path_in_file_name`).
cef_check::Result check_output(const fs::path& path, std::size_t n_records, bool path_in_file_name = false) {
  // Every name looked up below carries this suffix, so the function fits only outputs made from
  // the fixture's default dataset.
  const std::string dataset = "C1_CP_FGM_5VPS";
  const cef_check::Result r = cef_check::read_file(path.string(), cef_check::Mode::whole_file);
  if (path_in_file_name)
    EXPECT_TRUE(r.only({cef_check::Rule::file_name})) << r.report();
  else
    EXPECT_TRUE(r.ok()) << r.report();
  // Names in the file are the variable and the dataset joined by two underscores, and a null
  // pointer from the lookup means that the block is absent.
  for (const char* dropped : {"half_interval", "B_mag", "sc_pos_xyz_gse", "range", "tm"})
    EXPECT_EQ(nullptr, r.variable(std::string(dropped) + "__" + dataset)) << dropped;
  const cef_check::Block* b = r.variable("B_vec_xyz_gse__" + dataset);
  // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and so do not
  // compile in a function that returns a Result. The test of b below keeps a missing block from
  // being dereferenced.
  EXPECT_NE(nullptr, b);
  if (b) {
    const cef_check::Attribute* cs = b->find("COORDINATE_SYSTEM");
    const cef_check::Attribute* depend = b->find("DEPEND_0");
    EXPECT_TRUE(cs && cs->items.size() == 1 && cs->items[0].text == "SR2>Spin Reference 2");
    EXPECT_TRUE(depend && depend->value == "time_tags__" + dataset);
  }
  // This covers every block left in the output, so the time variable must carry the same digits
  // value as the field.
  for (const cef_check::Block& v : r.variables) {
    const cef_check::Attribute* digits = v.find("SIGNIFICANT_DIGITS");
    EXPECT_TRUE(digits && digits->value == "27") << v.name;
  }
  EXPECT_EQ(n_records, r.records.size());
  // A record of the input has eleven values. The dropped blocks take away 1 + 1 + 3 + 1 + 1 = 7 of
  // them, with three for the position, which leaves the time and three components.
  for (const auto& rec : r.records) EXPECT_EQ(4u, rec.size());  // the reader checks ISO_TIME and FLOAT values
  return r;
}

// A concatenated copy is a whole CEF file: its header include file inserted,
// its records those of the input.
void check_copy(const fs::path& path, std::size_t n_records) {
  const cef_check::Result copy = cef_check::read_file(path.string(), cef_check::Mode::whole_file);
  EXPECT_TRUE(copy.ok()) << copy.report();
  // The copy is made before any block is dropped, so all seven variables of the input must still
  // be there.
  EXPECT_EQ(7u, copy.variables.size());
  EXPECT_EQ(n_records, copy.records.size());
}

// A zero field stays zero under any rotation, so the expected file built from these records does
// not depend on the spin axis. NoDataRecordsGiveTheHeaderAlone counts on there being exactly two
// of them.
std::vector<std::string> zero_records() {
  return {fgm_record("2001-02-01T00:00:00.118Z", "0.0", "0.0", "0.0"),
          fgm_record("2001-02-01T00:00:00.318Z", "0.000", "0", "0.0")};
}

TEST(FieldToSpinFrame, WholeOutputOfAFileWithAnInclude) {
  const TempDir dir("f2s_tests");
  FgmFile f;
  f.records = zero_records();
  write_fgm(dir.path().string(), "fgm.cef", f);
  const RunResult r = run_f2s(dir, "fgm.cef");
  ASSERT_EQ(0, r.status) << r.out << r.err;
  EXPECT_EQ(stop_normal, r.err);
  const std::vector<std::string> out = lines_of(r.out);
  const std::vector<std::string> opening = {rt::testing::rule(61),
                                            " field_to_spin_frame: convert a gse fgm.cef file into a sr2 one",
                                            rt::testing::rule(61),
                                            "",
                                            " CEF file to read ? (ex: .../data/toto.zsf)",
                                            " fgm.cef",
                                            " Right ascension and declination in GEI system ? (ex: 102.49,  -63.95)"};
  // Guards the slice below, which takes the first seven lines through iterators and would run past
  // the end of a shorter output.
  ASSERT_GT(out.size(), opening.size() + 1);
  EXPECT_EQ(opening, std::vector<std::string>(out.begin(), out.begin() + 7));
  // Each line must appear exactly once, but their order is not checked. The name of the new file
  // is fitted to 255 characters because count_lines compares whole lines.
  for (const std::string& line :
       {std::string(" n_include=           1"), std::string(" n_block =           2"),
        std::string(" Opening file :concatenated_fgm.cef"), std::string(" n_meta=           3"),
        std::string(" *** Keyword DUMMY not found before \"DATA_UNTIL\""), std::string(" Indexed array filled"),
        std::string(" Conversion completed!"), " New FGM sr2 file = " + rt::fit("concatenated_fgm_sr2.cef", 255)})
    EXPECT_EQ(1, count_lines(out, line)) << line;
  EXPECT_EQ(2, count_lines(out, " reading metadata..."));
  EXPECT_EQ(termination, out.back());
  // The same expected file is read again by NoDataRecordsGiveTheHeaderAlone, which cuts its two
  // records off, so a change of the header or of the records here reaches that test as well.
  rt::testing::expect_golden({{"concatenated_fgm_sr2.cef", read_file(dir.file("concatenated_fgm_sr2.cef"))}});
  check_output(dir.file("concatenated_fgm_sr2.cef"), 2);
  check_copy(dir.file("concatenated_fgm.cef"), 2);
}

// The spin axis in GSE at a record's whole second, from the coordinate
// library; the rotation into SR2 done here in double precision.
std::array<double, 3> expected_sr2(const std::string& time, const std::array<double, 3>& b, float rasn, float dec) {
  // Milliseconds and microseconds are decoded but not handed on, so records within the same second
  // share one spin axis.
  std::int32_t y, mo, d, h, mi, s, ms, us;
  timelib::decode_datiso(time, y, mo, d, h, mi, s, ms, us);
  // Must come before tgeigse, which takes no time argument and works for the time set here.
  kavum::ctimpar(y, mo, d, h, mi, s);
  // Degrees to radians in single precision. The axis is kept in float up to the library call, and
  // only the rotation after it is in double.
  const float dr = dec / 57.29578f, ar = rasn / 57.29578f;
  float gx, gy, gz;
  kavum::tgeigse(std::cos(dr) * std::cos(ar), std::cos(dr) * std::sin(ar), std::sin(dr), gx, gy, gz);
  // The float result is not exactly of unit length, so it is scaled again in double. Otherwise the
  // error in its length would show up in every component.
  const double n = std::sqrt(double(gx) * gx + double(gy) * gy + double(gz) * gz);
  const double rx = gx / n, ry = gy / n, rz = gz / n;
  // The length of the axis's part across GSE x. It divides the terms below, so an axis along GSE
  // x, where it is zero, cannot be used with this function.
  const double sq = std::sqrt(ry * ry + rz * rz);
  // Z is the spin axis, X is GSE x with its part along Z removed and scaled to length one, and Y
  // is Z cross X. For the axis (0.6, 0, 0.8), sq is 0.8, X is (0.8, 0, -0.6) and Y is (0, 1, 0),
  // so a field (10, 0, 0) becomes (8, 0, 6).
  const std::array<double, 3> X = {sq, -rx * ry / sq, -rx * rz / sq}, Y = {0.0, rz / sq, -ry / sq}, Z = {rx, ry, rz};
  auto dot = [&](const std::array<double, 3>& a) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  return {dot(X), dot(Y), dot(Z)};
}

TEST(FieldToSpinFrame, ValuesAreTheFieldRotatedIntoTheSpinFrame) {
  struct Case {
    // The texts go into the input record as they stand. The array b holds the numbers they must be
    // read as, and the expected values are computed from it.
    std::string time, bx, by, bz;
    std::array<double, 3> b;
  };
  // The odd spellings are deliberate. A number without a point has six implied decimals, so
  // 12345678 reads as 12.345678. Blanks inside a number are skipped, so "3 1 . 5" is 31.5, and an
  // exponent may be written with D, so -0.25D1 is -2.5.
  const std::vector<Case> cases = {
      {"2001-02-01T00:00:00.118Z", "12.3457", "-4.56", "0.789", {12.3457, -4.56, 0.789}},
      {"2001-02-01T00:00:00.318Z", "          10.0", "-20.5", "3.25", {10.0, -20.5, 3.25}},  // same second
      {"2001-02-01T00:00:01.518Z", "12345678", "1.5E+01", "-0.25D1", {12.345678, 15.0, -2.5}},
      {"2001-02-01T06:30:59.918Z", "-123.456789", "98.7654321", "-0.001", {-123.456789, 98.7654321, -0.001}},
      {"2001-07-15T12:00:00.000Z", "3 1 . 5", "0", "-7.75", {31.5, 0.0, -7.75}},
  };
  const TempDir dir("f2s_tests");
  FgmFile f;
  // Without an INCLUDE line the output is named after the input itself, fgm_sr2.cef, with no
  // "concatenated_" in front.
  f.include = false;
  for (const Case& c : cases) f.records.push_back(fgm_record(c.time, c.bx, c.by, c.bz));
  write_fgm(dir.path().string(), "fgm.cef", f);
  const RunResult r = run_f2s(dir, "fgm.cef");
  ASSERT_EQ(0, r.status) << r.out << r.err;
  const cef_check::Result out = check_output(dir.file("fgm_sr2.cef"), cases.size());
  // Stops here if records are missing, since the loop indexes the output by the number of the
  // case.
  ASSERT_EQ(cases.size(), out.records.size());
  for (std::size_t j = 0; j < cases.size(); ++j) {
    const Case& c = cases[j];
    // The output has microseconds. The first 23 characters leave out the Z, so 00.118Z becomes
    // 00.118000Z.
    EXPECT_EQ(c.time.substr(0, 23) + "000Z", out.records[j][0]);
    const std::array<double, 3> want = expected_sr2(c.time.substr(0, 23) + "000Z", c.b, 102.49f, -63.95f);
    const double norm = std::sqrt(c.b[0] * c.b[0] + c.b[1] * c.b[1] + c.b[2] * c.b[2]);
    double got_norm2 = 0.0;
    for (std::size_t k = 0; k < 3; ++k) {
      const double got = std::stod(out.records[j][k + 1]);
      got_norm2 += got * got;
      // The first term grows with the whole field and not with the component, because a small
      // component can be the difference of large products. For the first case the norm is about
      // 13.19, which allows about 2.6e-5. The second term is relative to the value itself.
      EXPECT_NEAR(want[k], got, 2e-6 * norm + 5e-7 * std::abs(want[k])) << c.time << " component " << k;
    }
    // A rotation keeps the length of the field. This check does not use expected_sr2, so it still
    // holds if that function and the program share an error in the axis.
    EXPECT_NEAR(norm, std::sqrt(got_norm2), 3e-6 * norm) << c.time;
  }
  // Only the first record's GSE components are printed.
  EXPECT_EQ(1, rt::testing::count_of(r.out, rt::list_line(12.3457f, " ", -4.56f, " ", 0.789f) + "\n"));
  // 10.0 is the x component of the second record, so finding it would mean that later records are
  // printed too.
  EXPECT_EQ(0, rt::testing::count_of(r.out, rt::list_real(10.0f)));
}

// A spin axis at declination 90 is the ecliptic pole tilted by the
// obliquity: the SR2 z of a GSE field (0, 0, 10) is 10 cos(obliquity).
TEST(FieldToSpinFrame, SpinAxisAtTheCelestialPole) {
  const TempDir dir("f2s_tests");
  FgmFile f;
  f.include = false;
  f.records = {fgm_record("2001-02-01T00:00:00.118Z", "0.0", "0.0", "10.0")};
  write_fgm(dir.path().string(), "fgm.cef", f);
  // The two angles are separated by a blank here and not by a comma. At declination 90 the right
  // ascension has practically no effect, so 0.0 serves as well as another value.
  const RunResult r = run_f2s(dir, "fgm.cef", "0.0 90.0\n");
  ASSERT_EQ(0, r.status) << r.out << r.err;
  const cef_check::Result out = check_output(dir.file("fgm_sr2.cef"), 1);
  // Mean obliquity of the date (days from J2000 over a Julian century).
  const double t = (2451941.5 - 2451545.0) / 36525.0;
  // With t about 0.01086 the obliquity is about 23.4391 degrees, so the expected z is about 9.175.
  // Item 3 of the record is z, because item 0 is the time.
  const double obliquity = (23.439291 - 0.0130042 * t) * M_PI / 180.0;
  EXPECT_NEAR(10.0 * std::cos(obliquity), std::stod(out.records.at(0).at(3)), 2e-5);
}

// A record whose field holds the FILLVAL of B_vec_xyz_gse (-1.0E31) in any
// component is written with the fill value in all three; every other record,
// the fill value in another variable's field included, as without it.
TEST(FieldToSpinFrame, FillValuesStayFillValues) {
  const std::string cef = "C1_CP_FGM_5VPS__20010201.cef", ceh = "C1_CH_FGM_5VPS.ceh";
  const std::string output = "concatenated_C1_CP_FGM_5VPS__20010201_sr2.cef";
  // The form in which the output writes -1.0E31, with the leading digit after the point and the
  // exponent one higher.
  const std::string fill_line = "-0.100000E+32, -0.100000E+32, -0.100000E+32";
  // Each text starts with a piece of the time so that the edit hits one record. The cases put the
  // fill value in x, y and z in turn, in different spellings, and last in half_interval, where it
  // must change nothing.
  const struct {
    std::string from, to;  // a record's text in the sample, and with a fill value
    std::string written;   // the record's output line; blank: as without the fill value
  } cases[] = {
      {"00:00.318Z, 0.100, -11.073,", "00:00.318Z, 0.100, -1.0E31,", "2001-02-01T00:00:00.318000Z, " + fill_line},
      {"00:01.518Z, 0.100, -9.573, 4.324,", "00:01.518Z, 0.100, -9.573, -1.0E+31,",
       "2001-02-01T00:00:01.518000Z, " + fill_line},
      {"00:09.918Z, 0.100, -11.073, 3.598, 20.067,", "00:09.918Z, 0.100, -11.073, 3.598, -1.00000E31,",
       "2001-02-01T00:00:09.918000Z, " + fill_line},
      {"00:00.718Z, 0.100,", "00:00.718Z, -1.0E31,", ""},
  };
  // Two directories let both runs use the same file names. The console text and the output file
  // can then be compared whole, without differences that come from a name.
  const TempDir plain("f2s_tests"), filled("f2s_tests");
  for (const TempDir* dir : {&plain, &filled})
    for (const std::string& name : {cef, ceh}) fs::copy_file(std::string(EXAMPLES_DIR) + "/" + name, dir->file(name));
  for (const auto& c : cases) rt::testing::edit_file(filled, cef, c.from, c.to);
  const RunResult before = run_f2s(plain, cef), after = run_f2s(filled, cef);
  ASSERT_EQ(0, before.status) << before.out << before.err;
  ASSERT_EQ(0, after.status) << after.out << after.err;
  std::vector<std::string> expected = lines_of(read_file(plain.file(output)));
  for (const auto& c : cases) {
    if (c.written.empty()) continue;
    // The time with its microseconds and Z is 27 characters, and the comma makes 28, so the search
    // below matches a complete time at the start of a line.
    const std::string time = c.written.substr(0, 28);
    const auto record = std::find_if(expected.begin(), expected.end(),
                                     [&](const std::string& line) { return line.rfind(time, 0) == 0; });
    // Must stop the test, since the next statement writes through the iterator.
    ASSERT_NE(expected.end(), record) << c.written;
    *record = c.written;
  }
  // The expected text is the plain output with only the filled records replaced, so this also
  // shows that the header and all other records are unchanged.
  EXPECT_EQ(expected, lines_of(read_file(filled.file(output))));
  check_output(filled.file(output), 50);
  // A fill value is taken over silently, whereas a blank component gives a warning line.
  EXPECT_EQ(before.out, after.out);
}

// A record with a blank field component is written with the FILLVAL of
// B_vec_xyz_gse in all three components and named in one warning line;
// every other record, and every other console line, as without the blanks.
TEST(FieldToSpinFrame, BlankComponentsAreWrittenAsFillValues) {
  const std::string cef = "C1_CP_FGM_5VPS__20010201.cef", ceh = "C1_CH_FGM_5VPS.ceh";
  const std::string output = "concatenated_C1_CP_FGM_5VPS__20010201_sr2.cef";
  const std::string fill_line = "-0.100000E+32, -0.100000E+32, -0.100000E+32";
  // The blanks take different forms: several spaces, nothing between the commas, a single space,
  // and all three components at once. Records are numbered from 1 and lie 0.2 s apart, so 1.518 s
  // after a start at 0.118 s is record 1.4 / 0.2 + 1 = 8.
  const struct {
    std::string from, to;  // a record's text in the sample, and with blank components
    std::string time;      // the record's time in the output
    int record;            // its number
  } cases[] = {
      {"00:00.318Z, 0.100, -11.073,", "00:00.318Z, 0.100,        ,", "2001-02-01T00:00:00.318000Z", 2},
      {"00:01.518Z, 0.100, -9.573, 4.324,", "00:01.518Z, 0.100, -9.573,,", "2001-02-01T00:00:01.518000Z", 8},
      {"00:02.718Z, 0.100, -14.427, 4.324, 20.508,", "00:02.718Z, 0.100, -14.427, 4.324, ,",
       "2001-02-01T00:00:02.718000Z", 14},
      {"00:09.918Z, 0.100, -11.073, 3.598, 20.067,", "00:09.918Z, 0.100, , , ,", "2001-02-01T00:00:09.918000Z", 50},
  };
  const TempDir plain("f2s_tests"), blanks("f2s_tests");
  for (const TempDir* dir : {&plain, &blanks})
    for (const std::string& name : {cef, ceh}) fs::copy_file(std::string(EXAMPLES_DIR) + "/" + name, dir->file(name));
  for (const auto& c : cases) rt::testing::edit_file(blanks, cef, c.from, c.to);
  const RunResult before = run_f2s(plain, cef), after = run_f2s(blanks, cef);
  ASSERT_EQ(0, before.status) << before.out << before.err;
  ASSERT_EQ(0, after.status) << after.out << after.err;
  // A blank component is no error: the status stays 0 and stderr holds only the normal stop line.
  EXPECT_EQ(stop_normal, after.err);
  std::vector<std::string> expected = lines_of(read_file(plain.file(output)));
  std::vector<std::string> console = lines_of(after.out);
  for (const auto& c : cases) {
    const auto record = std::find_if(expected.begin(), expected.end(),
                                     [&](const std::string& line) { return line.rfind(c.time + ",", 0) == 0; });
    ASSERT_NE(expected.end(), record) << c.time;
    *record = c.time + ", " + fill_line;
    // The warning gives the time as in the input, with milliseconds, while the output record has
    // microseconds.
    const std::string warning = " *** warning: record " + std::to_string(c.record) + " (" +
                                c.time.substr(0, 23) + "Z" +
                                ") has a blank field component: written with the FILLVAL -1.0E31 in all three components";
    EXPECT_EQ(1, count_lines(console, warning)) << after.out;
    // Taken out only after it has been counted. What is left must equal the console text of the
    // plain run, line by line and in order.
    console.erase(std::remove(console.begin(), console.end(), warning), console.end());
  }
  EXPECT_EQ(expected, lines_of(read_file(blanks.file(output))));
  check_output(blanks.file(output), 50);
  EXPECT_EQ(lines_of(before.out), console);  // nothing else printed
}

TEST(FieldToSpinFrame, OutputNames) {
  // The path is cut at its first dot, wherever that is. "a.b/c.cef" gives "a", and
  // "./data/C1_x.cef" starts with the dot, so nothing is left before "_sr2.cef". A path without a
  // dot gives the same bare name, and trailing blanks do not count.
  const struct {
    std::string path, output;
  } cases[] = {{"./data/C1_x.cef", "_sr2.cef"}, {"/data/C1_x.cef", "/data/C1_x_sr2.cef"},
               {"C1_x.cef   ", "C1_x_sr2.cef"}, {"a.b/c.cef", "a_sr2.cef"},
               {"no_dot_at_all", "_sr2.cef"},   {"data/concatenated_x.cef", "data/concatenated_x_sr2.cef"}};
  for (const auto& c : cases) EXPECT_EQ(c.output, field_to_spin_frame::output_name(c.path)) << c.path;
}

TEST(FieldToSpinFrame, OutputInTheWorkingDirectoryForADotPath) {
  const TempDir dir("f2s_tests");
  fs::create_directory(dir.file("data"));
  FgmFile f;
  f.include = false;
  f.records = zero_records();
  write_fgm(dir.file("data").string(), "C1_x.cef", f);
  const RunResult r = run_f2s(dir, "./data/C1_x.cef");
  ASSERT_EQ(0, r.status) << r.out << r.err;
  // The input lies in data, but the cut at the leading dot loses the directory, so the output is
  // looked for one level up.
  check_output(dir.file("_sr2.cef"), 2);
  EXPECT_NE(std::string::npos, read_file(dir.file("_sr2.cef")).find("FILE_NAME = \"_sr2.cef\"\n"));
}

// The name is cut at the path's first ".", so the absolute path must hold no
// other dot: the run's working directory is reached through /proc/self/cwd,
// whatever the temporary directory is called.
TEST(FieldToSpinFrame, AbsolutePathKeepsTheDirectory) {
  const TempDir dir("f2s_tests");
  FgmFile f;
  f.records = zero_records();
  write_fgm(dir.path().string(), "C1_x.cef", f);
  const std::string absolute_dir = "/proc/self/cwd/";
  const RunResult r = run_f2s(dir, absolute_dir + "C1_x.cef");
  ASSERT_EQ(0, r.status) << r.out << r.err;
  // The run's working directory is the temporary one, so the path given through /proc leads to the
  // same file that is opened here directly.
  const fs::path out = dir.file("concatenated_C1_x_sr2.cef");
  check_output(out, 2, true);
  check_copy(dir.file("concatenated_C1_x.cef"), 2);
  EXPECT_NE(std::string::npos,
            read_file(out).find("FILE_NAME = \"" + absolute_dir + "concatenated_C1_x_sr2.cef\"\n"));
}

// Another spacecraft's dataset: no block dropped, no coordinate system
// replaced, the records still written with the time and three components.
TEST(FieldToSpinFrame, AnotherDatasetKeepsEveryBlock) {
  const TempDir dir("f2s_tests");
  FgmFile f;
  f.dataset = "C2_CP_FGM_5VPS";
  f.ceh_name = "C2_CH_FGM_5VPS.ceh";
  f.records = zero_records();
  write_fgm(dir.path().string(), "fgm.cef", f);
  const RunResult r = run_f2s(dir, "fgm.cef");
  ASSERT_EQ(0, r.status) << r.out << r.err;
  // Read directly and not with check_output, which wants the five blocks gone and SR2 as the
  // coordinate system. The header still describes seven variables while each record has four
  // values, hence the record_count rule in the next check.
  const cef_check::Result out =
      cef_check::read_file(dir.file("concatenated_fgm_sr2.cef").string(), cef_check::Mode::whole_file);
  EXPECT_TRUE(out.only({cef_check::Rule::record_count})) << out.report();
  EXPECT_EQ(7u, out.variables.size());
  EXPECT_EQ("GSE", out.variable("B_vec_xyz_gse__C2_CP_FGM_5VPS")->find("COORDINATE_SYSTEM")->items.at(0).text);
  ASSERT_EQ(2u, out.records.size());
  EXPECT_EQ(4u, out.records[0].size());
  check_copy(dir.file("concatenated_fgm.cef"), 2);
}

TEST(FieldToSpinFrame, NoDataRecordsGiveTheHeaderAlone) {
  const TempDir dir("f2s_tests");
  // No records are set, so the main file ends its header and has nothing after it.
  FgmFile f;
  write_fgm(dir.path().string(), "fgm.cef", f);
  const RunResult r = run_f2s(dir, "fgm.cef");
  ASSERT_EQ(0, r.status) << r.out << r.err;
  check_output(dir.file("concatenated_fgm_sr2.cef"), 0);
  const std::vector<std::string> lines = lines_of(read_file(dir.file("concatenated_fgm_sr2.cef")));
  const std::vector<std::string> golden = lines_of(rt::testing::golden("concatenated_fgm_sr2.cef"));
  // The last two lines of the expected file are the records of zero_records, and without them it
  // is the header alone. This works because the dataset, the file names and the attributes are the
  // same as in the first test.
  EXPECT_EQ(std::vector<std::string>(golden.begin(), golden.end() - 2), lines);
  EXPECT_EQ("DATA_UNTIL = EOF", lines.back());
  check_copy(dir.file("concatenated_fgm.cef"), 0);
}

// A value the writer puts as it stands keeps a list of quoted texts; a
// single quoted word loses its quotes.
TEST(FieldToSpinFrame, QuotesOfAsIsValues) {
  const TempDir dir("f2s_tests");
  FgmFile f;
  f.records = zero_records();
  // All three go through the whole program as further attributes of the field. QUALITY and
  // SCALEMIN are both one quoted word, but only QUALITY is written without its quotes.
  f.extra_b_lines = {"REPRESENTATION_2 = \"x\",\"y\",\"z\"", "QUALITY = \"3\"", "SCALEMIN = \"-50\""};
  write_fgm(dir.path().string(), "fgm.cef", f);
  const RunResult r = run_f2s(dir, "fgm.cef");
  ASSERT_EQ(0, r.status) << r.out << r.err;
  const std::string text = read_file(dir.file("concatenated_fgm_sr2.cef"));
  // The newlines around each text make the search match a complete line, with the indent and the
  // padding of the name.
  EXPECT_NE(std::string::npos, text.find("\n   REPRESENTATION_2   = \"x\",\"y\",\"z\"\n"));
  EXPECT_NE(std::string::npos, text.find("\n   QUALITY            = 3\n"));
  EXPECT_NE(std::string::npos, text.find("\n   SCALEMIN           = \"-50\"\n"));
  check_output(dir.file("concatenated_fgm_sr2.cef"), 2);
  check_copy(dir.file("concatenated_fgm.cef"), 2);
}

TEST(FieldToSpinFrame, RemovingQuotes) {
  using field_to_spin_frame::remove_quotes;
  using field_to_spin_frame::remove_quotes_as_is;
  // When the text starts with a quote, the first and the last non-blank characters are removed,
  // whatever the last one is, so a note after the closing quote loses its final letter. The as-is
  // form differs only for the list, which it leaves untouched. A lone quote gives an empty text.
  const struct {
    std::string in, quoted, as_is;
  } cases[] = {
      {"\"word\"   ", "word", "word"},
      {"plain  ", "plain", "plain"},
      {"\"x\",\"y\",\"z\"", "x\",\"y\",\"z", "\"x\",\"y\",\"z\""},
      {"\"abc\" ! note", "abc\" ! not", "abc\" ! not"},
      {"\"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.quoted, remove_quotes(c.in)) << c.in;
    EXPECT_EQ(c.as_is, remove_quotes_as_is(c.in)) << c.in;
  }
}

TEST(FieldToSpinFrame, RecordLayoutFromTheFirstDigitOfSizes) {
  // The values of a record are the sum over the variables of the first digit of SIZES. So 1 and 3
  // give 4, "31" counts as 3 and "3,2" also as 3, while a blank counts as 0. A variable with its
  // own DATA is not in the records and adds nothing.
  const struct {
    std::vector<std::pair<std::string, std::string>> sizes_data;  // SIZES, DATA
    std::int32_t n;
  } cases[] = {
      {{{"1", ""}, {"3", ""}}, 4}, {{{"1", ""}, {"31", ""}}, 4},
      {{{"1", ""}, {"", ""}}, 1},  {{{"1", ""}, {"3", "1.0, 2.0, 3.0"}}, 1},
      {{{"3,2", ""}}, 3},
  };
  for (const auto& c : cases) {
    std::vector<cef::cef_parameter> params(c.sizes_data.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
      // The texts are brought to the fixed width of 255 characters before they are stored in the
      // parameter.
      params[i].sizes = rt::fit(c.sizes_data[i].first, 255);
      params[i].data = rt::fit(c.sizes_data[i].second, 255);
    }
    EXPECT_EQ(c.n, field_to_spin_frame::record_layout(params, static_cast<std::int32_t>(params.size())));
  }
}

// The components read directly agree with the format engine's reading of
// the whole field.
TEST(FieldToSpinFrame, DirectComponentReadAgreesWithTheFormatEngine) {
  // With six implied decimals, a field without a point such as 1234567 must come out of both
  // readers as 1.234567.
  const rt::fmt::Format f = rt::fmt::Format::parse("(f100.6)");
  // Besides plain numbers these are fields where a direct reader could easily differ: 16777217.0
  // lies halfway between two floats, others have more digits than a float holds, and some have
  // doubled signs, a sign inside the number or no digits. Whether a field is accepted has to agree
  // too.
  std::vector<std::string> fields = {"0.1",
                                     "-0.1",
                                     "  12.345",
                                     "+3.25",
                                     "-0.0",
                                     ".5",
                                     "5.",
                                     "123456789012.345",
                                     "0.000000000000000000001",
                                     "16777217.0",
                                     "16777219.0",
                                     "0.30000001192092896",
                                     "3.4028235e38",
                                     "1234567",
                                     "-",
                                     ".",
                                     "1.2.3",
                                     "  1 0.5  ",
                                     "1e5",
                                     "12345678901234567.0",
                                     "+-5.0",
                                     "-+5.0",
                                     "--5.0",
                                     "+5.0",
                                     " - 5.0",
                                     "-.",
                                     "5.-1",
                                     "1-2.0",
                                     "1.5-3",
                                     "-123456789012345678.5",
                                     "-0.000000000000000000000001"};
  // A fixed start makes the fields the same in every run, so a failure can be repeated. The
  // unsigned product wraps around, which is well defined.
  std::uint32_t state = 99u;
  for (int i = 0; i < 100000; ++i) {
    state = state * 1664525u + 1013904223u;
    const int decimals = static_cast<int>(state % 9u);
    const long long whole = static_cast<long long>(state >> 4) % 100000000LL;
    std::string text = std::to_string(whole);
    // Puts the point so that the wanted number of digits follows it. 1234567 with 2 decimals
    // becomes 12345.67, and 42 with 5 decimals becomes .42, because the point goes to the front
    // when there are too few digits.
    const std::size_t at =
        text.size() > static_cast<std::size_t>(decimals) ? text.size() - static_cast<std::size_t>(decimals) : 0;
    text.insert(at, ".");
    // Multiplier and increment are both odd, so the lowest bit flips at each step and the signs
    // alternate.
    fields.push_back((state & 1u ? "-" : " ") + text);
  }
  for (const std::string& field : fields) {
    float engine = 0.0f, direct = 0.0f;
    const rt::FreeTarget target = rt::free_target(engine);
    const bool engine_ok = rt::fmt::read(field, f, std::span<const rt::FreeTarget>(&target, 1)) == rt::ReadStatus::ok;
    // An ASSERT, so that one disagreement ends the test and does not repeat over the many
    // generated fields. The field is printed with the failure.
    ASSERT_EQ(engine_ok, field_to_spin_frame::read_component(field, direct)) << field;
    if (engine_ok) {
      // The bits are compared, since == would take -0.0 and 0.0 as equal. Values are compared only
      // when the engine has accepted the field.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(engine), std::bit_cast<std::uint32_t>(direct)) << field;
    }
  }
}

}  // namespace

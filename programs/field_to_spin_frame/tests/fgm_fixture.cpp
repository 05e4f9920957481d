/*
 * Builds small magnetic field input files for the tests, as vectors of text lines that are joined
 * and written to disk at the end. The variable descriptions go either into the main file or into a
 * separate header that it includes, and that one choice also decides how the data section ends.
 * Records are supplied ready-made by the caller, so a test can break one field, one attribute or
 * one line while the rest stays well formed.
 */
#include "fgm_fixture.hpp"

#include "runtime/testing/program_run.hpp"
#include "runtime/testing/test_kit.hpp"

namespace field_to_spin_frame_test {
namespace {

// The same name and dataset pair opens and closes the block, so the two lines cannot disagree.
// Attributes are indented but otherwise copied as given, which lets a malformed value reach the
// program unchanged.
std::vector<std::string> block(const std::string& name, const std::string& dataset,
                               const std::vector<std::string>& attributes) {
  std::vector<std::string> lines = {"START_VARIABLE = " + name + "__" + dataset};
  for (const std::string& a : attributes) lines.push_back("  " + a);
  lines.push_back("END_VARIABLE = " + name + "__" + dataset);
  lines.push_back("!");
  return lines;
}

// The two vectors must be distinct: inserting a vector's own range into itself is undefined.
void append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

}  // namespace

// Gives 11 fields: time, half interval, three components, then six fixed values. The component
// texts go in unchecked after a comma and a space, so "two" is read back as the field " two".
std::string fgm_record(const std::string& time, const std::string& bx, const std::string& by, const std::string& bz) {
  return time + ", 0.100, " + bx + ", " + by + ", " + bz + ", 17.3, 12345.6, -23456.7, 3456.8, 3, 0 $";
}

// Block order must follow field order in fgm_record. With b_sizes "3" the SIZES add up to
// 1+1+3+1+3+1+1 = 11, the number of fields in one record; changing a size or adding a block means
// changing the record too.
std::vector<std::string> fgm_variables(const FgmFile& f) {
  const std::string& d = f.dataset;
  const std::string time = "time_tags__" + d;
  std::vector<std::string> lines;
  append(lines,
         block("time_tags", d,
               {"PARAMETER_TYPE = \"Support_Data\"", "CATDESC = \"Interval centred time tag\"", "UNITS = \"s\"",
                "SI_CONVERSION = \"1>s\"", "SIZES = 1", "VALUE_TYPE = ISO_TIME", "DELTA_PLUS = half_interval__" + d,
                "DELTA_MINUS = half_interval__" + d, "FIELDNAM = \"Universal Time\"", "LABLAXIS = \"UT\""}));
  append(lines, block("half_interval", d,
                      {"PARAMETER_TYPE = \"Support_Data\"", "CATDESC = \"Half interval\"", "UNITS = \"s\"", "SIZES = 1",
                       "VALUE_TYPE = FLOAT", "SIGNIFICANT_DIGITS = 3", "FILLVAL = -1.0E31", "DEPEND_0 = " + time}));
  std::vector<std::string> b = {"PARAMETER_TYPE = \"Data\"",
                                "ENTITY = \"Magnetic_Field\"",
                                "PROPERTY = \"Vector\"",
                                "FLUCTUATIONS = \"Waveform\"",
                                "CATDESC = \"Magnetic Field Vector, spin resolution in GSE\"",
                                "UNITS = \"nT\"",
                                "SI_CONVERSION = \"1.0E-9>T\"",
                                "SIZES = " + f.b_sizes,
                                "VALUE_TYPE = FLOAT",
                                "SIGNIFICANT_DIGITS = 5",
                                "FILLVAL = -1.0E31",
                                "COORDINATE_SYSTEM = \"GSE\"",
                                "TENSOR_ORDER = 1",
                                "REPRESENTATION_1 = \"x\",\"y\",\"z\"",
                                "FRAME = \"vector>gse_xyz\"",
                                "FIELDNAM = \"Magnetic field\"",
                                "LABLAXIS = \"B\"",
                                "LABEL_1 = \"Bx\",\"By\",\"Bz\"",
                                "DEPEND_0 = " + time};
  // Extra lines land after the standard attributes but still inside the field's block, before its
  // END_VARIABLE line.
  append(b, f.extra_b_lines);
  append(lines, block(f.b_name, d, b));
  append(lines, block("B_mag", d,
                      {"PARAMETER_TYPE = \"Data\"", "CATDESC = \"Magnetic Field Magnitude\"", "UNITS = \"nT\"",
                       "SIZES = 1", "VALUE_TYPE = FLOAT", "FILLVAL = -1.0E31", "DEPEND_0 = " + time}));
  append(lines, block("sc_pos_xyz_gse", d,
                      {"PARAMETER_TYPE = \"Support_Data\"", "CATDESC = \"Spacecraft position\"", "UNITS = \"km\"",
                       "SIZES = 3", "VALUE_TYPE = FLOAT", "COORDINATE_SYSTEM = \"GSE\"", "DEPEND_0 = " + time}));
  append(lines, block("range", d,
                      {"PARAMETER_TYPE = \"Support_Data\"", "CATDESC = \"Instrument range\"", "SIZES = 1",
                       "VALUE_TYPE = INT", "FILLVAL = -2147483648", "DEPEND_0 = " + time}));
  append(lines, block("tm", d,
                      {"PARAMETER_TYPE = \"Support_Data\"", "CATDESC = \"Telemetry mode\"", "SIZES = 1",
                       "VALUE_TYPE = INT", "FILLVAL = -2147483648", "DEPEND_0 = " + time}));
  return lines;
}

std::vector<std::string> fgm_main(const FgmFile& f) {
  std::vector<std::string> lines = {std::string(80, '!'),
                                    "!  FGM 5 vectors/s, spacecraft 1, a hand-made test file",
                                    std::string(80, '!'),
                                    "FILE_NAME = \"" + f.dataset + "__20010201.cef\"",
                                    "FILE_FORMAT_VERSION = \"CEF-2.0\"",
                                    "END_OF_RECORD_MARKER = \"$\"",
                                    "!"};
  // A non-empty include_line replaces the whole line, so a test can name a header that does not
  // exist or write the name in a refused form.
  if (f.include) lines.push_back(f.include_line.empty() ? "INCLUDE = \"" + f.ceh_name + "\"" : f.include_line);
  append(lines,
         {"START_META = LOGICAL_FILE_ID", "   ENTRY = \"" + f.dataset + "__20010201_000000_20010201_000010_V01\"",
          "END_META = LOGICAL_FILE_ID", "!", "START_META = FILE_TIME_SPAN", "   VALUE_TYPE = ISO_TIME_RANGE",
          "   ENTRY = 2001-02-01T00:00:00Z/2001-02-01T00:00:10Z", "END_META = FILE_TIME_SPAN", "!",
          "START_META = GENERATION_DATE", "   VALUE_TYPE = ISO_TIME", "   ENTRY = 2005-03-14T10:21:30Z",
          "END_META = GENERATION_DATE", "!"});
  if (!f.include) append(lines, fgm_variables(f));
  // The end marker is a text line only in the include form; with the variables inline the data run
  // to the end of the file, and end_of_file_line has no effect.
  lines.push_back(f.include ? "DATA_UNTIL = \"END_OF_FILE\"" : "DATA_UNTIL = EOF");
  append(lines, f.records);
  if (f.include && f.end_of_file_line) lines.push_back("END_OF_FILE");
  return lines;
}

void write_fgm(const std::string& dir, const std::string& name, const FgmFile& f) {
  rt::testing::write_file(dir + "/" + name, rt::testing::text_of(fgm_main(f)));
  // The header is written under ceh_name even when include_line names another file, so "INCLUDE =
  // gone.ceh" still points at nothing.
  if (f.include) rt::testing::write_file(dir + "/" + f.ceh_name, rt::testing::text_of(fgm_variables(f)));
}

}  // namespace field_to_spin_frame_test

// Blocks written by the writers and read back by the readers give each value
// as written, with the quotes the writer added; the test CEF reader accepts
// the file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cef/cef.hpp"
#include "cef/testing/cef_check.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/program_run.hpp"
#include "support.hpp"

namespace {

using namespace cef;
using namespace cef_test;

// Builds metadata and variable blocks in memory, writes them to a file with the library's writers,
// reads the file back on the same unit and compares each component with what the writer is
// expected to have left there. metas() and variables() are called once for writing and again for
// comparing, so both sides start from the same fixed data. The reading calls depend on their
// order, since the counts found first size the lists, and the names read next are handed to the
// calls that fill the blocks. At the end the separate cef_check reader goes over the whole file,
// data records included.
void set(std::string& field, const std::string& value) { field = rt::fit(value, field_len); }
void set(field_text& field, const std::string& value) { field = rt::fit(value, field_len); }

cef_meta meta(const std::string& name, const std::string& value_type, const std::vector<std::string>& entries) {
  cef_meta m;
  set(m.name, name);
  // With an empty value_type the field keeps the blanks that cef_meta starts with, and a blank
  // field counts as absent.
  if (!value_type.empty()) set(m.value_type, value_type);
  for (std::size_t i = 0; i < entries.size(); ++i) set(m.entry[i], entries[i]);
  return m;
}

// Between them the blocks reach each branch of the expected entry text in the test: FILE_TIME_SPAN
// comes back without quotes, "@1" comes back as 1, and the other entries gain quotes, including
// one with a comma and a "!" inside.
std::vector<cef_meta> metas() {
  return {
      meta("LOGICAL_FILE_ID", "", {"round_trip"}),
      meta("FILE_TIME_SPAN", "ISO_TIME_RANGE", {"2001-02-01T00:00:00Z/2001-02-02T00:00:00Z"}),
      meta("VERSION_NUMBER", "INT", {"@1"}),
      meta("DATASET_DESCRIPTION", "CHAR", {"A field at 5 vectors/s", "in GSE, ! with a bang", "third line"}),
  };
}

std::vector<cef_parameter> variables() {
  std::vector<cef_parameter> vars(3);
  // The same dataset_id goes into all three, because the expected names and the expected DEPEND_0
  // are built with it.
  for (cef_parameter& v : vars) set(v.dataset_id, "C1_CP_TEST");
  cef_parameter& t = vars[0];
  set(t.parameter_id, "time_tags");
  set(t.catdesc, "Interval centred time tag");
  set(t.units, "s");
  set(t.si_conversion, "1>s");
  set(t.value_type, "ISO_TIME");
  set(t.fieldnam, "Universal Time");
  set(t.lablaxis, "UT");
  set(t.delta_plus, "0.1");
  set(t.delta_minus, "0.1");

  // label_1 and representation_1 carry their own quotes because as_written expects them back
  // unchanged. depend_0 holds the bare name of the first variable.
  cef_parameter& b = vars[1];
  set(b.parameter_id, "B_vec_xyz_gse");
  set(b.catdesc, "Magnetic Field Vector, spin resolution in GSE");
  set(b.coordinate_system, "GSE");
  set(b.depend_0, "time_tags");
  set(b.fillval, "-1.0E31");
  set(b.frame, "vector>gse_xyz");
  set(b.frame_origin, "Earth");
  set(b.label_1, "\"Bx\",\"By\",\"Bz\"");
  set(b.representation_1, "\"x\",\"y\",\"z\"");
  set(b.sizes, "3");
  set(b.value_type, "FLOAT");
  set(b.units, "nT");
  set(b.tensor_order, "1");
  set(b.significant_digits, "6");
  set(b.scalemin, "-100");
  set(b.scalemax, "100");
  set(b.scaletyp, "linear");
  set(b.compound, "false");
  set(b.compound_def, "none");
  set(b.error_plus, "0.1");
  set(b.quality, "3");
  set(b.parameter_caveats, "*FGM_CAVEATS");
  set(b.target_system, "Cluster");
  set(b.displaytype, "time_series");

  cef_parameter& l = vars[2];
  set(l.parameter_id, "labels");
  set(l.catdesc, "Component labels");
  set(l.value_type, "CHAR");
  set(l.sizes, "3");
  set(l.data, "\"x\", \"y\", \"z\"");
  set(l.parameter_type, "Support_Data");
  return vars;
}

// What the reader gives back for a component as the writer wrote it.
std::string as_written(const parameter_component& c, const cef_parameter& v) {
  // Values of these keywords are expected back without added quotes; a keyword left out of the set
  // is expected in quotes unless an earlier branch handles it.
  static const std::set<std::string_view> as_is = {
      "DATA", "DELTA_MINUS", "DELTA_PLUS", "FILLVAL", "LABEL_1", "PARAMETER_CAVEATS", "QUALITY", "REPRESENTATION_1",
      "REPRESENTATION_2", "SIGNIFICANT_DIGITS", "SIZES", "TENSOR_ORDER", "VALUE_TYPE"};
  const std::string value(rt::trim_right(v.*c.member));
  // DATASET_ID and PARAMETER_ID are expected blank in the block even though they were set; the
  // test checks them through the list of names instead. Testing for an empty value first also
  // keeps an absent DEPEND_0 blank rather than giving it a bare suffix.
  if (value.empty() || c.keyword == "DATASET_ID" || c.keyword == "PARAMETER_ID") return blank255();
  // time_tags in dataset C1_CP_TEST is expected back as time_tags__C1_CP_TEST.
  if (c.keyword == "DEPEND_0") return padded(value + "__" + std::string(rt::trim_right(v.dataset_id)));
  if (as_is.contains(c.keyword)) return padded(value);
  return padded("\"" + value + "\"");
}

std::string write_file(const rt::testing::TempDir& dir) {
  const std::string path = dir.file("round_trip.cef").string();
  // An ASSERT would not compile here, since it can only return from a function without a result.
  EXPECT_TRUE(rt::units::open_write(unit, path));
  for (const char* line : {"!", "FILE_NAME = \"round_trip.cef\"", "FILE_FORMAT_VERSION = \"CEF-2.0\"",
                           "END_OF_RECORD_MARKER = \"$\"", "!"})
    rt::units::write_line(unit, line);
  for (const cef_meta& m : metas()) w_cef_meta(unit, m);
  for (const cef_parameter& v : variables()) w_cef_parameter(unit, v);
  rt::units::write_line(unit, "DATA_UNTIL = EOF");
  // Each record has a time tag and the three values of B_vec_xyz_gse (SIZES 3). The labels
  // variable has its values in DATA, so it takes no column. The "$" is the marker declared in the
  // header lines above.
  rt::units::write_line(unit, "2001-02-01T00:00:00.000Z,  1.5, -2.0, 3.0 $");
  rt::units::write_line(unit, "2001-02-01T00:00:00.200Z,  1.6, -2.1, 3.1 $");
  rt::units::close(unit);
  return path;
}

TEST(RoundTrip, WrittenBlocksReadBack) {
  const rt::testing::TempDir dir("cef_round_trip");
  const std::string path = write_file(dir);
  ASSERT_TRUE(rt::units::open_read(unit, path));
  // A failing ASSERT in the lambda leaves only the lambda, so the unit is still closed and the
  // stop still checked afterwards.
  const Outcome out = capture([&] {
    std::int32_t n_meta = 0;
    cef_find_n_metadata(unit, n_meta);
    std::vector<std::string> meta_names(static_cast<std::size_t>(n_meta), std::string(64, ' '));
    cef_r_metadata(unit, n_meta, meta_names);
    std::vector<cef_meta> blocks(static_cast<std::size_t>(n_meta));
    cef_r_entry(unit, blocks, n_meta, meta_names);

    const std::vector<cef_meta> sent = metas();
    // The sizes must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(sent.size(), blocks.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
      SCOPED_TRACE(sent[i].name.substr(0, 30));
      EXPECT_EQ(rt::fit(sent[i].name, 64), meta_names[i]);
      EXPECT_EQ(sent[i].value_type, blocks[i].value_type);
      const bool unquoted = rt::trim_right(sent[i].name) == "FILE_TIME_SPAN";
      // Going over all 200 slots also checks that those never written read back as blanks.
      for (std::size_t j = 0; j < entry_slots; ++j) {
        const std::string e(rt::trim_right(sent[i].entry[j]));
        const std::string expected = e.empty() ? blank255()
                                     : e[0] == '@' ? padded(e.substr(1))
                                     : unquoted   ? padded(e)
                                                  : padded("\"" + e + "\"");
        EXPECT_EQ(expected, blocks[i].entry[j]) << j;
      }
    }

    std::int32_t n_var = 0;
    cef_find_n_variables(unit, n_var);
    std::vector<std::string> var_names(static_cast<std::size_t>(n_var), std::string(64, ' '));
    cef_r_variables(unit, n_var, var_names);
    std::vector<cef_parameter> vars(static_cast<std::size_t>(n_var));
    cef_r_parameter(unit, vars, n_var, var_names);

    const std::vector<cef_parameter> sent_vars = variables();
    ASSERT_EQ(sent_vars.size(), vars.size());
    for (std::size_t i = 0; i < sent_vars.size(); ++i) {
      const std::string name = std::string(rt::trim_right(sent_vars[i].parameter_id)) + "__C1_CP_TEST";
      SCOPED_TRACE(name);
      EXPECT_EQ(rt::fit(name, 64), var_names[i]);
      // A field_text equals a string only if that string has the full 255 characters, which is why
      // as_written pads each result.
      for (const parameter_component& c : parameter_components())
        EXPECT_EQ(as_written(c, sent_vars[i]), vars[i].*c.member) << c.keyword;
    }
  });
  rt::units::close(unit);
  // A stop would have cut the comparisons short without failing any of them, so its absence has to
  // be asserted.
  ASSERT_FALSE(out.stop) << out.stop_text();

  const cef_check::Result r = cef_check::read_file(path, cef_check::Mode::whole_file);
  EXPECT_TRUE(r.ok()) << r.report();
  EXPECT_EQ(4u, r.metas.size());
  EXPECT_EQ(3u, r.variables.size());
  ASSERT_EQ(2u, r.records.size());
  EXPECT_EQ("2001-02-01T00:00:00.200Z", r.records[1][0]);
}

}  // namespace

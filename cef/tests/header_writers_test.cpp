// The writers' lines against text written by hand, their failure path, and
// the present time.
#include <gtest/gtest.h>

#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cef/cef.hpp"
#include "runtime/clock.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/testing/time_zones.hpp"
#include "support.hpp"

namespace {

using namespace cef;
using namespace cef_test;

void set(std::string& field, const std::string& value) { field = rt::fit(value, field_len); }
void set(field_text& field, const std::string& value) { field = rt::fit(value, field_len); }

// Writes through the writer on a fresh file; returns the file's lines.
template <class Writer>
std::vector<std::string> written(Writer write) {
  const rt::testing::TempDir dir("cef_writer_tests");
  const std::string path = dir.file("out.cef").string();
  EXPECT_TRUE(rt::units::open_write(unit, path));
  write();
  rt::units::close(unit);
  return rt::testing::lines_of(rt::testing::read_file(path));
}

TEST(MetaWriter, EntriesQuotedUnquotedAndSkipped) {
  cef_meta m;
  set(m.name, "LOGICAL_FILE_ID");
  set(m.value_type, "CHAR");
  set(m.entry[0], "first   ");
  set(m.entry[2], "@2001-02-01T00:00:00Z");  // slot 2 blank: skipped, not the end
  set(m.entry[199], "\"already quoted\"");
  const std::vector<std::string> expected = {
      "START_META = LOGICAL_FILE_ID",
      "   VALUE_TYPE = CHAR",
      "   ENTRY = \"first\"",
      "   ENTRY = 2001-02-01T00:00:00Z",
      "   ENTRY = \"\"already quoted\"\"",
      "END_META = LOGICAL_FILE_ID",
      "!",
  };
  EXPECT_EQ(expected, written([&] { w_cef_meta(unit, m); }));
}

TEST(MetaWriter, TimeSpanBlockUnquoted) {
  cef_meta m;
  set(m.name, "FILE_TIME_SPAN");
  set(m.value_type, "ISO_TIME_RANGE");
  set(m.entry[0], "2001-02-01T00:00:00Z/2001-02-02T00:00:00Z");
  std::vector<std::string> expected = {
      "START_META = FILE_TIME_SPAN",
      "   VALUE_TYPE = ISO_TIME_RANGE",
      "   ENTRY = 2001-02-01T00:00:00Z/2001-02-02T00:00:00Z",
      "END_META = FILE_TIME_SPAN",
      "!",
  };
  EXPECT_EQ(expected, written([&] { w_cef_meta(unit, m); }));
  // The same entry in a block of another name is quoted; a value type that
  // begins with a blank gives no line.
  set(m.name, "FILE_TIME_SPANS");
  set(m.value_type, " ISO_TIME_RANGE");
  expected = {
      "START_META = FILE_TIME_SPANS",
      "   ENTRY = \"2001-02-01T00:00:00Z/2001-02-02T00:00:00Z\"",
      "END_META = FILE_TIME_SPANS",
      "!",
  };
  EXPECT_EQ(expected, written([&] { w_cef_meta(unit, m); }));
}

TEST(MetaWriter, BlankRecord) {
  cef_meta m;
  set(m.entry[5], "lost");
  u_cef_clear_meta(m);
  const std::vector<std::string> expected = {"START_META = ", "END_META = ", "!"};
  EXPECT_EQ(expected, written([&] { w_cef_meta(unit, m); }));
}

TEST(ParameterWriter, AllAttributesInOrderWithTheirQuoting) {
  cef_parameter v;
  for (const parameter_component& c : parameter_components()) {
    std::string lower(c.keyword);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    set(v.*c.member, lower);
  }
  set(v.dataset_id, "DS");
  set(v.parameter_id, "B");
  set(v.depend_0, "time_tags");
  // "=" in column 23, values from column 25.
  const std::vector<std::string> expected = {
      "START_VARIABLE = B__DS",
      "   CATDESC            = \"catdesc\"",
      "   COMPOUND           = \"compound\"",
      "   COMPOUND_DEF       = \"compound_def\"",
      "   COORDINATE_SYSTEM  = \"coordinate_system\"",
      "   DATA               = data",
      "   DELTA_MINUS        = delta_minus",
      "   DELTA_PLUS         = delta_plus",
      "   DEPEND_0           = time_tags__DS",
      "   DISPLAYTYPE        = \"displaytype\"",
      "   TARGET_SYSTEM      = \"target_system\"",
      "   ENTITY             = \"entity\"",
      "   ERROR_MINUS        = \"error_minus\"",
      "   ERROR_PLUS         = \"error_plus\"",
      "   FIELDNAM           = \"fieldnam\"",
      "   FILLVAL            = fillval",
      "   FLUCTUATIONS       = \"fluctuations\"",
      "   FRAME              = \"frame\"",
      "   FRAME_ORIGIN       = \"frame_origin\"",
      "   FRAME_VELOCITY     = \"frame_velocity\"",
      "   LABEL_1            = label_1",
      "   LABLAXIS           = \"lablaxis\"",
      "   PARAMETER_CAVEATS  = parameter_caveats",
      "   PARAMETER_TYPE     = \"parameter_type\"",
      "   PARENT_DATASET_ID  = \"parent_dataset_id\"",
      "   PROPERTY           = \"property\"",
      "   QUALITY            = quality",
      "   REPRESENTATION_1   = representation_1",
      "   REPRESENTATION_2   = representation_2",
      "   SCALEMAX           = \"scalemax\"",
      "   SCALEMIN           = \"scalemin\"",
      "   SCALETYP           = \"scaletyp\"",
      "   SI_CONVERSION      = \"si_conversion\"",
      "   SIGNIFICANT_DIGITS = significant_digits",
      "   SIZES              = sizes",
      "   TENSOR_FRAME       = \"tensor_frame\"",
      "   TENSOR_ORDER       = tensor_order",
      "   UNITS              = \"units\"",
      "   VALUE_TYPE         = value_type",
      "END_VARIABLE = B__DS",
      "!",
  };
  EXPECT_EQ(expected, written([&] { w_cef_parameter(unit, v); }));
}

TEST(ParameterWriter, NamesAndSingleAttributes) {
  cef_parameter v;
  set(v.parameter_id, "Time");
  set(v.error_minus, "-0.5, 0");  // quoted as one text, written without ERROR_PLUS
  set(v.sizes, " 3");             // begins with a blank: absent
  const std::vector<std::string> expected = {
      "START_VARIABLE = Time__",
      "   ERROR_MINUS        = \"-0.5, 0\"",
      "END_VARIABLE = Time__",
      "!",
  };
  EXPECT_EQ(expected, written([&] { w_cef_parameter(unit, v); }));
  u_cef_clear_var(v);
  EXPECT_EQ((std::vector<std::string>{"START_VARIABLE = __", "END_VARIABLE = __", "!"}),
            written([&] { w_cef_parameter(unit, v); }));
}

TEST(Writers, UnitOpenForReadingFails) {
  cef_meta m;
  set(m.name, "M");
  cef_parameter v;
  struct FailCase {
    std::function<void()> write;
    std::string message;
    std::string stop;
  };
  const FailCase cases[] = {
      {[&] { w_cef_meta(unit, m); }, "  *** ERROR  W_CEF_META / CAN'T WRITE INTO CEF OUTPUT FILE. /***",
       "lib_rw_cef.o/w_cef_meta         : *** ERROR !! Program aborted !"},
      {[&] { w_cef_parameter(unit, v); }, " *** ERROR / W_CEF_PARAMETER / CAN'T WRITE INTO CEF OUTPUT FILE. /***",
       "lib_rw_cef.o/w_cef_parameter    : *** ERROR !! Program aborted !"},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.stop);
    OpenFile file("an input file\n");
    const Outcome out = capture(c.write);
    EXPECT_TRUE(error_stop(out));
    EXPECT_EQ(c.stop, out.stop_text());
    EXPECT_EQ((std::vector<std::string>{"", "", c.message}), out.lines());
    EXPECT_FALSE(rt::units::is_open(unit));
    // A file open for reading is somebody's input: it stays as it was.
    EXPECT_EQ("an input file\n", rt::testing::read_file(file.path()));
  }
}

// A failed write ends the run with status 1 and removes the partly written file.
TEST(Writers, FailedWriteRemovesThePartialOutput) {
  const rt::testing::TempDir dir("cef_writer_tests");
  for (const std::string kind : {"meta", "parameter"}) {
    SCOPED_TRACE(kind);
    const rt::testing::RunResult r = rt::testing::run_program(dir, CEF_WRITE_PROBE, kind + "\nout.cef\n", 1);
    EXPECT_EQ(1, r.status);
    const std::string stop = kind == "meta" ? "STOP lib_rw_cef.o/w_cef_meta         : *** ERROR !! Program aborted !\n"
                                            : "STOP lib_rw_cef.o/w_cef_parameter    : *** ERROR !! Program aborted !\n";
    EXPECT_EQ(stop, r.err);
    EXPECT_EQ(1, rt::testing::count_of(r.out, "CAN'T WRITE INTO CEF OUTPUT FILE"));
    EXPECT_FALSE(dir.exists("out.cef"));
  }
  // Without the limit the same run ends normally and keeps its file.
  const rt::testing::RunResult r = rt::testing::run_program(dir, CEF_WRITE_PROBE, "meta\nout.cef\n");
  EXPECT_EQ(0, r.status);
  EXPECT_TRUE(dir.exists("out.cef"));
}

TEST(Writers, PresentIsoTime) {
  rt::FixedClock c;
  c.utc = {2021, 3, 7, 9, 5, 3, 456};
  c.local = {2021, 3, 7, 18, 5, 3, 456};  // the same moment nine hours ahead
  c.unix_seconds = 1615107903;            // 2021-03-07T09:05:03Z
  rt::set_fixed_clock(c);
  EXPECT_EQ("2021-03-07T09:05:03.000Z   ", u_present_iso_time());
  rt::set_fixed_clock(std::nullopt);
}

// The UTC text of a moment, as the writers lay it out.
std::string utc_text(std::time_t t) {
  std::tm utc{};
  gmtime_r(&t, &utc);
  std::ostringstream text;
  text << std::put_time(&utc, "%Y-%m-%dT%H:%M:%S") << ".000Z   ";
  return text.str();
}

TEST(Writers, PresentIsoTimeIsUtcInEveryZone) {
  // Nine hours ahead of UTC and five behind (POSIX zone texts need no zone files).
  for (const char* zone : {"JST-9", "EST5"}) {
    SCOPED_TRACE(zone);
    const rt::testing::ZoneScope tz(zone);
    // The bounds on the clock the routine reads: std::time() may lag it by a
    // tick across a second's turn.
    const auto before = static_cast<std::time_t>(rt::unix_seconds_now());
    const std::string text = u_present_iso_time();
    const auto after = static_cast<std::time_t>(rt::unix_seconds_now());
    EXPECT_TRUE(text == utc_text(before) || text == utc_text(after)) << text << " is not " << utc_text(before);
  }
}

}  // namespace

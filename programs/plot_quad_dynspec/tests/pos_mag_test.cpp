// The position and field files: their layout as read, the hours of the
// day, the gyrofrequency and lower-hybrid frequency, and the positions
// picked for the long time ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "programs/plot_quad_dynspec/plot_quad_dynspec.hpp"
#include "runtime/testing/test_kit.hpp"
#include "runtime/units.hpp"

namespace {

using plot_quad_dynspec::PlainRecord;
using plot_quad_dynspec::PlainStatus;

// Checks the frequency, hour and tick-position helpers and the record reader of plot_quad_dynspec.
// Apart from the missing-date test, each test walks a table of cases under SCOPED_TRACE, so a
// failure names its case. The frequency, hour and tick tests scale their tolerance with the
// expected value, so an expected zero must be met exactly. The two reader tests write a small file
// to a temporary directory and open it on one shared unit number.
TEST(PlotQuadDynspecFields, GyrofrequencyAndLowerHybrid) {
  struct Case {
    float bx, by, bz;
  };
  for (const Case& c : std::vector<Case>{{12.5f, -3.0f, 40.25f}, {0, 0, 0}, {-250.0f, 1e-3f, 7.0f}, {0, 0, -1.0f}}) {
    SCOPED_TRACE(std::to_string(c.bx) + " " + std::to_string(c.by) + " " + std::to_string(c.bz));
    const double rb = std::sqrt(double(c.bx) * c.bx + double(c.by) * c.by + double(c.bz) * c.bz);
    const float fci = plot_quad_dynspec::gyrofrequency(c.bx, c.by, c.bz);
    EXPECT_NEAR(fci, 0.0152 * rb, 4e-7 * 0.0152 * rb);
    // Expected from the returned fci, not from rb, so the rounding in gyrofrequency is not counted
    // twice.
    EXPECT_NEAR(plot_quad_dynspec::lower_hybrid(fci), 269.22614 * fci, 4e-7 * 269.22614 * fci);
  }
  EXPECT_EQ(plot_quad_dynspec::gyrofrequency(0, 0, 0), 0.0f);
  EXPECT_EQ(plot_quad_dynspec::lower_hybrid(0.0f), 0.0f);
}

// Fractions of a second do not count: 15:30:45.5 must give 15.5125, as 45 s does. The half second
// would add 0.00014 h, well above the tolerance of about 6e-6. A date without a time must give
// exactly 0.
TEST(PlotQuadDynspecFields, HoursOfTheDay) {
  struct Case {
    std::string date;
    double hours;
  };
  for (const Case& c : std::vector<Case>{{"2020-02-05T15:30:45.500000Z", 15.0 + 30.0 / 60.0 + 45.0 / 3600.0},
                                         {"2020-02-06T01:00:00.000000Z", 1.0},
                                         {"2019-12-31T23:59:59Z", 23.0 + 59.0 / 60.0 + 59.0 / 3600.0},
                                         {"2020-02-05Z", 0.0}}) {
    SCOPED_TRACE(c.date);
    EXPECT_NEAR(plot_quad_dynspec::hours_of_day(c.date), c.hours, 4e-7 * c.hours);
  }
}

// One file and what must come out of it. `count` is checked on failures too, `records` for an ok
// status alone, and `problem` is the beginning of the expected message.
struct ReadCase {
  std::string name;
  std::string content;
  PlainStatus status;
  std::int32_t count;
  std::vector<PlainRecord> records;
  std::string problem;
};

constexpr int test_unit = 45;
const std::string d1 = "2020-02-05T15:00:00.000000Z";
const std::string d2 = "2020-02-05T16:30:36.000000Z";
constexpr float h1 = 15.0f;
// 16 + 30/60 + 36/3600 = 16 + 0.5 + 0.01.
constexpr float h2 = 16.51f;

TEST(PlotQuadDynspecFields, RecordsAsRead) {
  // The date fills the first 27 characters, so a number may follow it without a blank, as 1e3
  // does. In the column cases 27 + 228 blanks end at column 255 and the 1 falls on column 256,
  // unread; with 223 blanks "1 2 3" takes columns 251 to 255. After a slash the values not given
  // keep those of the preceding record, hence {7, 5, 6}.
  const std::vector<ReadCase> cases = {
      {"two records, lines after them unread", "2\n" + d1 + "  12.5  -3.0  40.25\n" + d2 + " 1,2,3 rest\nnot read\n",
       PlainStatus::ok, 2, {{h1, {12.5f, -3.0f, 40.25f}}, {h2, {1, 2, 3}}}, ""},
      {"the count after a blank line, with text after it", "\n1 records follow\n" + d1 + "1e3 -2E-1 0\n",
       PlainStatus::ok, 1, {{h1, {1000.0f, -0.2f, 0.0f}}}, ""},
      {"no record", "0\n", PlainStatus::ok, 0, {}, ""},
      {"a slash keeps the values before", "2\n" + d1 + " 4 5 6\n" + d2 + " 7 /\n", PlainStatus::ok, 2,
       {{h1, {4, 5, 6}}, {h2, {7, 5, 6}}}, ""},
      {"empty file", "", PlainStatus::failure, 0, {}, "the file ends before its record count"},
      {"a count with a decimal point", "2.0\n", PlainStatus::failure, 0, {}, "the record count cannot be read"},
      {"a negative count", "-1\n", PlainStatus::failure, -1, {}, "the record count -1 is negative"},
      {"fewer records than the count", "3\n" + d1 + " 1 2 3\n", PlainStatus::failure, 3, {},
       "the file ends after 1 of its 3 records"},
      // A huge count costs nothing before the records are there.
      {"a huge count", "2000000000\n" + d1 + " 1 2 3\n", PlainStatus::failure, 2000000000, {},
       "the file ends after 1 of its 2000000000 records"},
      {"two values", "1\n" + d1 + " 1 2\n", PlainStatus::failure, 1, {}, "record 1 does not hold three numbers"},
      {"a value that is not a number", "1\n" + d1 + " 1 x 3\n", PlainStatus::failure, 1, {},
       "record 1 does not hold three numbers"},
      // Only the first 255 characters of a line count.
      {"values beyond column 255", "1\n" + d1 + std::string(228, ' ') + "1 2 3\n", PlainStatus::failure, 1, {},
       "record 1 does not hold three numbers"},
      {"values up to column 255", "1\n" + d1 + std::string(223, ' ') + "1 2 3\n", PlainStatus::ok, 1,
       {{h1, {1, 2, 3}}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rt::testing::TempDir dir("plot_quad_dynspec");
    dir.write("records.txt", c.content);
    ASSERT_TRUE(rt::units::open_read(test_unit, dir.file("records.txt").string()));
    std::int32_t count = 0;
    std::vector<PlainRecord> records;
    std::string problem;
    PlainStatus status = PlainStatus::ok;
    const auto outcome = rt::testing::capture(
        [&] { status = plot_quad_dynspec::read_plain_records(test_unit, count, records, problem); });
    // Closed before the checks: a failing ASSERT leaves the test at once, and the unit would stay
    // open for the next test using this number.
    rt::units::close(test_unit);
    ASSERT_FALSE(outcome.stopped()) << outcome.stop_text();
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem);
    if (c.status != PlainStatus::ok) continue;
    ASSERT_EQ(records.size(), c.records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
      EXPECT_NEAR(records[k].hours, c.records[k].hours, 1e-5);
      for (std::size_t m = 0; m < 3; ++m) EXPECT_FLOAT_EQ(records[k].values[m], c.records[k].values[m]);
    }
  }
}

// A record line that starts with a number instead of a date is not reported through PlainStatus:
// the date decoding stops the run with its own text.
TEST(PlotQuadDynspecFields, RecordWithoutDateStopsInTheDateLibrary) {
  rt::testing::TempDir dir("plot_quad_dynspec");
  dir.write("records.txt", "1\n1.0 2.0 3.0\n");
  ASSERT_TRUE(rt::units::open_read(test_unit, dir.file("records.txt").string()));
  std::int32_t count = 0;
  std::vector<PlainRecord> records;
  std::string problem;
  EXPECT_STOP(plot_quad_dynspec::read_plain_records(test_unit, count, records, problem), rt::StopKind::error,
              "lib_time.o/decode_datiso         : *** ERROR !! Program aborted !");
  rt::units::close(test_unit);
}

// Record k, counted from 1, gets (6378 k, -6378 k, 1000), so the x of a label tells which record
// it came from.
plot_quad_dynspec::Positions positions(const std::vector<float>& times) {
  plot_quad_dynspec::Positions p;
  p.ipos = 1;
  p.npos = static_cast<std::int32_t>(times.size());
  p.timpos = times;
  for (std::size_t k = 0; k < times.size(); ++k) {
    const float x = 6378.0f * static_cast<float>(k + 1);
    p.valpos.push_back({x, -x, 1000.0f});
  }
  return p;
}

struct LabelCase {
  std::string name;
  std::vector<float> timpos;
  std::vector<float> valgra;
  bool cluster;
  // Per tick: the record (1-based) whose position is picked, 0 for zeros.
  std::vector<int> picked;
};

TEST(PlotQuadDynspecFields, PositionsPickedForTheTicks) {
  // A single record makes no pair, so even the tick at its own time, 2.0, gets zeros.
  const std::vector<LabelCase> cases = {
      // The record before each tick, without interpolation; a tick on a record
      // time takes the pair that ends there; ticks outside the records get zeros.
      {"six ticks", {1, 2, 3, 4}, {0.5f, 1.5f, 2.0f, 3.5f, 4.0f, 5.0f}, true, {0, 1, 1, 3, 3, 0}},
      // Above six ticks only every other one, from the first.
      {"eight ticks", {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f}, true,
       {1, 0, 3, 0, 5, 0, 7, 0}},
      {"one record", {2}, {1.0f, 2.0f, 3.0f}, true, {0, 0, 0}},
      {"no record", {}, {1.0f, 2.0f}, false, {0, 0}},
      {"not CLUSTER: kilometres", {1, 2, 3, 4}, {1.5f, 2.5f}, false, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pos = positions(c.timpos);
    const auto valpopo = plot_quad_dynspec::position_labels(pos, c.valgra, static_cast<std::int32_t>(c.valgra.size()),
                                                            c.cluster);
    ASSERT_EQ(valpopo.size(), c.valgra.size());
    for (std::size_t k = 0; k < valpopo.size(); ++k) {
      SCOPED_TRACE("tick " + std::to_string(k + 1));
      const int rec = c.picked[k];
      // With `cluster` set the labels are in units of 6378 km: record 3 is expected as x = 3, y =
      // -3, z = 1000/6378, about 0.157.
      const double scale = c.cluster ? 6378.0 : 1.0;
      const double x = rec == 0 ? 0.0 : 6378.0 * rec / scale;
      const double z = rec == 0 ? 0.0 : 1000.0 / scale;
      EXPECT_NEAR(valpopo[k][0], x, 1e-6 * std::fabs(x));
      EXPECT_NEAR(valpopo[k][1], -x, 1e-6 * std::fabs(x));
      EXPECT_NEAR(valpopo[k][2], z, 1e-6 * z);
    }
  }
}

}  // namespace

// The VecTime loader: hours from the reference day, fill values, integer
// data, the reference-day rules and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "programs/plot_common/records.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/zsf.hpp"

namespace {

using plot_common::ReferenceDay;

struct HoursCase {
  const char* reference;
  const char* index;
  float hours;
};

// Only the day of the reference counts, not its time: 05:30 against a reference of 15:00 on the
// same day is 5.5 hours, not -9.5. Each later day adds 24, so 06:00 on the day after 31 December
// is 24 + 6 = 30.
TEST(PlotRecords, HoursFromTheReferenceDay) {
  const std::vector<HoursCase> cases = {
      {"2020-02-05T15:00:00.000000Z", "2020-02-05T05:30:00.000000Z", 5.5f},
      {"2020-02-05T00:00:00.000000Z", "2020-02-06T01:30:00.000000Z", 25.5f},
      {"2020-02-05T00:00:00.000000Z", "2020-02-05T00:00:00.900000Z", 0.9f / 3600.0f},
      // The count goes on across a year end (one day after 31 December).
      {"2019-12-31T23:00:00.000000Z", "2020-01-01T06:00:00.000000Z", 30.0f},
      // 2020 is a leap year: 1 March is day 61.
      {"2020-01-01T00:00:00.000000Z", "2020-03-01T00:00:00.000000Z", 60.0f * 24.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const std::int64_t ref = plot_common::index_day(c.reference);
    EXPECT_FLOAT_EQ(plot_common::record_hours(c.index, ref), c.hours);
  }
  EXPECT_EQ(plot_common::day_serial(2021, 1, 1) - plot_common::day_serial(2020, 12, 31), 1);
}

// The blank-padded form with a leading zero is accepted: -0.1000E+31 is -1.0e30. A word, an empty
// text and a blank text each end the run as an input failure, which capture turns into an outcome
// the test can inspect.
TEST(PlotRecords, FillValueIsReadAsANumber) {
  EXPECT_FLOAT_EQ(plot_common::read_fill_value(rt::fit("-0.1000E+31", 120)), -1.0e30f);
  EXPECT_FLOAT_EQ(plot_common::read_fill_value("1.e30"), 1.0e30f);
  EXPECT_FLOAT_EQ(plot_common::read_fill_value("9999.99"), 9999.99f);
  for (const char* bad : {"undefined", "", "   "}) {
    SCOPED_TRACE(bad);
    const auto outcome = rt::testing::capture([&] { plot_common::read_fill_value(bad); });
    ASSERT_TRUE(outcome.stopped());
    EXPECT_EQ(outcome.stop->kind, rt::StopKind::io_failure);
  }
}

// Blocks one hour apart from 2020-02-05T22:00 (the fourth falls on the next
// day); block values (i, 10 i, 100 i).
void set_file(const std::string& type, int blocks) {
  // The zsf parameters and arrays are global and outlive a test, so they are set back to their
  // defaults before this file's values go in.
  zsf::zsf_set_default_init();
  zsf::manda_param.data_type = rt::fit(type, 120);
  zsf::manda_param.data_dimension = {3, 1};
  zsf::manda_param.block_number = blocks;
  zsf::data_index.allocate(blocks);
  // There are five times, so blocks may be 5 at most.
  const char* times[] = {"2020-02-05T22:00:00.000000Z", "2020-02-05T23:00:00.000000Z",
                         "2020-02-05T23:30:00.000000Z", "2020-02-06T00:30:00.000000Z",
                         "2020-02-06T01:00:00.000000Z"};
  for (int i = 1; i <= blocks; ++i) zsf::data_index(i) = times[i - 1];
  // Only the array that belongs to the data type is filled. Both arrays are indexed from 1 as
  // (component, block), so block 4 holds 4, 40, 400.
  if (type == "INT") {
    zsf::i_data_vector.allocate(3, blocks);
    for (int i = 1; i <= blocks; ++i)
      for (int c = 1; c <= 3; ++c) zsf::i_data_vector(c, i) = i * (c == 1 ? 1 : c == 2 ? 10 : 100);
  } else {
    zsf::r_data_vector.allocate(3, blocks);
    for (int i = 1; i <= blocks; ++i)
      for (int c = 1; c <= 3; ++c) zsf::r_data_vector(c, i) = static_cast<float>(i * (c == 1 ? 1 : c == 2 ? 10 : 100));
  }
}

// it1 and it2 are block numbers from 1, both included, while inside is indexed from 0. For (2, 5,
// 5) the count is 4 and inside is false, true, true, true, true. it2 must not exceed nbloc, or the
// loop writes past the end of inside.
plot_common::Window window_of(std::int32_t it1, std::int32_t it2, std::int32_t nbloc) {
  plot_common::Window w;
  w.it1 = it1;
  w.it2 = it2;
  w.nbloc2 = it2 - it1 + 1;
  w.inside.assign(static_cast<std::size_t>(nbloc), false);
  for (std::int32_t i = it1; i <= it2; ++i) w.inside[static_cast<std::size_t>(i - 1)] = true;
  return w;
}

// Of the window's blocks 2 to 5, block 3 goes as a whole because one component equals the fill
// value. Block 4 stays with its NaN, since NaN equals nothing. Left are 23:00, then 00:30 and
// 01:00 of the next day: 23, 24.5 and 25 hours. Loading also frees the zsf arrays, so every load
// needs a set_file before it.
TEST(PlotRecords, FillValuesDropWholeRecordsAndTheArraysAreReleased) {
  set_file("FLT", 5);
  zsf::r_data_vector(2, 3) = -1.0e30f;  // block 3 holds the fill value in its second component
  zsf::r_data_vector(3, 4) = std::numeric_limits<float>::quiet_NaN();  // matches nothing
  std::int64_t ref = plot_common::index_day("2020-02-05T00:00:00Z");
  const auto rec = plot_common::load_records(window_of(2, 5, 5), {}, -1.0e30f, ref);
  ASSERT_EQ(rec.nbvec, 3);
  EXPECT_EQ(rec.time, (std::vector<float>{23.0f, 24.5f, 25.0f}));
  EXPECT_EQ(rec.rows[0], (std::vector<float>{2.0f, 4.0f, 5.0f}));
  EXPECT_EQ(rec.rows[1], (std::vector<float>{20.0f, 40.0f, 50.0f}));
  EXPECT_TRUE(std::isnan(rec.rows[2][1]));
  EXPECT_FALSE(zsf::data_index.allocated());
  EXPECT_FALSE(zsf::r_data_vector.allocated());
}

struct ReferenceCase {
  ReferenceDay rule;
  bool first_dropped;
  float first_hours;  // hours of block 5 (2020-02-06T01:00)
};

// Window blocks 4 and 5 (both on 6 February); the day given is 5 February.
TEST(PlotRecords, ReferenceDayRules) {
  // Block 5 is at 01:00 on 6 February: 1 hour from its own day, 25 from the given one. Under
  // window_first_loaded the day moves only if the window's first block is itself loaded; with
  // block 4 dropped the given day stays. Under window_first_block it moves even then.
  const std::vector<ReferenceCase> cases = {
      {ReferenceDay::window_first_loaded, false, 1.0f},
      {ReferenceDay::window_first_loaded, true, 25.0f},
      {ReferenceDay::window_first_block, true, 1.0f},
      {ReferenceDay::given, false, 25.0f},
  };
  for (const auto& c : cases) {
    // The trace number joins the two inputs: the tens are the rule, the last digit tells whether
    // block 4 was dropped.
    SCOPED_TRACE(static_cast<int>(c.rule) * 10 + c.first_dropped);
    set_file("FLT", 5);
    // The value 7 occurs nowhere else in the data of set_file, so as fill value it removes block 4
    // alone.
    if (c.first_dropped) zsf::r_data_vector(1, 4) = 7.0f;
    std::int64_t ref = plot_common::index_day("2020-02-05T22:00:00Z");
    const auto rec = plot_common::load_records(window_of(4, 5, 5), {true, c.rule}, 7.0f, ref);
    ASSERT_GE(rec.nbvec, 1);
    // Block 5 is the last record in every case, whether or not block 4 was loaded.
    EXPECT_FLOAT_EQ(rec.time.back(), c.first_hours);
  }
}

// Integer blocks come out in the same float rows: the third components 100 and 200 of blocks 1 and
// 2.
TEST(PlotRecords, IntegerDataAreConvertedToReals) {
  set_file("INT", 5);
  std::int64_t ref = plot_common::index_day("2020-02-05T00:00:00Z");
  const auto rec = plot_common::load_records(window_of(1, 2, 5), {}, 1.0e30f, ref);
  ASSERT_EQ(rec.nbvec, 2);
  EXPECT_EQ(rec.rows[2], (std::vector<float>{100.0f, 200.0f}));
  EXPECT_EQ(rec.time, (std::vector<float>{22.0f, 23.0f}));
}

TEST(PlotRecords, BlocksOutsideTheWindowAreNotLoaded) {
  set_file("FLT", 5);
  auto w = window_of(1, 5, 5);
  // Block 3 lies between it1 and it2 but is not marked, so the marks decide and not the range
  // alone. nbloc2 is lowered to 4 to stay equal to the number of marks.
  w.inside[2] = false;
  w.nbloc2 = 4;
  std::int64_t ref = plot_common::index_day("2020-02-05T00:00:00Z");
  const auto rec = plot_common::load_records(w, {}, 1.0e30f, ref);
  EXPECT_EQ(rec.rows[0], (std::vector<float>{1.0f, 2.0f, 4.0f, 5.0f}));
}

struct ShapeCase {
  const char* type;
  std::int32_t dimension;
  bool int_accepted;
  const char* named;  // "" : accepted
};

// INT passes or fails by the caller's int_accepted option, and DBL is refused even with it on.
// Dimension 4 passes while 2 does not. A refusal is checked by the fragment that names the
// offending parameter, an acceptance by an empty text.
TEST(PlotRecords, DataTypeAndDimensionThatCannotBePlotted) {
  const std::vector<ShapeCase> cases = {
      {"FLT", 3, true, ""},   {"INT", 4, true, ""},        {"INT", 3, false, "DATA_TYPE INT"},
      {"DBL", 3, true, "DATA_TYPE DBL"}, {"FLT", 2, true, "DATA_DIMENSION 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    zsf::zsf_set_default_init();
    zsf::manda_param.data_type = rt::fit(c.type, 120);
    zsf::manda_param.data_dimension = {c.dimension, 1};
    const std::string problem = plot_common::data_shape_problem({c.int_accepted, ReferenceDay::given});
    if (std::string(c.named).empty()) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
    }
  }
}

}  // namespace

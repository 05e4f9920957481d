// The formation readers in process: the count field, hour values, positions
// by spacecraft number and about the centre of mass, the unit change, the
// header echo and the record groups as the file may spread them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "programs/plot_formation/formexa_reader.hpp"
#include "programs/plot_formation/tests/formexa_fixture.hpp"
#include "runtime/testing/test_kit.hpp"
#include "runtime/units.hpp"

namespace {

using formexa::Formexa;
using formexa::Record;

// nrec is compared only when ok is true; for a refused field its value does not matter.
struct CountCase {
  const char* line;
  bool ok;
  std::int32_t nrec;
};

// Covers blanks inside and around the digits, a missing field, signs and foreign characters. In
// the last case the text before the digits has 12 characters, so the 1 falls in column 13 and is
// skipped, leaving 2345678.
TEST(FormexaReader, CountField) {
  const std::vector<CountCase> cases = {
      {"records    :      12", true, 12},   {"records    :  1 2   ", true, 12}, {"records    :        ", true, 0},
      {"records    :", true, 0},            {"short", true, 0},                {"records    :     -3", true, -3},
      {"records    : +7    ", true, 7},     {"records    :    1.5", false, 0}, {"records    :   12a ", false, 0},
      {"records    :   1-2 ", false, 0},    {"records    :12345678", true, 2345678},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A value that no case expects, so a call that returns true without storing a count fails the
    // comparison.
    std::int32_t n = -99;
    EXPECT_EQ(formexa::parse_count(c.line, n), c.ok);
    if (c.ok) {
      EXPECT_EQ(n, c.nrec);
    }
  }
}

// The fixed cases cross midnight, and one lies a day before the reference: (99 - 100) x 24 + 12 =
// -12. In another, 36 seconds add 0.01 to 48.
TEST(FormexaReader, HourValues) {
  struct HourCase {
    std::int32_t jul00, ih, im, is;
    float hours;
  };
  // The first record's day number is 100.
  for (const HourCase& c : std::vector<HourCase>{{100, 23, 0, 0, 23.0f}, {101, 1, 30, 0, 25.5f},
                                                 {100, 0, 0, 0, 0.0f},   {102, 0, 0, 36, 48.01f},
                                                 {99, 12, 0, 0, -12.0f}}) {
    EXPECT_FLOAT_EQ(formexa::hour_value(c.jul00, 100, c.ih, c.im, c.is), c.hours);
  }
  // A fixed seed gives the same draws at each run, so a failure can be repeated.
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> day(0, 400), h(0, 23), m(0, 59);
  for (int k = 0; k < 200; ++k) {
    const int d = day(gen), hh = h(gen), mm = m(gen), ss = m(gen);
    const double direct = 24.0 * d + hh + mm / 60.0 + ss / 3600.0;
    // The tolerance grows with the value because a float near 9600 hours, 400 days, is spaced by
    // about 0.001. The constant part keeps it above zero when the time itself is 0.
    EXPECT_NEAR(formexa::hour_value(5000 + d, 5000, hh, mm, ss), direct, 1e-6 * direct + 1e-6);
  }
}

Record record_with(const std::array<std::array<float, 3>, 4>& by_spacecraft, std::array<std::int32_t, 4> order) {
  Record r;
  r.isat = order;
  for (std::size_t line = 0; line < 4; ++line) r.pos[line] = by_spacecraft[static_cast<std::size_t>(order[line] - 1)];
  return r;
}

TEST(FormexaReader, CentreOfMass) {
  Formexa f;
  // These four points sum to zero on each axis, so the centre is exactly 0 and the offsets must
  // equal the positions without any tolerance.
  formexa::store_record(f, record_with({{{1, 0, 0}, {-1, 0, 0}, {0, 2, 0}, {0, -2, 0}}}, {1, 2, 3, 4}));
  for (std::size_t k = 0; k < 4; ++k)
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(f.posgra[k][c][0], f.posgse[k][c][0]) << k << c;

  std::mt19937 gen(11);
  std::uniform_real_distribution<float> km(-80000.0f, 80000.0f);
  Formexa g;
  std::vector<std::array<std::array<float, 3>, 4>> drawn;
  for (int i = 0; i < 50; ++i) {
    std::array<std::array<float, 3>, 4> p{};
    for (auto& sc : p)
      for (auto& v : sc) v = km(gen);
    drawn.push_back(p);
    // The shuffled order makes the loop below check the sorting by spacecraft as well as the
    // centre.
    formexa::store_record(g, record_with(p, {3, 1, 4, 2}));
  }
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t c = 0; c < 3; ++c) {
      double centre = 0.0;
      for (std::size_t k = 0; k < 4; ++k) centre += drawn[i][k][c] / 4.0;
      for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(g.posgse[k][c][i], drawn[i][k][c]);
        // Positions as read are compared exactly, offsets only to 0.02 km: floats near 80000 are
        // spaced by about 0.008, while the expected centre is computed in double.
        EXPECT_NEAR(g.posgra[k][c][i], drawn[i][k][c] - centre, 0.02);
      }
    }
}

TEST(FormexaReader, PositionLinesInAnyOrderGiveTheSameArrays) {
  const std::array<std::array<float, 3>, 4> p = {{{1.5f, 2, 3}, {-4, 5.25f, 6}, {7, -8, 9.5f}, {10, 11, -12}}};
  Formexa in_order, shuffled;
  formexa::store_record(in_order, record_with(p, {1, 2, 3, 4}));
  formexa::store_record(shuffled, record_with(p, {3, 1, 4, 2}));
  // Exact equality is fair even for the offsets, because the centre is summed after sorting and
  // both records add the same numbers in the same order.
  EXPECT_EQ(in_order.posgse, shuffled.posgse);
  EXPECT_EQ(in_order.posgra, shuffled.posgra);
}

// The first faulty line decides the text. In {1, 2, 2, 4} the second 2 is reported, not the absent
// 3.
TEST(FormexaReader, SpacecraftNumbers) {
  struct Case {
    std::array<std::int32_t, 4> isat;
    const char* problem;
  };
  for (const Case& c : std::vector<Case>{{{1, 2, 3, 4}, ""},
                                         {{4, 3, 2, 1}, ""},
                                         {{1, 5, 3, 4}, "spacecraft number 5 is outside 1 to 4"},
                                         {{0, 2, 3, 4}, "spacecraft number 0 is outside 1 to 4"},
                                         {{1, 2, 2, 4}, "spacecraft number 2 stands on two position lines"}}) {
    Record r;
    r.isat = c.isat;
    EXPECT_EQ(formexa::spacecraft_problem(r), c.problem);
  }
}

TEST(FormexaReader, MegaUnits) {
  Formexa f;
  // The positions again sum to zero, so posgra equals them and 1000 km must become exactly 1 Mm.
  Record r = record_with({{{1000, 0, 0}, {-1000, 0, 0}, {0, 3000, 0}, {0, -3000, 0}}}, {1, 2, 3, 4});
  r.dist = {1500, 2000, 2500, 3000, 3500, 250};
  r.surf = {2.5e6f, 1.0e6f, 5.0e5f, 0};
  r.abc = {1200, 800, 100};
  r.elon = {0.3f, 45, 90};
  formexa::store_record(f, r);
  formexa::to_mega_units(f);
  EXPECT_FLOAT_EQ(f.posgra[0][0][0], 1.0f);
  EXPECT_FLOAT_EQ(f.posgra[2][1][0], 3.0f);
  EXPECT_FLOAT_EQ(f.posgse[0][0][0], 1000.0f);  // the positions as read stay in km
  EXPECT_FLOAT_EQ(f.dist[0][0], 1.5f);
  EXPECT_FLOAT_EQ(f.dist[5][0], 0.25f);
  // Areas take the square of the length factor: 2.5e6 / 1e6 = 2.5.
  EXPECT_FLOAT_EQ(f.surf[0][0], 2.5f);
  EXPECT_FLOAT_EQ(f.surf[2][0], 0.5f);
  EXPECT_FLOAT_EQ(f.abc[0][0], 1.2f);
  EXPECT_FLOAT_EQ(f.elon[1][0], 45.0f);  // angles unchanged
}

// Unit 1 open on a file of the given text for the duration of a test.
class OnFile : public ::testing::Test {
 protected:
  // A second call within a test must come after closing the unit. The assertion leaves only this
  // function, so the test body goes on after a failed open.
  void open(const std::string& text) {
    dir_.write("get_data_FORMEXA.resu", text);
    ASSERT_TRUE(rt::units::open_read(formexa::result_unit, dir_.file("get_data_FORMEXA.resu").string()));
  }
  // Closes the unit whether the test passed or failed, so the next one can open the same number
  // again.
  void TearDown() override { rt::units::close(formexa::result_unit); }
  rt::testing::TempDir dir_{"formexa_reader"};
};

// The first group needs 11 values and finds 10 on its line, so 3.5 comes from the next and "and
// more" is dropped. The second line uses commas and leaves 5 and 6 unread. dist takes 1 to 6 over
// two lines and drops the 7, so surf starts at 10.
TEST_F(OnFile, GroupsOverTwoLinesAndValuesAfterAGroup) {
  open("7340 2020 2 5 23 59 58 3 1.5 2.5\n 3.5 and more\n"
       "1, -1, -2, -3 5 6\n"
       "4 10 20 30\n2 7 8 9\n"
       "1 2 3\n 4 5 6 7\n"
       "10 20 30 40\n1 2 3\n0.5 10 20\n0.25 30 40\n");
  Record r;
  int group = 0;
  ASSERT_EQ(formexa::read_record(formexa::result_unit, r, group), formexa::ReadStatus::ok);
  EXPECT_EQ(r.is, 58);
  EXPECT_EQ(r.isat, (std::array<std::int32_t, 4>{3, 1, 4, 2}));
  EXPECT_EQ(r.pos[0], (std::array<float, 3>{1.5f, 2.5f, 3.5f}));
  EXPECT_EQ(r.pos[1], (std::array<float, 3>{-1, -2, -3}));
  EXPECT_EQ(r.dist, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(r.apla, (std::array<float, 3>{0.25f, 30, 40}));
}

// The fifth value, 23.5, is meant for the integer hour. It must be refused in group 1 and not cut
// to 23.
TEST_F(OnFile, IntegerFieldWithADecimalPoint) {
  open("7340 2020 2 5 23.5 59 58 3 1.5 2.5 3.5\n");
  Record r;
  int group = 0;
  EXPECT_EQ(formexa::read_record(formexa::result_unit, r, group), formexa::ReadStatus::bad_value);
  EXPECT_EQ(group, 1);
}

TEST_F(OnFile, HeaderEchoAndCoordinateName) {
  formexa_test::Header h;
  h.coordinate_line = "coordinates: GSE_LONG_NAME and more";
  std::string text = formexa_test::file_text({formexa_test::record_at(0, 0, 10, 0)}, h);
  text.replace(0, text.find('\n'), std::string(70, 'x'));
  open(text);
  std::string rep(8, ' ');
  std::int32_t nrec = -1;
  const auto out = rt::testing::capture([&] { formexa::read_header_formexa(rep, nrec); });
  EXPECT_FALSE(out.stopped());
  EXPECT_EQ(rep, "GSE_LONG");
  EXPECT_EQ(nrec, 1);
  const auto lines = out.lines();
  // One opening line, five echoed, the name, the count and ten more echoed make 18.
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], " Reading header of FORMEXA.resu...");
  EXPECT_EQ(lines[1], " " + std::string(64, 'x'));
  EXPECT_EQ(lines[2], " header line 2" + std::string(51, ' '));
  EXPECT_EQ(lines[6], " coordinate : GSE_LONG");
  EXPECT_EQ(lines[7], " Nrec       :            1");
  EXPECT_EQ(lines[17], " header line 17" + std::string(50, ' '));

  rt::units::close(formexa::result_unit);
  h.coordinate_line = "short";
  open(formexa_test::file_text({}, h));
  rep = std::string(8, '?');
  rt::testing::capture([&] { formexa::read_header_formexa(rep, nrec); });
  EXPECT_EQ(rep, std::string(8, ' '));
  EXPECT_EQ(nrec, 0);
}

// A blank count is accepted as 0 by the header reader, so it is read_data_formexa that stops the
// run, after it has closed the unit.
TEST_F(OnFile, EmptyCountStopsAfterTheHourLine) {
  formexa_test::Header h;
  h.count_line = "records    :";
  open(formexa_test::file_text({}, h));
  std::string rep(8, ' ');
  std::int32_t nrec = -1;
  rt::testing::capture([&] { formexa::read_header_formexa(rep, nrec); });
  Formexa f;
  const std::string stop = "plot_formation.exe               : ***ERR, EMPTY FORMEXA.resu FILE";
  ASSERT_EQ(stop.size(), 66u);
  EXPECT_STOP(formexa::read_data_formexa(f, nrec), rt::StopKind::error, stop);
  EXPECT_FALSE(rt::units::is_open(formexa::result_unit));
}

}  // namespace

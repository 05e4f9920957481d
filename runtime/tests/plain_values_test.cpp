// The straight read of plain block values must take exactly what the
// free-form read takes, and leave every other line to it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/free_input.hpp"
#include "runtime/plain_values.hpp"

namespace {

struct plain_case {
  std::string_view text;
  bool taken;  // read straight, without the free-form read
};

template <class T>
void expect_same_as_free_form(const plain_case& c) {
  SCOPED_TRACE(std::string(c.text));
  std::array<T, 3> straight{7, 7, 7};
  std::array<T, 3> free_form{7, 7, 7};
  const bool taken = rt::read_plain_values(c.text, std::span<T>(straight));
  EXPECT_EQ(taken, c.taken);
  if (!taken) return;
  const std::array<rt::FreeTarget, 3> targets = {rt::free_target(free_form[0]), rt::free_target(free_form[1]),
                                                 rt::free_target(free_form[2])};
  ASSERT_EQ(rt::read_free(c.text, targets), rt::ReadStatus::ok);
  EXPECT_EQ(straight, free_form);
}

TEST(PlainBlockValues, RealsReadStraightOnlyWhenTheFreeFormReadTakesThemAsTheyStand) {
  const plain_case cases[] = {
      {"   1.000000E-03  -1.250000E+01   9.760000e-01", true},
      {"1 .5 -.25 and what follows", true},
      {"\t1.5\t2\t3  ", true},
      {"1.5,2 3", false},       // comma separator
      {"1 2 3,", false},        // a separator right after the last value
      {"+1 2 3", false},        // a leading plus
      {"1d3 2 3", false},       // a Fortran exponent letter
      {"1.5+3 2 3", false},     // an exponent given by its sign
      {"2*1.5 3", false},       // a repeat count
      {"1 / 3", false},         // a slash
      {"'1' 2 3", false},       // a quote
      {"1e-60 1 1", false},     // below the range of a float
      {"1e60 1 1", false},      // above it
      {"inf 1 1", false},
      {"nan 1 1", false},
      {"1 2", false},           // too few values
      {"", false},
      {"1.5e 2 3", false},
      {"- 2 3", false},
  };
  for (const plain_case& c : cases) expect_same_as_free_form<float>(c);
}

TEST(PlainBlockValues, IntegersReadStraightOnlyWhenTheFreeFormReadTakesThemAsTheyStand) {
  const plain_case cases[] = {
      {"7 -8 9", true},
      {"  2147483647 -2147483648 0", true},
      {"007 1 2 3", true},
      {"2147483648 1 1", false},  // out of range
      {"7.0 1 1", false},
      {"1e3 1 1", false},
      {"+5 1 1", false},
      {"5,6 7", false},
      {"3*4", false},
  };
  for (const plain_case& c : cases) expect_same_as_free_form<std::int32_t>(c);
}

TEST(PlainBlockValues, BlankRunsOfEveryLengthEndWhereTheFreeFormReadSeesThem) {
  // Runs of 0 .. 20 blanks (spaces counted a word at a time, tabs and line
  // ends one by one) before, between and after the values, in a buffer
  // that ends where its allocation ends.
  std::mt19937_64 gen(8);
  const char* const values[] = {"0.273671E-01", "-0.163716E+00", "1.5", "-2", ".25e1", "0.1234567", "00.008000"};
  const auto blanks = [&](int length) {
    std::string run;
    for (int k = 0; k < length; ++k) run += gen() % 5 == 0 ? "\t\r\n"[gen() % 3] : ' ';
    return run;
  };
  for (int before = 0; before <= 20; ++before) {
    for (int between = 0; between <= 20; ++between) {
      for (int after = 0; after <= 20; after += 4) {
        std::string line = blanks(before);
        for (int k = 0; k < 3; ++k) line += values[gen() % std::size(values)] + (k < 2 ? blanks(between) : "");
        line += blanks(after);
        const std::vector<char> buffer(line.begin(), line.end());
        expect_same_as_free_form<float>({std::string_view(buffer.data(), buffer.size()), between > 0});
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
}

}  // namespace

/*
 * Runs csor3ra_ on small arrays and compares the whole result, so a change outside the range n1 to
 * n2 shows as well. The two companion arrays must follow every move of the key. Refused calls are
 * run through capture, which hands back the output and the exit status.
 */
#include "plenxlib/sort.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/state.hpp"
#include "image_test_support.hpp"

namespace {

using rt::testing::capture;

struct SortCase {
  const char* name;
  std::vector<float> key;
  std::int32_t n1, n2, isens;
  std::vector<float> sorted;
  std::int32_t n1_after;
};

TEST(Csor3ra, SortsTheRangeCarryingTheOtherArrays) {
  const SortCase cases[] = {
      {"ascending whole", {3, 1, 2, 5, 4}, 1, 5, 1, {1, 2, 3, 4, 5}, 1},
      {"descending whole", {3, 1, 2, 5, 4}, 1, 5, -1, {5, 4, 3, 2, 1}, 1},
      {"n1 = 0 sorts from element 1", {3, 1, 2}, 0, 3, 1, {1, 2, 3}, 1},
      {"middle only", {9, 3, 1, 2, 0}, 2, 4, 1, {9, 1, 2, 3, 0}, 2},
      {"n2 = n1 changes nothing", {3, 1, 2}, 2, 2, 1, {3, 1, 2}, 2},
      {"n2 below n1 changes nothing", {3, 1, 2}, 3, 1, -1, {3, 1, 2}, 3},
  };
  for (const SortCase& c : cases) {
    // The companions are computed from the key, 10 times it and its negative, so after the sort
    // each position can be checked against the key beside it: key 3 must still sit with 30 and -3.
    std::vector<float> a0 = c.key, a1, a2;
    for (float k : c.key) {
      a1.push_back(10.0f * k);
      a2.push_back(-k);
    }
    // A copy, because csor3ra_ writes n1 back: 0 comes out as 1.
    std::int32_t n1 = c.n1;
    plenx::csor3ra_(a0, a1, a2, static_cast<std::int32_t>(a0.size()), n1, c.n2, c.isens);
    EXPECT_EQ(a0, c.sorted) << c.name;
    EXPECT_EQ(n1, c.n1_after) << c.name;
    for (std::size_t i = 0; i < a0.size(); ++i) {
      EXPECT_EQ(a1[i], 10.0f * a0[i]) << c.name;
      EXPECT_EQ(a2[i], -a0[i]) << c.name;
    }
  }
}

TEST(Csor3ra, DescendingOrderSwapsEqualKeysWhenTheyMeet) {
  // Equal keys hide any exchange, so the numbers 1, 2, 3 in a1 make the swaps visible.
  std::vector<float> a0 = {1, 1, 1}, a1 = {1, 2, 3}, a2 = {0, 0, 0};
  std::int32_t n1 = 1;
  plenx::csor3ra_(a0, a1, a2, 3, n1, 3, -1);
  // j=1: i=2 swaps (2,1,3), i=3 swaps (3,1,2); j=2: i=3 swaps (3,2,1).
  EXPECT_EQ(a1, (std::vector<float>{3, 2, 1}));
}

TEST(Csor3ra, RefusesABadOrderCodeAndARangeBeyondTheArrays) {
  plenx::reset_state();
  std::vector<float> a = {2, 1}, b = {0, 0}, c = {0, 0};
  std::int32_t n1 = 1;
  auto bad_code = capture([&] { plenx::csor3ra_(a, b, c, 2, n1, 2, 2); });
  const std::string message = "csor3ra_: code de tri illegal  2 doit etre +/-1";
  EXPECT_TRUE(plenx::raster_test::fatal_with(bad_code, message + std::string(80 - message.size(), ' ')))
      << bad_code.out;
  auto beyond = capture([&] { plenx::csor3ra_(a, b, c, 2, n1, 3, 1); });
  EXPECT_TRUE(beyond.stopped() && beyond.status() == 1) << beyond.out;
  EXPECT_NE(beyond.out.find("csor3ra_: n2 = 3"), std::string::npos) << beyond.out;
  // Both refusals must come before any exchange.
  EXPECT_EQ(a, (std::vector<float>{2, 1}));
}

}  // namespace

// Running mean and detrending.
#include <gtest/gtest.h>

#include "runtime/testing/test_kit.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "signal/signal_lib.hpp"

namespace {

// Checks the in-place running mean, its three-row form and the detrending built on it. Points are
// smoothed from first to last, and each window takes in points that have already been replaced, so
// the result differs from an ordinary moving average. Near the ends the window shrinks to stay
// centred, down to one point. iano reports the outcome: 0 for done, 1 for a window above half the
// length, 2 for a window below two. The plain model further down fixes the order of additions that
// lissage must reproduce, and lissage in turn is the reference for lissage3.
TEST(Lissage, EachMeanUsesTheAlreadySmoothedPoints) {
  std::vector<float> x{0, 0, 3, 0, 0, 0};
  int32_t iano = -1;
  sig::lissage(x, 6, 3, iano);
  EXPECT_EQ(iano, 0);
  // Traced: (0 + 0 + 3) / 3 = 1, then (1 + 3 + 0) / 3 = 4/3, then (4/3 + 0 + 0) / 3, and so on.
  // The last point has a window of one and keeps its value.
  const std::vector<float> expect{0.0f, 1.0f, 4.0f / 3.0f, (4.0f / 3.0f) / 3.0f,
                                  ((4.0f / 3.0f) / 3.0f) / 3.0f, 0.0f};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(x[static_cast<std::size_t>(i)], expect[static_cast<std::size_t>(i)]) << i;
}

TEST(Lissage, EvenWindowReachesTwoBackOneForward) {
  // Powers of two show which points each window holds.
  std::vector<float> x(8);
  for (int i = 0; i < 8; ++i) x[static_cast<std::size_t>(i)] = static_cast<float>(1 << i);
  const std::vector<float> x0 = x;
  int32_t iano = -1;
  sig::lissage(x, 8, 4, iano);
  EXPECT_EQ(iano, 0);
  EXPECT_EQ(x[0], x0[0]);
  EXPECT_FLOAT_EQ(x[1], (x[0] + x0[1] + x0[2]) / 3.0f);           // points 1..3
  // With the values 1, 2, 4, 8 and x[1] already smoothed to 7/3, the sum is 1 + 7/3 + 4 + 8, and a
  // quarter of it is about 3.83.
  EXPECT_FLOAT_EQ(x[2], (x[0] + x[1] + x0[2] + x0[3]) / 4.0f);    // points 1..4
  EXPECT_FLOAT_EQ(x[6], (x[5] + x0[6] + x0[7]) / 3.0f);           // points 6..8
  EXPECT_EQ(x[7], x0[7]);
}

// Arguments of a refused call, with the code expected in iano and the exact line printed.
struct Refusal {
  int32_t nbp, nlis, iano;
  const char* line;
};

TEST(Lissage, RefusalsLeaveTheSignalAndReport) {
  // The limit uses whole-number division: 9 / 2 is 4, so a window of 5 is already too wide.
  const Refusal cases[] = {
      {9, 5, 1, " *** lissage: nlis >nbp/2, lissage impossible nlis=     5 nbp=     9\n"},
      {9, 1, 2, " *** lissage: nlis <2, lissage impossible nlis=     1 nbp=     9\n"},
      {9, 0, 2, " *** lissage: nlis <2, lissage impossible nlis=     0 nbp=     9\n"},
  };
  for (const auto& c : cases) {
    std::vector<float> x(static_cast<std::size_t>(c.nbp), 1.5f);
    int32_t iano = -1;
    EXPECT_PRINTS(sig::lissage(x, c.nbp, c.nlis, iano), c.line);
    EXPECT_EQ(iano, c.iano);
    EXPECT_EQ(x, std::vector<float>(static_cast<std::size_t>(c.nbp), 1.5f));
  }
}

// The running mean written plainly: each point the in-order single-precision
// sum of its window as it stands, the points before it already smoothed.
void plain_running_mean(std::vector<float>& x, int32_t nlis) {
  const auto nbp = static_cast<int32_t>(x.size());
  const int32_t half = nlis / 2;
  for (int32_t j = 1; j <= nbp; ++j) {
    int32_t nlisv = nlis;
    // At the start the window reaches j - 1 points each way: one point for j = 1, three for j = 2.
    // The next line does the same from the far end. For windows up to half the length the two
    // cases cannot overlap.
    if (j <= half) nlisv = 2 * j - 1;
    if (j > nbp - half) nlisv = 2 * (nbp - j) + 1;
    float sum = 0.0f;
    // The first index counts from 0: for j = 3 and a window of 4 it is 3 - 2 - 1 = 0, giving
    // points 1 to 4. The additions must stay in this order, as float sums change with grouping.
    for (int32_t i = 0; i < nlisv; ++i) sum += x[static_cast<std::size_t>(j - nlisv / 2 - 1 + i)];
    x[static_cast<std::size_t>(j - 1)] = sum / static_cast<float>(nlisv);
  }
}

// lissage and three rows smoothed together give, bit for bit, the plain
// running mean of each row.
TEST(Lissage3, EqualsThePlainRunningMeanOnEachRow) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> dist(-100.0f, 100.0f);
  // All pairs respect nlis <= nbp / 2, and several sit right at it, such as 4 with 2, 9 with 4 and
  // 1024 with 512.
  for (const auto& [nbp, nlis] : std::vector<std::pair<int32_t, int32_t>>{{4, 2}, {5, 2}, {8, 2}, {8, 4}, {9, 3}, {9, 4}, {512, 25}, {512, 26}, {1024, 512}, {1000, 77}}) {
    std::array<std::vector<float>, 3> rows, alone;
    for (auto& r : rows) {
      r.resize(static_cast<std::size_t>(nbp));
      for (float& v : r) v = dist(gen);
    }
    // Copied before lissage3 overwrites the rows, so the separate runs see the same input.
    alone = rows;
    int32_t iano = -1;
    sig::lissage3(rows[0], rows[1], rows[2], nbp, nlis, iano);
    EXPECT_EQ(iano, 0);
    for (std::size_t r = 0; r < 3; ++r) {
      int32_t iano_alone = -1;
      std::vector<float> plain = alone[r];
      plain_running_mean(plain, nlis);
      sig::lissage(alone[r], nbp, nlis, iano_alone);
      // Bit patterns are compared because float equality would let 0 and -0 pass as the same.
      for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(plain[i]), std::bit_cast<std::uint32_t>(alone[r][i]))
            << "lissage nbp=" << nbp << " nlis=" << nlis << " row " << r << " point " << i;
      for (std::size_t i = 0; i < alone[r].size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(rows[r][i]), std::bit_cast<std::uint32_t>(alone[r][i]))
            << "nbp=" << nbp << " nlis=" << nlis << " row " << r << " point " << i;
    }
  }
}

TEST(Lissage3, RefusalIsReportedForEachRow) {
  std::vector<float> a(8, 1.0f), b(8, 2.0f), c(8, 3.0f);
  int32_t iano = -1;
  const std::string line = " *** lissage: nlis >nbp/2, lissage impossible nlis=     5 nbp=     8\n";
  // The three rows share one length and window, so the same line appears three times while iano
  // holds a single code.
  EXPECT_PRINTS(sig::lissage3(a, b, c, 8, 5, iano), line + line + line);
  EXPECT_EQ(iano, 1);
  EXPECT_EQ(a, std::vector<float>(8, 1.0f));
}

TEST(Subtrend, RemovesTheRunningMean) {
  std::vector<float> x{1, 2, 3, 4, 5, 6, 7, 8}, work(8);
  int32_t iano = -1;
  sig::subtrend(x, work, 8, 3, iano);
  EXPECT_EQ(iano, 0);
  // A centred window leaves the inside of a ramp unchanged: (1 + 2 + 3) / 3 = 2, so the remainder
  // is 0. The first point is its own mean and also gives 0.
  EXPECT_FLOAT_EQ(work[1], 2.0f);
  EXPECT_FLOAT_EQ(x[1], 0.0f);
  EXPECT_FLOAT_EQ(x[0], 0.0f);
}

TEST(Subtrend, RefusedSmoothingLeavesZeros) {
  std::vector<float> x{1, 2, 3, 4}, work(4);
  int32_t iano = -1;
  // Capturing the output keeps the refusal message out of the test log.
  rt::testing::printed_by([&] { sig::subtrend(x, work, 4, 1, iano); });
  EXPECT_EQ(iano, 2);
  // Unlike lissage, subtrend does not preserve x on refusal: the signal is gone, and iano is what
  // tells a caller so.
  EXPECT_EQ(x, std::vector<float>(4, 0.0f));
}

}  // namespace

// Uniform generator and its scaled wrapper.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/stop.hpp"
#include "signal/utility.hpp"

namespace {

// Puts the generator back to its starting state and checks its sequence bit for bit, its
// repeatability and its treatment of seeds. Both the state and the wrapper's own variable must be
// cleared: they outlive a call, and later draws continue from them. The tests therefore call this
// before they rely on a known starting point.
void fresh_process_state() {
  util::rand_state = {};
  util::crandom_ii = 0;
}

// The first values of the sequence crandom01 draws (size 1), as bit patterns.
const std::uint32_t first_values[] = {0x3e2f4187u, 0x3f247345u, 0x3f5e6d1au,
                                      0x3e2ea920u, 0x3f317fe5u, 0x3e7650eau};

TEST(Crandom01, FirstValuesArePinned) {
  fresh_process_state();
  for (std::uint32_t bits : first_values) {
    float v = -1;
    util::crandom01(v, 1.0f);
    EXPECT_EQ(v, std::bit_cast<float>(bits)) << std::hex << bits;
  }
}

TEST(Crandom01, SameSequenceOnEveryRunScaledBySize) {
  fresh_process_state();
  std::vector<float> first(50);
  for (auto& v : first) util::crandom01(v, 0.01f);
  fresh_process_state();
  for (int i = 0; i < 50; ++i) {
    float v = -1;
    util::crandom01(v, 0.01f);
    EXPECT_EQ(v, first[static_cast<std::size_t>(i)]) << i;
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 0.01f);
  }
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[1], first[2]);
}

TEST(Randgen71, NegativeSeedRestartsAndIsSetToOne) {
  fresh_process_state();
  int32_t idum = -1;
  float a = -1;
  util::randgen71(a, idum);
  EXPECT_EQ(idum, 1);
  EXPECT_GE(a, 0.0f);
  EXPECT_LT(a, 1.0f);
  float b = -1;
  util::randgen71(b, idum);
  // The value pinned first for crandom01 is the second draw after seeding with -1, not the first.
  EXPECT_EQ(b, std::bit_cast<float>(first_values[0]));
  idum = -1;
  float c = -1;
  util::randgen71(c, idum);
  // Two draws have passed since a; setting idum to -1 again brings back the first one.
  EXPECT_EQ(c, a);
}

TEST(Randgen71, ExtremeSeedsDoNotOverflow) {
  // The lowest int32 is written as a difference because 2147483648 by itself does not fit an int.
  for (int32_t seed : {-2147483647 - 1, -54774, 2147483647}) {
    fresh_process_state();
    int32_t idum = seed;
    float v = -1;
    try {
      for (int i = 0; i < 200; ++i) util::randgen71(v, idum);
    } catch (const rt::Stop& stop) {
      // A seed above 54773 makes the states negative: the documented stop.
      EXPECT_GT(seed, 54773);
      EXPECT_EQ(stop.text, "lib_utility.o / randgen71          : *** ERROR !! Program aborted !");
    }
  }
}

}  // namespace

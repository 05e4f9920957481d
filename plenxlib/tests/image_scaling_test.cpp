/*
 * Checks the steps that turn a field of reals into colour codes: finding its extremes, narrowing
 * them by a histogram, taking logarithms, mapping values to levels, and mirroring or packing the
 * arrays. Fields are flat vectors with ix running fastest. The colour map is global state, so the
 * scaling tests first install a grey map whose codes reveal the level chosen. Limits from cscasli_
 * go straight into cscaima_ in one test, which shows that the caller has to cope with limits that
 * cross. Calls that are meant to stop run inside capture, so that their message can be examined.
 */
#include "plenxlib/image_scaling.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plenxlib/state.hpp"
#include "runtime/list_output.hpp"
#include "image_test_support.hpp"

namespace {

using rt::testing::capture;
using plenx::raster_test::fatal_with;

// A code is red * 65536 + green * 256 + blue, so k * grey puts k into all three bytes as long as k
// is at most 255. White, 16777215, is 255 * grey.
constexpr std::int32_t grey = 65536 + 256 + 1;  // code of grey level 1 of 255

// A map of n grey levels whose level k shows grey k (brightness k + 0.5
// of 255 truncates to k): level numbers can be read back from the codes.
void install_numbered_grey_map(int n) {
  // The reset comes first; done later it would undo the map being installed.
  plenx::reset_state();
  plenx::colmap.nbcolu = n;
  for (int k = 1; k <= n; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    plenx::colmap.hueu[i] = 0.0f;
    plenx::colmap.satu[i] = 0.0f;
    // The added half keeps single precision errors away from the whole number: without it a
    // product just under k would truncate to k - 1.
    plenx::colmap.briu[i] = (static_cast<float>(k) + 0.5f) / 255.0f;
  }
}

struct LevelCase {
  float value;
  std::int32_t code;
};

// The expected codes follow level = 22 - int(21 * (v - scamin) / (scamax - scamin)), held within 1
// to 22. So 10.5 gives 22 - 10 = 12 and 20.99 gives 22 - 20 = 2; level 1 starts at scamax itself.
// Values beyond scamax but not above the white limit, like 34, keep level 1.
TEST(Cscaima, LowestValuesTakeTheLastLevelHighestTheFirst) {
  install_numbered_grey_map(22);
  // scamin 0, scamax 21, black below 0.75, white above 35.
  const LevelCase cases[] = {
      {0.8f, 22 * grey},  {21.0f, 1 * grey}, {10.5f, 12 * grey}, {34.0f, 1 * grey},
      {1.0f, 21 * grey},  {20.99f, 2 * grey}, {0.5f, 0},        {-5.0f, 0},
      {36.0f, 16777215},
  };
  std::vector<float> sca;
  for (const auto& c : cases) sca.push_back(c.value);
  // No colour code is negative, so an element the call failed to write would show up as -1.
  std::vector<std::int32_t> ima(sca.size(), -1);
  plenx::cscaima_(sca, 3, 3, 0.0f, 21.0f, ima, 0.75f, 35.0f);
  for (std::size_t i = 0; i < sca.size(); ++i) EXPECT_EQ(ima[i], cases[i].code) << "value " << sca[i];
  std::vector<float> at_min = {0.0f};
  // The black limit moves down to -1 here, since 0 lies under the 0.75 used above and would come
  // out black instead of showing its level.
  plenx::cscaima_(at_min, 1, 1, 0.0f, 21.0f, ima, -1.0f, 35.0f);
  EXPECT_EQ(ima[0], 22 * grey);
}

TEST(Cscaima, WhiteWinsWhenBothLimitsHold) {
  install_numbered_grey_map(22);
  std::vector<float> sca = {5.0f};
  std::vector<std::int32_t> ima(1);
  // 5 is below the black limit 10 and also above the white limit 1.
  plenx::cscaima_(sca, 1, 1, 0.0f, 21.0f, ima, 10.0f, 1.0f);
  EXPECT_EQ(ima[0], 16777215);
  // cscaima2 takes the white limit before the black one. With 10 and 1 both conditions hold for 5
  // again, but this time black prevails. With 1 and 10 neither holds, and 5 gets its level 22 - 5
  // = 17.
  plenx::cscaima2(sca, 1, 1, 0.0f, 21.0f, ima, 10.0f, 1.0f);  // below swhi white, above sbla black
  EXPECT_EQ(ima[0], 0);
  plenx::cscaima2(sca, 1, 1, 0.0f, 21.0f, ima, 1.0f, 10.0f);
  EXPECT_EQ(ima[0], 17 * grey);
}

// Equal limits are refused as well as falling ones, because a range of zero width gives nothing to
// scale by.
TEST(Cscaima, RefusesLimitsThatDoNotRise) {
  install_numbered_grey_map(8);
  std::vector<float> sca = {1.0f};
  std::vector<std::int32_t> ima(1);
  EXPECT_TRUE(fatal_with(capture([&] { plenx::cscaima_(sca, 1, 1, 2.0f, 2.0f, ima, -1e30f, 1e30f); }),
                         "cscaima_: max .le. min"));
  EXPECT_TRUE(fatal_with(capture([&] { plenx::cscaima2(sca, 1, 1, 3.0f, 2.0f, ima, 1e30f, -1e30f); }),
                         "cscaima2: max .le. min"));
}

// A real outside the integer range has no defined conversion to an integer in C++, so values must
// be limited before they become a level. Not-a-number is treated like the lowest value, level 8.
// The infinite value equals the white limit and still gets level 1, so white needs a value
// strictly above its limit.
TEST(Cscaima, UndefinedAndHugeValuesStayWithinTheMap) {
  install_numbered_grey_map(8);
  std::vector<float> sca = {NAN, 3.0e38f, -3.0e38f, INFINITY};
  std::vector<std::int32_t> ima(4);
  plenx::cscaima_(sca, 4, 1, 0.0f, 1.0f, ima, -INFINITY, INFINITY);
  EXPECT_EQ(ima[0], 8 * grey);
  EXPECT_EQ(ima[1], 1 * grey);
  EXPECT_EQ(ima[2], 8 * grey);
  EXPECT_EQ(ima[3], 1 * grey);
}

TEST(Cscaima, RefusesArraysShorterThanTheSizes) {
  install_numbered_grey_map(8);
  // 3 * 2 needs 6 elements; the field has 5 while the code array is long enough, so the input
  // alone causes the stop.
  std::vector<float> sca(5, 1.0f);
  std::vector<std::int32_t> ima(6);
  auto r = capture([&] { plenx::cscaima_(sca, 3, 2, 0.0f, 1.0f, ima, 0.0f, 2.0f); });
  EXPECT_TRUE(r.stopped() && r.status() == 1);
  EXPECT_NE(r.out.find("cscaima_: array smaller than nx*ny"), std::string::npos) << r.out;
}

// Positive values get their decimal logarithm; zero takes the first replacement and a negative
// value the second. 1e-21 also takes the first one, giving -20 rather than its logarithm -21.
TEST(Cscalog, LogarithmsAndReplacements) {
  std::vector<float> sca = {1000.0f, 0.0f, 1e-21f, -5.0f, 1e-20f, 0.01f};
  plenx::cscalog_(sca, 3, 2, -20.0f, -30.0f);
  EXPECT_EQ(sca, (std::vector<float>{3.0f, -20.0f, -20.0f, -30.0f, -20.0f, -2.0f}));
  plenx::cscamul_(sca, 3, 2, 2.0f);
  EXPECT_EQ(sca[0], 6.0f);
}

TEST(Cmatlim, ExtremesAndTheirFirstPositions) {
  // 3 x 2, ix fastest in memory: (1,1)=4 (2,1)=1 (3,1)=9 / (1,2)=1 (2,2)=9 (3,2)=0
  const std::vector<float> m = {4, 1, 9, 1, 9, 0};
  float lo = 0, hi = 0;
  std::int32_t ixmi = 0, iymi = 0, ixma = 0, iyma = 0;
  // Positions count from 1. The 0 is the sixth element, hence ix = 3 and iy = 2.
  plenx::cmatlimp(m, 3, 2, lo, hi, ixmi, iymi, ixma, iyma);
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 9.0f);
  EXPECT_EQ(ixmi, 3);
  EXPECT_EQ(iymi, 2);
  // 9 at (3,1) and (2,2): columns are visited first, so (2,2) comes first.
  EXPECT_EQ(ixma, 2);
  EXPECT_EQ(iyma, 2);
  // The search finishes ix = 1 over both rows before it turns to ix = 2, so (1,2) is met before
  // (2,1) although it lies later in memory. A search in memory order would report (2,1).
  const std::vector<float> twice = {5, 1, 1, 7};  // 1 at (2,1) and (1,2)
  plenx::cmatlimp(twice, 2, 2, lo, hi, ixmi, iymi, ixma, iyma);
  EXPECT_EQ(ixmi, 1);
  EXPECT_EQ(iymi, 2);
}

TEST(Cmatlim, EqualExtremesWarnAndSpreadTheMaximum) {
  plenx::reset_state();
  const std::vector<float> m(4, 2.0f);
  float lo = 0, hi = 0;
  auto r = capture([&] { plenx::cmatlim_(m, 2, 2, lo, hi); });
  EXPECT_FALSE(r.stopped());
  EXPECT_EQ(lo, 2.0f);
  // The maximum is raised by one percent, 2 to 2.02, to give the range some width. The warning
  // prints the values found and then the values taken.
  EXPECT_EQ(hi, 1.01f * 2.0f);
  EXPECT_EQ(r.out, "\n PLENXLIB: *** WARNING cmatlim_: min & max of array identical\n" +
                       rt::list_line("min=", 2.0f, " max=", 2.0f) + "\n" +
                       rt::list_line("tooked values min=", 2.0f, " max=", 1.01f * 2.0f) + "\n\n");
  // Values this small are reported as 0, and one percent of zero adds nothing, so here the two
  // limits remain equal.
  const std::vector<float> zeros(3, 1e-36f);
  auto z = capture([&] { plenx::cmatlim_(zeros, 3, 1, lo, hi); });
  EXPECT_EQ(lo, 0.0f);
  EXPECT_EQ(hi, 0.0f);
}

TEST(Cmatlim, NoValueAtAllStops) {
  plenx::reset_state();
  // An empty array and one of not-a-numbers end alike: no element ever sets an extreme, and the
  // call stops instead of handing back its starting values.
  const std::vector<float> none;
  float lo = 0, hi = 0;
  auto r = capture([&] { plenx::cmatlim_(none, 0, 5, lo, hi); });
  EXPECT_NE(r.out.find("WARNING cmatlim_: min greater than max"), std::string::npos) << r.out;
  EXPECT_TRUE(fatal_with(r, "cmatlim_: no value in the array")) << r.out;
  const std::vector<float> nans(2, NAN);
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  auto p = capture([&] { plenx::cmatlimp(nans, 2, 1, lo, hi, a, b, c, d); });
  EXPECT_TRUE(fatal_with(p, "cmatlimp: no value in the array")) << p.out;
}

TEST(Cscahis, ClassesFromTheLowestUp) {
  const std::vector<float> v = {0.0f, 0.49f, 0.5f, 0.99f, 1.0f, 7.0f, -3.0f};
  // The 99s show that the counts start afresh in the call instead of being added to what the array
  // held.
  std::vector<std::int32_t> isto(3, 99);
  plenx::cscahis_(v, 7, 1, 0.0f, 1.0f, isto, 3);
  // class = int(2 * v) + 1 limited to 1..3: the last class only from 1.0 up.
  EXPECT_EQ(isto, (std::vector<std::int32_t>{3, 2, 2}));
  EXPECT_TRUE(fatal_with(capture([&] { plenx::cscahis_(v, 7, 1, 1.0f, 1.0f, isto, 3); }),
                         "cscahis_: max .le. min"));
}

// The range 2 to 2.02 is split into 20 classes of width 0.001. Class 1 holds all 120 values, so
// the minimum stays, while the empty classes 20 down to 2 lower the maximum by 19 steps.
TEST(Cscasli, EqualValuesLowerOnlyTheMaximum) {
  plenx::reset_state();
  const std::vector<float> m(120, 2.0f);
  float lo = 0, hi = 0;
  capture([&] { plenx::cscasli_(m, 12, 10, lo, hi, 10.0f, 1.0f); });
  EXPECT_EQ(lo, 2.0f);
  EXPECT_NEAR(hi, 2.001f, 1e-5f);  // 19 steps of 0.001 in single precision
}

TEST(Cscasli, SparseTailsAreCutClassByClass) {
  // 100 values from 0 to 20: classes int(19 v / 20) + 1 hold
  // class 1: 3 (v 0); 5, 6, 7, 9, 10, 11: 12 each (v 5..11); 8: 24; 20: 1 (v 20).
  std::vector<float> m(3, 0.0f);
  for (int v = 5; v <= 11; ++v) m.insert(m.end(), 12, static_cast<float>(v));
  // This second dozen of 8s brings the total to 100, so the percentages passed below equal numbers
  // of values.
  m.insert(m.end(), 12, 8.0f);
  m.push_back(20.0f);
  ASSERT_EQ(m.size(), 100u);
  float lo = 0, hi = 0;
  plenx::cscasli_(m, 25, 4, lo, hi, 10.0f, 5.0f);
  // At least 10 values needed from below: classes 1 to 4 fall short, class 5
  // does not; at least 5 from above: classes 20 down to 12 fall short.
  EXPECT_EQ(lo, 4.0f);
  EXPECT_EQ(hi, 11.0f);
}

TEST(Cscasli, LimitsThatCrossAreReturnedAndTheScalingThenStops) {
  install_numbered_grey_map(8);
  // 20 values, one a class: every class holds fewer than half of them, so
  // the minimum rises and the maximum falls by all 20 steps.
  std::vector<float> m;
  for (int i = 0; i < 20; ++i) m.push_back(static_cast<float>(i));
  float lo = 0, hi = 0;
  // Classes are judged by their own count, not by a running sum: a sum would reach the required 10
  // values halfway and stop there. The step is 19 / 20 = 0.95, and 20 of them carry the minimum to
  // 19 and the maximum to 0.
  plenx::cscasli_(m, 20, 1, lo, hi, 50.0f, 50.0f);
  EXPECT_GT(lo, hi);
  EXPECT_NEAR(lo, 19.0f, 1e-4f);
  EXPECT_NEAR(hi, 0.0f, 1e-4f);
  std::vector<std::int32_t> ima(20);
  EXPECT_TRUE(fatal_with(capture([&] { plenx::cscaima_(m, 20, 1, lo, hi, ima, -1e30f, 1e30f); }),
                         "cscaima_: max .le. min"));
}

TEST(Rearrangements, MirrorAndPack) {
  std::vector<std::int32_t> ima = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Rows are reversed one by one, so with 5 columns the middle element keeps its place.
  plenx::cimahsy_(ima, 5, 2);
  EXPECT_EQ(ima, (std::vector<std::int32_t>{5, 4, 3, 2, 1, 10, 9, 8, 7, 6}));
  // Rows of 2 are stored 3 apart; packing moves them together in place. Only the first nx * ny = 6
  // elements are meaningful afterwards, so the comparison ends there.
  std::vector<std::int32_t> packed = {1, 2, 0, 3, 4, 0, 5, 6, 0};
  plenx::cimasizi(packed, 3, 2, 3);
  EXPECT_EQ(std::vector<std::int32_t>(packed.begin(), packed.begin() + 6),
            (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  std::vector<float> reals = {1, 0, 2, 0};
  plenx::cimasizr(reals, 2, 1, 2);
  EXPECT_EQ(reals[1], 2.0f);
  std::vector<std::string> texts = {"ab", "x", "cd", "y"};
  plenx::cimasizc(texts, 2, 1, 2);
  EXPECT_EQ(texts[0], "ab");
  EXPECT_EQ(texts[1], "cd");
}

TEST(Rearrangements, RefuseAWidthBeyondTheLeadingDimension) {
  plenx::reset_state();
  // The arrays hold 3 * 2 = 6 elements, enough for the requested size, so the refusal concerns the
  // width 3 against the leading dimension 2.
  std::vector<std::int32_t> i(6);
  std::vector<float> r(6);
  std::vector<std::string> c(6);
  EXPECT_TRUE(fatal_with(capture([&] { plenx::cimasizi(i, 2, 3, 2); }), "cimasizi: nx greater than nxmax"));
  EXPECT_TRUE(fatal_with(capture([&] { plenx::cimasizr(r, 2, 3, 2); }), "cimasizr: nx greater than nxmax"));
  EXPECT_TRUE(fatal_with(capture([&] { plenx::cimasizc(c, 2, 3, 2); }), "cimasizc: nx greater than nxmax"));
}

}  // namespace

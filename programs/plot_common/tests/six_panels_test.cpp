// The six-panel page in the overlay form (several sets of records, ranges
// over all of them, one colour per set, every panel sized anew): the hooks
// run once per panel, the curves take their colours and the page renders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/testing/plot_session.hpp"
#include "programs/plot_common/positions.hpp"
#include "programs/plot_common/six_panels.hpp"

namespace {

// Gives 121 records one minute apart, from 0 to 2 hours. Row 0 is a ramp raised by shift, row 1 is
// constant at -shift and row 2 runs through 0 to 6 again and again, so a limit can be traced to
// the set it came from.
plot_common::Records hours_of(float shift) {
  plot_common::Records rec;
  for (int i = 0; i <= 120; ++i) {
    rec.time.push_back(static_cast<float>(i) / 60.0f);
    rec.rows[0].push_back(static_cast<float>(i) + shift);
    rec.rows[1].push_back(-shift);
    rec.rows[2].push_back(static_cast<float>(i % 7));
  }
  rec.nbvec = 121;
  plot_common::extend(rec);
  return rec;
}

TEST(PlotPanels, OverlayOfSeveralSets) {
  plenx::test::PlotSession session;
  // The session must be open before anything is drawn, and is closed before its text is read.
  ASSERT_FALSE(session.open(1).stopped());
  const auto a = hours_of(0.0f);
  const auto b = hours_of(5.0f);
  const plot_common::Records empty;
  const plot_common::Records* sets[] = {&a, &b, &empty};
  const auto limits = plot_common::row_limits(sets);
  // Both limits come from the second set: 120 + 5 = 125 in row 0 and -5 in row 1. The empty set
  // must not disturb them.
  EXPECT_EQ(limits.y2[0], 125.0f);
  EXPECT_EQ(limits.y1[1], -5.0f);

  const plot_common::PanelStyle style{0.3f, 0.3f, false, true, false, 0.35f};
  // The curves hold pointers to the records, which therefore have to live until the page is drawn.
  const plot_common::PanelCurve curves[] = {{&a, "n"}, {&b, "r"}, {&empty, "g"}};
  const std::array<std::string, 6> labels = {"X", "Y", "Z", "R", "Theta", "Phi"};
  std::vector<int> before;
  std::vector<float> ymins;
  const plot_common::PanelHooks hooks{[&](int k) { before.push_back(k); },
                                      [&](int, const plot_common::PanelScale& s) { ymins.push_back(s.ymin); }};
  const auto drawn = rt::testing::capture([&] {
    plenx::dlinwid_(1.5f);
    // The axis is taken from the first set alone, which is enough because both filled sets have
    // the same times.
    const auto axis = plot_common::time_axis(a.time.front(), a.time.back());
    plot_common::draw_six_panels(style, axis, curves, labels, &limits, hooks);
  });
  ASSERT_FALSE(drawn.stopped()) << drawn.stop_text() << drawn.out;
  ASSERT_FALSE(session.close().stopped());
  EXPECT_EQ(before, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // The size is asserted first because the next line reads the second entry. That panel's scale
  // has to reach down to the -5 of the second set.
  ASSERT_EQ(ymins.size(), 6u);
  EXPECT_LE(ymins[1], -5.0f);
  const std::string ps = session.text();
  for (const char* text : {"1.00 0.00 0.00 setrgbcolor", "(Spherical components)", "(Theta)", "(X)"})
    EXPECT_NE(ps.find(text), std::string::npos) << text;
  EXPECT_EQ(session.check(), "");
}

}  // namespace

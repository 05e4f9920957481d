// The shared panel steps: panel edges as the pages lower them, data ranges
// over a run of records, and one panel drawn through every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/testing/plot_session.hpp"
#include "programs/stacked_panels/stacked_panels.hpp"

namespace {

using stacked_panels::Curve;
using stacked_panels::Records;

// One page of the table: what goes into stacked_edges and the lower edges that must come out, one
// for each entry of heights. An empty titled means that no flags are passed. Otherwise it runs
// parallel to heights and holds at most 10 flags, the size of the array the test copies it into.
struct EdgeCase {
  const char* page;
  float first;
  std::vector<float> heights;
  float gap, title_gap;
  std::vector<bool> titled;
  std::vector<float> edges;  // the lower edges the page's table gives
};

// Each edge after the first is the one above it less the panel's own height and the gap, and less
// title_gap too when the panel is titled. In "fields" the second edge is 21.6 - 2.8 - 0.25 =
// 18.55, and the fifth, a titled one, is 13.55 - 2.8 - 0.25 - 0.8 = 9.7. A title on the first
// panel leaves first as it is.
TEST(StackedPanels, EdgesOfThePages) {
  const std::vector<EdgeCase> cases = {
      {"fields", 21.6f, {2.8f, 2.8f, 2.8f, 1.7f, 2.8f, 2.8f, 2.8f, 1.7f}, 0.25f, 0.8f,
       {true, false, false, false, true, false, false, false},
       {21.6f, 18.55f, 15.5f, 13.55f, 9.7f, 6.65f, 3.6f, 1.65f}},
      {"gradients", 18.8f, {6.0f, 3.0f, 2.4f, 2.4f, 2.4f, 2.4f, 2.4f}, 0.35f, 0.0f, {},
       {18.8f, 15.45f, 12.7f, 9.95f, 7.2f, 4.45f, 1.7f}},
      {"formation", 22.4f, std::vector<float>(10, 2.0f), 0.2f, 0.6f,
       {true, false, false, false, true, false, true, false, false, false},
       {22.4f, 20.2f, 18.0f, 15.8f, 13.0f, 10.8f, 8.0f, 5.8f, 3.6f, 1.4f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    // std::vector<bool> packs its flags and has no bool array that a span could view, so they are
    // copied into a real one. The copy has no bound of its own: a case with more than 10 flags
    // needs a larger array.
    std::array<bool, 10> titled{};
    std::copy(c.titled.begin(), c.titled.end(), titled.begin());
    const auto edges = stacked_panels::stacked_edges(c.first, c.heights, c.gap, c.title_gap,
                                                     std::span<const bool>(titled.data(), c.titled.size()));
    // A wrong count ends the test here, because the loop below indexes both vectors by the same k.
    ASSERT_EQ(edges.size(), c.edges.size());
    for (std::size_t k = 0; k < edges.size(); ++k) EXPECT_NEAR(edges[k], c.edges[k], 1e-4f) << k;
  }
}

TEST(StackedPanels, DataRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> a = {5.0f, -1.0f, nan, 3.0f, 100.0f};
  const std::vector<float> b = {nan, 7.0f, -4.0f, nan, nan};
  const std::vector<float> none = {nan, nan, nan, nan, nan};
  const Curve both[] = {{a, "n"}, {b, "r"}};
  // Records count from 1 and include both ends. Records 2 to 4 hold -1, NaN, 3 in a and 7, -4, NaN
  // in b, so the range is -4 to 7 and the 5 and 100 outside the run play no part.
  auto r = stacked_panels::data_range(both, Records{2, 4});
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.y1, -4.0f);
  EXPECT_EQ(r.y2, 7.0f);
  r = stacked_panels::data_range(both, Records{1, 5});
  EXPECT_EQ(r.y1, -4.0f);
  EXPECT_EQ(r.y2, 100.0f);
  const Curve empty[] = {{none, ""}};
  EXPECT_FALSE(stacked_panels::data_range(empty, Records{1, 5}).found);
  // No record (the last before the first) and records past the arrays' end.
  EXPECT_FALSE(stacked_panels::data_range(both, Records{4, 3}).found);
  // Of records 5 to 9 only the fifth exists in these five-element arrays. It is NaN in b, so the
  // 100 of a alone makes the range.
  r = stacked_panels::data_range(both, Records{5, 9});
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.y2, 100.0f);
}

TEST(StackedPanels, OnePanelThroughEveryStep) {
  plenx::test::PlotSession session;
  session.open();
  const std::vector<float> time = {10.0f, 10.5f, 11.0f, 11.5f};
  const std::vector<float> v = {1.0f, 3.0f, 2.0f, 4.0f};
  stacked_panels::PageLayout page;
  page.echo_title = true;
  page.title_rise = 0.45f;
  stacked_panels::Panel panel;
  panel.y0 = 10.0f;
  panel.height = 3.0f;
  // The trailing blanks are deliberate input: both the echoed line and the PostScript string are
  // expected without them.
  panel.title = "A group title   ";
  panel.label = "Vx";
  const auto out = rt::testing::capture([&] {
    stacked_panels::place(page, panel, true);
    stacked_panels::write_group_title(page, panel);
    stacked_panels::write_label(page, panel);
    stacked_panels::TimeAxis axis = stacked_panels::compute_time_axis(time.front(), time.back());
    plenx::dfiglimx(axis.t1, axis.t2);
    const Curve curves[] = {{v, "r"}};
    // The range is taken over records 1 to 4 but the curve is drawn from record 2, so the scale
    // runs from 1 to 4 although the lowest value drawn is 2.
    const auto r = stacked_panels::data_range(curves, Records{1, 4});
    const auto scale = stacked_panels::set_y_range(r.y1, r.y2);
    stacked_panels::draw_frame_and_graduations(axis, scale, 2.0f);
    stacked_panels::draw_curves(time, curves, Records{2, 4});
  });
  EXPECT_FALSE(out.stopped()) << out.stop_text();
  EXPECT_NE(out.out.find(" A group title\n"), std::string::npos) << out.out;
  session.close();
  const std::string ps = session.text();
  // PostScript writes its strings in parentheses, so these searches find text that was really
  // drawn and not just echoed to the log.
  EXPECT_NE(ps.find("(A group title)"), std::string::npos);
  EXPECT_NE(ps.find("(Vx)"), std::string::npos);
  EXPECT_EQ(session.check(), "");
}

}  // namespace

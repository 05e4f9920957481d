// Linear and logarithmic page axes, read back from the file.
#include "plenxlib/page_axes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/tests/figure_test_support.hpp"
#include "runtime/fixed_text.hpp"

namespace plenx::test {
namespace {

struct Segment {
  float x1, y1, x2, y2;
  float length() const { return std::hypot(x2 - x1, y2 - y1); }
};

// Each pen-up move followed by one pen-down move.
std::vector<Segment> segments(const std::vector<std::string>& lines) {
  const auto moves = pen_moves(lines);
  std::vector<Segment> out;
  for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
    if (!moves[i].down && moves[i + 1].down) {
      out.push_back({moves[i].x, moves[i].y, moves[i + 1].x, moves[i + 1].y});
    }
  }
  return out;
}

// Segments counted by their length rounded to 0.01 cm.
std::map<int, int> by_length(const std::vector<Segment>& segs) {
  std::map<int, int> n;
  for (const Segment& s : segs) ++n[static_cast<int>(std::lround(s.length() * 100))];
  return n;
}

std::vector<std::string> text_of(const std::vector<TextItem>& items) {
  std::vector<std::string> out;
  for (const TextItem& t : items) out.push_back(t.text);
  return out;
}

using Texts = std::vector<std::string>;

TEST(PageAxes, LinearHorizontal) {
  PlotSession plot;
  const auto lines = drawn(plot, [] { ppagaxex(2, 5, 10, 0, 10, 0, 2, 0.5f, 0.3f, 0.15f, 0.3f, 0.4f, "(f4.1)"); });
  EXPECT_EQ(text_of(texts(lines)), (Texts{" 0.0", " 2.0", " 4.0", " 6.0", " 8.0", "10.0"}));
  const auto segs = segments(lines);
  // Six long ticks (the reference one once), three short ticks per step, the axis.
  EXPECT_EQ(by_length(segs), (std::map<int, int>{{15, 15}, {30, 6}, {1000, 1}}));
  std::vector<float> long_x;
  for (const Segment& s : segs) {
    if (std::lround(s.length() * 100) == 30) {
      EXPECT_NEAR(s.y1, 5.0f, 0.001f);
      EXPECT_NEAR(s.y2, 4.7f, 0.001f);  // a positive length goes down
      long_x.push_back(s.x1);
    }
  }
  std::sort(long_x.begin(), long_x.end());
  for (std::size_t i = 0; i < long_x.size(); ++i) EXPECT_NEAR(long_x[i], 2.0f + 2.0f * static_cast<float>(i), 0.001f);
}

TEST(PageAxes, AutomaticFormat) {
  PlotSession plot;
  const auto lines = drawn(plot, [] { ppagaxex(2, 5, 10, 0, 2, 0, 0.5f, 0.25f, 0.3f, 0.15f, 0.3f, 0.4f, "*"); });
  EXPECT_EQ(text_of(texts(lines)), (Texts{"0.0", "0.5", "1.0", "1.5", "2.0"}));
  PlotSession again;
  const auto lines2 = drawn(again, [] { ppagaxex(2, 5, 10, 0, 2, 0, 0.5f, 0.25f, 0.3f, 0.15f, 0.3f, 0.4f, "(*)"); });
  EXPECT_EQ(text_of(texts(lines2)), (Texts{"0.0", "0.5", "1.0", "1.5", "2.0"}));
}

// An axis that starts below 0 moves every value left by a quarter of its
// width argument (0.3 cm here): compared with an axis starting at 0 whose
// ticks 0 and 5 fall on the same page points.
TEST(PageAxes, NegativeStartShiftsValues) {
  PlotSession plot;
  const auto lines = drawn(plot, [] {
    ppagaxex(2, 5, 10, -5, 5, 0, 5, 1, 0.3f, 0.15f, 0.3f, 0.4f, "(f3.0)");
    ppagaxex(7, 10, 10, 0, 10, 0, 5, 1, 0.3f, 0.15f, 0.3f, 0.4f, "(f3.0)");
  });
  const auto t = texts(lines);
  ASSERT_EQ(text_of(t), (Texts{" 0.", "-5.", " 5.", " 0.", " 5.", "10."}));
  EXPECT_NEAR(t[3].x - t[0].x, 0.075f, 0.001f);
  EXPECT_NEAR(t[4].x - t[2].x, 0.075f, 0.001f);
  EXPECT_NEAR(t[3].y - t[0].y, 5.0f, 0.001f);
}

TEST(PageAxes, VerticalValuesSide) {
  for (float dga : {0.3f, -0.3f}) {
    PlotSession plot;
    const auto lines = drawn(plot, [&] { ppagaxey(10, 5, 10, 0, 10, 0, 5, 1, 0.3f, 0.15f, 0.3f, dga, "(f3.0)"); });
    const auto t = texts(lines);
    ASSERT_EQ(t.size(), 3u);
    for (std::size_t i = 0; i < t.size(); ++i) {
      float w = 0;
      cchawid_(t[i].text, 9, 0.3f, w);
      if (dga > 0) {
        EXPECT_NEAR(t[i].x + w, 9.7f, 0.001f) << t[i].text;  // ends 0.3 left of the axis
      } else {
        EXPECT_NEAR(t[i].x, 10.3f, 0.001f) << t[i].text;  // starts 0.3 right of it
      }
      EXPECT_NEAR(t[i].y, 5.0f + 5.0f * static_cast<float>(i) - 0.15f, 0.001f);
    }
    // Ticks go right for a positive length.
    for (const Segment& s : segments(lines)) {
      if (std::lround(s.length() * 100) == 30) {
        EXPECT_NEAR(s.x2, 10.3f, 0.001f);
      }
    }
  }
}

TEST(PageAxes, Logarithmic) {
  PlotSession plot;
  const auto lines = drawn(plot, [] { ppagaxlx(2, 5, 15, 0.01f, 1000, 0.3f, 0.15f, 0.3f, 0.5f); });
  EXPECT_EQ(text_of(texts(lines)),
            (Texts{"10", "-2", "10", "-1", "10", "0", "10", "1", "10", "2", "10", "3"}));
  // Six long ticks, ten short ticks per decade (j = 1 and 10 on the long
  // ticks, so eight between them) and one on the last long tick, the axis.
  EXPECT_EQ(by_length(segments(lines)), (std::map<int, int>{{15, 51}, {30, 6}, {1500, 1}}));
  // Labels below: "10" starts at oy - dga - 0.7 tcy - tcy / 2.
  for (const TextItem& t : texts(lines)) {
    if (t.text == "10") {
      EXPECT_NEAR(t.y, 5.0f - 0.5f - 0.21f - 0.15f, 0.001f);
    }
  }
}

TEST(PageAxes, LogarithmicLabelsAbove) {
  PlotSession plot;
  const auto lines = drawn(plot, [] { ppagaxlx(2, 5, 15, 0.01f, 1000, -0.3f, -0.15f, 0.3f, -0.3f); });
  for (const TextItem& t : texts(lines)) {
    if (t.text == "10") {
      EXPECT_NEAR(t.y, 5.3f, 0.001f);  // above the axis, clear of it
    }
  }
  PlotSession vertical;
  const auto vlines = drawn(vertical, [] { ppagaxly(10, 2, 20, 1, 1.0e4f, 0.3f, 0.15f, 0.3f, 0.4f); });
  EXPECT_EQ(text_of(texts(vlines)), (Texts{"10", "0", "10", "1", "10", "2", "10", "3", "10", "4"}));
}

TEST(PageAxes, PowerOfTenLabel) {
  PlotSession plot;
  const auto lines = drawn(plot, [] {
    ppag10pn(5, 5, -1, 1, 1, 0, -2);
    ppag10pn(5, 8, -1, 1, 1, 0, 3);
    ppag10pn(5, 11, 1, 1, 1, 0, 12);
    ppag10pn(5, 14, 0, 1, 1, 0, 0);
  });
  const auto t = texts(lines);
  ASSERT_EQ(text_of(t), (Texts{"10", "-2", "10", "3", "10", "12", "10", "0"}));
  const float expected[][2] = {{5, 5},      {5.715f, 5.6f},  {5, 8},     {5.77f, 8.6f},
                               {3.45f, 11}, {4.22f, 11.6f}, {4.5f, 13.5f}, {5.27f, 14.1f}};
  for (std::size_t i = 0; i < t.size(); ++i) {
    EXPECT_NEAR(t[i].x, expected[i][0], 0.001f) << i;
    EXPECT_NEAR(t[i].y, expected[i][1], 0.001f) << i;
  }
}

TEST(PageAxes, NothingWithoutTicks) {
  PlotSession plot;
  const auto lines = drawn(plot, [] {
    ppagaxex(2, 5, 10, 0, 10, 0, 2, 0.5f, 0.0f, 0.15f, 0.3f, 0.4f, "(f4.1)");
    ppagaxlx(2, 5, 10, 1, 100, 5e-11f, 0.15f, 0.3f, 0.4f);
  });
  EXPECT_TRUE(pen_moves(lines).empty());
  EXPECT_TRUE(texts(lines).empty());
}

TEST(PageAxes, Refusals) {
  expect_fatal([] { ppagaxlx(2, 5, 10, 0.02f, 100, 0.3f, 0.15f, 0.3f, 0.4f); },
               "ppagaxlx: x1 must be a power of 10");
  expect_fatal([] { ppagaxlx(2, 5, 10, 1, 300, 0.3f, 0.15f, 0.3f, 0.4f); }, "ppagaxlx: x2 must be a power of 10");
  expect_fatal([] { ppagaxly(2, 5, 10, 0, 100, 0.3f, 0.15f, 0.3f, 0.4f); }, "ppagaxly: y1 must be a power of 10");
  expect_fatal([] { ppagaxex(2, 5, 10, 0, 10, 0, 2, 0.5f, 0.3f, 0.15f, 0.3f, 0.4f, "f6.2"); },
               rt::fit("uverfor_ppagaxex: le format ne commence pas par (", 80));
  expect_fatal([] { ppagaxex(2, 5, 10, 0, 10, 0, 2, 0.5f, 0.3f, 0.15f, 0.3f, 0.4f, "(i0)"); },
               "ppagaxex: abnormal format");
  expect_fatal([] { ppagaxey(2, 5, 10, 0, 10, 0, 2, 0.5f, 0.3f, 0.15f, 0.3f, 0.4f, "(i0)"); },
               "ppagaxey: abnormal format");
  expect_fatal([] { ppagaxex(2, 5, 10, 0, 10, 0, 0, 0.5f, 0.3f, 0.15f, 0.3f, 0.4f, "(f4.1)"); },
               "ppagaxex: steps give no usable number of ticks");
  expect_fatal([] { ppagaxey(2, 5, 10, 0, 10, 0, 2, 0, 0.3f, 0.15f, 0.3f, 0.4f, "(f4.1)"); },
               "ppagaxey: steps give no usable number of ticks");
  // The explanation before the stop.
  PlotSession plot;
  plot.open();
  const Outcome r = capture([] { ppagaxlx(2, 5, 10, 0.02f, 100, 0.3f, 0.15f, 0.3f, 0.4f); });
  EXPECT_EQ(r.out.rfind(" ppagaxlx: x1 must be a power of 10\n mantisse=  0.199999988      mant-0.1=   9.99999866E-02  > 1.e-6\n", 0), 0u)
      << r.out;
}

}  // namespace
}  // namespace plenx::test

// Drawing of a time axis: ticks on both edges inside the frame, labels on the
// value side, and the stops around it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "plenxlib/driver.hpp"
#include "plenxlib/figure.hpp"
#include "plenxlib/output_file.hpp"
#include "plenxlib/state.hpp"
#include "plenxlib/testing/plot_session.hpp"
#include "plenxlib/time_axis.hpp"
#include "runtime/units.hpp"

namespace {

using plenx::test::lines_after;
using plenx::test::PlotSession;
using rt::testing::capture;
using Lines = std::vector<std::string>;

// A page point in cm as the file writes it (all these lie between 100 and
// 999.9 points: six columns).
std::string pt(float cm) {
  char text[16];
  std::snprintf(text, sizeof text, "%6.2f", static_cast<double>(cm * 28.346457f + 34.01575f));
  return text;
}

// The lines of a tick at x cm on both edges: bottom from 8 cm down to
// `bottom_end`, top from 18 cm down to `top_end` (the bottom ticks point out
// of the frame, the top ones into it, as the figure defaults say).
Lines tick_pair(float x, float bottom_end, float top_end) {
  return {pt(x) + " " + pt(8.0f) + " STP moveto", pt(x) + " " + pt(bottom_end) + " STP lineto",
          "stroke", "", pt(x) + " " + pt(18.0f) + " STP moveto",
          pt(x) + " " + pt(top_end) + " STP lineto", "stroke", ""};
}

struct TimeAxis {
  std::vector<float> values;
  std::vector<std::string> labels;
  float valdt = 0.0f;
  std::int32_t nbgma = 0, nbpma = 0;
};

// A figure at (4, 8), 15 by 10 cm, graduated from t1 to t2 hours.
TimeAxis time_figure(float t1, float t2) {
  TimeAxis a;
  plenx::cfiggrah(t1, t2, a.values, a.labels, a.valdt, a.nbgma, a.nbpma);
  plenx::dfigsiz_(15.0f, 10.0f);
  plenx::dfigori_(4.0f, 8.0f);
  plenx::dfiglim_(t1, t2, 0.0f, 1.0f);
  plenx::dstisiz_(0.3f, 0.15f);
  plenx::dgrasiz_(0.3f, 0.3f);
  return a;
}

Lines drawn_between_marks(const std::string& text) {
  return lines_after(text, "%PLENXLIB: test begin", "%PLENXLIB: test end");
}

int count_of(const Lines& lines, const std::string& part) {
  int n = 0;
  for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
  return n;
}

TEST(Pfiggrah, TwoHoursTicksAndLabels) {
  PlotSession s;
  ASSERT_FALSE(s.open().stopped());
  float dgxax = 0.0f;
  const auto out = capture([&] {
    const TimeAxis a = time_figure(10.0f, 12.0f);
    plenx::sdr_wfilcom("test begin");
    plenx::pfiggrah(a.values, a.labels, a.valdt, a.nbgma, a.nbpma);
    plenx::sdr_wfilcom("test end");
    dgxax = plenx::grasiz.dgxax;
  });
  ASSERT_FALSE(out.stopped()) << out.out;
  ASSERT_FALSE(s.close().stopped());
  EXPECT_EQ(s.check(), "");

  // Values 10, 11, 12 at 4, 11.5 and 19 cm (13 lies outside); six short
  // ticks of 10 minutes (1.25 cm) after each value inside the frame.
  Lines expected = {"", "%PLENXLIB: begin pfiggrah"};
  const auto add = [&](const Lines& l) { expected.insert(expected.end(), l.begin(), l.end()); };
  const auto long_tick = [&](float x) { add(tick_pair(x, 7.7f, 17.7f)); };
  const auto short_tick = [&](float x) { add(tick_pair(x, 7.85f, 17.85f)); };
  long_tick(4.0f);
  for (float x : {5.25f, 6.5f, 7.75f, 9.0f, 10.25f, 11.5f}) short_tick(x);
  long_tick(11.5f);
  for (float x : {12.75f, 14.0f, 15.25f, 16.5f, 17.75f, 19.0f}) short_tick(x);
  long_tick(19.0f);
  // Labels centred 0.45 + 0.15 cm below the frame (baseline 7.25 cm); " 10"
  // is 0.570187 cm wide at 0.3 cm.
  add({"/Anselm_Helvetica findfont   11.63 scalefont setfont", "( 10) 139.32 239.53 MTS",
       "( 11) 351.92 239.53 MTS", "( 12) 564.52 239.53 MTS", "%PLENXLIB: end   pfiggrah"});
  Lines got = drawn_between_marks(s.text());
  EXPECT_EQ(got, expected);
  EXPECT_FLOAT_EQ(dgxax, 0.5f * 0.3f + 0.3f);
}

TEST(Pfiggrah, LabelsOnTopAndNoneWithoutASize) {
  struct Case {
    const char* what;
    const char* sides;
    float size;
    int labels;
    const char* label_y;
  };
  const std::vector<Case> cases = {{"values on top", "top", 0.3f, 3, " 557.01 MTS"},
                                   {"size below 0.001", "bottom", 0.0009f, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlotSession s;
    ASSERT_FALSE(s.open().stopped());
    float dgxax = -1.0f;
    const auto out = capture([&] {
      const TimeAxis a = time_figure(10.0f, 12.0f);
      plenx::dgrapos_(c.sides, "left");
      plenx::dgrasizx(c.size);
      plenx::grasiz.dgxax = -1.0f;
      plenx::sdr_wfilcom("test begin");
      plenx::pfiggrah(a.values, a.labels, a.valdt, a.nbgma, a.nbpma);
      plenx::sdr_wfilcom("test end");
      dgxax = plenx::grasiz.dgxax;
    });
    ASSERT_FALSE(out.stopped()) << out.out;
    ASSERT_FALSE(s.close().stopped());
    EXPECT_EQ(s.check(), "");
    const Lines got = drawn_between_marks(s.text());
    EXPECT_EQ(count_of(got, " MTS"), c.labels);
    if (c.labels > 0) {
      EXPECT_EQ(count_of(got, c.label_y), c.labels);
      EXPECT_FLOAT_EQ(dgxax, 0.5f * c.size + 0.3f);
    } else {
      EXPECT_FLOAT_EQ(dgxax, -1.0f);
    }
  }
}

// A first value left of the frame: only its short ticks inside are drawn.
TEST(Pfiggrah, FirstValueBeforeTheFrame) {
  PlotSession s;
  ASSERT_FALSE(s.open().stopped());
  const auto out = capture([&] {
    const TimeAxis a = time_figure(10.25f, 10.75f);  // values 10:10 .. 10:50
    plenx::sdr_wfilcom("test begin");
    plenx::pfiggrah(a.values, a.labels, a.valdt, a.nbgma, a.nbpma);
    plenx::sdr_wfilcom("test end");
  });
  ASSERT_FALSE(out.stopped()) << out.out;
  ASSERT_FALSE(s.close().stopped());
  EXPECT_EQ(s.check(), "");
  const Lines got = drawn_between_marks(s.text());
  // 30 cm an hour: long ticks at 6.5, 11.5, 16.5 cm; short ticks every 1 cm
  // from 4.5 to 18.5 cm, those on the long ticks included: 18 ticks.
  EXPECT_EQ(count_of(got, "STP moveto"), 2 * 18);
  EXPECT_EQ(count_of(got, " " + pt(7.7f) + " STP lineto"), 3);
  EXPECT_EQ(count_of(got, "(10:20) "), 1);
  EXPECT_EQ(count_of(got, "(10:30) "), 1);
  EXPECT_EQ(count_of(got, "(10:40) "), 1);
  EXPECT_EQ(count_of(got, " MTS"), 3);
}

TEST(Pfiggrah, CountBeyondTheArraysIsRefused) {
  PlotSession s;
  ASSERT_FALSE(s.open().stopped());
  const auto out = capture([&] {
    TimeAxis a = time_figure(10.0f, 12.0f);
    a.labels.pop_back();
    plenx::pfiggrah(a.values, a.labels, a.valdt, a.nbgma, a.nbpma);
  });
  ASSERT_TRUE(out.stopped());
  EXPECT_EQ(out.status(), 1);
  EXPECT_EQ(out.stop_text(), "error PLENXLIB - see outpout");
  EXPECT_NE(out.out.find("\n pfiggrah: nbgma above the size of valgra or titgra\n"),
            std::string::npos);
  EXPECT_EQ(s.check(), "");
}

// The COGRATIM stop of a run that has its plot open: exit status 1 and the
// partly written plot removed.
TEST(Pfiggrah, ShortSpanStopRemovesTheOpenPlot) {
  static std::string path;
  PlotSession s;
  path = s.path();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = rt::run_program([] {
    plenx::dopegra_(7, path);
    float t1 = 10.0f, t2 = 10.0f + 1.0f / 3600.0f, valdt = 0.0f;
    std::vector<float> values;
    std::vector<std::string> labels;
    std::int32_t nbgma = 0, nbpma = 0;
    plenx::cfiggrah(t1, t2, values, labels, valdt, nbgma, nbpma);
  });
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find(" ***   arret brutal, pas de .ps\n"), std::string::npos);
  EXPECT_NE(err.find("COGRATIM        *** ABORTED ! T2-T1 < 2S      ***"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

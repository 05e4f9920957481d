// A threshold, band or power limit answered as NaN or an infinity is refused
// at its question (exit 2, the item named), before the result file is read.
#include <gtest/gtest.h>

#include <string>

#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::RunResult;

TEST(PlotWaveEllipseAnswers, NumbersThatAreNotFiniteAreRefused) {
  const struct {
    std::string threshold;
    std::string band;
    std::string power;
    std::string report;
  } cases[] = {
      {"nan", "1. 10.", "-7. 1.", "item 1 is not a finite number while reading the threshold"},
      {"-4", "1. inf", "-7. 1.", "item 2 is not a finite number while reading the band"},
      {"-4", "NaN 10.", "-7. 1.", "item 1 is not a finite number while reading the band"},
      {"-4", "1. 10.", "-Infinity 1.", "item 1 is not a finite number while reading the power limits"},
      {"-4", "1. 10.", "-7., +nan", "item 2 is not a finite number while reading the power limits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.threshold + " / " + c.band + " / " + c.power);
    const rt::testing::TempDir dir("plot_wave_ellipse_answers");
    const RunResult r = rt::testing::run_program(dir, PROGRAM,
                                                 "ellipso.resu\n2020-02-05T12:00:00Z 2020-02-05T13:00:00Z\n" +
                                                     c.threshold + "\n" + c.band + "\n" + c.power + "\n");
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_EQ(r.err, "input failure: " + c.report + "\n");
    EXPECT_TRUE(rt::testing::files_in(dir).empty());
  }
}

}  // namespace

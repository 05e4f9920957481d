// A band or power limit answered as NaN or an infinity is refused at its
// question (exit 2, the item named), before any file is read or written.
#include <gtest/gtest.h>

#include <string>

#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::RunResult;

TEST(PlotMeanPsdAnswers, BandsAndPowerLimitsThatAreNotFiniteAreRefused) {
  const struct {
    std::string band;
    std::string power;
    std::string report;
  } cases[] = {
      {"nan 12.", "-6. -1.", "item 1 is not a finite number while reading f1,f2"},
      {"1. inf", "-6. -1.", "item 2 is not a finite number while reading f1,f2"},
      {"1., -Infinity", "-6. -1.", "item 2 is not a finite number while reading f1,f2"},
      {"1. 12.", "-6. NaN", "item 2 is not a finite number while reading logP1, logP2"},
      {"1. 12.", "-inf -1.", "item 1 is not a finite number while reading logP1, logP2"},
      {"1. 12.", "2*nan", "item 1 is not a finite number while reading logP1, logP2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.band + " / " + c.power);
    const rt::testing::TempDir dir("plot_mean_psd_answers");
    const RunResult r = rt::testing::run_program(
        dir, PROGRAM,
        "sp.zsf\n2020-02-05T12:00:00.000000Z\n2020-02-05T13:00:00.000000Z\n" + c.band + "\n" + c.power + "\nXY\n");
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_EQ(r.err, "input failure: " + c.report + "\n");
    EXPECT_TRUE(rt::testing::files_in(dir).empty());
  }
}

}  // namespace

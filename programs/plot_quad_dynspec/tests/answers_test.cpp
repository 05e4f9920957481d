// Answers refused at their question (exit 2, the question named), nothing
// written: a band or power limit that is NaN or an infinity, and a line over
// the 1048576 characters an answer may have, the unprompted lines of the
// position and field file names included.
#include <gtest/gtest.h>

#include <string>

#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::RunResult;

const std::string names_and_dates =
    "sp1.zsf\nsp2.zsf\nsp3.zsf\nsp4.zsf\n2020-02-05T12:00:00.000000Z\n2020-02-05T13:00:00.000000Z\n";
const std::string over_limit(1048577, 'p');

TEST(PlotQuadDynspecAnswers, RefusedAnswersEndTheRunAtTheirQuestion) {
  const struct {
    const char* name;
    std::string rest;  // the answers after the dates
    std::string report;
  } cases[] = {
      {"band nan", "nan 12.\n-6. -1.\n1. 12.\nn\n", "item 1 is not a finite number while reading f1,f2"},
      {"power inf", "1. 12.\n-6. inf\n1. 12.\nn\n", "item 2 is not a finite number while reading logP1, logP2"},
      {"interval band -nan", "1. 12.\n-6. -1.\n1., -nan\nn\n", "item 2 is not a finite number while reading fi1,fi2"},
      {"position file name", "1. 12.\n-6. -1.\n1. 12.\ny\n" + over_limit + "\nm1\nm2\nm3\nm4\n",
       "an answer line longer than 1048576 characters while reading the position file name"},
      {"third field file name", "1. 12.\n-6. -1.\n1. 12.\ny\npos.dat\nm1\nm2\n" + over_limit,
       "an answer line longer than 1048576 characters while reading the field file name of spacecraft 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const rt::testing::TempDir dir("plot_quad_dynspec_answers");
    const RunResult r = rt::testing::run_program(dir, PROGRAM, names_and_dates + c.rest);
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_EQ(r.err, "input failure: " + c.report + "\n");
    EXPECT_TRUE(rt::testing::files_in(dir).empty());
  }
}

}  // namespace

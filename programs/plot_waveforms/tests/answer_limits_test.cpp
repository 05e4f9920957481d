// An answer line longer than the console takes (1048576 characters), such
// as endless input without line ends (/dev/zero), ends the run at its
// question as an input failure, with nothing written.
#include <gtest/gtest.h>

#include <string>

#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::RunResult;
using rt::testing::TempDir;

constexpr std::size_t over_limit = 1048577;

TEST(PlotWaveformsAnswers, AnAnswerLineOverTheLimitEndsTheRun) {
  const struct {
    const char* name;
    std::string input;
    std::string question;
  } cases[] = {
      {"zeros without a line end", std::string(over_limit, '\0'), "the ZSF file name"},
      {"a long first line", std::string(over_limit, 'x') + "\nin.zsf\n", "the ZSF file name"},
      {"a long second line", "in.zsf\n" + std::string(over_limit, '2') + "\n2020-02-05T13:00:00.000000Z\n",
       "datiso1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir dir("plot_waveforms_answers");
    const RunResult r = rt::testing::run_program(dir, PROGRAM, c.input);
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_EQ(r.err, "input failure: an answer line longer than 1048576 characters while reading " + c.question + "\n");
    EXPECT_TRUE(rt::testing::files_in(dir).empty());
  }
}

}  // namespace

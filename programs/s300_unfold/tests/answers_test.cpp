// Frequencies answered as NaN or an infinity are refused at their question
// (exit 2, the item named), before any file is written; the same answers
// given as finite numbers run to the end.
#include <gtest/gtest.h>

#include <string>

#include "examples/s300_sample.hpp"
#include "programs/s300_unfold/tests/run_fixture.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using s300_test::Answers;
using rt::testing::RunResult;

TEST(S300UnfoldAnswers, FrequenciesThatAreNotFiniteAreRefused) {
  const struct {
    const char* name;
    void (*change)(Answers&);
    std::string report;  // empty for a normal run
  } cases[] = {
      {"detrend nan", [](Answers& a) { a.fdet = "nan"; }, "item 1 is not a finite number while reading the detrend frequency"},
      {"detrend NaN", [](Answers& a) { a.fdet = "NaN"; }, "item 1 is not a finite number while reading the detrend frequency"},
      {"detrend inf", [](Answers& a) { a.fdet = "inf"; }, "item 1 is not a finite number while reading the detrend frequency"},
      {"detrend -Infinity", [](Answers& a) { a.fdet = "-Infinity"; },
       "item 1 is not a finite number while reading the detrend frequency"},
      {"cut-off +inf", [](Answers& a) { a.fc = "+inf"; }, "item 1 is not a finite number while reading the cut-off frequency"},
      {"fmax nan", [](Answers& a) { a.bands = "0.2, nan"; }, "item 2 is not a finite number while reading fmin and fmax"},
      {"finite detrend", [](Answers& a) {
         a.fdet = "0.25";
         a.level = "3";  // the level that writes the calibration frequencies
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const rt::testing::TempDir dir("s300_unfold_answers");
    s300_sample::Spec spec;
    spec.n_lines = 200;
    rt::testing::printed_by([&] { s300_sample::write_sample(dir.file("in.zsf").string(), spec); });
    Answers a;
    c.change(a);
    const RunResult r = s300_test::run_s300(dir, a);
    if (c.report.empty()) {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(s300_test::header_value(rt::testing::read_file(dir.file("out.zsf")), "FREQUENCY_DETREND"), "  0.25");
      continue;
    }
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_EQ(r.err, "input failure: " + c.report + "\n");
    EXPECT_FALSE(dir.exists("out.zsf"));
  }
}

}  // namespace

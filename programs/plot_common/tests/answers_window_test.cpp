// The dialogue rules and the window selection of the plotters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/plot_common/answers.hpp"
#include "programs/plot_common/window.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/zsf.hpp"

namespace {

// `suffix` is the text path_suffix must return, for refused paths as well.
struct SuffixCase {
  const char* path;
  bool accepted;
  const char* suffix;
};

// The paths are padded to 255 characters, so trailing blanks must not count as the last three. The
// dot is not tested (run_zsf passes), case matters (RUN.ZSF fails), and a path shorter than three
// characters is returned whole.
TEST(PlotAnswers, SuffixTestLooksAtTheLastThreeCharactersOnly) {
  const std::vector<SuffixCase> cases = {
      {"run.zsf", true, "zsf"},     {"RUN.ZSF", false, "ZSF"},  {"a.b.c.zsf", true, "zsf"},
      {"run_zsf", true, "zsf"},     {"run.zsf   ", true, "zsf"}, {"run.zsf.ps", false, ".ps"},
      {"zs", false, "zs"},          {"", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(plot_common::has_zsf_suffix(rt::fit(c.path, 255)), c.accepted);
    EXPECT_EQ(plot_common::path_suffix(rt::fit(c.path, 255)), c.suffix);
  }
}

// Four characters go whatever they are: "abczsf" loses "czsf" and leaves "ab". A name shorter than
// four gives an empty text.
TEST(PlotAnswers, OutputNameDropsTheLastFourCharacters) {
  EXPECT_EQ(plot_common::path_less_suffix(rt::fit("data/run.b.zsf", 255)), "data/run.b");
  EXPECT_EQ(plot_common::path_less_suffix("abczsf"), "ab");
  EXPECT_EQ(plot_common::path_less_suffix("run.zsf"), "run");
  EXPECT_EQ(plot_common::path_less_suffix("zsf"), "");
}

// 25 hourly blocks over 2020-02-05, the last at 00:00 of the next day.
std::vector<std::string> day_of_hours() {
  std::vector<std::string> index(25);
  for (int h = 0; h < 25; ++h) {
    // Hour 24 becomes 00 under the next date, which keeps the 25 texts in ascending order.
    const int hh = h % 24;
    index[static_cast<std::size_t>(h)] = std::string(h < 24 ? "2020-02-05T" : "2020-02-06T") + (hh < 10 ? "0" : "") +
                                         std::to_string(hh) + ":00:00.000000Z";
  }
  return index;
}

// Fills the library's global index, which select_window reads because its arguments are only the
// two bounds and the block count.
void set_index(const std::vector<std::string>& index) {
  zsf::data_index.allocate(static_cast<std::int64_t>(index.size()));
  for (std::size_t i = 0; i < index.size(); ++i) zsf::data_index(static_cast<std::int64_t>(i + 1)) = index[i];
}

// `settled1` and `settled2` are the answers after the rules; it1 and it2 are the first and last
// blocks inside, counted from 1, and nbloc2 is how many lie inside.
struct WindowCase {
  const char* datiso1;
  const char* datiso2;
  const char* settled1;
  const char* settled2;
  std::int32_t it1, it2, nbloc2;
};

TEST(PlotWindow, AnswerRulesAndWindowEdges) {
  const auto index = day_of_hours();
  set_index(index);
  const char* first = "2020-02-05T00:00:00.000000Z";
  const char* last = "2020-02-06T00:00:00.000000Z";
  // Block n holds hour n - 1. A start at 02:00:00.001 is past block 3, so the window opens at
  // block 4 and holds 25 - 4 + 1 = 22 blocks; 03:30 to 07:59:59.999 holds 04:00 to 07:00, blocks 5
  // to 8.
  const std::vector<WindowCase> cases = {
      {"0", "0", first, last, 1, 25, 25},
      // Two equal answers select the whole file, whatever date they hold.
      {"2020-02-05T10:00:00.000000Z", "2020-02-05T10:00:00.000000Z", first, last, 1, 25, 25},
      // "0" then the first index: equal after the first rule.
      {"0", first, first, last, 1, 25, 25},
      // A bound that differs from an index only in its microseconds holds it.
      {"0", "2020-02-05T05:00:00.000999Z", first, "2020-02-05T05:00:00.000999Z", 1, 6, 6},
      {"2020-02-05T02:00:00.001Z", "0", "2020-02-05T02:00:00.001Z", last, 4, 25, 22},
      {"2020-02-05T03:30:00.000000Z", "2020-02-05T07:59:59.999000Z", "2020-02-05T03:30:00.000000Z",
       "2020-02-05T07:59:59.999000Z", 5, 8, 4},
      // A window without a block: it1 and it2 keep 1 and the block count.
      {"2020-02-07T00:00:00.000000Z", "2020-02-08T00:00:00.000000Z", "2020-02-07T00:00:00.000000Z",
       "2020-02-08T00:00:00.000000Z", 1, 25, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.datiso1) + " / " + c.datiso2);
    std::string d1 = rt::fit(c.datiso1, 27);
    std::string d2 = rt::fit(c.datiso2, 27);
    // The rules rewrite both answers in place and must run before select_window, since "0" is not
    // a date it could compare.
    plot_common::apply_answer_rules(d1, d2, index.front(), index.back());
    EXPECT_EQ(d1, rt::fit(c.settled1, 27));
    EXPECT_EQ(d2, rt::fit(c.settled2, 27));
    const auto w = plot_common::select_window(d1, d2, 25);
    EXPECT_EQ(w.it1, c.it1);
    EXPECT_EQ(w.it2, c.it2);
    EXPECT_EQ(w.nbloc2, c.nbloc2);
  }
  // The index outlives the test, so it is released here for those that follow.
  zsf::data_index.release();
}

// Only 10:00 and 11:00, blocks 1 and 4, lie in the window. it1 to it2 then spans four blocks while
// nbloc2 is 2, so code that loops over the span must ask for each block whether it is inside.
TEST(PlotWindow, BlocksOutOfTimeOrderAreMarkedOneByOne) {
  set_index({"2020-02-05T10:00:00.000000Z", "2020-02-05T12:00:00.000000Z", "2020-02-05T09:00:00.000000Z",
             "2020-02-05T11:00:00.000000Z"});
  const auto w = plot_common::select_window("2020-02-05T10:00:00.000000Z", "2020-02-05T11:00:00.000000Z", 4);
  EXPECT_EQ(w.it1, 1);
  EXPECT_EQ(w.it2, 4);
  EXPECT_EQ(w.nbloc2, 2);
  EXPECT_EQ(w.inside, (std::vector<bool>{true, false, false, true}));
  // Block numbers start at 1 while `inside` starts at 0; the numbers just beyond either end must
  // give false.
  EXPECT_FALSE(w.contains(0));
  EXPECT_FALSE(w.contains(5));
  zsf::data_index.release();
}

}  // namespace

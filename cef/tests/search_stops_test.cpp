// The searches that go from stop to stop give what the line-by-line search
// gives: the same values, console lines, stops and positions.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cef/keyword_search.hpp"
#include "cef/search_stops.hpp"
#include "runtime/units.hpp"
#include "support.hpp"

namespace {

using namespace cef;
using namespace cef_test;

// Runs the same sequences of searches twice over small texts, once with get_cef_paramc_new and
// once with detail::search_stops, and requires equal results. run_steps drives either search
// through a callable that takes a keyword index and a data_reach reference, and records one Seen
// for each step it carries out. Every text in stops_cases is combined with every list in
// step_lists. This keyword list is shared: the steps index it, and search_stops is built from it.
const std::vector<std::string_view> keywords = {"VALUE_TYPE", "ENTRY", "DATA"};

// One search: from the file start or on from where the last one ended.
struct Step {
  bool from_start;
  // Index into keywords: 0 is VALUE_TYPE, 1 is ENTRY, 2 is DATA.
  std::size_t keyword;
};

struct Seen {
  std::string value;
  std::vector<std::string> lines;
  std::string stop;
  // Stays -1 for a step that ended in a stop, as the unit is closed by then.
  long position = -1;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  // For an all-blank value find_last_not_of gives npos, and npos + 1 wraps to 0, so nothing is
  // printed between the brackets.
  os << "[" << s.value.substr(0, s.value.find_last_not_of(' ') + 1) << "] at " << s.position;
  for (const std::string& l : s.lines) os << " | " << l;
  return os << (s.stop.empty() ? "" : " stop: ") << s.stop;
}

template <class Search>
std::vector<Seen> run_steps(const std::string& path, const std::vector<Step>& steps, Search search) {
  std::vector<Seen> seen;
  EXPECT_TRUE(rt::units::open_read(unit, path));
  for (const Step& s : steps) {
    if (s.from_start) rt::units::rewind(unit);
    Seen one;
    std::int32_t data_reach = 0;
    const Outcome out = capture([&] { one.value = search(s.keyword, data_reach); });
    one.lines = out.lines();
    // A stopped run returns fewer results than it has steps, so equality also requires both
    // searches to stop at the same step.
    if (out.stop) {
      one.stop = out.stop_text();
      seen.push_back(one);
      break;  // the stop closed the unit
    }
    // This is the position of the underlying stream, so a search that skips ahead must still leave
    // it where the line-by-line search does.
    one.position = std::ftell(rt::units::stream_of(unit));
    seen.push_back(one);
  }
  rt::units::close(unit);
  return seen;
}

struct StopsCase {
  const char* what;
  std::string text;
};

// In the long-line text, 298 blanks put ENTRY on columns 299 to 303, across column 300, while 290
// blanks put the "=" of "ENT RY" on column 298 and its value from column 300 on.
const std::vector<StopsCase> stops_cases = {
    {"blocks with and without END lines",
     "START_META = A\n   VALUE_TYPE = CHAR\n   ENTRY = \"a\"\n   ENTRY = b\nEND_META = A\n"
     "START_META = B\n   ENTRY = \"c\"\nSTART_META = C\n   VALUE_TYPE = INT\n   ENTRY = \"d\"\nEND_META = C\n"
     "DATA_UNTIL = EOF\n   ENTRY = after\nEND_META\n"},
    {"indented END, tabbed keyword, no \"=\", DATA of DATASET_ID",
     "  END_META = not an end\n\tENTRY = \"tabbed\"\n   ENTRY without equal sign\nDATASET_ID = \"ds\"\n"
     "   ENTRY=\nEND_META = X\n   E N T R Y = spaced\nEND_META\n"},
    {"long lines, carriage returns, a last line without newline",
     std::string(298, ' ') + "ENTRY = beyond column 300\r\n" + std::string(290, ' ') + "ENT RY = cut\r\n" +
         "   VALUE_TYPE = FLOAT\r\n" + "END_META\r\n" + "   ENTRY = last"},
    {"no END line: the end of the file stops", "   ENTRY = one\n   VALUE_TYPE = X\n   ENTRY = two\n"},
};

const std::vector<std::vector<Step>> step_lists = {
    {{true, 1}, {false, 1}, {false, 1}, {false, 1}, {false, 0}, {false, 1}, {false, 1}, {false, 1}},
    {{true, 0}, {false, 0}, {false, 0}, {true, 1}, {false, 2}, {true, 2}, {false, 1}, {false, 0}},
    {{false, 2}, {false, 2}, {true, 0}, {false, 1}, {true, 1}, {false, 1}, {false, 1}, {false, 1}},
};

TEST(SearchStops, SameAsTheSearchLineByLine) {
  for (const StopsCase& c : stops_cases) {
    SCOPED_TRACE(c.what);
    const OpenFile file(c.text);
    for (std::size_t l = 0; l < step_lists.size(); ++l) {
      SCOPED_TRACE("steps " + std::to_string(l));
      const std::vector<Seen> direct = run_steps(file.path(), step_lists[l], [](std::size_t k, std::int32_t& dr) {
        return get_cef_paramc_new(keywords[k], unit, dr, "END_META");
      });
      // One object serves all steps of a list, so it has to cope with the rewinds among them.
      detail::search_stops stops(keywords, "END_META");
      const std::vector<Seen> skipping = run_steps(file.path(), step_lists[l], [&](std::size_t k, std::int32_t& dr) {
        return stops.value(unit, k, dr);
      });
      EXPECT_EQ(direct, skipping);
    }
  }
}

}  // namespace

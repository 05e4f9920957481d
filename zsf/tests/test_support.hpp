// What the ZSF library tests share beyond the test kit: the directory of
// their files and the clock of the writers' stamps.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/units.hpp"
#include "runtime/testing/test_kit.hpp"
#include "zsf/reset_state.hpp"

namespace zsf_test {

// Every test starts with the library's records and arrays as at program start.
inline const bool zsf_state_reset = rt::testing::reset_before_each_test(zsf::zsf_reset_state);

// The directory of the test files, removed with its files when the tests end.
inline const rt::testing::TempDir& temp_dir() {
  static const rt::testing::TempDir dir("zsf_tests");
  return dir;
}

inline std::string temp_path(const std::string& name) { return temp_dir().file(name).string(); }

// Runs a section writer on a scratch file and returns its lines.
inline std::vector<std::string> section_lines(void (*writer)(int)) {
  const std::string path = temp_path("section.txt");
  EXPECT_TRUE(rt::units::open_write(11, path));
  writer(11);
  rt::units::close(11);
  return rt::testing::lines_of(rt::testing::read_file(path));
}

// The first line that begins with `start`.
inline std::string line_of(const std::vector<std::string>& all, std::string_view start) {
  for (const std::string& l : all)
    if (l.compare(0, start.size(), start) == 0) return l;
  return "(no line " + std::string(start) + ")";
}

// The clock the writers stamp files with in these tests.
inline const rt::LocalTime stamp_time{2021, 3, 4, 5, 6, 7, 89};

}  // namespace zsf_test

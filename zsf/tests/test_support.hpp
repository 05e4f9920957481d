// What the ZSF library tests share beyond the test kit: the directory of
// their files and the clock of the writers' stamps.
#pragma once
#include <string>

#include "runtime/clock.hpp"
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

// The clock the writers stamp files with in these tests.
inline const rt::LocalTime stamp_time{2021, 3, 4, 5, 6, 7, 89};

// Kept for tests arriving from other branches written before the test kit;
// new tests use rt::testing::printed_by and rt::testing::capture.
inline std::string captured(const std::function<void()>& f) { return rt::testing::printed_by(f); }

}  // namespace zsf_test

/*
 * Puts an edited copy of the golden input in a test's directory and runs the program there, with
 * its answers given one per line.
 */
#include "programs/extract_window/tests/window_fixture.hpp"

#include <gtest/gtest.h>

#include "runtime/testing/test_kit.hpp"

namespace extract_window_test {

std::string t(const std::string& seconds) { return "2001-09-23T09:00:" + seconds; }

void put_input(const rt::testing::TempDir& dir, const Edits& edits) {
  std::string text = rt::testing::golden(input_name);
  // Edits apply in turn, each to the text the earlier ones left, so their order matters when they
  // overlap.
  for (const auto& [from, to] : edits) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  dir.write(input_name, text);
}

rt::testing::RunResult run_window(const rt::testing::TempDir& dir, const std::string& in, const std::string& out,
                                  const std::string& t1, const std::string& t2, int limit_blocks) {
  return rt::testing::run_program(dir, PROGRAM, in + "\n" + out + "\n" + t1 + "\n" + t2 + "\n", limit_blocks);
}

}  // namespace extract_window_test

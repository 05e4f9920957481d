// Runs of a built tree program on a listing file in a fresh working
// directory, and the texts the tests compare its output with.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/testing/test_kit.hpp"

namespace tree_test {

// Lines joined with newlines, each line ended.
inline std::string lines(std::initializer_list<std::string_view> list) {
  std::string text;
  for (std::string_view l : list) {
    text += l;
    text += '\n';
  }
  return text;
}

inline std::string dashes(std::size_t n) { return std::string(n, '-'); }

// A listing: its header lines, then one line per directory.
inline std::string listing_of(const std::string& header, const std::vector<std::string>& directories) {
  std::string text = header;
  for (const std::string& d : directories) text += d + "\n";
  return text;
}

// Runs `program` with nothing on standard input in a fresh working directory
// that holds the listing file `listing` with `text` in it.
inline rt::testing::RunResult run_listing(const std::string& listing, const std::string& text,
                                          const std::string& program) {
  rt::testing::TempDir dir("folder_tree");
  dir.write(listing, text);
  return rt::testing::run_program(dir, program, "");
}

// A faulty listing and how the run that reads it must end.
struct FaultCase {
  std::string listing;
  int status;
  std::string out_end;  // the end of standard output
  std::string err;      // the whole of standard error
};

inline void expect_faults(const std::string& listing, const std::string& program, const std::vector<FaultCase>& cases) {
  for (const FaultCase& c : cases) {
    rt::testing::RunResult run = run_listing(listing, c.listing, program);
    EXPECT_EQ(run.status, c.status) << c.listing;
    EXPECT_TRUE(run.out.ends_with(c.out_end)) << run.out;
    EXPECT_EQ(run.err, c.err);
  }
}

// Runs `program` on each golden listing `<case>.listing` of `data_dir` and
// compares its standard output with `<case>.out`; every run ends normally
// with `termination`.
inline void expect_golden_runs(const std::string& data_dir, const std::string& listing, const std::string& program,
                               const std::string& termination, std::initializer_list<std::string> cases) {
  for (const std::string& name : cases) {
    const rt::testing::RunResult run =
        run_listing(listing, rt::testing::golden_text(data_dir, name + ".listing"), program);
    rt::testing::expect_golden(data_dir, {{name + ".out", run.out}});
    EXPECT_EQ(run.err, "STOP " + termination + "\n") << name;
    EXPECT_EQ(run.status, 0) << name;
  }
}

}  // namespace tree_test

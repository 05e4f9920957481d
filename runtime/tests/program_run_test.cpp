// The end-to-end run helper: what the program gets and what the test gets back.
#include "runtime/testing/program_run.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using rt::testing::RunResult;
using rt::testing::TempDir;

// The POSIX shell reads its script from standard input.
const std::string shell = "/bin/sh";

// The shell case gives all three results distinct values, so a mix-up of the two streams would
// show. The cat cases return their input byte for byte: no line end is added to "second", and
// empty input is an immediate end of file.
TEST(ProgramRun, PassesInputAndReturnsOutputErrorAndStatus) {
  struct Case {
    std::string program;
    std::string input;
    int status;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {shell, "echo out; echo err >&2; exit 3\n", 3, "out\n", "err\n"},
      {"/bin/cat", "first\nsecond", 0, "first\nsecond", ""},
      {"/bin/cat", "", 0, "", ""},
  };
  for (const Case& c : cases) {
    TempDir dir("program_run_test");
    const RunResult r = rt::testing::run_program(dir, c.program, c.input);
    EXPECT_EQ(r.status, c.status) << c.input;
    EXPECT_EQ(r.out, c.out) << c.input;
    EXPECT_EQ(r.err, c.err) << c.input;
  }
}

// The shell kills itself, so there is no exit code to return. -1 cannot be confused with one, as
// those run from 0 to 255.
TEST(ProgramRun, EndByASignalIsNoExitStatus) {
  TempDir dir("program_run_test");
  EXPECT_EQ(rt::testing::run_program(dir, shell, "kill -9 $$\n").status, -1);
}

TEST(ProgramRun, WorkingDirectoryHoldsOnlyWhatTheProgramWrites) {
  TempDir dir("program_run_test");
  dir.write("given.txt", "given\n");
  // ls would also list any file the helper kept here for the program's input or output, so such
  // files must lie elsewhere.
  const RunResult r = rt::testing::run_program(dir, shell, "cat given.txt > made.txt; ls\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "given.txt\nmade.txt\n");
  EXPECT_EQ(rt::testing::read_file(dir.file("made.txt")), "given\n");
}

TEST(ProgramRun, FileSizeLimitSparesStandardOutput) {
  TempDir dir("program_run_test");
  // Two blocks of 512 bytes: the 2048-byte file fails, 4096 bytes of output do not.
  const RunResult r = rt::testing::run_program(
      dir, shell, "head -c 2048 /dev/zero > big 2>/dev/null; echo $?; head -c 4096 /dev/zero | tr '\\0' x\n", 2);
  // The 1 printed by echo is head's own failure status. Had the signal for the size limit killed
  // head, the shell would have printed a value above 128.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1\n" + std::string(4096, 'x'));
  EXPECT_EQ(std::filesystem::file_size(dir.file("big")), 1024u);
}

TEST(ProgramRun, DirectoryIsRemovedWithEverythingInIt) {
  std::filesystem::path root;
  {
    TempDir dir("program_run_test");
    // The path is copied out because dir is gone after the inner block. The non-empty sub
    // directory makes a recursive removal necessary.
    root = dir.private_dir();
    rt::testing::run_program(dir, shell, "mkdir sub; echo x > sub/file\n");
    EXPECT_TRUE(dir.exists("sub/file"));
  }
  EXPECT_FALSE(std::filesystem::exists(root));
}

TEST(ProgramRun, LinesAndCounts) {
  EXPECT_EQ(rt::testing::lines_of("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  // Empty text has no lines at all, not one empty line.
  EXPECT_TRUE(rt::testing::lines_of("").empty());
  EXPECT_EQ(rt::testing::count_of("aaa", "aa"), 2);  // overlapping occurrences count
  EXPECT_EQ(rt::testing::count_of("abc", ""), 0);
}

}  // namespace

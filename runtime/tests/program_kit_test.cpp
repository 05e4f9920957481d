// The program kit: the lines each step prints with the texts given to it, the
// power-of-two rule and the output-is-input refusal.
#include "runtime/program_kit.hpp"

#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <filesystem>

#include "runtime/testing/test_kit.hpp"

namespace {

using rt::testing::StdinAnswers;
using rt::testing::TempDir;

// The rule is as long as the number given, 5 and 10 dashes here. Banner and section put one blank
// before each line, while put_lines writes its texts as they are, so "" becomes an empty line and
// only " b" starts with a blank.
TEST(ProgramKit, BannerSectionAndLinesAreWrittenWithTheTextsGiven) {
  EXPECT_PRINTS(rt::print_banner(5, {"Begin x", "what x does"}), " -----\n Begin x\n what x does\n -----\n");
  EXPECT_PRINTS(rt::print_section("READING...", 10), "\n READING...\n ----------\n");
  EXPECT_PRINTS(rt::put_lines({"", "a", " b"}), "\na\n b\n");
}

TEST(ProgramKit, AnswersAreEchoedWithoutTrailingBlanks) {
  // Both answers wait in one text, so the calls below must ask in this order: the name takes the
  // first line, the numbers the second.
  StdinAnswers answers("dir/file.zsf   \n 12  3.5\n");
  std::string name;
  std::int32_t n = 0;
  float x = 0.0f;
  EXPECT_PRINTS(name = rt::ask_echoed_line(255, "a file name"), " dir/file.zsf\n");
  // The name comes back at the full width asked for, although its echo above stops after the 12
  // characters of dir/file.zsf.
  EXPECT_EQ(name.size(), 255u);
  EXPECT_PRINTS(rt::ask_echoed("two numbers", n, x), "          12   3.50000000    \n");
  EXPECT_EQ(n, 12);
  EXPECT_EQ(x, 3.5f);
}

TEST(ProgramKit, OnlyPowersOfTwoFromTwoUpAreWindowSizes) {
  // 1 is a power of two, yet too small to be a window size. INT_MIN has a single bit set, so a bit
  // test alone would let it through.
  const struct {
    std::int32_t n;
    bool power;
  } cases[] = {{INT_MIN, false}, {-2, false}, {0, false}, {1, false}, {2, true}, {3, false},
               {512, true},      {513, false}, {1 << 30, true}, {INT_MAX, false}};
  for (const auto& c : cases) EXPECT_EQ(rt::is_power_of_two(c.n), c.power) << c.n;
}

TEST(ProgramKit, OutputIsInputUnderAnySpellingOfThePath) {
  TempDir dir("program_kit_test");
  dir.write("in.zsf", "data\n");
  const std::string in = dir.file("in.zsf").string();
  // A hard link has another name and no link to resolve, so comparing path texts, even normalised
  // ones, would miss it.
  std::filesystem::create_hard_link(dir.file("in.zsf"), dir.file("link.zsf"));
  EXPECT_TRUE(rt::output_is_input(in, in + "   "));
  EXPECT_TRUE(rt::output_is_input(in, (dir.path() / "." / "in.zsf").string()));
  EXPECT_TRUE(rt::output_is_input(in, dir.file("link.zsf").string()));
  // Neither file exists here, so the answer cannot depend on looking them up on disk.
  EXPECT_TRUE(rt::output_is_input("missing.zsf", "missing.zsf"));
  EXPECT_FALSE(rt::output_is_input(in, dir.file("out.zsf").string()));
}

TEST(ProgramKit, RunEndAndTerminationLines) {
  EXPECT_PRINTS(rt::print_run_end("prog", "out.zsf  ", false),
                "\n -> INFO : prog / NORMAL TERMINATION\n           file out.zsf created\n\n"
                "XXXXXXXXXX  E N D XXXXXXXXXX\n");
  EXPECT_PRINTS(rt::print_run_end("prog", "out.zsf", true),
                "\n -> INFO : prog / NORMAL TERMINATION\n           file out.zsf created with no data\n\n"
                "XXXXXXXXXX  E N D XXXXXXXXXX\n");
  const rt::testing::Outcome end = rt::testing::capture([] { rt::terminate("prog.exe  : NORMAL TERMINATION"); });
  EXPECT_TRUE(rt::testing::stopped_with(end, rt::StopKind::normal, "prog.exe  : NORMAL TERMINATION"));
  EXPECT_EQ(end.out, " prog.exe  : NORMAL TERMINATION\n");
  // The lines go to standard output and the last text becomes the stop text.
  const rt::testing::Outcome refused =
      rt::testing::capture([] { rt::abort_with({"", "bad answer", " -> PROGRAM ABORTED !!!"}, "prog: ERROR"); });
  EXPECT_TRUE(rt::testing::stopped_with(refused, rt::StopKind::error, "prog: ERROR"));
  EXPECT_EQ(refused.out, "\nbad answer\n -> PROGRAM ABORTED !!!\n");
}

TEST(ProgramKit, RunProgramTakesAnyCallable) {
  struct Run {
    int steps = 0;
  } run;
  // Floating-point flags stay raised until cleared, and a stop names them on standard error, which
  // would spoil the exact comparison below.
  std::feclearexcept(FE_ALL_EXCEPT);
  testing::internal::CaptureStderr();
  // The lambda captures run by reference, which a plain function pointer could not do. The error
  // stop comes back as status 1 after one step.
  const int status = rt::run_program([&] {
    ++run.steps;
    rt::stop_error("prog: ERROR");
  });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "STOP prog: ERROR\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(run.steps, 1);
}

}  // namespace

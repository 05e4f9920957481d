// The file life cycle: the two-page example byte for byte against files
// derived by hand, the console report, page and trailer layout, the error
// path and the calls out of order.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/testing/plot_session.hpp"
#include "plenxlib/testing/postscript_check.hpp"

namespace plenx::test {
namespace {

std::string data_file(const std::string& name) {
  return rt::testing::read_file(std::filesystem::path(TEST_DATA_DIR) / name);
}

// The search goes on behind the inserted text, so a replacement that contains `what` is not
// replaced again. `what` must not be empty, or the loop would not end.
std::string replace_all(std::string text, const std::string& what, const std::string& by) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size())) {
    text.replace(at, what.size(), by);
  }
  return text;
}

// Compares the lines of a file with expected lines, where "*FREE*" matches
// any one line and "*FREE-BLOCK*" any lines up to the next expected line.
void expect_lines_match(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  std::size_t a = 0;
  for (std::size_t e = 0; e < expected.size(); ++e) {
    if (expected[e] == "*FREE-BLOCK*") {
      // A block needs a following expected line to end at. The scan leaves `a` on that line, so
      // the next turn compares it, and a block may match no line at all. A failed ASSERT_ returns
      // from this function alone; the calling test carries on.
      ASSERT_LT(e + 1, expected.size());
      while (a < actual.size() && actual[a] != expected[e + 1]) ++a;
      continue;
    }
    ASSERT_LT(a, actual.size()) << "file ends before expected line " << e + 1 << ": " << expected[e];
    if (expected[e] != "*FREE*") {
      EXPECT_EQ(expected[e], actual[a]) << "expected line " << e + 1;
    }
    ++a;
  }
  EXPECT_EQ(a, actual.size()) << "extra lines at the end of the file";
}

// The plot must be open before this call, and the example closes it itself, so its callers do not.
Outcome draw_two_page_example() {
  return capture([] {
    dpagppo_(2.0f, 2.0f);
    ppagpmo_(5.0f, 5.0f);
    dpagnew_();
    dpagppo_(3.0f, 3.0f);
    ppagpmo_(9.0f, 3.0f);
    dclogra_();
  });
}

TEST(OutputFile, TwoPageExampleByteForByte) {
  PlotSession plot;
  const Outcome open = plot.open();
  ASSERT_FALSE(open.stopped()) << open.out;
  const Outcome rest = draw_two_page_example();
  ASSERT_FALSE(rest.stopped()) << rest.out;

  expect_lines_match(rt::testing::lines_of(data_file("two_page_example.ps")), rt::testing::lines_of(plot.text()));
  // The console text names the plot file, whose path belongs to the session, so the stored text
  // has @NAME@ in its place. The outputs of the open and of the rest are joined because they were
  // captured separately.
  EXPECT_EQ(replace_all(data_file("two_page_example.console"), "@NAME@", plot.path()), open.out + rest.out);
  EXPECT_EQ("", plot.check());
}

TEST(OutputFile, TwoPageExampleLeavesSevenNamesOnTheOperandStack) {
  if (!rt::testing::ghostscript_available()) GTEST_SKIP() << "gs not installed";
  PlotSession plot;
  plot.open();
  draw_two_page_example();
  // The -c code runs in the same interpreter after the plot file, so `count` sees what the file
  // left on the operand stack, and the nullpage device keeps page output away.
  const auto run = rt::testing::run_ghostscript({"-sDEVICE=nullpage", plot.path(), "-c", "count =="});
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("7\n", run.output);
}

TEST(OutputFile, FreeHeaderItemsNameNoPerson) {
  PlotSession plot;
  plot.open();
  plot.close();
  const auto lines = rt::testing::lines_of(plot.text());
  EXPECT_EQ(0u, lines[1].find("%%Creator: PLENXLIB V 9.7"));
  EXPECT_EQ(0u, lines[7].find("%%For: "));
  const std::string text = plot.text();
  for (const char* env : {"USER", "LOGNAME"}) {
    const char* who = std::getenv(env);
    // Names of one or two letters are passed over, as they could turn up in the file by chance.
    if (who != nullptr && std::string(who).size() > 2) {
      EXPECT_EQ(std::string::npos, text.find(who));
    }
  }
}

TEST(OutputFile, NameWithoutPsSuffixGetsItWithAWarning) {
  struct Case {
    std::string given, written;
  };
  // The suffix is tested with its dot and in lower case: "x.PS" and "ps" both get .ps added.
  const std::vector<Case> cases = {{"plot", "plot.ps"}, {"x.PS", "x.PS.ps"}, {"a.ps", "a.ps"}, {"ps", "ps.ps"}};
  for (const Case& c : cases) {
    // The session is built on the written name, so its check reads the file really produced, while
    // the console lines still show the name as given.
    PlotSession plot(c.written);
    const std::string given = plot.path_of(c.given);
    const Outcome open = capture([&] { dopegra_(3, given); });
    const Outcome close = plot.close();
    const bool warned = open.out.find("\n PLENXLIB: *** WARNING name of graphical file must be a .ps file, suffix .ps "
                                      "added\n") != std::string::npos;
    EXPECT_EQ(c.given != c.written, warned) << c.given;
    EXPECT_NE(std::string::npos, open.out.find("Opening PostScript file " + given + " (unit  3)"));
    EXPECT_NE(std::string::npos, close.out.find("Close PostScript file " + given + "\n"));
    EXPECT_EQ("", plot.check()) << c.given;
  }
}

TEST(OutputFile, OnePageDocument) {
  PlotSession plot;
  plot.open();
  plot.close();
  const std::string text = plot.text();
  EXPECT_EQ(1, rt::testing::count_of(text, "%%Page: "));
  EXPECT_NE(std::string::npos, text.find("\n%%Page:    1    1\n"));
  EXPECT_NE(std::string::npos, text.find("\n%%Pages:        1\n%%EOF\n"));
  // Nothing drawn: both boxes are empty.
  EXPECT_NE(std::string::npos, text.find("%%PageBoundingBox:        0       0       0       0\n"));
  EXPECT_NE(std::string::npos, text.find("%%BoundingBox:        0       0       0       0\n"));
  EXPECT_EQ("", plot.check());
}

TEST(OutputFile, EmptySecondPageHasAnEmptyBox) {
  PlotSession plot;
  plot.open();
  capture([] {
    ppaglin_(2.0f, 2.0f, 5.0f, 5.0f);
    dpagnew_();
  });
  plot.close();
  const std::string text = plot.text();
  EXPECT_NE(std::string::npos, text.find("%%PageBoundingBox:        0       0       0       0\n\n%%Trailer"));
  // The blank page does not pull the document box to 0. It stays that of page one, where 2 *
  // 28.346 + 34.016 = 90.7 goes down to 90 and 5 * 28.346 + 34.016 = 175.75 goes up to 176.
  EXPECT_NE(std::string::npos, text.find("%%BoundingBox:       90      90     176     176\n"));
  EXPECT_EQ("", plot.check());
}

TEST(OutputFile, BoxValuesTruncateMinimaAndRaiseMaxima) {
  PlotSession plot;
  plot.open();
  // 90.7 points and 90.0 points from the margin of 34.01575 points.
  const float a = (90.7f - 34.01575f) / 28.346457f;
  const float b = (90.0f - 34.01575f) / 28.346457f;
  capture([&] { ppaglin_(a, b, a, b); });
  plot.close();
  EXPECT_NE(std::string::npos, plot.text().find("%%BoundingBox:       90      90      91      91\n"));
}

TEST(OutputFile, CommentRecords) {
  PlotSession plot;
  plot.open();
  capture([] {
    // Blanks at both ends of the text are kept, and records written in a row have no blank line
    // between them.
    sdr_wfilcom("begin something");
    sdr_wfilcom("end   something");
    sdr_wfilcom("  x  ");
  });
  plot.close();
  EXPECT_NE(std::string::npos,
            plot.text().find("\n\n%PLENXLIB: begin something\n%PLENXLIB: end   something\n%PLENXLIB:   x  \n"));
}

TEST(OutputFile, DurationLines) {
  struct Case {
    std::int64_t seconds;
    std::string line;
  };
  // Days appear from 86400 seconds on, and the rest is split as before: 2 * 86400 + 3661 gives 2
  // days, 1 h, 1 m and 1 s.
  const std::vector<Case> cases = {
      {3, "          / Duration      : 0h  0 m  3 s"},
      {3 * 3600 + 25 * 60 + 7, "          / Duration      : 3h 25 m  7 s"},
      {86400, "          / Duration      :  1 j 0 an      0h  0 m  0 s"},
      {2 * 86400 + 3661, "          / Duration      :  2 j 0 an      1h  1 m  1 s"},
  };
  for (const Case& c : cases) {
    PlotSession plot;
    plot.open();
    fix_clock(fixed_unix_seconds + c.seconds);
    const Outcome close = plot.close();
    EXPECT_NE(std::string::npos, close.out.find("\n" + c.line + "\n")) << close.out;
  }
}

TEST(OutputFile, DurationAcrossAYearEndIsTheTrueOne) {
  PlotSession plot;
  // Set before the open, which takes the start time; the two instants are 10 seconds apart
  // although the year changes between them.
  fix_clock(1609459195);  // 2020-12-31 23:59:55
  plot.open();
  fix_clock(1609459205);  // 2021-01-01 00:00:05
  const Outcome close = plot.close();
  EXPECT_NE(std::string::npos, close.out.find("\n          / Duration      : 0h  0 m 10 s\n")) << close.out;
}

TEST(OutputFile, ErrorAfterDrawingOnPageTwoCompletesTheFile) {
  PlotSession plot;
  plot.open();
  const Outcome r = capture([] {
    ppaglin_(2.0f, 2.0f, 5.0f, 5.0f);
    dpagnew_();
    ppaglin_(3.0f, 3.0f, 9.0f, 3.0f);
    // uperror_ completes the file itself before it stops: page two gets its box and the trailer
    // follows. The document box joins 90 and 176 from page one with 290 from page two, where 9 *
    // 28.346 + 34.016 = 289.1 is raised.
    uperror_("some routine: something wrong");
  });
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(1, r.status());
  EXPECT_EQ("error PLENXLIB - see outpout", r.stop_text());
  const std::string stars = " " + std::string(78, '*');
  EXPECT_NE(std::string::npos, r.out.find("\n" + stars + "\n PLENXLIB: ERROR !!!\n\n some routine: something wrong\n\n"
                                          " premature close of grafical file\n premature end of main program\n" +
                                          stars + "\n\n"));
  EXPECT_EQ(std::string::npos, r.out.find("Ready to print"));
  const std::string text = plot.text();
  EXPECT_NE(std::string::npos,
            text.find("%%PageBoundingBox:      119     119     290     120\n\n%%Trailer\n"
                      "%%BoundingBox:       90      90     290     176\n%%Pages:        2\n%%EOF\n"));
  EXPECT_EQ("", plot.check());
}

TEST(OutputFile, CallsOutOfOrderAreRefusedWithoutTouchingAFile) {
  const std::vector<std::pair<std::string, std::function<void()>>> calls = {
      {"pen move before the open", [] { dpagppo_(1.0f, 1.0f); }},
      {"page change before the open", [] { dpagnew_(); }},
      {"close before the open", [] { dclogra_(); }},
      {"text before the open", [] { ppagcha_(1.0f, 1.0f, -1, 1.0f, 0.3f, 0.0f, "x"); }},
      {"error before the open", [] { uperror_("early"); }},
  };
  for (const auto& [what, call] : calls) {
    // The library state is global and outlives a call, so each case starts again from a state with
    // no file open.
    reset_state();
    const Outcome r = capture(call);
    EXPECT_TRUE(r.stopped()) << what;
    EXPECT_EQ(1, r.status()) << what;
    EXPECT_EQ("error PLENXLIB - see outpout", r.stop_text()) << what;
  }
}

TEST(OutputFile, SecondCloseIsRefused) {
  PlotSession plot;
  plot.open();
  plot.close();
  const std::string before = plot.text();
  const Outcome r = plot.close();
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(1, r.status());
  EXPECT_NE(std::string::npos, r.out.find("no PostScript file open"));
  EXPECT_EQ(before, plot.text());
}

TEST(OutputFile, SecondOpenStartsAFreshFile) {
  PlotSession plot("second.ps");
  const std::string first = plot.path_of("first.ps");
  capture([&] {
    dopegra_(3, first);
    ppaglin_(2.0f, 2.0f, 5.0f, 5.0f);
  });
  // Opened while the first plot is still open on unit 3; the page number and the count in numvec
  // must start anew.
  const Outcome second = plot.open(4);
  EXPECT_FALSE(second.stopped());
  EXPECT_EQ(1, pagnum.npage);
  EXPECT_EQ(0, numvec.nbppo);
  plot.close();
  // The first file, once its unit closes, keeps what was drawn, without a
  // trailer.
  rt::units::close(3);
  const std::string text = plot.text("first.ps");
  EXPECT_NE(std::string::npos, text.find("175.75 175.75 STP lineto\n"));
  EXPECT_EQ(std::string::npos, text.find("%%EOF"));
  EXPECT_EQ(1, rt::testing::count_of(plot.text(), "%%Page: "));
}

// Opens, draws and closes a plot in a child process whose files may not grow
// past `limit_bytes` (standard output goes to the null device); the child's
// exit status is the stop's status, 0 when the close returned.
int close_under_size_limit(const std::string& path, rlim_t limit_bytes) {
  // A child process keeps the size limit, the ignored signal and the open plot out of the other
  // tests.
  const pid_t child = fork();
  if (child == 0) {
    const int null_fd = open("/dev/null", O_WRONLY);
    if (null_fd >= 0) dup2(null_fd, STDOUT_FILENO);
    // Past the limit the system sends SIGXFSZ, which by default ends the process; when it is
    // ignored, the write fails with an error the library can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{limit_bytes, limit_bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    int status = 0;
    try {
      dopegra_(7, path);
      // Two hundred segments, each with a moveto and a lineto line of over 20 bytes, go well past
      // a limit of 4096 bytes.
      for (int k = 0; k < 200; ++k) ppaglin_(1.0f, 1.0f + 0.1f * static_cast<float>(k), 15.0f, 2.0f);
      dclogra_();
    } catch (const rt::Stop& s) {
      status = s.status();
    }
    // _exit skips the exit handlers and the flush of output buffers inherited from the parent.
    _exit(status);
  }
  // The starting value does not read as a normal exit, so a failed wait returns -1, as does a
  // child ended by a signal.
  int wait_status = -1;
  waitpid(child, &wait_status, 0);
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

TEST(OutputFile, PageCutByAFailedWriteIsRemovedAtTheClose) {
  PlotSession plot;
  // Status 2 stands for an input or output failure, apart from the 1 of errors raised through
  // uperror_.
  EXPECT_EQ(2, close_under_size_limit(plot.path(), 4096));
  EXPECT_FALSE(std::filesystem::exists(plot.path()));
}

TEST(OutputFile, UnopenableFileIsAnInputOutputFailure) {
  PlotSession plot;
  const Outcome r = capture([&] { dopegra_(7, plot.path_of("no/such/dir/plot.ps")); });
  EXPECT_TRUE(r.stopped());
  EXPECT_EQ(2, r.status());
}

}  // namespace
}  // namespace plenx::test

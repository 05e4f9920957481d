#include "runtime/console.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "runtime/stop.hpp"
#include "runtime/testing/program_run.hpp"
#include "runtime/units.hpp"

namespace {

// Standard input replaced by the given text for the life of the fixture.
class Console : public testing::Test {
 protected:
  void feed(const std::string& text) {
    input_ = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), input_);
    std::rewind(input_);
    rt::units::set_standard_input(input_);
  }
  void TearDown() override {
    rt::units::set_standard_input(nullptr);
    if (input_) std::fclose(input_);
  }
  std::FILE* input_ = nullptr;
};

TEST_F(Console, EachReadStartsOnAFreshLine) {
  feed("1 2 dropped\n\n  \n3\n4 5\n6 7\ndir/file.zsf  \n");
  int a = 0, b = 0, c = 0, d = 0;
  float x = 0;
  rt::ask("two numbers", a, b);
  rt::ask("two more", c, d);  // blank lines passed over, the read goes on to the next line
  rt::ask("one real", x);     // the 5 after 4 was dropped with its line
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(d, 4);
  EXPECT_EQ(x, 6.0f);
  EXPECT_EQ(rt::ask_line(20, "path"), "dir/file.zsf        ");
}

TEST_F(Console, EndOfInputOrAWrongValueIsAnInputFailure) {
  struct Case {
    const char* input;
    const char* report_part;
  };
  const Case cases[] = {{"", "end of standard input while reading the count"},
                        {"1\n", "end of standard input while reading the count"},
                        {"1 2.5\n", "bad value \"2.5\" for item 2 while reading the count"}};
  for (const Case& c : cases) {
    feed(c.input);
    int a = 0, b = 0;
    try {
      rt::ask("the count", a, b);
      ADD_FAILURE() << "no stop for " << c.input;
    } catch (const rt::Stop& s) {
      EXPECT_EQ(s.kind, rt::StopKind::io_failure);
      EXPECT_NE(s.text.find(c.report_part), std::string::npos) << s.text;
    }
    TearDown();
    input_ = nullptr;
  }
  feed("");
  EXPECT_THROW(rt::ask_line(27, "the start time"), rt::Stop);
}

// The stop text of `call`, "(no stop)" when it returns.
template <class F>
std::string stop_text_of(F call) {
  try {
    call();
  } catch (const rt::Stop& s) {
    return s.kind == rt::StopKind::io_failure ? s.text : "(another stop) " + s.text;
  }
  return "(no stop)";
}

const std::size_t limit = rt::answer_line_limit;
const std::string too_long = "input failure: an answer line longer than 1048576 characters while reading ";

// An answer line of up to 1 MiB (1048576 characters, a carriage return
// before its newline not counted) is taken; one character more ends the
// run at its question, whether the line ends, runs to the end of the input
// or comes second in a read of several lines.
TEST_F(Console, AnswerLinesAreTakenUpToTheLimit) {
  EXPECT_EQ(limit, std::size_t{1048576});
  const std::string full(limit, 'a');
  const struct {
    const char* name;
    std::string input;
    std::string result;  // the answer cut to 8, or the stop text
  } lines[] = {
      {"at the limit", full + "\nnext\n", "aaaaaaaa"},
      {"at the limit, carriage return", full + "\r\nnext\n", "aaaaaaaa"},
      {"at the limit, no newline", full, "aaaaaaaa"},
      {"one over", full + "a\nnext\n", too_long + "the file name"},
      {"one over, carriage return", full + "a\r\nnext\n", too_long + "the file name"},
      {"one over, no newline", full + "a", too_long + "the file name"},
      {"zeros without end", std::string(3 * limit, '\0'), too_long + "the file name"},
  };
  for (const auto& c : lines) {
    SCOPED_TRACE(c.name);
    feed(c.input);
    std::string got;
    const std::string stop = stop_text_of([&] { got = rt::ask_line(8, "the file name"); });
    if (stop == "(no stop)") {
      EXPECT_EQ(got, c.result);
      if (c.input.find("next") != std::string::npos) {
        EXPECT_EQ(rt::ask_line(4, "what follows"), "next");
      }
    } else {
      EXPECT_EQ(stop, c.result);
    }
    TearDown();
    input_ = nullptr;
  }
}

TEST_F(Console, AFreeFormReadEndsAtALineOverTheLimit) {
  const struct {
    const char* name;
    std::string input;
  } reads[] = {
      {"first line", std::string(limit + 1, '7') + "\n1 2\n"},
      {"second line", "1\n" + std::string(limit + 1, ' ') + "2\n"},
      {"quoted text running on", "1 'a\n" + std::string(limit + 1, 'b') + "'\n"},
      {"quoted text at the end of the input", "1 'a\n" + std::string(limit + 1, 'b')},
  };
  for (const auto& c : reads) {
    SCOPED_TRACE(c.name);
    feed(c.input);
    std::int32_t n = 0;
    std::string text;
    EXPECT_EQ(stop_text_of([&] { rt::ask("the count and the name", n, rt::TextField{text, 8}); }),
              too_long + "the count and the name");
    TearDown();
    input_ = nullptr;
  }
  // Just under the limit, the same reads go on.
  feed("1\n" + std::string(limit - 1, ' ') + "2\n");
  std::int32_t a = 0, b = 0;
  rt::ask("two counts", a, b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

// A stream of zeros that counts what it gives, up to `size` bytes, or
// without end when `size` is 0.
struct Zeros {
  std::size_t size = 0;
  std::size_t given = 0;
};

std::FILE* open_zeros(Zeros& z) {
  cookie_io_functions_t io{};
  io.read = [](void* cookie, char* buf, std::size_t n) -> ssize_t {
    Zeros& zeros = *static_cast<Zeros*>(cookie);
    if (zeros.size > 0) n = std::min(n, zeros.size - zeros.given);
    std::fill_n(buf, n, '\0');
    zeros.given += n;
    return static_cast<ssize_t>(n);
  };
  return fopencookie(&z, "r", io);
}

// Input without line ends is read only as far as the limit and the stream's
// buffer: an 8 MiB stream gives little more than 1 MiB before the stop.
TEST_F(Console, InputWithoutLineEndsIsReadOnlyToTheLimit) {
  for (const bool values : {false, true}) {
    Zeros zeros{8 * limit};
    input_ = open_zeros(zeros);
    ASSERT_NE(input_, nullptr);
    rt::units::set_standard_input(input_);
    float x = 0;
    const std::string stop = stop_text_of([&] {
      if (values) rt::ask("the band", x);
      else rt::ask_line(rt::path_length, "the band");
    });
    EXPECT_EQ(stop, too_long + "the band") << values;
    EXPECT_LE(zeros.given, limit + 2 + 65536) << values;
    TearDown();
    input_ = nullptr;
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define SUITE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUITE_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef SUITE_ADDRESS_SANITIZER
// The address space this process holds now, in bytes.
long address_space_now() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  statm >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}
#endif

// Endless zeros on standard input, in a child whose address space may grow
// by 64 MiB only: the question ends with the input failure (status 2), not
// with the memory exhausted.
TEST(ConsoleMemory, EndlessInputWithoutLineEndsEndsInBoundedMemory) {
#ifdef SUITE_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit";
#else
  const rt::testing::RunResult r = rt::testing::run_in_child(
      [] {
        const long room = address_space_now() + 64L * 1024 * 1024;
        const rlimit as{static_cast<rlim_t>(room), static_cast<rlim_t>(room)};
        if (setrlimit(RLIMIT_AS, &as) != 0) return 10;
        Zeros endless;
        std::FILE* in = open_zeros(endless);
        if (!in) return 11;
        rt::units::set_standard_input(in);
        const std::string stop = stop_text_of([] { rt::ask_line(rt::path_length, "the ZSF file name"); });
        return stop == too_long + "the ZSF file name" ? 2 : 12;
      },
      {});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.signal, 0);
  EXPECT_FALSE(r.timed_out);
#endif
}

// A real answer that is not a finite number is refused at its question,
// naming the item, as a value of the wrong kind is; single and double
// precision alike, given plainly or by a repeat count.
TEST_F(Console, RealAnswersThatAreNotFiniteAreRefused) {
  const struct {
    const char* input;
    const char* report;  // empty when taken
  } cases[] = {
      {"nan 1 2\n", "item 1 is not a finite number"},
      {"NaN 1 2\n", "item 1 is not a finite number"},
      {"1 -nan 2\n", "item 2 is not a finite number"},
      {"1, 2, inf\n", "item 3 is not a finite number"},
      {"-Infinity 1 2\n", "item 1 is not a finite number"},
      {"1 2*INF\n", "item 2 is not a finite number"},
      {"1\n\n +inf 2\n", "item 2 is not a finite number"},
      {"1 3.5e38 2\n", "bad value \"3.5e38\" for item 2"},
      {"1 2 1e308\n", ""},
      {"-3.5e38 2 1e-320\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    feed(c.input);
    double d = 0;
    float f = 0;
    double e = 0;
    const std::string stop = stop_text_of([&] { rt::ask("the band", d, f, e); });
    if (std::string(c.report).empty()) {
      EXPECT_EQ(stop, "(no stop)");
      EXPECT_TRUE(std::isfinite(d) && std::isfinite(f) && std::isfinite(e));
    } else {
      EXPECT_EQ(stop, "input failure: " + std::string(c.report) + " while reading the band");
    }
    TearDown();
    input_ = nullptr;
  }
}

// Only the values read are judged: a null value leaves its item as it was.
// Integers and texts are not reals, and values read from a text or a data
// file, not from the console, still take infinities and NaN as they stand.
TEST_F(Console, OnlyTheRealAnswersReadAreJudged) {
  feed(", 7 nan\n");
  double kept = std::numeric_limits<double>::quiet_NaN();
  std::int32_t n = 0;
  std::string name;
  rt::ask("the values", kept, n, rt::TextField{name, 4});
  EXPECT_TRUE(std::isnan(kept));
  EXPECT_EQ(n, 7);
  EXPECT_EQ(name, "nan ");

  double a = 0, b = 0;
  EXPECT_EQ(rt::read_free_text("nan, -inf", a, b), rt::ReadStatus::ok);
  EXPECT_TRUE(std::isnan(a));
  EXPECT_EQ(b, -std::numeric_limits<double>::infinity());
  const rt::testing::TempDir dir("console_test");
  rt::testing::write_file(dir.file("data.txt"), "inf\n 'x', nan\n");
  ASSERT_TRUE(rt::units::open_read(31, dir.file("data.txt").string()));
  EXPECT_EQ(rt::read_free_unit(31, a), rt::ReadStatus::ok);
  EXPECT_EQ(a, std::numeric_limits<double>::infinity());
  EXPECT_EQ(rt::read_free_unit(31, rt::TextField{name, 1}, b), rt::ReadStatus::ok);
  EXPECT_TRUE(std::isnan(b));
  rt::units::close(31);
}

}  // namespace

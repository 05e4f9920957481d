#include "runtime/console.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "runtime/stop.hpp"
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

}  // namespace

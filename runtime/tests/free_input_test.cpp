/*
 * Checks how free-form reads split text into items and what each outcome leaves behind in the
 * targets. Single texts go through read_free_text with the targets as arguments; where line ends
 * matter, a line feed and an array of targets go through read_free. Integer targets are mostly
 * preset to -7, a value no case supplies, so an item that was null or never reached can be told
 * from one that was stored.
 */
#include "runtime/free_input.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feed over its own copies of the lines. The views handed out point into lines_, so they hold only
// while the feed lives, and i_ never goes back: each read from the start needs a new feed.
class Lines : public rt::LineFeed {
 public:
  explicit Lines(std::vector<std::string> l) : lines_(std::move(l)) {}
  bool next(std::string_view& line) override {
    if (i_ >= lines_.size()) return false;
    line = lines_[i_++];
    return true;
  }
  std::size_t used() const { return i_; }

 private:
  std::vector<std::string> lines_;
  std::size_t i_ = 0;
};

struct IntCase {
  const char* text;
  rt::ReadStatus status;
  int a, b, c;
};

// In "2*4 5" the repeat count stores 4 twice and 5 lands in the third target, while "3*" is three
// nulls and stores nothing. Running out of text gives end and a bad item gives error; both keep
// the values stored before that point.
TEST(FreeInput, ThreeIntegersFromOneText) {
  const IntCase cases[] = {
      {"1 2 3", rt::ReadStatus::ok, 1, 2, 3},
      {"1,2,3", rt::ReadStatus::ok, 1, 2, 3},
      {"  1 ,  2 ,3  extra", rt::ReadStatus::ok, 1, 2, 3},
      {"1, ,3", rt::ReadStatus::ok, 1, -7, 3},
      {"1,,3", rt::ReadStatus::ok, 1, -7, 3},
      {",2,3", rt::ReadStatus::ok, -7, 2, 3},
      {"1 2 /", rt::ReadStatus::ok, 1, 2, -7},
      {"1/", rt::ReadStatus::ok, 1, -7, -7},
      {"2*4 5", rt::ReadStatus::ok, 4, 4, 5},
      {"3*", rt::ReadStatus::ok, -7, -7, -7},
      {"+1 -2 3", rt::ReadStatus::ok, 1, -2, 3},
      {"1 2", rt::ReadStatus::end, 1, 2, -7},
      {"", rt::ReadStatus::end, -7, -7, -7},
      {"1 2.5 3", rt::ReadStatus::error, 1, -7, -7},
      {"1 x 3", rt::ReadStatus::error, 1, -7, -7},
      {"1 99999999999 3", rt::ReadStatus::error, 1, -7, -7},
      {"1 +-2 3", rt::ReadStatus::error, 1, -7, -7},
  };
  for (const auto& c : cases) {
    int a = -7, b = -7, d = -7;
    EXPECT_EQ(rt::read_free_text(c.text, a, b, d), c.status) << c.text;
    EXPECT_EQ(a, c.a) << c.text;
    EXPECT_EQ(b, c.b) << c.text;
    EXPECT_EQ(d, c.c) << c.text;
  }
}

TEST(FreeInput, RealsAcceptIntegerFixedAndExponentForms) {
  struct {
    const char* text;
    double value;
  } cases[] = {{"3", 3.0}, {"-2.5", -2.5}, {"1.e30", 1e30}, {"1.5E-3", 1.5e-3}, {"1.5d2", 150.0},
               {"2.5+2", 250.0}, {".5", 0.5}, {"-0.1000E+31", -0.1e31}};
  // "2.5+2" has no exponent letter: the inner sign starts the exponent, giving 2.5 times 10^2, or
  // 250.
  for (const auto& c : cases) {
    double d = 0;
    EXPECT_EQ(rt::read_free_text(c.text, d), rt::ReadStatus::ok) << c.text;
    EXPECT_DOUBLE_EQ(d, c.value) << c.text;
  }
  float f = 0;
  EXPECT_EQ(rt::read_free_text("0.1", f), rt::ReadStatus::ok);
  // Compared exactly, since the result must be the same float as the literal.
  EXPECT_EQ(f, 0.1f);
  EXPECT_EQ(rt::read_free_text("abc", f), rt::ReadStatus::error);
  EXPECT_EQ(rt::read_free_text("+-5", f), rt::ReadStatus::error);
  EXPECT_EQ(rt::read_free_text("1e-50", f), rt::ReadStatus::ok);  // underflow reads as zero
  EXPECT_EQ(f, 0.0f);
  EXPECT_EQ(rt::read_free_text("1e50", f), rt::ReadStatus::error);  // overflow does not
  int i = 0;
  EXPECT_EQ(rt::read_free_text("7\n", i), rt::ReadStatus::ok);
  EXPECT_EQ(i, 7);
}

TEST(FreeInput, ReadContinuesOverLinesAndSkipsBlankLines) {
  // The two blank lines count as used but give no null items, so 2 and 3 from the fourth line fill
  // b and c.
  Lines feed({"1", "", "   ", "2 3 4", "5"});
  int a = 0, b = 0, c = 0;
  const rt::FreeTarget t[] = {rt::free_target(a), rt::free_target(b), rt::free_target(c)};
  EXPECT_EQ(rt::read_free(feed, t), rt::ReadStatus::ok);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(feed.used(), 4u);  // the rest of line "2 3 4" is dropped; "5" is not read
}

// In "1," then ",3" the two commas enclose an empty item, so b keeps -7 and 3 goes to the third
// target. A blank line between them adds no further item.
TEST(FreeInput, CommasAroundALineEndStillLeaveTheItemBetweenThem) {
  struct {
    std::vector<std::string> lines;
    int a, b, c;
  } cases[] = {
      {{"1,", ",3"}, 1, -7, 3},
      {{"1 , ", " , 3"}, 1, -7, 3},
      {{"1,", "", ",3"}, 1, -7, 3},
      {{"1", ",3", "4"}, 1, 3, 4},  // a value then a line end then a comma: one separator
  };
  for (auto& c : cases) {
    Lines feed(c.lines);
    int a = -7, b = -7, d = -7;
    const rt::FreeTarget t[] = {rt::free_target(a), rt::free_target(b), rt::free_target(d)};
    EXPECT_EQ(rt::read_free(feed, t), rt::ReadStatus::ok) << c.lines[0];
    EXPECT_EQ(a, c.a) << c.lines[0];
    EXPECT_EQ(b, c.b) << c.lines[0];
    EXPECT_EQ(d, c.c) << c.lines[0];
  }
}

// The number in TextField is the width the result is padded to: "abc" at 5 gains two blanks.
// Inside quotes blanks and commas are kept, and a doubled quote stands for one.
TEST(FreeInput, TextItemsEndAtSeparatorsUnlessQuoted) {
  std::string s;
  EXPECT_EQ(rt::read_free_text("abc def", rt::TextField{s, 5}), rt::ReadStatus::ok);
  EXPECT_EQ(s, "abc  ");
  EXPECT_EQ(rt::read_free_text("'a b,c' x", rt::TextField{s, 8}), rt::ReadStatus::ok);
  EXPECT_EQ(s, "a b,c   ");
  EXPECT_EQ(rt::read_free_text("'it''s'", rt::TextField{s, 4}), rt::ReadStatus::ok);
  EXPECT_EQ(s, "it's");
  EXPECT_EQ(rt::read_free_text("name;x", rt::TextField{s, 6}), rt::ReadStatus::ok);
  EXPECT_EQ(s, "name  ");
}

}  // namespace

// The first text has 202 characters and must still round correctly. The second, "1+1+1...", begins
// like the exponent form "1+1", but the signs that follow make it a bad value.
TEST(FreeInput, LongValuesNeitherOverrunNorFail) {
  double d = 0;
  const std::string many_decimals = "6." + std::string(200, '5');
  EXPECT_EQ(rt::read_free_text(many_decimals, d), rt::ReadStatus::ok);
  EXPECT_DOUBLE_EQ(d, 6.5555555555555555);
  std::string signs;
  for (int i = 0; i < 100; ++i) signs += "1+";
  signs += "1";
  EXPECT_EQ(rt::read_free_text(signs, d), rt::ReadStatus::error);
}

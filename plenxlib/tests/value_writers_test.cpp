// Numbers and texts with numbers written on the page and at figure points.
#include "plenxlib/value_writers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/tests/figure_test_support.hpp"
#include "runtime/fixed_text.hpp"

namespace plenx::test {
namespace {

// The texts one writer call puts in the file.
std::vector<std::string> written(const std::function<void()>& write) {
  PlotSession plot;
  std::vector<std::string> out;
  // Keeps the strings in file order and drops their positions; a call that writes nothing adds no
  // entry.
  for (const TextItem& t : texts(drawn(plot, write))) out.push_back(t.text);
  return out;
}

using Texts = std::vector<std::string>;

TEST(ValueWriters, Numbers) {
  struct Case {
    float value;
    const char* format;
    Texts expected;
  };
  // Halves round away from zero: -2.5 gives -3. Beyond 2147483648 in magnitude the number is
  // expected in exponent form, as 3.0e9 with f6.2 and -3.0e9 with i4, while a smaller number too
  // wide for its field gives asterisks.
  const Case cases[] = {
      {3.14159f, "(f6.2)", {"  3.14"}},
      {-2.5f, "(i4)", {"  -3"}},
      {2.5f, "(I4)", {"   3"}},
      {3.0e9f, "(f6.2)", {" 0.300E+10"}},
      {-3.0e9f, "(i4)", {"-0.300E+10"}},
      {2147483648.0f, "(i12)", {"  2147483648"}},  // the limit itself, rounded in 64 bits
      {-2147483648.0f, "(i12)", {" -2147483648"}},
      {123456.0f, "(i3)", {"***"}},
      {1.5f, "(e10.3)  ", {" 0.150E+01"}},
      {7.0f, "(i0)", {}},  // a width of 0 writes nothing
  };
  // All in one file, in order; sizes below 1e-35 write nothing.
  Texts expected;
  for (const Case& c : cases) expected.insert(expected.end(), c.expected.begin(), c.expected.end());
  EXPECT_EQ(written([&] {
              for (const Case& c : cases) ppagval_(5, 5, 0, 1, 0.3f, 0, c.value, c.format);
              // These two calls add nothing to the expected list. ppagcha_ stops on a sizx below a
              // tenth of the height, so a zero size must not reach it from here.
              ppagval_(5, 5, 0, 0, 0.3f, 0, 1, "(f3.1)");
              ppagval_(5, 5, 0, 1, 0, 0, 1, "(f3.1)");
            }),
            expected);
}

TEST(ValueWriters, TextAndNumber) {
  struct Case {
    const char* tex;
    float value;
    const char* format;
    const char* expected;
  };
  // Trailing blanks of the text go, but the number keeps the leading blanks of its own field, as
  // 2.0 does in (f5.1). Unlike ppagval_, ppagtav_ is expected to give large values as integers or
  // asterisks, not in exponent form.
  const Case cases[] = {
      {"Threshold=   ", 2.0f, "(f5.1)", "Threshold=  2.0"},
      {"n=", -2.5f, "(i3)", "n= -3"},
      {"big=", 1.0e10f, "(i12)", "big= 10000000000"},  // beyond 32 bits: the 64-bit value
      {"big=", 1.0e10f, "(i4)", "big=****"},
      {"huge=", 1.0e30f, "(i4)", "huge=****"},
      {"", 0.5f, "(f4.2)", "0.50"},
  };
  Texts expected;
  for (const Case& c : cases) expected.push_back(c.expected);
  EXPECT_EQ(written([&] {
              for (const Case& c : cases) ppagtav_(5, 5, -1, 1, 0.3f, 0, c.tex, c.value, c.format);
            }),
            expected);
}

// All three writers must put the user point (2, 3) at page point (6, 11), which is the figure
// origin (4, 8) plus 2 and 3 cm. With ipos -1 the width of the text does not shift it.
TEST(ValueWriters, FigurePoints) {
  PlotSession plot;
  const auto lines = drawn(plot, [] {
    dfiglim_(0, 15, 0, 10);  // 1 user unit per cm
    pfigcha_(2, 3, -1, 1, 0.3f, 0, "abc");
    pfigval_(2, 3, -1, 1, 0.3f, 0, 1.5f, "(f3.1)");
    // Sizes in figure units: 0.3 cm tall through the scale 1.
    pfigtav_(2, 3, -1, 1, 0.3f, 0, "v=", 2, "(i1)");
  });
  const auto t = texts(lines);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].text, "abc");
  EXPECT_EQ(t[1].text, "1.5");
  EXPECT_EQ(t[2].text, "v=2");
  for (const TextItem& item : t) {
    EXPECT_NEAR(item.x, 6.0f, 0.001f);
    EXPECT_NEAR(item.y, 11.0f, 0.001f);
  }
}

TEST(ValueWriters, RefusedFormats) {
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // Messages starting with uverfor_ are compared at 80 columns, the others as they stand. The last
  // case has a valid format and stops because no dfiglim_ call has set the x limits.
  const Case cases[] = {
      {[] { ppagval_(5, 5, 0, 1, 0.3f, 0, 1, "(g8.3)"); },
       rt::fit("uverfor_ppagval_: format type i,f,e ou I,F,E seulement", 80)},
      {[] { ppagval_(5, 5, 0, 1, 0.3f, 0, 1, "(f8"); },
       rt::fit("uverfor_ppagval_: format inferieur a 4 caracteres", 80)},
      {[] { ppagtav_(5, 5, 0, 1, 0.3f, 0, "t", 1, "f6.2"); },
       rt::fit("uverfor_ppagtav_: le format ne commence pas par (", 80)},
      {[] { ppagtav_(5, 5, 0, 1, 0.3f, 0, "t", 1, "(f6.)"); }, "udecfor_: format illisible (f6.)"},
      {[] { pfigval_(5, 5, 0, 1, 0.3f, 0, 1, "(f6.2)"); }, "gfigsca_: scale x undefined"},
  };
  for (const Case& c : cases) expect_fatal(c.call, c.message);
}

}  // namespace
}  // namespace plenx::test

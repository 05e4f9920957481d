// Path split, case conversion, bell, edit descriptor decoder and encoder.
#include <gtest/gtest.h>

#include "runtime/testing/test_kit.hpp"

#include <cstdint>
#include <string>

#include "runtime/stop.hpp"
#include "signal/utility.hpp"

namespace {

// An expected result of one split: dir and name are compared over the returned lengths nd and nf,
// and report is the complete text the call must print, empty when a slash was found.
struct Split {
  const char* path;
  const char* dir;
  const char* name;
  const char* report;
};

TEST(Basename, SplitsAtTheLastSlash) {
  const Split cases[] = {
      {"a/b/c.zsf", "a/b", "c.zsf", ""},
      {"c.zsf", "", "c.zsf", " !!!, np,nd,nf=           5           0           5\n"},
      {"/data/x.zsf   ", "/data", "x.zsf", ""},
      {"/x", "", "x", ""},
      {"a/b/", "a/b", "", ""},
      {"", "", "", " !!!, np,nd,nf=           0           0           0\n"},
  };
  for (const auto& c : cases) {
    // Both buffers start full of '?', so a position that basename leaves unwritten shows up in the
    // blank checks below. The lengths start at -1 for the same reason.
    std::string dir(20, '?'), name(20, '?');
    int32_t nd = -1, nf = -1;
    EXPECT_PRINTS(util::basename(c.path, dir, nd, name, nf), c.report) << c.path;
    EXPECT_EQ(dir.substr(0, static_cast<std::size_t>(nd)), c.dir) << c.path;
    EXPECT_EQ(name.substr(0, static_cast<std::size_t>(nf)), c.name) << c.path;
    // Past the returned length only blanks may remain. With nd = 0, as for "/x", this covers the
    // whole buffer.
    EXPECT_EQ(dir.find_first_not_of(' ', static_cast<std::size_t>(nd)), std::string::npos);
    EXPECT_EQ(name.find_first_not_of(' ', static_cast<std::size_t>(nf)), std::string::npos);
  }
}

TEST(CaseConversion, FirstNcCharactersOnly) {
  std::string s = "abcd";
  util::upper_case(s, 3);
  EXPECT_EQ(s, "ABCd");
  std::string t = "AB-Z[x";
  util::lower_case(t, 99);
  EXPECT_EQ(t, "ab-z[x");
  std::string u = "ab";
  // A negative count must leave the string alone, just as 99 above must stop at the end of six
  // characters.
  util::upper_case(u, -1);
  EXPECT_EQ(u, "ab");
}

TEST(Ringbel, PrintsTheBell) {
  EXPECT_PRINTS(util::ringbel(), " \a\n");
}

struct Decoded {
  const char* format;
  const char* ifg;
  int32_t n, nd;
};

TEST(Udecfor, DecodesTheDescriptorShapes) {
  // "(x)" has no number field, so n and nd must keep the -5 and -6 they are given before the call.
  const Decoded cases[] = {{"(i5)", "i", 5, 0},       {"(i12)", "i", 12, 0},
                           {"(f8.3)", "f", 8, 3},     {"(e10.3)", "e", 10, 3},
                           {"(e12.10)", "e", 12, 10}, {"(x)", "x", -5, -6}};
  for (const auto& c : cases) {
    std::string ifg(2, '?');
    int32_t n = -5, nd = -6;
    util::udecfor(c.format, ifg, n, nd);
    EXPECT_EQ(ifg, std::string(c.ifg) + " ") << c.format;
    EXPECT_EQ(n, c.n) << c.format;
    EXPECT_EQ(nd, c.nd) << c.format;
  }
}

TEST(Udecfor, NonDigitInANumberFieldIsAReadFailure) {
  // The 'a' sits where the width is read, which must end in an io_failure stop, not in the error
  // kind that uencfor raises.
  std::string ifg(1, ' ');
  int32_t n = 0, nd = 0;
  try {
    util::udecfor("(fa.3)", ifg, n, nd);
    ADD_FAILURE();
  } catch (const rt::Stop& stop) {
    EXPECT_EQ(stop.kind, rt::StopKind::io_failure);
  }
}

TEST(Uencfor, AlwaysStops) {
  // Length 4 adds a message before the stop, while 8 is long enough and prints nothing. The stop
  // itself is the same.
  for (std::size_t len : {4u, 8u}) {
    std::string format(len, ' ');
    const rt::testing::Outcome r = rt::testing::capture([&] { util::uencfor(format, 'f', 8, 3); });
    EXPECT_TRUE(rt::testing::stopped_with(r, rt::StopKind::error, "lib_utility.o / uencfor            : *** ERROR !! Program aborted !"));
    EXPECT_EQ(r.out,
              len < 8 ? " UENCFOR : *** ABORTED ! FORMAT < 8 CHARACTERS ***\n" : "");
  }
}

}  // namespace

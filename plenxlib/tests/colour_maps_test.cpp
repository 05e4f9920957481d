// The predefined colour maps, a caller's map and the getters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plenxlib/plenxlib.hpp"
#include "plenxlib/testing/plot_session.hpp"

namespace plenx::test {
namespace {

// Runs the selection under capture, so that a fatal stop on an unknown name comes back as an
// Outcome the test can inspect.
Outcome select(const std::string& name) {
  return capture([&] { dcolmap_(name); });
}

TEST(ColourMaps, LevelCountsAndConsoleLine) {
  struct Case {
    std::string name;
    std::int32_t levels;
  };
  const std::vector<Case> cases = {
      {"spectro256", 256}, {"rainbow008", 8}, {"fullhue064", 64}, {"greylev128", 128}, {"classic022", 22}};
  for (const Case& c : cases) {
    reset_state();
    const Outcome r = select(c.name);
    EXPECT_FALSE(r.stopped());
    EXPECT_EQ(" PLENXLIB / Color map set : " + c.name + "\n", r.out);
    // Longer than the ten characters of a map name and filled with question marks, so the two
    // trailing blanks expected below prove that the getter pads the whole string.
    std::string name(12, '?');
    std::int32_t n = 0;
    gcolmap_(name, n);
    EXPECT_EQ(c.levels, n);
    EXPECT_EQ(c.name + "  ", name);
  }
}

TEST(ColourMaps, UnknownNamesListTheMapsAndStop) {
  // Near misses of real names: a level count that is not offered, a missing count, a capital
  // letter, blanks and a stray character. Matching is therefore exact and depends on case.
  for (const std::string name : {"spectro100", "spectro", "Spectro256", "   ", "classic", "rainbowx08"}) {
    reset_state();
    select("rainbow008");
    const Outcome r = select(name);
    EXPECT_TRUE(r.stopped()) << name;
    EXPECT_EQ(1, r.status());
    // A find result of 0 means that the output starts with this text.
    EXPECT_EQ(0u, r.out.find(" Color map asked: ")) << r.out;
    const std::string indent(18, ' ');
    EXPECT_NE(std::string::npos, r.out.find("\n must be one of :\n" + indent + "classic022\n"));
    EXPECT_NE(std::string::npos, r.out.find("\n" + indent + "greylev256\n"));
    EXPECT_NE(std::string::npos, r.out.find("\n ccolmap_: color map unknown\n"));
  }
}

TEST(ColourMaps, LevelValues) {
  reset_state();
  select("classic022");
  // The level arrays count from 0, so hueu[1] is the second level of the map.
  EXPECT_EQ(0.0f, colmap.hueu[1]);
  EXPECT_FLOAT_EQ(0.871f, colmap.hueu[0]);

  select("greylev008");
  // Brightness falls evenly from white to black as (7 - k) / 7, for example 6 / 7 = 0.857 at k =
  // 1. The expected values have three decimals, hence the tolerance of 5e-4.
  const std::vector<float> grey = {1, 0.857f, 0.714f, 0.571f, 0.429f, 0.286f, 0.143f, 0};
  for (std::size_t k = 0; k < grey.size(); ++k) {
    EXPECT_NEAR(grey[k], colmap.briu[k], 5e-4f);
    EXPECT_EQ(0.0f, colmap.satu[k]);
  }
  select("rainbow008");
  // Hue rises in equal steps of 0.119 and ends at 0.833. It stops short of 1, which would be the
  // red of the first level again.
  const std::vector<float> hues = {0, 0.119f, 0.238f, 0.357f, 0.476f, 0.595f, 0.714f, 0.833f};
  for (std::size_t k = 0; k < hues.size(); ++k) EXPECT_NEAR(hues[k], colmap.hueu[k], 5e-4f);

  select("spectro008");
  const std::vector<float> sh = {1, 0.1f, 0.1716f, 0.35f, 0.475f, 0.5678f, 0.725f, 0.85f};
  // The last three levels also darken, so for this map brightness has to be checked as well as
  // hue.
  const std::vector<float> sb = {1, 1, 1, 1, 1, 0.9486f, 0.7548f, 0.2786f};
  for (std::size_t k = 0; k < sh.size(); ++k) {
    EXPECT_NEAR(sh[k], colmap.hueu[k], 5e-4f) << k;
    EXPECT_NEAR(sb[k], colmap.briu[k], 5e-4f) << k;
    EXPECT_EQ(1.0f, colmap.satu[k]);
  }
}

TEST(ColourMaps, CallersMapAndGetters) {
  reset_state();
  const std::vector<float> h = {0.1f, 0.2f, 0.3f}, s = {1, 1, 1}, b = {0.5f, 0.6f, 0.7f};
  const Outcome r = capture([&] { dcolmapu("mine", 3, h.data(), s.data(), b.data()); });
  // Unlike dcolmap_, setting a caller's map prints no console line.
  EXPECT_EQ("", r.out);
  std::string name(10, '?');
  std::int32_t n = 0;
  level_values hv{}, sv{}, bv{};
  gcolmapv(name, n, hv, sv, bv);
  EXPECT_EQ("mine      ", name);
  EXPECT_EQ(3, n);
  EXPECT_FLOAT_EQ(0.6f, bv[1]);
  float hue = 0, sat = 0, bri = 0;
  // Level numbers count from 1 here: level 3 is h[2], that is 0.3.
  ccollev_(3, hue, sat, bri);
  EXPECT_FLOAT_EQ(0.3f, hue);

  // This selection also serves the refusals below: the map has 22 levels, so asking for level 23
  // goes just one past the end.
  select("classic022");
  std::array<std::string, n_maps> names;
  // The getter needs room for ten characters in the strings it is handed, so they are sized before
  // the call. The refusal case further down passes default-constructed, empty strings instead.
  names.fill(std::string(10, ' '));
  gcolmapa(names, n);
  EXPECT_EQ(25, n);
  EXPECT_EQ("spectro008", names[1]);
  EXPECT_EQ("fullhue256", names[18]);

  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // The array really holds 300 values, so the refusal tested with it concerns the limit of 256
  // levels and not a short array.
  const std::vector<float> many(300, 0.5f);
  const std::vector<Case> cases = {
      {[&] { dcolmapu("big", 300, many.data(), many.data(), many.data()); },
       "dcolmapu: number of levels must be 1 to 256"},
      {[&] {
         std::string short_name(9, ' ');
         gcolmap_(short_name, n);
       },
       "gcolmap_: lenght of colmap must be GE 10"},
      {[&] {
         std::string short_name(9, ' ');
         gcolmapv(short_name, n, hv, sv, bv);
       },
       "gcolmapv: lenght of colmap must be GE 10"},
      {[&] {
         std::array<std::string, n_maps> few;
         gcolmapa(few, n);
       },
       "gcolmapa: lenght of colmap must be GE 10"},
      {[&] { ccollev_(23, hue, sat, bri); }, "ccollev_: level number out of the colour map"},
      {[&] { ccollev_(0, hue, sat, bri); }, "ccollev_: level number out of the colour map"},
  };
  // A stop is caught by the capture, so the loop can go on to the next case within the same test.
  // The message must fill a whole output line.
  for (const Case& c : cases) {
    const Outcome fatal = capture(c.call);
    EXPECT_TRUE(fatal.stopped()) << c.message;
    EXPECT_EQ(1, fatal.status());
    EXPECT_NE(std::string::npos, fatal.out.find("\n " + c.message + "\n")) << fatal.out;
  }
}

}  // namespace
}  // namespace plenx::test

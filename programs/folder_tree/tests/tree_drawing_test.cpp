// Levels, names, widths, drawing and clearing of bars on tables filled directly.
#include "programs/folder_tree/tree_drawing.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

using namespace folder_tree;

// Fills the tables from literal paths and runs the drawing steps in production order: levels and
// names, widths, drawing, then clearing, with nothing printed. The cases check the resulting text
// and the widths behind it, then the scan and level limits, the stops and an empty table. Messages
// are compared whole, so the texts below are part of what is tested.
constexpr ProgramId test_program{
    .exe = "folder_chart.exe",
    .listing = "dir_tree.tmp",
    .banner = " test",
    .header_lines = 5,
    .allocate_message = "*** folder_chart.exe: allocate error",
    .aborted_text = "folder_chart.exe                 : *** ERROR !! Program aborted !",
    .level_stop_text = "folder_chart.exe                 : plus de 100 niveaux de directories",
    .allocate_stop_text = "folder_chart.exe                : *** folder_chart.exe: allocate error",
    .termination_text = "folder_chart.exe                 : NORMAL TERMINATION",
};

// Pads each path to 512 characters, so names must lose their trailing blanks before widths are
// taken.
Tree load(const std::vector<std::string>& lines) {
  Tree tree;
  for (const std::string& l : lines) tree.lin.push_back(rt::fit(l, line_length));
  return tree;
}

// Drawn lines 2 to N without trailing blanks.
std::vector<std::string> draw(Tree& tree, const std::vector<std::string>& lines,
                              const std::vector<std::string>& prefixes = {}) {
  // Each step needs the one before it: widths come from the names, drawing uses levels and widths,
  // and clearing compares finished lines. The tree is the caller's, so a test can look at the
  // tables afterwards.
  tree = load(lines);
  take_levels_and_names(tree, test_program);
  compute_widths(tree);
  draw_lines(tree, test_program, prefixes);
  clear_bars(tree);
  std::vector<std::string> drawn;
  for (std::size_t j = 1; j < tree.lin.size(); ++j) drawn.emplace_back(rt::trim_right(tree.lin[j]));
  return drawn;
}
std::vector<std::string> draw(const std::vector<std::string>& lines, const std::vector<std::string>& prefixes = {}) {
  Tree tree;
  return draw(tree, lines, prefixes);
}

TEST(TreeDrawing, WorkedExample) {
  Tree tree;
  // Level 1 is as wide as "de", so "a" is filled to "a_", with "_" because its subdirectory
  // follows. The line of "c" is first drawn with a bar at column 4, which goes because "|_de" has
  // nothing there.
  EXPECT_EQ(draw(tree, {"/top", "/top/a", "/top/a/b", "/top/a/b/c", "/top/de"}),
            (std::vector<std::string>{"|_a_", "|   |_b", "|      |_c", "|_de"}));
  EXPECT_EQ(tree.max_level, 3);
  EXPECT_EQ(tree.lni[0], 2);
  EXPECT_EQ(tree.lni[1], 1);
  EXPECT_EQ(tree.lni[2], 1);
}

TEST(TreeDrawing, PrefixesShiftEveryColumn) {
  // Levels count slashes only, so the numbers in front do not matter. The root's prefix is present
  // but not drawn, since prefixes share the index of the lines.
  EXPECT_EQ(draw({"9 /r", "12 /r/ab", "0 /r/ab/x", "7 /r/c"}, {"", " 12  ", "  0  ", "  7  "}),
            (std::vector<std::string>{" 12  |_ab", "  0  |   |_x", "  7  |_c"}));
}

TEST(TreeDrawing, BarsLeadDownOnlyToLaterBarsOrConnectors) {
  // The bar of "b" stays while "c" (same parent) follows below; it goes after the last child.
  EXPECT_EQ(draw({"/r", "/r/a", "/r/a/b", "/r/a/b/x", "/r/a/c", "/r/d"}),
            (std::vector<std::string>{"|_a", "|  |_b", "|  |  |_x", "|  |_c", "|_d"}));
}

TEST(TreeDrawing, LevelsAndNamesLookAtTheFirst255Columns) {
  const std::string far(260, 'x');
  EXPECT_EQ(count_slashes("/a/b/c"), 3);
  // The two slashes stand in columns 255 and 256, and only the first is counted.
  EXPECT_EQ(count_slashes(std::string(254, 'x') + "/" + "/"), 1);
  EXPECT_EQ(name_of("/a/b/c"), "c");
  EXPECT_EQ(name_of("/a/" + std::string(40, 'n')), std::string(32, 'n'));
  // The slash is in column 251, which leaves columns 252 to 255 for the name, hence four letters.
  EXPECT_EQ(name_of(std::string(250, 'x') + "/abcdefghij"), "abcd");
  EXPECT_EQ(name_of("/a/b/  "), "");
  EXPECT_EQ(name_of("/a/my dir   "), "my dir");
}

TEST(TreeDrawing, ManyBarsInNamesAreClearedWithoutLimit) {
  // Level 99 below 98 empty levels, with a name of 30 bars: 129 bars in the
  // first 255 columns, more than a table of 100 bar columns would hold.
  const std::vector<std::string> drawn =
      draw({"/r", "/r" + std::string(99, '/') + std::string(30, '|'), "/r/z"});
  // Level 1 takes 3 columns and the 97 empty levels 2 each, which puts the connector at column 197
  // and the name at 199 to 228. The line below has a bar only in column 0, so that one and the
  // rightmost survive.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0], "|" + std::string(197, ' ') + "_" + std::string(29, ' ') + "|");
  EXPECT_EQ(drawn[1], "|_z");
  // The last line keeps only its rightmost bar.
  EXPECT_EQ(draw({"/r", "/r/a", "/r/" + std::string(30, '|')}).back(), " _" + std::string(29, ' ') + "|");
}

TEST(TreeDrawing, LevelStops) {
  struct Case {
    std::vector<std::string> lines;
    rt::StopKind kind;
    std::string text;
  };
  // One slash for the root and 101 more give level 101, the first one refused.
  std::string deep = "/r";
  for (int i = 0; i < 101; ++i) deep += "/d";
  const std::vector<Case> cases = {
      {{"/r", deep}, rt::StopKind::error, "folder_chart.exe                 : plus de 100 niveaux de directories"},
      {{"/r/s", "/r/s/a", "/r"}, rt::StopKind::error, "folder_chart.exe                 : *** ERROR !! Program aborted !"},
      {{"/r/s", "noslash"}, rt::StopKind::error, "folder_chart.exe                 : *** ERROR !! Program aborted !"},
  };
  for (const Case& c : cases) {
    Tree tree = load(c.lines);
    EXPECT_STOP(take_levels_and_names(tree, test_program), c.kind, c.text) << c.lines.back();
  }
}

// With no root line there is no slash count to subtract, so each step must cope with empty tables.
TEST(TreeDrawing, NoDirectoryLineHasLevelZero) {
  Tree tree = load({});
  take_levels_and_names(tree, test_program);
  compute_widths(tree);
  draw_lines(tree, test_program, {});
  clear_bars(tree);
  EXPECT_EQ(tree.max_level, 0);
  EXPECT_TRUE(tree.lin.empty());
}

}  // namespace

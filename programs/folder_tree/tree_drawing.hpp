// Drawing of the directory tree held in the tables of tree_listing.hpp:
// levels and names of the directory lines, widths of the levels, the drawn
// lines with their bars and connectors, and the clearing of useless bars.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "programs/folder_tree/tree_listing.hpp"

namespace folder_tree {

// Number of "/" in the first 255 columns of a line.
std::int32_t count_slashes(std::string_view line);
// Name of a directory line: what follows its last "/" in the first 255
// columns, at most 32 characters, trailing blanks removed.
std::string name_of(std::string_view line);

// Called for each directory line (its index in the tables) right after its
// level and name are taken.
using LineHook = void (*)(Tree& tree, const ProgramId& prog, std::size_t j);

// Fills `niv` and `dir` and the largest level. A level above 100 stops the
// run; so does a line after the root that is not below it.
void take_levels_and_names(Tree& tree, const ProgramId& prog, LineHook after_name = nullptr);
// Writes the row "Maximum number of levels     : ".
void write_max_level(Tree& tree);
// Width of each level from 1 to the largest: its longest name.
void compute_widths(Tree& tree);

// Replaces lines 2 to N of `lin` by their drawn lines: the prefix of the line
// (none when `prefixes` is empty), the bars, the connector "|_" and the
// filled name, blank-padded to 512. A longer drawn line is an output failure.
void draw_lines(Tree& tree, const ProgramId& prog, const std::vector<std::string>& prefixes);
// Blanks every bar of a drawn line (but its rightmost) that leads down to no
// bar or connector of the line below, from the last line up.
void clear_bars(Tree& tree);
// Writes drawn lines 2 to N without their trailing blanks.
void print_drawn_lines(Tree& tree);

// Levels and names of the directory lines, the row of the largest level and
// the widths of the levels.
void measure_tree(Tree& tree, const ProgramId& prog, LineHook after_name = nullptr);
// Draws lines 2 to N behind their prefixes, clears the bars, prints the
// lines, then the empty line and the dashes.
void finish_tree(Tree& tree, const ProgramId& prog, const std::vector<std::string>& prefixes);

}  // namespace folder_tree

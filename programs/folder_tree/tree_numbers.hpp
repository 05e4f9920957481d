// The numbers that the sizes listings put in front of each directory path.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "programs/folder_tree/tree_listing.hpp"

namespace folder_tree {

// Row 12 of the sizes listings: reads the declared number of files (line 6)
// and writes it, then the line of dashes.
void write_file_count(Tree& tree, const ProgramId& prog);
// Reads lines 7 to 12 of a sizes listing, keeping line 10 as `titre`.
void read_title(Tree& tree, const ProgramId& prog);
// Stops the run when the listing holds no directory line: the root line
// would have no numbers to show.
void require_root(Tree& tree, const ProgramId& prog);
// Writes the title row: `titre` in exactly 64 characters.
void write_title(Tree& tree);

// Reads the first `values.size()` items of directory line `j` of `lin` as
// 64-bit integers separated by blanks or tabs. A line that does not begin
// with them is an input failure; a negative number stops the run.
void read_line_numbers(Tree& tree, const ProgramId& prog, std::size_t j, std::span<std::int64_t> values);

// The `number_columns` numbers of directory line `j` into `siz` (then `nbf`
// and `nbd`): the hook of measure_tree for the listings with numbers.
void read_numbers(Tree& tree, const ProgramId& prog, std::size_t j);

// A listing with numbers up to its directory lines: the header rows, the
// declared number of files, the title, the directory lines (the root at
// least), and the number tables sized to them.
void read_numbered_listing(Tree& tree, const ProgramId& prog);
// The rows from the title on: the blank row, the title, its underline of
// `underline` "-", a blank row when `blank_before_root`, the root line (its
// prefix and "._"), then the tree behind the prefixes.
void finish_numbered_tree(Tree& tree, const ProgramId& prog, std::vector<std::string> prefixes,
                                       std::size_t underline, bool blank_before_root);

// Number of decimal digits of a value from 0 up (0 has one).
int digit_count(std::int64_t value);
// Largest digit count over a column of numbers (0 for an empty column).
int largest_digit_count(std::span<const std::int64_t> column);

}  // namespace folder_tree

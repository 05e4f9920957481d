// The numbers that the sizes listings put in front of each directory path.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "programs/folder_chart/tree_listing.hpp"

namespace folder_tree {

// Row 12 of the sizes listings: reads the declared number of files (line 6)
// and writes it, then the line of dashes.
void write_file_count(const ProgramId& prog);
// Reads lines 7 to 12 of a sizes listing, keeping line 10 as `titre`.
void read_title(const ProgramId& prog);
// Stops the run when the listing holds no directory line: the root line
// would have no numbers to show.
void require_root(const ProgramId& prog);
// Writes the title row: `titre` in exactly 64 characters.
void write_title();

// Reads the first `values.size()` items of directory line `j` of `lin` as
// 64-bit integers separated by blanks or tabs. A line that does not begin
// with them is an input failure; a negative number stops the run.
void read_line_numbers(const ProgramId& prog, std::size_t j, std::span<std::int64_t> values);

// Number of decimal digits of a value from 0 up (0 has one).
int digit_count(std::int64_t value);
// Largest digit count over a column of numbers (0 for an empty column).
int largest_digit_count(std::span<const std::int64_t> column);

}  // namespace folder_tree

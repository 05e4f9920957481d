// Reading of a directory listing file: the header rows echoed on standard
// output, the declared counts and the directory lines kept in the tables.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace folder_tree {

constexpr int listing_unit = 1;
constexpr std::size_t header_length = 96;   // header lines are read through this many characters
constexpr std::size_t line_length = 512;    // directory lines and drawn lines
constexpr std::size_t scan_columns = 255;   // "/" and "|" are looked for in these columns
constexpr std::size_t name_length = 32;     // longest name drawn
constexpr int max_levels = 100;

// How one of the tree programs names itself and its listing.
struct ProgramId {
  std::string_view exe;               // "folder_chart.exe"
  std::string_view listing;           // "dir_tree.tmp"
  std::string_view banner;            // third output row
  int header_lines;                   // lines before the first directory line
  std::string_view allocate_message;  // first line printed when a table cannot be had
  int number_columns = 0;             // numbers in front of each path: 0, 1 (size) or 3
  // How a run of the program ends: its stop and termination texts, whole, as
  // the log shows them.
  std::string_view aborted_text;        // an error stop
  std::string_view level_stop_text;     // more than 100 levels
  std::string_view allocate_stop_text;  // a table that cannot be had
  std::string_view termination_text;    // the normal end
};

// The tables of one run, one entry per directory line (index 0 is the
// root), built in main() and passed to every step.
struct Tree {
  std::vector<std::string> lin;   // the line as read, later its drawn line
  std::vector<std::int32_t> niv;  // level below the root
  std::vector<std::string> dir;   // name, at most 32 characters
  std::vector<std::int64_t> siz;  // size
  std::vector<std::int64_t> nbf;  // number of files
  std::vector<std::int64_t> nbd;  // number of directories
  std::array<std::int32_t, max_levels> lni{};  // width of levels 1 to 100 (index level - 1)
  std::int32_t max_level = 0;     // largest level found
  std::string titre;              // title of the sizes listings, 64 characters
  int lines_read = 0;             // listing lines read so far, for the messages
};

// Empties every table and sets the level widths back to 0.
void clear_tables(Tree& tree);

// `value` right-aligned in `width` characters, or `width` "*" when it does not fit.
std::string fixed_int(std::int64_t value, int width);
// The line "*** <program>: <message>" that precedes the program's error stop.
std::string listing_error_line(const ProgramId& prog, std::string_view message);

// Writes a line of `n` "-".
void write_dashes(std::size_t n);

// Rows 1 to 11: title lines, the listing's description and the declared
// number of directories, which it returns. Opens the listing on its unit; a
// missing listing is reported and stops the run (nothing is created).
std::int32_t write_listing_header(Tree& tree, const ProgramId& prog);
// Next header line of the listing, cut or padded to `len`; the end of the
// file here is an input failure.
std::string read_header_line(Tree& tree, const ProgramId& prog, std::size_t len);
// First free-form item of `line` as a 32-bit integer, else an input failure.
std::int32_t read_count(Tree& tree, const ProgramId& prog, std::string_view line, std::string_view what);
// Stops the run when the declared number of directories is negative.
void check_declared_count(const ProgramId& prog, std::int32_t declared);

// Reads the remaining lines of the listing into `lin` (up to the declared
// count plus one; more is an error), closes the listing and writes the rows
// " " and "nb. of directories considered: ".
void read_directory_lines(Tree& tree, const ProgramId& prog, std::int32_t declared);

// The failure when a table cannot be obtained.
[[noreturn]] void allocate_error(const ProgramId& prog);

}  // namespace folder_tree

// Data-line reading and contiguous windows.
//
// The "VecTime" data lines of an input are read one at a time, after the
// input unit has been positioned past "START INDEXED_DATA", and
// time-contiguous lines are gathered into a window of a fixed number of
// lines. One common core serves every caller; each passes a `WindowRules`
// record that says how its lines are read and worded (value kind, extension
// length, fill value, its messages and stop text).
//
// The window arrays are column-per-line: position p (1-based) of the window
// holds data_index(p), data_exind(p) and rows 1..rows of data_vec.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sig {

// Lengths of the texts the readers fill.
constexpr std::size_t nor_index_length = 27;
constexpr std::size_t data_line_length = 255;

// How one program's data lines are read and reported. Every text is the
// program's own.
struct WindowRules {
  // Eight integers per line into int_block (window rows 1..8), or up to
  // ncompvec reals into flt_block (rows 1..3, values 4 and 5 into dx, dy).
  enum class Values { integers, reals };
  Values values = Values::integers;
  std::size_t ext_index_length = 0;  // length of ext_index and data_exind
  std::int32_t fill_value = 0;       // put into the block before each read
  std::string_view eof_warning;      // printed with the unit at the end of the file
  std::string_view end_line_warning; // printed with the unit at a line "END ..."
  std::string_view no_z_stop;        // stop text for an index without "Z"
  // The end-of-data report begins with `end_report` and "EOF REACHED ***"
  // (or "END REACHED ***"; with `end_report_names_line` the index text).
  std::string_view end_report;
  bool end_report_names_line = false;
  bool end_report_counts_blocks = false;  // adds "    for iblock=" to the report
  // Reported, before the index and ", taken as 0", for a line of reals that
  // lacks values or holds one that cannot be read ("" : not reported).
  std::string_view unreadable_values;
  // With a step below 1 ms the continuity test is skipped and this is
  // printed once ("" : the test is always made).
  std::string_view no_continuity_test;
};

// The program variables the readers read and write (same names as the
// programs give them). Make one with make_window_state(), which sizes the
// texts and the window arrays.
struct WindowState {
  WindowRules rules;

  int in_file_unit = 1;             // input unit, positioned at a data line
  std::int32_t index_extension_length = 0;  // INDEX_EXTENSION_LENGTH of the input

  std::string nor_index;            // index of the last line read, or "EOF"/"END" (27)
  std::string ext_index;            // index extension of the last line read (120 or 27)
  std::array<std::int32_t, 8> int_block{};  // values of the last line (integers)
  std::array<float, 5> flt_block{};         // values of the last line (reals)
  std::int32_t ncompvec = 3;        // values to read per line (reals)
  std::int32_t fill_val_int = 0;    // value put into the block before each read
  std::int32_t ierr = 0;            // status of the value reading: 0 all values read

  std::int32_t k_block = 0;         // lines in the window
  std::int32_t i_block = 0;         // data lines taken by the window filler so far
  std::int32_t imsres = 0;          // expected time step between lines, ms
  std::int32_t ierrtime = 0;        // last continuity result: 0 contiguous

  std::int32_t data_rows = 8;       // rows of data_vec: 8 (integers) or 3 (reals)
  std::int32_t n_positions = 0;     // window positions allocated
  std::vector<float> data_vec;      // data_rows x n_positions, one column per line
  float dx = 0.0f;                  // fourth and fifth value of the last line
  float dy = 0.0f;                  //   taken by the window filler (reals)
  std::vector<std::string> data_exind;  // index extension of each window line
  std::vector<std::string> data_index;  // index text (27) of each window line

  std::int32_t i_win = 0;           // caller's window counter, printed in messages
  std::int32_t i = 0;               // caller's loop counter, printed in messages
};

// A state following `rules` with window arrays of `n_positions` positions
// (blank texts, zero values); `fill_val_int` is the rules' fill value.
WindowState make_window_state(const WindowRules& rules, std::int32_t n_positions);

// Positions a window of `n_kern` lines needs for the input file at `path`:
// `n_kern`, but never more than the file has bytes (it cannot hold more
// lines), so a kernel larger than the input allocates no more than the
// input could fill. A window of fewer positions than `n_kern` is read with
// n_positions lines asked: the input ends before either count.
std::int32_t window_positions(std::int32_t n_kern, std::string_view path);

// Element (row, pos) of data_vec, both 1-based; checked against the sizes.
float& data_at(WindowState& w, std::int32_t row, std::int32_t pos);
float data_at(const WindowState& w, std::int32_t row, std::int32_t pos);
// Column pos of data_vec (its data_rows values, row 1 first); pos checked.
std::span<float> data_column(WindowState& w, std::int32_t pos);

// True when nor_index starts with "EOF" or "END": the data have ended.
bool data_ended(const WindowState& w);

// Reads one data line of w.in_file_unit: its index into w.nor_index (or
// "EOF"/"END"), its extension into w.ext_index and its values into
// w.int_block (eight integers; values the line lacks keep what the block held).
void r_zsf_data_block_int(WindowState& w);

// The same with up to w.ncompvec reals into w.flt_block (cleared to 0 first).
// A line lacking values, or holding one that cannot be read, is reported
// with the rules' `unreadable_values` text.
void r_zsf_data_block_flt(WindowState& w);

// Stores the last line read at window position pos (1-based): the values
// as reals into column pos of data_vec (the eight integers, or the first
// three reals with the fourth and fifth into dx and dy),
// nor_index into data_index(pos) and ext_index into data_exind(pos).
void store_window_line(WindowState& w, std::int32_t pos);

// Reads lines until the window holds n_vectors lines, starting at position
// w.k_block + 1 (the caller sets k_block to 0 for a new window, or to 1 after
// storing a line that starts a new window). A gap or a backward step of time
// restarts the window with the line that broke the sequence. At the end of
// the data it prints the end report and returns with k_block < n_vectors and
// nor_index "EOF" or "END". n_vectors beyond the allocated positions is refused.
void read_n_cont_vectors(WindowState& w, std::int32_t n_vectors);

}  // namespace sig

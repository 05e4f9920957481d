/*
 * Turns a sizes listing into the number tables of the tree and writes the rows around it.
 * read_numbered_listing takes the listing front to back, header lines first, then directory lines,
 * and only then sizes the tables to the number of paths. read_numbers fills them one line at a
 * time through read_line_numbers, so it must run after that sizing. finish_numbered_tree writes
 * the rows from the title to the end of the tree.
 */
#include "programs/folder_tree/tree_numbers.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "programs/folder_tree/tree_drawing.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/stop.hpp"

namespace folder_tree {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string line_label(const ProgramId& prog, std::size_t j) {
  return std::string(prog.listing) + ", line " + std::to_string(static_cast<std::size_t>(prog.header_lines) + 1 + j);
}

}  // namespace

void write_file_count(Tree& tree, const ProgramId& prog) {
  const std::int32_t files = read_count(tree, prog, read_header_line(tree, prog, header_length), "declared number of files");
  rt::put("Total number of files        : " + fixed_int(files, 6));
  write_dashes(79);
}

void read_title(Tree& tree, const ProgramId& prog) {
  for (int line = 7; line <= 12; ++line) {
    std::string text = read_header_line(tree, prog, 64);
    if (line == 10) tree.titre = text;
  }
}

void require_root(Tree& tree, const ProgramId& prog) {
  if (tree.lin.empty()) {
    rt::abort_with({listing_error_line(prog, std::string(prog.listing) + " holds no directory line, not even the starting directory")}, prog.aborted_text);
  }
}

void write_title(Tree& tree) { rt::put(rt::fit(tree.titre, 64)); }

void read_line_numbers(Tree& tree, const ProgramId& prog, std::size_t j, std::span<std::int64_t> values) {
  std::string_view line = tree.lin[j];
  std::size_t pos = 0;
  for (std::size_t k = 0; k < values.size(); ++k) {
    while (pos < line.size() && is_blank(line[pos])) ++pos;
    std::size_t end = pos;
    while (end < line.size() && !is_blank(line[end])) ++end;
    std::string_view item = line.substr(pos, end - pos);
    // std::from_chars accepts no leading "+", so it is dropped, but only before a digit: "+-5"
    // keeps its sign and is refused below.
    if (item.size() > 1 && item[0] == '+' && item[1] >= '0' && item[1] <= '9') item.remove_prefix(1);
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    // The whole item must be the number: "12abc" parses as 12 but leaves ptr at the "a". A line
    // that runs out of items gives an empty one, and a value from 2**63 up sets ec.
    if (item.empty() || ec != std::errc() || ptr != item.data() + item.size()) {
      rt::io_failure(line_label(prog, j) + ": the directory line does not begin with " +
                     std::to_string(values.size()) + (values.size() == 1 ? " integer" : " integers") +
                     " below 2**63: \"" + std::string(rt::trim_right(line.substr(0, std::min<std::size_t>(line.size(), 80)))) +
                     "\"");
    }
    if (value < 0) {
      rt::abort_with({listing_error_line(prog, "negative number " + std::to_string(value) + " on " + line_label(prog, j))}, prog.aborted_text);
    }
    values[k] = value;
    pos = end;
  }
}

void read_numbers(Tree& tree, const ProgramId& prog, std::size_t j) {
  std::array<std::int64_t, 3> values{};
  const auto columns = static_cast<std::size_t>(prog.number_columns);
  // The span covers `values`, so number_columns may not exceed 3.
  read_line_numbers(tree, prog, j, std::span<std::int64_t>(values.data(), columns));
  tree.siz[j] = values[0];
  if (columns == 3) {
    tree.nbf[j] = values[1];
    tree.nbd[j] = values[2];
  }
}

void read_numbered_listing(Tree& tree, const ProgramId& prog) {
  clear_tables(tree);
  const std::int32_t declared = write_listing_header(tree, prog);
  write_file_count(tree, prog);
  check_declared_count(prog, declared);
  read_title(tree, prog);
  read_directory_lines(tree, prog, declared);
  require_root(tree, prog);
  // The length is known only now that the directory lines are in; read_numbers stores by index and
  // never grows the tables.
  tree.siz.assign(tree.lin.size(), 0);
  if (prog.number_columns == 3) {
    tree.nbf.assign(tree.lin.size(), 0);
    tree.nbd.assign(tree.lin.size(), 0);
  }
}

void finish_numbered_tree(Tree& tree, const ProgramId& prog, std::vector<std::string> prefixes, std::size_t underline,
                          bool blank_before_root) {
  rt::put(" ");
  write_title(tree);
  write_dashes(underline);
  if (blank_before_root) rt::put(" ");
  // The root row takes its prefix as it stands, so `prefixes` may not be empty. The two blanks
  // added afterwards match the width of "._".
  rt::put(prefixes[0] + "._");
  for (std::string& prefix : prefixes) prefix += "  ";
  finish_tree(tree, prog, prefixes);
}

int digit_count(std::int64_t value) {
  int digits = 1;
  // Division truncates toward zero, so a negative value ends the loop too: -10 becomes -1 and
  // counts two digits, its sign left out.
  while (value >= 10 || value <= -10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

int largest_digit_count(std::span<const std::int64_t> column) {
  int largest = 0;
  for (std::int64_t value : column) largest = std::max(largest, digit_count(value));
  return largest;
}

}  // namespace folder_tree

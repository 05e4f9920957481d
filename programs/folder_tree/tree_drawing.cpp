/*
 * Turns the directory lines of a listing into a drawn tree, in place. Levels come from slash
 * counts relative to the root, widths from the longest name of each level, and each path is then
 * overwritten by its drawn line. A last pass from the bottom up blanks bars that lead nowhere.
 * measure_tree must run before finish_tree, because drawing relies on the levels, names and widths
 * it leaves in the tree.
 */
#include "programs/folder_tree/tree_drawing.hpp"

#include <algorithm>

#include "runtime/fixed_text.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/stop.hpp"

namespace folder_tree {

namespace {

std::string_view scanned_part(std::string_view line) { return line.substr(0, std::min(line.size(), scan_columns)); }

// The level must be 1 to 100; the root's level 0 has no entry, which is why the drawing loops
// start at index 1.
std::int32_t width_of_level(Tree& tree, std::int32_t level) { return tree.lni[static_cast<std::size_t>(level - 1)]; }

// The name blank-filled, or "_"-filled when the next line is its first
// subdirectory, to the width of its level.
std::string filled_name(Tree& tree, std::size_t j) {
  const std::int32_t level = tree.niv[j];
  // Only the next line is looked at, so a subdirectory counts when it directly follows its parent
  // in the listing.
  const bool has_subdirectory = j + 1 < tree.lin.size() && tree.niv[j + 1] == level + 1;
  const auto width = static_cast<std::size_t>(width_of_level(tree, level));
  std::string name = tree.dir[j];
  name.resize(std::min(name.size(), width));
  name.append(width - name.size(), has_subdirectory ? '_' : ' ');
  return name;
}

// Columns (0-based) of the "|" in the first 255 columns of a line.
std::vector<std::size_t> bar_columns(std::string_view line) {
  std::vector<std::size_t> ipo;
  std::string_view part = scanned_part(line);
  for (std::size_t c = 0; c < part.size(); ++c) {
    if (part[c] == '|') ipo.push_back(c);
  }
  return ipo;
}

}  // namespace

std::int32_t count_slashes(std::string_view line) {
  return static_cast<std::int32_t>(std::count(scanned_part(line).begin(), scanned_part(line).end(), '/'));
}

std::string name_of(std::string_view line) {
  std::string_view part = scanned_part(line);
  const std::size_t last = part.rfind('/');
  // Without a slash the name starts at column 0; with a slash in the last scanned column it is
  // empty.
  const std::size_t start = last == std::string_view::npos ? 0 : last + 1;
  std::string_view name = part.substr(std::min(start, part.size()), name_length);
  return std::string(rt::trim_right(name));
}

void take_levels_and_names(Tree& tree, const ProgramId& prog, LineHook after_name) {
  tree.niv.assign(tree.lin.size(), 0);
  tree.dir.assign(tree.lin.size(), std::string());
  tree.max_level = 0;
  if (tree.lin.empty()) return;
  const std::int32_t root = count_slashes(tree.lin[0]);
  for (std::size_t j = 0; j < tree.lin.size(); ++j) {
    tree.niv[j] = count_slashes(tree.lin[j]) - root;
    tree.max_level = std::max(tree.max_level, tree.niv[j]);
    // Must come before compute_widths, whose array has entries for 100 levels only.
    if (tree.max_level > max_levels) {
      rt::abort_with({}, prog.level_stop_text);
    }
    if (j > 0 && tree.niv[j] <= 0) {
      rt::abort_with({listing_error_line(prog, "line " + std::to_string(static_cast<std::size_t>(prog.header_lines) + 1 + j) + " of " +
                              std::string(prog.listing) + " is not a directory below the starting directory")}, prog.aborted_text);
    }
    tree.dir[j] = name_of(tree.lin[j]);
    // The line still holds its original text here, so the hook can read numbers in front of the
    // path.
    if (after_name) after_name(tree, prog, j);
  }
}

void write_max_level(Tree& tree) { rt::put("Maximum number of levels     : " + fixed_int(tree.max_level, 6)); }

void compute_widths(Tree& tree) {
  // Widths only grow in the loop, so those of an earlier tree must go first. A level without names
  // keeps width 0.
  tree.lni.fill(0);
  for (std::size_t j = 1; j < tree.lin.size(); ++j) {
    std::int32_t& width = tree.lni[static_cast<std::size_t>(tree.niv[j] - 1)];
    width = std::max(width, static_cast<std::int32_t>(tree.dir[j].size()));
  }
}

void draw_lines(Tree& tree, const ProgramId& prog, const std::vector<std::string>& prefixes) {
  for (std::size_t j = 1; j < tree.lin.size(); ++j) {
    std::string drawn = prefixes.empty() ? std::string() : prefixes[j];
    for (std::int32_t level = 1; level < tree.niv[j]; ++level) {
      drawn += '|';
      // An ancestor level takes its width plus 2 columns, as much as "|_" and a filled name, so
      // the connector lands just behind the parent's name field. With width 2 that is 4 columns.
      drawn.append(static_cast<std::size_t>(width_of_level(tree, level)) + 1, ' ');
    }
    drawn += "|_";
    drawn += filled_name(tree, j);
    if (drawn.size() > line_length) {
      rt::io_failure(std::string(prog.exe) + ": the drawn line of line " + std::to_string(static_cast<std::size_t>(prog.header_lines) + 1 + j) +
                     " of " + std::string(prog.listing) + " is longer than 512 characters");
    }
    // The path is lost from here on; later steps see only the drawn text.
    tree.lin[j] = rt::fit(drawn, line_length);
  }
}

void clear_bars(Tree& tree) {
  const std::string empty_line;
  // Going upwards, the line below is already cleared, so a bar removed there also removes the one
  // above it. From the top down, a bar could stay because of one that is blanked later.
  for (std::size_t j = tree.lin.size(); j-- > 1;) {
    // The last line is compared with an empty one, so it loses all bars but its rightmost.
    const std::string& below = j + 1 < tree.lin.size() ? tree.lin[j + 1] : empty_line;
    std::vector<std::size_t> ipo = bar_columns(tree.lin[j]);
    if (ipo.empty()) continue;
    ipo.pop_back();  // the rightmost bar always stays
    for (std::size_t column : ipo) {
      if (column >= below.size() || below[column] != '|') tree.lin[j][column] = ' ';
    }
  }
}

void print_drawn_lines(Tree& tree) {
  for (std::size_t j = 1; j < tree.lin.size(); ++j) rt::put(rt::trim_right(tree.lin[j]));
}

// Callers can build their prefixes after this step, when the hook has seen each line, and hand
// them to finish_tree.
void measure_tree(Tree& tree, const ProgramId& prog, LineHook after_name) {
  take_levels_and_names(tree, prog, after_name);
  write_max_level(tree);
  compute_widths(tree);
}

void finish_tree(Tree& tree, const ProgramId& prog, const std::vector<std::string>& prefixes) {
  draw_lines(tree, prog, prefixes);
  clear_bars(tree);
  print_drawn_lines(tree);
  rt::put("");
  write_dashes(79);
}

}  // namespace folder_tree

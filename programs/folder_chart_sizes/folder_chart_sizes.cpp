// folder_chart_sizes: draws on standard output the directory tree of the
// listing file "dir_size_tree.tmp" of the working directory, with the size of
// each directory in front of its line.
#include <span>
#include <string>
#include <vector>

#include "programs/folder_chart/tree_drawing.hpp"
#include "programs/folder_chart/tree_listing.hpp"
#include "programs/folder_chart/tree_numbers.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"

namespace {

constexpr folder_tree::ProgramId program{
    .exe = "folder_chart_sizes.exe",
    .listing = "dir_size_tree.tmp",
    .banner = " folder_chart_sizes : directory tree with sizes of the listing dir_size_tree.tmp",
    .header_lines = 12,
    .allocate_message = "*** folder_chart_sizes.exe: allocate error",
    .level_stop_column = 32,
};

void read_size(const folder_tree::ProgramId& prog, std::size_t j) {
  folder_tree::read_line_numbers(prog, j, std::span<std::int64_t>(&folder_tree::siz[j], 1));
}

// The size of each line right-aligned in the width of the largest, plus one.
std::vector<std::string> size_prefixes() {
  using namespace folder_tree;
  const int width = largest_digit_count(siz) + 1;
  std::vector<std::string> prefixes;
  for (std::int64_t size : siz) prefixes.push_back(fixed_int(size, width));
  return prefixes;
}

void body() {
  using namespace folder_tree;
  clear_tables();
  const std::int32_t declared = write_listing_header(program);
  write_file_count(program);
  check_declared_count(program, declared);
  read_title(program);
  read_directory_lines(program, declared);
  require_root(program);
  siz.assign(lin.size(), 0);
  take_levels_and_names(program, read_size);
  write_max_level();
  compute_widths();
  std::vector<std::string> prefixes = size_prefixes();
  rt::put(" ");
  write_title();
  write_dashes(14);
  rt::put(prefixes[0] + "._");
  for (std::string& prefix : prefixes) prefix += "  ";
  draw_lines(program, prefixes);
  clear_bars();
  print_drawn_lines();
  rt::put("");
  write_dashes(79);
  normal_termination(program);
}

}  // namespace

int main() { return rt::run_program(body); }

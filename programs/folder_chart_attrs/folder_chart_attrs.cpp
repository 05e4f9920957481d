// folder_chart_attrs: draws on standard output the directory tree of the
// listing file "dir_properties_tree.tmp" of the working directory, with the
// size, the number of files and the number of directories of each directory
// in front of its line.
#include <array>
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
    .exe = "folder_chart_attrs.exe",
    .listing = "dir_properties_tree.tmp",
    .banner = " folder_chart_attrs : directory tree with sizes and counts of the listing dir_properties_tree.tmp",
    .header_lines = 12,
    .allocate_message = "*** allocate error",
    .level_stop_column = 33,
};

void read_attributes(const folder_tree::ProgramId& prog, std::size_t j) {
  using namespace folder_tree;
  std::array<std::int64_t, 3> values{};
  read_line_numbers(prog, j, values);
  siz[j] = values[0];
  nbf[j] = values[1];
  nbd[j] = values[2];
}

// Size, number of files and number of directories of each line, each
// right-aligned in its column, one blank between columns.
std::vector<std::string> attribute_prefixes() {
  using namespace folder_tree;
  const int size_width = largest_digit_count(siz) + 5;
  const int files_width = largest_digit_count(nbf) + 1;
  const int dirs_width = largest_digit_count(nbd) + 1;
  std::vector<std::string> prefixes;
  for (std::size_t j = 0; j < lin.size(); ++j) {
    prefixes.push_back(fixed_int(siz[j], size_width) + " " + fixed_int(nbf[j], files_width) + " " +
                       fixed_int(nbd[j], dirs_width));
  }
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
  nbf.assign(lin.size(), 0);
  nbd.assign(lin.size(), 0);
  take_levels_and_names(program, read_attributes);
  write_max_level();
  compute_widths();
  std::vector<std::string> prefixes = attribute_prefixes();
  rt::put(" ");
  write_title();
  write_dashes(29);
  rt::put(" ");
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

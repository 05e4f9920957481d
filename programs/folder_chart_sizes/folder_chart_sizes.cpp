// folder_chart_sizes: draws on standard output the directory tree of the
// listing file "dir_size_tree.tmp" of the working directory, with the size of
// each directory in front of its line.
#include <string>
#include <vector>

#include "programs/folder_chart/tree_drawing.hpp"
#include "programs/folder_chart/tree_listing.hpp"
#include "programs/folder_chart/tree_numbers.hpp"
#include "runtime/stop.hpp"

namespace {

constexpr folder_tree::ProgramId program{
    .exe = "folder_chart_sizes.exe",
    .listing = "dir_size_tree.tmp",
    .banner = " folder_chart_sizes : directory tree with sizes of the listing dir_size_tree.tmp",
    .header_lines = 12,
    .allocate_message = "*** folder_chart_sizes.exe: allocate error",
    .level_stop_column = 32,
    .number_columns = 1,
};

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
  read_numbered_listing(program);
  measure_tree(program, read_numbers);
  finish_numbered_tree(program, size_prefixes(), 14, false);
}

}  // namespace

int main() { return rt::run_program(body); }

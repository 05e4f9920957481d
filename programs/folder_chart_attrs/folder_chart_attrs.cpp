// folder_chart_attrs: draws on standard output the directory tree of the
// listing file "dir_properties_tree.tmp" of the working directory, with the
// size, the number of files and the number of directories of each directory
// in front of its line.
#include <string>
#include <vector>

#include "programs/folder_chart/tree_drawing.hpp"
#include "programs/folder_chart/tree_listing.hpp"
#include "programs/folder_chart/tree_numbers.hpp"
#include "runtime/stop.hpp"

namespace {

constexpr folder_tree::ProgramId program{
    .exe = "folder_chart_attrs.exe",
    .listing = "dir_properties_tree.tmp",
    .banner = " folder_chart_attrs : directory tree with sizes and counts of the listing dir_properties_tree.tmp",
    .header_lines = 12,
    .allocate_message = "*** allocate error",
    .level_stop_column = 33,
    .number_columns = 3,
};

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
  read_numbered_listing(program);
  measure_tree(program, read_numbers);
  finish_numbered_tree(program, attribute_prefixes(), 29, true);
}

}  // namespace

int main() { return rt::run_program(body); }

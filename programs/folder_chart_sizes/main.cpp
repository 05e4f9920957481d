// folder_chart_sizes: draws on standard output the directory tree of the
// listing file "dir_size_tree.tmp" of the working directory, with the size of
// each directory in front of its line.
#include <string>
#include <vector>

#include "programs/folder_tree/folder_tree.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/stop.hpp"

namespace {

constexpr folder_tree::ProgramId program{
    .exe = "folder_chart_sizes.exe",
    .listing = "dir_size_tree.tmp",
    .banner = " folder_chart_sizes : directory tree with sizes of the listing dir_size_tree.tmp",
    .header_lines = 12,
    .allocate_message = "*** folder_chart_sizes.exe: allocate error",
    .number_columns = 1,
    .aborted_text = "folder_chart_sizes.exe           : *** ERROR !! Program aborted !",
    .level_stop_text = "folder_chart_sizes.exe          : plus de 100 niveaux de directories",
    .allocate_stop_text = "folder_chart_sizes.exe          : *** folder_chart_sizes.exe: allocate error",
    .termination_text = "folder_chart_sizes.exe           : NORMAL TERMINATION",
};

// The size of each line right-aligned in the width of the largest, plus one.
std::vector<std::string> size_prefixes(const folder_tree::Tree& tree) {
  using namespace folder_tree;
  const int width = largest_digit_count(tree.siz) + 1;
  std::vector<std::string> prefixes;
  for (std::int64_t size : tree.siz) prefixes.push_back(fixed_int(size, width));
  return prefixes;
}

// The normal end: the tables are released, then the termination line.
[[noreturn]] void end_run(folder_tree::Tree& tree) {
  folder_tree::clear_tables(tree);
  rt::terminate(program.termination_text);
}

void body(folder_tree::Tree& tree) {
  using namespace folder_tree;
  read_numbered_listing(tree, program);
  measure_tree(tree, program, read_numbers);
  finish_numbered_tree(tree, program, size_prefixes(tree), 14, false);
  end_run(tree);
}

}  // namespace

int main() {
  folder_tree::Tree tree;
  return rt::run_program([&] { body(tree); });
}

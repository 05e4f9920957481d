// folder_chart_attrs: draws on standard output the directory tree of the
// listing file "dir_properties_tree.tmp" of the working directory, with the
// size, the number of files and the number of directories of each directory
// in front of its line.
#include <string>
#include <vector>

#include "programs/folder_tree/folder_tree.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/stop.hpp"

namespace {

constexpr folder_tree::ProgramId program{
    .exe = "folder_chart_attrs.exe",
    .listing = "dir_properties_tree.tmp",
    .banner = " folder_chart_attrs : directory tree with sizes and counts of the listing dir_properties_tree.tmp",
    .header_lines = 12,
    .allocate_message = "*** allocate error",
    .number_columns = 3,
    .aborted_text = "folder_chart_attrs.exe           : *** ERROR !! Program aborted !",
    .level_stop_text = "folder_chart_attrs.exe           : plus de 100 niveaux de directories",
    .allocate_stop_text = "folder_chart_attrs.exe          : *** allocate error",
    .termination_text = "folder_chart_attrs.exe           : NORMAL TERMINATION",
};

// Size, number of files and number of directories of each line, each
// right-aligned in its column, one blank between columns.
std::vector<std::string> attribute_prefixes(const folder_tree::Tree& tree) {
  using namespace folder_tree;
  const int size_width = largest_digit_count(tree.siz) + 5;
  const int files_width = largest_digit_count(tree.nbf) + 1;
  const int dirs_width = largest_digit_count(tree.nbd) + 1;
  std::vector<std::string> prefixes;
  for (std::size_t j = 0; j < tree.lin.size(); ++j) {
    prefixes.push_back(fixed_int(tree.siz[j], size_width) + " " + fixed_int(tree.nbf[j], files_width) + " " +
                       fixed_int(tree.nbd[j], dirs_width));
  }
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
  finish_numbered_tree(tree, program, attribute_prefixes(tree), 29, true);
  end_run(tree);
}

}  // namespace

int main() {
  folder_tree::Tree tree;
  return rt::run_program([&] { body(tree); });
}

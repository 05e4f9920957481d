// folder_chart: draws on standard output the directory tree of the listing
// file "dir_tree.tmp" of the working directory.
#include "programs/folder_tree/folder_tree.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/stop.hpp"

namespace {

constexpr folder_tree::ProgramId program{
    .exe = "folder_chart.exe",
    .listing = "dir_tree.tmp",
    .banner = " folder_chart : directory tree of the listing dir_tree.tmp",
    .header_lines = 5,
    .allocate_message = "*** folder_chart.exe: allocate error",
    .aborted_text = "folder_chart.exe                 : *** ERROR !! Program aborted !",
    .level_stop_text = "folder_chart.exe                 : plus de 100 niveaux de directories",
    .allocate_stop_text = "folder_chart.exe                : *** folder_chart.exe: allocate error",
    .termination_text = "folder_chart.exe                 : NORMAL TERMINATION",
};

// The normal end: the tables are released, then the termination line.
[[noreturn]] void end_run(folder_tree::Tree& tree) {
  folder_tree::clear_tables(tree);
  rt::terminate(program.termination_text);
}

void body(folder_tree::Tree& tree) {
  using namespace folder_tree;
  const std::int32_t declared = write_listing_header(tree, program);
  write_dashes(79);
  check_declared_count(program, declared);
  read_directory_lines(tree, program, declared);
  measure_tree(tree, program);
  rt::put(" ");
  finish_tree(tree, program, {});
  end_run(tree);
}

}  // namespace

int main() {
  folder_tree::Tree tree;
  return rt::run_program([&] { body(tree); });
}

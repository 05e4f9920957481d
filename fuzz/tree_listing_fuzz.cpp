// The listing reader of the tree tools on any bytes. The first byte picks the
// listing kind: plain (folder_chart), sizes or sizes and counts; the rest is
// the listing file, read and measured as the programs do. A stop is a normal
// outcome.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "programs/folder_tree/folder_tree.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

using folder_tree::ProgramId;

constexpr ProgramId plain{.exe = "folder_chart.exe", .listing = "dir_tree.tmp", .banner = " fuzz",
                          .header_lines = 5, .allocate_message = "*** allocate error",
                          .aborted_text = "aborted", .level_stop_text = "levels"};
constexpr ProgramId sizes{.exe = "folder_chart_sizes.exe", .listing = "dir_size_tree.tmp", .banner = " fuzz",
                          .header_lines = 12, .allocate_message = "*** allocate error",
                          .number_columns = 1, .aborted_text = "aborted", .level_stop_text = "levels"};
constexpr ProgramId counts{.exe = "folder_chart_attrs.exe", .listing = "dir_properties_tree.tmp",
                           .banner = " fuzz", .header_lines = 12, .allocate_message = "*** allocate error",
                           .number_columns = 3, .aborted_text = "aborted", .level_stop_text = "levels"};

void read_plain(folder_tree::Tree& tree) {
  using namespace folder_tree;
  const std::int32_t declared = write_listing_header(tree, plain);
  check_declared_count(plain, declared);
  read_directory_lines(tree, plain, declared);
  measure_tree(tree, plain);
  finish_tree(tree, plain, {});
}

void read_numbered(folder_tree::Tree& tree, const ProgramId& prog) {
  using namespace folder_tree;
  read_numbered_listing(tree, prog);
  measure_tree(tree, prog, read_numbers);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The listings have fixed names in the working directory.
  fuzz::set_up_in_scratch_dir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const ProgramId& prog = data[0] % 3 == 0 ? plain : data[0] % 3 == 1 ? sizes : counts;
  fuzz::write_input(std::string(prog.listing), data + 1, size - 1);
  folder_tree::Tree tree;
  try {
    if (prog.number_columns == 0) {
      read_plain(tree);
    } else {
      read_numbered(tree, prog);
    }
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
  return 0;
}

// The second file's class, then the checks that the two files' data can be
// compared, on the saved headers.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "programs/compare_files/compare_files.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace compare_files {
namespace {

// The last line of a stop on headers whose data cannot be compared.
constexpr std::string_view unpossible = "*** comparison unpossible !";

// The size of a regular file; none for a pipe or a device.
std::optional<std::uintmax_t> bytes_of(const std::string& answer) {
  const std::filesystem::path path{std::string(rt::trim_right(answer))};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t n = std::filesystem::file_size(path, ec);
  return ec ? std::nullopt : std::optional<std::uintmax_t>(n);
}

// Each component compared gets its statistics: a header without blocks, or
// with a data type the reader does not size, may announce any number of
// them. A component takes one byte at least: a count above the sizes of
// both files describes neither.
void check_component_count(const Run& run) {
  const std::optional<std::uintmax_t> one = bytes_of(run.file1), two = bytes_of(run.file2);
  if (!one || !two || run.mindim <= 0) return;
  if (static_cast<std::uintmax_t>(run.mindim) <= std::max(*one, *two)) return;
  rt::abort_with({rt::list_line("*** error, DATA_DIMENSION(1) announces " + std::to_string(run.mindim) +
                                 " components, more than the files can hold (" +
                                 std::to_string(std::max(*one, *two)) + " bytes)"),
                  rt::list_line("    no file written")},
                 aborted_text);
}

}  // namespace

void check_second_class() {
  if (!rt::same_text(zsf::manda_param.file_class, "VecTime"))
    rt::abort_with({rt::list_line(" *** currently, only ZSF VecTime can be compared... Sorry")}, aborted_text);
}

void check_compatibility(Run& run) {
  const zsf::mandatory_param& m1 = run.saved.manda_param1;
  const zsf::mandatory_param& m2 = run.saved.manda_param2;
  rt::print(std::string(72, '-'));
  timelib::print_date_time("Indexed data comparison");
  run.mindim = m1.data_dimension[0];
  if (m1.data_dimension[0] != m2.data_dimension[0]) {
    rt::print("DATA_DIMENSION(1) file1 =", m1.data_dimension[0]);
    rt::print("DATA_DIMENSION(1) file2 =", m2.data_dimension[0]);
    run.mindim = std::min(m1.data_dimension[0], m2.data_dimension[0]);
    rt::print("*** comparison will be done ONLY on first ", run.mindim, " components !");
  }
  if (m1.data_dimension[1] != m2.data_dimension[1])
    rt::abort_with({rt::list_line("DATA_DIMENSION(2) file1 =", m1.data_dimension[1]),
                    rt::list_line("DATA_DIMENSION(2) file2 =", m2.data_dimension[1]), rt::list_line(unpossible)},
                   aborted_text);
  if (m1.block_number != m2.block_number)
    rt::abort_with({rt::list_line("BLOCK_NUMBER file1 =", m1.block_number),
                    rt::list_line("BLOCK_NUMBER file2 =", m2.block_number), rt::list_line(unpossible)},
                   aborted_text);
  if (m1.data_type != m2.data_type)
    rt::abort_with(
        {rt::list_line("DATA_TYPE file1 =", m1.data_type), rt::list_line("DATA_TYPE file2 =" + m2.data_type)},
        aborted_text);
  check_component_count(run);
}

}  // namespace compare_files

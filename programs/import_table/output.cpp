// The output path and the file written through the library's four writers.
#include <new>
#include <string>

#include "programs/import_table/import_table.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace import_table {

std::string output_path(std::string_view flat_name) {
  // The first dot counts, wherever it is: "a.b.flat" gives "a.zsf" and "./t.flat" gives ".zsf".
  // Without a dot the stem is empty and the path is "zsf".
  const std::size_t dot = flat_name.find('.');
  const std::string_view stem = dot == std::string_view::npos ? std::string_view() : flat_name.substr(0, dot + 1);
  return rt::fit(std::string(stem) + "zsf", name_length);
}

// read_table calls this before it opens the table, so out_path must be set by then.
void refuse_output_over_table(const Run& run) {
  if (!rt::output_is_input(run.flat_name, run.out_path)) return;
  rt::abort_with(
      {rt::list_line("*** the output file ", rt::trim_right(run.out_path), " would replace the table itself")},
      aborted_text);
}

void fill_data_arrays(const Run& run) {
  const auto n = static_cast<std::int64_t>(run.indexes.size());
  // A failed request ends the run as an unchecked memory request does.
  if (!zsf::data_index.allocate(n) || !zsf::r_data_vector.allocate(3, n)) throw std::bad_alloc();
  // The library arrays count from 1 with the component first; the run's vectors count from 0 with
  // the record first.
  for (std::int64_t i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    zsf::data_index(i) = run.indexes[k];
    for (std::int64_t c = 1; c <= 3; ++c) zsf::r_data_vector(c, i) = run.vectors[k][static_cast<std::size_t>(c - 1)];
  }
}

void write_file(const Run& run) {
  // Only this call receives the path; the three after it know just the unit, so it comes first.
  zsf::zsf_w_metadata(output_unit, run.out_path);
  zsf::zsf_w_const_data(output_unit);
  zsf::zsf_w_indexed_data(output_unit);
  zsf::zsf_w_tail(output_unit);
}

}  // namespace import_table

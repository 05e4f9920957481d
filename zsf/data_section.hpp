// What a file can hold, checked before the indexed-data reader allocates its
// arrays from the header's BLOCK_NUMBER and DATA_DIMENSION.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zsf::detail {

// The data section of a regular file as the reader will meet it: its bytes
// from the first line after "START INDEXED_DATA" and its blank lines, and
// the index width z of that line (columns up to its first "Z", 0 if none).
struct data_section {
  bool known = false;          // a regular file, whose size is file_bytes
  std::int64_t file_bytes = 0;
  bool has_blocks = false;     // a non-blank line follows the marker: the rest is known
  std::int64_t bytes = 0;
  std::size_t z = 0;
};
data_section survey_data_section(int ifc);

// Refuses, with the reader's messages and stop, a header whose block count
// or dimensions the file cannot hold, or whose arrays would take far more
// memory than the file's size. Returns the number of blocks the data section
// can hold (0 when that cannot be known): the reader reserves room for them
// and stores blocks as it reads them, so a short file never makes it
// allocate much more than its own size.
std::int64_t check_sizes_before_allocation(int ifc);

}  // namespace zsf::detail

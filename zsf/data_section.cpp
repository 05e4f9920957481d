#include "zsf/data_section.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/fixed_text.hpp"
#include "runtime/free_input.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "zsf/data_def.hpp"
#include "zsf/internal.hpp"
#include "zsf/param_def.hpp"

namespace zsf::detail {
namespace {

// A few blocks of any shape are always allowed in memory; beyond that the
// arrays may take at most this many times the size of the file.
constexpr std::int64_t memory_floor = std::int64_t{64} << 20;
constexpr std::int64_t memory_per_file_byte = 8;

// Storage of one stored text of `len` characters, its heap block included.
constexpr std::int64_t text_bytes(std::int64_t len) {
  return static_cast<std::int64_t>(sizeof(std::string)) + (len < 16 ? 0 : (len + 1 + 15) / 16 * 16);
}

class file_lines {
 public:
  explicit file_lines(const std::string& path) : f_(rt::units::open_regular_file(path)) {}
  ~file_lines() {
    if (f_) std::fclose(f_);
    std::free(buffer_);
  }
  file_lines(const file_lines&) = delete;
  file_lines& operator=(const file_lines&) = delete;
  bool open() const { return f_ != nullptr; }
  // The next line, cut to line_len as the reader cuts it; `start` receives
  // its offset in the file.
  bool next(std::string_view& line, std::int64_t& start) {
    start = offset_;
    const ssize_t got = getline(&buffer_, &capacity_, f_);
    if (got < 0) return false;
    offset_ += got;
    std::size_t n = static_cast<std::size_t>(got);
    if (n > 0 && buffer_[n - 1] == '\n') --n;
    if (n > 0 && buffer_[n - 1] == '\r') --n;
    line = std::string_view(buffer_, std::min(n, line_len));
    return true;
  }

 private:
  std::FILE* f_;
  char* buffer_ = nullptr;
  std::size_t capacity_ = 0;
  std::int64_t offset_ = 0;
};

[[noreturn]] void stop_reading() {
  rt::print("*** error ZSF_R_indexed_data");
  rt::print("    program aborted !!!");
  rt::stop_error(stop_r_indexed);
}

[[noreturn]] void refuse(std::string_view why) {
  const mandatory_param& m = manda_param;
  rt::print("*** error ZSF_R_indexed_data");
  rt::print("    BLOCK_NUMBER=", m.block_number);
  rt::print("    DATA_DIMENSION=", m.data_dimension[0], m.data_dimension[1]);
  rt::print(why);
  stop_reading();
}

// The fewest bytes a block can take in the data section. A line shorter than
// the index width still makes a block (its index is blank-padded), so only
// values bound it: those of a vector follow the index and its extension on
// the block's line; a matrix needs its header line and one more line.
std::int64_t least_block_bytes(block_kind kind, bool with_values, std::size_t z, std::int32_t ext_len) {
  if (!with_values) return 1;
  if (kind == block_kind::matrix) return 3;
  return static_cast<std::int64_t>(z) + (ext_len > 0 ? std::int64_t{ext_len} + 1 : std::int64_t{0}) + 3;
}

// Memory the arrays take for one block.
std::int64_t block_memory(std::int64_t values_per_block, std::int32_t ext_len) {
  return text_bytes(index_len) + (ext_len != 0 ? text_bytes(status_len) : text_bytes(0)) +
         static_cast<std::int64_t>(sizeof(float)) + 4 * values_per_block;
}

}  // namespace

data_section survey_data_section(int ifc) {
  data_section s;
  const std::string path = rt::units::path_of(ifc);
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
  file_lines lines(path);
  if (!lines.open()) return s;
  std::string_view line;
  std::int64_t start = 0;
  bool in_data = false;
  while (lines.next(line, start)) {
    if (!in_data) {
      in_data = rt::starts_with(line, data_marker);
      continue;
    }
    if (rt::len_trim(line) == 0) continue;
    const std::size_t p = line.find('Z');
    s.z = p == std::string_view::npos ? 0 : p + 1;
    s.bytes = static_cast<std::int64_t>(st.st_size) - start;
    s.has_blocks = true;
    break;
  }
  s.file_bytes = static_cast<std::int64_t>(st.st_size);
  s.known = true;
  return s;
}

std::int64_t check_sizes_before_allocation(int ifc) {
  const mandatory_param& m = manda_param;
  const std::int64_t n = m.block_number;
  if (n < 1) {
    rt::print("*** error ZSF_R_indexed_data");
    rt::print("    BLOCK_NUMBER=", m.block_number);
    rt::print("    no block to read: BLOCK_NUMBER must be at least 1");
    stop_reading();
  }
  const block_kind kind = kind_of_class(m.file_class);
  if (is(m.file_class, "Image")) {
    rt::print("*** error ZSF_R_indexed_data");
    rt::print("    FILE_CLASS =", trimmed(m.file_class));
    rt::print("    no data array exists for this class");
    stop_reading();
  }
  const std::int64_t d1 = m.data_dimension[0], d2 = m.data_dimension[1];
  const bool uses_d1 = kind != block_kind::none && (is(m.data_type, "INT") || is(m.data_type, "FLT"));
  const bool uses_d2 = uses_d1 && kind == block_kind::matrix;
  if ((uses_d1 && d1 < 0) || (uses_d2 && d2 < 0)) {
    rt::print("*** error ZSF_R_indexed_data");
    rt::print("    DATA_DIMENSION=", m.data_dimension[0], m.data_dimension[1]);
    rt::print("    a dimension is negative");
    stop_reading();
  }
  const data_section section = survey_data_section(ifc);
  if (!section.known) return 0;
  const std::int64_t per_block = (uses_d1 ? d1 : 1) * (uses_d2 ? d2 : 1);
  const bool too_many = n > section.file_bytes || (per_block > 0 && n > section.file_bytes / per_block);
  if (too_many) refuse("    the file is too short to hold that many blocks and values");
  // Without a first block line the reader stops at block 1.
  const std::int64_t values = uses_d1 ? per_block : 0;
  const std::int64_t least = least_block_bytes(kind, values > 0, section.z, m.index_extension_length);
  // The last line may lack its newline: one byte more than the section has.
  const std::int64_t can_hold = section.has_blocks ? std::min(n, (section.bytes + 1) / least) : 0;
  const std::int64_t budget = std::max(memory_floor, memory_per_file_byte * section.file_bytes);
  // The reader also keeps one target per value of a block (a repeat count
  // can fill millions of values from a few characters).
  const std::int64_t targets = section.has_blocks ? values * static_cast<std::int64_t>(sizeof(rt::FreeTarget)) : 0;
  const std::int64_t block_bytes = block_memory(values, m.index_extension_length);
  if (targets > budget || can_hold > (budget - targets) / block_bytes)
    refuse("    the arrays for that many blocks would take more than 8 times the size of the file in memory");
  return can_hold;
}

}  // namespace zsf::detail

// The reader of the INDEXED_DATA section: the header's block count and
// dimensions checked against what the file can hold, then one block at a
// time. Lines are read into buffers that live for the whole call.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/free_input.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "zsf/data_def.hpp"
#include "zsf/data_section.hpp"
#include "zsf/internal.hpp"
#include "zsf/lib_rw_zsf.hpp"
#include "runtime/plain_values.hpp"

namespace zsf {
namespace {

using detail::block_kind;
using detail::is;
using detail::trimmed;

constexpr float no_phase = -999.99f;
constexpr std::int64_t max_reserved_targets = std::int64_t{1} << 20;

// Lines of the unit for values that span lines, read into one kept buffer.
class block_lines : public rt::LineFeed {
 public:
  explicit block_lines(int ifc) : ifc_(ifc) {}
  bool next(std::string_view& line) override {
    if (!rt::units::read_raw_line(ifc_, buffer_)) return false;
    if (buffer_.size() > detail::line_len) buffer_.resize(detail::line_len);
    line = buffer_;
    return true;
  }

 private:
  int ifc_;
  std::string buffer_;
};

// What reading every block needs, set up once for the section.
struct section_reader {
  explicit section_reader(int unit) : ifc(unit), feed(unit) {}
  int ifc;
  block_kind kind = block_kind::none;
  bool integers = false;
  bool typed = false;           // DATA_TYPE INT or FLT: the blocks hold values
  std::int32_t ext_len = 0;     // INDEX_EXTENSION_LENGTH
  bool phase_rule = false;      // the extension holds a phase
  std::string data_read_fmt;    // shown in the messages only
  std::string work_fmt;         // the working extension format
  rt::fmt::Format ext_fmt;
  std::size_t z = 0;            // columns of the index: up to the first line's first "Z"
  std::string line;             // the current line, cut to 255 characters (not padded)
  bool have_line = false;       // `line` holds block 1, read while skipping blank lines
  std::string ext_text = std::string(status_len, ' ');
  std::vector<rt::FreeTarget> targets;
  block_lines feed;
};

// ---- reporters of each failure ------------------------------------------------

[[noreturn]] void reader_stop() {
  rt::print("*** error ZSF_R_indexed_data");
  rt::print("    program aborted !!!");
  rt::stop_error(detail::stop_r_indexed);
}

[[noreturn]] void report_extension_past_the_line(std::int32_t i, std::int32_t ext_len) {
  rt::print("*** error ZSF_R_indexed_data");
  rt::print("    error reading file at block # ", i);
  rt::print("    INDEX_EXTENSION_LENGTH=", ext_len);
  rt::print("    the index extension does not fit in a line of 255 characters");
  reader_stop();
}

[[noreturn]] void report_unreadable_extension(const section_reader& r, std::int32_t i) {
  const mandatory_param& m = manda_param;
  rt::print("*** error ZSF_R_indexed_data");
  rt::print("    error reading file at block # ", i);
  rt::print("    FILE_CLASS =", trimmed(m.file_class));
  rt::print("    DATA_TYPE  =", trimmed(m.data_type));
  rt::print("    data_format=", trimmed(r.data_read_fmt));
  rt::print("    ind_e_label=", trimmed(m.index_extension_label));
  rt::print("    error in reading ind_ext:");
  rt::print("    ind_ext    =", trimmed(r.ext_text));
  rt::print("    work_fmt   =", trimmed(r.work_fmt));
  reader_stop();
}

[[noreturn]] void report_unreadable_values(const section_reader& r, std::int32_t i, std::string_view values) {
  const mandatory_param& m = manda_param;
  rt::print("*** error ZSF_R_indexed_data");
  rt::print("    error reading file at block # ", i);
  rt::print("    FILE_CLASS= ", trimmed(m.file_class));
  rt::print("    DATA_TYPE = ", trimmed(m.data_type));
  rt::print("    data_format=", trimmed(r.data_read_fmt));
  rt::print("    ligne(ipos2:255)=", trimmed(values));
  reader_stop();
}

[[noreturn]] void report_end_of_file(std::int32_t i) {
  rt::print();
  rt::print("*** error ZSF_R_indexed_data");
  rt::print("          EOF encountered at # bloc ", i);
  rt::print("          last 4 index are:");
  for (std::int32_t k = i - 4; k <= i - 1; ++k)
    if (k >= 1) rt::print("          ", k, trimmed(data_index(k)));
  reader_stop();
}

[[noreturn]] void report_index_mismatch(std::string_view header_label, std::string_view header_value,
                                        std::string_view index_label, std::string_view index,
                                        std::string_view advice) {
  rt::print("*** error ZSF_R_indexed_data");
  rt::print(header_label, trimmed(header_value));
  rt::print(index_label, index);
  rt::print();
  rt::print("    these two values should be identical !!!");
  rt::print(advice);
  reader_stop();
}

// ---- one block ------------------------------------------------------------------

std::size_t first_z(std::string_view line) {
  const std::size_t p = line.find('Z');
  return p == std::string_view::npos ? 0 : p + 1;
}

// The next line of the unit into r.line, cut to 255 characters. It is not
// padded: every column read past its end reads as blanks (column_text).
bool next_line(section_reader& r) {
  std::string_view view;
  if (!rt::units::read_line_view(r.ifc, view)) return false;
  r.line.assign(view.substr(0, std::min(view.size(), detail::line_len)));
  return true;
}

// Columns [from, from + len) of the line; what lies past its end is blank.
std::string_view column_text(std::string_view line, std::size_t from, std::size_t len) {
  return from < line.size() ? line.substr(from, len) : std::string_view();
}

// The index extension of block i into status(i) (and phase(i)); returns the
// 0-based column where the values start.
std::size_t read_extension(section_reader& r, std::int32_t i) {
  const std::size_t from = r.z + 1;
  if (r.ext_len < 0 || from + static_cast<std::size_t>(r.ext_len) > detail::line_len)
    report_extension_past_the_line(i, r.ext_len);
  rt::fit_into(r.ext_text, column_text(r.line, from, static_cast<std::size_t>(r.ext_len)), status_len);
  const rt::FreeTarget ext_targets[2] = {rt::free_target(rt::TextField{status(i), status_len}),
                                         rt::free_target(phase(i))};
  const std::size_t count = r.phase_rule ? 2 : 1;
  if (!r.ext_fmt.valid() ||
      rt::fmt::read(r.ext_text, r.ext_fmt, std::span<const rt::FreeTarget>(ext_targets, count)) != rt::ReadStatus::ok)
    report_unreadable_extension(r, i);
  return r.z + static_cast<std::size_t>(r.ext_len) + 2;
}

// The values of block i: from the rest of its line (vector) or from the
// lines that follow (matrix). False when the file ends first.
bool read_values(section_reader& r, std::int32_t i, std::size_t values_start) {
  const std::string_view values = column_text(r.line, values_start, std::string_view::npos);
  r.targets.clear();
  rt::ReadStatus st;
  if (r.kind == block_kind::vector) {
    // The usual line of plain numbers goes straight into the block.
    if (r.integers ? rt::read_plain_values(values, i_data_vector.block(i))
                   : rt::read_plain_values(values, r_data_vector.block(i)))
      return true;
    if (r.integers) {
      for (std::int32_t& v : i_data_vector.block(i)) r.targets.push_back(rt::free_target(v));
    } else {
      for (float& v : r_data_vector.block(i)) r.targets.push_back(rt::free_target(v));
    }
    st = rt::read_free(values, r.targets);
  } else {
    if (r.integers) {
      for (std::int32_t& v : i_data_matrix.block(i)) r.targets.push_back(rt::free_target(v));
    } else {
      for (float& v : r_data_matrix.block(i)) r.targets.push_back(rt::free_target(v));
    }
    st = rt::read_free(r.feed, r.targets);
    if (st == rt::ReadStatus::end) return false;
  }
  if (st != rt::ReadStatus::ok) report_unreadable_values(r, i, values);
  return true;
}

// Block i of the arrays this read allocated, stored as it is reached.
void store_block(const section_reader& r, std::int32_t i) {
  data_index.grow_to(i);
  status.grow_to(i);
  phase.grow_to(i);
  if (!r.typed) return;
  if (r.kind == block_kind::vector) {
    if (r.integers) {
      i_data_vector.grow_to(i);
    } else {
      r_data_vector.grow_to(i);
    }
  } else if (r.kind == block_kind::matrix) {
    if (r.integers) {
      i_data_matrix.grow_to(i);
    } else {
      r_data_matrix.grow_to(i);
    }
  }
}

// Reads block i; false when the file ends before it is whole.
bool read_block(section_reader& r, std::int32_t i) {
  if (!r.have_line && !next_line(r)) return false;
  r.have_line = false;
  store_block(r, i);
  if (i == 1) {
    r.z = first_z(r.line);
    rt::print("    data(index(1)  =", std::string_view(r.line).substr(0, r.z));
    rt::print("    position of \"Z\" separator in index :", static_cast<std::int32_t>(r.z));
  }
  rt::fit_into(data_index(i), std::string_view(r.line).substr(0, r.z), index_len);
  std::size_t values_start = r.z + 1;
  if (r.ext_len != 0) {
    values_start = read_extension(r, i);
  } else {
    phase(i) = no_phase;
  }
  if (!r.typed || r.kind == block_kind::none) return true;
  return read_values(r, i, values_start);
}

// ---- the section ------------------------------------------------------------------

// The unit just after "START INDEXED_DATA" and past the blank lines that
// follow it, with their console notes.
void position_at_first_block(section_reader& r) {
  get_pos("START INDEXED_DATA", r.ifc);
  rt::print("    keyword START INDEXED_DATA found, OK");
  bool skipped = false;
  r.line.reserve(detail::line_len + 1);
  while (next_line(r)) {
    if (rt::len_trim(r.line) != 0) {
      r.have_line = true;
      break;
    }
    skipped = true;
  }
  rt::print(skipped ? "    blank line founf after START INDEXED_DATA, ignored"
                    : "    no blank line aftet START INDEXED_DATA, OK");
}

// The extension's working format: its read form with the first quoted comma
// (past column 2) turned into "1x".
void set_extension_format(section_reader& r, std::string_view ext_read_fmt) {
  r.work_fmt = ext_read_fmt;
  const std::size_t q = r.work_fmt.find("\",\"");
  if (q != std::string::npos && q + 1 > 2) r.work_fmt.replace(q, 3, "1x");
  std::int32_t ipha = 0;
  r.phase_rule = detail::holds_phase(ipha);
  if (r.ext_len != 0) r.ext_fmt = rt::fmt::Format::parse(r.work_fmt);
}

void check_first_and_last_index(std::int32_t n) {
  const mandatory_param& m = manda_param;
  if (!rt::same_text(m.block_first_index, data_index(1)))
    report_index_mismatch("    BLOCK_FIRST_INDEX=", m.block_first_index, "    data_index(1)    =", data_index(1),
                          "    Check INDEX_FORMAT and DATA_FORMAT in zsf file");
  if (!rt::same_text(m.block_last_index, data_index(n)))
    report_index_mismatch("    BLOCK_LAST_INDEX =", m.block_last_index, "    data_index(fin)  =", data_index(n),
                          "    Check INDEX_FORMAT & DATA_FORMAT in zsf file");
}

}  // namespace

void zsf_r_indexed_data(int ifc) {
  const mandatory_param& m = manda_param;
  detail::print_rule72();
  rt::print("Reading indexed data");
  detail::allocate_arrays_as_read(detail::check_sizes_before_allocation(ifc));
  section_reader r(ifc);
  std::string ext_read_fmt;
  zsf_format_w_to_r(m.data_format, r.data_read_fmt);
  zsf_format_w_to_r(m.index_extension_format, ext_read_fmt);
  const std::int32_t n = m.block_number;
  rt::print();
  rt::print("Reading indexed data, nb. block to read=", n);
  rt::print("Please wait...");
  position_at_first_block(r);

  r.ext_len = m.index_extension_length;
  set_extension_format(r, ext_read_fmt);
  r.kind = detail::kind_of_class(m.file_class);
  r.integers = is(m.data_type, "INT");
  r.typed = r.integers || is(m.data_type, "FLT");
  if (r.typed && r.kind != block_kind::none) {
    // One target per value of a block, kept for every block.
    const std::int64_t d2 = r.kind == block_kind::matrix ? m.data_dimension[1] : 1;
    const std::int64_t values = std::int64_t{m.data_dimension[0]} * d2;
    if (values > 0 && values <= max_reserved_targets) r.targets.reserve(static_cast<std::size_t>(values));
  }
  for (std::int32_t i = 1; i <= n; ++i)
    if (!read_block(r, i)) report_end_of_file(i);

  rt::print("    data_index(fin)=", data_index(n));
  check_first_and_last_index(n);
  rt::print("done !");
}

}  // namespace zsf

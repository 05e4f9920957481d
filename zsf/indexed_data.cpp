// The INDEXED_DATA section: allocation of the data arrays and the block
// writer (the reader is in indexed_reader.cpp). Lines are written from
// buffers that live for the whole call: nothing is allocated per block.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "zsf/data_def.hpp"
#include "zsf/internal.hpp"
#include "zsf/lib_rw_zsf.hpp"

namespace zsf {
namespace {

using detail::is;
using detail::trimmed;

using detail::block_kind;
using detail::holds_phase;
using detail::kind_of_class;

// The message number is the index into the table, whose empty first entry lets the numbering start
// at 1. Callers use 2 for vector data, 4 for matrix data and 6 for the index, phase and status
// lists.
[[noreturn]] void allocation_stop(int message) {
  static constexpr std::string_view texts[] = {
      "",
      "*** lib_rw_zsf/zsf_allocate_data_arrays: 1-deallocate failed ***",
      "*** lib_rw_zsf/zsf_allocate_data_arrays: 2-Not enough memory ***",
      "*** lib_rw_zsf/zsf_allocate_data_arrays: 3-deallocate failed ***",
      "*** lib_rw_zsf/zsf_allocate_data_arrays: 4-Not enough memory ***",
      "*** lib_rw_zsf/zsf_allocate_data_arrays: 5-deallocate failed ***",
      "*** lib_rw_zsf/zsf_allocate_data_arrays: 6-Not enough memory ***",
  };
  rt::stop_error(texts[message]);
}

// ---- writer ----------------------------------------------------------------

[[noreturn]] void writer_stop(int ifc, std::string_view what, std::string_view text) {
  rt::print("*** zsf_W_indexed_data : ", what, text);
  rt::print("    program aborted !!!");
  // The unit is closed and its file deleted before the stop, so a failure halfway through the
  // blocks leaves no truncated file.
  rt::units::close_delete(ifc);
  rt::stop_error(detail::stop_w_indexed);
}

// Formats are parsed once, before the first block, and reused for each one. An invalid text
// therefore stops the writer before any block is written.
rt::fmt::Format parse_or_stop(int ifc, std::string_view text) {
  rt::fmt::Format f = rt::fmt::Format::parse(trimmed(text));
  if (!f.valid()) writer_stop(ifc, "invalid format text: ", trimmed(text));
  return f;
}

// The formatted text of one VecTime part, without its newline; a format that
// needs more than one line for it stops the writer.
std::string_view untrimmed_line(int ifc, const std::string& out, std::string_view what) {
  std::string_view s(out);
  // Only the final newline is taken off. One that remains means that the format spread its values
  // over several lines, which cannot be joined into a single VecTime line.
  if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
  if (s.find('\n') != std::string_view::npos) writer_stop(ifc, what, " needs more than one line for a block");
  return s;
}

// For the index and the values, whose padding does not matter to the reader. The extension goes
// through untrimmed_line instead.
std::string_view one_line(int ifc, const std::string& out, std::string_view what) {
  return trimmed(untrimmed_line(ifc, out, what));
}

// Settings and buffers for one call of zsf_w_indexed_data, which fills them before the first
// block. Vector blocks use index_fmt, ext_fmt and data_fmt one after the other; matrix blocks use
// header_fmt and data_fmt.
struct block_writer {
  int ifc;
  block_kind kind;
  bool integers;
  // Set from INDEX_EXTENSION_LENGTH and used for vector blocks, whereas ext_none comes from the
  // format text "none" and is used for matrix blocks.
  bool with_extension;
  bool ext_none;
  bool phase_rule;
  rt::fmt::Format index_fmt, data_fmt, header_fmt, ext_fmt;
  // Holds exactly one item per value of a block. It is sized once by the caller, and fill_values
  // overwrites it in place.
  std::vector<rt::fmt::Item> items;
  std::string text, ext_text, data_text, line;

  // Builds one line from index, extension and values, formatted separately. With a 27-character
  // index ending in "Z" and an extension of 10, the commas fall in zero-based columns 27 and 38
  // and the values start in column 39, which is where the reader computes them to be (27 + 10 +
  // 2). Without an extension no comma is added here, and the reader skips one column after the
  // index.
  void vector_block(std::int64_t i) {
    text.clear();
    const rt::fmt::Item idx = rt::fmt::item(std::string_view(data_index(i)));
    rt::fmt::write(text, index_fmt, std::span<const rt::fmt::Item>(&idx, 1));
    // Trimming the index puts the next character right after its last one, and the reader counts
    // its columns from the "Z" there.
    line.assign(one_line(ifc, text, "INDEX_FORMAT"));
    if (with_extension) {
      rt::fmt::Item ext[2] = {rt::fmt::item(std::string_view(std::as_const(status)(i))), rt::fmt::item(0.0f)};
      std::size_t count = 1;
      if (phase_rule) ext[count++] = rt::fmt::item(phase(i));
      ext_text.clear();
      rt::fmt::write(ext_text, ext_fmt, std::span<const rt::fmt::Item>(ext, count));
      // The extension keeps its whole formatted width, trailing blanks
      // included: the reader takes it from fixed columns.
      line += ',';
      line += untrimmed_line(ifc, ext_text, "INDEX_EXTENSION_FORMAT");
      line += ',';
    }
    fill_values(i);
    data_text.clear();
    rt::fmt::write(data_text, data_fmt, items);
    line += one_line(ifc, data_text, "DATA_FORMAT");
    // The reader cuts lines to this same length, so a longer line would lose values when read
    // back.
    if (line.size() > detail::line_len) writer_stop(ifc, "a block line is longer than 255 characters", "");
    rt::units::write_line(ifc, line);
  }

  // Writes a header line, then the values over as many lines as DATA_FORMAT makes of them. Both
  // are gathered in the same buffer, which is cleared only once, and go to the unit in one call.
  void matrix_block(std::int64_t i, bool spectrogram) {
    rt::fmt::Item head[3] = {rt::fmt::item(std::string_view(data_index(i))), rt::fmt::item(0.0f),
                             rt::fmt::item(0.0f)};
    std::size_t count = 1;
    // Phase is added only after status, because the items must follow the order of the fields in
    // the header format. A Spectrogram gets its index alone.
    if (!spectrogram && !ext_none && status.allocated()) {
      head[count++] = rt::fmt::item(std::string_view(std::as_const(status)(i)));
      if (phase.allocated() && phase_rule) head[count++] = rt::fmt::item(phase(i));
    }
    text.clear();
    rt::fmt::write(text, header_fmt, std::span<const rt::fmt::Item>(head, count));
    fill_values(i);
    rt::fmt::write(text, data_fmt, items);
    rt::units::write_text(ifc, text);
  }

  // Copies block i in its storage order, the same order in which the reader fills a block, so
  // values return to their places. The array chosen here must be the one whose extents sized
  // items.
  void fill_values(std::int64_t i) {
    std::size_t k = 0;
    if (kind == block_kind::vector) {
      if (integers) {
        for (std::int32_t v : i_data_vector.block(i)) items[k++] = rt::fmt::item(v);
      } else {
        for (float v : r_data_vector.block(i)) items[k++] = rt::fmt::item(v);
      }
    } else {
      if (integers) {
        for (std::int32_t v : i_data_matrix.block(i)) items[k++] = rt::fmt::item(v);
      } else {
        for (float v : r_data_matrix.block(i)) items[k++] = rt::fmt::item(v);
      }
    }
  }
};

}  // namespace

namespace {

// Allocates the arrays of the current header. With `as_read` they get their
// extents but no elements: the reader stores each block as it reaches it,
// having reserved room for `expected` blocks.
void allocate_arrays(bool as_read, std::int64_t expected) {
  const mandatory_param& m = manda_param;
  const std::int32_t n = m.block_number, d1 = m.data_dimension[0], d2 = m.data_dimension[1];
  // These helpers pick between full allocation and extents only, so both modes share the class and
  // type choices and the messages below. The block number is the last extent in each case.
  auto vector_of = [&](auto& a) { return as_read ? a.allocate_unfilled(d1, n, expected) : a.allocate(d1, n); };
  auto matrix_of = [&](auto& a) { return as_read ? a.allocate_unfilled(d1, d2, n, expected) : a.allocate(d1, d2, n); };
  auto list_of = [&](auto& a) { return as_read ? a.allocate_unfilled(n, expected) : a.allocate(n); };
  detail::print_rule72();
  rt::print("allocate arrays for data...");
  const block_kind kind = kind_of_class(m.file_class);
  const bool is_int = is(m.data_type, "INT"), is_flt = is(m.data_type, "FLT");
  // An unknown class, or a type other than INT or FLT, allocates no data array. The index, phase
  // and status lists are still allocated.
  if (kind == block_kind::vector) {
    if (is_int) {
      if (!vector_of(i_data_vector)) allocation_stop(2);
      rt::print("    I_data_vector allocated to ", d1, n);
    } else if (is_flt) {
      if (!vector_of(r_data_vector)) allocation_stop(2);
      rt::print("    R_data_vector allocated to ", d1, n);
    }
  } else if (kind == block_kind::matrix) {
    if (is_int) {
      if (!matrix_of(i_data_matrix)) allocation_stop(4);
      rt::print("    I_data_matrix allocated to ", d1, d2, n);
    } else if (is_flt) {
      if (!matrix_of(r_data_matrix)) allocation_stop(4);
      rt::print("    R_data_matrix allocated to ", d1, d2, n);
    }
  }
  if (!list_of(data_index) || !list_of(phase) || !list_of(status)) allocation_stop(6);
  try {
    // Blank texts take no storage until written: an index is stored as its
    // block is read, a status only for a file with an extension.
    data_index.fill_blank(index_len);
    status.fill_blank(status_len);
  } catch (const std::bad_alloc&) {
    // Both text lists are released before the stop, whichever of the two fills failed.
    data_index.release();
    status.release();
    allocation_stop(6);
  }
  rt::print("    data_index  allocated to ", n);
  rt::print("    phase       allocated to ", n);
  rt::print("    status      allocated to ", n);
  rt::print("done !");
}

}  // namespace

// The expected count is not used in this mode, so 0 is passed.
void zsf_allocate_data_arrays() { allocate_arrays(false, 0); }

namespace detail {

// The count is the one returned by check_sizes_before_allocation; the reader then extends the
// arrays with grow_to as it reaches each block.
void allocate_arrays_as_read(std::int64_t expected) { allocate_arrays(true, expected); }

}  // namespace detail

// Gives the extension format for writing and, through holds_phase, the value that tells whether a
// phase is written. With a phase, the first 1x becomes a quoted comma: "(a12,1x,f8.3)" gives
// "(a12,',',f8.3)", so status and phase are separated by a comma. On each early return fortmp
// already holds the unchanged format.
void test_pha(std::string& fortmp, std::int32_t& ipha) {
  const std::string& ext = manda_param.index_extension_format;
  fortmp = rt::fit(ext, par_len);
  if (!holds_phase(ipha)) return;
  // A format that already has a quoted comma in either quoting style needs no replacement.
  if (ext.find("\",\"") != std::string::npos || ext.find("','") != std::string::npos) return;
  std::size_t k = ext.find("1x");
  if (k == std::string::npos) k = ext.find("1X");
  if (k == std::string::npos) return;
  // The change is made on a copy, so the header's own INDEX_EXTENSION_FORMAT stays as given.
  std::string changed = ext;
  changed.replace(k, 2, "','");
  fortmp = rt::fit(changed, par_len);
}

void zsf_w_indexed_data(int ifc) {
  const mandatory_param& m = manda_param;
  const bool ext_none = is(m.index_extension_format, "none");
  // The outer parentheses join the parts into one format: "(a27)" and "(a12,1x,f8.3)" give
  // "((a27),1x,(a12,1x,f8.3))".
  const std::string header_text =
      ext_none ? "(" + std::string(trimmed(m.index_format)) + ")"
               : "(" + std::string(trimmed(m.index_format)) + ",1x," + std::string(trimmed(m.index_extension_format)) +
                     ")";
  detail::print_rule72();
  rt::print("Writing indexed data, nb. blocks=", m.block_number);
  rt::print("    fmt_block_header=", header_text);
  rt::print("    fmt_block_data  =", trimmed(m.data_format));
  rt::print("Please wait...");
  rt::print();
  if (m.block_number < 1) {
    rt::units::close_delete(ifc);  // no partial file is left behind
    rt::stop_error("***  zsf_W_indexed_data : no block to write");
  }
  rt::units::write_line(ifc, detail::dash_separator());
  rt::units::write_line(ifc, "START INDEXED_DATA");

  block_writer w{};
  w.ifc = ifc;
  w.kind = kind_of_class(m.file_class);
  w.integers = is(m.data_type, "INT");
  const bool typed = w.integers || is(m.data_type, "FLT");
  // The section marker is already written at this point, so an unknown class or type gives a
  // section without blocks and a normal return.
  if (w.kind == block_kind::none || !typed) {
    rt::print("Done !");
    return;
  }
  w.with_extension = m.index_extension_length != 0;
  w.ext_none = ext_none;
  std::string fortmp;
  std::int32_t ipha = 0;
  // Only vector blocks use fortmp; matrix headers keep the extension format as the header gives
  // it. The phase rule applies to both.
  test_pha(fortmp, ipha);
  w.phase_rule = ipha >= 1;
  w.data_fmt = parse_or_stop(ifc, m.data_format);
  if (w.kind == block_kind::vector) {
    w.index_fmt = parse_or_stop(ifc, m.index_format);
    if (w.with_extension) w.ext_fmt = parse_or_stop(ifc, fortmp);
  } else {
    w.header_fmt = parse_or_stop(ifc, header_text);
  }
  // Values per block come from the extents of the allocated array, not from the header: a vector
  // has extent 1, and a 3 by 1024 matrix has 3072 values. The arrays must therefore be allocated
  // before this call.
  const std::int64_t values = w.kind == block_kind::vector
                           ? (w.integers ? i_data_vector.extent(1) : r_data_vector.extent(1))
                           : (w.integers ? i_data_matrix.extent(1) * i_data_matrix.extent(2)
                                         : r_data_matrix.extent(1) * r_data_matrix.extent(2));
  w.items.assign(static_cast<std::size_t>(values), rt::fmt::item(0.0f));
  const bool spectrogram = is(m.file_class, "Spectrogram");
  // Blocks are numbered from 1, and the arrays must hold at least BLOCK_NUMBER of them.
  for (std::int64_t i = 1; i <= m.block_number; ++i) {
    if (w.kind == block_kind::vector) {
      w.vector_block(i);
    } else {
      w.matrix_block(i, spectrogram);
    }
  }
  rt::print("Done !");
}

}  // namespace zsf

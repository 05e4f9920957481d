// The INDEXED_DATA section: allocation of the data arrays, the block writer
// and the block reader. Lines are read into and written from buffers that
// live for the whole call: nothing is allocated per block.
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/free_input.hpp"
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

enum class block_kind { vector, matrix, none };

block_kind kind_of_class(std::string_view file_class) {
  if (is(file_class, "VecTime")) return block_kind::vector;
  if (is(file_class, "WaveForm") || is(file_class, "Spectrogram")) return block_kind::matrix;
  return block_kind::none;
}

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

bool holds_phase(std::int32_t& ipha) {
  const std::size_t p = manda_param.index_extension_label.find("Phase");
  ipha = p == std::string::npos ? 0 : static_cast<std::int32_t>(p + 1);
  if (is(manda_param.mission_name, "GEOS") && is(manda_param.experiment_mode, "POSITIONS")) ipha = 1;
  return ipha >= 1;
}

// ---- writer ----------------------------------------------------------------

[[noreturn]] void writer_stop(int ifc, std::string_view what, std::string_view text) {
  rt::print("*** zsf_W_indexed_data : ", what, text);
  rt::print("    program aborted !!!");
  rt::units::close_delete(ifc);
  rt::stop_error(detail::stop_w_indexed);
}

rt::fmt::Format parse_or_stop(int ifc, std::string_view text) {
  rt::fmt::Format f = rt::fmt::Format::parse(trimmed(text));
  if (!f.valid()) writer_stop(ifc, "invalid format text: ", trimmed(text));
  return f;
}

// The formatted text of one VecTime part, without its newline; a format that
// needs more than one line for it stops the writer.
std::string_view untrimmed_line(int ifc, const std::string& out, std::string_view what) {
  std::string_view s(out);
  if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
  if (s.find('\n') != std::string_view::npos) writer_stop(ifc, what, " needs more than one line for a block");
  return s;
}

std::string_view one_line(int ifc, const std::string& out, std::string_view what) {
  return trimmed(untrimmed_line(ifc, out, what));
}

struct block_writer {
  int ifc;
  block_kind kind;
  bool integers;
  bool with_extension;
  bool ext_none;
  bool phase_rule;
  rt::fmt::Format index_fmt, data_fmt, header_fmt, ext_fmt;
  std::vector<rt::fmt::Item> items;
  std::string text, ext_text, data_text, line;

  void vector_block(std::int64_t i) {
    text.clear();
    const rt::fmt::Item idx = rt::fmt::item(std::string_view(data_index(i)));
    rt::fmt::write(text, index_fmt, std::span<const rt::fmt::Item>(&idx, 1));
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
    if (line.size() > detail::line_len) writer_stop(ifc, "a block line is longer than 255 characters", "");
    rt::units::write_line(ifc, line);
  }

  void matrix_block(std::int64_t i, bool spectrogram) {
    rt::fmt::Item head[3] = {rt::fmt::item(std::string_view(data_index(i))), rt::fmt::item(0.0f),
                             rt::fmt::item(0.0f)};
    std::size_t count = 1;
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

// ---- reader ----------------------------------------------------------------

[[noreturn]] void reader_stop() {
  rt::print("*** error ZSF_R_indexed_data");
  rt::print("    program aborted !!!");
  rt::stop_error(detail::stop_r_indexed);
}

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

// File size in bytes of what is open on the unit (-1 when unknown).
std::int64_t file_bytes(int ifc) {
  const std::string path = rt::units::path_of(ifc);
  if (path.empty()) return -1;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  std::int64_t size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  std::fclose(f);
  return size;
}

// A header that asks for more blocks or values than the file can hold would
// make the arrays absurdly large before the early end is found: refuse it.
void check_sizes_before_allocation(int ifc) {
  const mandatory_param& m = manda_param;
  const std::int64_t n = m.block_number;
  if (n < 1) {
    rt::print("*** error ZSF_R_indexed_data");
    rt::print("    BLOCK_NUMBER=", m.block_number);
    rt::print("    no block to read: BLOCK_NUMBER must be at least 1");
    reader_stop();
  }
  const block_kind kind = kind_of_class(m.file_class);
  if (is(m.file_class, "Image")) {
    rt::print("*** error ZSF_R_indexed_data");
    rt::print("    FILE_CLASS =", trimmed(m.file_class));
    rt::print("    no data array exists for this class");
    reader_stop();
  }
  const std::int64_t d1 = m.data_dimension[0], d2 = m.data_dimension[1];
  const bool uses_d1 = kind != block_kind::none && (is(m.data_type, "INT") || is(m.data_type, "FLT"));
  const bool uses_d2 = uses_d1 && kind == block_kind::matrix;
  if ((uses_d1 && d1 < 0) || (uses_d2 && d2 < 0)) {
    rt::print("*** error ZSF_R_indexed_data");
    rt::print("    DATA_DIMENSION=", m.data_dimension[0], m.data_dimension[1]);
    rt::print("    a dimension is negative");
    reader_stop();
  }
  const std::int64_t bytes = file_bytes(ifc);
  if (bytes < 0) return;
  const std::int64_t per_block = (uses_d1 ? d1 : 1) * (uses_d2 ? d2 : 1);
  const bool too_many = n > bytes || (per_block > 0 && n > bytes / per_block);
  if (too_many) {
    rt::print("*** error ZSF_R_indexed_data");
    rt::print("    BLOCK_NUMBER=", m.block_number);
    rt::print("    DATA_DIMENSION=", m.data_dimension[0], m.data_dimension[1]);
    rt::print("    the file is too short to hold that many blocks and values");
    reader_stop();
  }
}

std::size_t first_z(std::string_view line) {
  const std::size_t p = line.find('Z');
  return p == std::string_view::npos ? 0 : p + 1;
}

}  // namespace

void zsf_allocate_data_arrays() {
  const mandatory_param& m = manda_param;
  const std::int32_t n = m.block_number, d1 = m.data_dimension[0], d2 = m.data_dimension[1];
  detail::print_rule72();
  rt::print("allocate arrays for data...");
  const block_kind kind = kind_of_class(m.file_class);
  const bool is_int = is(m.data_type, "INT"), is_flt = is(m.data_type, "FLT");
  if (kind == block_kind::vector) {
    if (is_int) {
      if (!i_data_vector.allocate(d1, n)) allocation_stop(2);
      rt::print("    I_data_vector allocated to ", d1, n);
    } else if (is_flt) {
      if (!r_data_vector.allocate(d1, n)) allocation_stop(2);
      rt::print("    R_data_vector allocated to ", d1, n);
    }
  } else if (kind == block_kind::matrix) {
    if (is_int) {
      if (!i_data_matrix.allocate(d1, d2, n)) allocation_stop(4);
      rt::print("    I_data_matrix allocated to ", d1, d2, n);
    } else if (is_flt) {
      if (!r_data_matrix.allocate(d1, d2, n)) allocation_stop(4);
      rt::print("    R_data_matrix allocated to ", d1, d2, n);
    }
  }
  if (!data_index.allocate(n) || !phase.allocate(n) || !status.allocate(n)) allocation_stop(6);
  try {
    data_index.fill(std::string(index_len, ' '));
    status.fill_blank(status_len);  // stored only for a file with an extension
  } catch (const std::bad_alloc&) {
    data_index.release();
    status.release();
    allocation_stop(6);
  }
  rt::print("    data_index  allocated to ", n);
  rt::print("    phase       allocated to ", n);
  rt::print("    status      allocated to ", n);
  rt::print("done !");
}

void test_pha(std::string& fortmp, std::int32_t& ipha) {
  const std::string& ext = manda_param.index_extension_format;
  fortmp = rt::fit(ext, par_len);
  if (!holds_phase(ipha)) return;
  if (ext.find("\",\"") != std::string::npos || ext.find("','") != std::string::npos) return;
  std::size_t k = ext.find("1x");
  if (k == std::string::npos) k = ext.find("1X");
  if (k == std::string::npos) return;
  std::string changed = ext;
  changed.replace(k, 2, "','");
  fortmp = rt::fit(changed, par_len);
}

void zsf_w_indexed_data(int ifc) {
  const mandatory_param& m = manda_param;
  const bool ext_none = is(m.index_extension_format, "none");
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
  if (w.kind == block_kind::none || !typed) {
    rt::print("Done !");
    return;
  }
  w.with_extension = m.index_extension_length != 0;
  w.ext_none = ext_none;
  std::string fortmp;
  std::int32_t ipha = 0;
  test_pha(fortmp, ipha);
  w.phase_rule = ipha >= 1;
  w.data_fmt = parse_or_stop(ifc, m.data_format);
  if (w.kind == block_kind::vector) {
    w.index_fmt = parse_or_stop(ifc, m.index_format);
    if (w.with_extension) w.ext_fmt = parse_or_stop(ifc, fortmp);
  } else {
    w.header_fmt = parse_or_stop(ifc, header_text);
  }
  const std::int64_t values = w.kind == block_kind::vector
                           ? (w.integers ? i_data_vector.extent(1) : r_data_vector.extent(1))
                           : (w.integers ? i_data_matrix.extent(1) * i_data_matrix.extent(2)
                                         : r_data_matrix.extent(1) * r_data_matrix.extent(2));
  w.items.assign(static_cast<std::size_t>(values), rt::fmt::item(0.0f));
  const bool spectrogram = is(m.file_class, "Spectrogram");
  for (std::int64_t i = 1; i <= m.block_number; ++i) {
    if (w.kind == block_kind::vector) {
      w.vector_block(i);
    } else {
      w.matrix_block(i, spectrogram);
    }
  }
  rt::print("Done !");
}

void zsf_r_indexed_data(int ifc) {
  const mandatory_param& m = manda_param;
  detail::print_rule72();
  rt::print("Reading indexed data");
  check_sizes_before_allocation(ifc);
  zsf_allocate_data_arrays();
  std::string data_read_fmt, ext_read_fmt;
  zsf_format_w_to_r(m.data_format, data_read_fmt);
  zsf_format_w_to_r(m.index_extension_format, ext_read_fmt);
  const std::int32_t n = m.block_number;
  rt::print();
  rt::print("Reading indexed data, nb. block to read=", n);
  rt::print("Please wait...");
  get_pos("START INDEXED_DATA", ifc);
  rt::print("    keyword START INDEXED_DATA found, OK");

  std::string line;
  line.reserve(detail::line_len + 1);
  bool skipped = false;
  bool have_line = false;
  while (rt::units::read_line(ifc, line, detail::line_len)) {
    if (rt::len_trim(line) != 0) {
      have_line = true;
      break;
    }
    skipped = true;
  }
  rt::print(skipped ? "    blank line founf after START INDEXED_DATA, ignored"
                    : "    no blank line aftet START INDEXED_DATA, OK");

  const std::int32_t ext_len = m.index_extension_length;
  std::string work_fmt = ext_read_fmt;
  {
    const std::size_t q = work_fmt.find("\",\"");
    if (q != std::string::npos && q + 1 > 2) work_fmt.replace(q, 3, "1x");
  }
  std::int32_t ipha = 0;
  const bool phase_rule = holds_phase(ipha);
  rt::fmt::Format ext_fmt;
  if (ext_len != 0) ext_fmt = rt::fmt::Format::parse(work_fmt);

  const block_kind kind = kind_of_class(m.file_class);
  const bool integers = is(m.data_type, "INT");
  const bool typed = integers || is(m.data_type, "FLT");
  std::vector<rt::FreeTarget> targets;
  std::string ext_text(status_len, ' ');
  block_lines feed(ifc);
  std::size_t z = 0;
  std::int32_t i = 1;
  bool early_end = false;

  for (; i <= n; ++i) {
    if (!have_line && !rt::units::read_line(ifc, line, detail::line_len)) {
      early_end = true;
      break;
    }
    have_line = false;
    if (i == 1) {
      z = first_z(line);
      rt::print("    data(index(1)  =", std::string_view(line).substr(0, z));
      rt::print("    position of \"Z\" separator in index :", static_cast<std::int32_t>(z));
    }
    rt::fit_into(data_index(i), std::string_view(line).substr(0, z), index_len);

    std::size_t values_start = z + 1;  // 0-based column of the values
    if (ext_len != 0) {
      const std::size_t from = z + 1;
      if (ext_len < 0 || from + static_cast<std::size_t>(ext_len) > detail::line_len) {
        rt::print("*** error ZSF_R_indexed_data");
        rt::print("    error reading file at block # ", i);
        rt::print("    INDEX_EXTENSION_LENGTH=", ext_len);
        rt::print("    the index extension does not fit in a line of 255 characters");
        reader_stop();
      }
      rt::fit_into(ext_text, std::string_view(line).substr(from, static_cast<std::size_t>(ext_len)), status_len);
      rt::FreeTarget ext_targets[2] = {rt::free_target(rt::TextField{status(i), status_len}),
                                       rt::free_target(phase(i))};
      const std::size_t count = phase_rule ? 2 : 1;
      if (!ext_fmt.valid() ||
          rt::fmt::read(ext_text, ext_fmt, std::span<const rt::FreeTarget>(ext_targets, count)) != rt::ReadStatus::ok) {
        rt::print("*** error ZSF_R_indexed_data");
        rt::print("    error reading file at block # ", i);
        rt::print("    FILE_CLASS =", trimmed(m.file_class));
        rt::print("    DATA_TYPE  =", trimmed(m.data_type));
        rt::print("    data_format=", trimmed(data_read_fmt));
        rt::print("    ind_e_label=", trimmed(m.index_extension_label));
        rt::print("    error in reading ind_ext:");
        rt::print("    ind_ext    =", trimmed(ext_text));
        rt::print("    work_fmt   =", trimmed(work_fmt));
        reader_stop();
      }
      values_start = z + static_cast<std::size_t>(ext_len) + 2;
    } else {
      phase(i) = -999.99f;
    }
    if (!typed || kind == block_kind::none) continue;

    const std::string_view values =
        values_start < line.size() ? std::string_view(line).substr(values_start) : std::string_view();
    rt::ReadStatus st;
    if (kind == block_kind::vector) {
      targets.clear();
      if (integers) {
        for (std::int32_t& v : i_data_vector.block(i)) targets.push_back(rt::free_target(v));
      } else {
        for (float& v : r_data_vector.block(i)) targets.push_back(rt::free_target(v));
      }
      st = rt::read_free(values, targets);
    } else {
      targets.clear();
      if (integers) {
        for (std::int32_t& v : i_data_matrix.block(i)) targets.push_back(rt::free_target(v));
      } else {
        for (float& v : r_data_matrix.block(i)) targets.push_back(rt::free_target(v));
      }
      st = rt::read_free(feed, targets);
      if (st == rt::ReadStatus::end) {
        early_end = true;
        break;
      }
    }
    if (st != rt::ReadStatus::ok) {
      rt::print("*** error ZSF_R_indexed_data");
      rt::print("    error reading file at block # ", i);
      rt::print("    FILE_CLASS= ", trimmed(m.file_class));
      rt::print("    DATA_TYPE = ", trimmed(m.data_type));
      rt::print("    data_format=", trimmed(data_read_fmt));
      rt::print("    ligne(ipos2:255)=", trimmed(values));
      reader_stop();
    }
  }

  if (early_end) {
    rt::print();
    rt::print("*** error ZSF_R_indexed_data");
    rt::print("          EOF encountered at # bloc ", i);
    rt::print("          last 4 index are:");
    for (std::int32_t k = i - 4; k <= i - 1; ++k)
      if (k >= 1) rt::print("          ", k, trimmed(data_index(k)));
    reader_stop();
  }
  rt::print("    data_index(fin)=", data_index(n));
  if (!rt::same_text(m.block_first_index, data_index(1))) {
    rt::print("*** error ZSF_R_indexed_data");
    rt::print("    BLOCK_FIRST_INDEX=", trimmed(m.block_first_index));
    rt::print("    data_index(1)    =", data_index(1));
    rt::print();
    rt::print("    these two values should be identical !!!");
    rt::print("    Check INDEX_FORMAT and DATA_FORMAT in zsf file");
    reader_stop();
  }
  if (!rt::same_text(m.block_last_index, data_index(n))) {
    rt::print("*** error ZSF_R_indexed_data");
    rt::print("    BLOCK_LAST_INDEX =", trimmed(m.block_last_index));
    rt::print("    data_index(fin)  =", data_index(n));
    rt::print();
    rt::print("    these two values should be identical !!!");
    rt::print("    Check INDEX_FORMAT & DATA_FORMAT in zsf file");
    reader_stop();
  }
  rt::print("done !");
}

}  // namespace zsf

// Data-line reading and contiguous windows: one core for both programs.
#include "signal/data_windows.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <span>
#include <string_view>

#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/free_input.hpp"
#include "runtime/list_output.hpp"
#include "runtime/plain_values.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "signal/signal_lib.hpp"

namespace sig {

namespace {

bool reads_integers(const WindowState& w) { return w.rules.values == WindowRules::Values::integers; }

// Stops on an access outside the window arrays (a caller's fault, never data).
void check_position(const WindowState& w, std::int32_t pos) {
  if (pos < 1 || pos > w.n_positions) {
    rt::print("*** Error, window position", pos, "outside 1 to", w.n_positions);
    rt::stop_error("*** ERROR !! window position outside the window arrays");
  }
}

void check_row(const WindowState& w, std::int32_t row) {
  if (row < 1 || row > w.data_rows) {
    rt::print("*** Error, window row", row, "outside 1 to", w.data_rows);
    rt::stop_error("*** ERROR !! window row outside the window arrays");
  }
}

// Only 0 means that every value was read; r_zsf_data_block_flt reports a line on any other code.
std::int32_t status_code(rt::ReadStatus s) {
  switch (s) {
    case rt::ReadStatus::ok: return 0;
    case rt::ReadStatus::end: return -1;
    case rt::ReadStatus::error: return 1;
  }
  return 1;
}

void warn_end_of_file(const WindowState& w) {
  rt::print(w.rules.eof_warning, std::int32_t{w.in_file_unit});
}

void warn_end_line(const WindowState& w, std::string_view line) {
  rt::print(w.rules.end_line_warning, std::int32_t{w.in_file_unit});
  rt::print("    ", rt::trim_right(line));
}

[[noreturn]] void stop_no_z(const WindowState& w) {
  rt::print("*** Error, no Z terminator in ISO time index");
  rt::print("    at i_win=", w.i_win, " i=", w.i);
  rt::print("    Program aborted");
  rt::stop_error(w.rules.no_z_stop);
}

// Reads one data line and splits it into index, extension and the text of
// the values. Returns false when the data ended (nor_index "EOF"/"END").
// The line is taken as it stands in the reading buffer, cut to
// data_line_length; the blanks that padding would add after its end change
// nothing below. `values` stays valid until the next read of any unit.
bool read_data_line(WindowState& w, std::string_view& values) {
  // When the data end, only nor_index changes: ext_index and ierr still describe an earlier line,
  // so callers must test data_ended before using them.
  std::string_view line;
  if (!rt::units::read_line_view(w.in_file_unit, line)) {
    warn_end_of_file(w);
    w.nor_index = rt::fit("EOF", nor_index_length);
    return false;
  }
  line = line.substr(0, std::min(line.size(), data_line_length));
  // After the prefix test, a size other than 3 means at least four characters, so line[3] exists.
  // A line such as "ENDING" does not end the data and goes on to the search for "Z".
  if (line.starts_with("END") && (line.size() == 3 || line[3] == ' ')) {  // "END " once padded
    warn_end_line(w, line);
    w.nor_index = rt::fit("END ", nor_index_length);
    return false;
  }
  const std::size_t zpos = line.find('Z');
  if (zpos == std::string_view::npos) stop_no_z(w);
  // With a 24-character index such as 2000-01-01T00:00:00.000Z, zpos is 23 and z is 24. The
  // character at offset 24 is skipped as a separator, and without an extension the values start at
  // offset 25.
  const std::size_t z = zpos + 1;  // column of the "Z", counted from 1
  rt::fit_into(w.nor_index, line.substr(0, z), nor_index_length);

  const std::size_t ext_len = w.rules.ext_index_length;
  std::size_t values_from = z + 1;  // 0-based start of the values: column z+2
  if (w.index_extension_length > 0) {
    const auto len = static_cast<std::size_t>(w.index_extension_length);
    // Limited to the line's size because substr throws when its start lies past the end; a line
    // that stops at its index gives a blank extension.
    const std::size_t from = std::min(z + 1, line.size());
    rt::fit_into(w.ext_index, line.substr(from, len), ext_len);
    // Continuing the example with z = 24 and an extension of 3, the extension takes offsets 25 to
    // 27, offset 28 is skipped and the values start at 29. Capping the length keeps the sum small,
    // and a start past the end gives empty values.
    values_from = z + 2 + std::min(len, data_line_length);  // column z+L+3
  } else {
    rt::fit_into(w.ext_index, "", ext_len);
  }
  values = values_from < line.size() ? line.substr(values_from) : std::string_view();
  return true;
}

// Gives the integers a line lacks a known value instead of those of the line before. For reals
// this fill does not last, since r_zsf_data_block_flt clears its block to 0 itself.
void fill_block(WindowState& w) {
  w.int_block.fill(w.fill_val_int);
  w.flt_block.fill(static_cast<float>(w.fill_val_int));
}

void read_one_line(WindowState& w) {
  if (reads_integers(w))
    r_zsf_data_block_int(w);
  else
    r_zsf_data_block_flt(w);
}

void end_report(const WindowState& w) {
  const bool eof = rt::starts_with(w.nor_index, "EOF");
  const std::string start(w.rules.end_report);
  if (eof) {
    rt::put(start + "EOF REACHED ***");
  } else if (w.rules.end_report_names_line) {
    rt::put(start + std::string(rt::trim_right(w.nor_index)));
  } else {
    rt::put(start + "END REACHED ***");
  }
  rt::put("    at k_block=" + rt::fmt::edit_i(w.k_block, 8));
  if (w.rules.end_report_counts_blocks) rt::put("    for iblock=" + rt::fmt::edit_i(w.i_block, 8));
  rt::put("    for  i_win=" + rt::fmt::edit_i(w.i_win, 8) + " i=" + rt::fmt::edit_i(w.i, 8));
}

// The reference time is kept in blk_cont_state and not in w, so it carries over from one window to
// the next and is shared by every WindowState in the program.
void test_continuity(WindowState& w) {
  if (w.rules.no_continuity_test.empty() || w.imsres >= 1) {
    test_blk_cont(w.nor_index, w.imsres, w.ierrtime);
    return;
  }
  w.ierrtime = 0;
  // Relies on read_n_cont_vectors raising i_block before the call: the first line counts as 1,
  // which makes the notice appear once per state as long as the caller does not reset i_block.
  if (w.i_block == 1) rt::print(w.rules.no_continuity_test);
}

}  // namespace

WindowState make_window_state(const WindowRules& rules, std::int32_t n_positions) {
  WindowState w;
  w.rules = rules;
  w.n_positions = std::max<std::int32_t>(n_positions, 0);
  // reads_integers looks at w.rules, so the rules must be copied in before this line; data_rows in
  // turn fixes the size of data_vec below.
  w.data_rows = reads_integers(w) ? 8 : 3;
  w.fill_val_int = rules.fill_value;
  const std::size_t ext_len = rules.ext_index_length;
  const auto n = static_cast<std::size_t>(w.n_positions);
  w.nor_index = rt::fit("", nor_index_length);
  w.ext_index = rt::fit("", ext_len);
  w.data_vec.assign(n * static_cast<std::size_t>(w.data_rows), 0.0f);
  w.data_index.assign(n, rt::fit("", nor_index_length));
  w.data_exind.assign(n, rt::fit("", ext_len));
  return w;
}

std::int32_t window_positions(std::int32_t n_kern, std::string_view path) {
  std::error_code ec;
  const std::filesystem::path file{std::string(rt::trim_right(path))};
  // Something other than a regular file, a pipe for instance, has no size to bound the window
  // with, so n_kern stands.
  if (!std::filesystem::is_regular_file(file, ec)) return n_kern;
  const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
  if (ec || bytes >= static_cast<std::uintmax_t>(std::max(n_kern, 0))) return n_kern;
  // Here bytes is below n_kern, so the cast cannot overflow. A 1000-byte file with n_kern 4096
  // gives 1000 positions, and an empty file gives 1.
  return static_cast<std::int32_t>(std::max<std::uintmax_t>(bytes, 1));
}

namespace {

// Offset of element (row, pos) in data_vec, after checking both.
std::size_t cell(const WindowState& w, std::int32_t row, std::int32_t pos) {
  check_row(w, row);
  check_position(w, pos);
  // Lines are stored one after the other: with 3 rows, row 2 of position 4 is at offset 3 * 3 + 1
  // = 10. Both factors are widened before the product so that large windows do not overflow 32
  // bits.
  return static_cast<std::size_t>(pos - 1) * static_cast<std::size_t>(w.data_rows) +
         static_cast<std::size_t>(row - 1);
}

}  // namespace

float& data_at(WindowState& w, std::int32_t row, std::int32_t pos) { return w.data_vec[cell(w, row, pos)]; }

float data_at(const WindowState& w, std::int32_t row, std::int32_t pos) { return w.data_vec[cell(w, row, pos)]; }

// The span points into data_vec and is invalid once that vector is resized or the state is
// destroyed.
std::span<float> data_column(WindowState& w, std::int32_t pos) {
  const std::size_t rows = static_cast<std::size_t>(w.data_rows);
  return std::span<float>(w.data_vec).subspan(cell(w, 1, pos), rows);
}

bool data_ended(const WindowState& w) {
  const std::string_view head = std::string_view(w.nor_index).substr(0, 3);
  return head == "EOF" || head == "END";
}

void r_zsf_data_block_int(WindowState& w) {
  std::string_view values;
  if (!read_data_line(w, values)) return;
  auto& b = w.int_block;
  // The status is only recorded in w.ierr; unlike the reader of reals, this one prints nothing
  // about an incomplete line.
  w.ierr = status_code(rt::read_free_text(values, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]));
}

void r_zsf_data_block_flt(WindowState& w) {
  std::string_view values;
  if (!read_data_line(w, values)) return;
  w.flt_block.fill(0.0f);
  // Keeps the count within the five places of flt_block and targets, whatever ncompvec holds; a
  // negative count reads nothing.
  const std::size_t n = static_cast<std::size_t>(
      std::clamp<std::int32_t>(w.ncompvec, 0, static_cast<std::int32_t>(w.flt_block.size())));
  // The usual line of plain numbers is read straight into the block.
  if (rt::read_plain_values(values, std::span<float>(w.flt_block.data(), n))) {
    w.ierr = 0;
    return;
  }
  // Cleared again so that nothing the plain reader may have stored before giving up is left in the
  // places the free-form reader does not fill.
  w.flt_block.fill(0.0f);
  std::array<rt::FreeTarget, 5> targets{};
  for (std::size_t k = 0; k < n; ++k) targets[k] = rt::free_target(w.flt_block[k]);
  w.ierr = status_code(rt::read_free(values, std::span<const rt::FreeTarget>(targets.data(), n)));
  // The line enters the window all the same, with 0 in place of the values
  // it lacks: say so, naming the line.
  if (w.ierr != 0 && !w.rules.unreadable_values.empty())
    rt::put(std::string(w.rules.unreadable_values) + std::string(rt::trim_right(w.nor_index)) + ", taken as 0");
}

void store_window_line(WindowState& w, std::int32_t pos) {
  // data_column stops the run on a bad pos, so it has to come before the uses of pos - 1 as an
  // index below.
  const std::span<float> column = data_column(w, pos);
  if (reads_integers(w)) {
    // A float holds integers exactly up to 16777216 in magnitude; larger ones may be rounded here.
    for (std::size_t r = 0; r < column.size(); ++r) column[r] = static_cast<float>(w.int_block[r]);
  } else {
    for (std::size_t r = 0; r < column.size(); ++r) column[r] = w.flt_block[r];
    // There is one dx and one dy for the whole window, so they describe the last line stored, not
    // position pos.
    w.dx = w.flt_block[3];
    w.dy = w.flt_block[4];
  }
  w.data_index[static_cast<std::size_t>(pos - 1)] = w.nor_index;
  rt::fit_into(w.data_exind[static_cast<std::size_t>(pos - 1)], w.ext_index, w.rules.ext_index_length);
}

void read_n_cont_vectors(WindowState& w, std::int32_t n_vectors) {
  if (n_vectors > w.n_positions) {
    rt::print("*** Error, window of", n_vectors, "lines asked, arrays hold", w.n_positions);
    rt::stop_error("*** ERROR !! window larger than the window arrays");
  }
  // Nothing is read if k_block has already reached n_vectors. The loop does not look at ierr, so a
  // line with unreadable values still counts as a window line.
  while (w.k_block < n_vectors) {
    fill_block(w);
    read_one_line(w);
    // Must precede the continuity test, which would otherwise try to decode "EOF" or "END" as a
    // date.
    if (data_ended(w)) {
      end_report(w);
      return;
    }
    ++w.i_block;
    test_continuity(w);
    // With 5 lines held, a contiguous line goes to position 6, while one after a gap makes k_block
    // 1 and overwrites position 1. Older lines stay in the later positions until overwritten, so
    // only positions 1 to k_block are valid.
    w.k_block = w.ierrtime == 0 ? w.k_block + 1 : 1;
    store_window_line(w, w.k_block);
  }
}

}  // namespace sig

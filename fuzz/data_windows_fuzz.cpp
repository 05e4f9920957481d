// The window reader of the processing programs on any data lines: windows
// filled one after the other up to the end of the data. A stop (a line
// without "Z", a bad time) is a normal outcome; a crash, a sanitizer report
// or a hang is not. The first byte chooses the reading:
//   bit 7     integers as s300_unfold reads them (its rules, windows that
//             move by half their lines, refilled line by line), else reals;
//   bits 4-6  the time step, 25 ms a unit;
//   bits 2-3  the values per line of reals (3 to 5);
//   bits 0-1  the index extension length (reals: 0, 9, 18, 27; integers:
//             0, 27, 120, 300, past what the window keeps).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "signal/data_windows.hpp"
#include "signal/signal_lib.hpp"

namespace {

constexpr int unit = 7;
constexpr std::int32_t positions = 16;
constexpr std::int32_t windows = 64;

constexpr sig::WindowRules real_rules{
    .values = sig::WindowRules::Values::reals,
    .ext_index_length = 27,
    .fill_value = 0,
    .eof_warning = "eof on unit ",
    .end_line_warning = "end line on unit ",
    .no_z_stop = "no Z",
    .end_report = " -> ",
    .end_report_names_line = true,
    .unreadable_values = " -> bad values in line ",
    .no_continuity_test = " step below 1 ms",
};

// s300_unfold's: eight integers a line, extensions of 120 characters.
constexpr sig::WindowRules integer_rules{
    .values = sig::WindowRules::Values::integers,
    .ext_index_length = 120,
    .fill_value = -999999,
    .eof_warning = "eof on unit ",
    .end_line_warning = "end line on unit ",
    .no_z_stop = "no Z",
    .end_report = " -> ",
    .end_report_counts_blocks = true,
    .unreadable_values = "",
    .no_continuity_test = "",
};

constexpr std::array<std::int32_t, 4> integer_extensions{0, 27, 120, 300};

void read_real_windows(sig::WindowState& w) {
  for (w.i_win = 1; w.i_win <= windows && !sig::data_ended(w); ++w.i_win) {
    w.k_block = 0;
    sig::read_n_cont_vectors(w, positions);
  }
}

// The window moves by half its lines: the kept half shifted to the front,
// the rest read line by line; a gap starts the window again from the line
// that broke the sequence. False at the end of the data.
bool refill_window(sig::WindowState& w) {
  constexpr std::int32_t shift = positions / 2;
  auto& v = w.data_vec;
  const auto rows = static_cast<std::ptrdiff_t>(w.data_rows);
  std::copy(v.begin() + shift * rows, v.end(), v.begin());
  for (std::int32_t i = 1; i <= positions - shift; ++i) {
    const auto to = static_cast<std::size_t>(i - 1), from = static_cast<std::size_t>(i + shift - 1);
    w.data_index[to] = w.data_index[from];
    w.data_exind[to] = w.data_exind[from];
  }
  for (std::int32_t i = positions - shift + 1; i <= positions; ++i) {
    w.i = i;
    w.int_block.fill(w.fill_val_int);
    sig::r_zsf_data_block_int(w);
    if (sig::data_ended(w)) return false;
    ++w.i_block;
    sig::test_blk_cont(w.nor_index, w.imsres, w.ierrtime);
    if (w.ierrtime == 0) {
      sig::store_window_line(w, i);
      continue;
    }
    w.k_block = 1;
    sig::store_window_line(w, 1);
    sig::read_n_cont_vectors(w, positions);
    return !sig::data_ended(w);
  }
  return true;
}

void read_integer_windows(sig::WindowState& w) {
  w.k_block = 0;
  w.i_block = 0;
  w.i_win = 1;
  sig::read_n_cont_vectors(w, positions);
  while (!sig::data_ended(w) && w.i_win < windows) {
    ++w.i_win;
    if (!refill_window(w)) break;
  }
}

void read_windows(const std::string& path, std::uint8_t options) {
  sig::blk_cont_state = {};
  if (!rt::units::open_read(unit, path)) return;
  const bool integers = (options & 0x80) != 0;
  auto w = sig::make_window_state(integers ? integer_rules : real_rules, positions);
  w.in_file_unit = unit;
  w.index_extension_length = integers ? integer_extensions[options & 3] : (options & 3) * 9;
  w.ncompvec = 3 + (options >> 2 & 3) % 3;
  w.imsres = (options >> 4 & 7) * 25;
  try {
    if (integers)
      read_integer_windows(w);
    else
      read_real_windows(w);
  } catch (const rt::Stop&) {
  }
  rt::units::close_all();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  read_windows(fuzz::write_input("lines.txt", data + 1, size - 1), data[0]);
  return 0;
}

// The window reader of the processing programs on any data lines: windows
// filled one after the other up to the end of the data. A stop (a line
// without "Z", a bad time) is a normal outcome; a crash, a sanitizer report
// or a hang is not. The first byte chooses the index extension length, the
// values per line and the time step.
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

constexpr sig::WindowRules rules{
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

void read_windows(const std::string& path, std::uint8_t options) {
  sig::blk_cont_state = {};
  if (!rt::units::open_read(unit, path)) return;
  auto w = sig::make_window_state(rules, positions);
  w.in_file_unit = unit;
  w.index_extension_length = (options & 3) * 9;
  w.ncompvec = 3 + (options >> 2 & 3) % 3;
  w.imsres = (options >> 4) * 25;
  try {
    for (w.i_win = 1; w.i_win <= 64 && !sig::data_ended(w); ++w.i_win) {
      w.k_block = 0;
      sig::read_n_cont_vectors(w, positions);
    }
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

// The window reader of the processing programs on any data lines, read once
// straight from the unit and once through the read-ahead: both must fill the
// same windows, count the same lines and stop at the same line. A stop (a
// line without "Z", a bad time) is a normal outcome; a difference, a crash,
// a sanitizer report or a hang is not. The first byte chooses the index
// extension length, the values per line and the time step.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "signal/data_windows.hpp"
#include "signal/line_read_ahead.hpp"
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

struct Outcome {
  std::vector<float> data;
  std::vector<std::string> index;
  std::int32_t i_block = 0;
  std::int32_t k_block = 0;
  bool stopped = false;
};

Outcome read_windows(const std::string& path, std::uint8_t options, bool with_read_ahead) {
  Outcome r;
  sig::blk_cont_state = {};
  if (!rt::units::open_read(unit, path)) return r;
  auto w = sig::make_window_state(rules, positions);
  w.in_file_unit = unit;
  w.index_extension_length = (options & 3) * 9;
  w.ncompvec = 3 + (options >> 2 & 3) % 3;
  w.imsres = (options >> 4) * 25;
  try {
    std::unique_ptr<sig::LineReadAhead> ahead;
    if (with_read_ahead) {
      ahead = std::make_unique<sig::LineReadAhead>(unit, w.index_extension_length,
                                                   static_cast<std::size_t>(w.ncompvec));
      w.read_ahead = ahead.get();
    }
    for (w.i_win = 1; w.i_win <= 64 && !sig::data_ended(w); ++w.i_win) {
      w.k_block = 0;
      sig::read_n_cont_vectors(w, positions);
      r.data.insert(r.data.end(), w.data_vec.begin(), w.data_vec.end());
      r.index.insert(r.index.end(), w.data_index.begin(), w.data_index.end());
    }
  } catch (const rt::Stop&) {
    r.stopped = true;
  }
  w.read_ahead = nullptr;
  r.i_block = w.i_block;
  r.k_block = w.k_block;
  rt::units::close_all();
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string path = fuzz::write_input("lines.txt", data + 1, size - 1);
  const Outcome direct = read_windows(path, data[0], false);
  const Outcome ahead = read_windows(path, data[0], true);
  // NaN values compare unequal to themselves: compare their bits instead.
  const auto same_bits = [](const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](float x, float y) {
             return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
           });
  };
  if (!same_bits(direct.data, ahead.data) || direct.index != ahead.index || direct.i_block != ahead.i_block ||
      direct.k_block != ahead.k_block || direct.stopped != ahead.stopped)
    __builtin_trap();
  return 0;
}

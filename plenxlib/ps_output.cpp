/*
 * Collects the PostScript text in one buffer and formats the numbers in it. Callers add whole
 * lines, and the buffer goes to the file unit once it reaches 65536 bytes or when ps_flush is
 * called, so a last flush is needed before the unit is closed. The stroke mark and the path flag
 * live in the shared state, where the pen routines set them.
 */
#include "plenxlib/ps_output.hpp"

#include <cmath>
#include <limits>

#include "plenxlib/messages.hpp"
#include "plenxlib/state.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace plenx::detail {
namespace {

constexpr std::size_t flush_size = 1 << 16;

std::string& buffer() {
  static std::string b;
  return b;
}

}  // namespace

std::string& ps_buffer() { return buffer(); }

void ps_line_done() {
  if (buffer().size() >= flush_size) ps_flush();
}

void ps_line(std::string_view text) {
  std::string& b = buffer();
  b.append(text);
  b.push_back('\n');
  ps_line_done();
}

void ps_flush() {
  std::string& b = buffer();
  if (b.empty()) return;
  rt::units::write_text(sdrcom.ifc, b);
  b.clear();
}

void ps_discard() { buffer().clear(); }

// stroke ends the current path in PostScript, so path_open is cleared and the next pen-down move
// starts with a moveto.
void ps_stroke_pending() {
  if (sdrcom.lc == 1) {
    std::string& b = buffer();
    b.append("stroke\n\n");
    ps_line_done();
    sdrmem.path_open = false;
  }
  sdrcom.lc = 0;
}

float coord_limit(float value) {
  // A NaN fails both comparisons below and would pass through unchanged.
  if (std::isnan(value)) return 0.0f;
  if (value > 9999.9f) return 9999.9f;
  if (value < -9999.9f) return -9999.9f;
  return value;
}

int coord_width(float value) {
  const float v = coord_limit(value);
  if (v > 0.0f) {
    if (v > 999.9f) return 7;
    if (v > 99.9f) return 6;
    if (v > 9.9f) return 5;
    return 4;
  }
  if (v < -999.9f) return 8;
  if (v < -99.9f) return 7;
  if (v < -9.9f) return 6;
  return 5;
}

void append_coord(std::string& out, float value) {
  const float v = coord_limit(value);
  const int width = coord_width(v);
  // A float below 10^4 times 100 is exact in double, so the rounding of the
  // product (ties to even) is the correct rounding of the value itself.
  const double scaled = std::nearbyint(static_cast<double>(v) * 100.0);
  const bool negative = v < 0.0f;
  auto hundredths = static_cast<std::int64_t>(std::fabs(scaled));
  // Digits are collected from the last to the first and copied out in reverse: -12.5 gives 1250
  // hundredths, stored as 0 5 . 2 1 - and written as -12.50.
  char digits[16];
  int n = 0;
  digits[n++] = static_cast<char>('0' + hundredths % 10);
  hundredths /= 10;
  digits[n++] = static_cast<char>('0' + hundredths % 10);
  hundredths /= 10;
  digits[n++] = '.';
  // Runs at least once, so 0.05 keeps its zero before the point.
  do {
    digits[n++] = static_cast<char>('0' + hundredths % 10);
    hundredths /= 10;
  } while (hundredths > 0);
  if (negative) digits[n++] = '-';
  for (int pad = width - n; pad > 0; --pad) out.push_back(' ');
  while (n > 0) out.push_back(digits[--n]);
}

std::string fixed(double value, int width, int decimals) { return rt::fmt::edit_f(value, width, decimals); }

std::string integer(std::int64_t value, int width) { return rt::fmt::edit_i(value, width); }

// The limits are tested before the cast, because converting an out-of-range double is undefined in
// C++. 3e9 gives 2147483647, -2.7 gives -2 and a NaN gives 0.
std::int32_t to_int_checked(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lo = static_cast<double>(std::numeric_limits<std::int32_t>::min());
  constexpr double hi = static_cast<double>(std::numeric_limits<std::int32_t>::max());
  if (value <= lo) return std::numeric_limits<std::int32_t>::min();
  if (value >= hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

void require_open(std::string_view routine) {
  if (sdrmem.file_open) return;
  uperror_(std::string(routine) + ": no PostScript file open (dopegra_ must come first, dclogra_ last)");
}

}  // namespace plenx::detail

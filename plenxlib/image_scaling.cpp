// The scaling chain from measured values to colour codes, and the image
// rearrangements.
#include "plenxlib/image_scaling.hpp"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "plenxlib/messages.hpp"
#include "plenxlib/image_detail.hpp"
#include "plenxlib/state.hpp"
#include "runtime/list_output.hpp"

namespace plenx {

using image_detail::level_of;
using image_detail::matrix_count;

void cscalog_(std::span<float> sca, std::int32_t nx, std::int32_t ny, float valzer, float valneg) {
  const std::size_t n = matrix_count("cscalog_", sca.size(), nx, ny);
  for (std::size_t i = 0; i < n; ++i) {
    float& v = sca[i];
    // The logarithm replaces the value in place, 1000 becoming 3. A value that is not a number
    // fails both tests and becomes valzer.
    if (v > 1.0e-20f) v = std::log10(v);
    else if (v < 0.0f) v = valneg;
    else v = valzer;
  }
}

void cscamul_(std::span<float> sca, std::int32_t nx, std::int32_t ny, float rmul) {
  const std::size_t n = matrix_count("cscamul_", sca.size(), nx, ny);
  for (std::size_t i = 0; i < n; ++i) sca[i] *= rmul;
}

namespace {

// The start values lie the wrong way round, so the first ordinary value sets both extremes.
// Positions count from 1; 0 means that no value was taken.
struct Extremes {
  float min = 1.0e35f, max = -1.0e35f;
  std::int32_t ixmi = 0, iymi = 0, ixma = 0, iyma = 0;
};

// Visits ix outermost and iy inside, as the positions of ties depend on it.
Extremes find_extremes(std::string_view routine, std::span<const float> rma, std::int32_t nx,
                       std::int32_t ny) {
  matrix_count(routine, rma.size(), nx, ny);
  Extremes e;
  for (std::int32_t ix = 1; ix <= nx; ++ix) {
    for (std::int32_t iy = 1; iy <= ny; ++iy) {
      const float v = rma[static_cast<std::size_t>(ix - 1) +
                          static_cast<std::size_t>(nx) * static_cast<std::size_t>(iy - 1)];
      // Strict comparisons keep the first of equal values, so (1, 2) wins over (2, 1), and they
      // pass over values that are not a number.
      if (v < e.min) {
        e.min = v;
        e.ixmi = ix;
        e.iymi = iy;
      }
      if (v > e.max) {
        e.max = v;
        e.ixma = ix;
        e.iyma = iy;
      }
    }
  }
  return e;
}

// Equal extremes (or none found) are moved apart with a warning; extremes
// never set stop the run.
void settle_extremes(std::string_view routine, float& rmamin, float& rmamax) {
  const float d = rmamax - rmamin;
  // With nothing found d is about -2e35, so this branch runs first; it leaves rmamin at 1e35, and
  // the last test still recognises that and stops.
  if (std::fabs(d) < 1.0e-35f || d < 0.0f) {
    const std::string name(routine);
    upwarni_(name + (d < 0.0f ? ": min greater than max" : ": min & max of array identical"));
    rt::print("min=", rmamin, " max=", rmamax);
    if (std::fabs(rmamin) < 1.0e-35f) rmamin = 0.0f;
    // A constant 5 gives the range 5 to 5.05, while zeros stay at 0 and 0.
    rmamax = 1.01f * rmamin;
    rt::print("tooked values min=", rmamin, " max=", rmamax);
    rt::put("");
  }
  if (std::fabs(rmamin - 1.0e35f) < 1.0e-35f || std::fabs(rmamax + 1.0e35f) < 1.0e-35f)
    uperror_(std::string(routine) + ": no value in the array");
}

}  // namespace

void cmatlim_(std::span<const float> rma, std::int32_t nx, std::int32_t ny, float& rmamin,
              float& rmamax) {
  const Extremes e = find_extremes("cmatlim_", rma, nx, ny);
  rmamin = e.min;
  rmamax = e.max;
  settle_extremes("cmatlim_", rmamin, rmamax);
}

void cmatlimp(std::span<const float> rma, std::int32_t nx, std::int32_t ny, float& rmamin,
              float& rmamax, std::int32_t& ixmi, std::int32_t& iymi, std::int32_t& ixma,
              std::int32_t& iyma) {
  const Extremes e = find_extremes("cmatlimp", rma, nx, ny);
  rmamin = e.min;
  rmamax = e.max;
  ixmi = e.ixmi;
  iymi = e.iymi;
  ixma = e.ixma;
  iyma = e.iyma;
  // The positions remain those of the values found, even where rmamax is moved here to a value the
  // array does not hold.
  settle_extremes("cmatlimp", rmamin, rmamax);
}

// With n = 20 and limits 0 and 10, a 5 scales to 9.5 and falls in class 10; the last class takes
// the values from scamax up. Values below scamin or not a number go to class 1, so the classes add
// up to the size of the matrix, which cscasli_ uses as its total.
void cscahis_(std::span<const float> sca, std::int32_t nx, std::int32_t ny, float scamin,
              float scamax, std::span<std::int32_t> isto, std::int32_t n) {
  const std::size_t count = matrix_count("cscahis_", sca.size(), nx, ny);
  const std::size_t classes = matrix_count("cscahis_", isto.size(), n, 1);
  for (std::size_t k = 0; k < classes; ++k) isto[k] = 0;
  if (scamax - scamin < 1.0e-30f) uperror_("cscahis_: max .le. min");
  // level_of answers 1 even for no classes, so counting on would write into an empty array.
  if (classes == 0) return;
  const float span = scamax - scamin;
  const auto top = static_cast<float>(n - 1);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t c = level_of(top * (sca[i] - scamin) / span, n);
    ++isto[static_cast<std::size_t>(c - 1)];
  }
}

namespace {

constexpr std::int32_t histogram_classes = 20;

// Integer part of a count times a percentage; a negative or undefined
// product gives 0, one beyond 64 bits the largest count.
std::int64_t percent_of(std::int64_t count, float percent) {
  const float v = static_cast<float>(count) * percent / 100.0f;
  // The range is tested before the cast because converting a float that the integer cannot hold is
  // undefined. 999 values at 1 percent give 9.99 and so 9.
  if (!(v >= 0.0f)) return 0;
  if (v >= 9.0e18f) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(v);
}

}  // namespace

void cscasli_(std::span<const float> sca, std::int32_t nx, std::int32_t ny, float& scamin,
              float& scamax, float pcmin, float pcmax) {
  cmatlim_(sca, nx, ny, scamin, scamax);
  // Limits still equal, as for a matrix of zeros, are returned as found, since cscahis_ would stop
  // on them.
  if (std::fabs(scamax - scamin) < 1.0e-30f) return;
  std::vector<std::int32_t> isto(histogram_classes);
  cscahis_(sca, nx, ny, scamin, scamax, isto, histogram_classes);
  std::int64_t nbp = 0;
  for (std::int32_t c : isto) nbp += c;
  const std::int64_t nbmin = percent_of(nbp, pcmin);
  const std::int64_t nbmax = percent_of(nbp, pcmax);
  const float dx = (scamax - scamin) / static_cast<float>(histogram_classes);
  // Each class is compared by its own count, not by a running sum, and the first to reach the
  // threshold ends the cut. With a range of 0 to 100, 1000 values and pcmin 1 the threshold is 10;
  // classes of 4, 7 and 30 move scamin up by two steps of 5, to 10. A threshold of 0 cuts nothing.
  for (std::size_t i = 0; i < isto.size() && isto[i] < nbmin; ++i) scamin += dx;
  for (std::size_t i = isto.size(); i > 0 && isto[i - 1] < nbmax; --i) scamax -= dx;
}

namespace {

constexpr std::int32_t black_code = 0;
constexpr std::int32_t white_code = 255 * 65536 + 255 * 256 + 255;

// Codes of the current map from its last level to its first.
std::vector<std::int32_t> reversed_map_codes(std::string_view routine) {
  const std::int32_t n = colmap.nbcolu;
  // The count is tested before it serves as an index into the map. With 256 levels, level 256
  // lands at index 0 and level 1 at 255.
  if (n < 1 || n > max_levels) uperror_(std::string(routine) + ": no colour map in force");
  std::vector<std::int32_t> table(static_cast<std::size_t>(n));
  for (std::int32_t k = 1; k <= n; ++k)
    table[static_cast<std::size_t>(n - k)] = image_detail::map_level_code(k);
  return table;
}

// Scales every value onto the table; below `low` gives `low_code`, above
// `high` gives `high_code` (the second test wins when both hold).
void scale_into(std::string_view routine, std::span<const float> sca, std::int32_t nx,
                std::int32_t ny, float scamin, float scamax, std::span<std::int32_t> ima,
                float low, std::int32_t low_code, float high, std::int32_t high_code) {
  const std::size_t count = matrix_count(routine, sca.size(), nx, ny);
  matrix_count(routine, ima.size(), nx, ny);
  const std::vector<std::int32_t> table = reversed_map_codes(routine);
  if (scamax - scamin < 1.0e-30f) uperror_(std::string(routine) + ": max .le. min");
  const auto n = static_cast<std::int32_t>(table.size());
  const auto top = static_cast<float>(n - 1);
  const float span = scamax - scamin;
  for (std::size_t i = 0; i < count; ++i) {
    const float v = sca[i];
    // With 256 levels and limits 0 and 10, a 5 scales to 127.5, niv 128, and table index 127 holds
    // map level 129. A value that is not a number takes niv 1 and keeps that code, as both
    // threshold tests fail.
    const std::int32_t niv = level_of(top * ((v - scamin) / span), n);
    std::int32_t code = table[static_cast<std::size_t>(niv - 1)];
    if (v < low) code = low_code;
    if (v > high) code = high_code;
    ima[i] = code;
  }
}

}  // namespace

void cscaima_(std::span<const float> sca, std::int32_t nx, std::int32_t ny, float scamin,
              float scamax, std::span<std::int32_t> ima, float sbla, float swhi) {
  scale_into("cscaima_", sca, nx, ny, scamin, scamax, ima, sbla, black_code, swhi, white_code);
}

// The white threshold comes before the black one here, the reverse of cscaima_, so a call cannot
// be switched by changing the name alone.
void cscaima2(std::span<const float> sca, std::int32_t nx, std::int32_t ny, float scamin,
              float scamax, std::span<std::int32_t> ima, float swhi, float sbla) {
  scale_into("cscaima2", sca, nx, ny, scamin, scamax, ima, swhi, white_code, sbla, black_code);
}

void cimahsy_(std::span<std::int32_t> ima, std::int32_t nx, std::int32_t ny) {
  matrix_count("cimahsy_", ima.size(), nx, ny);
  for (std::int32_t iy = 0; iy < ny; ++iy) {
    const std::size_t row = static_cast<std::size_t>(iy) * static_cast<std::size_t>(nx);
    // Stopping at half the width keeps a pair from being swapped back; with nx = 5 the middle
    // column stays.
    for (std::int32_t ix = 0; ix < nx / 2; ++ix)
      std::swap(ima[row + static_cast<std::size_t>(ix)],
                ima[row + static_cast<std::size_t>(nx - 1 - ix)]);
  }
}

namespace {

template <class T>
void pack_rows(std::string_view routine, std::span<T> a, std::int32_t nxmax, std::int32_t nx,
               std::int32_t ny) {
  // Packing forward in place relies on nx being at most nxmax: next then never runs ahead of from,
  // and no element is overwritten before it is read.
  if (nx > nxmax) uperror_(std::string(routine) + ": nx greater than nxmax");
  matrix_count(routine, a.size(), nxmax, ny);
  std::size_t next = 0;
  for (std::int32_t iy = 0; iy < ny; ++iy)
    for (std::int32_t ix = 0; ix < nxmax; ++ix)
      if (ix < nx) {
        const std::size_t from =
            static_cast<std::size_t>(ix) + static_cast<std::size_t>(nxmax) * static_cast<std::size_t>(iy);
        // With nxmax 5 and nx 3, elements 5, 6 and 7 go to 3, 4 and 5. The first row is already in
        // place, and skipping it avoids moving a string onto itself.
        if (from != next) a[next] = std::move(a[from]);
        ++next;
      }
}

}  // namespace

void cimasizr(std::span<float> rima, std::int32_t nxmax, std::int32_t nx, std::int32_t ny) {
  pack_rows("cimasizr", rima, nxmax, nx, ny);
}
void cimasizi(std::span<std::int32_t> iima, std::int32_t nxmax, std::int32_t nx, std::int32_t ny) {
  pack_rows("cimasizi", iima, nxmax, nx, ny);
}
void cimasizc(std::span<std::string> cima, std::int32_t nxmax, std::int32_t nx, std::int32_t ny) {
  pack_rows("cimasizc", cima, nxmax, nx, ny);
}

}  // namespace plenx

// The frequency bin of a band edge in the spectrogram plotters.
#pragma once
#include <cstdint>

namespace plot_common {

// Where int(f / df + 0.5) falls against the 32-bit integers.
enum class BinFit { within, below, above, not_a_number };

struct FrequencyBin {
  BinFit fit;
  // within: the bin; below or above: the nearest 32-bit integer; not a
  // number: 0.
  std::int32_t index;
};

// The bin of frequency `f` at resolution `df`: f / df + 0.5 in single
// precision, its integer part toward zero, as the files number their bins.
FrequencyBin frequency_bin(float f, float df);

}  // namespace plot_common

// The header test of the spectrogram plotters: the file must be a Spectrogram
// of single-precision matrices indexed by ISO times.
#pragma once
#include <string_view>

namespace plot_common {

// The line that refuses the header now in the ZSF library's records, "" for
// one the spectrogram plotters can read.
std::string_view spectrogram_meta_problem();

}  // namespace plot_common

// The spin lines of a spectrogram page are drawn only for plausible spin
// parameters of the header.
#pragma once

namespace plot_common {

// The spin axis (declination `sdec` and right ascension `srasc`, degrees) and
// the spin value `fs` are plausible when none of them is 0, the two angles are
// at most 360 in magnitude and the spin value at most 10; an unset value
// (1.0e30) or a not-a-number is not.
bool plausible_spin(float sdec, float srasc, float fs);

}  // namespace plot_common

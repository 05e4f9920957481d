// The figure settings that the open establishes.
#pragma once

namespace plenx::detail {

// Figure origin 4, 8 cm, size 15 x 10 cm with its style defaults, and 4 to 9
// long ticks per axis.
void open_figure_defaults();

}  // namespace plenx::detail

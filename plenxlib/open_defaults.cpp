#include "plenxlib/open_defaults.hpp"

#include "plenxlib/figure.hpp"

namespace plenx::detail {

void open_figure_defaults() {
  dfigori_(4.0f, 8.0f);
  dfigsiz_(15.0f, 10.0f);  // also applies the figure style defaults
  dstinum_(4, 9);
}

}  // namespace plenx::detail

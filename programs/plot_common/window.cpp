/*
 * Picks the blocks whose index passes the comparisons with two given times. It needs
 * zsf::data_index filled for nbloc blocks.
 */
#include "programs/plot_common/window.hpp"

#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace plot_common {

Window select_window(std::string_view datiso1, std::string_view datiso2, std::int32_t nbloc) {
  Window w;
  // If no block passes, it2 stays at nbloc and inside is all false, so such a window shows only in
  // nbloc2.
  w.it2 = nbloc;
  w.inside.assign(static_cast<std::size_t>(nbloc < 0 ? 0 : nbloc), false);
  for (std::int32_t i = 1; i <= nbloc; ++i) {
    const std::string& index = zsf::data_index(i);
    std::int32_t icomp1 = 0;
    std::int32_t icomp2 = 0;
    timelib::compare_datiso(datiso1, index, icomp1);
    timelib::compare_datiso(datiso2, index, icomp2);
    if (icomp1 == -1 || icomp2 == 1) continue;
    ++w.nbloc2;
    if (w.nbloc2 == 1) w.it1 = i;
    w.it2 = i;
    w.inside[static_cast<std::size_t>(i - 1)] = true;
  }
  return w;
}

}  // namespace plot_common

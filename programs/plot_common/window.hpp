// The time window: the blocks of the current ZSF file whose index lies
// between the two window texts, both bounds included, compared to the
// millisecond.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace plot_common {

struct Window {
  std::int32_t nbloc2 = 0;  // blocks inside the window
  std::int32_t it1 = 1;     // first block inside (1 when none)
  std::int32_t it2 = 0;     // last block inside (the block count when none)
  std::vector<bool> inside; // inside[i - 1]: block i lies inside
  bool contains(std::int32_t i) const {
    return i >= 1 && static_cast<std::size_t>(i) <= inside.size() && inside[static_cast<std::size_t>(i - 1)];
  }
};

// Walks blocks 1 to nbloc of zsf::data_index in file order. A file whose
// index texts do not rise can have blocks outside the window between it1 and
// it2: `inside` tells them apart.
Window select_window(std::string_view datiso1, std::string_view datiso2, std::int32_t nbloc);

}  // namespace plot_common

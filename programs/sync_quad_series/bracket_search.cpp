// The bracket search of interpo over the running maximum of the times: the
// first time at or after a grid time is the first place where the running
// maximum reaches it, whatever the order of the times.
#include <algorithm>

#include "programs/sync_quad_series/lib_alitime.hpp"

namespace lib_alitime {

BracketSearch::BracketSearch(std::span<const std::int32_t> mils) {
  if (mils.size() < 2) return;
  running_max_.resize(mils.size() - 1);
  std::int32_t highest = mils[1];
  for (std::size_t j = 1; j < mils.size(); ++j) {
    highest = std::max(highest, mils[j]);
    running_max_[j - 1] = highest;
  }
}

std::int64_t BracketSearch::first_at_or_after(std::int32_t mti) {
  const std::size_t n = running_max_.size();
  const auto begin = running_max_.begin();
  std::size_t pos = n;
  if (have_last_ && mti >= last_mti_) {
    // The answer lies at or after the last one: gallop forward from it.
    std::size_t lo = last_pos_, hi = last_pos_, step = 1;
    while (hi < n && running_max_[hi] < mti) {
      lo = hi + 1;
      hi = lo + step;
      step *= 2;
    }
    hi = std::min(hi, n);
    pos = static_cast<std::size_t>(std::lower_bound(begin + static_cast<std::ptrdiff_t>(lo),
                                                    begin + static_cast<std::ptrdiff_t>(hi), mti) -
                                   begin);
  } else {
    pos = static_cast<std::size_t>(std::lower_bound(begin, running_max_.end(), mti) - begin);
  }
  last_mti_ = mti;
  last_pos_ = pos;
  have_last_ = true;
  return pos == n ? 0 : static_cast<std::int64_t>(pos) + 2;
}

}  // namespace lib_alitime

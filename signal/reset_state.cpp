/*
 * Assigns default values to four global objects, without taking any lock.
 */
#include "signal/reset_state.hpp"

#include "signal/signal_lib.hpp"
#include "signal/utility.hpp"

namespace sig {

void signal_reset_state() {
  blk_cont_state = {};
  blk_cont_no_cal_state = {};
  util::rand_state = {};
  util::crandom_ii = 0;
}

}  // namespace sig

// Every test starts without an epoch: none inherits cp_time_param's state or
// the dipole routine's memory from another.
#include "kavumlib/kavumlib.hpp"
#include "runtime/testing/test_kit.hpp"

namespace {

const bool epoch_reset = rt::testing::reset_before_each_test(kavum::reset_time_param);

}  // namespace

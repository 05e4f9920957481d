// Every test starts from the library's state at program start: none inherits
// a continuity test's memory or the random generators' state from another.
#include "runtime/testing/test_kit.hpp"
#include "signal/reset_state.hpp"

namespace {

const bool signal_state_reset = rt::testing::reset_before_each_test(sig::signal_reset_state);

}  // namespace

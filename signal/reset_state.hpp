// The library's shared state set back to what it is at program start: the
// memory of both continuity tests and the random generators' state. For tests
// that must not inherit it from an earlier test.
#pragma once

namespace sig {

void signal_reset_state();

}  // namespace sig

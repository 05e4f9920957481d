// The library's shared state set back to what it is at program start: header
// records zeroed, data arrays of both files released. For tests that must not
// inherit a header or arrays from an earlier test.
#pragma once

namespace zsf {

void zsf_reset_state();

}  // namespace zsf

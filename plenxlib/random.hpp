// Pseudo-random numbers between 0 and 1, the same sequence in every run.
#pragma once

namespace plenx {

// Next value of the sequence.
void cranval_(float& ranval);

// Starts the sequence over, as at the start of a run (for tests).
void reset_cranval();

}  // namespace plenx

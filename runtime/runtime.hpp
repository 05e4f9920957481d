// The runtime in one include: console dialogue, free-form output and input,
// format texts, fixed-length texts, stops and exit status, file units, clock
// and the program kit.
#pragma once
#include "runtime/clock.hpp"
#include "runtime/console.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/free_input.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

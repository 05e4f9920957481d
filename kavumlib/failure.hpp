// How the library reports a fatal condition: its explanation on standard
// output, then a stop whose text is the last message line.
#pragma once
#include <string_view>

#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"

namespace kavum {

// Prints `last_line` as a free-form line and stops the run with it.
[[noreturn]] inline void fail_with(std::string_view last_line) {
  rt::print(last_line);
  rt::stop_error(last_line);
}

}  // namespace kavum

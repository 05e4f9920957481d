// Console dialogue: answers read from standard input (unit 5).
// End of input while a question waits, a value of the wrong kind, a real
// value that is not a finite number (an infinity or NaN) or a line longer
// than answer_line_limit ends the run with a short report on standard error
// naming what was being read (status 2). An answer line is never held whole
// beyond that limit, so that endless input without line ends (/dev/zero)
// costs bounded memory.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/free_input.hpp"

namespace rt {

constexpr std::size_t path_length = 255;
constexpr std::size_t iso_time_length = 27;
// The longest answer line taken (1 MiB), far beyond any valid answer.
constexpr std::size_t answer_line_limit = std::size_t{1} << 20;

// A whole-line answer, cut or blank-padded to `len` characters.
std::string ask_line(std::size_t len, std::string_view what);

// Values read free-form from standard input, starting on a fresh line.
void ask_values(std::string_view what, std::span<const FreeTarget> targets);
template <class... T>
void ask(std::string_view what, T&&... targets) {
  const FreeTarget list[] = {free_target(targets)...};
  ask_values(what, std::span<const FreeTarget>(list, sizeof...(T)));
}

}  // namespace rt

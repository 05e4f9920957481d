// Console dialogue: answers read from standard input (unit 5).
// End of input while a question waits, or a value of the wrong kind, ends the
// run with a short report on standard error naming what was being read (status 2).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/free_input.hpp"

namespace rt {

constexpr std::size_t path_length = 255;
constexpr std::size_t iso_time_length = 27;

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

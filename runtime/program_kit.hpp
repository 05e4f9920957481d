// The program kit: the steps that the suite's programs repeat, each taking
// every text it prints from the program (the wording differs from program to
// program and stays exact). A program keeps its own state in one `struct Run`
// built in main() and handed to rt::run_program() inside a lambda:
//
//   int main() {
//     Run run;
//     return rt::run_program([&] { body(run); });
//   }
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/console.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"

namespace rt {

// A free-form line of `n` dashes (" ----...").
void print_rule(std::size_t n);

// The opening banner: a rule of `rule` dashes, each title as a free-form
// line, the rule again.
void print_banner(std::size_t rule, std::initializer_list<std::string_view> titles);

// A section title: an empty line, the title and its underline of `dashes`
// dashes, as free-form lines.
void print_section(std::string_view title, std::size_t dashes);

// Whole lines written as given (an empty text is an empty line).
void put_lines(std::initializer_list<std::string_view> lines);

// A whole-line answer cut or padded to `len`, echoed without its trailing
// blanks.
std::string ask_echoed_line(std::size_t len, std::string_view what);

// Free-form answers, echoed as one free-form line.
template <class... T>
void ask_echoed(std::string_view what, T&... targets) {
  ask(what, targets...);
  print(targets...);
}

// A window or transform size: a power of two from 2 up. A size of 1 is no
// window (one sample has no spectrum and the transform tables would be empty).
bool is_power_of_two(std::int32_t n);

// True when the output path names the input: the same text, the very file
// that the run opened as that input, or one existing file under two
// spellings (checked through the file units).
bool output_is_input(std::string_view input_path, std::string_view output_path);

// True when two paths (trailing blanks left out) name one file, whether it
// exists yet or not: output_is_input, or the same path once made absolute
// and free of "." and ".." (through its links as far as it exists).
bool names_one_file(std::string_view a, std::string_view b);

// The lines that end a processing run which wrote `output_path`:
//   " -> INFO : <program> / NORMAL TERMINATION"
//   "           file <output_path> created" (+ " with no data")
//   ""
//   "XXXXXXXXXX  E N D XXXXXXXXXX"
void print_run_end(std::string_view program, std::string_view output_path, bool no_data);

// The termination line as a free-form line and the normal stop with it.
[[noreturn]] void terminate(std::string_view text);

// Writes the lines as given, then stops with `stop_text` as a stop that
// reports an error.
[[noreturn]] void abort_with(std::initializer_list<std::string_view> lines, std::string_view stop_text);

}  // namespace rt

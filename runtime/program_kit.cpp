/*
 * Shared steps of a console run: framed titles, echoed answers, checks on sizes and paths, and
 * closing lines. Text sent through print gains the leading blank of a free-form line, while put
 * writes it unchanged. The path checks build on each other, names_one_file comparing resolved
 * paths only when output_is_input finds no match.
 */
#include "runtime/program_kit.hpp"

#include "runtime/fixed_text.hpp"
#include "runtime/units.hpp"

namespace rt {

void print_rule(std::size_t n) { print(std::string(n, '-')); }

void print_banner(std::size_t rule, std::initializer_list<std::string_view> titles) {
  print_rule(rule);
  for (std::string_view title : titles) print(title);
  print_rule(rule);
}

void print_section(std::string_view title, std::size_t dashes) {
  put("");
  print(title);
  print_rule(dashes);
}

void put_lines(std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) put(line);
}

std::string ask_echoed_line(std::size_t len, std::string_view what) {
  std::string answer = ask_line(len, what);
  // Only the echo is trimmed; the caller gets the answer with its padding.
  print(trim_right(answer));
  return answer;
}

// n & (n - 1) clears the lowest set bit: 8 & 7 is 0, but 12 & 11 leaves 8. Testing n >= 2 first
// keeps out zero and negatives, and n - 1 cannot overflow.
bool is_power_of_two(std::int32_t n) { return n >= 2 && (n & (n - 1)) == 0; }

bool output_is_input(std::string_view input_path, std::string_view output_path) {
  const std::string in(trim_right(input_path));
  const std::string out(trim_right(output_path));
  return in == out || units::is_file_read(in, out) || units::same_file(in, out);
}

bool names_one_file(std::string_view a, std::string_view b) {
  return output_is_input(a, b) || units::resolved_path(trim_right(a)) == units::resolved_path(trim_right(b));
}

void print_run_end(std::string_view program, std::string_view output_path, bool no_data) {
  put("");
  put(" -> INFO : " + std::string(program) + " / NORMAL TERMINATION");
  put("           file " + std::string(trim_right(output_path)) + (no_data ? " created with no data" : " created"));
  put("");
  put("XXXXXXXXXX  E N D XXXXXXXXXX");
}

void terminate(std::string_view text) {
  print(text);
  stop(text);
}

void abort_with(std::initializer_list<std::string_view> lines, std::string_view stop_text) {
  put_lines(lines);
  stop_error(stop_text);
}

}  // namespace rt

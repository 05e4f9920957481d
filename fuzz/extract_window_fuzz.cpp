// extract_window on a fuzzed input: its first two lines are the two times of
// the window, the rest is the ZSF file, which the program's own cut_window
// cuts, in the scratch directory. A stop (the file or the window refused) is
// a normal outcome, and leaves neither the output nor "data.tmp" behind; a
// run that ends normally leaves both, "data.tmp" with its closing lines and
// the output header with an ISO date text as the window's first and last
// index. A crash, a sanitizer report, a hang, a huge allocation or an output
// left wrong is a finding.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.hpp"
#include "programs/extract_window/extract_window.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "time/timelib.hpp"

namespace {

const std::string output_name = "out.zsf";

// The next line of `all` from `from` (without its newline); `from` moves past it.
std::string_view next_line(std::string_view all, std::size_t& from) {
  const std::size_t end = std::min(all.find('\n', from), all.size());
  const std::string_view line = all.substr(from, end - from);
  from = end < all.size() ? end + 1 : end;
  return line;
}

std::string read_file(const std::string& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
    std::fclose(f);
  }
  return text;
}

bool ends_with_closing_lines(const std::string& path) {
  return read_file(path).ends_with("END INDEXED_DATA\nEND DATA\nEND KESTAN_FORMAT_FILE\n");
}

// The value of the header line "PAR <name> (STR): <value>" is an ISO date
// text. The line is looked for at the start of a line: a text value of the
// input may hold the same words.
bool holds_iso_date(const std::string& header, std::string_view name) {
  const std::string head = "\nPAR " + std::string(name);
  const std::size_t at = header.find(head);
  if (at == std::string::npos) return false;
  const std::size_t value = header.find("(STR): ", at);
  if (value == std::string::npos) return false;
  const std::size_t from = value + 7;
  const std::string_view text = std::string_view(header).substr(from, header.find('\n', from) - from);
  std::array<std::int32_t, 8> fields{};
  return timelib::decode_datiso_plain(text, fields) && timelib::datiso_fields_within_limits(fields);
}

bool holds_window_indexes(const std::string& path) {
  const std::string header = read_file(path);
  return holds_iso_date(header, "BLOCK_FIRST_INDEX") && holds_iso_date(header, "BLOCK_LAST_INDEX");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // "data.tmp" lands in the working directory.
  fuzz::set_up_in_scratch_dir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::size_t from = 0;
  extract_window::Run run;
  run.datiso1 = rt::fit(next_line(all, from), extract_window::time_length);
  run.datiso2 = rt::fit(next_line(all, from), extract_window::time_length);
  const std::string_view file = all.substr(from);
  fuzz::write_input("in.zsf", reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  run.file1 = rt::fit("in.zsf", extract_window::line_length);
  run.file2 = rt::fit(output_name, extract_window::line_length);
  std::filesystem::remove(output_name);
  std::filesystem::remove(std::string(extract_window::data_file));

  rt::StopKind kind = rt::StopKind::normal;
  try {
    extract_window::cut_window(run);
  } catch (const rt::Stop& s) {
    kind = s.kind;
  }
  // As rt::run_program ends a run.
  if (kind != rt::StopKind::normal) rt::units::discard_open_outputs();
  rt::units::close_all();

  const bool has_output = std::filesystem::exists(output_name);
  const bool has_data = std::filesystem::exists(std::string(extract_window::data_file));
  if (kind == rt::StopKind::normal) {
    if (!has_output || !has_data || !ends_with_closing_lines(std::string(extract_window::data_file)) ||
        !holds_window_indexes(output_name))
      std::abort();
  } else if (has_output || has_data) {
    std::abort();
  }
  return 0;
}

// extract_window on a fuzzed input: its first two lines are the two times of
// the window, the rest is the ZSF file, which is cut as the program does, in
// the scratch directory. A stop (the file or the window refused) is a normal
// outcome, and leaves neither the output nor "data.tmp" behind; a run that
// ends normally leaves both, "data.tmp" with its closing lines. A crash, a
// sanitizer report, a hang, a huge allocation or an output left wrong is a
// finding.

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

namespace {

const std::string output_name = "out.zsf";

// The next line of `all` from `from` (without its newline); `from` moves past it.
std::string_view next_line(std::string_view all, std::size_t& from) {
  const std::size_t end = std::min(all.find('\n', from), all.size());
  const std::string_view line = all.substr(from, end - from);
  from = end < all.size() ? end + 1 : end;
  return line;
}

bool ends_with_closing_lines(const std::string& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
    std::fclose(f);
  }
  return text.ends_with("END INDEXED_DATA\nEND DATA\nEND KESTAN_FORMAT_FILE\n");
}

void run_through(extract_window::Run& run) {
  using namespace extract_window;
  refuse_colliding_files(run);
  check_order(run);
  read_input_header(run);
  correct_window(run);
  compute_reduction(run);
  copy_window(run);
  update_header(run);
  write_header(run);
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
    run_through(run);
  } catch (const rt::Stop& s) {
    kind = s.kind;
  }
  // As rt::run_program ends a run.
  if (kind != rt::StopKind::normal) rt::units::discard_open_outputs();
  rt::units::close_all();

  const bool has_output = std::filesystem::exists(output_name);
  const bool has_data = std::filesystem::exists(std::string(extract_window::data_file));
  if (kind == rt::StopKind::normal) {
    if (!has_output || !has_data || !ends_with_closing_lines(std::string(extract_window::data_file))) std::abort();
  } else if (has_output || has_data) {
    std::abort();
  }
  return 0;
}

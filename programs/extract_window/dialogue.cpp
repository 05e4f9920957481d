// The banner, the four answers, and the refusal of answers under which one
// file would overwrite another.
#include <string>

#include "programs/extract_window/extract_window.hpp"
#include "runtime/runtime.hpp"

namespace extract_window {
namespace {

// Compares what the paths name, not their text, so "window_input.zsf" and "./window_input.zsf"
// count as the same file.
bool same_path(std::string_view a, std::string_view b) { return rt::names_one_file(a, b); }

}  // namespace

// The 24-character "2001-09-23T09:00:40.000Z" sorts after "2001-09-23T09:00:40.000000Z": at offset
// 23 "Z" meets "0". An empty text equals a blank one, so an empty key sorts before a date.
int compare_text(std::string_view a, std::string_view b) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k) {
    // Bytes compare as unsigned, so the order does not depend on whether the platform's char is
    // signed.
    const auto ca = static_cast<unsigned char>(k < a.size() ? a[k] : ' ');
    const auto cb = static_cast<unsigned char>(k < b.size() ? b[k] : ' ');
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

void print_banner() {
  rt::print_banner(60, {"extract_window : read a ZSF vectime file", "and reduce time period"});
  rt::put("");
}

// The order of the questions is the order in which a run's input must give its answers. Times are
// held in 27 characters, a 24-character one ending in three blanks.
void ask_answers(Run& run) {
  rt::print("ZSF file to read ? (ex: .../data/toto.zsf)");
  run.file1 = rt::ask_echoed_line(line_length, "the file to read");
  rt::print("ZSF file to create ? (ex: ./toto_red.zsf)");
  run.file2 = rt::ask_echoed_line(line_length, "the file to create");
  rt::print("date ISO 1 of time period ? ex: 2001-09-23T09:00:39.504Z");
  run.datiso1 = rt::ask_echoed_line(time_length, "the first time");
  rt::print("date ISO 2 of time period ? ex: 2001-09-23T09:00:43.004Z");
  run.datiso2 = rt::ask_echoed_line(time_length, "the second time");
}

// Must come before copy_window opens data.tmp for writing, since that would replace an input of
// that name.
void refuse_colliding_files(const Run& run) {
  if (same_path(run.file1, run.file2))
    rt::abort_with({rt::list_line("*** error, the file to create is the file to read: " +
                                  std::string(rt::trim_right(run.file2))),
                    program_aborted_line},
                   aborted_text);
  if (same_path(run.file1, data_file))
    rt::abort_with(
        {rt::list_line("*** error, the file to read is data.tmp, which receives the data section of the new file"),
         program_aborted_line},
        aborted_text);
  if (same_path(run.file2, data_file))
    rt::abort_with({rt::list_line("*** error, the file to create is data.tmp, which receives its data section"),
                    program_aborted_line},
                   aborted_text);
}

}  // namespace extract_window

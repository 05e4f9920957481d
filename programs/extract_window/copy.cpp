// "data.tmp": the separator, "START INDEXED_DATA", the data lines of the
// window copied as text (without their trailing blanks), and the three
// closing lines. A line's key is its text up to the first "Z" of the first
// data line; keys are compared as texts with the asked times.
// "data.tmp" stays open on its unit until the header is written too: a stop
// in between then removes it (rt::run_program discards open outputs).
#include <cstdio>
#include <string>

#include "programs/extract_window/extract_window.hpp"
#include "runtime/runtime.hpp"
#include "zsf/zsf.hpp"

namespace extract_window {
namespace {

void open_data_file() {
  rt::units::close(data_unit);
  if (!rt::units::open_write(data_unit, std::string(data_file)))
    rt::io_failure("output failure: data.tmp cannot be created in the working directory");
  rt::units::write_line(data_unit, "#" + std::string(79, '-'));
  rt::units::write_line(data_unit, "START INDEXED_DATA");
}

// Positions the input just before its first data line.
void position_on_data() {
  if (zsf::get_pos("START INDEXED_DATA", input_unit) == 0) {
    rt::print("Positionning at begin of data done");
  } else {
    rt::print("* WARNING ! keyword START INDEXED_DATA not found");
  }
  // Blank lines are passed over; the line that holds the first item is read again.
  std::string item(line_length, ' ');
  const rt::ReadStatus st = rt::read_free_unit(input_unit, rt::TextField{item, line_length});
  if (st == rt::ReadStatus::ok && rt::len_trim(item) > 0) rt::units::backspace(input_unit);
  rt::print("Input file positionned on START INDEXED_DATA line");
  rt::put("");
}

void show_first_line(Run& run) {
  const std::size_t z = run.ligne.find('Z');
  run.ipos1 = z == std::string::npos ? 0 : z + 1;
  rt::print(std::int32_t{1}, " ", run.ligne.substr(0, 70));
  rt::print(" data(index(1)  =", run.ligne.substr(0, run.ipos1));
  rt::print(" position of \"Z\" separator in index :", static_cast<std::int32_t>(run.ipos1));
}

// Lines of the stops on the data section, as the log shows them.
std::string input_named(const Run& run) { return rt::list_line("    file: " + std::string(rt::trim_right(run.file1))); }

std::string short_section_line(std::string_view ends, std::int32_t after, std::int32_t blocks) {
  return rt::list_line("*** error, " + std::string(ends) + " after data block " + std::to_string(after) +
                       ", BLOCK_NUMBER announces " + std::to_string(blocks));
}

// Reads data line `j` of the `blocks` the header announces into run.ligne.
// The data section must hold them all, each ended by its newline: a file
// cut short (an interrupted copy) or closed early stops the run.
void read_data_line(Run& run, std::int32_t j, std::int32_t blocks) {
  if (!rt::units::read_line(input_unit, run.ligne, line_length)) {
    if (std::ferror(rt::units::stream_of(input_unit)))
      rt::abort_with({rt::list_line("*** error, data block " + std::to_string(j) + " cannot be read"),
                      input_named(run), program_aborted_line},
                     aborted_text);
    rt::abort_with({short_section_line("the file ends", j - 1, blocks), input_named(run), program_aborted_line},
                   aborted_text);
  }
  // Only a line that the end of the file cuts lacks its newline.
  if (std::feof(rt::units::stream_of(input_unit)))
    rt::abort_with({rt::list_line("*** error, the file ends inside data block " + std::to_string(j) +
                                  " (no end of line)"),
                    input_named(run), program_aborted_line},
                   aborted_text);
  if (rt::trim_right(run.ligne) == "END INDEXED_DATA")
    rt::abort_with(
        {short_section_line("the data section ends", j - 1, blocks), input_named(run), program_aborted_line},
        aborted_text);
}

// Copies the lines from the first at or after datiso1 through the first at
// or after datiso2.
void copy_lines(Run& run) {
  const std::int32_t blocks = zsf::manda_param.block_number;
  bool ended = false;
  for (std::int32_t j = 1; j <= blocks && !ended; ++j) {
    read_data_line(run, j, blocks);
    if (j == 1) show_first_line(run);
    const std::string_view key = std::string_view(run.ligne).substr(0, run.ipos1);
    if (compare_text(key, run.datiso1) >= 0) {
      rt::units::write_line(data_unit, rt::trim_right(run.ligne));
      ++run.i;
      if (run.i == 1) run.newb1 = rt::fit(key, time_length);
      run.last_key = key;
    }
    if (compare_text(key, run.datiso2) >= 0) {
      run.newb2 = rt::fit(key, time_length);
      ended = true;
    }
  }
  // No line reached the second time: the window ends with the last line copied.
  if (!ended && run.i > 0) run.newb2 = rt::fit(run.last_key, time_length);
}

}  // namespace

void copy_window(Run& run) {
  open_data_file();
  run.i = 0;
  rt::print("nb blocks=", zsf::manda_param.block_number);
  position_on_data();
  copy_lines(run);
  rt::units::write_line(data_unit, "END INDEXED_DATA");
  rt::units::write_line(data_unit, "END DATA");
  rt::units::write_line(data_unit, "END KESTAN_FORMAT_FILE");
  rt::units::flush(data_unit);
  if (rt::units::write_failed(data_unit)) rt::io_failure("extract_window: writing data.tmp failed");
  if (run.i == 0)
    rt::abort_with({rt::list_line("*** error, time period not found"),
                    rt::list_line("    asked period: " + run.datiso1 + " " + run.datiso2),
                    rt::list_line("    no blocks found"), program_aborted_line},
                   aborted_text);
}

}  // namespace extract_window

// "data.tmp": the separator, "START INDEXED_DATA", the data lines of the
// window copied as text (without their trailing blanks), and the three
// closing lines. A line's key is its text up to the first "Z" of the first
// data line; keys are compared as texts with the asked times.
// "data.tmp" stays open on its unit until the header is written too: a stop
// in between then removes it (rt::run_program discards open outputs).
#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "programs/extract_window/extract_window.hpp"
#include "runtime/runtime.hpp"
#include "time/timelib.hpp"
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

// The first data line, shown padded to the line length as the log shows
// it; it sets the length of every line's key.
void show_first_line(Run& run, std::string_view line) {
  const std::string padded = rt::fit(line, line_length);
  const std::size_t z = padded.find('Z');
  run.ipos1 = z == std::string::npos ? 0 : z + 1;
  rt::print(std::int32_t{1}, " ", padded.substr(0, 70));
  rt::print(" data(index(1)  =", padded.substr(0, run.ipos1));
  rt::print(" position of \"Z\" separator in index :", static_cast<std::int32_t>(run.ipos1));
}

// Lines of the stops on the data section, as the log shows them.
std::string input_named(const Run& run) { return rt::list_line("    file: " + std::string(rt::trim_right(run.file1))); }

std::string short_section_line(std::string_view ends, std::int32_t after, std::int32_t blocks) {
  return rt::list_line("*** error, " + std::string(ends) + " after data block " + std::to_string(after) +
                       ", BLOCK_NUMBER announces " + std::to_string(blocks));
}

// The line that closes the data section, trailing blanks aside. A data line
// begins with its index, so only a line that begins as this one does is
// looked at whole.
bool closes_data_section(std::string_view line) {
  constexpr std::string_view closing = "END INDEXED_DATA";
  return line.starts_with(closing) && rt::len_trim(line) == closing.size();
}

// Data line `j` of the `blocks` the header announces, as it stands, cut to
// the line length; valid until the next read. The data section must hold
// them all, each ended by its newline: a file cut short (an interrupted
// copy) or closed early stops the run.
std::string_view read_data_line(const Run& run, std::int32_t j, std::int32_t blocks) {
  std::string_view line;
  if (!rt::units::read_line_view(input_unit, line)) {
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
  line = line.substr(0, line_length);
  if (closes_data_section(line))
    rt::abort_with(
        {short_section_line("the data section ends", j - 1, blocks), input_named(run), program_aborted_line},
        aborted_text);
  return line;
}

// A key that is not an ISO date text (a damaged line, a bad copy) would
// become the window's first or last index, or a block that cannot be read
// back: it stops the run. The key is checked as an index holds it, in its
// first 27 characters.
void check_key(const Run& run, std::string_view key, std::int32_t j, timelib::IsoMinuteMemo& memo) {
  const std::string_view index = key.substr(0, time_length);
  std::array<std::int32_t, 8> fields{};
  if (timelib::decode_datiso_plain(index, fields, memo) && timelib::datiso_fields_within_limits(fields)) return;
  rt::abort_with({rt::list_line("*** error, the index of data block " + std::to_string(j) +
                                " is not an ISO date: \"" + std::string(rt::trim_right(index)) + "\""),
                  input_named(run), program_aborted_line},
                 aborted_text);
}

// Copies the lines from the first at or after datiso1 through the first at
// or after datiso2. From the first line copied on, every key read must be an
// ISO date text.
void copy_lines(Run& run) {
  const std::int32_t blocks = zsf::manda_param.block_number;
  timelib::IsoMinuteMemo memo;
  bool ended = false;
  for (std::int32_t j = 1; j <= blocks && !ended; ++j) {
    const std::string_view line = read_data_line(run, j, blocks);
    if (j == 1) show_first_line(run, line);
    const std::string_view key = line.substr(0, run.ipos1);
    const bool copied = compare_text(key, run.datiso1) >= 0;
    if (copied || run.i > 0) check_key(run, key, j, memo);
    if (copied) {
      rt::units::write_line(data_unit, rt::trim_right(line));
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

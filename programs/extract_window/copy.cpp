// "data.tmp": the separator, "START INDEXED_DATA", the data lines of the
// window copied as text (without their trailing blanks), and the three
// closing lines. A line's key is its text up to the first "Z" of the first
// data line; keys are compared as texts with the asked times.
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

// Copies the lines from the first at or after datiso1 through the first at
// or after datiso2.
void copy_lines(Run& run) {
  const std::int32_t blocks = zsf::manda_param.block_number;
  bool ended = false;
  for (std::int32_t j = 1; j <= blocks && !ended; ++j) {
    if (!rt::units::read_line(input_unit, run.ligne, line_length)) break;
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
  rt::units::close(data_unit);
  if (run.i == 0)
    fail({"*** error, time period not found", "    asked period: " + run.datiso1 + " " + run.datiso2,
          "    no blocks found"});
}

}  // namespace extract_window

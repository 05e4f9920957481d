// The scratch file that collects the blocks, the positioning of the input,
// the end-of-run report and the assembly of the output file.
#include <algorithm>
#include <cstdint>
#include <climits>
#include <cstdio>
#include <string>
#include <string_view>

#include "programs/dynspec_make/dynspec.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/free_input.hpp"
#include "runtime/list_output.hpp"
#include "runtime/program_kit.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace dynspec {

namespace {

// A difference of two counts, printed as the 32-bit integer it is for any
// count a file can hold.
void print_difference(const char* label, int64_t value) {
  if (value >= INT32_MIN && value <= INT32_MAX)
    rt::print(label, static_cast<int32_t>(value));
  else
    rt::print(label, value);
}

void check_written(int unit, const std::string& what) {
  if (rt::units::write_failed(unit)) rt::io_failure("dynspec_make: writing the " + what + " failed");
}

// The length of the output's header (up to and with "START INDEXED_DATA")
// if every window expected gives its block and the last index is as long as
// the first: the header written on a scratch unit, with the run's header
// records put back as they were afterwards.
int64_t expected_header_length(const Run& run) {
  const zsf::mandatory_param manda = zsf::manda_param;
  const zsf::optional_param optio = zsf::optio_param;
  set_final_header_fields(run.first_index, run.first_index, run.n_win);
  int64_t length = 0;
  if (rt::units::open_scratch(header_probe_unit)) {
    zsf::zsf_w_metadata_lines(header_probe_unit, run.ou_file_name);
    zsf::zsf_w_const_data(header_probe_unit);
    rt::units::write_line(header_probe_unit, "");
    rt::units::write_line(header_probe_unit, "START INDEXED_DATA");
    rt::units::flush(header_probe_unit);
    if (!rt::units::write_failed(header_probe_unit)) length = std::ftell(rt::units::stream_of(header_probe_unit));
    rt::units::close(header_probe_unit);
  }
  zsf::manda_param = manda;
  zsf::optio_param = optio;
  return std::max<int64_t>(length, 0);
}

// Sets the scratch file where its blocks begin.
void seek_scratch(int64_t offset) {
  if (std::fseek(rt::units::stream_of(scratch_unit), static_cast<long>(offset), SEEK_SET) != 0)
    rt::io_failure("dynspec_make: positioning the scratch file failed");
}

// Puts the collected blocks after "START INDEXED_DATA" of the output. When
// the header has the length expected, the scratch file, which left room for
// it, takes the header's bytes and becomes the output; otherwise its blocks
// are copied as they stand. The program wrote every line of them, each
// shorter than name_length and without blanks at its end, and nothing else.
void copy_blocks(const Run& run) {
  rt::units::flush(scratch_unit);  // its last lines may still be buffered
  check_written(scratch_unit, "scratch file");
  rt::units::flush(ou_file_unit);
  const long header = std::ftell(rt::units::stream_of(ou_file_unit));
  if (run.data_offset > 0 && header == run.data_offset &&
      rt::units::replace_by_scratch(ou_file_unit, scratch_unit))
    return;
  seek_scratch(run.data_offset);
  if (!rt::units::append_rest(scratch_unit, ou_file_unit))
    rt::io_failure("dynspec_make: copying the scratch file into the output file failed");
  rt::units::close_delete(scratch_unit);
}

}  // namespace

void open_scratch_file(Run& run) {
  rt::print_section("READING / MODIFY / WRITING DATA...", 31);
  run.scratch_beside_output = rt::units::open_scratch_beside(scratch_unit, std::string(rt::trim_right(run.ou_file_name)));
  if (!run.scratch_beside_output && !rt::units::open_scratch(scratch_unit))
    rt::io_failure("dynspec_make: cannot open a scratch file");
}

void place_first_block(Run& run) {
  if (!run.scratch_beside_output) return;
  run.data_offset = expected_header_length(run);
  seek_scratch(run.data_offset);
}

// Positions the input at its first data line. Returns false, reading
// nothing, when the header announces no data.
bool position_input(const Run& run) {
  if (zsf::manda_param.block_number == 0) {
    rt::put("");
    rt::put(std::string("*** WARNING dynspec_make: ") + "BLOCK NUMBER =0, NO DATA ***");
    rt::put("     NEW FILE CLOSED WITH NO DATA");
    return false;
  }
  rt::put("");
  rt::print("Reading and processing all blocks, supposed equal to ", zsf::manda_param.block_number);
  rt::print(std::string(39, '-'));
  rt::put("");
  zsf::get_pos("START INDEXED_DATA", in_file_unit);
  rt::print("Positionning at begin of data done");
  // Passes blank lines; the line that holds the first item is read again.
  std::string work(name_length, ' ');
  const rt::ReadStatus st = rt::read_free_unit(in_file_unit, rt::TextField{work, name_length});
  if (st == rt::ReadStatus::ok && rt::len_trim(work) > 0) rt::units::backspace(in_file_unit);
  rt::print("Input file positionned on START INDEXED_DATA line");
  rt::put("");
  rt::print("processing of ", run.n_win, " windows ");
  rt::print(std::string(38, '-'));
  rt::put("");
  return true;
}

void set_no_data(Run& run) {
  run.o_block = 0;
  run.first_index = rt::fit("None", timelib::datiso_length);
  run.last_index = run.first_index;
}

void report_reading(const Run& run) {
  rt::units::close(in_file_unit);
  rt::print_section("CHECKING NORMAL TERMINATION :", 29);
  rt::put("");
  const int32_t i_block = run.win.i_block;
  rt::print("Number of blocks of input file: ", run.block_number1);
  rt::print("Number of blocks to be read   : ", run.n_read);
  rt::print("Number of blocks in fact read : ", i_block);
  print_difference("Number of blocks missing      : ", int64_t{run.n_read} - i_block);
  if (i_block != run.n_read) {
    rt::put("");
    rt::put(i_block < run.n_read ? " -> There was unread blocks !!!" : " -> There was useless blocks !!!");
  } else {
    rt::print("OK, all requested blocks has been read");
  }
  rt::put("");
  rt::print("Number of blocks expected to be written : ", run.n_win);
  rt::print("Number of blocks effectively written    : ", run.o_block);
  print_difference("Number of blocks missing                : ", int64_t{run.n_win} - run.o_block);
  if (run.o_block != run.n_win) {
    rt::put("");
    rt::put(" -> There has been data gaps ");
  } else {
    rt::print("OK, no data gap");
  }
  timelib::print_date_time("End of part V");
  set_final_header_fields(run);
}

void write_output_file(const Run& run) {
  const auto& m = zsf::manda_param;
  rt::print_section("OPENING ZSF OUTPUT FILE & WRITING NEW METADATA....", 50);
  rt::print("new time resolution     =", zsf::optio_param.time_resolution);
  zsf::zsf_w_metadata(ou_file_unit, run.ou_file_name);
  rt::put("");
  rt::print("First block index from Output Mand. Param. : ", rt::trim_right(m.block_first_index));
  rt::print("Last  block index from Output Mand. Param. : ", rt::trim_right(m.block_last_index));
  rt::print("Done...");

  rt::print_section("WRITING OLD CONSTANT DATA and NEW ONES...", 41);
  zsf::zsf_w_const_data(ou_file_unit);
  rt::print("Done...");

  rt::print_section("WRITING INDEXED DATA...", 23);
  rt::units::write_line(ou_file_unit, "");
  rt::units::write_line(ou_file_unit, "START INDEXED_DATA");
  copy_blocks(run);
  rt::print("Done...");

  rt::print_section("TERMINATE AND CLOSE ZSF OUTPUT FILE", 35);
  check_written(ou_file_unit, "output file");
  zsf::zsf_w_tail(ou_file_unit);
  rt::print("Done...");
  timelib::print_date_time("End of part VI");
}

}  // namespace dynspec

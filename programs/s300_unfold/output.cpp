// The scratch file of output lines, the report of stage V and the output
// file of stage VI.
#include <string>

#include "programs/s300_unfold/s300_unfold.hpp"
#include "runtime/fixed_text.hpp"
#include "runtime/format.hpp"
#include "runtime/list_output.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "time/timelib.hpp"
#include "zsf/zsf.hpp"

namespace s300 {

namespace {

// The line writes are not tested one by one. This check at chosen points turns a failure recorded
// on the unit into a stop of the run.
void check_written(int unit) {
  if (rt::units::write_failed(unit))
    rt::io_failure("s300_unfold: write failed on unit " + std::to_string(unit));
}

}  // namespace

void open_scratch() {
  if (!rt::units::open_scratch(scratch_unit)) rt::io_failure("s300_unfold: cannot open the scratch file");
}

// Reads the values from proc_vec, so it must be called while the processed window is still there.
// With nvalues = 3 a line reads index, extension and three values, separated by commas.
void write_output_line(Run& run, int32_t stamp, int32_t pos, int32_t nvalues) {
  const auto p = static_cast<std::size_t>(stamp - 1);
  std::string line = trimmed(run.win.data_index[p]) + "," + trimmed(run.win.data_exind[p]) + ",";
  for (int32_t r = 1; r <= nvalues; ++r) {
    if (r > 1) line += ",";
    const float v = proc(run, r, pos);
    // Level 6 writes plain decimals, the third value (the angle) one column narrower; 999.99 still
    // fits. The other levels use exponent form.
    if (run.cal_step == 6)
      line += rt::fmt::edit_f(v, r == 3 ? 7 : 8, 2);
    else
      line += rt::fmt::edit_e(v, 13, 6);
  }
  rt::units::write_line(scratch_unit, line);
  // Must grow by one per scratch line, since write_output_file reads back exactly this many.
  ++run.o_block;
}

void report_counts(Run& run) {
  // Still the expected count at this point, which is why the report runs before write_output_file
  // replaces it with the real one.
  const int32_t block_number = zsf::manda_param.block_number;
  empty_line();
  rt::print("CHECKING NORMAL TERMINATION :");
  dash_line(29);
  empty_line();
  rt::print("Number of blocks of input file: ", run.block_number1);
  rt::print("Number of blocks to be read   : ", run.n_read);
  rt::print("Number of blocks in fact read : ", run.win.i_block);
  rt::print("Number of blocks missing      : ", run.n_read - run.win.i_block);
  if (run.win.i_block != run.n_read) {
    empty_line();
    // With 100 blocks requested, 90 read means unread blocks; 110 read gives a missing count of
    // -10 and the other text.
    rt::put(run.win.i_block < run.n_read ? " -> There was unread blocks !!!" : " -> There was useless blocks !!!");
  } else {
    rt::print("OK, all requested blocks has been read");
  }
  empty_line();
  rt::print("Number of blocks expected to be written : ", block_number);
  rt::print("Number of blocks effectively written    : ", run.o_block);
  rt::print("Number of blocks missing                : ", block_number - run.o_block);
  if (block_number != run.o_block) {
    empty_line();
    rt::put(" -> There has been data gaps ");
  } else {
    rt::print("OK, no data gap");
  }
  timelib::print_date_time("End of part V");
}

void write_output_file(Run& run) {
  auto& m = zsf::manda_param;
  m.block_first_index = rt::fit(rt::trim_right(run.first_index), zsf::par_len);
  m.block_last_index = rt::fit(rt::trim_right(run.last_index), zsf::par_len);
  // The metadata precede the data in the file, but the line count and last index are known only at
  // the end, hence the scratch file. end_run tests this same field to choose the ending without
  // data.
  m.block_number = run.o_block;
  m.index_extension_format = rt::fit("(a46,1x,f7.2)", zsf::par_len);
  rt::print("new index_extension_format=", trimmed(m.index_extension_format));

  empty_line();
  rt::print("OPENING ZSF OUTPUT FILE & WRITING NEW METADATA....");
  dash_line(50);
  zsf::zsf_w_metadata(ou_unit, trimmed(run.ou_file_name));
  empty_line();
  rt::print("First block index from Output Mand. Param. : ", trimmed(m.block_first_index));
  rt::print("Last  block index from Output Mand. Param. : ", trimmed(m.block_last_index));
  rt::print("Done...");

  empty_line();
  rt::print("WRITING OLD CONSTANT DATA and NEW ONES...");
  dash_line(41);
  zsf::zsf_w_const_data(ou_unit);
  rt::print("Done...");

  empty_line();
  rt::print("WRITING INDEXED DATA...");
  dash_line(23);
  rt::units::write_line(ou_unit, "#" + std::string(79, '-'));
  rt::units::write_line(ou_unit, "START INDEXED_DATA");
  // Flushing first brings out pending write errors, so the check catches them before the lines are
  // read back.
  rt::units::flush(scratch_unit);
  check_written(scratch_unit);
  rt::units::rewind(scratch_unit);
  std::string line;
  // With o_block 0 nothing is copied and the data section stays empty.
  for (int32_t k = 0; k < run.o_block; ++k) {
    if (!rt::units::read_line(scratch_unit, line, 255))
      rt::io_failure("s300_unfold: the scratch file ended before its last line");
    rt::units::write_line(ou_unit, rt::trim_right(line));
  }
  rt::units::close_delete(scratch_unit);
  check_written(ou_unit);
  rt::print("Done...");

  empty_line();
  rt::print("TERMINATE AND CLOSE ZSF OUTPUT FILE");
  dash_line(35);
  rt::units::flush(ou_unit);
  check_written(ou_unit);
  zsf::zsf_w_tail(ou_unit);
  rt::print("Done...");
  timelib::print_date_time("End of part VI");
}

}  // namespace s300
